// The mouse work on the pane without its widget: press and drag points, the
// figure constraints, clamping and normalising, the minimum drag, items made
// from a dragged frame, polygon vertices and the Alt-drag move.
#include "canvas/pane_gestures.h"
#include "canvas/table_builder.h"
#include "support/session_fixture.h"

#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Sets the Figure tool together with the kind, because itemKind() takes the kind from the choice
// for figures but a fixed kind for the other tools.
DrawChoice figure(ItemKind k) { return {DrawTool::Figure, k}; }

// Selection lives in two places, the flag on the item and the list SelectedItems, and selectAll
// fills both. Item numbers count from 1, as doc.item(i) does, while doc.Items is an ordinary list
// counted from 0.
struct GestureFixture : SessionFixture {
    void selectAll()
    {
        s.Reset_MojiSel();
        for (int i = 1; i <= s.doc.ItemCount(); ++i) {
            s.doc.item(i).selected = 1;
            s.SelectedItems.append(int16_t(i));
        }
    }
};

// A Char item of 200 by 200 layout units. The box expected after armMove depends on that size: an
// item at x = 1300 ends at 1500.
LayoutItem text(const QString& ch, int x, int y)
{
    LayoutItem it = figureItem(ItemKind::Char, x, y, 200, 200);
    it.text = ch;
    return it;
}

} // namespace

// With a spacing of 10, 14 goes down to 10 and 16 up to 20. Edit mode keeps the raw point even
// though the grid is on, and Draw mode does so once gridSnap is 0.
TEST(PaneGestures, PressSnapsInDrawAndMoveModesOnly)
{
    ViewState v;
    GridSettings g;
    g.gridSpacing = 10;
    g.gridSnap = 1;
    EXPECT_EQ(pressPoint({14, 16}, MouseMode::Draw, g, v), QPoint(10, 20));
    EXPECT_EQ(pressPoint({14, 16}, MouseMode::Move, g, v), QPoint(10, 20));
    EXPECT_EQ(pressPoint({14, 16}, MouseMode::MoveCancelled, g, v), QPoint(10, 20));
    EXPECT_EQ(pressPoint({14, 16}, MouseMode::Edit, g, v), QPoint(14, 16));
    // ZoomPick does not snap, so this shows the plain rounding: 14.5 becomes 14 and 15.5 becomes
    // 16. Rounding halves upwards would give 15 for the first.
    EXPECT_EQ(pressPoint({14.5, 15.5}, MouseMode::ZoomPick, g, v), QPoint(14, 16)); // halves to even
    g.gridSnap = 0;
    EXPECT_EQ(pressPoint({14, 16}, MouseMode::Draw, g, v), QPoint(14, 16));
}

// The end point follows a narrower rule than the press: Move mode snaps the press but leaves the
// end as it is. In Draw mode 57 goes to 60 and 83 to 80, except for a fill point, which stays on
// the exact pixel that was hit.
TEST(PaneGestures, DragEndSnapsInDrawModeButNotForTheFloodFill)
{
    ViewState v;
    GridSettings g;
    g.gridSpacing = 10;
    g.gridSnap = 1;
    EXPECT_EQ(dragEndPoint({57, 83}, {10, 10}, MouseMode::Draw, figure(ItemKind::Rectangle), g, v), QPoint(60, 80));
    EXPECT_EQ(dragEndPoint({57, 83}, {10, 10}, MouseMode::Draw, figure(ItemKind::FillPoint), g, v), QPoint(57, 83));
    EXPECT_EQ(dragEndPoint({57, 83}, {10, 10}, MouseMode::Move, figure(ItemKind::Rectangle), g, v), QPoint(57, 83));
    EXPECT_EQ(dragEndPoint({57, 83}, {10, 10}, MouseMode::Edit, figure(ItemKind::Rectangle), g, v), QPoint(57, 83));
}

