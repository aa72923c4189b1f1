// Figures as the page shows and prints them: each kind inks the pixels of its
// shape and leaves the rest of the paper alone.
#include "canvas/figure_renderer.h"
#include "canvas/item_renderer.h"
#include "canvas/page_renderer.h"
#include "document/document_session.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>

#include <QPicture>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

const QColor Paper(255, 255, 255);
const QColor Blue(0, 0, 255);
const QColor Green(0, 160, 0);
const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);

// Model colours are 0x00BBGGRR.
constexpr int32_t BlueModel = 0xFF0000;
constexpr int32_t GreenModel = 0x00A000;

// A figure in pane pixels (the page stores tenths): one pixel wide blue pen, no fill.
LayoutItem fig(ItemKind kind, int x, int y, int w, int h)
{
    LayoutItem it;
    it.kind = int16_t(kind);
    it.x = x * 10;
    it.y = y * 10;
    it.w = w * 10;
    it.h = h * 10;
    it.ownerTable = -1;
    it.editShape().lineColor = BlueModel;
    it.editShape().lineWidth = 5;
    it.editShape().fillStyle = 1;
    it.editShape().fillColor = GreenModel;
    return it;
}

LayoutItem vertex(ItemKind kind, int x, int y)
{
    LayoutItem it = fig(kind, x, y, 0, 0);
    it.editShape().fillStyle = 0;
    it.editShape().polyMode = 1;
    it.color = 0x00FFFF; // yellow guide line
    return it;
}

OutputState printed()
{
    OutputState out;
    out.target = OutputTarget::Device;
    out.deviceWidth = 200;
    out.deviceHeight = 150;
    return out;
}

// Draws the items in order onto white paper, as one pass.
QImage draw(const QList<LayoutItem>& items, const OutputState& out = OutputState(), ViewState view = ViewState())
{
    QImage img(200, 150, QImage::Format_RGB32);
    img.fill(Paper);
    QPainter p(&img);
    FigurePass pass;
    for (const LayoutItem& item : items) {
        LayoutItem current = item;
        MojiZukei_Out(p, current, view, out, &pass);
    }
    return img;
}

QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }
bool inked(const QImage& img, int x, int y) { return img.pixelColor(x, y) != Paper; }

int countColour(const QImage& img, const QColor& c, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

} // namespace

TEST(Figures, RectangleCoversItsFrameAndNoMore)
{
    const QImage img = draw({fig(ItemKind::Rectangle, 20, 20, 60, 40)});
    EXPECT_EQ(at(img, 20, 20), Blue);
    EXPECT_EQ(at(img, 50, 20), Blue);
    EXPECT_EQ(at(img, 79, 40), Blue);
    EXPECT_EQ(at(img, 50, 59), Blue);
    EXPECT_EQ(at(img, 50, 40), Paper); // no fill
    EXPECT_EQ(at(img, 80, 40), Paper); // the frame's right edge is outside
    EXPECT_EQ(at(img, 50, 60), Paper);
    EXPECT_EQ(at(img, 19, 40), Paper);
}

TEST(Figures, SolidFillAndFillStyles)
{
    LayoutItem solid = fig(ItemKind::Rectangle, 20, 20, 60, 40);
    solid.editShape().fillStyle = 0;
    QImage img = draw({solid});
    EXPECT_EQ(at(img, 50, 40), Green);
    EXPECT_EQ(at(img, 20, 40), Blue);

    // Hatches ink some of the inside in the fill colour and leave the rest paper.
    for (int16_t style = 2; style <= 7; ++style) {
        LayoutItem hatched = solid;
        hatched.editShape().fillStyle = style;
        img = draw({hatched});
        const QRect inside(25, 25, 50, 30);
        EXPECT_GT(countColour(img, Green, inside), 50) << style;
        EXPECT_GT(countColour(img, Paper, inside), 300) << style;
    }
    // Horizontal lines: a row is either all hatch or all paper; vertical lines the same by column.
    LayoutItem hor = solid;
    hor.editShape().fillStyle = 2;
    img = draw({hor});
    for (int y = 25; y < 55; ++y)
        EXPECT_EQ(at(img, 30, y), at(img, 70, y)) << y;
    LayoutItem ver = solid;
    ver.editShape().fillStyle = 3;
    img = draw({ver});
    for (int x = 25; x < 75; ++x)
        EXPECT_EQ(at(img, x, 30), at(img, x, 50)) << x;
}

