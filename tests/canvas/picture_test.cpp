// Pictures on the page: the file they come from, how they are fitted, clipped,
// shadowed, tinted and outlined, and what damaged files do.
#include "canvas/item_renderer.h"
#include "canvas/page_renderer.h"
#include "canvas/picture_files.h"
#include "canvas/picture_renderer.h"
#include "canvas/selection.h"
#include "support/fake_prompter.h"
#include "support/session_fixture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

const QColor Paper(0, 0, 255); // blue paper shows what lies outside a clip shape
const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);

// A picture item in pane pixels (the page stores tenths).
LayoutItem picture(const QString& text, int x, int y, int w, int h)
{
    LayoutItem it;
    it.kind = int16_t(ItemKind::Picture);
    it.x = x * 10;
    it.y = y * 10;
    it.w = w * 10;
    it.h = h * 10;
    it.ownerTable = -1;
    it.text = text;
    it.editShape().scale = {100, 100};
    return it;
}

QImage solid(int w, int h, const QColor& c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Draws `it` as the pane does; the drawing may write into it (its crop frame).
QImage drawInto(LayoutItem& it, QSize size = QSize(300, 300), const OutputState& out = OutputState(),
                ViewState view = ViewState())
{
    // The whole image starts as Paper and smoothing is off, so a pixel holds either a drawn colour
    // or the paper and can be compared without tolerance. With smoothing on, edges would hold
    // blends that match neither.
    QImage img(size, QImage::Format_RGB32);
    img.fill(Paper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    MojiZukei_Out(p, it, view, out);
    return img;
}

// Takes the item by value, so the crop frame written during drawing is lost with the copy and the
// caller can draw the same item again from its first state. Use drawInto to look at what the
// drawing wrote.
QImage drawOne(LayoutItem it, QSize size = QSize(300, 300), const OutputState& out = OutputState(),
               ViewState view = ViewState())
{
    return drawInto(it, size, out, view);
}

// The checksum PNG chunks carry, worked bit by bit from the low end: it starts with all bits set
// and is inverted at the end.
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        // The cast matters where char is signed: a byte such as 0x89 would otherwise be
        // sign-extended and disturb the upper 24 bits. Below, 0u minus the low bit is either 0 or
        // all ones, so the polynomial is mixed in only when that bit is set.
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header claims `w` × `h` pixels, with almost nothing behind it.
QByteArray lyingPng(quint32 w, quint32 h)
{
    auto be32 = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (24 - 8 * i)) & 0xFF);
        return b;
    };
    auto chunk = [&](const QByteArray& type, const QByteArray& data) {
        return be32(quint32(data.size())) + type + data + be32(crc32(type + data));
    };
    QByteArray ihdr = be32(w) + be32(h);
    ihdr += QByteArray::fromHex("0802000000"); // 8-bit RGB
    const QByteArray idat = qCompress(QByteArray(1000, '\0')).mid(4);
    return QByteArray::fromHex("89504e470d0a1a0a") + chunk("IHDR", ihdr) + chunk("IDAT", idat) + chunk("IEND", {});
}

// Counts exact matches, each comparison adding 0 or 1. A result of 300 * 300 on the default image
// size therefore means that nothing at all was drawn.
int countColour(const QImage& img, const QColor& c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

struct PictureTest : ::testing::Test {
    QTemporaryDir dir;
    FakePrompter ask;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The environment is shared by the whole process, so the test's folder and prompter are
        // put in before anything is drawn. Relative picture names then resolve inside the
        // temporary folder, and messages are recorded in `ask`.
        pictureEnvironment().programFolder = dir.path();
        pictureEnvironment().prompter = &ask;
        pictureEnvironment().deviceTransferFailed = false;
        clearScreenCopies();
    }
    void TearDown() override
    {
        // The environment holds a pointer to this fixture's prompter, which dies with the fixture.
        // Resetting it here keeps later tests from reaching a destroyed object, and dropping the
        // screen copies keeps them from seeing this test's pictures.
        pictureEnvironment() = PictureEnvironment();
        clearScreenCopies();
    }
    // QImage picks the file format from the suffix of the name. The check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    QString save(const QImage& img, const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(img.save(path)) << name.toStdString();
        return path;
    }
    // The file is closed when `f` goes out of scope, so the bytes are on disk before the caller
    // uses the returned path. Writing to an existing name replaces its content.
    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
};

} // namespace