TEST(PaneGestures, FigureConstraintsApplyOnlyWhileDrawingFigures)
{
    ViewState v;
    GridSettings g;
    const QPoint start(100, 100);
    // A horizontal line takes the y of the start, a vertical line its x; the other coordinate
    // follows the pointer.
    EXPECT_EQ(dragEndPoint({180, 130}, start, MouseMode::Draw, figure(ItemKind::HLine), g, v), QPoint(180, 100));
    EXPECT_EQ(dragEndPoint({180, 130}, start, MouseMode::Draw, figure(ItemKind::VLine), g, v), QPoint(100, 130));
    // Wider than tall: the width follows the height.
    EXPECT_EQ(dragEndPoint({180, 130}, start, MouseMode::Draw, figure(ItemKind::Circle), g, v), QPoint(130, 130));
    // Taller than wide: the height follows the width.
    EXPECT_EQ(dragEndPoint({120, 190}, start, MouseMode::Draw, figure(ItemKind::Sector), g, v), QPoint(120, 120));
    // The drag covers 20 across and 90 down, so the shorter side, 20, sets both: 100 + 20 = 120.
    EXPECT_EQ(dragEndPoint({120, 190}, start, MouseMode::Draw, figure(ItemKind::Arc), g, v), QPoint(120, 120));
    // Dragged up and left, the square keeps that direction.
    EXPECT_EQ(constrainFigureEnd(ItemKind::Circle, start, {40, 80}), QPoint(80, 80));
    // An ellipse may have unequal sides, so its end point passes through unchanged.
    EXPECT_EQ(dragEndPoint({180, 130}, start, MouseMode::Draw, figure(ItemKind::Ellipse), g, v), QPoint(180, 130));
    // The kind HLine is still in the choice, but the tool is Text, so the constraint must not
    // apply. The tool has to be checked before the kind.
    EXPECT_EQ(dragEndPoint({180, 130}, start, MouseMode::Draw, {DrawTool::Text, ItemKind::HLine}, g, v),
              QPoint(180, 130));
    EXPECT_EQ(dragEndPoint({180, 130}, start, MouseMode::Edit, figure(ItemKind::HLine), g, v), QPoint(180, 130));
}

// Three things must hold together: the Figure tool, one of the three line kinds, and Draw mode.
// Each of the last three checks breaks just one of them.
TEST(PaneGestures, RubberBandIsALineOnlyForLineFiguresInDrawMode)
{
    EXPECT_TRUE(rubberBandIsLine(figure(ItemKind::Line), MouseMode::Draw));
    EXPECT_TRUE(rubberBandIsLine(figure(ItemKind::HLine), MouseMode::Draw));
    EXPECT_TRUE(rubberBandIsLine(figure(ItemKind::VLine), MouseMode::Draw));
    EXPECT_FALSE(rubberBandIsLine(figure(ItemKind::Rectangle), MouseMode::Draw));
    EXPECT_FALSE(rubberBandIsLine(figure(ItemKind::Line), MouseMode::Edit));
    EXPECT_FALSE(rubberBandIsLine({DrawTool::Text, ItemKind::Line}, MouseMode::Draw));
}

TEST(PaneGestures, ClampKeepsTheDragOnThePaneAtTheViewsScale)
{
    ViewState v;
    v.PaneWidthPx = 400;
    v.PaneHeightPx = 600;
    // Both corners are clamped separately, the start up to 0 and the end down to the pane size.
    EXPECT_EQ(clampDrag({-5, -3, 450, 700}, v), (DragRect{0, 0, 400, 600}));
    // The end is left of the start and is still only clamped, from -20 to 0. Putting the corners
    // in order is the work of normaliseDrag.
    EXPECT_EQ(clampDrag({50, 60, -20, 30}, v), (DragRect{50, 60, 0, 30}));
    // The limits grow with the scale: 400 × 2 = 800 leaves 790 alone, and 600 × 2 = 1200 cuts
    // 1300.
    v.ViewScale = 2;
    EXPECT_EQ(clampDrag({10, 10, 790, 1300}, v), (DragRect{10, 10, 790, 1200}));
}