TEST(Figures, NoFillLeavesTheInsideTransparent)
{
    LayoutItem under = fig(ItemKind::Rectangle, 40, 30, 20, 20);
    under.editShape().fillStyle = 0;
    under.editShape().fillColor = 0x0000FF; // red square underneath
    LayoutItem over = fig(ItemKind::Rectangle, 20, 20, 60, 40);
    over.editShape().lineWidth = 0; // fillStyle 1 with width 0: a 1-pixel outline in the line colour
    const QImage img = draw({under, over});
    EXPECT_EQ(at(img, 50, 40), Red);
    EXPECT_EQ(at(img, 30, 40), Paper);
    EXPECT_EQ(at(img, 20, 40), Blue);
    EXPECT_EQ(at(img, 21, 40), Paper);
}

TEST(Figures, FilledFigureWithoutLineWidthHasNoSeparateOutline)
{
    LayoutItem it = fig(ItemKind::Rectangle, 20, 20, 60, 40);
    it.editShape().lineWidth = 0;
    it.editShape().fillStyle = 0;
    const QImage img = draw({it});
    EXPECT_EQ(at(img, 20, 40), Green);
    EXPECT_EQ(at(img, 50, 40), Green);
    EXPECT_EQ(countColour(img, Blue, img.rect()), 0);
}

TEST(Figures, PenWidthInFifthsOfAPixelScaledWithTheView)
{
    LayoutItem it = fig(ItemKind::HLine, 20, 20, 100, 40); // along y = 60
    it.editShape().lineWidth = 25; // 5 pixels
    QImage img = draw({it});
    int rows = 0;
    for (int y = 50; y < 70; ++y)
        rows += at(img, 70, y) == Blue;
    EXPECT_EQ(rows, 5);

    ViewState zoomed;
    zoomed.ViewScale = 2;
    it = fig(ItemKind::HLine, 10, 10, 50, 20); // device y = 60
    it.editShape().lineWidth = 10; // round(2 × 10 ÷ 5) = 4 pixels
    img = draw({it}, OutputState(), zoomed);
    rows = 0;
    for (int y = 50; y < 70; ++y)
        rows += at(img, 70, y) == Blue;
    EXPECT_EQ(rows, 4);
}

TEST(Figures, DottedOrDashedLinesAreOnePixelWhateverTheirWidth)
{
    for (int16_t style = 1; style <= 4; ++style) {
        LayoutItem it = fig(ItemKind::Rectangle, 20, 20, 100, 60);
        it.editShape().lineWidth = 50;
        it.editShape().lineStyle = style;
        const QImage img = draw({it});
        const int onEdge = countColour(img, Blue, QRect(20, 20, 100, 1));
        EXPECT_GT(onEdge, 20) << style;
        EXPECT_LT(onEdge, 100) << style; // broken, not solid
        EXPECT_EQ(countColour(img, Blue, QRect(20, 21, 100, 5)),
                  countColour(img, Blue, QRect(20, 21, 1, 5)) + countColour(img, Blue, QRect(119, 21, 1, 5)))
            << style; // nothing drawn inside the top edge but the sides
        EXPECT_EQ(countColour(img, Blue, QRect(20, 10, 100, 10)), 0) << style;
    }
}

