// The text of a PDF is what was written: what pdftotext reads from a page set
// in each face, across and down, through the PDF printer and through the
// batch's file of many pages, is the wording itself (山田, not the radicals
// ⼭⽥; every 、 and 。 of a vertical sign; 𠮷田 and 葛󠄂城 as written).
#include "canvas/page_renderer.h"
#include "print/pdf_pages.h"
#include "print/pdf_text.h"
#include "text/glyph_output.h"
#include "print/print_job.h"
#include "support/beyond_code_page.h"
#include "support/fake_prompter.h"
#include "text/sample_page.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

QString textOf(const QString& pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(60000));
    QString out = QString::fromUtf8(text.readAllStandardOutput());
    out.remove(QRegularExpression(QStringLiteral("[\\s\\f]")));
    return out;
}

struct TextCase {
    const char* what;
    QString text;
    QString face;
    bool vertical;
};

LayoutDocument pageOf(const TextCase& c)
{
    LayoutDocument doc;
    doc.PaperWidthMm = 210;
    doc.PaperHeightMm = 297;
    doc.LayoutAreaHeight = 640;
    // A line of at most 12 characters each, so it stays on the page.
    const QStringList parts = chars::split(c.text);
    for (qsizetype i = 0, line = 0; i < parts.size(); i += 12, ++line) {
        const QString piece = parts.mid(i, 12).join(QString());
        if (c.vertical)
            setLine(doc, piece, 4000 - 300 * int(line), 200, 250, true, c.face);
        else
            setLine(doc, piece, 200, 200 + 300 * int(line), 250, false, c.face);
    }
    return doc;
}

QList<TextCase> textCases()
{
    const QString sign = QStringLiteral("本日は、「ラーメン」の日です。ご来店ありがとうございます。");
    QList<TextCase> out = {
        {"radicals_Ex_Mincho", QStringLiteral("山田課長、長野支店"), QStringLiteral("IPAexMincho"), false},
        {"radicals_Ex_Gothic", QStringLiteral("山田課長、長野支店"), QStringLiteral("IPAexGothic"), false},
        {"vertical_sign_Mincho", sign, QStringLiteral("ＭＳ 明朝"), true},
        {"vertical_sign_Ex_Gothic", sign, QStringLiteral("IPAexGothic"), true},
    };
    QString names;
    for (const BeyondName& n : beyondCodePageNames())
        names += n.name;
    out.append({"names_across", names, QStringLiteral("ＭＳ 明朝"), false});
    out.append({"names_down", names, QStringLiteral("ＭＳ 明朝"), true});
    out.append({"names_Gothic", names, QStringLiteral("ＭＳ ゴシック"), false});
    return out;
}

class PdfText : public ::testing::TestWithParam<TextCase> {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
    FakePrompter prompter;
};

TEST_P(PdfText, ThePdfPrinterGivesTheWording)
{
    const TextCase& c = GetParam();
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    const PrintResult r = printToPdfFile(pageOf(c), QSize(453, 640), PrinterSetup(), pdf, nullptr, prompter);
    ASSERT_EQ(r.outcome, PrintOutcome::Printed);
    QString expected = c.text;
    expected.remove(u'　');
    EXPECT_EQ(textOf(pdf).toStdString(), expected.toStdString());
}

