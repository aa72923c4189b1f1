// Codes: contents checked as their standards want them, the postal customer
// barcode against the standard's worked example, drawing into a frame with
// whole-pixel modules, the copy for other readers, and a template's code
// filled from its frame.
#include "canvas/code_commands.h"
#include "canvas/code_symbols.h"
#include "canvas/item_renderer.h"
#include "canvas/page_renderer.h"
#include "document/document_session.h"
#include "support/fake_prompter.h"
#include "text/template_frames.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace ramidoku;

namespace {

struct ContentCase {
    CodeKind kind;
    const char* typed;
    const char* kept; // nullptr: refused
    const char* message; // the refusal
};

} // namespace

TEST(CodeContent, EachKindTakesWhatItsStandardAllows)
{
    const ContentCase cases[] = {
        {CodeKind::Jan13, "4901234567894", "4901234567894", ""},
        {CodeKind::Jan13, "490123456789", "4901234567894", ""}, // check digit added
        {CodeKind::Jan13, "４９０１２３４５６７８９４", "4901234567894", ""}, // full-width digits
        {CodeKind::Jan13, "4901234567890", nullptr,
         "JAN-13 のチェックデジットが正しくありません。正しい番号は「4901234567894」です。"},
        {CodeKind::Jan13, "49012345", nullptr,
         "JAN-13 のコードは 13 けたの数字です（チェックデジットを除けば 12 けた）。"},
        {CodeKind::Jan8, "4901234", "49012347", ""},
        {CodeKind::Jan8, "49012342", nullptr,
         "JAN-8 のチェックデジットが正しくありません。正しい番号は「49012347」です。"},
        {CodeKind::Postal, "100-0013 1-3-2-503", "100-0013 1-3-2-503", ""},
        {CodeKind::Postal, "1000013", "1000013", ""},
        {CodeKind::Postal, "100-001", nullptr, "郵便番号は 7 けたの数字で書いてください（例：100-0013 1-3-2-503）。"},
        {CodeKind::Postal, "1000013 1-3-2-5#3", nullptr,
         "住所表示番号に使える文字は数字、英大文字と「-」です（「#」は使えません）。"},
        {CodeKind::Nw7, "A40156B", "A40156B", ""},
        {CodeKind::Nw7, "40156", "40156", ""},
        {CodeKind::Nw7, "40X56", nullptr,
         "NW-7 に使える文字は数字と - $ : / . + です（始めと終わりには A〜D も使えます）。"},
        {CodeKind::Itf, "12345678", "12345678", ""},
        {CodeKind::Itf, "1234567", nullptr, "ITF のコードは偶数けたの数字です。"},
        {CodeKind::Code128, "RAMIDOKU-0012", "RAMIDOKU-0012", ""},
        {CodeKind::Qr, "受付番号 0012", "受付番号 0012", ""},
        {CodeKind::Qr, "", nullptr, "コードの内容を入れてください。"},
        {CodeKind::Qr, "😀", nullptr, "コードの内容に保存できない文字「😀」があります。"},
    };
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const CodeCheck r = checkCodeContent(c.kind, QString::fromUtf8(c.typed));
        if (c.kept) {
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
            EXPECT_EQ(r.content, QString::fromUtf8(c.kept));
        } else {
            EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        }
    }
    // The encoder's own limit: too much for the largest QR code.
    const CodeCheck tooMuch = checkCodeContent(CodeKind::Qr, QString(8000, u'A'));
    EXPECT_TRUE(tooMuch.message.startsWith(QStringLiteral("QRコード に入れるには内容が長すぎます")));
}

TEST(CodeContent, JanCheckDigitsAreModuloTenWeightThree)
{
    EXPECT_EQ(janCheckDigit(QStringLiteral("494256301234")), 1); // the textbook example: a sum of 89
    EXPECT_EQ(janCheckDigit(QStringLiteral("490123456789")), 4);
    EXPECT_EQ(janCheckDigit(QStringLiteral("4901234")), 7);
}