TEST(Figures, TurnedRectangleIsDrawnAboutItsCentre)
{
    // Rotation 90 on a wide frame gives a tall shape on the same centre (50, 50).
    LayoutItem it = fig(ItemKind::Rectangle, 20, 40, 60, 20);
    it.editShape().fillStyle = 0;
    it.rotation = 90;
    const QImage img = draw({it});
    EXPECT_EQ(at(img, 50, 25), Green);
    EXPECT_EQ(at(img, 50, 75), Green);
    EXPECT_TRUE(inked(img, 50, 20));
    EXPECT_EQ(at(img, 25, 50), Paper);
    EXPECT_EQ(at(img, 75, 50), Paper);
    EXPECT_EQ(at(img, 50, 15), Paper);

    // 45 degrees counter-clockwise on screen: the right end rises, the left end sinks.
    it.rotation = 45;
    const QImage turned = draw({it});
    EXPECT_EQ(at(turned, 70, 35), Green); // upper right
    EXPECT_EQ(at(turned, 30, 65), Green); // lower left
    EXPECT_EQ(at(turned, 30, 35), Paper); // upper left stays empty
    EXPECT_EQ(at(turned, 70, 65), Paper);
}

TEST(Figures, RoundedRectangleCorners)
{
    LayoutItem it = fig(ItemKind::RoundRect, 20, 20, 60, 60);
    it.editShape().cornerRadius = 0;
    QImage img = draw({it});
    EXPECT_EQ(at(img, 20, 20), Blue); // square corner
    EXPECT_EQ(at(img, 79, 79), Blue);

    it.editShape().cornerRadius = 100; // the square becomes a circle
    img = draw({it});
    EXPECT_EQ(at(img, 20, 20), Paper);
    EXPECT_EQ(at(img, 25, 25), Paper);
    EXPECT_EQ(at(img, 79, 79), Paper);
    EXPECT_TRUE(inked(img, 50, 20));
    EXPECT_TRUE(inked(img, 20, 50));
    EXPECT_TRUE(inked(img, 29, 29) || inked(img, 28, 28) || inked(img, 29, 28) || inked(img, 28, 29));

    it.editShape().cornerRadius = 50; // corners of a 30-pixel ellipse
    img = draw({it});
    EXPECT_EQ(at(img, 20, 20), Paper);
    EXPECT_TRUE(inked(img, 40, 20));
    EXPECT_EQ(at(img, 25, 20), Paper);
    EXPECT_TRUE(inked(img, 36, 20));
    EXPECT_TRUE(inked(img, 20, 36));
}

TEST(Figures, CircleAndEllipseFillTheirFrame)
{
    LayoutItem c = fig(ItemKind::Circle, 20, 20, 60, 60);
    c.editShape().fillStyle = 0;
    QImage img = draw({c});
    EXPECT_TRUE(inked(img, 50, 20));
    EXPECT_TRUE(inked(img, 20, 50));
    EXPECT_TRUE(inked(img, 79, 50));
    EXPECT_TRUE(inked(img, 50, 79));
    EXPECT_EQ(at(img, 50, 50), Green);
    EXPECT_EQ(at(img, 22, 22), Paper);
    EXPECT_EQ(at(img, 78, 78), Paper);
    EXPECT_EQ(at(img, 50, 81), Paper);

    LayoutItem e = fig(ItemKind::Ellipse, 20, 40, 120, 40);
    img = draw({e});
    EXPECT_TRUE(inked(img, 80, 40));
    EXPECT_TRUE(inked(img, 20, 60));
    EXPECT_TRUE(inked(img, 139, 60));
    EXPECT_EQ(at(img, 80, 60), Paper);
    EXPECT_EQ(at(img, 24, 44), Paper);
}

TEST(Figures, StraightLineKeepsItsDraggedDirection)
{
    // Dragged from bottom-left (20, 80) to top-right (80, 20): a negative height.
    const QImage img = draw({fig(ItemKind::Line, 20, 80, 60, -60)});
    EXPECT_EQ(at(img, 20, 80), Blue);
    EXPECT_EQ(at(img, 50, 50), Blue);
    EXPECT_EQ(at(img, 79, 21), Blue);
    EXPECT_EQ(at(img, 20, 20), Paper);
    EXPECT_EQ(at(img, 79, 79), Paper);
}

