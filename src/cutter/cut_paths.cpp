/*
 * Turns a laid-out page into flat closed polygons that follow the edges of its ink. The page is
 * first scaled so that device coordinates come out in the caller's units per millimetre. Each item
 * then becomes an area, either a glyph outline or a figure's stroke with its fill, and these areas
 * are merged in document order into a single path. That path is finally split into contours, each
 * tied back to an item index by comparing bounds. Items that cannot be turned into an outline are
 * listed in the result instead.
 */
#include "cutter/cut_paths.h"

#include "canvas/item_renderer.h"
#include "canvas/pane_geometry.h"
#include "charcode/numeric.h"
#include "text/glyph_output.h"

#include <QPainterPathStroker>
#include <cmath>

namespace ramidoku {
namespace {

// The stroke of a figure's pen: at least one device unit wide, with the caps
// and joins the figure is drawn with.
QPainterPath strokeOf(const QPainterPath& shape, const ItemDeviceSetup& d)
{
    // The result is the area the pen covers, half the width on either side of the line. A pen of
    // 0.4 is widened to 1 and takes the square and mitred branch; a pen of 3 gets round caps and
    // joins.
    QPainterPathStroker stroker;
    const double width = std::max(1.0, d.pen.widthF());
    stroker.setWidth(width);
    if (width > 1.0) {
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
    } else {
        stroker.setCapStyle(Qt::SquareCap);
        stroker.setJoinStyle(Qt::MiterJoin);
    }
    return stroker.createStroke(shape);
}

// What a closed figure prints: its area when filled, and its line.
QPainterPath printedShape(const QPainterPath& shape, const LayoutItem& it, const ItemDeviceSetup& d)
{
    QPainterPath printed = strokeOf(shape, d);
    // Fill style 1 means no fill, so only the ring of the stroke remains and its inner edge
    // becomes a contour of its own.
    if (it.shape().fillStyle != 1)
        printed = printed.united(shape);
    return printed.simplified();
}

// Normalized because an item dragged up or leftwards can have X1 below X0, which would give a
// rectangle of negative size.
QRectF boxOf(const ItemDeviceSetup& d) { return QRectF(QPointF(d.X0, d.Y0), QPointF(d.X1(), d.Y1())).normalized(); }

// Gives the bare geometry without pen width. Kinds not handled here, polygon points among them,
// give an empty path, which callers take as nothing to draw.
QPainterPath figureShape(const LayoutItem& it, const ItemDeviceSetup& d, bool& closed)
{
    QPainterPath shape;
    closed = true;
    switch (it.itemKind()) {
    case ItemKind::Rectangle:
        if (it.rotation == 0) {
            shape.addRect(boxOf(d));
        } else {
            // Turned about its centre, as the page draws it.
            const int cx = toInt32((d.X0 + d.X1()) / 2.0), cy = toInt32((d.Y0 + d.Y1()) / 2.0);
            const double th = it.rotation * 3.14159265358979323846 / 180.0;
            const double c = std::cos(th), s = std::sin(th);
            const QPoint corners[4] = {{d.X0, d.Y0}, {d.X1(), d.Y0}, {d.X1(), d.Y1()}, {d.X0, d.Y1()}};
            QPolygonF poly;
            for (const QPoint& pt : corners) {
                const int px = pt.x() - cx, py = pt.y() - cy;
                // Device y grows downwards, so a positive angle turns anticlockwise on the page.
                // The formula also mirrors the corner top to bottom, which a rectangle symmetric
                // about its centre does not show. At 90 degrees the corner at (-10, -4) from the
                // centre lands at (+4, +10).
                poly << QPointF(toInt32(cx + px * c - py * s), toInt32(cy - px * s - py * c));
            }
            poly << poly.first();
            shape.addPolygon(poly);
        }
        break;
    case ItemKind::RoundRect: {
        const int side = std::min(std::abs(d.Wd), std::abs(d.Hd));
        // The corner setting is a percentage of the shorter side and yields a diameter, halved
        // below: a side of 200 with 50 gives 100, hence a radius of 50.
        const int corner = toInt32(std::abs(double(it.shape().cornerRadius) * side) / 100.0);
        shape.addRoundedRect(boxOf(d), corner / 2.0, corner / 2.0);
        break;
    }
    case ItemKind::Circle:
    case ItemKind::Ellipse:
        shape.addEllipse(boxOf(d));
        break;
    case ItemKind::Line:
        closed = false;
        shape.moveTo(d.X0, d.Y0);
        shape.lineTo(d.X1(), d.Y1());
        break;
    case ItemKind::HLine:
        closed = false;
        shape.moveTo(d.X0, d.Y1());
        shape.lineTo(d.X1(), d.Y1());
        break;
    case ItemKind::VLine:
        closed = false;
        shape.moveTo(d.X1(), d.Y0);
        shape.lineTo(d.X1(), d.Y1());
        break;
    default:
        break;
    }
    return shape;
}

bool isPolygonKind(ItemKind k)
{
    return k == ItemKind::PolygonFirst || k == ItemKind::PolygonVertex || k == ItemKind::PolygonLast;
}

// An empty result means the item is not refused here. The number is the item's index plus one, so
// index 4 gives "picture 5".
QString notCutName(const LayoutItem& it, int number)
{
    switch (it.itemKind()) {
    case ItemKind::Picture:
        return QStringLiteral("picture %1").arg(number);
    case ItemKind::Table:
        return QStringLiteral("table %1").arg(number);
    case ItemKind::Sector:
        return QStringLiteral("sector %1").arg(number);
    case ItemKind::Arc:
        return QStringLiteral("arc %1").arg(number);
    default:
        return QString();
    }
}

} // namespace

QPainterPath itemOutline(const LayoutItem& it, const ViewState& view, const OutputState& out)
{
    if (it.is(ItemKind::Char))
        return glyphOutline(it, view, out);
    LayoutItem copy = it;
    const ItemDeviceSetup d = setUpItemDevice(copy, view, out);
    bool closed = true;
    const QPainterPath shape = figureShape(it, d, closed);
    if (shape.isEmpty())
        return shape;
    // An open line encloses no area, so its stroke is all there is, whatever its fill style says.
    return closed ? printedShape(shape, it, d) : strokeOf(shape, d).simplified();
}

CutPaths cutPathsOf(const LayoutDocument& doc, double unitsPerMm)
{
    CutPaths r;
    const QSize pane = headlessPaneSize(doc.LayoutAreaHeight, doc.PaperWidthMm, doc.PaperHeightMm);
    // Without a paper size the pane is measured at 96 pixels to the inch: 960 pixels make 254 mm.
    const double heightMm = doc.PaperHeightMm > 0 ? doc.PaperHeightMm : pane.height() * 25.4 / 96.0;
    const double widthMm = doc.PaperWidthMm > 0 ? doc.PaperWidthMm : pane.width() * 25.4 / 96.0;
    ViewState view;
    view.PaneWidthPx = static_cast<int16_t>(pane.width());
    view.PaneHeightPx = static_cast<int16_t>(pane.height());
    // Pane pixels times this scale give output units. At 254 mm, 40 units per mm and a pane of 960
    // pixels it is 10160 / 960, about 10.58.
    view.ViewScale = float(heightMm * unitsPerMm / pane.height());
    OutputState out;
    out.target = OutputTarget::Bitmap;
    r.page = QSizeF(widthMm * unitsPerMm, heightMm * unitsPerMm);

    QList<std::pair<int, QRectF>> boxes; // item index, outline's bounds
    QPainterPath all;
    QPolygonF polygon; // the points of a polygon being read
    // What is drawn in the paper's own colour (the white letters on a
    // white-out box) takes the ink away under it: a hole in what is cut.
    const auto take = [&](int index, const QPainterPath& outline, bool paper) {
        if (outline.isEmpty())
            return;
        // Order matters: a paper-coloured item removes only the ink of items before it, and later
        // items can put ink back. It gets no entry in boxes, so the edge of its hole is credited
        // to an inked item.
        if (paper) {
            all = all.subtracted(outline);
            return;
        }
        boxes.append({index, outline.boundingRect()});
        all = all.united(outline);
    };
    // Both line and fill must vanish into the paper. A paper-coloured line around a fill of
    // another colour still counts as ink.
    const auto inPaperColour = [&](const LayoutItem& it) {
        if (it.is(ItemKind::Char))
            return it.outlined == 1 ? it.shape().lineColor == doc.PaperColour
                                          && (it.shape().fillStyle == 1 || it.shape().fillColor == doc.PaperColour)
                                    : it.color == doc.PaperColour;
        return it.shape().lineColor == doc.PaperColour
               && (it.shape().fillStyle == 1 || it.shape().fillColor == doc.PaperColour);
    };
    for (qsizetype i = 0; i < doc.Items.size(); ++i) {
        const LayoutItem& it = doc.Items[i];
        if (it.is(ItemKind::Char)) {
            // Blanks are passed over before the outline is asked for, otherwise they would be
            // reported as characters without one.
            if (it.text.isEmpty() || it.text == QStringLiteral("^") || it.text.trimmed().isEmpty()
                || it.text == QStringLiteral("　"))
                continue;
            const QPainterPath outline = glyphOutline(it, view, out);
            if (outline.isEmpty()) {
                r.noOutline.append(it.text);
                continue;
            }
            ++r.characters;
            take(int(i), outline, inPaperColour(it));
            continue;
        }
        if (const QString name = notCutName(it, int(i + 1)); !name.isEmpty()) {
            r.notCut.append(name);
            continue;
        }
        const ItemKind kind = it.itemKind();
        if (isPolygonKind(kind)) {
            LayoutItem copy = it;
            const ItemDeviceSetup d = setUpItemDevice(copy, view, out);
            // Each polygon point is an item of its own, so points gather over several passes of
            // the loop. Starting afresh here drops points left by a polygon that never reached its
            // last item.
            if (kind == ItemKind::PolygonFirst)
                polygon.clear();
            polygon << QPointF(d.X0, d.Y0);
            if (kind == ItemKind::PolygonLast) {
                QPainterPath shape;
                const bool filled = it.shape().polyMode == 1;
                // The last point's item decides for the whole polygon: mode, pen, fill, colour and
                // the index recorded.
                if (filled)
                    polygon << polygon.first();
                shape.addPolygon(polygon);
                take(int(i), filled ? printedShape(shape, it, d) : strokeOf(shape, d).simplified(), inPaperColour(it));
                ++r.figures;
                polygon.clear();
            }
            continue;
        }
        const QPainterPath outline = itemOutline(it, view, out);
        if (!outline.isEmpty()) {
            ++r.figures;
            take(int(i), outline, inPaperColour(it));
        }
    }
    all = all.simplified();
    // Curves become straight segments here, already at output scale. Outer edges and holes come
    // out as separate contours.
    for (QPolygonF& poly : all.toSubpathPolygons()) {
        if (poly.size() < 3)
            continue;
        if (poly.first() != poly.last())
            poly << poly.first();
        // The item whose outline shares most of this contour's bounds.
        const QRectF bounds = poly.boundingRect();
        int best = -1;
        double bestArea = -1;
        // With contour bounds 100 by 10, a box sharing 30 of the width scores 300 and one sharing
        // 70 scores 700, so the latter wins. On a tie the earlier item stays, and -1 remains when
        // no box overlaps.
        for (const auto& [index, box] : boxes) {
            const QRectF common = box.intersected(bounds);
            const double area = common.width() * common.height();
            if (common.isValid() && area > bestArea) {
                bestArea = area;
                best = index;
            }
        }
        r.contours.append({poly, best});
    }
    return r;
}

} // namespace ramidoku
