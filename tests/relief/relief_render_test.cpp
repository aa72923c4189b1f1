// Whole renders: character items drawn into work bitmaps, peeled, coloured and
// written as ".RBM" files into the relief work folder, the size question, and
// the image drawn in place of its item.
#include "plain_peel.h"
#include "relief/rbm_file.h"
#include "relief/relief_image.h"
#include "relief/relief_palette.h"
#include "relief/relief_print.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

const QString kSizeText = QStringLiteral("文字サイズ、または分解能が大き過ぎます。分解能を小さくして下さい。");

int32_t model(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// An A4 page on a 640-pixel pane: at 16 dots per millimetre the relief image has
// 16 × 297 ÷ 640 = 7.425 pixels per pane pixel.
ViewState a4Pane()
{
    ViewState v;
    v.PaneWidthPx = 453;
    v.PaneHeightPx = 640;
    return v;
}

LayoutDocument a4Document()
{
    LayoutDocument d;
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    return d;
}

LayoutItem character(const QString& text, int x, int y, int w, int h, int32_t reliefId, int32_t colour)
{
    LayoutItem it;
    it.kind = int16_t(ItemKind::Char);
    it.text = text;
    it.fontName = QStringLiteral("ＭＳ ゴシック");
    it.x = x;
    it.y = y;
    it.w = w;
    it.h = h;
    it.color = colour;
    it.reliefId = reliefId;
    it.ownerTable = -1;
    return it;
}

// Every shape pixel's ring number is one more than its lowest side neighbour's
// (the outside and the background counting as 0), and background stays 255.
int ringViolations(const WorkBitmap& bm)
{
    int bad = 0;
    auto ring = [&](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= bm.width() || y >= bm.height())
            return 0;
        const int v = bm.at(x, y);
        return v == 255 ? 0 : v;
    };
    for (int y = 0; y < bm.height(); ++y)
        for (int x = 0; x < bm.width(); ++x) {
            const int v = bm.at(x, y);
            if (v == 255)
                continue;
            const int lowest = std::min({ring(x - 1, y), ring(x + 1, y), ring(x, y - 1), ring(x, y + 1)});
            if (v != lowest + 1)
                ++bad;
        }
    return bad;
}

bool near(QRgb a, QRgb b, int tolerance = 3)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

TEST(ReliefRender, ScaleAndFileName)
{
    EXPECT_FLOAT_EQ(reliefScale(15007516, 297, 640), 7.425f);
    EXPECT_FLOAT_EQ(reliefScale(15007501, 200, 800), 0.25f);
    EXPECT_EQ(reliefImageFileName(1), QStringLiteral("RG1.RBM"));
    EXPECT_EQ(reliefImageFileName(12), QStringLiteral("RG12.RBM"));
}

