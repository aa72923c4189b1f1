#include "canvas/picture_renderer.h"

#include "canvas/picture_files.h"
#include "charcode/numeric.h"
#include "document/code_item.h"
#include "paint/jpeg_pass_through.h"
#include "platform/button_captions.h"

#include <QFileInfo>
#include <QPainterPath>

#include <cmath>

namespace ramidoku {
namespace {

enum class Shape { Rectangle, RoundRect, Ellipse };

Shape shapeOf(int16_t clipShape)
{
    switch (clipShape) {
    case 2:
        return Shape::RoundRect;
    case 3:
    case 4:
        return Shape::Ellipse;
    default:
        return Shape::Rectangle;
    }
}

// The outline of a shape drawn on the box from (l, t) to (r, b). The outline
// leaves the right and bottom edges outside, as the pane's other figures do; the
// wide pens of the edge rings run along the edges themselves, so that half of
// each ring lies beyond the picture.
void strokeShape(QPainter& p, Shape shape, int l, int t, int r, int b, int corner, bool onEdges = false)
{
    const int inset = onEdges ? 0 : 1;
    const QRectF box(l, t, std::max(0, r - l - inset), std::max(0, b - t - inset));
    switch (shape) {
    case Shape::Rectangle:
        p.drawRect(box);
        break;
    case Shape::RoundRect:
        p.drawRoundedRect(box, corner / 2.0, corner / 2.0);
        break;
    case Shape::Ellipse:
        p.drawEllipse(box);
        break;
    }
}

QPainterPath clipPathOf(Shape shape, const CropFrame& c, int corner)
{
    QPainterPath path;
    const QRectF box(c.left, c.top, c.width, c.height);
    switch (shape) {
    case Shape::Rectangle:
        path.addRect(box);
        break;
    case Shape::RoundRect:
        path.addRoundedRect(box, corner / 2.0, corner / 2.0);
        break;
    case Shape::Ellipse:
        path.addEllipse(box);
        break;
    }
    return path;
}

// A quarter of the crop frame's shorter side, measured the way the corner of
// the rounded clip shape always has been (through the picture's shorter side).
int cornerOf(const CropFrame& c, int W, int H)
{
    const int S = H >= W ? W : H;
    if (S == 0)
        return 0;
    const int pc = toInt32(25.0 * std::min(c.width, c.height) / S);
    return toInt32(std::abs(double(pc) * S) / 100.0);
}

// Shadow to the right and below, or a blurred edge all round: rings of grey from
// light outside to dark inside, which the image then covers where it lies.
void drawEdgeEffect(QPainter& p, const LayoutItem& it, Shape shape, const CropFrame& c, int corner)
{
    const QString& effect = it.shape().options[0];
    const bool shadow = effect == QStringLiteral("1");
    if (!shadow && effect != QStringLiteral("2"))
        return;
    const int n = toInt32(it.shape().shadowSize * double(c.width + c.height) / 2000.0 + 1);
    if (n < 1)
        return;
    const int o = toInt32(n / 10.0);
    const int r = std::min(n, 13);
    const double t = double(n) / r;
    const int L = shadow ? 239 : 247;
    const int D = shadow ? 47 : 100;
    p.setBrush(Qt::NoBrush);
    for (int i = r; i >= 1; --i) {
        const int d = toInt32(t * i);
        // One ring has no range of greys to spread over: it is drawn black.
        const int g = r == 1 ? 0 : toInt32(double(L - D) * (i - 1) / (r - 1) + D);
        p.setPen(QPen(QColor(g, g, g), 2 * d, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const int a = shadow ? o + d : 0;
        strokeShape(p, shape, c.left + a, c.top + a, c.left + c.width, c.top + c.height, corner, true);
    }
}

// One-colour pictures: dark pixels in the ink, light pixels white, or the fill
// colour when the ink itself is white.
QImage tintedImage(const QImage& img, const LayoutItem& it)
{
    QImage mono = img.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    if (mono.isNull() || mono.colorCount() < 2)
        return mono;
    const int dark = qGray(mono.color(0)) <= qGray(mono.color(1)) ? 0 : 1;
    const QColor ink = modelColour(it.color);
    const QColor paper = (it.color & 0xFFFFFF) == 0xFFFFFF ? modelColour(it.shape().fillColor) : QColor(Qt::white);
    mono.setColor(dark, ink.rgb());
    mono.setColor(1 - dark, paper.rgb());
    return mono;
}

// A picture that cannot be put on the printer's page stops the job, with a word
// on why.
void reportTransferFailure(const QString& message)
{
    PictureEnvironment& env = pictureEnvironment();
    env.deviceTransferFailed = true;
    if (!env.prompter)
        return;
    env.prompter->setBusy(false);
    env.prompter->confirmBox(message, kCaptionOk, QString());
}

// The drawn size of a picture of `size` pixels in the device frame Wd × Hd:
// the frame's longer side is kept, the other follows the picture's proportions.
void fitToPicture(int& Wd, int& Hd, QSize size)
{
    if (std::abs(Wd) < std::abs(Hd))
        Wd = toInt32(double(Hd) * size.width() / size.height());
    else
        Hd = toInt32(double(Wd) * size.height() / size.width());
}

PictureDecode decodeOf(const QString& path, QSize size, int W, int H, const LayoutItem& it, const QPainter& p,
                       const OutputState& out)
{
    // A one-colour picture is made one bit deep from every pixel it has, as
    // it always printed.
    if (out.device() && it.tinted == 1)
        return {path, false, size};
    return pictureDecodeFor(path, size, W, H, p, out);
}

// A JPEG photo that reaches a PDF at every pixel and unclipped goes into it as
// the file's own bytes.
bool passesThrough(const LayoutItem& it, const PictureDecode& want, QSize size, const OutputState& out)
{
    // A picture too large to decode is left out as before, as the pane leaves it out.
    return out.device() && out.jpegFiles && it.shape().clipShape == 0 && it.tinted != 1 && !want.screenCopy
           && want.size == size && qint64(size.width()) * size.height() <= MaxPicturePixels
           && JpegPassThrough::embeddable(want.path, size);
}

} // namespace

std::optional<PictureDecode> pictureDecodeOf(const LayoutItem& item, const QPainter& p, const ViewState& view,
                                             const OutputState& out)
{
    if (isCodeItem(item))
        return std::nullopt;
    const QString text = item.text.trimmed();
    if (text.isEmpty() || text.endsWith(u'\\') || text.endsWith(u'/'))
        return std::nullopt;
    const QString path = resolvePicturePath(text);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const std::optional<QSize> size = cachedPictureSize(path);
    if (!size)
        return std::nullopt;
    LayoutItem copy = item;
    const ItemDeviceSetup d = setUpItemDevice(copy, view, out);
    int Wd = d.Wd, Hd = d.Hd;
    fitToPicture(Wd, Hd, *size);
    const int W = std::abs(Wd), H = std::abs(Hd);
    if (W == 0 || H == 0)
        return std::nullopt;
    PictureDecode want = decodeOf(path, *size, W, H, item, p, out);
    if (passesThrough(item, want, *size, out))
        return std::nullopt;
    return want;
}

void drawSelectionFrame(QPainter& p, int X0, int Y0, int Wd, int Hd, const ViewState& view)
{
    const int paneW = p.device() ? p.device()->width() : view.PaneWidthPx;
    const int paneH = p.device() ? p.device()->height() : view.PaneHeightPx;
    int l = std::min(X0, X0 + Wd), r = std::max(X0, X0 + Wd);
    int t = std::min(Y0, Y0 + Hd), b = std::max(Y0, Y0 + Hd);
    // Kept inside the pane, so a picture larger than the page still shows it is chosen.
    l = std::max(l, 6);
    t = std::max(t, 6);
    r = std::min(r, paneW - 6);
    b = std::min(b, paneH - 6);
    QPen pen(modelColour(view.SelectionColour), 2, Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(l - 3, t - 3, r - l + 6, b - t + 6));
}

CropFrame defaultCropFrame(int16_t drawMode, int width, int height)
{
    const double s = (drawMode == 0 ? 100 : drawMode) / 100.0;
    CropFrame c;
    c.width = toInt32(s * width);
    c.height = toInt32(s * height);
    c.left = toInt32((width - c.width) * 0.5);
    c.top = toInt32((height - c.height) * 0.5);
    return c;
}

void drawPicture(QPainter& p, LayoutItem& it, const ItemDeviceSetup& d, const ViewState& view, const OutputState& out)
{
    const QString text = it.text.trimmed();
    if (text.isEmpty())
        return;
    if (text.endsWith(u'\\') || text.endsWith(u'/')) {
        if (Prompter* ask = pictureEnvironment().prompter)
            ask->messageBox(QStringLiteral("画像ファイル名を設定してください。"));
        return;
    }
    const QString path = resolvePicturePath(text);
    // A picture whose file has gone leaves no trace on the page.
    if (!QFileInfo(path).isFile())
        return;

    int Wd = d.Wd, Hd = d.Hd;
    const std::optional<QSize> size = cachedPictureSize(path);
    if (size)
        fitToPicture(Wd, Hd, *size);
    const int W = std::abs(Wd), H = std::abs(Hd);
    if (W == 0 || H == 0)
        return;

    auto& crop = it.editShape().crop;
    if (out.device() && out.mirror) {
        // The crop frame is in pane pixels; a turned print needs it at the
        // printer's scale like every other print.
        for (int16_t& v : crop)
            v = toInt16(view.ViewScale * v);
    }
    const bool clipped = it.shape().clipShape != 0;
    if (clipped && (crop[2] == 0 || crop[3] == 0)) {
        // The first drawing of a clipped picture gives it its crop frame; made
        // before anything is drawn, so the shadow and outline already follow it.
        const CropFrame c = defaultCropFrame(it.shape().drawMode, W, H);
        crop = {int16_t(c.left), int16_t(c.top), int16_t(c.width), int16_t(c.height)};
    }
    const CropFrame frame = clipped ? CropFrame{crop[0], crop[1], crop[2], crop[3]} : CropFrame{0, 0, W, H};
    const Shape shape = shapeOf(it.shape().clipShape);
    const int corner = cornerOf(frame, W, H);

    p.save();
    // Everything is drawn in the picture's own corner; a frame with negative
    // extents (a print turned upside down) draws through the reflection.
    p.translate(d.X0, d.Y0);
    p.scale(Wd < 0 ? -1 : 1, Hd < 0 ? -1 : 1);

    drawEdgeEffect(p, it, shape, frame, corner);

    if (size) {
        // Printing takes the file itself, at no more pixels than the device
        // prints at the picture's size; the pane and page pictures a copy of
        // the drawn size. Decoded ahead on another core where the page planned it.
        const PictureDecode want = decodeOf(path, *size, W, H, it, p, out);
        const bool asFile = passesThrough(it, want, *size, out);
        QImage img = asFile ? out.jpegFiles->standIn(path) : decodeForDrawing(want);
        // Too many pixels to hold: the picture itself is too large (its
        // enlargement is never the cause here, the painter scales any picture).
        // A file that does not decode is left out without a word, as on the
        // screen.
        if (out.device() && img.isNull() && qint64(size->width()) * size->height() > MaxPicturePixels)
            reportTransferFailure(kPictureTooLargeMessage);
        if (!img.isNull()) {
            if (it.tinted == 1)
                img = tintedImage(img, it);
            p.save();
            if (clipped)
                p.setClipPath(clipPathOf(shape, frame, corner), Qt::IntersectClip);
            // The stand-in must reach the PDF as its very pixels to be found again.
            if (asFile)
                p.setRenderHint(QPainter::LosslessImageRendering, true);
            p.drawImage(QRect(0, 0, W, H), img);
            p.restore();
        }
    }

    if (it.shape().pictureFrameWidth >= 1) {
        p.setPen(QPen(Qt::black, it.shape().pictureFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        strokeShape(p, shape, frame.left, frame.top, frame.left + frame.width, frame.top + frame.height, corner);
    }
    p.restore();

    if (out.onScreen() && it.selected != 0)
        drawSelectionFrame(p, d.X0, d.Y0, Wd, Hd, view);
}

void keepNewCropFrame(LayoutItem& stored, const LayoutItem& drawn, double viewScale)
{
    if (!stored.is(ItemKind::Picture) || stored.shape().clipShape == 0 || viewScale <= 0)
        return;
    if (stored.shape().crop[2] != 0 && stored.shape().crop[3] != 0)
        return;
    if (drawn.shape().crop[2] == 0 || drawn.shape().crop[3] == 0)
        return;
    for (int i = 0; i < 4; ++i)
        stored.editShape().crop[i] = toInt16(drawn.shape().crop[i] / viewScale);
}

} // namespace ramidoku