// Each axis is swapped on its own. In the second case x already runs from 10 to 40 and stays,
// while y turns from 200..50 into 50..200.
TEST(PaneGestures, NormalisingPutsTheStartTopLeft)
{
    EXPECT_EQ(normaliseDrag({100, 200, 40, 50}), (DragRect{40, 50, 100, 200}));
    EXPECT_EQ(normaliseDrag({10, 200, 40, 50}), (DragRect{10, 50, 40, 200}));
}

// A message comes back when the drag is too short in both directions, and nullopt means that the
// drag may go on. The limit depends on the tool, so the failing drags are 4 pixels for figures and
// text, and 9 for pictures and tables.
TEST(PaneGestures, MinimumDragAndItsMessage)
{
    const QString figureMsg
        = QStringLiteral("「図形」を描画します。\r\nマウスをドラッグして位置とサイズを設定して下さい。");
    EXPECT_EQ(dragSizeMessage(figure(ItemKind::Rectangle), {10, 10, 14, 14}, MouseMode::Draw), figureMsg);
    EXPECT_EQ(dragSizeMessage({DrawTool::Text}, {10, 10, 14, 14}, MouseMode::Draw),
              QStringLiteral("「文章」を描画します。\r\nマウスをドラッグして位置とサイズを設定して下さい。"));
    EXPECT_EQ(dragSizeMessage({DrawTool::Picture}, {10, 10, 19, 19}, MouseMode::Draw),
              QStringLiteral("「画像」を描画します。\r\nマウスをドラッグして位置とサイズを設定して下さい。"));
    EXPECT_EQ(dragSizeMessage({DrawTool::Table}, {10, 10, 19, 19}, MouseMode::Draw),
              QStringLiteral("「表」を描画します。\r\nマウスをドラッグして位置とサイズを設定して下さい。"));
    // One direction that reaches the minimum is enough.
    EXPECT_EQ(dragSizeMessage(figure(ItemKind::HLine), {10, 10, 15, 10}, MouseMode::Draw), std::nullopt);
    // The width is exactly 10, so the limit itself counts as long enough, and the height of 1 does
    // not matter.
    EXPECT_EQ(dragSizeMessage({DrawTool::Picture}, {10, 10, 20, 11}, MouseMode::Draw), std::nullopt);
    // The same 4 pixel drag that fails in Draw mode gives no message here, since nothing is being
    // drawn.
    EXPECT_EQ(dragSizeMessage(figure(ItemKind::Rectangle), {10, 10, 14, 14}, MouseMode::Edit), std::nullopt);
    // Polygon vertices and flood fills are placed by clicks.
    EXPECT_EQ(dragSizeMessage(figure(ItemKind::PolygonFirst), {10, 10, 10, 10}, MouseMode::Draw), std::nullopt);
    EXPECT_EQ(dragSizeMessage(figure(ItemKind::FillPoint), {10, 10, 10, 10}, MouseMode::Draw), std::nullopt);
    EXPECT_EQ(noWordingSelectedMessage(),
              QStringLiteral("「文章」を描画します。\r\nテキスト欄で描画する文字列を選択して下さい。"));
}

