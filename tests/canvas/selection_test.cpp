// Range selection as the user meets it: what a click or drag catches, and which
// items win.
#include "canvas/selection.h"
#include "document/sample_documents.h"
#include "support/session_fixture.h"

#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

LayoutItem box(ItemKind kind, int x, int y, int w, int h) { return figureItem(kind, x, y, w, h); }

struct SelectFixture : SessionFixture {
    // A drag in pane pixels at normal view.
    void drag(QPoint a, QPoint b, MouseButton button = MouseButton::Left) { selectRange(s, view, a, b, button); }
    QList<int16_t> selected() const { return s.SelectedItems; }
};

} // namespace

TEST_F(SelectFixture, ClickInTextOverAPictureTakesOnlyTheText)
{
    s.doc.Items = {box(ItemKind::Picture, 0, 0, 2000, 2000), charItem(QStringLiteral("文"), 500, 500),
                   charItem(QStringLiteral("字"), 800, 500)};
    drag({60, 60}, {60, 60});
    EXPECT_EQ(selected(), (QList<int16_t>{2}));
    EXPECT_EQ(s.doc.item(2).selected, 1);
    EXPECT_EQ(s.doc.item(1).selected, 0);
}

TEST_F(SelectFixture, PageSizedFrameGivesWayToSmallFiguresThenTheNarrowerWins)
{
    s.doc.Items = {box(ItemKind::Rectangle, 0, 0, 4000, 6000), box(ItemKind::Circle, 1000, 1000, 500, 500),
                   box(ItemKind::Ellipse, 1200, 1200, 300, 800)};
    drag({90, 90}, {160, 160});
    EXPECT_EQ(selected(), (QList<int16_t>{3}));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(SelectFixture, FourOverlappingFiguresAreTooMany)
{
    for (int i = 0; i < 4; ++i)
        s.doc.Items.append(box(ItemKind::Rectangle, 1000 + i * 10, 1000, 500, 500));
    drag({120, 120}, {120, 120});
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("図形の選択数、または図形の重なりが多すぎます。（最大３層）"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(s.doc.item(i).selected, 0);
}

TEST_F(SelectFixture, ThreeLayersKeepTheNarrowest)
{
    struct Case {
        int w1, w2, w3;
        int16_t winner;
    };
    for (const Case c :
         {Case{500, 400, 300, 3}, Case{500, 400, 400, 2}, Case{400, 400, 500, 2}, Case{300, 400, 300, 1}}) {
        s.doc.Items = {box(ItemKind::Rectangle, 1000, 1000, c.w1, 500), box(ItemKind::Rectangle, 1000, 1000, c.w2, 500),
                       box(ItemKind::Rectangle, 1000, 1000, c.w3, 500)};
        s.Reset_MojiSel();
        drag({101, 101}, {101, 101});
        EXPECT_EQ(selected(), (QList<int16_t>{c.winner})) << c.w1 << " " << c.w2 << " " << c.w3;
    }
}

TEST_F(SelectFixture, PageSizedPictureAsksFirst)
{
    s.doc.Items = {box(ItemKind::Picture, 0, 0, 4000, 6000)};
    prompter.confirmAnswers = {0};
    drag({50, 50}, {50, 50});
    EXPECT_EQ(prompter.shown.last(), (Shown{"confirm", QStringLiteral("全体の画像が選択されます。よろしいですか。"),
                                            QStringLiteral("はい"), QStringLiteral("選択を解除")}));
    EXPECT_TRUE(selected().isEmpty());
    prompter.confirmAnswers = {1};
    drag({50, 50}, {50, 50});
    EXPECT_EQ(selected(), (QList<int16_t>{1}));
}

TEST_F(SelectFixture, DiagonalLineIsCaughtOnlyWhenTheRangeCutsIt)
{
    s.doc.Items = {box(ItemKind::Line, 1000, 1000, 1000, 1000)};
    drag({50, 50}, {250, 250}); // wholly inside
    EXPECT_TRUE(selected().isEmpty());
    drag({50, 50}, {150, 250}); // cuts the right edge at x = 150
    EXPECT_EQ(selected(), (QList<int16_t>{1}));
    // A line dragged up and to the left keeps its direction and is still found.
    s.doc.Items = {box(ItemKind::Line, 2000, 2000, -1000, -1000)};
    drag({120, 50}, {250, 140});
    EXPECT_EQ(selected(), (QList<int16_t>{1}));
}

TEST_F(SelectFixture, RightDragDeselects)
{
    s.doc.Items = {box(ItemKind::Rectangle, 100, 100, 300, 300), box(ItemKind::Rectangle, 600, 100, 300, 300),
                   box(ItemKind::Rectangle, 2000, 2000, 300, 300)};
    for (int16_t i : {1, 2, 3}) {
        s.doc.item(i).selected = 1;
        s.SelectedItems.append(i);
    }
    // Three left over after the deselection would be reduced by the layer rule,
    // so the right drag removes two and one stays.
    drag({5, 5}, {95, 45}, MouseButton::Right);
    EXPECT_EQ(selected(), (QList<int16_t>{3}));
}

TEST_F(SelectFixture, TableCellsAreNeverTakenAndATableStandsAlone)
{
    LayoutItem table = tableItem(2);
    table.x = 1000;
    table.y = 1000;
    table.w = 1000;
    table.h = 500;
    LayoutItem cell = charItem(QStringLiteral("表"), 1100, 1100);
    cell.ownerTable = 2;
    s.doc.Items = {table, cell};
    drag({115, 115}, {115, 115});
    EXPECT_EQ(selected(), (QList<int16_t>{1}));
}

TEST_F(SelectFixture, ElevenSmallItemsStopAtTen)
{
    for (int i = 0; i < 12; ++i)
        s.doc.Items.append(charItem(QStringLiteral("字"), 100 + i * 300, 100));
    drag({0, 0}, {399, 50});
    EXPECT_EQ(selected().size(), 10);
}

TEST_F(SelectFixture, RangeBeyondSixteenBitsIsAnError)
{
    s.doc.Items = {box(ItemKind::Rectangle, 0, 0, 100, 100)};
    drag({0, 0}, {5000, 10});
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("範囲選択エラーです。"));
}

TEST_F(SelectFixture, MagnifiedRangesConvertThroughTheView)
{
    view.ViewScale = 4;
    view.ViewOrigin = QPoint(100, 100);
    s.doc.Items = {box(ItemKind::Rectangle, 1100, 1100, 50, 50)};
    // Device (40, 40) is pane pixel (110, 110), layout unit 1100.
    drag({40, 40}, {40, 40});
    EXPECT_EQ(selected(), (QList<int16_t>{1}));
}

TEST_F(SelectFixture, ShiftDragAddsWhatAPlainDragWouldTake)
{
    s.doc.Items = {box(ItemKind::Rectangle, 100, 100, 300, 300), box(ItemKind::Rectangle, 2000, 100, 300, 300),
                   box(ItemKind::Rectangle, 2000, 2000, 300, 300), box(ItemKind::Ellipse, 2000, 2000, 200, 200)};
    drag({5, 5}, {45, 45});
    ASSERT_EQ(selected(), (QList<int16_t>{1}));
    struct Case {
        QPoint a, b;
        QList<int16_t> after;
    };
    // The second figure joins; two stacked figures still give way to the narrower
    // one before they join; an empty range adds nothing and keeps everything.
    for (const Case& c : {Case{{195, 5}, {235, 45}, {1, 2}}, Case{{205, 205}, {205, 205}, {1, 2, 4}},
                          Case{{390, 590}, {390, 590}, {1, 2, 4}}}) {
        selectRange(s, view, c.a, c.b, MouseButton::Left, true);
        EXPECT_EQ(selected(), c.after) << c.a.x() << "," << c.a.y();
    }
    for (int16_t i = 1; i <= 4; ++i)
        EXPECT_EQ(s.doc.item(i).selected, i == 3 ? 0 : 1) << i;
    // A drag without Shift starts afresh.
    drag({5, 5}, {45, 45});
    EXPECT_EQ(selected(), (QList<int16_t>{1}));
}

TEST_F(SelectFixture, SelectAllTakesEveryItemButTableCells)
{
    LayoutItem table = tableItem(2);
    LayoutItem cell = charItem(QStringLiteral("表"), 1100, 1100);
    cell.ownerTable = 2;
    s.doc.Items = {box(ItemKind::Rectangle, 0, 0, 4000, 6000), table, cell};
    for (int i = 0; i < 12; ++i)
        s.doc.Items.append(charItem(QStringLiteral("字"), 100 + i * 300, 100));
    selectAll(s);
    QList<int16_t> all{1, 2};
    for (int16_t i = 4; i <= 15; ++i)
        all.append(i);
    EXPECT_EQ(selected(), all);
    EXPECT_EQ(s.doc.item(3).selected, 0);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

namespace {

// A horizontal block of two lines as the layout sets it: characters side by
// side, the second line one character lower.
QList<LayoutItem> block(int x, int y, int perLine, int lines, int16_t charSpacing = 0)
{
    QList<LayoutItem> out;
    for (int l = 0; l < lines; ++l)
        for (int c = 0; c < perLine; ++c) {
            LayoutItem it = charItem(QStringLiteral("字"), x + c * 300, y + l * 400);
            it.charSpacing = charSpacing;
            out.append(it);
        }
    return out;
}

} // namespace

TEST_F(SelectFixture, ACharacterBelongsToTheBlockItWasSetWith)
{
    // Block A (items 1-6), a figure, block B far away (8-9), block C beside B
    // but set with other spacing (10-11), then a table cell near C.
    QList<LayoutItem> items = block(100, 100, 3, 2);
    items.append(box(ItemKind::Rectangle, 100, 100, 300, 300));
    items.append(block(100, 3000, 2, 1));
    items.append(block(700, 3000, 2, 1, 20));
    s.doc.Items = items;
    LayoutItem cell = charItem(QStringLiteral("表"), 1300, 3000);
    cell.ownerTable = 1;
    s.doc.Items.append(cell);
    // A spread short line: its characters lie far apart on one line.
    LayoutItem far1 = charItem(QStringLiteral("左"), 100, 5000);
    LayoutItem far2 = charItem(QStringLiteral("右"), 3500, 5000);
    s.doc.Items.append(far1);
    s.doc.Items.append(far2);
    struct Case {
        int16_t clicked;
        QList<int16_t> block;
    };
    for (const Case& c : {Case{1, {1, 2, 3, 4, 5, 6}}, Case{5, {1, 2, 3, 4, 5, 6}}, Case{7, {}}, Case{9, {8, 9}},
                          Case{10, {10, 11}}, Case{12, {}}, Case{13, {13, 14}}})
        EXPECT_EQ(textBlockOf(s.doc, c.clicked), c.block) << c.clicked;
}

TEST_F(SelectFixture, WideningTakesTheBlocksOfTheSelectedCharacters)
{
    QList<LayoutItem> items = block(100, 100, 3, 2);
    items.append(block(100, 3000, 2, 1));
    s.doc.Items = items;
    drag({45, 55}, {45, 55}); // the middle character of the second line
    ASSERT_EQ(selected(), (QList<int16_t>{5}));
    EXPECT_TRUE(widenToTextBlocks(s));
    EXPECT_EQ(selected(), (QList<int16_t>{5, 1, 2, 3, 4, 6}));
    EXPECT_EQ(s.doc.item(7).selected, 0);
    EXPECT_FALSE(widenToTextBlocks(s));
}

TEST(GridSnap, NearestLineAtNormalAndMagnifiedView)
{
    ViewState v;
    EXPECT_EQ(snapToGrid({14, 16}, v, 10), QPoint(10, 20));
    v.ViewScale = 2;
    v.ViewOrigin = QPoint(35, 0);
    // Lines at pane x 40, 50 … appear at device 10, 30 …
    EXPECT_EQ(snapToGrid({14, 3}, v, 10), QPoint(10, 0));
    EXPECT_EQ(snapToGrid({26, 11}, v, 10), QPoint(30, 20));
}