TEST(Figures, HorizontalAndVerticalLinesLieOnTheFramesBottomAndRightEdges)
{
    QImage img = draw({fig(ItemKind::HLine, 20, 20, 60, 40)});
    EXPECT_EQ(at(img, 50, 60), Blue);
    EXPECT_EQ(at(img, 21, 60), Blue);
    EXPECT_EQ(at(img, 50, 20), Paper);
    EXPECT_EQ(at(img, 20, 40), Paper);
    EXPECT_EQ(at(img, 80, 40), Paper);

    img = draw({fig(ItemKind::VLine, 20, 20, 60, 40)});
    EXPECT_EQ(at(img, 80, 40), Blue);
    EXPECT_EQ(at(img, 80, 21), Blue);
    EXPECT_EQ(at(img, 20, 40), Paper);
    EXPECT_EQ(at(img, 50, 20), Paper);
    EXPECT_EQ(at(img, 50, 60), Paper);
}

TEST(Figures, SectorFrom45To135IsTheUpperQuarter)
{
    LayoutItem it = fig(ItemKind::Sector, 20, 20, 60, 60); // centre (50, 50)
    it.editShape().fillStyle = 0;
    it.setAngles(float(45 * 3.14159265 / 180), float(135 * 3.14159265 / 180));
    QImage img = draw({it});
    EXPECT_EQ(at(img, 50, 30), Green);
    EXPECT_TRUE(inked(img, 50, 20));
    EXPECT_EQ(at(img, 50, 70), Paper);
    EXPECT_EQ(at(img, 30, 50), Paper);
    EXPECT_EQ(at(img, 70, 50), Paper);
    EXPECT_TRUE(inked(img, 40, 40)); // on the left radius
    EXPECT_TRUE(inked(img, 60, 40) || inked(img, 59, 39)); // on the right radius

    it.rotation = 90; // turned a quarter counter-clockwise: the left quarter
    img = draw({it});
    EXPECT_EQ(at(img, 30, 50), Green);
    EXPECT_EQ(at(img, 50, 30), Paper);
    EXPECT_EQ(at(img, 70, 50), Paper);
}

TEST(Figures, ArcFrom45To135IsTheUpperQuarterOfTheCircleOnly)
{
    LayoutItem it = fig(ItemKind::Arc, 20, 20, 60, 60);
    it.editShape().fillStyle = 0; // an arc is never filled
    it.setAngles(float(45 * 3.14159265 / 180), float(135 * 3.14159265 / 180));
    const QImage img = draw({it});
    EXPECT_TRUE(inked(img, 50, 20));
    EXPECT_EQ(at(img, 50, 30), Paper);
    EXPECT_EQ(at(img, 40, 40), Paper); // no radii
    EXPECT_EQ(at(img, 50, 79), Paper);
    EXPECT_EQ(at(img, 20, 50), Paper);
    EXPECT_EQ(at(img, 79, 50), Paper);
    EXPECT_GT(countColour(img, Blue, QRect(25, 15, 50, 15)), 30);
    EXPECT_EQ(countColour(img, Blue, QRect(0, 45, 200, 105)), 0);
}

TEST(Figures, ClosedPolygonIsFilledAndOpenOneIsNot)
{
    const OutputState out = printed();
    QList<LayoutItem> tri = {vertex(ItemKind::PolygonFirst, 20, 20), vertex(ItemKind::PolygonVertex, 80, 20),
                             vertex(ItemKind::PolygonLast, 80, 80)};
    QImage img = draw(tri, out);
    EXPECT_EQ(at(img, 70, 30), Green);
    EXPECT_TRUE(inked(img, 50, 20));
    EXPECT_TRUE(inked(img, 50, 50)); // the closing edge
    EXPECT_EQ(at(img, 30, 70), Paper);

    tri.last().editShape().polyMode = 0; // open, though its fill is solid
    img = draw(tri, out);
    EXPECT_EQ(at(img, 70, 30), Paper);
    EXPECT_EQ(at(img, 50, 20), Blue);
    EXPECT_EQ(at(img, 80, 50), Blue);
    EXPECT_EQ(at(img, 50, 50), Paper);
}

