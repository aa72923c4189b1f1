// Photos in PDFs and pages: a PDF keeps no more pixels of a photo than its
// resolution at the photo's printed size (600 dpi, another resolution, or every
// pixel), and a page decoded on one core or on two shows the same pixels.
#include "canvas/page_renderer.h"
#include "canvas/picture_decoding.h"
#include "canvas/picture_files.h"
#include "paint/jpeg_pass_through.h"
#include "print/print_job.h"
#include "support/case_names.h"
#include "support/fake_prompter.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace ramidoku;
using ramidoku::testing::FakePrompter;

namespace {

QString writePhoto(const QString& path, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(220, 120, 40));
    g.setColorAt(1, QColor(20, 60, 200));
    p.fillRect(img.rect(), g);
    for (int i = 0; i < 40; ++i)
        p.fillRect((i * 97) % size.width(), (i * 61) % size.height(), size.width() / 10, size.height() / 10,
                   QColor::fromHsv(i * 9 % 360, 200, 230));
    p.end();
    QImageWriter w(path, "jpeg");
    w.setQuality(90);
    w.write(img);
    return path;
}

// A photo `widthMm` wide in the top-left corner of an A4 page whose pane is
// 452 × 640 pixels (layout units: tenths of them).
LayoutItem photo(const QString& path, double widthMm, int x = 100, int y = 100)
{
    LayoutItem it;
    it.kind = int16_t(ItemKind::Picture);
    it.ownerTable = -1;
    it.text = path;
    it.x = x;
    it.y = y;
    it.w = int32_t(widthMm / 210.0 * 4520);
    it.h = it.w * 3 / 4;
    it.editShape().scale = {100, 100};
    return it;
}

LayoutDocument a4(QList<LayoutItem> items)
{
    LayoutDocument d;
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    d.PaperColour = 0xFFFFFF;
    d.LayoutAreaHeight = 640;
    for (const LayoutItem& it : items)
        d.Items.append(it);
    return d;
}

// The pixel widths of the pictures in a PDF file.
QList<int> pictureWidthsIn(const QString& pdf)
{
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    QList<int> widths;
    static const QRegularExpression image(QStringLiteral("/Subtype /Image\\s*/Width (\\d+)"));
    for (auto m = image.globalMatch(QString::fromLatin1(bytes)); m.hasNext();)
        widths.append(m.next().captured(1).toInt());
    return widths;
}

struct DpiCase {
    const char* name;
    double dpi; // what the PDF keeps; infinity: every pixel
    double widthMm; // the photo's printed width
    int pixels; // the photo's width in the PDF
};

class PdfPictureTest : public ::testing::TestWithParam<DpiCase> {};

} // namespace

TEST_P(PdfPictureTest, APhotoKeepsNoMorePixelsThanThePdfPrints)
{
    const DpiCase& c = GetParam();
    QTemporaryDir tmp;
    const QString jpeg = writePhoto(tmp.filePath(QStringLiteral("photo.jpg")), QSize(2000, 1500));
    FakePrompter prompter;
    const double before = pdfPictureDpi();
    setPdfPictureDpi(c.dpi);
    const QString out = tmp.filePath(QStringLiteral("page.pdf"));
    const PrintResult r
        = printToPdfFile(a4({photo(jpeg, c.widthMm)}), QSize(452, 640), PrinterSetup(), out, nullptr, prompter);
    setPdfPictureDpi(before);
    ASSERT_EQ(r.outcome, PrintOutcome::Printed);
    EXPECT_EQ(pictureWidthsIn(out), QList<int>{c.pixels});
}

// 20 mm at 600 dpi wants 473 pixels: the decoder's quarter (500) is the fewest
// that hold them; at 300 dpi 237, an eighth (250). A photo printed larger than
// its pixels at the PDF's resolution keeps every pixel.
INSTANTIATE_TEST_SUITE_P(
    Pdf, PdfPictureTest,
    ::testing::Values(DpiCase{"Default600At20mm", 600, 20, 500}, DpiCase{"Dpi300At20mm", 300, 20, 250},
                      DpiCase{"Dpi1200At20mm", 1200, 20, 1000}, DpiCase{"Default600At100mm", 600, 100, 2000},
                      DpiCase{"FullAt20mm", std::numeric_limits<double>::infinity(), 20, 2000}),
    ramidoku::testing::caseNames<DpiCase>([](const DpiCase& c) { return QString::fromLatin1(c.name); }));

