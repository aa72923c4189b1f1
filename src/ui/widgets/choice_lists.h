#pragma once
// The main window's choice lists as start-up fills them: entries in order and
// what each shows at first.
#include <QString>
#include <QStringList>
#include <QList>

class QComboBox;
class QWidget;

namespace ramidoku {

struct ChoiceList {
    QString name; // control name
    QStringList entries;
    // What the list shows at first: the entry of that text when the list has one,
    // otherwise the text typed into its box. Empty: nothing chosen.
    QString initial;
};

QList<ChoiceList> mainWindowChoiceLists();

// Fills `box` with the list's entries and its initial choice.
void fillChoiceList(QComboBox* box, const ChoiceList& list);

// Fills every listed box found under `root` by its control name.
void fillChoiceLists(QWidget* root);

} // namespace ramidoku
