#pragma once
// The full repaint of the page: paper colour, grid, every item in array order
// (the first item at the back), then the edit panel that matches the selection.
#include "canvas/edit_hints.h"
#include "paint/view_state.h"
#include "document/document_session.h"

#include <QImage>
#include <QPainter>

namespace ramidoku {

struct RepaintResult {
    bool drewItems = false;
    PanelChoice panel;
};

// Show_Layout onto `p`, which covers the pane (or the visible part of the page
// when magnified). `prompter` receives the panel messages; pass nullptr to draw
// without choosing a panel (export, thumbnails, printing).
RepaintResult Show_Layout(QPainter& p, DocumentSession& s, const ViewState& view, const GridSettings& grid,
                          Prompter* prompter);

// Draws every item of `doc` onto `p` with the given view and output state, the
// way printing and exports do: no grid, no selection colour, no relief marks.
// With `count` ≥ 0 only the first `count` items are drawn.
void drawPageItems(QPainter& p, const LayoutDocument& doc, const ViewState& view, const OutputState& out,
                   qsizetype count = -1);

// The page at its true size in millimetres, `dpi` dots per inch, white paper
// taken from the document's paper colour, without grid or selection marks.
QImage renderPageImage(const LayoutDocument& doc, double dpi);

// The page drawn into a pane of `paneSize` pixels scaled by `scale` (thumbnails).
QImage renderPaneImage(const LayoutDocument& doc, QSize paneSize, double scale);

// The thumbnail: the longer side `longerSide` pixels, the page's proportions,
// drawn without grid. Written as a BMP file.
bool writeThumbnailFile(const LayoutDocument& doc, QSize paneSize, const QString& path, int longerSide);

} // namespace ramidoku
