/*
 * Keeps a view's scale, origin and zoom flag in step with the pane size and scroll ranges of a
 * magnified page. magnifyView has to store the scale before it calls zoomScrollMaxima, which
 * divides by it, and scrollViewTo then clamps the origin to the ranges found.
 */
#include "canvas/zoom_view.h"

#include "charcode/numeric.h"

#include <algorithm>

namespace ramidoku {

void setNormalView(ViewState& view)
{
    view.ZoomActive = 0;
    view.ViewScale = 1.0f;
    view.ViewOrigin = QPoint(0, 0);
}

QSize zoomScrollMaxima(const ViewState& view, QSize pane)
{
    // Written as a negation so that NaN is caught along with 0 and negative scales.
    if (!(view.ViewScale > 0))
        return QSize(0, 0);
    // A pane 600 wide at scale 3 shows 200 page pixels, so a page 800 wide scrolls up to 600.
    const int h = toInt32(view.PaneWidthPx - pane.width() / double(view.ViewScale));
    const int v = toInt32(view.PaneHeightPx - pane.height() / double(view.ViewScale));
    return QSize(std::max(0, h), std::max(0, v));
}

void scrollViewTo(ViewState& view, QSize scrollMax, int x, int y)
{
    view.ViewOrigin = QPoint(std::clamp(x, 0, scrollMax.width()), std::clamp(y, 0, scrollMax.height()));
}

ZoomLayout magnifyView(ViewState& view, QRect range)
{
    if (range.width() < 6 || range.height() < 6) {
        const int side = std::min(view.PaneWidthPx, view.PaneHeightPx);
        range = QRect(0, 0, side, side);
    }
    const int avail = view.PaneAvailHeight;
    ZoomLayout z;
    z.pane = QSize(avail, avail - 10);
    double scale = 1.0;
    if (range.height() > range.width()) {
        // The longer side is fitted: a range 100 by 200 with 600 available gives scale 3.
        scale = double(avail) / range.height();
        const int w = toInt32(view.PaneWidthPx * scale);
        if (w < avail)
            z.pane.setWidth(w);
    } else {
        scale = double(avail) / range.width();
        const int h = toInt32(view.PaneHeightPx * scale);
        if (h < avail)
            z.pane.setHeight(h);
    }
    view.ViewScale = float(scale);
    z.scrollMax = zoomScrollMaxima(view, z.pane);
    scrollViewTo(view, z.scrollMax, range.x(), range.y());
    view.ZoomActive = 1;
    return z;
}

} // namespace ramidoku