TEST(Figures, PolygonsFillWithWindingRule)
{
    // A five-pointed star drawn in one stroke: its centre is enclosed twice and
    // stays filled under the winding rule.
    const OutputState out = printed();
    QList<LayoutItem> star;
    const QPoint pts[5] = {{100, 10}, {130, 110}, {45, 45}, {155, 45}, {70, 110}};
    for (int i = 0; i < 5; ++i)
        star << vertex(i == 0   ? ItemKind::PolygonFirst
                       : i == 4 ? ItemKind::PolygonLast
                                : ItemKind::PolygonVertex,
                       pts[i].x(), pts[i].y());
    const QImage img = draw(star, out);
    EXPECT_EQ(at(img, 100, 65), Green);
    EXPECT_EQ(at(img, 100, 30), Green); // a point
    EXPECT_EQ(at(img, 20, 20), Paper);
}

TEST(Figures, VertexMarksAndGuideLineOnlyOnScreen)
{
    const QList<LayoutItem> run = {vertex(ItemKind::PolygonFirst, 20, 20), vertex(ItemKind::PolygonVertex, 80, 20)};
    // An unfinished run on the pane: circle at the first vertex, cross at the
    // next, the yellow guide line between.
    QImage img = draw(run);
    EXPECT_EQ(at(img, 50, 20), QColor(255, 255, 0));
    EXPECT_EQ(at(img, 20, 17), Blue); // circle of marker size 3 around (20, 20)
    EXPECT_EQ(at(img, 20, 20 + 2), Blue);
    EXPECT_EQ(at(img, 80, 17), Blue); // vertical stroke of the cross
    EXPECT_EQ(at(img, 83, 20), Blue); // horizontal stroke
    EXPECT_EQ(at(img, 83, 23), Paper);

    // Printed: neither marks nor the guide line.
    img = draw(run, printed());
    EXPECT_EQ(countColour(img, Paper, img.rect()), 200 * 150);

    QList<LayoutItem> done = run;
    done << vertex(ItemKind::PolygonLast, 80, 80);
    done.last().editShape().polyMode = 0;
    img = draw(done);
    EXPECT_EQ(at(img, 82, 82), Blue); // square corner of the last vertex
    EXPECT_EQ(at(img, 77, 82), Blue);
    img = draw(done, printed());
    EXPECT_EQ(at(img, 82, 82), Paper);
    EXPECT_EQ(at(img, 17, 20), Paper);
    EXPECT_EQ(at(img, 50, 20), Blue); // the open polygon itself
}

TEST(Figures, PolygonPointsStartAfreshEveryPass)
{
    // A run cut short at the end of one pass must not feed the next.
    FakePrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s{prompter, pane, host};
    s.doc.PaperColour = 0xFFFFFF;
    s.doc.Items = {vertex(ItemKind::PolygonFirst, 20, 20), vertex(ItemKind::PolygonVertex, 80, 20)};
    ViewState view;
    view.PaneWidthPx = 200;
    view.PaneHeightPx = 150;
    QImage img(200, 150, QImage::Format_RGB32);
    {
        QPainter p(&img);
        Show_Layout(p, s, view, s.grid, nullptr);
    }
    s.doc.Items = {vertex(ItemKind::PolygonLast, 80, 80)};
    {
        QPainter p(&img);
        Show_Layout(p, s, view, s.grid, nullptr);
    }
    EXPECT_EQ(at(img, 70, 30), Paper);
    EXPECT_EQ(at(img, 50, 20), Paper);

    // Within one pass the points carry across items, and a second polygon starts anew.
    s.doc.Items = {vertex(ItemKind::PolygonFirst, 20, 20),    vertex(ItemKind::PolygonVertex, 80, 20),
                   vertex(ItemKind::PolygonLast, 80, 80),     vertex(ItemKind::PolygonFirst, 120, 100),
                   vertex(ItemKind::PolygonVertex, 180, 100), vertex(ItemKind::PolygonLast, 180, 140)};
    {
        QPainter p(&img);
        Show_Layout(p, s, view, s.grid, nullptr);
    }
    EXPECT_EQ(at(img, 70, 30), Green);
    EXPECT_EQ(at(img, 170, 110), Green);
    EXPECT_EQ(at(img, 100, 60), Paper); // no edge from the first polygon to the second
}