// The standard's worked example: 東京都千代田区霞が関1丁目3番2号 郵便プラザ503室 is
// 〒100-0013 and the address number 1-3-2-503, padded with CC4 to thirteen
// characters, check digit 9; every character three bars of four kinds.
TEST(PostalBarcode, TheBarsAreThoseOfTheStandardsExample)
{
    const std::optional<CodeSymbol> symbol = encodeCode(CodeKind::Postal, QStringLiteral("100-0013 1-3-2-503"));
    ASSERT_TRUE(symbol.has_value());
    // Long (1), semi-long up (2), semi-long down (3) and timing (4) bars, by
    // what each bar covers of the three rows.
    QMap<double, std::pair<double, double>> spans; // x → (top, bottom)
    for (const QRectF& b : symbol->bars) {
        const auto known = spans.constFind(b.left());
        spans[b.left()] = known == spans.constEnd()
                              ? std::pair{b.top(), b.bottom()}
                              : std::pair{std::min(known->first, b.top()), std::max(known->second, b.bottom())};
    }
    const double top = spans.first().first, bottom = spans.first().second;
    QString bars;
    for (const auto& [upper, lower] : spans) {
        const bool up = upper <= top + 0.01, down = lower >= bottom - 0.01;
        bars += up && down ? u'1' : up ? u'2' : down ? u'3' : u'4';
    }
    const QMap<QString, QString> table{{"0", "144"}, {"1", "114"}, {"2", "132"}, {"3", "312"},
                                       {"4", "123"}, {"5", "141"}, {"6", "321"}, {"7", "213"},
                                       {"8", "231"}, {"9", "411"}, {"-", "414"}, {"CC4", "432"}};
    QString expected = QStringLiteral("13"); // start
    for (const char* c : {"1", "0", "0", "0", "0", "1",   "3",   "1",   "-",   "3", "-",
                          "2", "-", "5", "0", "3", "CC4", "CC4", "CC4", "CC4", "9"})
        expected += table.value(QString::fromLatin1(c));
    expected += QStringLiteral("31"); // stop
    EXPECT_EQ(bars.size(), 67);
    EXPECT_EQ(bars, expected);
}

TEST(CodeDrawing, ModulesLandOnWholePixelsOnARaster)
{
    const std::optional<CodeSymbol> qr = encodeCode(CodeKind::Qr, QStringLiteral("0012"));
    ASSERT_TRUE(qr.has_value());
    EXPECT_EQ(qr->width, qr->height);
    EXPECT_EQ(qr->width, 21 + 8); // version 1 and its quiet zone of four modules a side
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    {
        QPainter p(&image);
        drawCodeSymbol(p, *qr, QRectF(7.3, 3.6, 290, 290), Qt::black, QStringLiteral("ＭＳ ゴシック"), true);
    }
    // 290 / 29 = 10 pixels a module: every pixel is pure black or white inside,
    // nothing grey at a module's edge.
    int grey = 0, black = 0;
    for (int y = 10; y < 290; ++y)
        for (int x = 10; x < 290; ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == qRgb(0, 0, 0))
                ++black;
            else if (c != qRgb(255, 255, 255) && c != qRgb(255, 0, 0))
                ++grey;
        }
    EXPECT_EQ(grey, 0);
    EXPECT_EQ(black % 100, 0); // whole modules of 10 × 10
    EXPECT_GT(black, 0);
}

TEST(CodeDrawing, ABarCodeFillsItsFrameWithItsTextUnder)
{
    // A frame twice as wide as high: the bars are made as tall as it allows.
    const std::optional<CodeSymbol> jan = encodeCode(CodeKind::Jan13, QStringLiteral("4901234567894"), 0.5);
    ASSERT_TRUE(jan.has_value());
    EXPECT_NEAR(jan->height / jan->width, 0.5, 0.02);
    QStringList texts;
    for (const CodeSymbol::Text& t : jan->texts)
        texts << t.text;
    EXPECT_EQ(texts.join(u' '), QStringLiteral("4 901234 567894"));
    const std::optional<CodeSymbol> postal = encodeCode(CodeKind::Postal, QStringLiteral("1000013"), 0.5);
    EXPECT_TRUE(postal->texts.isEmpty());
}