TEST(PictureNames, FileNameTest)
{
    const struct {
        const char* name;
        int16_t result;
    } cases[] = {
        {"photo", 0},     {"photo.jpg", 1},    {"photo.JPEG", 2},   {"logo.Gif", 3},
        {"mark.bmp", 4},  {"photo.png", 5},    {"scan.tif", 5},     {"a.jpg.zbm", 1},
        {"b.bmp.jpg", 1}, {"/x/y.z/photo", 5}, {"pic.jpeg.gif", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckGazouFileName(QString::fromUtf8(c.name)), c.result) << c.name;
    EXPECT_TRUE(isAcceptedPictureName(QStringLiteral("photo.png")));
    EXPECT_FALSE(isAcceptedPictureName(QStringLiteral("notes.txt")));
}

TEST(PictureNames, PathsHangFromTheProgramFolderUnlessAbsolute)
{
    // An absolute path is kept whatever the program folder is. A relative one is joined to it,
    // with backslashes turned into slashes.
    EXPECT_EQ(resolvePicturePath(QStringLiteral("/srv/写真.jpg"), QStringLiteral("/opt/r")),
              QStringLiteral("/srv/写真.jpg"));
    EXPECT_EQ(resolvePicturePath(QStringLiteral("EnGazou\\写真.bmp"), QStringLiteral("/opt/r")),
              QStringLiteral("/opt/r/EnGazou/写真.bmp"));
    EXPECT_EQ(resolvePicturePath(QStringLiteral("GazouTmp/a.bmp"), QStringLiteral("/opt/r")),
              QStringLiteral("/opt/r/GazouTmp/a.bmp"));
}

TEST(PictureNames, TurnedAndPaintCopyNames)
{
    // The name is split at the first dot after the last separator, so "photo.x.jpg" gives "photo"
    // and ".x.jpg", and the dot in the folder "a.b" plays no part. Backslashes count as separators
    // too.
    EXPECT_EQ(pictureBaseName(QStringLiteral("/a.b/photo.x.jpg")), QStringLiteral("photo"));
    EXPECT_EQ(pictureExtension(QStringLiteral("/a.b/photo.x.jpg")), QStringLiteral(".x.jpg"));
    EXPECT_EQ(pictureExtension(QStringLiteral("C:\\pics\\photo")), QString());
    // Angle and size limit are both part of the name, so turns of one picture by other angles or
    // limits get files of their own.
    EXPECT_EQ(turnedPictureName(QStringLiteral("/w"), QStringLiteral("/p/photo.jpg"), 90, 700),
              QStringLiteral("/w/photo_DobraX90_700.bmp"));
    // The paint program's copy is lossless, and named for its format.
    struct Case {
        const char* from;
        const char* copy;
    };
    // A .png or .bmp source keeps its extension with its own spelling, as "logo.BMP" shows; the
    // other names here, including one without an extension, get .bmp.
    for (const Case& c : {Case{"/p/photo.jpg", "/w/photo_DobraXP.bmp"}, Case{"/p/photo.JPEG", "/w/photo_DobraXP.bmp"},
                          Case{"/p/anim.gif", "/w/anim_DobraXP.bmp"}, Case{"/p/scan.png", "/w/scan_DobraXP.png"},
                          Case{"/p/logo.BMP", "/w/logo_DobraXP.BMP"}, Case{"/p/mark.zbm", "/w/mark_DobraXP.bmp"},
                          Case{"/p/raw", "/w/raw_DobraXP.bmp"}})
        EXPECT_EQ(paintCopyName(QStringLiteral("/w"), QString::fromUtf8(c.from)), QString::fromUtf8(c.copy)) << c.from;
    // A copy of a copy gains one more P instead of a second suffix, so its name differs from its
    // source and does not overwrite it.
    const QString once = paintCopyName(QStringLiteral("/w"), QStringLiteral("/p/photo.jpg"));
    EXPECT_EQ(paintCopyName(QStringLiteral("/w"), once), QStringLiteral("/w/photo_DobraXPP.bmp"));
}

TEST(PictureNames, TurnLimitByModifier)
{
    // One modifier multiplies the base of 700 by 2, 3 or 4, depending on which it is. Combinations
    // do not add up: two or three together fall back to 700.
    EXPECT_EQ(turnSizeLimit(false, false, false), 700);
    EXPECT_EQ(turnSizeLimit(true, false, false), 1400);
    EXPECT_EQ(turnSizeLimit(false, true, false), 2100);
    EXPECT_EQ(turnSizeLimit(false, false, true), 2800);
    EXPECT_EQ(turnSizeLimit(true, true, false), 700);
    EXPECT_EQ(turnSizeLimit(true, true, true), 700);
}

TEST(PictureTurning, QuarterTurnPutsTheLeftColumnOnTopFromTheBottomUp)
{
    // Each pixel gets a colour of its own, so a pixel taken from the wrong place cannot match by
    // chance. Red and green hold the low bytes of x and y, blue the rest: (300, 260) becomes (44,
    // 4, 17).
    QImage src(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            src.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + (y / 256)));
    const QImage turned = turnPicture(src, 90);
    ASSERT_EQ(turned.size(), QSize(480, 640));
    // Column x of the top row comes from row 479 - x of the left column, so x = 0 reads the
    // bottom-left corner: a clockwise turn. ASSERT stops at the first wrong pixel instead of
    // reporting up to 480.
    for (int x = 0; x < 480; ++x)
        ASSERT_EQ(turned.pixel(x, 0), src.pixel(0, 479 - x)) << x;
    // 270 degrees: the top row is the right column read from the top down.
    const QImage back = turnPicture(src, 270);
    ASSERT_EQ(back.size(), QSize(480, 640));
    for (int x = 0; x < 480; ++x)
        ASSERT_EQ(back.pixel(x, 0), src.pixel(639, x)) << x;
    const QImage half = turnPicture(src, 180);
    EXPECT_EQ(half.pixel(0, 0), src.pixel(639, 479));
    EXPECT_EQ(half.pixel(639, 479), src.pixel(0, 0));
}

