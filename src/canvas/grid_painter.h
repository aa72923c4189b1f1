#pragma once
// The grid of the layout pane: fixed to pane pixels of the normal view and
// magnified with the view; every fifth line of the page in the major colour.
#include "document/document_fwd.h"
#include "paint/view_state.h"

#include <QList>
#include <QPainter>

namespace ramidoku {

struct GridLine {
    bool horizontal = true;
    int position = 0; // device pixels from the pane's top or left edge
    bool major = false;
};

QList<GridLine> gridLines(const ViewState& view, const GridSettings& grid);
void drawGrid(QPainter& p, const ViewState& view, const GridSettings& grid);

} // namespace ramidoku