TEST(Figures, FloodFillStopsAtBlack)
{
    LayoutItem border = fig(ItemKind::Rectangle, 20, 20, 60, 60);
    border.editShape().lineColor = 0; // black
    LayoutItem grey = fig(ItemKind::VLine, 0, 30, 50, 40); // x = 50 from y = 30 to 70
    grey.editShape().lineColor = 0x404040; // not black: the fill goes across it
    LayoutItem fill = fig(ItemKind::FillPoint, 30, 50, 0, 0);
    fill.editShape().fillStyle = 0;
    QImage img = draw({border, grey, fill});
    EXPECT_EQ(at(img, 30, 50), Green);
    EXPECT_EQ(at(img, 70, 70), Green); // beyond the grey line
    EXPECT_EQ(at(img, 20, 50), Black); // the border stays
    EXPECT_EQ(at(img, 50, 50), Green); // the grey line was painted over
    EXPECT_EQ(at(img, 10, 10), Paper);
    EXPECT_EQ(at(img, 90, 50), Paper);

    // From outside: everything but the inside of the black frame.
    fill = fig(ItemKind::FillPoint, 5, 5, 0, 0);
    fill.editShape().fillStyle = 0;
    img = draw({border, fill});
    EXPECT_EQ(at(img, 150, 140), Green);
    EXPECT_EQ(at(img, 50, 50), Paper);
    EXPECT_EQ(at(img, 20, 50), Black);

    // A seed on black fills nothing; a hollow brush shows nothing.
    fill = fig(ItemKind::FillPoint, 20, 50, 0, 0);
    fill.editShape().fillStyle = 0;
    img = draw({border, fill});
    EXPECT_EQ(countColour(img, Green, img.rect()), 0);
    fill = fig(ItemKind::FillPoint, 50, 50, 0, 0);
    img = draw({border, fill});
    EXPECT_EQ(countColour(img, Green, img.rect()), 0);

    // A hatched fill leaves gaps where the hatch is not.
    fill.editShape().fillStyle = 6;
    img = draw({border, fill});
    EXPECT_GT(countColour(img, Green, QRect(22, 22, 56, 56)), 100);
    EXPECT_GT(countColour(img, Paper, QRect(22, 22, 56, 56)), 1000);
    EXPECT_EQ(countColour(img, Green, QRect(90, 0, 110, 150)), 0);
}

TEST(Figures, FloodFillOnADeviceWithoutPixelsUsesThePageDrawnSoFar)
{
    LayoutDocument doc;
    doc.PaperColour = 0xFFFFFF;
    LayoutItem border = fig(ItemKind::Circle, 20, 20, 60, 60);
    border.editShape().lineColor = 0;
    border.editShape().lineWidth = 10;
    LayoutItem fill = fig(ItemKind::FillPoint, 50, 50, 0, 0);
    fill.editShape().fillStyle = 0;
    doc.Items = {border, fill};

    QPicture picture; // a recording, like a printer: nothing to read back
    picture.setBoundingRect(QRect(0, 0, 200, 150));
    {
        QPainter p(&picture);
        drawPageItems(p, doc, ViewState(), printed());
    }
    QImage img(200, 150, QImage::Format_RGB32);
    img.fill(Paper);
    {
        QPainter p(&img);
        p.drawPicture(0, 0, picture);
    }
    EXPECT_EQ(at(img, 50, 50), Green);
    EXPECT_EQ(at(img, 30, 50), Green);
    EXPECT_EQ(at(img, 20, 50), Black);
    EXPECT_EQ(at(img, 10, 10), Paper);
    EXPECT_EQ(at(img, 22, 22), Paper); // outside the circle, inside its frame
}