TEST(PictureTurning, SizeLimitKeepsTheProportion)
{
    EXPECT_EQ(limitPictureSize(solid(1000, 500, Red), 700).size(), QSize(700, 350));
    EXPECT_EQ(limitPictureSize(solid(500, 1400, Red), 700).size(), QSize(250, 700));
    EXPECT_EQ(limitPictureSize(solid(710, 300, Red), 700).size(), QSize(710, 300)); // within ten pixels
}

TEST_F(PictureTest, ClippedEllipseShowsThePictureInsideAndThePaperOutside)
{
    const QString file = save(solid(100, 100, Red), QStringLiteral("red.png"));
    LayoutItem it = picture(file, 20, 20, 100, 100);
    it.editShape().clipShape = 3;
    it.editShape().drawMode = 80;
    LayoutItem drawn = it;
    const QImage img = drawInto(drawn);
    // The default crop frame: 80 % of the picture, centred.
    EXPECT_EQ(drawn.shape().crop, (std::array<int16_t, 4>{10, 10, 80, 80}));
    EXPECT_EQ(img.pixelColor(70, 70), Red); // centre
    EXPECT_EQ(img.pixelColor(70, 32), Red); // just inside the top of the ellipse
    EXPECT_EQ(img.pixelColor(33, 33), Paper); // the crop frame's corner lies outside the ellipse
    EXPECT_EQ(img.pixelColor(25, 70), Paper); // the picture outside the crop frame
    EXPECT_EQ(img.pixelColor(115, 115), Paper);
    // Roughly the ellipse's area, pi/4 of the 80 x 80 frame.
    EXPECT_NEAR(countColour(img, Red), 3.14159 / 4 * 80 * 80, 150);
}