TEST(ReliefRender, CharacterWithAHoleIsPeeledFromBothEdges)
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("ZELtemp"));
    LayoutDocument doc = a4Document();
    doc.Items.append(character(QStringLiteral("口"), 1000, 800, 400, 400, 15007516, model(200, 30, 40)));
    doc.Items.append(character(QStringLiteral("山"), 1400, 800, 400, 400, 0, 0));
    doc.Items.append(character(QStringLiteral("回"), 1800, 800, 400, 400, 25007516, model(0, 90, 160)));
    FakePrompter prompter;

    const ReliefPass pass = createReliefImages(doc, folder, a4Pane(), prompter);
    EXPECT_FALSE(pass.cancelled);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"RG1.RBM", "RG3.RBM"}));
    ASSERT_TRUE(pass.find(1));
    EXPECT_FALSE(pass.find(2));
    ASSERT_TRUE(pass.find(3));

    const ReliefImage& image = *pass.find(1);
    EXPECT_EQ(image.path, folder + QStringLiteral("/RG1.RBM"));
    const std::optional<WorkBitmap> file = readRbmFile(image.path);
    ASSERT_TRUE(file);
    // 7.425 × 40 = 297 pixels, and 2 more.
    EXPECT_EQ(file->width(), 299);
    EXPECT_EQ(file->height(), 299);
    EXPECT_NEAR(image.paneRect.left(), 100.0, 1e-9);
    EXPECT_NEAR(image.paneRect.top(), 80.0, 1e-9);
    EXPECT_NEAR(image.paneRect.width(), 299 / 7.425, 1e-4);

    // The file's pixels are exactly the plain peeling of the drawn character.
    WorkBitmap drawn = drawReliefWorkBitmap(doc.item(1), image.scale, a4Pane());
    int shapePixels = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            shapePixels += drawn.at(x, y) == 0;
    EXPECT_GT(shapePixels, 299 * 299 / 10);
    const int n = plainPeel(drawn.data(), drawn.width(), drawn.height(), drawn.stride());
    EXPECT_EQ(image.rings, n);
    EXPECT_GE(n, 5);
    for (int y = 0; y < drawn.height(); ++y)
        ASSERT_EQ(QByteArray(reinterpret_cast<const char*>(file->row(y)), file->width()),
                  QByteArray(reinterpret_cast<const char*>(drawn.row(y)), drawn.width()))
            << "row " << y;
    EXPECT_EQ(ringViolations(*file), 0);

    // Across the middle: rings climb from the outer edge, fall to 1 at the edge
    // of the hole, and the hole itself is background.
    const int mid = file->height() / 2;
    std::vector<int> run;
    for (int x = 0; x < file->width() / 2; ++x)
        run.push_back(file->at(x, mid));
    const auto firstInk = std::find_if(run.begin(), run.end(), [](int v) { return v != 255; });
    ASSERT_NE(firstInk, run.end());
    EXPECT_EQ(*firstInk, 1);
    const auto afterStroke = std::find(firstInk, run.end(), 255);
    ASSERT_NE(afterStroke, run.end());
    EXPECT_EQ(*(afterStroke - 1), 1);
    EXPECT_GT(*std::max_element(firstInk, afterStroke), 2);
    EXPECT_EQ(file->at(file->width() / 2, mid), 255);

    // Its colour table: the 3-D look of the item colour for rings 1 … n.
    ReliefPalette expected = workBitmapPalette();
    SetRittaiColorTable(expected, 15007516, n, model(200, 30, 40));
    EXPECT_EQ(file->palette, expected);

    // "回" is blurred: its edge lighter than the item colour, its core the colour.
    const std::optional<WorkBitmap> blurred = readRbmFile(pass.find(3)->path);
    ASSERT_TRUE(blurred);
    EXPECT_EQ(ringViolations(*blurred), 0);
    const int n3 = pass.find(3)->rings;
    EXPECT_EQ(blurred->palette[n3], qRgb(0, 90, 160));
    EXPECT_GT(qBlue(blurred->palette[1]), 160);
}

TEST(ReliefRender, WithoutAWindowThePaneIsTheDocumentsOwn)
{
    QTemporaryDir tmp;
    LayoutDocument doc = a4Document();
    doc.Items.append(character(QStringLiteral("口"), 0, 0, 400, 400, 15007516, 0));
    FakePrompter prompter;
    // No pane height: the stored 640, or 640 when none is stored.
    ReliefRender r = CreateRittaiGazou(doc, 1, tmp.filePath(QStringLiteral("RG1.RBM")), ViewState{}, prompter);
    ASSERT_TRUE(r.image);
    EXPECT_FLOAT_EQ(r.image->scale, 7.425f);
    doc.LayoutAreaHeight = 594;
    r = CreateRittaiGazou(doc, 1, tmp.filePath(QStringLiteral("RG1.RBM")), ViewState{}, prompter);
    ASSERT_TRUE(r.image);
    EXPECT_FLOAT_EQ(r.image->scale, 8.0f); // 16 × 297 ÷ 594
}

TEST(ReliefRender, SizeQuestionStopsThePrint)
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("ZELtemp"));
    LayoutDocument doc = a4Document();
    // 7.425 × 283 = 2101 pixels wide, 7.425 × 6 = 45 high.
    doc.Items.append(character(QStringLiteral("一"), 0, 0, 2830, 60, 15007516, 0));
    doc.Items.append(character(QStringLiteral("一"), 0, 100, 400, 400, 15007516, 0));
    FakePrompter prompter;
    prompter.confirmAnswers = {0}; // "中止"

    const ReliefPass pass = createReliefImages(doc, folder, a4Pane(), prompter);
    EXPECT_TRUE(pass.cancelled);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0], (Shown{"confirm", kSizeText + "45", QStringLiteral("続行"), QStringLiteral("中止")}));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()); // nothing after the question either
}

TEST(ReliefRender, SizeQuestionGoesOnWhenAsked)
{
    QTemporaryDir tmp;
    LayoutDocument doc = a4Document();
    // 7.425 × 6 = 45 wide, 7.425 × 270 = 2004.75 → 2005 high.
    doc.Items.append(character(QStringLiteral("｜"), 0, 0, 60, 2700, 15007516, 0));
    FakePrompter prompter;
    prompter.confirmAnswers = {1}; // "続行"

    const QString path = tmp.filePath(QStringLiteral("RG1.RBM"));
    const ReliefRender r = CreateRittaiGazou(doc, 1, path, a4Pane(), prompter);
    EXPECT_FALSE(r.cancelled);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].message, kSizeText + "2005");
    ASSERT_TRUE(r.image);
    const std::optional<WorkBitmap> file = readRbmFile(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->width(), 47);
    EXPECT_EQ(file->height(), 2007);
}