// At scale 1 with the origin at 0, one pane pixel is 10 layout units: the corner (20, 30) becomes
// (200, 300), and the 100 by 50 pixel frame becomes 1000 by 500.
TEST(PaneGestures, ItemFromDragTakesLayoutUnitsAndTheFigureStyle)
{
    ViewState v;
    ShapeStyle style;
    style.lineColor = 0x0000FF;
    style.lineWidth = 10;
    style.fillStyle = 1;
    // Values other than zero, so that the check below can tell a cleared crop from a copied one. A
    // new item takes the colour and line width of the style, but starts uncropped at a scale of
    // 100.
    style.crop = {1, 2, 3, 4};
    auto it = itemFromDrag({20, 30, 120, 80}, v, ItemKind::Rectangle, style);
    ASSERT_TRUE(it);
    EXPECT_EQ(QRect(it->x, it->y, it->w, it->h), QRect(200, 300, 1000, 500));
    EXPECT_EQ(it->kind, int16_t(ItemKind::Rectangle));
    EXPECT_EQ(it->shape().lineColor, 0x0000FF);
    EXPECT_EQ(it->shape().lineWidth, 10);
    EXPECT_EQ(it->shape().scale, (std::array<int16_t, 2>{100, 100}));
    EXPECT_EQ(it->shape().crop, (std::array<int16_t, 4>{0, 0, 0, 0}));
    // An owner of -1 marks an item that is not a cell of a table; cells carry the number of their
    // table here.
    EXPECT_EQ(it->ownerTable, -1);
    EXPECT_EQ(it->rotation, 0);

    // Magnified 4 × from (50, 60): x = round(21 × 10 ÷ 4 + 500) = round(552.5) = 552.
    v.ViewScale = 4;
    // The origin is in pane pixels at normal size, so it is multiplied by 10 but not divided by
    // the scale: (50, 60) adds 500 and 600 layout units.
    v.ViewOrigin = QPoint(50, 60);
    it = itemFromDrag({21, 10, 61, 50}, v, ItemKind::Ellipse, style);
    ASSERT_TRUE(it);
    EXPECT_EQ(it->x, 552);
    // Nothing needs rounding on this axis: the top is 10 × 2.5 + 600 = 625 and the bottom 50 × 2.5
    // + 600 = 725, which gives the height of 100.
    EXPECT_EQ(it->y, 625);
    EXPECT_EQ(it->w, 652 - 552); // round(61 × 2.5 + 500) = round(652.5) = 652
    EXPECT_EQ(it->h, 100);
}

// The size is judged in layout units after rounding, not in pixels, so the same drag can pass or
// fail depending on the zoom. A frame of 2 units is dropped and one of 4 is kept. Lines, vertices
// and fill points are exempt because they are valid with little or no extent.
TEST(PaneGestures, SmallFramesAreDroppedExceptLinesVerticesAndFills)
{
    ViewState v;
    v.ViewScale = 8; // one pixel is 1.25 layout units
    const DragRect tiny{0, 0, 2, 2}; // 2.5 → 2 layout units
    EXPECT_FALSE(itemFromDrag(tiny, v, ItemKind::Rectangle, {}));
    EXPECT_FALSE(itemFromDrag(tiny, v, ItemKind::Circle, {}));
    EXPECT_TRUE(itemFromDrag(tiny, v, ItemKind::Line, {}));
    EXPECT_TRUE(itemFromDrag(tiny, v, ItemKind::HLine, {}));
    EXPECT_TRUE(itemFromDrag(tiny, v, ItemKind::VLine, {}));
    EXPECT_TRUE(itemFromDrag(tiny, v, ItemKind::PolygonVertex, {}));
    EXPECT_TRUE(itemFromDrag(tiny, v, ItemKind::FillPoint, {}));
    EXPECT_TRUE(itemFromDrag({0, 0, 3, 3}, v, ItemKind::Rectangle, {})); // 3.75 → 4
}

// The end is above the start, and the height comes out as 200 - 900 = -700. The sign holds the
// slope, so normalising a line's drag would turn it into the other diagonal. QRect serves here
// just to compare four numbers at once.
TEST(PaneGestures, AStraightLineKeepsItsDirection)
{
    ViewState v;
    const auto it = itemFromDrag({10, 90, 60, 20}, v, ItemKind::Line, {});
    ASSERT_TRUE(it);
    EXPECT_EQ(QRect(it->x, it->y, it->w, it->h), QRect(100, 900, 500, -700));
}

