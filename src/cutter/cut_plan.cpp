#include "cutter/cut_plan.h"

#include "charcode/numeric.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace ramidoku {
namespace {

double areaOf(const QPolygonF& p)
{
    double a = 0;
    for (qsizetype i = 0; i + 1 < p.size(); ++i)
        a += p[i].x() * p[i + 1].y() - p[i + 1].x() * p[i].y();
    return std::abs(a) / 2.0;
}

// The contour each contour lies in directly (-1 for an outer one). Contours of
// a united path never cross, so one point tells which side of another a
// contour lies on.
QList<int> parentsOf(const QList<CutContour>& contours, QList<double>& areas)
{
    const qsizetype n = contours.size();
    areas.clear();
    for (const CutContour& c : contours)
        areas.append(areaOf(c.points));
    QList<QRectF> bounds;
    for (const CutContour& c : contours)
        bounds.append(c.points.boundingRect());
    QList<int> parent(n, -1);
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF probe = contours[i].points.first();
        for (qsizetype j = 0; j < n; ++j) {
            if (i == j || areas[j] <= areas[i] || !bounds[j].contains(bounds[i]))
                continue;
            if (!contours[j].points.containsPoint(probe, Qt::OddEvenFill))
                continue;
            if (parent[i] < 0 || areas[j] < areas[parent[i]])
                parent[i] = int(j);
        }
    }
    return parent;
}

// The knife's way on past the start of a closed contour, for `length` units.
void addOvercut(QPolygonF& p, double length)
{
    if (length <= 0 || p.size() < 3)
        return;
    const QPolygonF ring = p;
    for (qsizetype i = 0; i + 1 < ring.size() && length > 0; ++i) {
        const QPointF a = ring[i], b = ring[i + 1];
        const double seg = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (seg >= length) {
            p << a + (b - a) * (length / seg);
            return;
        }
        p << b;
        length -= seg;
    }
}

// The path of a drag knife's axis that makes its trailing tip follow `p`: each
// side moved ahead by the offset along its way, and at each turn an arc round
// the corner point that swings the tip onto the next side. Arcs are flattened
// to within half a unit.
QPolygonF bladeOffset(const QPolygonF& p, double r, bool closed)
{
    if (r <= 0 || p.size() < 2)
        return p;
    QList<QPointF> dirs; // the unit direction of each side of some length
    QList<QPointF> from;
    for (qsizetype i = 0; i + 1 < p.size(); ++i) {
        const QPointF d = p[i + 1] - p[i];
        const double len = std::hypot(d.x(), d.y());
        if (len < 1e-9)
            continue;
        dirs.append(d / len);
        from.append(p[i]);
    }
    if (dirs.isEmpty())
        return p;
    from.append(p.last());
    QPolygonF out;
    const auto swing = [&](const QPointF& corner, const QPointF& a, const QPointF& b) {
        const double a0 = std::atan2(a.y(), a.x());
        double turn = std::atan2(b.y(), b.x()) - a0;
        while (turn > std::numbers::pi)
            turn -= 2 * std::numbers::pi;
        while (turn < -std::numbers::pi)
            turn += 2 * std::numbers::pi;
        const double step = 2 * std::acos(std::max(-1.0, 1 - 0.5 / r));
        const int n = int(std::ceil(std::abs(turn) / step));
        for (int k = 1; k < n; ++k) {
            const double t = a0 + turn * k / n;
            out << corner + QPointF(std::cos(t), std::sin(t)) * r;
        }
        out << corner + b * r;
    };
    out << from[0] + dirs[0] * r;
    for (qsizetype i = 0; i < dirs.size(); ++i) {
        out << from[i + 1] + dirs[i] * r;
        if (i + 1 < dirs.size())
            swing(from[i + 1], dirs[i], dirs[i + 1]);
    }
    // A closed contour swings back onto its first side, where it began.
    if (closed && p.first() == from.last())
        swing(from.last(), dirs.last(), dirs.first());
    return out;
}

QPolygon rounded(const QPolygonF& p)
{
    QPolygon out;
    for (const QPointF& pt : p) {
        const QPoint q(toInt32(pt.x()), toInt32(pt.y()));
        if (out.isEmpty() || out.last() != q)
            out << q;
    }
    return out;
}

} // namespace