TEST(ReliefRender, NoQuestionUpTo2000Pixels)
{
    QTemporaryDir tmp;
    LayoutDocument doc = a4Document();
    // 7.425 × 269.3 = 1999.55 → 2000: not more than the limit.
    doc.Items.append(character(QStringLiteral("一"), 0, 0, 2693, 100, 15007516, 0));
    FakePrompter prompter;
    const ReliefRender r = CreateRittaiGazou(doc, 1, tmp.filePath(QStringLiteral("RG1.RBM")), a4Pane(), prompter);
    EXPECT_FALSE(r.cancelled);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_TRUE(r.image);
}

TEST(ReliefRender, ItemWithoutInkWritesNoImage)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("RG1.RBM"));
    {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("left from an earlier print");
    }
    LayoutDocument doc = a4Document();
    doc.Items.append(character(QStringLiteral("　"), 0, 0, 400, 400, 15007516, 0));
    FakePrompter prompter;
    const ReliefRender r = CreateRittaiGazou(doc, 1, path, a4Pane(), prompter);
    EXPECT_FALSE(r.cancelled);
    EXPECT_FALSE(r.image);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ReliefRender, FigureBitmapLeavesRoomForItsPen)
{
    LayoutItem rect;
    rect.kind = int16_t(ItemKind::Rectangle);
    rect.x = 500;
    rect.y = 300;
    rect.w = 400;
    rect.h = 200;
    rect.editShape().lineWidth = 10;
    rect.editShape().fillStyle = 1;
    QPointF origin;
    const WorkBitmap bm = drawReliefWorkBitmap(rect, 2.0f, a4Pane(), &origin);
    // 2 × 40 + 2 + 2 × 10 ÷ 5, and 2 × 20 + 2 + 4.
    EXPECT_EQ(bm.width(), 86);
    EXPECT_EQ(bm.height(), 46);
    EXPECT_EQ(origin, QPointF(49, 29));

    // A line dragged up and to the left lies in the same box.
    LayoutItem line = rect;
    line.kind = int16_t(ItemKind::Line);
    line.x = 900;
    line.y = 500;
    line.w = -400;
    line.h = -200;
    const WorkBitmap lineBm = drawReliefWorkBitmap(line, 2.0f, a4Pane(), &origin);
    EXPECT_EQ(lineBm.width(), 86);
    EXPECT_EQ(lineBm.height(), 46);
    EXPECT_EQ(origin, QPointF(49, 29));
}

TEST(ReliefRender, FilledRectangleIsOneBlockOfRings)
{
    // 4 dots per millimetre on a 320-millimetre page in a 640-pixel pane: 2 image
    // pixels per pane pixel. A white fill in a red outline: the shape is all of it.
    QTemporaryDir tmp;
    LayoutDocument doc;
    doc.PaperWidthMm = 240;
    doc.PaperHeightMm = 320;
    LayoutItem rect;
    rect.kind = int16_t(ItemKind::Rectangle);
    rect.x = 500;
    rect.y = 300;
    rect.w = 400;
    rect.h = 200;
    rect.editShape().lineWidth = 10;
    rect.editShape().lineColor = model(255, 0, 0);
    rect.editShape().fillStyle = 0;
    rect.editShape().fillColor = model(255, 255, 255);
    rect.reliefId = 15007504;
    rect.ownerTable = -1;
    doc.Items.append(rect);
    ViewState view;
    view.PaneHeightPx = 640;
    FakePrompter prompter;
    const ReliefRender r = CreateRittaiGazou(doc, 1, tmp.filePath(QStringLiteral("RG1.RBM")), view, prompter);
    ASSERT_TRUE(r.image);
    const std::optional<WorkBitmap> file = readRbmFile(r.image->path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->width(), 86);
    EXPECT_EQ(file->height(), 46);
    EXPECT_EQ(r.image->paneRect, QRectF(49, 29, 43, 23));
    EXPECT_EQ(ringViolations(*file), 0);
    // The pen (4 pixels, centred on the frame at 2 … 82 and 2 … 42) makes one
    // solid block from the bitmap's corner, about 84 × 44 pixels: 22 rings deep,
    // give or take the pen's rounding.
    QRect box;
    for (int y = 0; y < file->height(); ++y)
        for (int x = 0; x < file->width(); ++x)
            if (file->at(x, y) != 255)
                box |= QRect(x, y, 1, 1);
    EXPECT_EQ(box.topLeft(), QPoint(0, 0));
    EXPECT_LE(box.right(), 85);
    EXPECT_LE(box.bottom(), 45);
    EXPECT_NEAR(box.width(), 84, 1);
    EXPECT_NEAR(box.height(), 44, 1);
    EXPECT_NEAR(r.image->rings, 22, 1);
    // Along the middle row and column the rings count in from the nearer side.
    const int cx = box.center().x(), cy = box.center().y();
    for (int x = box.left(); x <= box.right(); ++x)
        EXPECT_EQ(file->at(x, cy), std::min({x - box.left(), box.right() - x, cy - box.top(), box.bottom() - cy}) + 1)
            << x;
    for (int y = box.top(); y <= box.bottom(); ++y)
        EXPECT_EQ(file->at(cx, y), std::min({y - box.top(), box.bottom() - y, cx - box.left(), box.right() - cx}) + 1)
            << y;
}

