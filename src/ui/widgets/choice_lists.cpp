/*
 * Holds the start-up contents of the main window's combo boxes as one table and applies it to the
 * widgets. mainWindowChoiceLists builds the table, fillChoiceLists matches each row to a box by
 * object name, and fillChoiceList loads the entries and sets the first choice.
 */
#include "ui/widgets/choice_lists.h"

#include <QComboBox>
#include <QWidget>

namespace ramidoku {
namespace {

QStringList range(int from, int to, int step)
{
    QStringList out;
    // The upper end is included when the step lands on it: range(0, 100, 5) gives 0, 5 and so on
    // up to 100, which is 21 entries.
    for (int v = from; v <= to; v += step)
        out << QString::number(v);
    return out;
}

} // namespace

QList<ChoiceList> mainWindowChoiceLists()
{
    const QString automatic = QStringLiteral("自動");
    const QStringList aligns = {QStringLiteral("右寄せ"), QStringLiteral("中央"), QStringLiteral("左寄せ")};
    // An initial text need not be among the entries: cboColW starts at 5 but shows 0, and
    // cboExColNo has no entries but shows 1. Such texts appear only if the box is editable.
    return {
        {QStringLiteral("cboGyouSu"), QStringList{automatic} + range(1, 50, 1), automatic},
        {QStringLiteral("cboMojiSize"),
         QStringList{automatic} + range(6, 24, 1) + range(25, 100, 5) + range(120, 400, 20) + range(500, 1000, 100),
         automatic},
        {QStringLiteral("cboMojiSpace"), range(0, 100, 5), QString()},
        {QStringLiteral("cboGyouSpace"), range(0, 100, 5), QString()},
        {QStringLiteral("cboColN"), range(1, 20, 1), QStringLiteral("5")},
        {QStringLiteral("cboColW"), range(5, 200, 5), QStringLiteral("0")},
        {QStringLiteral("cboRowN"), range(1, 20, 1), QStringLiteral("5")},
        {QStringLiteral("cboRowH"), range(5, 200, 5), QStringLiteral("55")},
        {QStringLiteral("cboColMargin"), range(0, 20, 1), QStringLiteral("2")},
        {QStringLiteral("cboRowMargin"), range(0, 400, 20), QStringLiteral("200")},
        {QStringLiteral("cboHyouMojiSpace"), range(0, 100, 5), QStringLiteral("0")},
        {QStringLiteral("cboExColNo"), {}, QStringLiteral("1")},
        {QStringLiteral("cboExRowNo"), {}, QStringLiteral("1")},
        {QStringLiteral("cboAlign"), aligns, QStringLiteral("右寄せ")},
        {QStringLiteral("cboColAlign"), aligns + QStringList{QString()}, QStringLiteral("右寄せ")},
        {QStringLiteral("cboRowAlign"), aligns + QStringList{QString()}, QStringLiteral("右寄せ")},
        {QStringLiteral("cboLineW"), range(0, 30, 1), QStringLiteral("0")},
        {QStringLiteral("cboOutLineW"), range(0, 30, 1), QStringLiteral("5")},
        {QStringLiteral("cboZukei"),
         {QStringLiteral("矩形"), QStringLiteral("丸矩形"), QStringLiteral("円"), QStringLiteral("楕円"),
          QStringLiteral("直線"), QStringLiteral("水平線"), QStringLiteral("垂直線"), QStringLiteral("扇形"),
          QStringLiteral("円弧")},
         QStringLiteral("矩形")},
    };
}

void fillChoiceList(QComboBox* box, const ChoiceList& list)
{
    box->clear();
    box->addItems(list.entries);
    // An empty initial text means no choice and is not searched for, so it cannot select an empty
    // entry. For cboColW the search for 0 finds nothing and also gives -1.
    const int index = list.initial.isEmpty() ? -1 : box->findText(list.initial, Qt::MatchExactly);
    box->setCurrentIndex(index);
    // Has to follow setCurrentIndex, since moving to -1 clears the edit text.
    if (index < 0 && box->isEditable())
        box->setEditText(list.initial);
}

void fillChoiceLists(QWidget* root)
{
    // Rows without a matching box under root are skipped.
    for (const ChoiceList& list : mainWindowChoiceLists())
        if (auto* box = root->findChild<QComboBox*>(list.name))
            fillChoiceList(box, list);
}

} // namespace ramidoku
