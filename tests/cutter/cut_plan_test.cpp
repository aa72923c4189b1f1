// The cutter's corrections over a hand-made job, and the languages' bytes.
#include "hpgl_reader.h"

#include "cutter/cut_plan.h"
#include "cutter/cutter_languages.h"

#include <gtest/gtest.h>
#include <cmath>

namespace ramidoku {
namespace {

using testing::readHpglStrokes;

// A page 100 × 50 units with a 10-unit square at (20, 10)–(30, 20), y downwards.
CutPaths squarePage(double side = 10)
{
    CutPaths p;
    p.page = QSizeF(100, 50);
    QPolygonF sq;
    sq << QPointF(20, 10) << QPointF(20 + side, 10) << QPointF(20 + side, 10 + side) << QPointF(20, 10 + side)
       << QPointF(20, 10);
    p.contours.append({sq, 0});
    return p;
}

QList<QPolygon> cut(const CutPaths& paths, const CutOptions& o, double unitsPerMm = 1)
{
    return readHpglStrokes(*writeCutterData(planCut(paths, o, unitsPerMm), CutterLanguage::Hpgl, {}));
}

QRect boundsOf(const QList<QPolygon>& strokes)
{
    QRect r;
    for (const QPolygon& s : strokes)
        r = r.united(s.boundingRect());
    return r;
}

TEST(CutPlanTest, PlainSquareFromTheLowerLeftCorner)
{
    const QList<QPolygon> s = cut(squarePage(), CutOptions());
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].size(), 5);
    EXPECT_EQ(boundsOf(s), QRect(QPoint(20, 30), QPoint(30, 40)));
}

TEST(CutPlanTest, OvercutRunsOnPastTheStart)
{
    CutOptions o;
    o.overcutMm = 3; // one unit a millimetre here
    const QList<QPolygon> s = cut(squarePage(), o);
    ASSERT_EQ(s.size(), 1);
    ASSERT_EQ(s[0].size(), 6);
    EXPECT_EQ(s[0][4], s[0][0]);
    // Three units along the first side again.
    const QPoint along = s[0][1] - s[0][0];
    EXPECT_EQ(s[0][5], s[0][0] + along * 3 / 10);
}

TEST(CutPlanTest, OvercutLongerThanASideTurnsTheCorner)
{
    CutOptions o;
    o.overcutMm = 13;
    const QList<QPolygon> s = cut(squarePage(), o);
    ASSERT_EQ(s[0].size(), 7);
    EXPECT_EQ(s[0][5], s[0][1]);
}

TEST(CutPlanTest, BladeOffsetLoopsRoundEachCorner)
{
    // A 10 mm square at 40 units a millimetre, a knife trailing 0.25 mm (10 units).
    CutPaths p = squarePage(400);
    p.page = QSizeF(1000, 1000);
    CutOptions o;
    o.bladeOffsetMm = 0.25;
    const QList<QPolygon> s = cut(p, o, 40);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].first(), s[0].last());
    const QRect square(QPoint(20, 590), QPoint(420, 990));
    EXPECT_EQ(s[0].boundingRect(), square.adjusted(-10, -10, 10, 10));
    // Round each corner the knife's axis swings a quarter turn at 10 units.
    for (const QPoint corner : {square.topLeft(), square.topRight(), square.bottomLeft(), square.bottomRight()}) {
        int onLoop = 0;
        for (const QPoint& pt : s[0]) {
            const QPoint d = pt - corner;
            const double r = std::hypot(d.x(), d.y());
            if (std::abs(r - 10) <= 1 && d.x() != 0 && d.y() != 0)
                ++onLoop;
        }
        EXPECT_GE(onLoop, 1) << corner.x() << ',' << corner.y();
    }
    // Without the offset the knife stays on the square.
    EXPECT_EQ(cut(p, CutOptions(), 40)[0].boundingRect(), square);
}

TEST(CutPlanTest, WeedBoxEnclosesEveryContourAtItsMargin)
{
    CutOptions o;
    o.weedBoxMm = 5;
    const QList<QPolygon> s = cut(squarePage(), o, 2);
    ASSERT_EQ(s.size(), 2);
    const QRect job = s[0].boundingRect();
    EXPECT_EQ(s[1].boundingRect(), job.adjusted(-10, -10, 10, 10));
    EXPECT_EQ(s[1].first(), s[1].last());
    EXPECT_EQ(s[1].size(), 5);
}

TEST(CutPlanTest, WeedLinesCrossTheGapsBetweenLetters)
{
    // Three letters: two side by side on a line, one under the first.
    CutPaths p;
    p.page = QSizeF(100, 100);
    const auto square = [](double x, double y) {
        QPolygonF s;
        s << QPointF(x, y) << QPointF(x + 10, y) << QPointF(x + 10, y + 10) << QPointF(x, y + 10) << QPointF(x, y);
        return s;
    };
    p.contours = {{square(10, 10), 0}, {square(40, 10), 1}, {square(10, 40), 2}};
    CutOptions o;
    o.weedLines = true;
    o.weedBoxMm = 2;
    const CutJob job = planCut(p, o, 1);
    ASSERT_EQ(job.strokes.size(), 6);
    EXPECT_EQ(job.contours, 3);
    // Down the box between the two on the line, and across it under them;
    // each once, though two pairs of letters share the gap down.
    EXPECT_EQ(job.strokes[3].points, QPolygon({QPoint(30, 92), QPoint(30, 48)}));
    EXPECT_FALSE(job.strokes[3].closed);
    EXPECT_EQ(job.strokes[4].points, QPolygon({QPoint(8, 70), QPoint(52, 70)}));
    EXPECT_EQ(job.strokes[5].points.boundingRect(), QRect(QPoint(8, 48), QPoint(52, 92)));
    // A fourth letter in the way: both lines would cut through it and are
    // left out; the gaps between it and the third take their place.
    p.contours.append({square(25, 20), 3});
    const CutJob blocked = planCut(p, o, 1);
    ASSERT_EQ(blocked.strokes.size(), 7);
    EXPECT_EQ(blocked.strokes[4].points, QPolygon({QPoint(22, 92), QPoint(22, 48)}));
    EXPECT_EQ(blocked.strokes[5].points, QPolygon({QPoint(8, 65), QPoint(52, 65)}));
}