TEST_P(PdfText, ABatchFileOfPagesGivesTheWordingOfEach)
{
    const TextCase& c = GetParam();
    const QString pdf = dir.filePath(QStringLiteral("tags.pdf"));
    PdfPages pages(pdf);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(pages.addPage(pageOf(c), QSize(453, 640), PrinterSetup(), nullptr, prompter));
    ASSERT_TRUE(pages.finish()) << pages.error().toStdString();
    QString expected = c.text;
    expected.remove(u'　');
    EXPECT_EQ(textOf(pdf).toStdString(), (expected + expected + expected).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Faces, PdfText, ::testing::ValuesIn(textCases()),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace

TEST(PdfTextMaps, NotesThatDisagreeWithTheEnginesNumberingLeaveTheFileAsItIs)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("plain.pdf"));
    LayoutDocument doc = pageOf({"", QStringLiteral("山田、"), QStringLiteral("IPAexMincho"), false});
    {
        QPdfWriter writer(pdf);
        QPainter p(&writer);
        const DeviceMapping m
            = deviceMappingFor(210, 297, QSize(453, 640), PrinterSetup(), writer.logicalDpiX(), writer.logicalDpiY());
        for (const LayoutItem& it : doc.Items)
            Write_Char(p, it, m.view, m.out);
    }
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QRawFont face = QRawFont::fromFont(QFont(QStringLiteral("IPAexMincho")));
    const quint32 yama = face.glyphIndexesForString(QStringLiteral("山")).value(0);
    ASSERT_NE(yama, 0u);
    // Glyph 2 for 山 is not what the engine numbered first: nothing changes.
    PdfTextMap wrong;
    wrong.record(face, yama + 1, QStringLiteral("山"));
    EXPECT_EQ(withTextMaps(bytes, wrong), bytes);
    // The right notes give the face a new map, and the file stays readable.
    PdfTextMap right;
    right.record(face, yama, QStringLiteral("山"));
    const QByteArray mapped = withTextMaps(bytes, right);
    EXPECT_NE(mapped, bytes);
    EXPECT_TRUE(mapped.contains("<0001> <5C71>"));
    EXPECT_TRUE(mapped.endsWith("%%EOF\n"));
    // Every object of the new table is where the table says.
    const qsizetype at = mapped.lastIndexOf("startxref");
    const qsizetype xref = mapped.mid(at + 9).trimmed().split('\n').value(0).toLongLong();
    ASSERT_TRUE(mapped.mid(xref).startsWith("xref\n0 "));
    const QList<QByteArray> lines = mapped.mid(xref).split('\n');
    const int count = lines.at(1).split(' ').value(1).toInt();
    ASSERT_GT(count, 5);
    for (int i = 1; i < count; ++i) {
        const QByteArray entry = lines.at(2 + i);
        if (entry.trimmed().endsWith('n')) {
            EXPECT_TRUE(mapped.mid(entry.left(10).toLongLong()).startsWith(QByteArray::number(i) + " 0 obj")) << i;
        }
    }
    EXPECT_EQ(withTextMaps(QByteArray("not a PDF"), right), QByteArray("not a PDF"));
}

TEST(PdfTextMaps, AnOutlinedSignReadsAsItsWords)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    FakePrompter prompter;
    LayoutDocument doc = pageOf({"", QStringLiteral("𠮷田の看板、"), QStringLiteral("ＭＳ 明朝"), true});
    for (LayoutItem& it : doc.Items) {
        it.outlined = 1;
        ShapeStyle shape = it.shape();
        shape.fillStyle = 1; // no fill: only the outline shows
        it.setShape(shape);
    }
    const QString pdf = dir.filePath(QStringLiteral("outlined.pdf"));
    ASSERT_EQ(printToPdfFile(doc, QSize(453, 640), PrinterSetup(), pdf, nullptr, prompter).outcome,
              PrintOutcome::Printed);
    EXPECT_EQ(textOf(pdf).toStdString(), std::string("𠮷田の看板、"));
}

namespace {

// A glyph drawn past 65,535 pixels (a code's caption on a page magnified that
// far) comes from Qt's stand-in engine of empty boxes, which has no family:
// it is left out of the notes instead of failing.
TEST(PdfTextMaps, AGlyphOfQtsStandInEngineIsNotNoted)
{
    QFont huge(QStringLiteral("IPAGothic"));
    huge.setPixelSize(70000);
    const QRawFont raw = QRawFont::fromFont(huge);
    ramidoku::PdfTextMap map;
    map.record(raw, 1, QStringLiteral("1"));
    EXPECT_TRUE(map.faces().isEmpty());
}

} // namespace
