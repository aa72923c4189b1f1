/*
 * Works out the layout pane's grid as a list of device-pixel lines, then strokes that list.
 * gridLines gathers the horizontal lines first and the vertical ones after, both through
 * linesOneWay, and drawGrid picks one of two colours for each. Without ZoomActive the positions
 * are plain pane pixels; with it they follow the view's origin and scale.
 */
#include "canvas/grid_painter.h"

#include "document/carried_records.h"

#include "charcode/numeric.h"

#include <cmath>

namespace ramidoku {
namespace {

void linesOneWay(QList<GridLine>& out, bool horizontal, const ViewState& view, int pitch)
{
    const int extent = horizontal ? view.PaneHeightPx : view.PaneWidthPx;
    if (!view.ZoomActive) {
        int n = 1;
        // Starting one pitch in keeps the pane's edge free: pitch 10 over an extent of 35 gives
        // 10, 20 and 30.
        for (int pos = pitch; pos < extent; pos += pitch, ++n)
            out.append({horizontal, pos, n % 5 == 0});
        return;
    }
    // Magnified: the lines stay on the page's pixels; the major test counts from
    // the page's edge, so every fifth line of the page keeps its colour.
    const double k = view.ViewScale;
    const int origin = horizontal ? view.ViewOrigin.y() : view.ViewOrigin.x();
    const double visible = k * (extent - origin);
    // Starts at the first line past the origin: origin 25 and pitch 10 give j = 3, page pixel 30,
    // which a scale of 2 puts at 10.
    for (int j = origin / pitch + 1;; ++j) {
        const double pos = k * (double(j) * pitch - origin);
        if (pos >= visible)
            break;
        out.append({horizontal, toInt32(pos), j % 5 == 0});
    }
}

} // namespace

QList<GridLine> gridLines(const ViewState& view, const GridSettings& grid)
{
    QList<GridLine> out;
    // A spacing of zero would never advance the plain loop and would divide by zero in the
    // magnified one.
    if (!grid.gridShown || grid.gridSpacing <= 0)
        return out;
    linesOneWay(out, true, view, grid.gridSpacing);
    linesOneWay(out, false, view, grid.gridSpacing);
    return out;
}

void drawGrid(QPainter& p, const ViewState& view, const GridSettings& grid)
{
    const QList<GridLine> lines = gridLines(view, grid);
    if (lines.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor minor = modelColour(grid.gridColor);
    const QColor major = modelColour(grid.gridColorMajor);
    const double k = view.ZoomActive ? view.ViewScale : 1.0;
    // The same bound as `visible` in linesOneWay, rounded up so the lines cover a last partial
    // pixel.
    const int width = int(std::ceil(k * (view.PaneWidthPx - (view.ZoomActive ? view.ViewOrigin.x() : 0))));
    const int height = int(std::ceil(k * (view.PaneHeightPx - (view.ZoomActive ? view.ViewOrigin.y() : 0))));
    for (const GridLine& l : lines) {
        p.setPen(QPen(l.major ? major : minor, 1));
        if (l.horizontal)
            p.drawLine(0, l.position, width, l.position);
        else
            p.drawLine(l.position, 0, l.position, height);
    }
    p.restore();
}

} // namespace ramidoku
