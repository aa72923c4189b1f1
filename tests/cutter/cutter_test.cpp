// The cut paths against the page as exported: the HP-GL written for a page,
// read back and filled even-odd, inks the pixels the page's picture inks.
#include "hpgl_reader.h"
#include "support/case_names.h"

#include "canvas/page_renderer.h"
#include "cutter/cut_paths.h"
#include "cutter/cut_plan.h"
#include "cutter/cutter_languages.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace ramidoku {
namespace {

using testing::readHpglStrokes;

constexpr double Dpi = 254; // 10 pixels a millimetre

LayoutDocument blankPage()
{
    LayoutDocument d;
    d.PaperWidthMm = 160;
    d.PaperHeightMm = 80;
    d.LayoutAreaHeight = 400; // a pane of 800 × 400 pixels: 5 pane pixels a millimetre
    d.PaperColour = 0xFFFFFF;
    return d;
}

LayoutItem character(const QString& c, int x, int y, int size, bool vertical, const QString& face)
{
    LayoutItem it;
    it.kind = int16_t(ItemKind::Char);
    it.text = c;
    it.fontName = face;
    it.x = x;
    it.y = y;
    it.w = size;
    it.h = size;
    it.vertical = vertical ? 1 : 0;
    it.upright = 1;
    it.ownerTable = -1;
    return it;
}

// 山田太郎 in cells of 30 mm (1500 layout units), across or down.
void yamadaTaro(LayoutDocument& d, bool vertical, const QString& face, int16_t style = 0, int rotation = 0)
{
    const QString name = QStringLiteral("山田太郎");
    for (int k = 0; k < name.size(); ++k) {
        LayoutItem it = vertical ? character(name.mid(k, 1), 3000, 100 + k * 900, 900, true, face)
                                 : character(name.mid(k, 1), 400 + k * 1500, 600, 1500, false, face);
        it.fontStyle = style;
        it.rotation = int16_t(rotation);
        d.Items.append(it);
    }
}

LayoutItem figure(ItemKind kind, int x, int y, int w, int h, int lineWidth, int16_t fill)
{
    LayoutItem it;
    it.kind = int16_t(kind);
    it.x = x;
    it.y = y;
    it.w = w;
    it.h = h;
    it.ownerTable = -1;
    it.editShape().lineColor = 0;
    it.editShape().lineWidth = lineWidth;
    it.editShape().fillStyle = fill;
    it.editShape().fillColor = 0;
    it.editShape().cornerRadius = 40;
    return it;
}

struct PageCase {
    const char* name;
    std::function<void(LayoutDocument&)> build;
    int contours; // closed contours the printed shapes have (-1: not counted here)
};

const QList<PageCase>& pageCases()
{
    static const QList<PageCase> cases = {
        {"MinchoAcross", [](LayoutDocument& d) { yamadaTaro(d, false, QStringLiteral("ＭＳ 明朝")); }, 11},
        {"GothicAcross", [](LayoutDocument& d) { yamadaTaro(d, false, QStringLiteral("ＭＳ ゴシック")); }, -1},
        {"MinchoDown", [](LayoutDocument& d) { yamadaTaro(d, true, QStringLiteral("ＭＳ 明朝")); }, 11},
        {"GothicDown", [](LayoutDocument& d) { yamadaTaro(d, true, QStringLiteral("ＭＳ ゴシック")); }, -1},
        // Thickened, 太's dot joins its strokes and 郎's right-hand loop closes.
        {"BoldMincho", [](LayoutDocument& d) { yamadaTaro(d, false, QStringLiteral("ＭＳ 明朝"), 1); }, 12},
        {"BoldGothicDown", [](LayoutDocument& d) { yamadaTaro(d, true, QStringLiteral("ＭＳ ゴシック"), 1); }, -1},
        {"Turned30", [](LayoutDocument& d) { yamadaTaro(d, false, QStringLiteral("ＭＳ 明朝"), 0, 30); }, 11},
        {"OnAnArc",
         [](LayoutDocument& d) {
             // Spread along an arc as the arc command spreads them: each turned to face its centre.
             yamadaTaro(d, false, QStringLiteral("ＭＳ ゴシック"));
             const int turns[4] = {24, 8, -8, -24};
             const int drops[4] = {500, 0, 0, 500};
             for (qsizetype k = 0; k < 4; ++k) {
                 d.Items[k].rotation = int16_t(turns[k]);
                 d.Items[k].y += drops[k] - 300;
             }
         },
         -1},
        {"Shadowed",
         [](LayoutDocument& d) {
             // The shadow is a grey copy behind each letter, moved down and
             // right (dark enough to count as ink in the picture).
             yamadaTaro(d, false, QStringLiteral("ＭＳ ゴシック"));
             for (qsizetype k = 0; k < 4; ++k) {
                 LayoutItem shadow = d.Items[k];
                 shadow.x += 75;
                 shadow.y += 75;
                 shadow.color = 0x606060;
                 d.Items.insert(k * 2, shadow);
             }
         },
         -1},
        {"WhiteOut",
         [](LayoutDocument& d) {
             // White letters on a black box: the box is cut with the letters as holes.
             d.Items.append(figure(ItemKind::Rectangle, 200, 400, 6400, 1900, 0, 0));
             yamadaTaro(d, false, QStringLiteral("ＭＳ 明朝"));
             for (qsizetype k = 1; k < d.Items.size(); ++k)
                 d.Items[k].color = 0xFFFFFF;
         },
         12},
        {"Outlined",
         [](LayoutDocument& d) {
             yamadaTaro(d, false, QStringLiteral("ＭＳ 明朝"));
             for (LayoutItem& it : d.Items) {
                 it.outlined = 1;
                 it.editShape().lineWidth = 10;
                 it.editShape().fillStyle = 0;
             }
         },
         -1},
        {"RoundedRectangle",
         [](LayoutDocument& d) { d.Items.append(figure(ItemKind::RoundRect, 1000, 1000, 5000, 2000, 100, 1)); }, 2},
        {"FilledCircle",
         [](LayoutDocument& d) { d.Items.append(figure(ItemKind::Circle, 2000, 500, 3000, 3000, 0, 0)); }, 1},
        {"RingAndLine",
         [](LayoutDocument& d) {
             d.Items.append(figure(ItemKind::Ellipse, 500, 500, 4000, 2500, 100, 1));
             d.Items.append(figure(ItemKind::Line, 5000, 500, 2000, 3000, 100, 1));
         },
         3},
    };
    return cases;
}

bool inked(QRgb c) { return qGray(c) < 128; }

// The strokes filled even-odd into a page picture at `Dpi`, the HP-GL frame's
// y axis turned down again.
QImage filledStrokes(const QList<QPolygon>& strokes, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const double k = Dpi / 25.4 / 40.0;
    for (const QPolygon& s : strokes) {
        QPolygonF p;
        for (const QPoint& pt : s)
            p << QPointF(pt.x() * k, size.height() - pt.y() * k);
        path.addPolygon(p);
        path.closeSubpath();
    }
    // Hard-edged: a pixel is inked when its centre is inside, as a smoothed
    // edge pixel of the page is inked when at least half covered.
    QPainter painter(&img);
    painter.fillPath(path, Qt::black);
    return img;
}

// The share of `a`'s inked pixels `b` inks too.
double coverage(const QImage& a, const QImage& b)
{
    qint64 ink = 0, both = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (inked(a.pixel(x, y))) {
                ++ink;
                both += inked(b.pixel(x, y)) ? 1 : 0;
            }
    return ink ? double(both) / double(ink) : 0.0;
}

class CutPageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(CutPageTest, CutsThePixelsThePagePrints)
{
    LayoutDocument doc = blankPage();
    GetParam().build(doc);
    const CutPaths paths = cutPathsOf(doc, 40);
    const CutJob job = planCut(paths, CutOptions(), 40);
    const std::optional<QByteArray> hpgl = writeCutterData(job, CutterLanguage::Hpgl, CutterSettings());
    ASSERT_TRUE(hpgl);
    const QList<QPolygon> strokes = readHpglStrokes(*hpgl);
    ASSERT_EQ(strokes.size(), job.strokes.size());

