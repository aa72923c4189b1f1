/*
 * Turns pointer positions on the layout pane into drag corners, and finished drags into new items
 * or moved ones. For a drawing, pressPoint and dragEndPoint give the two corners in device pixels,
 * clampDrag and normaliseDrag tidy them, and itemFromDrag converts them to layout units. A move
 * starts from a MoveList: armMove pairs with moveToReleasePoint, while armOffsetMove must come
 * before followPointer and finishOffsetMove. Nothing is remembered here between calls, so the
 * caller keeps the drag and the list, and only the move functions change the session's document.
 */
#include "canvas/pane_gestures.h"

#include "document/document_session.h"

#include "canvas/table_builder.h"

#include "charcode/numeric.h"
#include "paint/pane_units.h"

#include <QSet>

#include <algorithm>
#include <cstdlib>

namespace ramidoku {
namespace {

// Zero counts as positive. constrainFigureEnd is unaffected, because it multiplies by a zero
// length whenever the sign of a zero side is asked for.
int sign(int v) { return v < 0 ? -1 : 1; }

} // namespace

ItemKind DrawChoice::itemKind() const
{
    // Code creates a picture item, like the picture tool. Figure and Edit both leave the switch
    // and return `figure`, so under Edit the result is just the figure last set.
    switch (tool) {
    case DrawTool::Text:
        return ItemKind::Char;
    case DrawTool::Picture:
        return ItemKind::Picture;
    case DrawTool::Table:
        return ItemKind::Table;
    case DrawTool::Code:
        return ItemKind::Picture;
    case DrawTool::Figure:
    case DrawTool::Edit:
        break;
    }
    return figure;
}

bool isLineFigure(ItemKind kind)
{
    return kind == ItemKind::Line || kind == ItemKind::HLine || kind == ItemKind::VLine;
}

bool rubberBandIsLine(const DrawChoice& choice, MouseMode mode)
{
    return mode == MouseMode::Draw && choice.tool == DrawTool::Figure && isLineFigure(choice.figure);
}

QPoint pressPoint(QPointF p, MouseMode mode, const GridSettings& grid, const ViewState& view)
{
    // A cancelled move snaps like a live one, so the press point does not depend on which button
    // armed the move.
    const bool snaps = mode == MouseMode::Draw || mode == MouseMode::MoveCancelled || mode == MouseMode::Move;
    const QPoint rounded(toInt32(p.x()), toInt32(p.y()));
    if (grid.gridSnap == 1 && snaps)
        return snapToGrid(rounded, view, grid.gridSpacing);
    return rounded;
}

QPoint dragEndPoint(QPointF p, QPoint start, MouseMode mode, const DrawChoice& choice, const GridSettings& grid,
                    const ViewState& view)
{
    QPoint end(toInt32(p.x()), toInt32(p.y()));
    // The flood fill starts where it is clicked, not on a grid line.
    if (grid.gridSnap == 1 && mode == MouseMode::Draw && !choice.floodFill())
        end = snapToGrid(end, view, grid.gridSpacing);
    // The constraint runs after the snap and has the last word: a horizontal line ends at exactly
    // the start's y, whatever grid line the pointer was near.
    if (mode == MouseMode::Draw && choice.tool == DrawTool::Figure)
        end = constrainFigureEnd(choice.figure, start, end);
    return end;
}

QPoint constrainFigureEnd(ItemKind kind, QPoint start, QPoint end)
{
    switch (kind) {
    case ItemKind::HLine:
        return QPoint(end.x(), start.y());
    case ItemKind::VLine:
        return QPoint(start.x(), end.y());
    case ItemKind::Circle:
    case ItemKind::Sector:
    case ItemKind::Arc: {
        // The square takes the shorter side and keeps the direction of the drag.
        const int dx = end.x() - start.x();
        const int dy = end.y() - start.y();
        // From (100,100) to (160,70), dx is 60 and dy is -30. The height is shorter, so the end
        // becomes (130,70), a 30 by 30 frame that still goes right and up. A drag along one axis
        // only collapses to a zero-sized frame.
        if (std::abs(dy) > std::abs(dx))
            return QPoint(end.x(), start.y() + sign(dy) * std::abs(dx));
        return QPoint(start.x() + sign(dx) * std::abs(dy), end.y());
    }
    default:
        return end;
    }
}

DragRect clampDrag(DragRect d, const ViewState& view)
{
    const int maxX = toInt32(view.PaneWidthPx * double(view.ViewScale));
    const int maxY = toInt32(view.PaneHeightPx * double(view.ViewScale));
    // The inner max keeps the upper bound from going below 0, since std::clamp is undefined when
    // its bounds are reversed. The bound itself is allowed, so a corner may lie at exactly maxX or
    // maxY.
    d.x0 = std::clamp(d.x0, 0, std::max(0, maxX));
    d.y0 = std::clamp(d.y0, 0, std::max(0, maxY));
    d.x1 = std::clamp(d.x1, 0, std::max(0, maxX));
    d.y1 = std::clamp(d.y1, 0, std::max(0, maxY));
    return d;
}

DragRect normaliseDrag(DragRect d)
{
    // The axes are swapped independently: (50,10)-(20,40) becomes (20,10)-(50,40). The direction
    // of the drag is lost, which changes the slant of a line: (0,40)-(50,0) would come out as
    // (0,0)-(50,40).
    if (d.x1 < d.x0)
        std::swap(d.x0, d.x1);
    if (d.y1 < d.y0)
        std::swap(d.y0, d.y1);
    return d;
}

int minimumDrag(DrawTool tool)
{
    return tool == DrawTool::Picture || tool == DrawTool::Table || tool == DrawTool::Code ? 10 : 5;
}

QString drawToolName(DrawTool tool)
{
    switch (tool) {
    case DrawTool::Text:
        return QStringLiteral("文章");
    case DrawTool::Picture:
        return QStringLiteral("画像");
    case DrawTool::Table:
        return QStringLiteral("表");
    case DrawTool::Figure:
        return QStringLiteral("図形");
    case DrawTool::Code:
        return QStringLiteral("コード");
    case DrawTool::Edit:
        break;
    }
    return QString();
}

std::optional<QString> dragSizeMessage(const DrawChoice& choice, const DragRect& d, MouseMode mode)
{
    if (mode != MouseMode::Draw || choice.tool == DrawTool::Edit || choice.polygon() || choice.floodFill())
        return std::nullopt;
    const int least = minimumDrag(choice.tool);
    // One long side is enough. A table drag of 12 by 3 passes, while 9 by 9 gives the message. The
    // absolute values let this work on corners that are not normalised yet.
    if (std::abs(d.x1 - d.x0) >= least || std::abs(d.y1 - d.y0) >= least)
        return std::nullopt;
    return QStringLiteral("「") + drawToolName(choice.tool) + QStringLiteral("」を描画します。\r\n")
           + QStringLiteral("マウスをドラッグして位置とサイズを設定して下さい。");
}

QString noWordingSelectedMessage()
{
    return QStringLiteral("「文章」を描画します。\r\nテキスト欄で描画する文字列を選択して下さい。");
}

LayoutRange dragToLayout(const DragRect& d, const ViewState& view)
{
    return {toInt32(layoutX(d.x0, view)), toInt32(layoutY(d.y0, view)), toInt32(layoutX(d.x1, view)),
            toInt32(layoutY(d.y1, view))};
}

std::optional<LayoutItem> itemFromDrag(const DragRect& d, const ViewState& view, ItemKind kind, const ShapeStyle& style)
{
    const LayoutRange r = dragToLayout(d, view);
    LayoutItem it;
    it.kind = int16_t(kind);
    it.x = r.x0;
    it.y = r.y0;
    it.w = r.x1 - r.x0;
    it.h = r.y1 - r.y0;
    // The other kinds need a normalised drag, because a negative width or height also counts as
    // under 3 and is refused. These kinds may be flat, zero-sized or run backwards.
    const bool anySize = isLineFigure(kind) || kind == ItemKind::PolygonFirst || kind == ItemKind::PolygonVertex
                         || kind == ItemKind::PolygonLast || kind == ItemKind::FillPoint;
    if (!anySize && (it.w < 3 || it.h < 3))
        return std::nullopt;
    // The whole style is copied first, so that the scale and crop set next replace whatever it
    // carried.
    it.setShape(style);
    it.editShape().scale = {100, 100};
    it.editShape().crop = {0, 0, 0, 0};
    it.rotation = 0;
    it.frameNo = 0;
    it.tinted = 0;
    it.reliefId = 0;
    it.setMark(MarkInfo());
    // Belongs to no table; armOffsetMove takes an owner of 1 or more as the mark of a cell.
    it.ownerTable = -1;
    it.text.clear();
    return it;
}

ItemKind polygonVertexKind(int placed, bool rightButton)
{
    // Tested before the button, so even a right click places a first vertex when none is down.
    // With 64 placed, the next is the 65th and closes the polygon.
    if (placed <= 0)
        return ItemKind::PolygonFirst;
    if (rightButton || placed >= MaxPolygonVertices - 1)
        return ItemKind::PolygonLast;
    return ItemKind::PolygonVertex;
}

std::optional<MoveList> armMove(const DocumentSession& s)
{
    const std::optional<LayoutRange> box = selectedItemsBox(s);
    if (!box)
        return std::nullopt;
    MoveList list;
    list.box = *box;
    // Item numbers count from 1. The order of the selection is kept, and it matters:
    // moveToReleasePoint chooses its way of moving by the first item.
    for (int16_t i : s.SelectedItems)
        if (i >= 1 && i <= s.doc.ItemCount())
            list.items.append(i);
    return list;
}

QString nothingToMoveMessage() { return QStringLiteral("移動する文章、図形を選択して下さい。"); }

namespace {

// Sets each table among the moved `items` again, so its cells follow it.
// Setting a table again replaces its cells, which may shift the items after
// it: each table is looked up by its number.
void rebuildMovedTables(DocumentSession& s, const ViewState& view, const QList<int16_t>& items,
                        const TextSettings& text)
{
    QList<int16_t> tables;
    for (int16_t i : items)
        if (i >= 1 && i <= s.doc.ItemCount() && s.doc.item(i).is(ItemKind::Table))
            tables.append(s.doc.item(i).table().tableNo);
    for (int16_t no : tables)
        for (int i = 1; i <= s.doc.ItemCount(); ++i)
            if (s.doc.item(i).is(ItemKind::Table) && s.doc.item(i).table().tableNo == no) {
                // The search ends at once, as item positions may have changed; the next table
                // number is looked for from item 1 again.
                buildTable(s, int16_t(i), view, text, false);
                break;
            }
}

} // namespace

bool moveToReleasePoint(DocumentSession& s, const ViewState& view, const MoveList& list, QPoint releaseDevice,
                        const TextSettings& text)
{
    // The numbers were taken at the press, so they are checked against the page again before use.
    QList<int16_t> items;
    for (int16_t i : list.items)
        if (i >= 1 && i <= s.doc.ItemCount())
            items.append(i);
    if (items.isEmpty())
        return false;
    const int32_t px = toInt32(layoutX(releaseDevice.x(), view));
    const int32_t py = toInt32(layoutY(releaseDevice.y(), view));
    LayoutItem& first = s.doc.item(items.first());
    if (first.is(ItemKind::Char)) {
        // The block keeps its shape: its top-left corner goes to the release point.
        const int32_t dx = px - list.box.x0;
        // The shift is measured from the box stored when the move was armed. With the box at
        // (100,200) and a release at (130,180), every listed item moves by (30,-20), whatever its
        // kind.
        const int32_t dy = py - list.box.y0;
        for (int16_t i : items) {
            LayoutItem& it = s.doc.item(i);
            it.x += dx;
            it.y += dy;
        }
        // A table selected with the block (Shift-clicked on) takes its cells.
        rebuildMovedTables(s, view, items, text);
        return true;
    }
    if (first.is(ItemKind::Picture) && first.shape().clipShape != 0) {
        // The visible clip region, not the whole picture, lands on the point.
        const double c = first.shape().drawMode;
        // With a clip size of 50 and a width of 200, the hidden margin on the left is (1 - 0.5) /
        // 2 * 200 = 50, so the picture starts 50 units before the point. At 100 there is no
        // margin.
        first.x = toInt32(px - ((1.0 - c / 100.0) / 2.0) * first.w);
        first.y = toInt32(py - ((1.0 - c / 100.0) / 2.0) * first.h);
        return true;
    }
    first.x = px;
    first.y = py;
    if (first.is(ItemKind::Table)) {
        // The cells follow their table.
        buildTable(s, items.first(), view, text, false);
    }
    return true;
}

std::optional<MoveList> armOffsetMove(const DocumentSession& s, QPoint pressDevice)
{
    std::optional<MoveList> list = armMove(s);
    if (!list)
        return std::nullopt;
    list->grabbedAt = pressDevice;
    QSet<int16_t> tables;
    for (int16_t i : list->items) {
        const LayoutItem& it = s.doc.item(i);
        list->origins.append({i, QPoint(it.x, it.y)});
        if (it.is(ItemKind::Table))
            tables.insert(it.table().tableNo);
    }
    // The cells go with their table while it moves; it is set again at the end.
    if (!tables.isEmpty()) {
        for (int i = 1; i <= s.doc.ItemCount(); ++i) {
            const LayoutItem& it = s.doc.item(i);
            // A cell that is also selected gets two entries. That does no harm, since
            // followPointer sets positions from the origin instead of adding to them.
            if (it.ownerTable >= 1 && tables.contains(it.ownerTable))
                list->origins.append({int16_t(i), QPoint(it.x, it.y)});
        }
    }
    return list;
}

bool followPointer(DocumentSession& s, const ViewState& view, const MoveList& list, QPoint pointerDevice)
{
    if (!list.grabbedAt)
        return false;
    const QPoint g = *list.grabbedAt;
    // The offset is always taken from the press, never from the previous pointer position, so
    // rounding errors do not add up over a long drag.
    const int32_t dx = toInt32(layoutX(pointerDevice.x(), view) - layoutX(g.x(), view));
    const int32_t dy = toInt32(layoutY(pointerDevice.y(), view) - layoutY(g.y(), view));
    for (const auto& [i, at] : list.origins) {
        if (i < 1 || i > s.doc.ItemCount())
            continue;
        LayoutItem& it = s.doc.item(i);
        if (it.x != at.x() + dx || it.y != at.y() + dy) {
            it.x = at.x() + dx;
            it.y = at.y() + dy;
        }
    }
    // Reports the offset, not whether an item was written. Back at the press point the items
    // return to their origins and the result is false.
    return dx != 0 || dy != 0;
}

bool finishOffsetMove(DocumentSession& s, const ViewState& view, const MoveList& list, QPoint releaseDevice,
                      const TextSettings& text)
{
    const bool moved = followPointer(s, view, list, releaseDevice);
    if (!moved)
        return false;
    // Comes after the last followPointer, because setting tables again may shift item numbers and
    // leave the list's origins pointing at other items.
    rebuildMovedTables(s, view, list.items, text);
    return true;
}

QString toggledSizeChoice(const QString& sizeText, int lastShownSize)
{
    // Anything other than "自動", an empty text included, counts as a number here.
    if (sizeText != QStringLiteral("自動"))
        return QStringLiteral("自動");
    return QString::number(lastShownSize >= 2 ? lastShownSize : 14);
}

} // namespace ramidoku
