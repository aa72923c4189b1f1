/*
 * Fits the paper into the room the form leaves for the layout pane and stores the result in the
 * view. computePaneGeometry works in doubles and converts to whole pixels last; applyPaneGeometry
 * then narrows the figures to 16-bit fields. headlessPaneSize needs no form and starts from a
 * given height.
 */
#include "canvas/pane_geometry.h"

#include "charcode/numeric.h"

#include <algorithm>

namespace ramidoku {

std::optional<PaneGeometry> computePaneGeometry(const PaneGeometryInput& in)
{
    // Both sizes serve as divisors below.
    if (in.paperWidthMm == 0 || in.paperHeightMm == 0)
        return std::nullopt;
    PaneGeometry g;
    g.availHeight = in.formClientHeight - in.paneTop - 10;
    double height = std::max(1, g.availHeight);
    double width = height / in.paperHeightMm * in.paperWidthMm;
    const int widest = in.maxRightPx - in.paneLeft;
    // A `widest` of zero or less sets no limit. Paper of 200 by 100 mm at height 500 wants width
    // 1000; with `widest` 800 it becomes 800 by 400.
    if (widest > 0 && width > widest) {
        // A page wider than the screen allows: the width is clipped and the height
        // follows the paper, so the whole page stays visible.
        width = widest;
        height = width / in.paperWidthMm * in.paperHeightMm;
    }
    g.width = std::max(1, toInt32(width));
    g.height = std::max(1, toInt32(height));
    // Taken from the whole-pixel width, so it matches the pane as shown.
    g.mmPerPixel = float(double(in.paperWidthMm) / g.width);
    return g;
}

void applyPaneGeometry(ViewState& view, const PaneGeometry& g)
{
    // Unlike width and height, this may be negative when the form is very low.
    view.PaneAvailHeight = static_cast<int16_t>(std::clamp(g.availHeight, -32768, 32767));
    view.PaneWidthPx = static_cast<int16_t>(std::clamp(g.width, 1, 32767));
    view.PaneHeightPx = static_cast<int16_t>(std::clamp(g.height, 1, 32767));
    view.MmPerPixel = g.mmPerPixel;
}

QSize headlessPaneSize(int32_t layoutAreaHeight, int32_t paperWidthMm, int32_t paperHeightMm)
{
    const int h = layoutAreaHeight > 0 ? layoutAreaHeight : 640;
    // Without a usable paper size the pane is a square.
    if (paperWidthMm <= 0 || paperHeightMm <= 0)
        return QSize(h, h);
    return QSize(std::max(1, toInt32(double(h) / paperHeightMm * paperWidthMm)), h);
}

} // namespace ramidoku
