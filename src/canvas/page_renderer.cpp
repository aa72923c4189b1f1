#include "canvas/page_renderer.h"

#include "document/document_session.h"

#include "canvas/figure_renderer.h"
#include "canvas/grid_painter.h"
#include "canvas/item_renderer.h"
#include "canvas/pane_geometry.h"
#include "canvas/picture_decoding.h"
#include "canvas/picture_renderer.h"
#include "charcode/numeric.h"
#include "document/atomic_file.h"
#include "document/relief_id.h"
#include "text/glyph_output.h"

#include <QImageWriter>

namespace ramidoku {
namespace {

// Characters and template frames do not change while they are drawn, so they
// need no copy of their own (figures scale their crop in place).
bool drawsWithoutCopy(const LayoutItem& it, const ViewState& view)
{
    return (it.is(ItemKind::Char) || it.is(ItemKind::TextFrame)) && view.DrawSuppress == DrawAll;
}

void drawFromPage(QPainter& p, const LayoutItem& it, bool selected, const ViewState& view, const OutputState& out,
                  GlyphRunBatch& glyphs)
{
    if (it.is(ItemKind::Char))
        Write_Char(p, it, view, out, &glyphs);
    else
        drawTemplateFrame(p, it, selected, view, out);
}

void clearPane(QPainter& p, const LayoutDocument& doc)
{
    const QRect all = p.viewport();
    p.fillRect(QRect(QPoint(0, 0), all.size()), modelColour(doc.PaperColour));
}

// Paper over the whole of a backdrop image, whatever scale its painter draws at.
void fillDevice(QPainter& q, const LayoutDocument& doc)
{
    q.save();
    q.resetTransform();
    q.fillRect(QRect(0, 0, q.device()->width(), q.device()->height()), modelColour(doc.PaperColour));
    q.restore();
}

} // namespace

PageRenderOptions PageRenderOptions::forTarget(PageTarget target)
{
    PageRenderOptions o;
    switch (target) {
    case PageTarget::Pane:
        o.selectionMarks = true;
        o.reliefMarks = true;
        break;
    case PageTarget::Export:
        break;
    case PageTarget::Printer:
        // The paper is the printer's own; guide-only items are for the screen.
        o.guideOnlyItems = false;
        o.fillBackdrop = false;
        break;
    }
    return o;
}

PageRenderResult renderPage(QPainter& p, const LayoutDocument& doc, const ViewState& pageView, const OutputState& out,
                            const PageRenderOptions& o)
{
    // What is drawn at a size of its own in millimetres (a postal barcode)
    // needs the paper's millimetres to a pane pixel: the window keeps it, and
    // every other drawing takes it from the page.
    ViewState view = pageView;
    if (view.MmPerPixel <= 0 && doc.PaperHeightMm > 0 && view.PaneHeightPx > 0)
        view.MmPerPixel = float(double(doc.PaperHeightMm) / view.PaneHeightPx);
    PageRenderResult r;
    p.save();
    p.setTransform(o.transform, true);
    const qsizetype n = o.count < 0 ? doc.Items.size() : std::min(o.count, doc.Items.size());
    const ItemList& items = doc.Items;
    LayoutItem local;
    LayoutItem& current = o.currentItem ? *o.currentItem : local;
    // The page's pictures are decoded on the other cores while the items
    // before them are drawn.
    const PictureDecodeAhead ahead(doc, n, p, view, out, [&](qsizetype i) {
        const LayoutItem& item = items.at(i);
        return (o.guideOnlyItems || item.printMark != GuideOnlyPrintMark) && !(o.reliefInPlace && item.reliefId > 9999);
    });
    FigurePass pass;
    GlyphRunBatch glyphs(p);
    qsizetype index = 0;
    pass.drawBackdrop = [&](QPainter& q) {
        // A device that cannot be read back (a widget, a printer): the page up
        // to this item, as it shows without marks.
        if (o.fillBackdrop)
            fillDevice(q, doc);
        if (o.grid)
            drawGrid(q, view, *o.grid);
        PageRenderOptions before;
        before.guideOnlyItems = o.guideOnlyItems;
        before.fillBackdrop = o.fillBackdrop;
        before.transform = o.transform;
        before.count = index;
        renderPage(q, doc, view, out, before);
    };
    for (; index < n; ++index) {
        const LayoutItem& item = items.at(index);
        // An item spans two cache lines and a large page does not fit in the
        // cache: ask early for the lines the next items are read at, and a
        // little later for their characters.
        if (index + 8 < n) {
            const LayoutItem& ahead = items.at(index + 8);
            __builtin_prefetch(&ahead);
            __builtin_prefetch(&ahead.reliefId);
        }
        if (index + 4 < n)
            __builtin_prefetch(items.at(index + 4).text.constData());
        const bool shown = o.guideOnlyItems || item.printMark != GuideOnlyPrintMark;
        // A character or a frame is drawn from the page itself; only the last
        // item passes through the current-item buffer.
        const bool fromPage = drawsWithoutCopy(item, view)
                              && (o.selectionMarks || item.selected == 0 || item.is(ItemKind::TextFrame))
                              && !(o.currentItem && index + 1 == n);
        // Characters held for a run are drawn before anything else is.
        if (!(shown && fromPage && item.is(ItemKind::Char)) || o.reliefMarks
            || (o.reliefInPlace && hasReliefLook(item.reliefId)))
            glyphs.flush();
        if (shown && o.reliefMarks)
            drawReliefMark(p, item, view, out);
        if (shown && !isBreakMarker(item)) {
            ++r.drawn;
            if (o.reliefInPlace && o.reliefInPlace(p, int(index + 1))) {
                ++r.reliefImages;
            } else if (fromPage) {
                drawFromPage(p, item, o.selectionMarks && item.selected != 0, view, out, glyphs);
            } else {
                current = item;
                // Printed and exported items never show as selected.
                if (!o.selectionMarks)
                    current.selected = 0;
                MojiZukei_Out(p, current, view, out, &pass);
                if (o.pictureDrawn && item.is(ItemKind::Picture))
                    o.pictureDrawn(index, current);
            }
        } else if (o.currentItem && index + 1 == n) {
            current = item;
        }
        if (o.afterItem && !o.afterItem(index)) {
            r.stopped = true;
            break;
        }
    }
    glyphs.flush();
    p.restore();
    return r;
}

RepaintResult Show_Layout(QPainter& p, DocumentSession& s, const ViewState& view, const GridSettings& grid,
                          Prompter* prompter)
{
    RepaintResult r;
    if (view.DrawSuppress == DrawNothing)
        return r;
    if (view.DrawSuppress == DrawGridOnly) {
        drawGrid(p, view, grid);
        return r;
    }
    if (s.doc.Items.isEmpty()) {
        clearPane(p, s.doc);
        drawGrid(p, view, grid);
        r.panel.panel = EditPanel::None;
        return r;
    }
    s.syncFrameCounter();
    clearPane(p, s.doc);
    drawGrid(p, view, grid);
    PageRenderOptions o = PageRenderOptions::forTarget(PageTarget::Pane);
    o.grid = &grid;
    o.currentItem = &s.current;
    // Only a picture may write back; asking for a writable item would copy a
    // page shared with the undo steps.
    o.pictureDrawn = [&](qsizetype index, const LayoutItem& drawn) {
        keepNewCropFrame(s.doc.Items[index], drawn, view.ViewScale);
    };
    renderPage(p, s.doc, view, OutputState(), o);
    r.drewItems = true;
    if (prompter)
        r.panel = chooseEditPanel(s.doc, s.SelectedItems, view, *prompter, &s.panelRefusalToldFor);
    return r;
}

void drawPageItems(QPainter& p, const LayoutDocument& doc, const ViewState& view, const OutputState& out,
                   qsizetype count)
{
    PageRenderOptions o = PageRenderOptions::forTarget(PageTarget::Export);
    o.count = count;
    renderPage(p, doc, view, out, o);
}

namespace {

QImage renderScaled(const LayoutDocument& doc, QSize imageSize, QSize paneSize, double scale)
{
    QImage img(imageSize, QImage::Format_RGB32);
    img.fill(modelColour(doc.PaperColour));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    ViewState view;
    view.PaneWidthPx = static_cast<int16_t>(paneSize.width());
    view.PaneHeightPx = static_cast<int16_t>(paneSize.height());
    view.ViewScale = float(scale);
    OutputState out;
    out.target = OutputTarget::Bitmap;
    drawPageItems(p, doc, view, out);
    return img;
}

} // namespace

QImage renderPaneImage(const LayoutDocument& doc, QSize paneSize, double scale)
{
    const QSize size(std::max(1, toInt32(paneSize.width() * scale)), std::max(1, toInt32(paneSize.height() * scale)));
    return renderScaled(doc, size, paneSize, scale);
}

QImage renderPageImage(const LayoutDocument& doc, double dpi)
{
    const QSize pane = headlessPaneSize(doc.LayoutAreaHeight, doc.PaperWidthMm, doc.PaperHeightMm);
    const double heightMm = doc.PaperHeightMm > 0 ? doc.PaperHeightMm : pane.height() * 25.4 / 96.0;
    const double widthMm = doc.PaperWidthMm > 0 ? doc.PaperWidthMm : pane.width() * 25.4 / 96.0;
    const double scale = heightMm / 25.4 * dpi / pane.height();
    // The picture takes the paper's own size; the pane's width was rounded to
    // whole pixels and would lose a dot at the right edge.
    const QSize size(std::max(1, toInt32(widthMm / 25.4 * dpi)), std::max(1, toInt32(heightMm / 25.4 * dpi)));
    QImage img = renderScaled(doc, size, pane, scale);
    img.setDotsPerMeterX(toInt32(dpi / 0.0254));
    img.setDotsPerMeterY(toInt32(dpi / 0.0254));
    return img;
}

bool writePageImage(const QImage& image, QIODevice& device, const QByteArray& format)
{
    QImageWriter writer(&device, format);
    if (format == "png")
        writer.setQuality(60);
    return writer.write(image);
}

QImage thumbnailImage(const LayoutDocument& doc, QSize paneSize, int longerSide)
{
    if (paneSize.isEmpty() || longerSide < 1)
        return {};
    // The longer side of the pane becomes the thumbnail's; the view scale is taken
    // from it less 3 pixels, so the page's edge stays inside the picture.
    const bool wide = paneSize.width() >= paneSize.height();
    const int longer = wide ? paneSize.width() : paneSize.height();
    const int shorter = wide ? paneSize.height() : paneSize.width();
    const int otherSide = std::max(1, toInt32(double(longerSide) * shorter / longer));
    const QSize thumb = wide ? QSize(longerSide, otherSide) : QSize(otherSide, longerSide);
    const double scale = double(longerSide - 3) / longer;
    QImage img(thumb, QImage::Format_RGB32);
    img.fill(modelColour(doc.PaperColour));
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        const QImage page = renderPaneImage(doc, paneSize, scale);
        p.drawImage(0, 0, page);
    }
    return img;
}

bool writeThumbnailFile(const LayoutDocument& doc, QSize paneSize, const QString& path, int longerSide)
{
    const QImage img = thumbnailImage(doc, paneSize, longerSide);
    if (img.isNull())
        return false;
    return writeFileAtomically(path, [&](QIODevice& d) { return QImageWriter(&d, "bmp").write(img); });
}

} // namespace ramidoku
