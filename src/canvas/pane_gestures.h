#pragma once
// The mouse work on the layout pane without its widget: the modes a drag can be
// in, where the corners of the drag go (grid, figure constraints, clamping,
// normalising), the minimum drag and its message, the item a dragged frame
// creates, the vertices of a polygon, and the Alt-drag move of the selection.
// How this fits with the pane's widget and the window's dispatch: see the top of
// ui/main_window/frm_zel_mouse.cpp.
#include "canvas/edit_hints.h"
#include "canvas/selection.h"
#include "document/layout_item.h"
#include "paint/view_state.h"
#include "text/text_settings.h"

#include <QPoint>
#include <QPointF>
#include <QString>
#include <optional>

namespace ramidoku {

enum class MouseMode : int16_t {
    Draw = 0, // a drag creates an item
    Edit = 1, // a drag selects
    ZoomPick = 2, // a drag chooses the range to magnify
    MoveCancelled = 3, // an Alt-drag whose move was called off with the right button
    Move = 4, // an Alt-drag: the release point is the new place of the selection
};

// The start corner and the current corner of a drag, in pane device pixels.
struct DragRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    QPoint start() const { return {x0, y0}; }
    QPoint end() const { return {x1, y1}; }
    bool operator==(const DragRect&) const = default;
};

// What the drawing buttons have chosen: the button and, for "図形", the figure.
// The polygon is drawn with `ItemKind::PolygonFirst`, the flood fill with
// `ItemKind::FillPoint`.
struct DrawChoice {
    DrawTool tool = DrawTool::Edit;
    ItemKind figure = ItemKind::Rectangle;
    bool figureIs(ItemKind k) const { return tool == DrawTool::Figure && figure == k; }
    bool polygon() const { return figureIs(ItemKind::PolygonFirst); }
    bool floodFill() const { return figureIs(ItemKind::FillPoint); }
    // The kind a frame dragged with this choice creates.
    ItemKind itemKind() const;
};

// Straight, horizontal and vertical lines.
bool isLineFigure(ItemKind kind);

// The rubber band is a line while a line figure is being drawn, a box otherwise.
bool rubberBandIsLine(const DrawChoice& choice, MouseMode mode);

// The point a press starts the drag at: on the grid in draw and move modes when
// snapping is on, otherwise the nearest pixel.
QPoint pressPoint(QPointF p, MouseMode mode, const GridSettings& grid, const ViewState& view);

// The end corner while dragging: on the grid in draw mode when snapping is on
// (not for the flood fill), then held to the figure's constraints.
QPoint dragEndPoint(QPointF p, QPoint start, MouseMode mode, const DrawChoice& choice, const GridSettings& grid,
                    const ViewState& view);

// The constraints of figures while dragging: a horizontal line keeps its y, a
// vertical line its x, circles, sectors and arcs keep a square frame.
QPoint constrainFigureEnd(ItemKind kind, QPoint start, QPoint end);

// The corners on release kept on the pane as shown: nothing left of or above
// its corner, nothing beyond its size at the view's scale.
DragRect clampDrag(DragRect d, const ViewState& view);

// x0 ≤ x1 and y0 ≤ y1.
DragRect normaliseDrag(DragRect d);

// The drag a drawing must reach in at least one direction: 10 pixels for
// pictures and tables, 5 for the rest.
int minimumDrag(DrawTool tool);

// "文章", "画像", "表" or "図形".
QString drawToolName(DrawTool tool);

// The message of a drawing drag that reaches the minimum in neither direction;
// nothing when the drag is large enough, is no drawing, or places a polygon
// vertex or a flood fill (those are clicks).
std::optional<QString> dragSizeMessage(const DrawChoice& choice, const DragRect& d, MouseMode mode);

// The message of a text-mode drag with nothing selected in the text pane.
QString noWordingSelectedMessage();

// The frame of a drag (device pixels) in layout units, as new items take it.
LayoutRange dragToLayout(const DragRect& d, const ViewState& view);

// The item a dragged frame creates: the frame in layout units, `kind`, the
// current figure style with a full-size, uncropped picture part. Nothing when the
// frame is under 3 layout units either way, except for lines, polygon vertices
// and the flood fill.
std::optional<LayoutItem> itemFromDrag(const DragRect& d, const ViewState& view, ItemKind kind,
                                       const ShapeStyle& style);

// A polygon has at most 65 vertices.
constexpr int MaxPolygonVertices = 65;

// The kind of the next vertex when `placed` vertices are down: the first, a
// middle one, or the last (the right button, or the 65th).
ItemKind polygonVertexKind(int placed, bool rightButton);

// The selection as an Alt-drag moves it, and its bounding box.
struct MoveList {
    QList<int16_t> items;
    LayoutRange box; // least x, least y, greatest right, greatest bottom
    // A move that follows the pointer (the middle button): the press point in
    // pane device pixels, and where each moved item and each cell of a moved
    // table stood at the press.
    std::optional<QPoint> grabbedAt;
    QList<std::pair<int16_t, QPoint>> origins;
};

// Arming a move; nothing when nothing is selected.
std::optional<MoveList> armMove(const DocumentSession& s);

// The message of an Alt-press with nothing selected.
QString nothingToMoveMessage();

// The move on release at `releaseDevice` (pane device pixels): text moves as a
// block whose top-left corner goes to the release point; of other kinds only the
// first item moves there (a clipped picture so that its visible part lands
// there). Returns false when the list holds no item of the page.
// A table moved this way is rebuilt so that its cells follow.
bool moveToReleasePoint(DocumentSession& s, const ViewState& view, const MoveList& list, QPoint releaseDevice,
                        const TextSettings& text = TextSettings());

// Arming a move by the drag's offset at `pressDevice`: every selected item goes
// with the pointer, keeping its place relative to it. Nothing when nothing is
// selected.
std::optional<MoveList> armOffsetMove(const DocumentSession& s, QPoint pressDevice);

// Puts every item of an offset move where it stood at the press, moved by the
// pointer's offset since then. True when the offset is not zero.
bool followPointer(DocumentSession& s, const ViewState& view, const MoveList& list, QPoint pointerDevice);

// The end of an offset move at `releaseDevice`: the items take their last place
// and moved tables are set again. True when anything moved.
bool finishOffsetMove(DocumentSession& s, const ViewState& view, const MoveList& list, QPoint releaseDevice,
                      const TextSettings& text = TextSettings());

// "自動/指定": a number becomes "自動"; "自動" becomes the size the editing hint
// last showed when that is 2 or more, otherwise 14.
QString toggledSizeChoice(const QString& sizeText, int lastShownSize);

} // namespace ramidoku
