#include "canvas/figure_renderer.h"

#include "charcode/numeric.h"

#include <QPaintDevice>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ramidoku {
namespace {

constexpr double Pi = 3.14159265; // the angle dialog stores its angles with this value

// Boxes are given as corner coordinates the way the page stores them: the shape
// covers the pixels from the first corner up to, not including, the second. A
// stroked Qt rectangle reaches one pixel past its width, so the outline is laid
// on the last covered pixel.
QRectF boxOf(int l, int t, int r, int b)
{
    if (r < l)
        std::swap(l, r);
    if (b < t)
        std::swap(t, b);
    return QRectF(l, t, std::max(0, r - l - 1), std::max(0, b - t - 1));
}

// A parametric angle (degrees) on the ellipse in `box` whose radial line from the
// box's centre passes through `pt`: the sector and arc are bounded by the radial
// lines through their start and end points, also on a box that is not square.
double ellipseAngleThrough(const QRectF& box, QPointF pt)
{
    const QPointF c = box.center();
    const double dx = pt.x() - c.x();
    const double dy = c.y() - pt.y();
    const double a = std::max(box.width() / 2.0, 0.5);
    const double b = std::max(box.height() / 2.0, 0.5);
    return std::atan2(dy * a, dx * b) * 180.0 / M_PI;
}

// Counter-clockwise sweep from `from` to `to` in degrees; the same point twice
// goes all the way round.
double sweepBetween(double from, double to)
{
    double s = std::fmod(to - from, 360.0);
    if (s <= 1e-9)
        s += 360.0;
    return s;
}

// The tools the outline is drawn with. Thick lines end and join round, as the
// page's own pens always have; a figure marked in the document shows red on the
// pane unless the selection colour already stands in.
QPen figurePen(const LayoutItem& it, const ItemDeviceSetup& d, const OutputState& out)
{
    QPen pen = d.pen;
    if (pen.widthF() > 1.0) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    if (out.onScreen() && it.mark().markOn != 0 && !d.asSelected)
        pen.setColor(QColor(255, 0, 0));
    return pen;
}

void drawTurnedRectangle(QPainter& p, const LayoutItem& it, const ItemDeviceSetup& d)
{
    const int X0 = d.X0, Y0 = d.Y0, X1 = d.X1(), Y1 = d.Y1();
    const int cx = toInt32((X0 + X1) / 2.0);
    const int cy = toInt32((Y0 + Y1) / 2.0);
    const double th = it.rotation * Pi / 180.0;
    const double c = std::cos(th), s = std::sin(th);
    const QPoint corners[4] = {{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y1}};
    QPolygon poly;
    for (const QPoint& pt : corners) {
        const int px = pt.x() - cx, py = pt.y() - cy;
        poly << QPoint(toInt32(cx + px * c - py * s), toInt32(cy - px * s - py * c));
    }
    p.drawPolygon(poly);
}

void drawSectorOrArc(QPainter& p, const LayoutItem& it, const ItemDeviceSetup& d, bool sector)
{
    const int X0 = d.X0, Y0 = d.Y0, X1 = d.X1(), Y1 = d.Y1();
    // The two kinds halve the width differently; a sector's radius may come out
    // a pixel shorter than an arc's on an odd width.
    const int r = sector ? truncDiv(X1 - X0, 2) : toInt32((X1 - X0) * 0.5);
    const int cx = X0 + r, cy = Y0 + r;
    const double phi = it.rotation * Pi / 180.0;
    const double a1 = it.startAngle() + phi;
    const double a2 = it.endAngle() + phi;
    const QPointF start(toInt32(cx + r * std::cos(a1)), toInt32(cy - r * std::sin(a1)));
    const QPointF end(toInt32(cx + r * std::cos(a2)), toInt32(cy - r * std::sin(a2)));

    const QRectF box = boxOf(X0, Y0, X1, Y1);
    const double from = ellipseAngleThrough(box, start);
    const double sweep = sweepBetween(from, ellipseAngleThrough(box, end));
    QPainterPath path;
    if (sector) {
        path.moveTo(box.center());
        path.arcTo(box, from, sweep);
        path.closeSubpath();
        p.drawPath(path);
    } else {
        path.arcMoveTo(box, from);
        path.arcTo(box, from, sweep);
        p.strokePath(path, p.pen());
    }
}

// The on-screen mark of a polygon vertex: a circle for the first, a cross for a
// middle one, a square for the last.
void drawVertexMark(QPainter& p, ItemKind kind, const ItemDeviceSetup& d)
{
    const int m = d.markerSize;
    const int x = d.X0, y = d.Y0;
    QPen pen(d.penColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (kind) {
    case ItemKind::PolygonFirst:
        p.drawEllipse(boxOf(x - m, y - m, x + m, y + m));
        break;
    case ItemKind::PolygonVertex:
        p.drawLine(x - m, y, x + m, y);
        p.drawLine(x, y - m, x, y + m);
        break;
    default:
        p.drawRect(boxOf(x - m, y - m, x + m, y + m));
        break;
    }
}

void drawPolygonVertex(QPainter& p, const LayoutItem& it, const ItemDeviceSetup& d, const OutputState& out,
                       FigurePass& pass)
{
    const ItemKind kind = it.itemKind();
    if (kind == ItemKind::PolygonFirst)
        pass.polygon.clear();
    // The vertex runs of a document hold at most 65 points; extra points of a
    // damaged run are left out rather than drawn somewhere unexpected.
    if (pass.polygon.size() < FigurePass::MaxPolygonPoints)
        pass.polygon.append(QPoint(d.X0, d.Y0));

    if (kind == ItemKind::PolygonLast) {
        // The finished shape keeps the figure's own line colour even while it is
        // selected; its vertex marks show the selection.
        QPen pen = figurePen(it, d, out);
        if (!(out.onScreen() && it.mark().markOn != 0))
            pen.setColor(modelColour(it.shape().lineColor));
        p.setPen(pen);
        const QPolygon poly(pass.polygon);
        if (it.shape().polyMode == 1)
            p.drawPolygon(poly, Qt::WindingFill);
        else
            p.drawPolyline(poly);
    }

    if (out.onScreen()) {
        drawVertexMark(p, kind, d);
        if (kind == ItemKind::PolygonVertex) {
            // The guide line shows the polygon drawn so far while it is being built.
            p.setPen(QPen(modelColour(it.color), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.drawPolyline(QPolygon(pass.polygon));
        }
    }
    if (kind == ItemKind::PolygonLast)
        pass.polygon.clear();
}

// Printers and PDF keep no pixels to read back. The page so far is drawn again
// into an image of the device, at a lower resolution when the device is very
// large, and the fill found there is laid over the device. 16-bit pixels keep
// black exactly black and halve the memory.
QRegion floodOnBackdrop(const QPaintDevice& dev, QPoint seed, const FigurePass& pass)
{
    if (!pass.drawBackdrop || dev.width() <= 0 || dev.height() <= 0)
        return {};
    constexpr double PixelBudget = 40e6;
    const double pixels = double(dev.width()) * dev.height();
    const double f = pixels > PixelBudget ? std::sqrt(PixelBudget / pixels) : 1.0;
    QImage img(std::max(1, int(std::ceil(dev.width() * f))), std::max(1, int(std::ceil(dev.height() * f))),
               QImage::Format_RGB16);
    img.fill(Qt::white);
    {
        QPainter q(&img);
        q.scale(f, f);
        pass.drawBackdrop(q);
    }
    const QRegion region = floodFillRegion(img, QPoint(int(seed.x() * f), int(seed.y() * f)));
    if (f == 1.0)
        return region;
    return QTransform::fromScale(1.0 / f, 1.0 / f).map(region);
}

void drawFloodFill(QPainter& p, const ItemDeviceSetup& d, const FigurePass& pass)
{
    if (d.brush.style() == Qt::NoBrush)
        return;
    QPaintDevice* dev = p.device();
    if (!dev)
        return;
    const QPoint seed = p.deviceTransform().map(QPointF(d.X0, d.Y0)).toPoint();
    QRegion region;
    if (dev->devType() == QInternal::Image) {
        // The pane, page images and relief bitmaps: the painter draws straight
        // into the image, so what earlier items drew is there to be read.
        region = floodFillRegion(*static_cast<const QImage*>(dev), seed);
    } else if (dev->devType() == QInternal::Pixmap) {
        region = floodFillRegion(static_cast<const QPixmap*>(dev)->toImage(), seed);
    } else {
        region = floodOnBackdrop(*dev, seed, pass);
    }
    if (region.isEmpty())
        return;
    p.resetTransform();
    p.setClipRegion(region, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.fillRect(region.boundingRect(), d.brush);
}

} // namespace

bool isDrawnFigureKind(int16_t kind) { return (kind >= 2 && kind <= 9) || kind == 11 || (kind >= 13 && kind <= 16); }

void drawFigure(QPainter& p, const LayoutItem& it, const ItemDeviceSetup& d, const OutputState& out, FigurePass& pass)
{
    // Figures are drawn with hard edges: a fill must find its black border intact,
    // and a one-pixel line stays one pixel wide on the pane.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(figurePen(it, d, out));
    p.setBrush(d.brush);
    const int X0 = d.X0, Y0 = d.Y0, X1 = d.X1(), Y1 = d.Y1();

    switch (it.itemKind()) {
    case ItemKind::Rectangle:
        if (it.rotation == 0)
            p.drawRect(boxOf(X0, Y0, X1, Y1));
        else
            drawTurnedRectangle(p, it, d);
        break;
    case ItemKind::RoundRect: {
        const int s = std::min(std::abs(d.Wd), std::abs(d.Hd));
        const int c = toInt32(std::abs(double(it.shape().cornerRadius) * s) / 100.0);
        // The corner is given as the size of the ellipse that rounds it; Qt wants its radii.
        p.drawRoundedRect(boxOf(X0, Y0, X1, Y1), c / 2.0, c / 2.0);
        break;
    }
    case ItemKind::Circle:
    case ItemKind::Ellipse:
        p.drawEllipse(boxOf(X0, Y0, X1, Y1));
        break;
    case ItemKind::Line:
        // Not normalised: the line keeps the direction it was dragged in.
        p.drawLine(X0, Y0, X1, Y1);
        break;
    case ItemKind::HLine:
        p.drawLine(X0, Y1, X1, Y1);
        break;
    case ItemKind::VLine:
        p.drawLine(X1, Y0, X1, Y1);
        break;
    case ItemKind::Sector:
        drawSectorOrArc(p, it, d, true);
        break;
    case ItemKind::Arc:
        p.setBrush(Qt::NoBrush);
        drawSectorOrArc(p, it, d, false);
        break;
    case ItemKind::PolygonFirst:
    case ItemKind::PolygonVertex:
    case ItemKind::PolygonLast:
        drawPolygonVertex(p, it, d, out, pass);
        break;
    case ItemKind::FillPoint:
        drawFloodFill(p, d, pass);
        break;
    default:
        break;
    }
}

QRegion floodFillRegion(const QImage& source, QPoint seed)
{
    if (!source.rect().contains(seed))
        return {};
    QImage img = source;
    const QImage::Format f = img.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        img = img.convertToFormat(QImage::Format_RGB32);
    const int W = img.width(), H = img.height();
    auto row = [&](int y) { return reinterpret_cast<const QRgb*>(img.constScanLine(y)); };
    auto open = [&](const QRgb* r, int x) { return (r[x] & 0xFFFFFFu) != 0; };
    if (!open(row(seed.y()), seed.x()))
        return {};

    // Scanline fill, four-connected: each popped seed grows into the run of open
    // pixels around it, and the rows above and below get one seed per open run
    // touching it.
    std::vector<uint8_t> done(size_t(W) * H, 0);
    std::vector<QRect> spans;
    std::vector<QPoint> stack{seed};
    while (!stack.empty()) {
        const QPoint s = stack.back();
        stack.pop_back();
        const QRgb* r = row(s.y());
        uint8_t* d = done.data() + size_t(s.y()) * W;
        if (d[s.x()] || !open(r, s.x()))
            continue;
        int l = s.x(), rr = s.x();
        while (l > 0 && !d[l - 1] && open(r, l - 1))
            --l;
        while (rr < W - 1 && !d[rr + 1] && open(r, rr + 1))
            ++rr;
        std::fill(d + l, d + rr + 1, uint8_t(1));
        spans.emplace_back(l, s.y(), rr - l + 1, 1);
        for (int ny : {s.y() - 1, s.y() + 1}) {
            if (ny < 0 || ny >= H)
                continue;
            const QRgb* nr = row(ny);
            const uint8_t* nd = done.data() + size_t(ny) * W;
            bool inRun = false;
            for (int x = l; x <= rr; ++x) {
                const bool free = !nd[x] && open(nr, x);
                if (free && !inRun)
                    stack.emplace_back(x, ny);
                inRun = free;
            }
        }
    }
    // One rectangle per run of a row, in row order: runs of a row never touch, as
    // a run stops only at black, so the region can be built in one step.
    std::sort(spans.begin(), spans.end(),
              [](const QRect& a, const QRect& b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    QRegion region;
    region.setRects(spans.data(), int(spans.size()));
    return region;
}

} // namespace ramidoku
