// The edit panel's commands: steps, per-kind changes, the page check, delete,
// move to back, colour and replacing a text block.
#include "canvas/edit_commands.h"
#include "document/sample_documents.h"
#include "support/session_fixture.h"

#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Runs the edit panel's commands on small pages built in memory and compares coordinates, messages
// and undo state with figures worked out by hand. A test puts items on the page, selects some,
// calls the command and reads the items back. The items must be in place before the selection is
// made, because a selection is held as 1-based positions in the item list as well as a flag on
// each item.
LayoutItem rect(int x, int y, int w, int h) { return figureItem(ItemKind::Rectangle, x, y, w, h); }

struct EditFixture : SessionFixture {
    // Resets first, so that a second call after the items were replaced does not add to the
    // earlier positions.
    void selectAll()
    {
        s.Reset_MojiSel();
        for (int i = 1; i <= s.doc.ItemCount(); ++i) {
            s.doc.item(i).selected = 1;
            s.SelectedItems.append(int16_t(i));
        }
    }
};

} // namespace

// The first argument picks the step, the two flags enlarge it, and the right button makes it
// negative, so one command serves both directions. The view scale divides the result.
TEST(EditStep, OptionsMultipliersAndTheRightButton)
{
    ViewState v;
    EXPECT_EQ(editStep(2, v, {false, true, MouseButton::Right}), -320);
    EXPECT_EQ(editStep(5, v, {}), 640);
    EXPECT_EQ(editStep(1, v, {true, false, MouseButton::Left}), 80);
    v.ViewScale = 4;
    EXPECT_EQ(editStep(0, v, {}), 2); // 10 / 4 = 2.5 → 2
    // 10 / 40 = 0.25 would truncate to 0 and the command would do nothing.
    v.ViewScale = 40;
    EXPECT_EQ(editStep(0, v, {}), 1); // never below 1
}

// Two commands on one selection, then one undo: the size comes back and the move stays, so each
// command records its own step.
TEST_F(EditFixture, MovesAndGrowsFiguresAndUndoesInOneStep)
{
    s.doc.Items = {rect(1000, 1000, 300, 300)};
    selectAll();
    s.SaveOp();
    ASSERT_TRUE(cmdEdit(s, view, 3, 2, {false, true, MouseButton::Right}));
    EXPECT_EQ(s.doc.item(1).y, 1320); // 320 down
    // The step is -640 here, and 300 − 640 = −340 would be a negative size.
    ASSERT_TRUE(cmdEdit(s, view, 0, 5, {false, false, MouseButton::Right}));
    EXPECT_EQ(s.doc.item(1).w, 50); // shrinking stops at 50 × 50
    EXPECT_EQ(s.doc.item(1).h, 50);
    s.undoStep();
    EXPECT_EQ(s.doc.item(1).w, 300);
    EXPECT_EQ(s.doc.item(1).y, 1320);
}

// Sizes are multiplied by 1 + step / 1000, and each position moves away from the block's top left
// by step / 1000 of its distance from it. Gaps grow with the characters: 300 × 1.64 = 492.
TEST_F(EditFixture, ScalingATextBlockKeepsItsTopLeft)
{
    s.doc.Items = {charItem(QStringLiteral("一"), 1000, 1000), charItem(QStringLiteral("二"), 1300, 1000),
                   charItem(QStringLiteral("三"), 1000, 1300), charItem(QStringLiteral("四"), 1300, 1300)};
    selectAll();
    ASSERT_TRUE(cmdEdit(s, view, 0, 5, {})); // step 640: factor 1.64
    EXPECT_EQ(QRect(s.doc.item(1).x, s.doc.item(1).y, s.doc.item(1).w, s.doc.item(1).h), QRect(1000, 1000, 492, 492));
    EXPECT_EQ(s.doc.item(2).x, 1492); // 0.64 × 300 + 1300
    EXPECT_EQ(s.doc.item(3).y, 1492);
}

// Columns run from right to left, so the right edge is the fixed side. A character's right edge is
// scaled first, then its new width, 300 × 1.08 = 324, is subtracted.
TEST_F(EditFixture, VerticalTextScalesAboutItsTopRight)
{
    LayoutItem a = charItem(QStringLiteral("縦"), 1300, 1000);
    a.vertical = 1;
    LayoutItem b = charItem(QStringLiteral("書"), 1000, 1000);
    b.vertical = 1;
    s.doc.Items = {a, b};
    selectAll();
    ASSERT_TRUE(cmdEdit(s, view, 0, 3, {})); // step 80
    // Right edge 1600 stays; a: x = round(0.08 × (1600 − 1600) + 1600) − 324 = 1276.
    EXPECT_EQ(s.doc.item(1).x, 1276);
    EXPECT_EQ(s.doc.item(1).w, 324);
    // b: x = round(0.08 × (1300 − 1600) + 1300) − 324 = 952.
    EXPECT_EQ(s.doc.item(2).x, 952);
}