TEST(Figures, FloodFillRegionIsFourConnected)
{
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    // A black diagonal from corner to corner: four-connected pixels do not cross it.
    for (int i = 0; i < 10; ++i)
        img.setPixelColor(i, i, Qt::black);
    const QRegion r = floodFillRegion(img, QPoint(9, 0));
    EXPECT_TRUE(r.contains(QPoint(5, 0)));
    EXPECT_FALSE(r.contains(QPoint(0, 5)));
    EXPECT_FALSE(r.contains(QPoint(4, 4)));
    int area = 0;
    for (const QRect& rect : r)
        area += rect.width() * rect.height();
    EXPECT_EQ(area, 45);
    EXPECT_TRUE(floodFillRegion(img, QPoint(3, 3)).isEmpty());
    EXPECT_TRUE(floodFillRegion(img, QPoint(10, 3)).isEmpty());
}

TEST(Figures, SelectedFigureOnScreenAndPrinted)
{
    FakePrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s{prompter, pane, host};
    s.doc.PaperColour = 0xFFFFFF;
    LayoutItem it = fig(ItemKind::Rectangle, 20, 20, 100, 60);
    it.editShape().lineWidth = 25; // 5 pixels
    it.selected = 1;
    s.doc.Items = {it};
    s.SelectedItems = {1};
    ViewState view;
    view.PaneWidthPx = 200;
    view.PaneHeightPx = 150;
    view.SelectionColour = 0x0000FF; // red
    QImage img(200, 150, QImage::Format_RGB32);
    {
        QPainter p(&img);
        Show_Layout(p, s, view, s.grid, nullptr);
    }
    // On screen: 2 pixels wide in the selection colour.
    int onLeft = 0;
    for (int x = 10; x < 30; ++x)
        onLeft += at(img, x, 50) == Red;
    EXPECT_EQ(onLeft, 2);
    EXPECT_EQ(countColour(img, Blue, img.rect()), 0);

    // Printed: its own colour and width.
    QImage printedImg(200, 150, QImage::Format_RGB32);
    printedImg.fill(Paper);
    {
        QPainter p(&printedImg);
        drawPageItems(p, s.doc, view, printed());
    }
    int blueOnLeft = 0;
    for (int x = 10; x < 30; ++x)
        blueOnLeft += at(printedImg, x, 50) == Blue;
    EXPECT_EQ(blueOnLeft, 5);
    EXPECT_EQ(countColour(printedImg, Red, printedImg.rect()), 0);
}

TEST(Figures, MarkedFigureIsRedOnThePaneOnly)
{
    LayoutItem it = fig(ItemKind::Ellipse, 20, 20, 100, 60);
    it.setMark({1, {}, {}});
    QImage img = draw({it});
    EXPECT_GT(countColour(img, Red, img.rect()), 100);
    EXPECT_EQ(countColour(img, Blue, img.rect()), 0);
    img = draw({it}, printed());
    EXPECT_EQ(countColour(img, Red, img.rect()), 0);
    EXPECT_GT(countColour(img, Blue, img.rect()), 100);
}

TEST(Figures, MirroredPrintReflectsTheFrame)
{
    OutputState out = printed();
    out.mirror = true;
    LayoutItem it = fig(ItemKind::Rectangle, 20, 20, 40, 30);
    it.editShape().fillStyle = 0;
    const QImage img = draw({it}, out);
    // Reflected about the printed area of 200 × 150: x 140..180, y 100..130.
    EXPECT_EQ(at(img, 160, 115), Green);
    EXPECT_EQ(at(img, 40, 35), Paper);
}