// The position in the polygon comes before the request to finish: at 0 the kind is PolygonFirst
// even with the flag set. From 1 on the flag gives PolygonLast, and at 64 the polygon is closed
// without it.
TEST(PaneGestures, PolygonVertexKinds)
{
    EXPECT_EQ(polygonVertexKind(0, false), ItemKind::PolygonFirst);
    EXPECT_EQ(polygonVertexKind(0, true), ItemKind::PolygonFirst);
    EXPECT_EQ(polygonVertexKind(1, false), ItemKind::PolygonVertex);
    EXPECT_EQ(polygonVertexKind(63, false), ItemKind::PolygonVertex);
    EXPECT_EQ(polygonVertexKind(5, true), ItemKind::PolygonLast);
    EXPECT_EQ(polygonVertexKind(64, false), ItemKind::PolygonLast);
}

// Text, Picture and Table each have one fixed item kind, whereas Figure passes on the kind it was
// given. The minimum of 5 or 10 also hangs on the tool alone, not on the figure.
TEST(PaneGestures, DrawChoiceKinds)
{
    EXPECT_EQ(DrawChoice{DrawTool::Text}.itemKind(), ItemKind::Char);
    EXPECT_EQ(DrawChoice{DrawTool::Picture}.itemKind(), ItemKind::Picture);
    EXPECT_EQ(DrawChoice{DrawTool::Table}.itemKind(), ItemKind::Table);
    EXPECT_EQ(figure(ItemKind::Arc).itemKind(), ItemKind::Arc);
    EXPECT_EQ(minimumDrag(DrawTool::Text), 5);
    EXPECT_EQ(minimumDrag(DrawTool::Figure), 5);
    EXPECT_EQ(minimumDrag(DrawTool::Picture), 10);
    EXPECT_EQ(minimumDrag(DrawTool::Table), 10);
}

TEST_F(GestureFixture, ArmingAMoveNeedsASelection)
{
    // With an empty selection there is no move list, and the caller has to test the result before
    // using it.
    EXPECT_FALSE(armMove(s));
    EXPECT_EQ(nothingToMoveMessage(), QStringLiteral("移動する文章、図形を選択して下さい。"));
    s.doc.Items = {text(QStringLiteral("一"), 1000, 1200), text(QStringLiteral("二"), 1300, 1000)};
    selectAll();
    const auto list = armMove(s);
    ASSERT_TRUE(list);
    // The list holds item numbers counted from 1. The box encloses both items: the right edge is
    // 1300 + 200 = 1500 and the bottom 1200 + 200 = 1400.
    EXPECT_EQ(list->items, (QList<int16_t>{1, 2}));
    EXPECT_EQ(list->box.x0, 1000);
    EXPECT_EQ(list->box.y0, 1000);
    EXPECT_EQ(list->box.x1, 1500);
    EXPECT_EQ(list->box.y1, 1400);
}

// The top left of the common box goes to the release point, not that of the first item. The point
// (30, 40) is (300, 400) in layout units, so the box at (1000, 1000) shifts by (-700, -600). Both
// items take that shift and keep their distance; the rectangle is not in the list and stays.
TEST_F(GestureFixture, TextMovesAsABlockWithItsTopLeftAtTheReleasePoint)
{
    s.doc.Items = {text(QStringLiteral("一"), 1000, 1200), text(QStringLiteral("二"), 1300, 1000),
                   figureItem(ItemKind::Rectangle, 50, 50, 100, 100)};
    s.Reset_MojiSel();
    s.SelectedItems = {1, 2};
    const auto list = armMove(s);
    ASSERT_TRUE(moveToReleasePoint(s, view, *list, QPoint(30, 40)));
    EXPECT_EQ(QPoint(s.doc.item(1).x, s.doc.item(1).y), QPoint(300, 600));
    EXPECT_EQ(QPoint(s.doc.item(2).x, s.doc.item(2).y), QPoint(600, 400));
    EXPECT_EQ(QPoint(s.doc.item(3).x, s.doc.item(3).y), QPoint(50, 50));
}