TEST_F(PictureTest, ShadowRingsAreAtMostThirteen)
{
    const QString file = save(solid(200, 200, Red), QStringLiteral("red.png"));
    LayoutItem it = picture(file, 20, 20, 200, 200);
    it.editShape().clipShape = 1;
    it.editShape().drawMode = 100;
    it.editShape().options[0] = QStringLiteral("1");
    const auto greysRightOfPicture = [&](int16_t shadowSize) {
        LayoutItem drawn = it;
        drawn.editShape().shadowSize = shadowSize;
        const QImage img = drawOne(drawn);
        QSet<QRgb> greys;
        for (int x = 220; x < 300; ++x)
            if (img.pixelColor(x, 120) != Paper)
                greys.insert(img.pixel(x, 120));
        // Nothing of the shadow shows left of the picture.
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(img.pixelColor(x, 120), Paper);
        return greys;
    };
    // n = size × (200 + 200) ÷ 2000 + 1 = 40: 13 rings.
    EXPECT_EQ(greysRightOfPicture(195).size(), 13u);
    // Size 0: one ring, drawn black.
    const QSet<QRgb> one = greysRightOfPicture(0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(QColor(*one.begin()), QColor(0, 0, 0));
}

TEST_F(PictureTest, BlurredEdgeShowsOnAllFourSides)
{
    const QString file = save(solid(100, 100, Red), QStringLiteral("red.png"));
    LayoutItem it = picture(file, 50, 50, 100, 100);
    it.editShape().clipShape = 1;
    it.editShape().drawMode = 100;
    it.editShape().options[0] = QStringLiteral("2");
    it.editShape().shadowSize = 100;
    const QImage img = drawOne(it);
    for (QPoint p : {QPoint(47, 100), QPoint(152, 100), QPoint(100, 47), QPoint(100, 152)}) {
        const QColor c = img.pixelColor(p);
        EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue()) << p.x() << "," << p.y();
    }
}

TEST_F(PictureTest, TintedPictureInkAndFill)
{
    QImage art = solid(100, 100, White);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x)
            art.setPixel(x, y, qRgb(0, 0, 0));
    const QString file = save(art, QStringLiteral("gaiji.bmp"));
    LayoutItem it = picture(file, 0, 0, 100, 100);
    it.tinted = 1;
    it.color = 0x0000FF; // red ink
    QImage img = drawOne(it);
    EXPECT_EQ(img.pixelColor(20, 50), Red);
    EXPECT_EQ(img.pixelColor(80, 50), White);
    // White ink: drawn white on the fill colour.
    it.color = 0xFFFFFF;
    it.editShape().fillColor = 0x00A000;
    img = drawOne(it);
    EXPECT_EQ(img.pixelColor(20, 50), White);
    EXPECT_EQ(img.pixelColor(80, 50), QColor(0, 160, 0));
}

TEST_F(PictureTest, AspectKeepsTheFramesLongerSide)
{
    const QString file = save(solid(200, 100, Red), QStringLiteral("wide.png"));
    // The 200 × 100 picture becomes 100 × 50 and sits at the top of its square frame, not in the
    // middle: row 49 is its last and row 50 is paper.
    const QImage img = drawOne(picture(file, 0, 0, 100, 100));
    EXPECT_EQ(img.pixelColor(99, 49), Red);
    EXPECT_EQ(img.pixelColor(50, 50), Paper);
    // Here the frame already has the picture's proportion, so it is filled to its last pixel (49,
    // 99), and x = 50 is the first column outside.
    const QImage upright = drawOne(picture(save(solid(100, 200, Red), QStringLiteral("tall.png")), 0, 0, 50, 100));
    EXPECT_EQ(upright.pixelColor(49, 99), Red);
    EXPECT_EQ(upright.pixelColor(50, 50), Paper);
}

TEST_F(PictureTest, OutlineIsInDevicePixelsAtAnyScale)
{
    const QString file = save(solid(100, 100, White), QStringLiteral("white.png"));
    LayoutItem it = picture(file, 10, 10, 50, 50);
    it.editShape().pictureFrameWidth = 3;
    ViewState big;
    big.ViewScale = 2;
    const QImage img = drawOne(it, QSize(300, 300), OutputState(), big);
    // At scale 2 the picture covers 20..119; its outline stays about 3 pixels wide.
    int dark = 0;
    for (int x = 10; x < 40; ++x)
        dark += img.pixelColor(x, 60) == QColor(0, 0, 0);
    EXPECT_GE(dark, 2);
    EXPECT_LE(dark, 4);
    EXPECT_EQ(img.pixelColor(60, 60), White);
}