TEST(CodeCopy, AReaderThatKnowsNoCodesGetsAOneBitPictureOfTheFramesShape)
{
    QTemporaryDir tmp;
    const CodeSpec code{CodeKind::Code128, QStringLiteral("RAMIDOKU-0012"), 0};
    const QString path = writeCodeCopy(code, 0.4, QStringLiteral("ＭＳ ゴシック"), tmp.path());
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral(".bmp")));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.depth(), 1);
    EXPECT_NEAR(double(image.height()) / image.width(), 0.4, 0.01);
    // The same code at the same proportions shares its file.
    EXPECT_EQ(writeCodeCopy(code, 0.4, QStringLiteral("ＭＳ ゴシック"), tmp.path()), path);
    EXPECT_NE(writeCodeCopy(code, 0.5, QStringLiteral("ＭＳ ゴシック"), tmp.path()), path);
    EXPECT_TRUE(writeCodeCopy({CodeKind::Jan13, QStringLiteral("12"), 0}, 0.4, QString(), tmp.path()).isEmpty());

    // A copy a full disk cut short (empty, or half its bytes) is drawn again whole.
    const QByteArray whole = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (const QByteArray& left : {QByteArray(), whole.left(whole.size() / 2)}) {
        QFile cut(path);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cut.write(left);
        cut.close();
        EXPECT_EQ(writeCodeCopy(code, 0.4, QStringLiteral("ＭＳ ゴシック"), tmp.path()), path);
        QFile again(path);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), whole) << left.size();
    }
    // A folder it cannot write into gives no copy, and so no code.
    const QString locked = tmp.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (::geteuid() != 0) {
        EXPECT_TRUE(writeCodeCopy(code, 0.4, QStringLiteral("ＭＳ ゴシック"), locked).isEmpty());
    }
    EXPECT_TRUE(
        writeCodeCopy(code, 0.4, QStringLiteral("ＭＳ ゴシック"), QStringLiteral("/dev/null/EnGazou")).isEmpty());
}

TEST(CodeItems, AreStoredAsPicturesWithTheirCodeInTheSpareStrings)
{
    QTemporaryDir tmp;
    const LayoutItem it
        = makeCodeItem({CodeKind::Qr, QStringLiteral("0012"), 3}, codeFrame(CodeKind::Qr, {0, 0, 3000, 2000}),
                       QStringLiteral("ＭＳ ゴシック"), 0, tmp.path());
    EXPECT_TRUE(it.is(ItemKind::Picture));
    EXPECT_EQ(it.x, 500);
    EXPECT_EQ(it.w, 2000);
    EXPECT_EQ(it.h, 2000);
    EXPECT_EQ(it.spare()[0], QStringLiteral("RAMIDOKU-CODE 1"));
    EXPECT_EQ(it.spare()[1], QStringLiteral("qr"));
    EXPECT_EQ(it.spare()[2], QStringLiteral("0012"));
    EXPECT_EQ(it.spare()[3], QStringLiteral("3"));
    EXPECT_TRUE(QFileInfo(it.text).isFile());
    LayoutItem picture = it;
    picture.editSpare() = {};
    EXPECT_FALSE(codeOf(picture).has_value());
    EXPECT_TRUE(isPlainPicture(picture));
}