TEST_F(GestureFixture, OtherKindsMoveOnlyTheFirstItem)
{
    s.doc.Items
        = {figureItem(ItemKind::Rectangle, 1000, 1000, 300, 300), figureItem(ItemKind::Circle, 2000, 2000, 300, 300)};
    // The order matters: the first entry of the list is item 2, so that is the one to move, not
    // the item with the lowest number.
    s.SelectedItems = {2, 1};
    const auto list = armMove(s);
    // The view is changed after arming, which does no harm here: armMove stores layout units, and
    // the release point is converted with the view given to moveToReleasePoint.
    view.ViewScale = 2;
    view.ViewOrigin = QPoint(10, 20);
    ASSERT_TRUE(moveToReleasePoint(s, view, *list, QPoint(31, 41)));
    // round(31 × 10 ÷ 2 + 100) = round(255) and round(41 × 5 + 200) = 405.
    EXPECT_EQ(QPoint(s.doc.item(2).x, s.doc.item(2).y), QPoint(255, 405));
    EXPECT_EQ(QPoint(s.doc.item(1).x, s.doc.item(1).y), QPoint(1000, 1000));
}

// With clipShape set, the corner of the whole picture ends up and left of the release point by a
// tenth of its size, so that the visible part begins at the point.
TEST_F(GestureFixture, AClippedPictureMovesItsVisiblePartToTheReleasePoint)
{
    LayoutItem pic = figureItem(ItemKind::Picture, 0, 0, 1000, 600);
    pic.editShape().clipShape = 1;
    pic.editShape().drawMode = 80;
    s.doc.Items = {pic};
    s.SelectedItems = {1};
    ASSERT_TRUE(moveToReleasePoint(s, view, *armMove(s), QPoint(100, 100)));
    // x = 1000 − 0.1 × 1000, y = 1000 − 0.1 × 600.
    EXPECT_EQ(QPoint(s.doc.item(1).x, s.doc.item(1).y), QPoint(900, 940));

    // drawMode keeps its value, so the shift depends on clipShape. Without it the corner itself
    // lands on the point: 50 × 10 = 500 and 60 × 10 = 600.
    s.doc.item(1).editShape().clipShape = 0;
    ASSERT_TRUE(moveToReleasePoint(s, view, *armMove(s), QPoint(50, 60)));
    EXPECT_EQ(QPoint(s.doc.item(1).x, s.doc.item(1).y), QPoint(500, 600));
}

// Unlike moveToReleasePoint, this move shifts text and figures alike by the distance from the
// armed press. The view origin drops out, because only the difference of two pointer positions
// counts.
TEST_F(GestureFixture, AnOffsetMoveTakesEverySelectedItemByTheDrag)
{
    s.doc.Items = {text(QStringLiteral("一"), 1000, 1200), figureItem(ItemKind::Rectangle, 2000, 2000, 300, 300),
                   figureItem(ItemKind::Circle, 50, 50, 100, 100)};
    s.SelectedItems = {1, 2};
    view.ViewScale = 2;
    view.ViewOrigin = QPoint(10, 20);
    const auto list = armOffsetMove(s, QPoint(100, 100));
    ASSERT_TRUE(list);
    // 10 device pixels at 2 × are 5 pane pixels, 50 layout units.
    struct Step {
        QPoint pointer;
        bool moved;
        QPoint first, second;
    };
    // Each position is worked out from where the items stood when armed, not from the step before.
    // After the first step item 1 is at 1050, yet the second gives 1000 - 50 = 950. Back at the
    // press point the result is false, but the items must still return to their old places.
    for (const Step& st :
         {Step{{110, 104}, true, {1050, 1220}, {2050, 2020}}, Step{{90, 100}, true, {950, 1200}, {1950, 2000}},
          Step{{100, 100}, false, {1000, 1200}, {2000, 2000}}}) {
        EXPECT_EQ(followPointer(s, view, *list, st.pointer), st.moved);
        EXPECT_EQ(QPoint(s.doc.item(1).x, s.doc.item(1).y), st.first);
        EXPECT_EQ(QPoint(s.doc.item(2).x, s.doc.item(2).y), st.second);
        EXPECT_EQ(QPoint(s.doc.item(3).x, s.doc.item(3).y), QPoint(50, 50));
    }
    // The release is 200 device pixels to the right of the press, which is 100 pane pixels or 1000
    // layout units, so item 2 goes from 2000 to 3000.
    EXPECT_TRUE(finishOffsetMove(s, view, *list, QPoint(300, 100)));
    EXPECT_EQ(QPoint(s.doc.item(2).x, s.doc.item(2).y), QPoint(3000, 2000));
    s.SelectedItems.clear();
    EXPECT_FALSE(armOffsetMove(s, QPoint(0, 0)));
}

