// The PDF of many pages made smaller: each page looks exactly as the PDF
// engine drew it, what recurs is written once, and a file this does not know
// passes through untouched.
#include "pdf/pdf_compact.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ramidoku;

namespace {

// Name tags as the print job draws them: every character placed on its own
// with a transform, bold ones with their outline stroked over, and the same
// logo on every page.
void writeTags(const QString& path, int pages)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QSizeF(91, 55), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QImage logo(64, 32, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 160));
    QPainter(&logo).fillRect(8, 8, 24, 16, QColor(240, 200, 40));
    QPainter p(&writer);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(300);
    const QRawFont raw = QRawFont::fromFont(font);
    const QString company = QStringLiteral("株式会社ラミドク営業部");
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        // A picture decoded again for each tag: the engine writes it each time.
        p.drawImage(QRect(200, 200, 640, 320), logo.copy());
        const QString name = QStringLiteral("山田太郎%1").arg(page % 7);
        // The company on the first line; the name, bold, on the second,
        // running off the page's right edge.
        int x = 200;
        const QString line = company + name;
        for (int k = 0; k < line.size(); ++k) {
            const QChar c = line[k];
            const bool bold = k >= company.size();
            if (k == company.size())
                x = 1800;
            const QList<quint32> glyphs = raw.glyphIndexesForString(QString(c));
            p.setTransform(QTransform::fromTranslate(x, bold ? 1900 : 1000));
            QGlyphRun run;
            run.setRawFont(raw);
            run.setGlyphIndexes(glyphs);
            run.setPositions({QPointF(0, 0)});
            p.setPen(Qt::black);
            p.drawGlyphRun(QPointF(0, 0), run);
            if (bold) {
                QPen pen(Qt::black, 12);
                pen.setJoinStyle(Qt::RoundJoin);
                p.strokePath(raw.pathForGlyph(glyphs.value(0)), pen);
            }
            p.resetTransform();
            x += 310;
        }
    }
}

// The pages as pixels, one image a page (from `first` to `last`, or all).
QList<QImage> render(const QString& pdf, const QString& prefix, int first = 0, int last = 0)
{
    QProcess ppm;
    QStringList args{QStringLiteral("-r"), QStringLiteral("90")};
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
    ppm.start(QStringLiteral("pdftoppm"), args << pdf << prefix);
    EXPECT_TRUE(ppm.waitForFinished(60000));
    EXPECT_EQ(ppm.exitCode(), 0) << ppm.readAllStandardError().toStdString();
    QList<QImage> pages;
    for (int i = std::max(first, 1);; ++i) {
        QImage img;
        for (int width : {1, 2, 3, 4, 5}) {
            const QString file = QStringLiteral("%1-%2.ppm").arg(prefix).arg(i, width, 10, QLatin1Char('0'));
            if (QFile::exists(file)) {
                img.load(file);
                break;
            }
        }
        if (img.isNull())
            return pages;
        pages.append(img);
    }
}

class PdfCompactTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "pdftoppm is not installed";
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
};

// A few pages, and enough to be read ahead on a thread of its own.
class PdfCompactPages : public PdfCompactTest, public ::testing::WithParamInterface<int> {};

TEST_P(PdfCompactPages, ThePagesLookTheSameAndWhatRecursIsWrittenOnce)
{
    const int count = GetParam();
    writeTags(path("engine.pdf"), count);
    QFile out(path("compact.pdf"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    PdfCompaction r;
    ASSERT_TRUE(writeCompactPdf(path("engine.pdf"), out, &r));
    out.close();
    EXPECT_TRUE(r.compacted);
    EXPECT_GT(r.forms, 10);
    // The characters are put once each, the logo once for all pages; what is
    // left is mostly the embedded font.
    EXPECT_LT(r.bytesOut * 2, r.bytesIn) << r.bytesIn << " → " << r.bytesOut;
    EXPECT_EQ(r.bytesOut, QFileInfo(out).size());
    QFile compact(path("compact.pdf"));
    ASSERT_TRUE(compact.open(QIODevice::ReadOnly));
    const QByteArray bytes = compact.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-1.5"));
    QFile engine(path("engine.pdf"));
    ASSERT_TRUE(engine.open(QIODevice::ReadOnly));
    EXPECT_EQ(engine.readAll().count("/Subtype /Image"), count);
    EXPECT_EQ(bytes.count("/Subtype/Image"), 1);
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));

    const QList<QImage> before = render(path("engine.pdf"), path("a"));
    const QList<QImage> after = render(path("compact.pdf"), path("b"));
    ASSERT_EQ(before.size(), count);
    ASSERT_EQ(after.size(), count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(before[i], after[i]) << "page " << i + 1;
    // Something was drawn: the pages are not blank.
    int inked = 0;
    for (int y = 0; y < before[0].height(); ++y)
        for (int x = 0; x < before[0].width(); ++x)
            inked += qGray(before[0].pixel(x, y)) < 128;
    EXPECT_GT(inked, 500);
}

INSTANTIATE_TEST_SUITE_P(Counts, PdfCompactPages, ::testing::Values(24, 40));

TEST_F(PdfCompactTest, ALongRunKeepsEveryPageInItsPlace)
{
    // So many pages that the list of them is passed on without being taken apart.
    writeTags(path("engine.pdf"), 7000);
    QFile out(path("compact.pdf"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    PdfCompaction r;
    ASSERT_TRUE(writeCompactPdf(path("engine.pdf"), out, &r));
    out.close();
    ASSERT_TRUE(r.compacted);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path("compact.pdf")});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(info.readAllStandardOutput().contains("Pages:           7000"));
    EXPECT_TRUE(info.readAllStandardError().isEmpty());
    for (int page : {1, 4321, 7000}) {
        const QList<QImage> before = render(path("engine.pdf"), path("a"), page, page);
        const QList<QImage> after = render(path("compact.pdf"), path("b"), page, page);
        ASSERT_EQ(before.size(), 1);
        ASSERT_EQ(after.size(), 1);
        EXPECT_EQ(before[0], after[0]) << "page " << page;
    }
}

TEST_F(PdfCompactTest, AFileItDoesNotKnowPassesThroughAsItIs)
{
    // Already compacted (a cross-reference stream), not a PDF at all, and a
    // PDF cut short.
    writeTags(path("engine.pdf"), 3);
    QFile first(path("once.pdf"));
    ASSERT_TRUE(first.open(QIODevice::WriteOnly));
    ASSERT_TRUE(writeCompactPdf(path("engine.pdf"), first));
    first.close();
    QFile engine(path("engine.pdf"));
    ASSERT_TRUE(engine.open(QIODevice::ReadOnly));
    const QByteArray whole = engine.readAll();
    QFile cut(path("cut.pdf"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.left(whole.size() / 2));
    cut.close();
    QFile text(path("text.pdf"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("名札の一覧\n");
    text.close();
    for (const char* name : {"once.pdf", "cut.pdf", "text.pdf"}) {
        QFile source(path(name));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray in = source.readAll();
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        PdfCompaction r;
        ASSERT_TRUE(writeCompactPdf(path(name), out, &r)) << name;
        EXPECT_FALSE(r.compacted) << name;
        EXPECT_EQ(out.data(), in) << name;
    }
}

TEST_F(PdfCompactTest, AFailedReadOrWriteIsToldNotHidden)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_FALSE(writeCompactPdf(path("missing.pdf"), out));
    writeTags(path("engine.pdf"), 2);
    QBuffer closed; // never opened: every write fails
    EXPECT_FALSE(writeCompactPdf(path("engine.pdf"), closed));
}

} // namespace