TEST_F(PictureTest, SelectedPictureGetsItsFrameOnScreenOnly)
{
    const QString file = save(solid(50, 50, Red), QStringLiteral("red.png"));
    LayoutItem it = picture(file, 40, 40, 50, 50);
    it.selected = 1;
    const QImage pane = drawOne(it);
    EXPECT_NE(pane.pixelColor(37, 60), Paper); // the dashed frame 3 pixels outside
    OutputState bitmap;
    bitmap.target = OutputTarget::Bitmap;
    EXPECT_EQ(drawOne(it, QSize(300, 300), bitmap).pixelColor(37, 60), Paper);
}

TEST_F(PictureTest, MissingFileAndFolderNames)
{
    LayoutItem gone = picture(dir.filePath(QStringLiteral("gone.png")), 10, 10, 50, 50);
    gone.editShape().pictureFrameWidth = 2;
    gone.selected = 1;
    EXPECT_EQ(countColour(drawOne(gone), Paper), 300 * 300);
    EXPECT_TRUE(ask.shown.isEmpty());

    EXPECT_EQ(countColour(drawOne(picture(QStringLiteral("  "), 10, 10, 50, 50)), Paper), 300 * 300);
    EXPECT_TRUE(ask.shown.isEmpty());

    drawOne(picture(QStringLiteral("LayoutData/画像/"), 10, 10, 50, 50));
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(ask.shown[0].message, QStringLiteral("画像ファイル名を設定してください。"));
}

TEST_F(PictureTest, RelativeNamesAreFoundInTheProgramFolder)
{
    // The folder has to exist first, since saving an image does not create it. The item then names
    // the file with a backslash, which must still lead into the program folder.
    QDir(dir.path()).mkpath(QStringLiteral("EnGazou"));
    save(solid(40, 40, Red), QStringLiteral("EnGazou/赤.png"));
    const QImage img = drawOne(picture(QStringLiteral("EnGazou\\赤.png"), 10, 10, 40, 40));
    EXPECT_EQ(img.pixelColor(30, 30), Red);
}

TEST_F(PictureTest, DamagedFilesDrawNothingAndNeverCrash)
{
    // A text file under a picture's name.
    const QString text = writeBytes(QStringLiteral("note.bmp"), "this is not a bitmap\n");
    LayoutItem it = picture(text, 10, 10, 50, 50);
    it.editShape().pictureFrameWidth = 1;
    QImage img = drawOne(it);
    EXPECT_EQ(countColour(img, Red), 0);

    // A JPEG cut off half way: whatever decodes is drawn, nothing more.
    QByteArray jpeg;
    {
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        solid(200, 200, Red).save(&b, "JPEG");
    }
    const QString cut = writeBytes(QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() / 2));
    drawOne(picture(cut, 10, 10, 100, 100));

    // A header claiming 30000 × 30000 pixels with next to nothing behind it.
    const QString huge = writeBytes(QStringLiteral("huge.png"), lyingPng(30000, 30000));
    EXPECT_EQ(pictureFileSize(huge), QSize(30000, 30000));
    EXPECT_TRUE(decodePicture(huge).isNull());
    img = drawOne(picture(huge, 10, 10, 100, 100));
    EXPECT_EQ(countColour(img, Paper), 300 * 300);
    EXPECT_TRUE(ask.shown.isEmpty());

    // On a printer page the same picture cannot be put down: the user is told it
    // is too large (not that it is enlarged too much) and the job is to stop.
    OutputState printer;
    printer.target = OutputTarget::Device;
    printer.deviceWidth = 300;
    printer.deviceHeight = 300;
    drawOne(picture(huge, 10, 10, 100, 100), QSize(300, 300), printer);
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(ask.shown[0].message, QStringLiteral("エラーが発生しました。画像サイズが大きすぎる可能性があります。"));
    EXPECT_EQ(ask.shown[0].first, QStringLiteral("ＯＫ"));
    EXPECT_TRUE(takePictureTransferFailure());
    EXPECT_FALSE(takePictureTransferFailure());
    // A file that does not decode is left out of the print without a word, as
    // on the screen; the job goes on.
    drawOne(picture(cut, 10, 10, 100, 100), QSize(300, 300), printer);
    const QString junk = writeBytes(QStringLiteral("junk.jpg"), QByteArray("\xff\xd8\xff\xe0 not really"));
    drawOne(picture(junk, 10, 10, 100, 100), QSize(300, 300), printer);
    EXPECT_EQ(ask.shown.size(), 1);
    EXPECT_FALSE(takePictureTransferFailure());
}

