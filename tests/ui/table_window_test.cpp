// Tables in the main window: the "表" tool with its data dialog, the panel of a
// table selected alone, the edit buttons moving its cells, delete, and the zoom
// command refused while a style panel is open.
#include "canvas/table_builder.h"
#include "support/fake_prompter.h"
#include "ui/dialogs/frm_hyou_data.h"
#include "ui/main_window/frm_zel.h"
#include "ui/main_window/pic_out.h"
#include "ui/main_window/table_panel.h"
#include "window_fixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Works tables through the real main window with mouse events and button clicks. drawTable() picks
// the table tool, queues an answer for the modal data dialog and drags a frame; the window then
// builds the table and selects it. The tests go on from there and look at the session's items, the
// selection, the panel and the messages. The answer has to be queued before the drag, since the
// dialog holds up the drag until it is closed.
class TableWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        makeWindow();
        showAndActivate();
        ask.shown.clear();
    }
    DocumentSession& s() { return w->session(); }
    template <typename T = QWidget> T* control(const QString& name) { return w->centralWidget()->findChild<T*>(name); }
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(w->picOut(), Qt::LeftButton, {}, from);
        QTest::mouseMove(w->picOut(), to);
        QTest::mouseRelease(w->picOut(), Qt::LeftButton, {}, to);
        settle();
    }
    // Answers the data dialog when it shows: the text, then "表作成" (or "中止").
    void answerDataDialog(const QString& data, bool make = true)
    {
        // The text and the flag are captured by value, because this function has returned by the
        // time the timer fires inside the dialog's event loop.
        QTimer::singleShot(0, [data, make] {
            auto* dlg = dynamic_cast<FrmHyouData*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->txtHyouData->setPlainText(data);
            (make ? dlg->cmdSetData : dlg->cmdCancel)->click();
        });
    }
    int cells(int16_t tableNo) const
    {
        int n = 0;
        // Counts the items that name this table as their owner. The table's own item is not among
        // them, and text is stored as one item per character.
        for (const LayoutItem& it : w->session().doc.Items)
            n += it.ownerTable == tableNo;
        return n;
    }
    void drawTable(const QString& data)
    {
        // The tool has to be chosen first; without it the drag would not ask for table data.
        control<QRadioButton>(QStringLiteral("optZukeisyu_2"))->click();
        answerDataDialog(data);
        drag({30, 30}, {250, 150});
    }
};

} // namespace

TEST_F(TableWindowTest, TheTableToolMakesATableFromTheData)
{
    drawTable(QStringLiteral("品名,価格\n茶,200\n"));
    ASSERT_GE(s().doc.ItemCount(), 1);
    const LayoutItem& table = s().doc.item(1);
    ASSERT_TRUE(table.is(ItemKind::Table));
    EXPECT_EQ(table.table().rowCount, 2);
    EXPECT_EQ(table.table().colCount, 2);
    // One item per character: "品名" 2, "価格" 2, "茶" 1 and "200" 3, which makes 8.
    EXPECT_EQ(cells(1), 2 + 2 + 1 + 3);
    // Drawing a table ends the table tool, so the next mouse action edits instead of drawing
    // another one.
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
    // The table stands selected alone and shows its panel.
    EXPECT_EQ(s().SelectedItems, QList<int16_t>({1}));
    EXPECT_EQ(w->editPanel(), EditPanel::Table);
    EXPECT_FALSE(control(QStringLiteral("fraHyouEdit"))->isHidden());
    EXPECT_TRUE(ask.shown.isEmpty());
}

TEST_F(TableWindowTest, RefusedOrCancelledDataMakesNothing)
{
    control<QRadioButton>(QStringLiteral("optZukeisyu_2"))->click();
    // "1" followed by thirty times ",1" gives 31 fields, one more than the limit of 30.
    answerDataDialog(QStringLiteral("1") + QStringLiteral(",1").repeated(30));
    drag({30, 30}, {250, 150});
    EXPECT_EQ(ask.lastMessage(), QStringLiteral("表の列数が30 を超えるため、表の作成ができません。"));
    EXPECT_EQ(s().doc.ItemCount(), 0);
    // The tool is not clicked again: it is still active after the refusal, so this second drag
    // opens the dialog too. If it did not, the queued answer would find no dialog and fail the
    // test.
    answerDataDialog(QStringLiteral("a,b"), false);
    drag({30, 30}, {250, 150});
    EXPECT_EQ(s().doc.ItemCount(), 0);
}

TEST_F(TableWindowTest, EditButtonsMoveTheCellsAndDeleteTakesThemAll)
{
    drawTable(QStringLiteral("甲,乙\n"));
    ASSERT_EQ(cells(1), 2);
    const int32_t cellX = s().doc.item(2).x;
    QPushButton* left = control<QPushButton>(QStringLiteral("cmdEdit_4"));
    // A click with the right mouse button on this edit button has to move the table towards larger
    // x, as the comparison below expects.
    QTest::mousePress(left, Qt::RightButton);
    QTest::mouseRelease(left, Qt::RightButton);
    settle();
    // The index is looked up again after the move, so the checks do not rely on the table keeping
    // its place among the items.
    const int16_t index = tableItemIndex(s().doc, 1);
    EXPECT_EQ(cells(1), 2);
    int32_t movedCellX = 0;
    // Takes the first character that belongs to the table and stops there; one is enough to see
    // that the content moved with its table.
    for (const LayoutItem& it : s().doc.Items)
        if (it.ownerTable == 1) {
            movedCellX = it.x;
            break;
        }
    EXPECT_GT(movedCellX, cellX);
    // The selection still holds the table's item alone: the characters follow through their owner,
    // not by being selected.
    EXPECT_EQ(s().SelectedItems, QList<int16_t>({index}));
    control<QPushButton>(QStringLiteral("cmdDelete"))->click();
    settle();
    // Zero items means that the characters went with the table, although they were not selected
    // themselves.
    EXPECT_EQ(s().doc.ItemCount(), 0);
}

TEST_F(TableWindowTest, ZoomIsRefusedWhileTheStylePanelIsOpen)
{
    drawTable(QStringLiteral("甲,乙\n"));
    control<QPushButton>(QStringLiteral("cmdHyouStyleSettei_1"))->click();
    EXPECT_FALSE(control(QStringLiteral("picHyouStyleDetail"))->isHidden());
    // Clears earlier messages, so the one checked below can come from the zoom button alone.
    ask.shown.clear();
    control<QPushButton>(QStringLiteral("cmdZoomLayout"))->click();
    EXPECT_EQ(ask.lastMessage(), QStringLiteral("「表のスタイル設定」画面を閉じてから実行して下さい。"));
    control<QPushButton>(QStringLiteral("cmdCancelNewStyle"))->click();
    EXPECT_TRUE(control(QStringLiteral("picHyouStyleDetail"))->isHidden());
}
