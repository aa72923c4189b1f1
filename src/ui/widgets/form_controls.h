#pragma once
// Small builders the window and its dialogs share: list boxes and the label of
// a control.
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QWidget;

namespace ramidoku {

// `w` (a list, a number box) takes the mouse wheel only while it has the focus.
void takeWheelOnlyWithFocus(QWidget* w);

// A list box named `name` holding `entries`. An editable one takes a typed
// value without adding it to its entries; it takes the wheel only with the focus.
QComboBox* makeChoiceBox(QWidget* parent, const QString& name, bool editable = true, const QStringList& entries = {});

// Shows `text`: the entry of that text when the list has one, otherwise (in an
// editable box) the text typed into it, with no entry chosen.
void showChoice(QComboBox* box, const QString& text);

// A label that shows its text as it stands, never as markup.
QLabel* plainLabel(QWidget* parent, const QString& text);

} // namespace ramidoku