    const QImage page = renderPageImage(doc, Dpi);
    const QImage cut = filledStrokes(strokes, page.size());
    EXPECT_GE(coverage(page, cut), 0.98) << "page pixels the cut leaves out";
    EXPECT_GE(coverage(cut, page), 0.98) << "cut pixels the page leaves blank";
    if (GetParam().contours >= 0) {
        EXPECT_EQ(strokes.size(), GetParam().contours);
    }
    for (const QPolygon& s : strokes)
        EXPECT_EQ(s.first(), s.last()) << "every contour closes";
}

// Every contour cut after all the contours it holds.
TEST_P(CutPageTest, CutsInnerContoursFirst)
{
    LayoutDocument doc = blankPage();
    GetParam().build(doc);
    const QList<QPolygon> strokes
        = readHpglStrokes(*writeCutterData(planCut(cutPathsOf(doc, 40), CutOptions(), 40), CutterLanguage::Hpgl, {}));
    for (qsizetype outer = 0; outer < strokes.size(); ++outer)
        for (qsizetype inner = 0; inner < strokes.size(); ++inner)
            if (inner != outer && strokes[outer].boundingRect().contains(strokes[inner].boundingRect())
                && strokes[outer].containsPoint(strokes[inner].first(), Qt::OddEvenFill)) {
                EXPECT_LT(inner, outer) << "contour " << inner << " lies inside contour " << outer;
            }
}

INSTANTIATE_TEST_SUITE_P(Pages, CutPageTest, ::testing::ValuesIn(pageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CutPathsTest, BoldLettersCutAsOneOutlineEach)
{
    // Synthetic bold thickens the glyph: its stroke and the glyph are one
    // outline, never a regular glyph cut twice.
    LayoutDocument regular = blankPage(), bold = blankPage();
    yamadaTaro(regular, false, QStringLiteral("ＭＳ 明朝"));
    yamadaTaro(bold, false, QStringLiteral("ＭＳ 明朝"), 1);
    const CutPaths r = cutPathsOf(regular, 40), b = cutPathsOf(bold, 40);
    EXPECT_LE(b.contours.size(), r.contours.size() + 1);
    double regularArea = 0, boldArea = 0;
    for (const CutContour& c : r.contours)
        regularArea += c.points.boundingRect().width();
    for (const CutContour& c : b.contours)
        boldArea += c.points.boundingRect().width();
    EXPECT_GT(boldArea, regularArea);
}

TEST(CutPathsTest, CurvesAreFlattenedWithinADeviceUnit)
{
    // A filled circle 30 mm across: at 40 units a millimetre its centre is
    // (2800, 1600) and its radius 1200 units, half a unit more for the pen
    // that edges it. Every point the knife passes, on the chords too, stays
    // within one unit of the circle.
    LayoutDocument doc = blankPage();
    doc.Items.append(figure(ItemKind::Circle, 2000, 500, 3000, 3000, 0, 0));
    const CutJob job = planCut(cutPathsOf(doc, 40), CutOptions(), 40);
    ASSERT_EQ(job.strokes.size(), 1);
    const QPolygon& ring = job.strokes[0].points;
    EXPECT_GT(ring.size(), 60);
    const auto off = [](QPointF p) { return std::abs(std::hypot(p.x() - 2800, p.y() - 1600) - 1200.5); };
    for (qsizetype i = 0; i + 1 < ring.size(); ++i) {
        EXPECT_LE(off(ring[i]), 1.0) << i;
        EXPECT_LE(off((QPointF(ring[i]) + QPointF(ring[i + 1])) / 2), 1.0) << i;
    }
}

TEST(CutPathsTest, TouchingLettersAreUnited)
{
    // Two overlapping squares of 口 become one letter shape: one outer contour.
    LayoutDocument doc = blankPage();
    doc.Items.append(figure(ItemKind::Rectangle, 1000, 1000, 2000, 2000, 0, 0));
    doc.Items.append(figure(ItemKind::Rectangle, 2500, 1500, 2000, 2000, 0, 0));
    EXPECT_EQ(cutPathsOf(doc, 40).contours.size(), 1);
}

TEST(CutPathsTest, PicturesAndTablesAreNamedAsNotCut)
{
    LayoutDocument doc = blankPage();
    yamadaTaro(doc, false, QStringLiteral("ＭＳ 明朝"));
    doc.Items.append(figure(ItemKind::Picture, 100, 100, 500, 500, 0, 1));
    doc.Items.append(figure(ItemKind::Table, 100, 2000, 500, 500, 0, 1));
    const CutPaths paths = cutPathsOf(doc, 40);
    EXPECT_EQ(paths.notCut, (QStringList{QStringLiteral("picture 5"), QStringLiteral("table 6")}));
    EXPECT_EQ(paths.characters, 4);
}

} // namespace
} // namespace ramidoku