TEST(PictureDecoding, OneCoreOrTwoDrawTheSamePage)
{
    QTemporaryDir tmp;
    QList<LayoutItem> items;
    for (int i = 0; i < 6; ++i) {
        const QString jpeg
            = writePhoto(tmp.filePath(QStringLiteral("p%1.jpg").arg(i)), QSize(800 + 40 * i, 600 + 30 * i));
        LayoutItem it = photo(jpeg, 60, 100 + (i % 3) * 1400, 100 + (i / 3) * 1200);
        it.editShape().clipShape = i % 2 ? 3 : 0;
        items.append(it);
    }
    const LayoutDocument doc = a4(items);
    clearScreenCopies();
    setPictureDecodeThreads(1);
    const QImage one = renderPageImage(doc, 150);
    clearScreenCopies();
    setPictureDecodeThreads(2);
    const QImage two = renderPageImage(doc, 150);
    setPictureDecodeThreads(0);
    clearScreenCopies();
    EXPECT_EQ(one, two);
    // Every photo is on the page: a point inside each is not the white paper.
    for (const LayoutItem& it : doc.Items) {
        const double k = 150 / 25.4 * 297 / 6400.0;
        const QPoint inside(int((it.x + it.w / 2) * k), int((it.y + it.h / 2) * k));
        EXPECT_NE(two.pixel(inside), qRgb(255, 255, 255)) << it.text.toStdString();
    }
}

TEST(PictureDecoding, APageDecodesItsPicturesAheadOnMoreThanOneCore)
{
    QTemporaryDir tmp;
    const LayoutDocument doc
        = a4({photo(writePhoto(tmp.filePath(QStringLiteral("a.jpg")), QSize(400, 300)), 30),
              photo(writePhoto(tmp.filePath(QStringLiteral("b.jpg")), QSize(400, 300)), 30, 2000)});
    QImage img(452, 640, QImage::Format_RGB32);
    QPainter p(&img);
    ViewState view;
    view.PaneWidthPx = 452;
    view.PaneHeightPx = 640;
    clearScreenCopies();
    setPictureDecodeThreads(2);
    {
        const PictureDecodeAhead ahead(doc, -1, p, view, OutputState(), {});
        EXPECT_EQ(ahead.planned(), 2);
    }
    setPictureDecodeThreads(1);
    {
        const PictureDecodeAhead alone(doc, -1, p, view, OutputState(), {});
        EXPECT_EQ(alone.planned(), 0);
    }
    // Copies of one photo at one size are one decode, on one core or more.
    LayoutDocument sheet = a4({});
    const QString one = writePhoto(tmp.filePath(QStringLiteral("one.jpg")), QSize(400, 300));
    for (int k = 0; k < 44; ++k)
        sheet.Items.append(photo(one, 30, 200 + 100 * k));
    for (int threads : {1, 2}) {
        setPictureDecodeThreads(threads);
        const PictureDecodeAhead copies(sheet, -1, p, view, OutputState(), {});
        EXPECT_EQ(copies.planned(), 1) << threads;
    }
    setPictureDecodeThreads(0);
}

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every object the cross-reference table names begins where it says.
bool crossReferencesHold(const QByteArray& pdf)
{
    const qsizetype start = pdf.lastIndexOf("startxref");
    const qint64 at = pdf.mid(start + 9).trimmed().split('\n').value(0).toLongLong();
    if (!pdf.mid(at).startsWith("xref\n0 "))
        return false;
    const qsizetype head = pdf.indexOf('\n', at) + 1;
    const int count = pdf.mid(head, pdf.indexOf('\n', head) - head).split(' ').value(1).toInt();
    const qsizetype entries = pdf.indexOf('\n', head) + 1;
    for (int i = 1; i < count; ++i) {
        const QByteArray e = pdf.mid(entries + 20 * i, 20);
        if (e.at(17) == 'n' && !pdf.mid(e.left(10).toLongLong()).startsWith(QByteArray::number(i) + " 0 obj"))
            return false;
    }
    return count > 1;
}

} // namespace