// All or nothing: one item over the edge also takes back the item that had room to move from 400
// to 390.
TEST_F(EditFixture, MovingTextOffThePageRollsEverythingBack)
{
    s.doc.Items = {charItem(QStringLiteral("上"), 1000, 400), charItem(QStringLiteral("下"), 1000, 10)};
    selectAll();
    EXPECT_FALSE(cmdEdit(s, view, 3, 0, {})); // 10 up: the second reaches y = 0
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("上端が画面からはみ出します。"));
    EXPECT_EQ(s.doc.item(1).y, 400);
    EXPECT_EQ(s.doc.item(2).y, 10);
    // Each row moves by 10. Bottom: 5695 + 300 + 10 = 6005; right: 3695 + 300 + 10 = 4005; left:
    // 10 − 10 = 0, which already counts as outside. The last row shows that a figure is refused
    // too, at 5 − 10 = −5.
    struct Case {
        int index;
        EditModifiers mods;
        LayoutItem item;
        QString message;
    };
    const Case cases[] = {
        {3,
         {false, false, MouseButton::Right},
         charItem(QStringLiteral("字"), 1000, 5695),
         QStringLiteral("下端が画面からはみ出します。")},
        {4, {}, charItem(QStringLiteral("字"), 10, 1000), QStringLiteral("左端が画面からはみ出します。")},
        {4,
         {false, false, MouseButton::Right},
         charItem(QStringLiteral("字"), 3695, 1000),
         QStringLiteral("右端が画面からはみ出します。")},
        {3, {}, rect(1000, 5, 100, 100), QStringLiteral("上端が画面からはみ出します。")},
    };
    for (const Case& c : cases) {
        s.doc.Items = {c.item};
        selectAll();
        prompter.shown.clear();
        EXPECT_FALSE(cmdEdit(s, view, c.index, 0, c.mods));
        EXPECT_EQ(prompter.lastMessage(), c.message);
        EXPECT_EQ(QPoint(s.doc.item(1).x, s.doc.item(1).y), QPoint(c.item.x, c.item.y));
    }
}

// Command 5 spreads x and command 6 spreads y, each leaving the other axis and the sizes alone.
// The shift is 0.16 × 300 = 48.
TEST_F(EditFixture, SpacingButtonsMoveCharactersApart)
{
    s.doc.Items = {charItem(QStringLiteral("一"), 1000, 1000), charItem(QStringLiteral("二"), 1300, 1000),
                   charItem(QStringLiteral("三"), 1000, 1300)};
    selectAll();
    ASSERT_TRUE(cmdEdit(s, view, 5, 4, {})); // step 160: x = 0.16 × (x − 1000) + x
    EXPECT_EQ(s.doc.item(2).x, 1348);
    EXPECT_EQ(s.doc.item(3).y, 1300);
    ASSERT_TRUE(cmdEdit(s, view, 6, 4, {}));
    EXPECT_EQ(s.doc.item(3).y, 1348);
    EXPECT_EQ(s.doc.item(2).w, 300);
}

TEST_F(EditFixture, TwoTablesOrTwoPicturesAreRefused)
{
    LayoutItem pic;
    pic.kind = int16_t(ItemKind::Picture);
    pic.ownerTable = -1;
    s.doc.Items = {pic, pic};
    selectAll();
    EXPECT_FALSE(cmdEdit(s, view, 3, 0, {}));
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("複数の画像が選択されています。"));
    s.doc.Items = {tableItem(1), tableItem(2)};
    selectAll();
    EXPECT_FALSE(cmdEdit(s, view, 3, 0, {}));
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("複数の表が選択されています。"));
}

// Selecting the table item alone is enough: its cells are found by the table number in ownerTable.
// The whole removal is one undo step.
TEST_F(EditFixture, DeleteTakesATableWithItsCells)
{
    LayoutItem cell = charItem(QStringLiteral("表"), 0, 0);
    cell.ownerTable = 4;
    s.doc.Items = {charItem(QStringLiteral("残"), 0, 0), tableItem(4), cell, cell, rect(0, 0, 10, 10)};
    s.doc.item(2).selected = 1;
    s.SelectedItems = {2};
    EXPECT_EQ(cmdDelete(s), CommandResult::Done);
    ASSERT_EQ(s.doc.ItemCount(), 2);
    EXPECT_EQ(s.doc.item(1).text, QStringLiteral("残"));
    EXPECT_TRUE(s.doc.item(2).is(ItemKind::Rectangle));
    EXPECT_TRUE(s.SelectedItems.isEmpty());
    EXPECT_EQ(s.undo.depth(), 1);
}