TEST(CutPlanTest, MirrorTurnsTheJobOverAcross)
{
    CutOptions o;
    o.mirror = true;
    EXPECT_EQ(boundsOf(cut(squarePage(), o)), QRect(QPoint(70, 30), QPoint(80, 40)));
}

TEST(CutPlanTest, RotationTurnsTheJobAQuarterClockwise)
{
    CutOptions o;
    o.rotate = true;
    // The page becomes 50 across and 100 down; the square's top-left corner
    // (20, 10) moves to the top-right (40, 20) of its new place.
    EXPECT_EQ(boundsOf(cut(squarePage(), o)), QRect(QPoint(30, 70), QPoint(40, 80)));
}

TEST(CutPlanTest, LowerRightOriginRunsUpTheFilm)
{
    CutOptions o;
    o.origin = CutOrigin::LowerRight;
    EXPECT_EQ(boundsOf(cut(squarePage(), o)), QRect(QPoint(30, 70), QPoint(40, 80)));
}

TEST(CutPlanTest, HolesBeforeTheirOuterInReadingOrder)
{
    CutPaths p = squarePage(30);
    // A hole in the square (item 0), and a second letter (item 1) left of it.
    QPolygonF hole;
    hole << QPointF(25, 15) << QPointF(30, 15) << QPointF(30, 20) << QPointF(25, 20) << QPointF(25, 15);
    QPolygonF other;
    other << QPointF(1, 1) << QPointF(5, 1) << QPointF(5, 5) << QPointF(1, 5) << QPointF(1, 1);
    p.contours.prepend({other, 1});
    p.contours.prepend({hole, 0});
    const CutJob job = planCut(p, CutOptions(), 1);
    ASSERT_EQ(job.strokes.size(), 3);
    EXPECT_EQ(job.strokes[0].depth, 1);
    EXPECT_EQ(job.strokes[1].points.boundingRect().width(), 31);
    EXPECT_EQ(job.strokes[2].points.boundingRect().width(), 5);
    EXPECT_EQ(job.contours, 3);
}

TEST(CutterLanguageTest, GpglDrawsInItsOwnCommands)
{
    CutterSettings settings;
    settings.speed = 30;
    settings.force = 120;
    const QByteArray g = *writeCutterData(planCut(squarePage(), CutOptions(), 1), CutterLanguage::Gpgl, settings);
    EXPECT_EQ(g, QByteArray("H\x03!30\x03"
                            "FX120\x03M20,40\x03"
                            "D30,40,30,30,20,30,20,40\x03H\x03"));
}

TEST(CutterLanguageTest, HpglPassesSpeedAndForce)
{
    CutterSettings settings;
    settings.speed = 20;
    settings.force = 80;
    const QByteArray h = *writeCutterData(planCut(squarePage(), CutOptions(), 1), CutterLanguage::Hpgl, settings);
    EXPECT_TRUE(h.startsWith("IN;SP1;VS20;FS80;PA;PU20,40;PD30,40,30,30,20,30,20,40;"));
}

// HP-GL/2's encoded polylines, decoded the way a cutter reads them.
QList<QPoint> decodePe(const QByteArray& data)
{
    QList<QPoint> points;
    QList<int> numbers;
    unsigned value = 0, shift = 0;
    const qsizetype from = data.indexOf("PE");
    for (qsizetype i = from + 2; i < data.size() && data[i] != ';'; ++i) {
        const unsigned char c = data[i];
        if (c == '=')
            continue;
        if (c >= 95) {
            value |= unsigned(c - 95) << shift;
            numbers.append((value & 1) ? -int(value >> 1) : int(value >> 1));
            value = shift = 0;
        } else {
            value |= unsigned(c - 63) << shift;
            shift += 5;
        }
    }
    QPoint at;
    for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
        points.append(at += QPoint(numbers[i], numbers[i + 1]));
    return points;
}

TEST(CutterLanguageTest, Hpgl2EncodesThePolylines)
{
    CutPaths p = squarePage();
    p.page = QSizeF(5000, 5000);
    const CutJob job = planCut(p, CutOptions(), 1);
    const QByteArray h = *writeCutterData(job, CutterLanguage::Hpgl2, {});
    EXPECT_TRUE(h.startsWith("IN;SP1;PE="));
    EXPECT_EQ(decodePe(h), QList<QPoint>(job.strokes[0].points.begin(), job.strokes[0].points.end()));
}

TEST(CutterLanguageTest, JobsBeyondTheRangeAreRefused)
{
    CutPaths p = squarePage();
    p.page = QSizeF(1000, 40000); // the square 39,990 units above the origin
    EXPECT_FALSE(writeCutterData(planCut(p, CutOptions(), 1), CutterLanguage::Hpgl, {}));
    EXPECT_FALSE(writeCutterData(planCut(p, CutOptions(), 1), CutterLanguage::Gpgl, {}));
    EXPECT_TRUE(writeCutterData(planCut(p, CutOptions(), 1), CutterLanguage::Hpgl2, {}));
}

} // namespace
} // namespace ramidoku