// A template's code takes its content from its frame's wording when the
// template is filled; a code whose frame has no wording goes with the frame.
TEST(CodeItems, ATemplatesCodeIsFilledFromItsFrame)
{
    ramidoku::testing::FakePrompter ask;
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s(ask, pane, host);
    s.doc.Items = {
        makeCodeItem({CodeKind::Qr, QStringLiteral("0000"), 3}, {0, 0, 100, 100}, QString(), 0, QString()),
        makeCodeItem({CodeKind::Jan13, QStringLiteral("4901234567894"), 4}, {0, 0, 300, 100}, QString(), 0, QString()),
        makeCodeItem({CodeKind::Code128, QStringLiteral("FIXED"), 0}, {0, 0, 300, 100}, QString(), 0, QString())};
    pane.setText(QStringLiteral("|1|山田\r\n|3|受付\r\n0042\r\n|4|\r\n|E|"));
    fillCodesFromFrames(s);
    ASSERT_EQ(s.doc.ItemCount(), 2);
    const std::optional<CodeSpec> qr = codeOf(s.doc.item(1));
    EXPECT_EQ(qr->content, QStringLiteral("受付 0042"));
    EXPECT_EQ(qr->sourceFrame, 0);
    EXPECT_EQ(codeOf(s.doc.item(2))->content, QStringLiteral("FIXED"));
}

namespace {

// The left edges of the dark runs along the middle row of the ink of `image`,
// and the ink's left and right ends, in pixels.
struct InkRow {
    QList<int> edges;
    int left = -1, right = -1;
};
InkRow inkAlongMiddle(const QImage& image)
{
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                break;
            }
    InkRow row;
    if (bottom < 0)
        return row;
    const int y = (top + bottom) / 2;
    bool dark = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool d = qGray(image.pixel(x, y)) < 128;
        if (d && !dark)
            row.edges.append(x);
        if (d) {
            row.right = x;
            if (row.left < 0)
                row.left = x;
        }
        dark = d;
    }
    return row;
}

} // namespace

// The customer barcode prints at its 10-point size (bars 1.2 mm apart) in any
// frame, which only places it; a JAN stays within its magnifications 0.8 to
// 2.0, and a frame that asks for more is told.
TEST(CodeSize, TheStandardsSizeWhateverTheFrame)
{
    QTemporaryDir tmp;
    struct Case {
        CodeKind kind;
        const char* content;
        double frameMm; // the frame's width; its height is 0.4 of it
        double inkMm; // the printed width the standard gives
        bool told;
    };
    const double dpi = 300, pxPerMm = dpi / 25.4;
    for (const Case& c : {Case{CodeKind::Postal, "100-0013 1-3-2-503", 75, 66 * 1.2 + 0.6, false},
                          Case{CodeKind::Postal, "100-0013 1-3-2-503", 120, 66 * 1.2 + 0.6, false},
                          Case{CodeKind::Jan13, "4901234567894", 160, 95 * 0.66, true},
                          Case{CodeKind::Jan13, "4901234567894", 15, 95 * 0.264, true}}) {
        LayoutDocument doc;
        doc.PaperWidthMm = 210;
        doc.PaperHeightMm = 297;
        doc.LayoutAreaHeight = 640;
        const double mmPerPixel = 297.0 / 640;
        const int32_t w = int32_t(c.frameMm / mmPerPixel * 10), h = int32_t(0.4 * w);
        const LayoutItem it = makeCodeItem({c.kind, QString::fromLatin1(c.content), 0}, {300, 300, 300 + w, 300 + h},
                                           QStringLiteral("ＭＳ ゴシック"), 0, tmp.path());
        doc.Items = {it};
        const std::string where = std::string(c.content) + " in " + std::to_string(int(c.frameMm)) + " mm";
        EXPECT_EQ(!codeSizeNote(it, mmPerPixel).isEmpty(), c.told) << where;
        const InkRow row = inkAlongMiddle(renderPageImage(doc, dpi));
        ASSERT_GE(row.edges.size(), 20) << where;
        if (c.kind == CodeKind::Postal) {
            const double pitchMm = double(row.edges.last() - row.edges.first()) / (row.edges.size() - 1) / pxPerMm;
            EXPECT_NEAR(pitchMm, 1.2, 0.02) << where;
        } else {
            // From the first guard bar to the last.
            EXPECT_NEAR((row.right - row.left + 1) / pxPerMm, c.inkMm, 0.5) << where;
        }
    }
}
