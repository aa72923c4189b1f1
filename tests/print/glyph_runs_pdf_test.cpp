// Characters that follow one another go into a PDF as runs of glyphs: the
// page prints as it did when every character was drawn on its own, in fewer
// bytes.
#include "canvas/page_renderer.h"
#include "print/print_job.h"
#include "text/glyph_output.h"
#include "text/sample_page.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ramidoku;

namespace {

enum class Drawing { InRuns, OneByOne };

void writePage(const QString& path, const LayoutDocument& doc, Drawing how)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    p.setRenderHint(QPainter::Antialiasing, true);
    const DeviceMapping m = deviceMappingFor(doc.PaperWidthMm, doc.PaperHeightMm, QSize(600, 849), PrinterSetup(),
                                             writer.logicalDpiX(), writer.logicalDpiY());
    if (how == Drawing::InRuns) {
        drawPageItems(p, doc, m.view, m.out);
    } else {
        for (const LayoutItem& it : doc.Items)
            Write_Char(p, it, m.view, m.out);
    }
}

QImage render(const QString& pdf)
{
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-gray"),
                                           QStringLiteral("-singlefile"), pdf, pdf});
    EXPECT_TRUE(ppm.waitForFinished(60000));
    return QImage(pdf + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

QString textOf(const QString& pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(60000));
    return QString::fromUtf8(text.readAllStandardOutput());
}

// Ink of `a` that has no ink of `b` within a pixel: what a rasterizer's own
// rounding of a glyph's origin cannot explain.
int inkWithoutPartner(const QImage& a, const QImage& b)
{
    int alone = 0;
    for (int y = 1; y + 1 < a.height(); ++y)
        for (int x = 1; x + 1 < a.width(); ++x) {
            if (a.constScanLine(y)[x] >= 96)
                continue;
            bool partner = false;
            for (int dy = -1; dy <= 1 && !partner; ++dy)
                for (int dx = -1; dx <= 1 && !partner; ++dx)
                    partner = b.constScanLine(y + dy)[x + dx] < 192;
            alone += partner ? 0 : 1;
        }
    return alone;
}

int ink(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.constScanLine(y)[x] < 128 ? 1 : 0;
    return n;
}

} // namespace

TEST(GlyphRunsInPdf, ThePagePrintsAsItDidCharacterByCharacterInFewerBytes)
{
    for (const char* tool : {"pdftoppm", "pdftotext"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Horizontal and vertical lines, half-width letters, bold, italic, turned,
    // outlined, condensed and coloured characters; and a long plain paragraph.
    LayoutDocument doc = ramidoku::testing::samplePage();
    for (int line = 0; line < 12; ++line)
        ramidoku::testing::setLine(doc, QStringLiteral("看板や名札の文字を美しく組みます。Ramidoku 2027"), 200,
                                   2700 + 160 * line, 150, false);
    const QString runs = dir.filePath(QStringLiteral("runs.pdf"));
    const QString single = dir.filePath(QStringLiteral("single.pdf"));
    writePage(runs, doc, Drawing::InRuns);
    writePage(single, doc, Drawing::OneByOne);

    const QImage a = render(runs), b = render(single);
    ASSERT_FALSE(a.isNull());
    ASSERT_EQ(a.size(), b.size());
    const int inkB = ink(b);
    EXPECT_GT(inkB, 20000);
    EXPECT_NEAR(ink(a), inkB, inkB / 100);
    EXPECT_EQ(inkWithoutPartner(a, b), 0);
    EXPECT_EQ(inkWithoutPartner(b, a), 0);
    // The same characters in the same order, for search and copy.
    EXPECT_EQ(textOf(runs).toStdString(), textOf(single).toStdString());
    // The page's text operators shrink to a third; the fonts stay as they were.
    EXPECT_LT(QFile(runs).size(), QFile(single).size() - 1500);
}