TEST_F(GestureFixture, ATableMovedByItsOffsetTakesItsCells)
{
    LayoutItem frame;
    frame.x = 500;
    frame.y = 500;
    frame.w = 3000;
    frame.h = 1000;
    // The text holds two rows of two values, which become the four cells counted below.
    ASSERT_TRUE(createTable(s, frame, TableStyleRecord::defaults(), QStringLiteral("甲,乙\r\n丙,丁\r\n"), 1, 2, 2, view,
                            TextSettings()));
    // Collects the positions of the cells owned by table 1 in document order. The lists are
    // compared entry by entry, so the cells must also keep their order when the table is set
    // again.
    const auto cellsAt = [&] {
        QList<QPoint> out;
        for (const LayoutItem& it : s.doc.Items)
            if (it.ownerTable == 1)
                out.append(QPoint(it.x, it.y));
        return out;
    };
    const QList<QPoint> before = cellsAt();
    ASSERT_EQ(before.size(), 4);
    s.Reset_MojiSel();
    // Looks for the table item by its kind, so the test does not depend on where createTable puts
    // it among the cells. Only this item is selected; the cells must follow through their owner
    // number.
    for (int i = 1; i <= s.doc.ItemCount(); ++i)
        if (s.doc.item(i).is(ItemKind::Table))
            s.SelectedItems = {int16_t(i)};
    const auto list = armOffsetMove(s, QPoint(100, 100));
    ASSERT_TRUE(list);
    // While it moves, the cells go along.
    followPointer(s, view, *list, QPoint(120, 130));
    // The pointer moves by (20, 30) at scale 1, so each cell shifts by (200, 300) layout units
    // from its first position.
    QList<QPoint> moved;
    for (const QPoint& p : before)
        moved.append(p + QPoint(200, 300));
    EXPECT_EQ(cellsAt(), moved);
    // At the end the table is set again where it now stands.
    EXPECT_TRUE(finishOffsetMove(s, view, *list, QPoint(120, 130)));
    // The same offset is used for following and finishing, so the cells must not be shifted a
    // second time.
    EXPECT_EQ(cellsAt(), moved);
}

// A size other than 自動 switches to 自動, even one that is not a number. The way back uses the number
// passed in if it is at least 2; 1 and 0 give 14 instead.
TEST(PaneGestures, TheAutomaticSizeToggle)
{
    EXPECT_EQ(toggledSizeChoice(QStringLiteral("24"), 30), QStringLiteral("自動"));
    EXPECT_EQ(toggledSizeChoice(QStringLiteral("abc"), 30), QStringLiteral("自動"));
    EXPECT_EQ(toggledSizeChoice(QStringLiteral("自動"), 30), QStringLiteral("30"));
    EXPECT_EQ(toggledSizeChoice(QStringLiteral("自動"), 2), QStringLiteral("2"));
    EXPECT_EQ(toggledSizeChoice(QStringLiteral("自動"), 1), QStringLiteral("14"));
    EXPECT_EQ(toggledSizeChoice(QStringLiteral("自動"), 0), QStringLiteral("14"));
}
