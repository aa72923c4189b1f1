#pragma once
// The drawing of a table item: its background, row and column fills, striped
// rows, inner rules and outer frame. The cells' characters are items of their
// own and draw as text.
#include "canvas/item_renderer.h"

namespace ramidoku {

// Whether row `row` (from 1) is striped.
bool tableRowStriped(const TableBlock& t, int row);

void drawTable(QPainter& p, const LayoutItem& table, const ItemDeviceSetup& d, const ViewState& view);

} // namespace ramidoku
