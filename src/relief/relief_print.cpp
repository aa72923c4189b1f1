/*
 * Renders the relief items of a document to image files before a print and later paints those
 * files in the items' places. createReliefImages fills a map by item index, and drawReliefImage
 * reads a file back and paints it at the rectangle from reliefDeviceRect. Both drawing steps ask
 * halfTurned, so the rectangle and the picture in it turn together.
 */
#include "relief/relief_print.h"

#include "relief/rbm_file.h"
#include "document/relief_id.h"

#include <QDir>

namespace ramidoku {
namespace {

bool halfTurned(const OutputState& out) { return out.device() && (out.mirror || out.turn180); }

} // namespace

ReliefPass createReliefImages(const LayoutDocument& doc, const QString& reliefFolder, const ViewState& paneView,
                              Prompter& prompter)
{
    ReliefPass pass;
    QDir().mkpath(reliefFolder);
    for (int i = 1; i <= doc.ItemCount(); ++i) {
        if (!hasReliefLook(doc.item(i).reliefId))
            continue;
        const QString path = reliefFolder + u'/' + reliefImageFileName(i);
        ReliefRender r = CreateRittaiGazou(doc, i, path, paneView, prompter);
        if (r.cancelled) {
            pass.cancelled = true;
            return pass;
        }
        // An item without an image stays out of the map, so find() returns null for it.
        if (r.image)
            pass.images.insert(i, *r.image);
    }
    return pass;
}

QRectF reliefDeviceRect(const ReliefImage& image, const ViewState& view, const OutputState& out)
{
    const double k = view.ViewScale;
    const QRectF& r = image.paneRect;
    const double x = k * (r.left() - view.ViewOrigin.x());
    const double y = k * (r.top() - view.ViewOrigin.y());
    const double w = k * r.width();
    const double h = k * r.height();
    if (halfTurned(out)) {
        // With W = 1000, x = 100 and w = 200 the turned left edge is 1000 - 100 - 200 = 700.
        const double W = out.deviceWidth * out.printScale / 100.0;
        const double H = out.deviceHeight * out.printScale / 100.0;
        return QRectF(W - x - w, H - y - h, w, h);
    }
    return QRectF(x, y, w, h);
}

bool drawReliefImage(QPainter& p, const ReliefImage& image, const ViewState& view, const OutputState& out)
{
    const std::optional<WorkBitmap> bm = readRbmFile(image.path);
    if (!bm)
        return false;
    const QImage picture = bm->toImage(true);
    const QRectF target = reliefDeviceRect(image, view, out);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (halfTurned(out)) {
        // Turning about the centre keeps the rectangle where reliefDeviceRect has already moved
        // it.
        p.translate(target.center());
        p.rotate(180);
        p.translate(-target.center());
    }
    p.drawImage(target, picture);
    p.restore();
    return true;
}

} // namespace ramidoku
