#include "relief/relief_image.h"

#include "canvas/item_renderer.h"
#include "canvas/pane_geometry.h"
#include "charcode/numeric.h"
#include "platform/button_captions.h"
#include "relief/rbm_file.h"
#include "document/relief_id.h"
#include "relief/ring_peeling.h"

#include <QFile>
#include <QPainter>
#include <cmath>
#include <new>

namespace ramidoku {

QString reliefSizeMessage(int imageHeight)
{
    return QStringLiteral("文字サイズ、または分解能が大き過ぎます。分解能を小さくして下さい。")
           + QString::number(imageHeight);
}

bool confirmReliefSize(Prompter& prompter, int imageHeight)
{
    return prompter.confirmBox(reliefSizeMessage(imageHeight), QStringLiteral("続行"), kCaptionCancel) == 1;
}

QString reliefImageFileName(int index)
{
    return QStringLiteral("RG") + QString::number(index) + QStringLiteral(".RBM");
}

float reliefScale(int32_t reliefId, int32_t paperHeightMm, int paneHeightPx)
{
    if (paneHeightPx <= 0)
        return 0.0f;
    return float(double(reliefResolution(reliefId)) * paperHeightMm / paneHeightPx);
}

namespace {

bool isCharacter(const LayoutItem& it) { return it.is(ItemKind::Char); }

// The margin around a figure: half its pen on each side, in layout units, so a
// thick outline stays inside the bitmap.
int32_t figureMargin(const LayoutItem& it) { return isCharacter(it) ? 0 : std::max(0, it.shape().lineWidth); }

} // namespace

WorkBitmap drawReliefWorkBitmap(const LayoutItem& item, float s, const ViewState& view, QPointF* paneOrigin)
{
    LayoutItem current = item;
    const int32_t margin = figureMargin(current);
    const int32_t absW = std::abs(current.w), absH = std::abs(current.h);
    double width = s * absW / 10.0 + 2;
    double height = s * absH / 10.0 + 2;
    if (!isCharacter(current)) {
        width += s * margin / 5.0;
        height += s * margin / 5.0;
    }

    // A line keeps the direction it was dragged in (a negative width or height);
    // it is moved so that its box, not its starting point, sits at the margin.
    const int32_t left = current.w < 0 ? current.x + current.w : current.x;
    const int32_t top = current.h < 0 ? current.y + current.h : current.y;
    current.x = margin + (current.w < 0 ? absW : 0);
    current.y = margin + (current.h < 0 ? absH : 0);
    if (paneOrigin)
        *paneOrigin = QPointF((left - margin) / 10.0, (top - margin) / 10.0);

    // The shape is everything the item paints, so every colour it paints in is
    // black here; the item's own colour comes back through the colour table.
    current.color = 0;
    current.selected = 0;
    if (!current.is(ItemKind::Picture)) {
        current.editShape().lineColor = 0;
        current.editShape().fillColor = 0;
    }

    WorkBitmap bm(toInt32(width), toInt32(height));
    if (bm.isNull())
        return bm;

    ViewState v = view;
    v.ViewScale = s;
    v.ViewOrigin = QPoint(0, 0);
    v.ZoomActive = 0;
    v.DrawSuppress = DrawAll;
    OutputState out;
    out.target = OutputTarget::Bitmap;
    {
        QImage surface = bm.paintSurface();
        QPainter p(&surface);
        // Hard edges: a grey edge pixel would be half in and half out of the shape.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        MojiZukei_Out(p, current, v, out);
    }
    // Whatever is darker than mid-grey belongs to the shape.
    for (int y = 0; y < bm.height(); ++y) {
        uint8_t* row = bm.row(y);
        for (int x = 0; x < bm.width(); ++x)
            row[x] = row[x] < 128 ? 0 : 255;
    }
    return bm;
}

ReliefRender CreateRittaiGazou(const LayoutDocument& doc, int index, const QString& fileName, const ViewState& view,
                               Prompter& prompter)
{
    ReliefRender result;
    if (index < 1 || index > doc.ItemCount())
        return result;
    const LayoutItem& item = doc.item(index);
    // Without a window (printing from the command line) the pane is the one the
    // document was made on.
    const int paneHeight = view.PaneHeightPx > 0
                               ? view.PaneHeightPx
                               : headlessPaneSize(doc.LayoutAreaHeight, doc.PaperWidthMm, doc.PaperHeightMm).height();
    const float s = reliefScale(item.reliefId, doc.PaperHeightMm, paneHeight);

    const int Wd = toInt32(s * std::abs(item.w) / 10.0);
    const int Hd = toInt32(s * std::abs(item.h) / 10.0);
    if ((Wd > ReliefSizeLimit || Hd > ReliefSizeLimit) && !confirmReliefSize(prompter, Hd)) {
        result.cancelled = true;
        return result;
    }

    WorkBitmap bm;
    QPointF origin;
    try {
        bm = drawReliefWorkBitmap(item, s, view, &origin);
    } catch (const std::bad_alloc&) {
        // Only reachable after "続行" on a huge image: the item prints as it is.
        bm = WorkBitmap();
    }
    const int n = bm.isNull() ? 0 : peelRings(bm.data(), bm.width(), bm.height(), bm.stride());
    if (n == 0) {
        // Nothing to shade. A file left from an earlier print must not stand in
        // for the item now.
        QFile::remove(fileName);
        return result;
    }
    SetRittaiColorTable(bm.palette, item.reliefId, n, item.color);
    if (!writeRbmFile(fileName, bm)) {
        QFile::remove(fileName);
        return result;
    }

    ReliefImage image;
    image.index = index;
    image.path = fileName;
    image.scale = s;
    image.paneRect = QRectF(origin, QSizeF(bm.width() / double(s), bm.height() / double(s)));
    image.rings = n;
    result.image = image;
    return result;
}

} // namespace ramidoku