// List order is drawing order, so the back is position 1. The x values 1 to 5 identify the figures
// after the move.
TEST_F(EditFixture, MoveToBack)
{
    for (int i = 1; i <= 5; ++i)
        s.doc.Items.append(rect(i, 0, 10, 10));
    EXPECT_EQ(moveToBack(s), CommandResult::NothingSelected);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("最背後に移動する画像、図形を選択して下さい。"));
    selectAll();
    EXPECT_EQ(moveToBack(s), CommandResult::Refused);
    EXPECT_EQ(prompter.lastMessage(),
              QStringLiteral("複数が選択されています。最背後に同時に移動できるのは１つだけです。"));
    s.Reset_MojiSel();
    s.doc.item(5).selected = 1;
    s.SelectedItems = {5};
    EXPECT_EQ(moveToBack(s), CommandResult::Done);
    QList<int> xs;
    for (const LayoutItem& it : s.doc.Items)
        xs << it.x;
    EXPECT_EQ(xs, (QList<int>{5, 1, 2, 3, 4}));
    // The selection follows the figure; a leftover 5 would now point at another one.
    EXPECT_EQ(s.SelectedItems, (QList<int16_t>{1}));
}

// Cancelling keeps the colour and the selection, so the next attempt needs no new selection; a
// completed change empties it.
TEST_F(EditFixture, CharacterColour)
{
    s.doc.Items = {charItem(QStringLiteral("赤"), 0, 0)};
    EXPECT_EQ(changeCharColour(s), CommandResult::NothingSelected);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("色を変更する文字が選択されていません。"));
    selectAll();
    prompter.colourAnswers = {std::nullopt};
    EXPECT_EQ(changeCharColour(s), CommandResult::Cancelled);
    EXPECT_EQ(s.doc.item(1).color, 0);
    prompter.colourAnswers = {0x0000FF};
    EXPECT_EQ(changeCharColour(s), CommandResult::Done);
    EXPECT_EQ(s.doc.item(1).color, 0x0000FF);
    EXPECT_TRUE(s.SelectedItems.isEmpty());
}

// The old characters are removed and the new ones appended, so 11 − 10 + 3 = 4 items remain and
// the rectangle, formerly last, becomes first. Colour and font are taken over from the old block.
TEST_F(EditFixture, ReplaceSetsTheNewWordingIntoTheOldBox)
{
    for (int i = 0; i < 10; ++i) {
        LayoutItem it = charItem(QString(QChar(u'あ' + i)), 1000 + i * 300, 1000);
        it.color = 0x00FF00;
        it.fontName = QStringLiteral("ＭＳ ゴシック");
        s.doc.Items.append(it);
    }
    s.doc.Items.append(rect(0, 0, 10, 10));
    s.Reset_MojiSel();
    for (int16_t i = 1; i <= 10; ++i) {
        s.doc.item(i).selected = 1;
        s.SelectedItems.append(i);
    }
    EXPECT_FALSE(replaceRefusal(s).has_value());
    TextSettings settings;
    int32_t colour = 0;
    ASSERT_EQ(replaceTextBlock(s, settings, view, QStringLiteral("新文字"), colour), CommandResult::Done);
    ASSERT_EQ(s.doc.ItemCount(), 4);
    EXPECT_TRUE(s.doc.item(1).is(ItemKind::Rectangle));
    // Box 1000..4000 × 1000..1300: automatic size sets the three in one line.
    EXPECT_EQ(s.doc.item(2).text, QStringLiteral("新"));
    EXPECT_EQ(s.doc.item(2).x, 1000);
    EXPECT_EQ(s.doc.item(2).y, 1000);
    EXPECT_EQ(s.doc.item(2).color, 0x00FF00);
    EXPECT_EQ(s.doc.item(2).fontName, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(colour, 0x00FF00);
    s.undoStep(); // nothing to undo to: the replace is the first step
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("これ以上は戻せません。"));
}

// The result is the reason to show the user, or empty when the replacement may go ahead, as in the
// test above.
TEST_F(EditFixture, ReplaceRefusals)
{
    EXPECT_EQ(replaceRefusal(s), QStringLiteral("レイアウト欄で、置換される文章を選択して下さい。"));
    LayoutItem cell = charItem(QStringLiteral("表"), 0, 0);
    cell.ownerTable = 1;
    s.doc.Items = {cell};
    s.SelectedItems = {1};
    EXPECT_EQ(replaceRefusal(s), QStringLiteral("表データの文字置換はできません。"));
}
