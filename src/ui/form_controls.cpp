/*
 * Creates list boxes and labels with common settings and sets what a list box shows.
 */
#include "ui/form_controls.h"

#include <QComboBox>
#include <QLabel>

namespace ramidoku {

QComboBox* makeChoiceBox(QWidget* parent, const QString& name, bool editable, const QStringList& entries)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(editable);
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(entries);
    box->setMaxVisibleItems(20);
    return box;
}

void showChoice(QComboBox* box, const QString& text)
{
    const int i = box->findText(text, Qt::MatchExactly);
    // With no match this clears the choice and the edit text, so the typed text has to be set
    // afterwards. A box that is not editable then shows nothing chosen.
    box->setCurrentIndex(i);
    if (i < 0 && box->isEditable())
        box->setEditText(text);
}

QLabel* plainLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace ramidoku