TEST_F(PictureTest, ScreenCopiesAreReusedUntilTheFileChanges)
{
    const QString file = save(solid(400, 300, Red), QStringLiteral("photo.png"));
    const QImage first = screenCopy(file, QSize(40, 30));
    ASSERT_EQ(first.size(), QSize(40, 30));
    // Equal cache keys mean that both results share the same image data, so the second call
    // decoded and scaled nothing.
    EXPECT_EQ(screenCopy(file, QSize(40, 30)).cacheKey(), first.cacheKey());
    // The paint program wrote a new picture: the next drawing shows it.
    save(solid(400, 300, White), QStringLiteral("photo.png"));
    QFile(file).setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    EXPECT_EQ(screenCopy(file, QSize(40, 30)).pixelColor(20, 15), White);
}

using PictureSession = SessionFixture;

TEST_F(PictureSession, FirstRepaintKeepsTheDefaultCropFrameInThePage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(solid(100, 100, Red).save(file));
    LayoutItem it = picture(file, 20, 20, 100, 100);
    it.editShape().clipShape = 1;
    it.editShape().drawMode = 50;
    s.doc.Items = {it};
    view.ViewScale = 2;
    QImage img(800, 800, QImage::Format_RGB32);
    QPainter p(&img);
    Show_Layout(p, s, view, GridSettings(), nullptr);
    EXPECT_EQ(s.doc.Items[0].shape().crop, (std::array<int16_t, 4>{25, 25, 50, 50}));

    // The visible crop frame is what a click hits.
    s.Reset_MojiSel();
    view.ViewScale = 1;
    selectRange(s, view, QPoint(25, 25), QPoint(25, 25), MouseButton::Left);
    EXPECT_TRUE(s.SelectedItems.isEmpty());
    selectRange(s, view, QPoint(70, 70), QPoint(70, 70), MouseButton::Left);
    EXPECT_EQ(s.SelectedItems, QList<int16_t>{1});
}

namespace {

// A camera frame past the pixels the program holds decoded (here 8,200 ×
// 8,200, 67 megapixels) is drawn whenever its output needs only the JPEG
// decoder's half, quarter or eighth; only a picture that must be decoded whole
// stays out.
TEST(PictureFiles, AHugeJpegDecodesAtTheScaleItsOutputNeeds)
{
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("frame.jpg"));
    {
        QImage frame(8200, 8200, QImage::Format_Grayscale8);
        frame.fill(128);
        ASSERT_TRUE(frame.save(jpeg, "JPEG", 50));
    }
    ASSERT_GT(qint64(8200) * 8200, ramidoku::MaxPicturePixels);
    const QImage card = ramidoku::decodePictureAtLeast(jpeg, QSize(1000, 1000));
    ASSERT_FALSE(card.isNull());
    EXPECT_GE(card.width(), 1000);
    EXPECT_LE(qint64(card.width()) * card.height(), ramidoku::MaxPicturePixels);
    EXPECT_EQ(ramidoku::decodeScreenCopy(jpeg, QSize(800, 800)).size(), QSize(800, 800));
    // Wanted at every pixel, it is more than the program holds.
    EXPECT_TRUE(ramidoku::decodePictureAtLeast(jpeg, QSize(8200, 8200)).isNull());
}

} // namespace
