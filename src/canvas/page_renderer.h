#pragma once
// The full repaint of the page: paper colour, grid, every item in array order
// (the first item at the back), then the edit panel that matches the selection.
#include "canvas/edit_hints.h"
#include "paint/view_state.h"
#include "document/layout_document.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <functional>

namespace ramidoku {

// A break marker ends a line of wording and is never drawn.
inline bool isBreakMarker(const LayoutItem& it) { return it.text == QStringLiteral("^"); }

// Where a page is drawn; each target starts from its own options below.
enum class PageTarget { Pane, Export, Printer };

// What one drawing of the page shows, and the hooks of its callers.
struct PageRenderOptions {
    bool selectionMarks = false; // selected items in the selection colour
    bool reliefMarks = false; // the red hatched frames of items with a relief look
    bool guideOnlyItems = true; // false: items marked guide-only are left out
    const GridSettings* grid = nullptr; // the grid under the items of a flood fill's backdrop
    bool fillBackdrop = true; // a flood fill's backdrop starts on the paper colour
    QTransform transform; // over the page (a mirrored or turned print)
    qsizetype count = -1; // only the first `count` items when ≥ 0
    // The current-item buffer: the last item is drawn through it and stays there.
    LayoutItem* currentItem = nullptr;
    // A relief image drawn in place of item `number` (from 1); false: the item itself.
    std::function<bool(QPainter&, int number)> reliefInPlace;
    // After a picture was drawn from its copy: the copy, whose crop frame may be new.
    std::function<void(qsizetype index, const LayoutItem& drawn)> pictureDrawn;
    // After every item, drawn or not; false stops the page there.
    std::function<bool(qsizetype index)> afterItem;

    static PageRenderOptions forTarget(PageTarget target);
};

struct PageRenderResult {
    int drawn = 0; // items handed to the renderer (relief images included)
    int reliefImages = 0; // of them, drawn as relief images
    bool stopped = false; // `afterItem` stopped the page
};

// The one page loop: every item of `doc` in array order (the first at the back)
// through the item renderer, for the pane, the exports, thumbnails, printing,
// batch pages and card sheets alike.
PageRenderResult renderPage(QPainter& p, const LayoutDocument& doc, const ViewState& view, const OutputState& out,
                            const PageRenderOptions& options);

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

// A page picture written to `device` as `format` ("png" or "bmp"). PNG takes
// zlib's faster levels: a page of photos is written in 0.6 s instead of 1.0 s
// for 13 % more bytes, and a page of text is even smaller than at the default.
bool writePageImage(const QImage& image, QIODevice& device, const QByteArray& format);

// The page drawn into a pane of `paneSize` pixels scaled by `scale` (thumbnails).
QImage renderPaneImage(const LayoutDocument& doc, QSize paneSize, double scale);

// The thumbnail: the longer side `longerSide` pixels, the page's proportions,
// drawn without grid; a null image for an empty pane.
QImage thumbnailImage(const LayoutDocument& doc, QSize paneSize, int longerSide);
// The thumbnail written as a BMP file, as the library keeps it beside a document.
bool writeThumbnailFile(const LayoutDocument& doc, QSize paneSize, const QString& path, int longerSide);

} // namespace ramidoku