CutJob planCut(const CutPaths& paths, const CutOptions& options, double unitsPerMm)
{
    CutJob job;
    const QList<CutContour>& contours = paths.contours;
    QList<double> areas;
    const QList<int> parent = parentsOf(contours, areas);
    QList<QList<int>> children(contours.size());
    QList<int> outers;
    for (qsizetype i = 0; i < contours.size(); ++i) {
        if (parent[i] < 0)
            outers.append(int(i));
        else
            children[parent[i]].append(int(i));
    }
    // Letters in reading order: the order the page holds its items in.
    const auto readingOrder = [&](int a, int b) {
        if (contours[a].item != contours[b].item)
            return contours[a].item < contours[b].item;
        const QRectF ba = contours[a].points.boundingRect(), bb = contours[b].points.boundingRect();
        return std::pair(ba.top(), ba.left()) < std::pair(bb.top(), bb.left());
    };
    std::sort(outers.begin(), outers.end(), readingOrder);

    // The page in the film's frame: mirrored, turned, then from the chosen
    // corner with y upwards.
    double W = paths.page.width(), H = paths.page.height();
    const auto place = [&](QPointF p) {
        double x = p.x(), y = p.y(), w = W, h = H;
        if (options.mirror)
            x = w - x;
        if (options.rotate) {
            const double nx = h - y, ny = x;
            x = nx;
            y = ny;
            std::swap(w, h);
        }
        // y downwards from the top-left corner → the cutter's frame.
        if (options.origin == CutOrigin::LowerLeft)
            return QPointF(x, h - y);
        // From the lower-right corner, the x axis up the film and y to the left.
        return QPointF(h - y, w - x);
    };

    const double overcut = options.overcutMm * unitsPerMm;
    const double blade = options.bladeOffsetMm * unitsPerMm;
    std::function<void(int, int)> emit = [&](int index, int depth) {
        QList<int> inside = children[index];
        std::sort(inside.begin(), inside.end(), readingOrder);
        for (int c : inside)
            emit(c, depth + 1);
        QPolygonF p;
        for (const QPointF& pt : contours[index].points)
            p << place(pt);
        const bool ring = p.size() > 2 && p.first() == p.last();
        addOvercut(p, overcut);
        job.strokes.append({rounded(bladeOffset(p, blade, ring && overcut <= 0)), true, depth});
        ++job.contours;
    };
    QList<QRect> letters; // the bounds of each outer contour, in cutting order
    for (int o : outers) {
        emit(o, 0);
        letters.append(job.strokes.last().points.boundingRect());
    }

    if (job.strokes.isEmpty() || (options.weedBoxMm < 0 && !options.weedLines))
        return job;
    QRect box;
    for (const CutStroke& s : job.strokes)
        box = box.united(s.points.boundingRect());
    const int m = toInt32(std::max(0.0, options.weedBoxMm) * unitsPerMm);
    box.adjust(-m, -m, m, m);
    if (options.weedLines) {
        // A line across the box in each gap between one letter and the next
        // that crosses no letter, so the film between them lifts in pieces.
        const auto crossesNone = [&](const QLine& line) {
            const QRect l = QRect(line.p1(), line.p2()).normalized();
            return std::none_of(letters.begin(), letters.end(), [&](const QRect& r) { return r.intersects(l); });
        };
        QList<QLine> lines;
        for (qsizetype i = 0; i + 1 < letters.size(); ++i) {
            const QRect a = letters[i], b = letters[i + 1];
            QList<QLine> across;
            if (b.left() > a.right() || a.left() > b.right()) {
                const int x = b.left() > a.right() ? (a.right() + b.left()) / 2 : (b.right() + a.left()) / 2;
                across.append(QLine(x, box.bottom(), x, box.top()));
            }
            if (b.top() > a.bottom() || a.top() > b.bottom()) {
                const int y = b.top() > a.bottom() ? (a.bottom() + b.top()) / 2 : (b.bottom() + a.top()) / 2;
                across.append(QLine(box.left(), y, box.right(), y));
            }
            for (const QLine& line : across)
                if (crossesNone(line) && !lines.contains(line))
                    lines.append(line);
        }
        for (const QLine& line : lines) {
            QPolygonF p;
            p << line.p1() << line.p2();
            job.strokes.append({rounded(bladeOffset(p, blade, false)), false, -1});
        }
    }
    if (options.weedBoxMm >= 0) {
        QPolygonF rect;
        rect << box.bottomLeft() << box.bottomRight() << box.topRight() << box.topLeft() << box.bottomLeft();
        addOvercut(rect, overcut);
        job.strokes.append({rounded(bladeOffset(rect, blade, overcut <= 0)), true, -1});
    }
    return job;
}

} // namespace ramidoku
