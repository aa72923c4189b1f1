#pragma once
// Selecting items on the pane: what a dragged range hits, which items win
// (small over page-sized, text first, at most three layers), and the geometry of
// the mouse work around it (grid snapping, frames in layout units, magnifying).
#include "document/document_fwd.h"
#include "paint/view_state.h"

#include <QPoint>
#include <QRect>
#include <optional>

namespace ramidoku {

// A range in layout units, corners included: (x0, y0) top-left, (x1, y1) bottom-right.
struct LayoutRange {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The box an item occupies for selection (normalised).
LayoutRange selectionBox(const LayoutItem& it);
// Touching or overlapping; boxes that only share an edge count.
bool boxHit(const LayoutRange& box, const LayoutRange& range);
// The crossing test of straight lines: hit only when the line crosses an edge of
// the range strictly inside it; a line wholly inside is not hit.
bool lineCrossesRange(const LayoutItem& line, const LayoutRange& range);
bool itemHit(const LayoutItem& it, const LayoutRange& range);

enum class MouseButton { Left, Right };

// Range selection on release in edit mode; the corners are pane device pixels
// (a click is a range of zero size). The left button first clears the
// selection (done here) and selects what the range hits; the right button
// removes hit items from the selection. Messages through the session's prompter.
// With `adding` (a Shift-drag) the left button keeps what was selected and adds
// what a plain drag over the range would select.
void selectRange(DocumentSession& s, const ViewState& view, QPoint start, QPoint end, MouseButton button,
                 bool adding = false);

// Everything on the page (Ctrl+A): every item but the generated cells of tables,
// which go with their table. Unlike a drag, no limit and no layer rule.
void selectAll(DocumentSession& s);

// The characters set together with the free character at `index` (1-based):
// the run of neighbours in the item list that were set with the same direction,
// proportions, size setting and spacings and lie on the same line or next to the
// block. Nothing when the item is no free character.
QList<int16_t> textBlockOf(const LayoutDocument& doc, int16_t index);

// A double-click on a character: every selected character widens to its block.
// True when the selection grew.
bool widenToTextBlocks(DocumentSession& s);

// Grid snapping of a pane point (device pixels).
QPoint snapToGrid(QPoint p, const ViewState& view, int gridPitch);

// The bounding box of the selected items: least x, least y, greatest right,
// greatest bottom. Nothing when no item is selected.
std::optional<LayoutRange> selectedItemsBox(const DocumentSession& s);

} // namespace ramidoku