TEST(ReliefPrint, ImageLiesWhereTheItemWouldPrint)
{
    ReliefImage image;
    image.paneRect = QRectF(100, 80, 40, 20);
    ViewState view;
    view.ViewScale = 5;
    OutputState out;
    out.target = OutputTarget::Device;
    out.deviceWidth = 3000;
    out.deviceHeight = 4000;
    EXPECT_EQ(reliefDeviceRect(image, view, out), QRectF(500, 400, 200, 100));
    view.ViewOrigin = QPoint(10, 20);
    EXPECT_EQ(reliefDeviceRect(image, view, out), QRectF(450, 300, 200, 100));
    // Turned half a revolution within the printed area (90 % of the page).
    out.turn180 = true;
    out.printScale = 90;
    EXPECT_EQ(reliefDeviceRect(image, view, out), QRectF(2700 - 450 - 200, 3600 - 300 - 100, 200, 100));
}

TEST(ReliefPrint, DrawsTheRingColoursOverWhatIsBehind)
{
    QTemporaryDir tmp;
    LayoutDocument doc = a4Document();
    doc.Items.append(character(QStringLiteral("口"), 1000, 800, 400, 400, 15007516, model(200, 30, 40)));
    FakePrompter prompter;
    const ReliefPass pass = createReliefImages(doc, tmp.path(), a4Pane(), prompter);
    ASSERT_TRUE(pass.find(1));
    const ReliefImage& image = *pass.find(1);
    const std::optional<WorkBitmap> file = readRbmFile(image.path);
    ASSERT_TRUE(file);

    // A print view at the image's own scale, its origin on the image's corner:
    // one image pixel per device pixel.
    ViewState view;
    view.ViewScale = image.scale;
    view.ViewOrigin = QPoint(100, 80);
    OutputState out;
    out.target = OutputTarget::Device;
    out.deviceWidth = 299;
    out.deviceHeight = 299;

    const QRgb behind = qRgb(20, 200, 20);
    QImage page(299, 299, QImage::Format_RGB32);
    page.fill(behind);
    {
        QPainter p(&page);
        ASSERT_TRUE(drawReliefImage(p, image, view, out));
    }
    QImage turned(299, 299, QImage::Format_RGB32);
    turned.fill(behind);
    out.turn180 = true;
    {
        QPainter p(&turned);
        ASSERT_TRUE(drawReliefImage(p, image, view, out));
    }

    int checked = 0;
    for (int y = 0; y < 299; y += 7)
        for (int x = 0; x < 299; x += 7) {
            const int v = file->at(x, y);
            // Pixels next to a different ring may blend a little under smoothing.
            if (x > 0 && y > 0 && x < 298 && y < 298
                && (file->at(x - 1, y) != v || file->at(x + 1, y) != v || file->at(x, y - 1) != v
                    || file->at(x, y + 1) != v))
                continue;
            const QRgb want = v == 255 ? behind : file->palette[v];
            EXPECT_TRUE(near(page.pixel(x, y), want)) << x << "," << y << " ring " << v;
            EXPECT_TRUE(near(turned.pixel(298 - x, 298 - y), want)) << x << "," << y << " ring " << v;
            ++checked;
        }
    EXPECT_GT(checked, 500);
}

TEST(ReliefPrint, MissingFileDrawsNothing)
{
    ReliefImage image;
    image.path = QStringLiteral("/nonexistent/RG1.RBM");
    image.paneRect = QRectF(0, 0, 10, 10);
    QImage page(20, 20, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    EXPECT_FALSE(drawReliefImage(p, image, ViewState{}, OutputState{}));
}
