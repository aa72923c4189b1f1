#pragma once
// The magnified view of the layout pane and the way back to the normal view:
// the magnification and origin, the pane's size while magnified and the ranges
// of its two scroll bars.
#include "paint/view_state.h"

#include <QRect>
#include <QSize>

namespace ramidoku {

// SetNormalDisp's part on the view: not zoomed, scale 1, origin at the page's corner.
void setNormalView(ViewState& view);

struct ZoomLayout {
    QSize pane; // the pane's size while magnified
    QSize scrollMax; // maxima of hsbH (width) and vsbV (height)
};

// Magnifies `range` (pane pixels of the normal view): a range under 6 pixels
// either way becomes the square at the page's corner as wide as the page's
// shorter side. Sets scale, origin (clamped to the scroll ranges) and the zoom flag.
ZoomLayout magnifyView(ViewState& view, QRect range);

// The scroll ranges for a magnified pane of `pane` pixels; never below 0.
QSize zoomScrollMaxima(const ViewState& view, QSize pane);

// A scroll bar moved: the origin follows, within the ranges.
void scrollViewTo(ViewState& view, QSize scrollMax, int x, int y);

} // namespace ramidoku
