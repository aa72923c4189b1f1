#pragma once
// How large the layout pane is made for the paper, and the conversions between
// pane pixels, layout units and millimetres.
#include "paint/view_state.h"

#include <optional>

namespace ramidoku {

struct PaneGeometryInput {
    int formClientHeight = 0; // main window client height, pixels
    int paneLeft = 0; // pane's left edge within the window
    int paneTop = 0;
    int maxRightPx = 0; // the screen width less the margin, in pixels
    int32_t paperWidthMm = 0;
    int32_t paperHeightMm = 0;
};

struct PaneGeometry {
    int availHeight = 0;
    int width = 0;
    int height = 0;
    float mmPerPixel = 0.0f;
};

// Get_LayoutArea's arithmetic. Returns nothing when a paper dimension is 0 (the
// pane stays as it was).
std::optional<PaneGeometry> computePaneGeometry(const PaneGeometryInput& in);

// Applies a computed geometry to the view state.
void applyPaneGeometry(ViewState& view, const PaneGeometry& g);

// The pane a document's coordinates were made for, when there is no window: its
// stored pane height (640 when it has none) and the paper's proportions.
QSize headlessPaneSize(int32_t layoutAreaHeight, int32_t paperWidthMm, int32_t paperHeightMm);

} // namespace ramidoku