TEST(PdfPictures, AJpegAtEveryPixelGoesInAsTheFileItselfAndAClippedOneAsPixels)
{
    QTemporaryDir tmp;
    const QString whole = writePhoto(tmp.filePath(QStringLiteral("whole.jpg")), QSize(800, 600));
    const QString clipped = writePhoto(tmp.filePath(QStringLiteral("clipped.jpg")), QSize(640, 480));
    LayoutItem round = photo(clipped, 80, 100, 3000);
    round.editShape().clipShape = 3;
    round.editShape().drawMode = 90;
    FakePrompter prompter;
    const QString out = tmp.filePath(QStringLiteral("page.pdf"));
    // 80 mm at 600 dpi would take 1890 pixels: both photos reach the PDF whole.
    const PrintResult r = printToPdfFile(a4({photo(whole, 80), round, photo(whole, 40, 2500, 100)}), QSize(452, 640),
                                         PrinterSetup(), out, nullptr, prompter);
    ASSERT_EQ(r.outcome, PrintOutcome::Printed);
    const QByteArray pdf = fileBytes(out);
    EXPECT_EQ(pdf.count(fileBytes(whole)), 1); // twice on the page, once in the file
    EXPECT_EQ(pdf.count(fileBytes(clipped)), 0); // drawn through its clip shape as pixels
    QList<int> widths = pictureWidthsIn(out);
    std::sort(widths.begin(), widths.end());
    EXPECT_EQ(widths, (QList<int>{640, 800}));
    EXPECT_TRUE(crossReferencesHold(pdf));
}

namespace {

// A JPEG segment: marker, length, payload.
QByteArray segment(uchar marker, const QByteArray& payload)
{
    const int length = int(payload.size()) + 2;
    return QByteArray(1, char(0xFF)) + char(marker) + char(length >> 8) + char(length & 0xFF) + payload;
}

} // namespace

// A photo goes into a PDF with what draws it, not where it was taken: the
// camera's Exif (its GPS position), XMP, comments and bytes after the end
// are left out; its colour profile stays, and it decodes to the same pixels.
TEST(PdfPictures, APhotoGoesInWithoutItsMetadata)
{
    QTemporaryDir tmp;
    const QString plain = writePhoto(tmp.filePath(QStringLiteral("plain.jpg")), QSize(800, 600));
    const QByteArray original = fileBytes(plain);
    ASSERT_TRUE(original.startsWith("\xFF\xD8\xFF\xE0"));
    const qsizetype afterJfif = 4 + ((uchar(original[4]) << 8) | uchar(original[5]));
    const QByteArray icc = segment(0xE2, QByteArray("ICC_PROFILE\0\x01\x01", 14) + QByteArray(40, 'p'));
    QByteArray tagged = original.left(afterJfif) + segment(0xE1, QByteArray("Exif\0\0", 6) + "GPS 35.6812N 139.7671E")
                        + segment(0xE1, "http://ns.adobe.com/xap/1.0/\0<x:xmpmeta>secret</x:xmpmeta>") + icc
                        + segment(0xFE, "taken at the client's house") + original.mid(afterJfif) + "TRAILING BYTES";
    const QByteArray drawn = JpegPassThrough::drawingBytes(tagged);
    EXPECT_EQ(drawn, original.left(afterJfif) + icc + original.mid(afterJfif));
    for (const char* secret : {"GPS", "xmpmeta", "client", "TRAILING"})
        EXPECT_FALSE(drawn.contains(secret)) << secret;
    QImage a, b;
    ASSERT_TRUE(a.loadFromData(original, "JPEG"));
    ASSERT_TRUE(b.loadFromData(drawn, "JPEG"));
    EXPECT_EQ(a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(JpegPassThrough::drawingBytes(QByteArray("not a jpeg")).isEmpty());
    EXPECT_TRUE(JpegPassThrough::drawingBytes(original.left(original.size() / 3)).isEmpty());

    // And through a PDF: the file goes in, its metadata does not.
    const QString path = tmp.filePath(QStringLiteral("tagged.jpg"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tagged);
    }
    FakePrompter prompter;
    const QString out = tmp.filePath(QStringLiteral("page.pdf"));
    ASSERT_EQ(printToPdfFile(a4({photo(path, 80)}), QSize(452, 640), PrinterSetup(), out, nullptr, prompter).outcome,
              PrintOutcome::Printed);
    const QByteArray pdf = fileBytes(out);
    EXPECT_EQ(pdf.count(drawn), 1);
    for (const char* secret : {"GPS 35.6812N", "xmpmeta", "client's house", "TRAILING BYTES"})
        EXPECT_FALSE(pdf.contains(secret)) << secret;
    EXPECT_TRUE(crossReferencesHold(pdf));
}
