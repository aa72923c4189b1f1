// ramidoku-cli print and export --pdf, run as the built binary.
#include "document/document_codec.h"
#include "document/document_file.h"
#include "charcode/cp932.h"
#include "document/name_tag_samples.h"
#include "support/beyond_code_page.h"
#include "support/full_disk.h"
#include "charcode/characters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QRectF>
#include <QSizeF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A status of -1 stands for a run that timed out or crashed. The command's own results tested here
// are 0, 1 and 2, so such a run cannot pass for one of them.
struct CliRun {
    int status = -1;
    QString out, err;
};

// `fileSizeLimit` > 0 runs the command on a disk that fills up after that many
// bytes of any one file.
CliRun cli(const QStringList& args, rlim_t fileSizeLimit = 0)
{
    CliRun r;
    QProcess p;
    // Has to be arranged before start(), since it applies to the process about to be launched.
    if (fileSizeLimit > 0)
        ramidoku::testing::fillDiskAfter(p, fileSizeLimit);
    p.start(QStringLiteral(RAMIDOKU_CLI_PATH), args);
    if (!p.waitForFinished(60000)) {
        // Killed and then waited for, so that the QProcess is not destroyed while its program
        // still runs. The result keeps status -1 and empty texts.
        p.kill();
        p.waitForFinished(5000);
        return r;
    }
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    // After a crash exitCode() means nothing, so the exit status is asked first.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

QSizeF mediaBoxMm(const QString& path)
{
    // Searches the raw bytes for the first MediaBox. Latin-1 maps each byte to one character, so
    // binary streams in between do no harm. A file that cannot be opened, or has no readable box,
    // gives an invalid size that fails the comparisons of the callers.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QSizeF();
    static const QRegularExpression re(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(f.readAll()));
    // Points to millimetres: 595 × 25.4 / 72 is 209.9 and 842 × 25.4 / 72 is 297.0, hence the half
    // millimetre the tests allow.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * 25.4 / 72.0 : QSizeF();
}

struct CliPrint : ::testing::Test {
    QTemporaryDir tmp;
    QString doc;

    // Makes the page through the command itself and leaves its path in `doc`, so it has to be
    // called before a test uses `doc`. An ASSERT in here returns from this helper only.
    void compose(const QString& paperRow)
    {
        doc = tmp.filePath(QStringLiteral("page.zed"));
        ASSERT_EQ(cli({QStringLiteral("compose"), QStringLiteral("--paper"), paperRow, QStringLiteral("--frame"),
                       QStringLiteral("100,100,1500,800"), QStringLiteral("--text"), QStringLiteral("表札"),
                       QStringLiteral("-o"), doc})
                      .status,
                  0);
    }
};

} // namespace

TEST_F(CliPrint, ExportPdfHasTheLayoutsPaper)
{
    compose(QStringLiteral("10"));
    const QString out = tmp.filePath(QStringLiteral("page.pdf"));
    const CliRun r = cli({QStringLiteral("export"), doc, QStringLiteral("--pdf"), out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QSizeF mm = mediaBoxMm(out);
    // Paper row 10 is portrait A4.
    EXPECT_NEAR(mm.width(), 210, 0.5);
    EXPECT_NEAR(mm.height(), 297, 0.5);
}

TEST_F(CliPrint, ThePdfPrinterWritesItsFile)
{
    compose(QStringLiteral("10"));
    const QString out = tmp.filePath(QStringLiteral("printed.pdf"));
    // --home points into the temporary folder, so the run does not depend on the settings of
    // whoever runs the tests. The zoom of 50 must leave the page itself at A4, as the media box
    // shows.
    const CliRun r
        = cli({QStringLiteral("--home"), tmp.path(), QStringLiteral("print"), doc, QStringLiteral("--printer"),
               QStringLiteral("PDF"), QStringLiteral("--zoom"), QStringLiteral("50"), QStringLiteral("--output"), out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("printed to ") + out + u'\n');
    const QSizeF mm = mediaBoxMm(out);
    EXPECT_NEAR(mm.width(), 210, 0.5);
    EXPECT_NEAR(mm.height(), 297, 0.5);
}

TEST_F(CliPrint, MistakesAreReported)
{
    compose(QStringLiteral("10"));
    // Two kinds of failure are told apart here and below: 1 for a command line that is itself
    // wrong, 2 for one that is understood but cannot be carried out.
    CliRun r = cli({QStringLiteral("print"), doc, QStringLiteral("--printer"), QStringLiteral("PDF")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--output")));
    // The command line is well formed and it is the printer that cannot be found, so the status is
    // 2.
    r = cli({QStringLiteral("print"), doc, QStringLiteral("--printer"), QStringLiteral("no-such-printer-here")});
    EXPECT_EQ(r.status, 2);
    // Where no print service runs, that is what is said of the printer.
    EXPECT_TRUE(
        r.err.contains(QStringLiteral("no printer called no-such-printer-here"))
        || r.err.contains(QStringLiteral("印刷サービス（CUPS）に接続できないため、プリンター「no-such-printer-here」")))
        << r.err.toStdString();
    r = cli({QStringLiteral("print"), doc, QStringLiteral("--copies"), QStringLiteral("0")});
    EXPECT_EQ(r.status, 1);
    // The PDF printer keeps photos at a resolution given as export's is.
    r = cli({QStringLiteral("print"), doc, QStringLiteral("--printer"), QStringLiteral("PDF"),
             QStringLiteral("--pdf-dpi"), QStringLiteral("10"), QStringLiteral("--output"),
             tmp.filePath(QStringLiteral("p.pdf"))});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--pdf-dpi needs a number from 72 to 4800, or full")))
        << r.err.toStdString();
    // A file that does not exist is no usage mistake either: status 2.
    r = cli({QStringLiteral("print"), tmp.filePath(QStringLiteral("missing.zed"))});
    EXPECT_EQ(r.status, 2);
    r = cli({QStringLiteral("help")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("print FILE.zed [--printer NAME]")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("--pdf OUT.pdf")));
}

namespace {

// A home folder with the sample tag templates and a command file, built anew for each test.
// `commands` starts out as the sample file, and a test replaces it through write().
struct CliBatch : ::testing::Test {
    QTemporaryDir tmp;
    QString commands;

    void SetUp() override
    {
        // Templates are looked up by file name in this folder under --home. The name after the "$"
        // of a record, such as 名札横, is the file's name without .zed.
        const QString tags = tmp.filePath(QStringLiteral("LayoutData/名札定型"));
        QDir().mkpath(tags);
        for (const ramidoku::NameTagSample& t : ramidoku::nameTagSamples())
            ASSERT_TRUE(ramidoku::writeDocumentFile(tags + u'/' + t.name + QStringLiteral(".zed"),
                                                    ramidoku::encodeDocument(t.doc).bytes));
        commands = tmp.filePath(QStringLiteral("Vevizu.txt"));
        write(ramidoku::sampleBatchCommandFile());
    }
    // WriteOnly truncates, so each call replaces the whole command file. The QFile closes at the
    // end of the function, before a test starts the command.
    void write(const QByteArray& bytes)
    {
        QFile f(commands);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // `more` goes after the command file, so a test can add options, or leave out the value of the
    // last one, without repeating the common part.
    CliRun batch(QStringList more, rlim_t fileSizeLimit = 0)
    {
        return cli(QStringList{QStringLiteral("--home"), tmp.path(), QStringLiteral("batch"), commands} + more,
                   fileSizeLimit);
    }
};

} // namespace

TEST_F(CliBatch, OnePdfWithAPagePerCopyOfEveryTagAtItsPaper)
{
    const QString out = tmp.filePath(QStringLiteral("tags.pdf"));
    const CliRun r = batch({QStringLiteral("--pdf"), out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // A-102 asks for two: a file has no copies, so it is two pages.
    EXPECT_EQ(r.out, QStringLiteral("3 tags (4 pages) written to ") + out + u'\n');
    // Progress counts tags and not pages: three lines although four pages are written.
    EXPECT_EQ(r.err, QStringLiteral("1/3 A-101 名札横\n2/3 A-102 名札横\n3/3 A-103 名札縦\n"));
    // The page sizes as a reader sees them (the page objects are compressed).
    QProcess info;
    // Needs pdfinfo on the path. The range up to page 10 is larger than expected on purpose: a
    // fifth page would be listed too and would fail the count.
    info.start(QStringLiteral("pdfinfo"),
               {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("10"), out});
    ASSERT_TRUE(info.waitForFinished(30000));
    ASSERT_EQ(info.exitCode(), 0) << info.readAllStandardError().toStdString();
    const QString pdf = QString::fromUtf8(info.readAllStandardOutput());
    static const QRegularExpression box(QStringLiteral("Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"));
    QList<QSizeF> pages;
    // One match per page, in page order, converted to millimetres like the media box above.
    for (auto it = box.globalMatch(pdf); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pages.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * 25.4 / 72.0);
    }
    ASSERT_EQ(pages.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // The first tag and the two copies of the second are landscape, so pages 0 to 2 are 91 ×
        // 55 mm; the third tag is portrait and comes last.
        const QSizeF want = i < 3 ? QSizeF(91, 55) : QSizeF(55, 91);
        EXPECT_NEAR(pages[i].width(), want.width(), 0.5) << i;
        EXPECT_NEAR(pages[i].height(), want.height(), 0.5) << i;
    }
}

TEST_F(CliBatch, AFullDiskLeavesTheOldPdfAndFails)
{
    // The disk filled while the PDF was written: once the old file was replaced
    // by a few kilobytes and the run said it had written every tag.
    const QString out = tmp.filePath(QStringLiteral("tags.pdf"));
    {
        // The inner block closes the old file, and so flushes it, before the command is started.
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old tags");
    }
    // 6000 bytes for any one file, too few for this PDF, so the writing fails part of the way
    // through.
    const CliRun r = batch({QStringLiteral("--pdf"), out}, 6000);
    EXPECT_EQ(r.status, 2) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot be written"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("0 tags written"))) << r.out.toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old content must be there byte for byte, so the new PDF may take its place only after it
    // has been written completely.
    EXPECT_EQ(f.readAll(), QByteArray("the old tags"));
    // Looks for working files left next to the target as well. Hidden files are listed too,
    // because a temporary name may begin with a dot.
    EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("*ramidoku*")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(CliBatch, ADeviceIsWrittenThroughNotReplaced)
{
    // Saving by renaming a finished file over the target would turn /dev/null into an ordinary
    // file. The stat() afterwards checks that it is still a character device.
    const CliRun r = batch({QStringLiteral("--pdf"), QStringLiteral("/dev/null")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The word `struct` is needed because the function stat() has the same name and hides the
    // type.
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // /dev/full can be opened but refuses each write for lack of space, so the failure has to be
    // noticed when writing and not when opening.
    EXPECT_EQ(batch({QStringLiteral("--pdf"), QStringLiteral("/dev/full")}).status, 2);
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(CliBatch, RecordsThatAreNotPrintedAreToldAndCounted)
{
    // The first guest lacks its "|E|", and so does the last.
    write(QByteArray("A-1#1$名札横\r\n|1|甲社\r\n|2|太郎\r\n"
                     "A-2#1$名札横\r\n|1|乙社\r\n|2|次郎\r\n|E|\r\n"
                     "A-3#1$名札縦\r\n|1|丙社\r\n"));
    const QString out = tmp.filePath(QStringLiteral("tags.pdf"));
    const CliRun r = batch({QStringLiteral("--pdf"), out});
    // One tag was printed, but two were not, and that alone makes the run end with 2.
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("名札データの 1 行目の名札（A-1）"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("名札データの 8 行目の名札（A-3）"))) << r.err.toStdString();
    // The progress line names the record it printed.
    EXPECT_TRUE(r.err.contains(QStringLiteral("1/1 A-2 名札横\n"))) << r.err.toStdString();
    // Tags left out are counted on standard output after the normal summary, while the reason for
    // each goes to standard error.
    EXPECT_EQ(r.out, QStringLiteral("1 tags written to ") + out + QStringLiteral("\n2 tags not printed\n"));
}

TEST_F(CliBatch, RefusalsEndWithTheirMessage)
{
    const QString out = tmp.filePath(QStringLiteral("tags.pdf"));
    // Three refusals: a template name that is a path is reported as not being in the folder, a
    // header without "#" is not valid data, and a lone record without its "|E|" leaves nothing to
    // print.
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray("A-1#1$../../x\r\n|E|\r\n"), QStringLiteral("名札定型フォルダに 「../../x」 がありません。")},
        {QByteArray("no header\r\n"), QStringLiteral("正しいデータではありません（#）。")},
        {QByteArray("A-1#1$名札横\r\n|1|a\r\n"), QStringLiteral("正しいデータではありません。（N=0）")},
    };
    for (const auto& [file, message] : cases) {
        write(file);
        const CliRun r = batch({QStringLiteral("--pdf"), out});
        EXPECT_EQ(r.status, 2) << message.toStdString();
        EXPECT_TRUE(r.err.contains(message)) << r.err.toStdString();
        // Checked after each case, and `out` was never there before, so a file here could only
        // come from a refused run.
        EXPECT_FALSE(QFile::exists(out));
    }
    // Without the command file the data itself is missing, which is status 2. The usage mistakes
    // that follow give 1, even though the file is still gone.
    QFile::remove(commands);
    const CliRun r = batch({QStringLiteral("--pdf"), out});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("名札データがありません。")));
    EXPECT_EQ(batch({QStringLiteral("--pdf")}).status, 1);
    const CliRun dpi = batch({QStringLiteral("--pdf"), out, QStringLiteral("--pdf-dpi"), QStringLiteral("fine")});
    EXPECT_EQ(dpi.status, 1);
    EXPECT_TRUE(dpi.err.contains(QStringLiteral("--pdf-dpi needs a number from 72 to 4800, or full")));
    // A PDF file and a printer are two destinations for one run, and naming both is a usage
    // mistake. A printer alone is accepted, and then fails because it does not exist.
    EXPECT_EQ(batch({QStringLiteral("--pdf"), out, QStringLiteral("--printer"), QStringLiteral("x")}).status, 1);
    EXPECT_EQ(batch({QStringLiteral("--printer"), QStringLiteral("no-such-printer-here")}).status, 2);
}

// ---- guest lists and sheets ----

namespace {

// A word as pdftotext reports it. The text is kept as it stands in the markup, so a character
// written there as an entity would not be decoded.
struct Word {
    QRectF box; // points, from the page's top left
    QString text;
};

// The words of each page of a PDF with their boxes, as pdftotext -bbox gives them.
QList<QList<Word>> pdfWords(const QString& pdf)
{
    // Needs pdftotext on the path. A run that does not finish gives no pages, which the callers
    // notice by the page count.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<QList<Word>> pages;
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    // The pattern matches either the start of a page or a whole word. A page start opens a new
    // list and the words that follow go into it, so a page without words still counts.
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            pages.append(QList<Word>());
        } else if (!pages.isEmpty()) {
            // The four numbers are the left, top, right and bottom edges, so the box is built from
            // two corners and not from a corner and a size.
            const QPointF a(m.captured(1).toDouble(), m.captured(2).toDouble());
            const QPointF b(m.captured(3).toDouble(), m.captured(4).toDouble());
            pages.last().append({QRectF(a, b), m.captured(5)});
        }
    }
    return pages;
}

// The text of each page of a PDF, without spaces and line ends.
QStringList pdfPageTexts(const QString& pdf)
{
    QStringList pages;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return pages;
    // pdftotext ends each page with a form feed, so splitting leaves one empty piece after the
    // last page, which is dropped below. Without that, each page count would be one too high.
    for (QString page : QString::fromUtf8(p.readAllStandardOutput()).split(u'\f')) {
        // Line breaks and spaces depend on how the text was laid out, so they are removed before
        // comparing. Without the Unicode option \s matches ASCII white space only.
        page.remove(QRegularExpression(QStringLiteral("\\s")));
        pages << page;
    }
    if (!pages.isEmpty() && pages.last().isEmpty())
        pages.removeLast();
    return pages;
}

struct CliList : CliBatch {
    // These initialisers may use tmp because it belongs to the base class, which is complete
    // before the members here are initialised.
    QString list = tmp.filePath(QStringLiteral("名簿.csv"));
    QString out = tmp.filePath(QStringLiteral("tags.pdf"));

    // Guests 客01 … as a spreadsheet saves them in Shift-JIS: CR LF rows, and a
    // line break typed into a cell kept inside quotes.
    void writeGuests(int n, const QString& extraHeader = {}, const QString& extra = {})
    {
        // Both extra parts begin with their own comma, as in ",数量" and ",30", and the same `extra`
        // is put on each row.
        QString text = QStringLiteral("会社名,氏名") + extraHeader + QStringLiteral("\r\n");
        // Guest 1 becomes 客01, always two digits, so that the name of one guest is not the
        // beginning of another's.
        for (int k = 1; k <= n; ++k)
            text += QStringLiteral("\"株式会社\n北原%1\",客%2").arg(k).arg(k, 2, 10, QChar(u'0')) + extra
                    + QStringLiteral("\r\n");
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ramidoku::cp932::encode(text).bytes);
    }
    // The common run: this list, the template 名札横 and a PDF. Options in `more` come last; a test
    // that needs another template has to call cli() itself.
    CliRun listBatch(QStringList more)
    {
        return cli(QStringList{QStringLiteral("--home"), tmp.path(), QStringLiteral("batch"), QStringLiteral("--list"),
                               list, QStringLiteral("--template"), QStringLiteral("名札横"), QStringLiteral("--pdf"),
                               out}
                   + more);
    }
};

} // namespace

TEST_F(CliList, EachGuestLandsInsideItsLabelOfTheStock)
{
    writeGuests(23);
    const CliRun r = listBatch({QStringLiteral("--stock"), QStringLiteral("A4 名刺 10面 91×55"),
                                QStringLiteral("--skip"), QStringLiteral("2")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // 23 tags and the 2 labels skipped make 25 places, which take three sheets of 10.
    EXPECT_EQ(r.out, QStringLiteral("23 tags on 3 sheets written to ") + out + u'\n');
    const QList<QList<Word>> pages = pdfWords(out);
    ASSERT_EQ(pages.size(), 3);
    // 14 mm in, 11 mm down, 91 × 55 mm labels touching, two to a row; the first
    // sheet's first two labels are already used.
    for (int k = 1; k <= 23; ++k) {
        // Counted from 0 with the two used labels in front: guest 1 is label 2, guest 9 is label
        // 10 and so the first on the second sheet, guest 23 is label 24, cell 4 of the third.
        const int label = k + 2 - 1;
        const int page = label / 10, cell = label % 10;
        const double mm = 72 / 25.4;
        // Cells run across before they run down. Guest 1 has cell 2, column 0 of row 1, so its
        // label begins at 14 mm and 11 + 55 = 66 mm, here turned into points.
        const QRectF box(QPointF(14 + (cell % 2) * 91, 11 + (cell / 2) * 55) * mm, QSizeF(91, 55) * mm);
        const QString name = QStringLiteral("客%1").arg(k, 2, 10, QChar(u'0'));
        const auto found
            = std::find_if(pages[page].cbegin(), pages[page].cend(), [&](const Word& w) { return w.text == name; });
        ASSERT_NE(found, pages[page].cend()) << name.toStdString();
        // The whole box of the word has to be inside, so a name that runs over the edge of its
        // label fails as well.
        EXPECT_TRUE(box.contains(found->box)) << name.toStdString();
    }
}

TEST_F(CliList, QuantitiesGridSheetsAndMistakes)
{
    // Adds a quantity of 2 and a remark to each guest. The quantity sets the number of labels,
    // while the remark has no frame to go to.
    writeGuests(3, QStringLiteral(",数量,備考"), QStringLiteral(",2,x"));
    // Two of each guest in consecutive cells of a hand-typed grid.
    CliRun r = listBatch({QStringLiteral("--sheet"), QStringLiteral("a4"), QStringLiteral("--margins"),
                          QStringLiteral("10,10,10,10"), QStringLiteral("--map"), QStringLiteral("1=会社名,2=氏名")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Three guests twice are 6 labels, and a grid of 91 × 55 tags inside 10 mm margins has 2 × 5
    // places, so one sheet is enough.
    EXPECT_EQ(r.out, QStringLiteral("3 tags (6 labels) on 1 sheets written to ") + out + u'\n');
    // A column that is not used is mentioned, but the run still succeeds.
    EXPECT_TRUE(r.err.contains(QStringLiteral("columns no frame takes: 備考"))) << r.err.toStdString();
    const QList<QList<Word>> pages = pdfWords(out);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(std::count_if(pages[0].cbegin(), pages[0].cend(),
                            [](const Word& w) { return w.text == QStringLiteral("客02"); }),
              2);

    // A list with a bad row prints nothing.
    QFile::remove(out);
    // Row 3 has three cells under a header of two. Row 2 is fine, yet nothing may be printed,
    // because the list is refused as a whole.
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a,b\n1,2\n1,2,3\n");
    // Closed explicitly: the command reads the file next, and buffered bytes would not be there
    // yet.
    f.close();
    r = listBatch({});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("名簿の 3 行目"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    writeGuests(1);
    // 名前 is not a heading of this list; the column is called 氏名.
    EXPECT_EQ(listBatch({QStringLiteral("--map"), QStringLiteral("1=名前")}).status, 1);
    // Skipping labels makes sense only on sheets, and this run has neither --stock nor --sheet.
    EXPECT_EQ(listBatch({QStringLiteral("--skip"), QStringLiteral("1")}).status, 1);
    // Stock brings its own spacing, so gaps typed by hand contradict it.
    EXPECT_EQ(listBatch({QStringLiteral("--stock"), QStringLiteral("A4 名刺 10面 91×55"), QStringLiteral("--gaps"),
                         QStringLiteral("1,1")})
                  .status,
              1);
    // A tag larger than the labels.
    r = listBatch({QStringLiteral("--stock"), QStringLiteral("A4 44面 48.3×25.4")});
    // A 91 × 55 tag cannot fit on a 48.3 × 25.4 label. The command line is right and the sizes do
    // not agree, so this is 2 and not 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("原稿のサイズが大き過ぎます。"))) << r.err.toStdString();
}

// What a list's cell holds is data: it reaches its own frame whole, and no
// character of it changes which frame, template, quantity or tag it reaches.
// Each hostile list with the tags it must print (company and name, in order),
// the exit status and the summary.
TEST_F(CliList, HostileListsAreData)
{
    struct Case {
        const char* name;
        const char* list;
        // Company and name are joined with a slash and split again below, so a cell used here must
        // not contain a slash itself.
        QStringList tags; // "company/name" of each page
        int status;
        const char* summary;
        const char* told = ""; // on stderr
    };
    const QString written = QStringLiteral(" tags written to ") + out + u'\n';
    // A line break inside a cell disappears in the expected text because pdfPageTexts() removes
    // white space. In the quantities, a full-width ２ counts as 2 and prints A/B twice, while 1000
    // and 32768 are above 999 and are left out. In the last list, rows of nothing but commas are
    // skipped, even the one with more cells than the header.
    const QList<Case> cases{
        {"bars in a company", "会社,氏名\n\"ACME|2|偽名\",山田太郎\n", {"ACME|2|偽名/山田太郎"}, 0, ""},
        {"a full-width bar", "会社,氏名\n本社｜2F,佐藤花子\n", {"本社｜2F/佐藤花子"}, 0, ""},
        {"a record in a name", "会社,氏名\nA,\"山田\nX#9$名札縦\"\n", {"A/山田X#9$名札縦"}, 0, ""},
        {"a record in a quantity",
         "会社,氏名,数量\nA,B,\"1$名札縦\n|1|INJECTED\n|2|EVIL\n|E|\nZ#1\"\nC,D,1\n",
         {"C/D"},
         2,
         "1 tags not printed\n",
         "名簿の 2 行目: 数量「1$名札縦"},
        {"quantities",
         "会社,氏名,数量\nA,B,２\nC,D,1000\nE,F,32768\n",
         {"A/B", "A/B"},
         2,
         "2 tags not printed\n",
         "名簿の 3 行目: 数量「1000」は 1 から 999 までの数で指定して下さい。"},
        {"cleared rows", "会社,氏名\n,\nA,B\n,,,\n", {"A/B"}, 0, "2 empty rows of the list skipped\n"},
    };
    for (const Case& c : cases) {
        QFile::remove(out);
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.list);
        f.close();
        const CliRun r = listBatch({});
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.told))) << c.name << ": " << r.err.toStdString();
        const int pages = int(c.tags.size());
        // The summary counts tags while the list of expected pages repeats a tag for each copy, so
        // the set gives the number of different tags.
        QString summary = QString::number(QSet<QString>(c.tags.cbegin(), c.tags.cend()).size()) + written;
        // Pages and tags differ in one case only, the one with A/B twice, which is why the wording
        // can say "1 tags".
        if (pages != QSet<QString>(c.tags.cbegin(), c.tags.cend()).size())
            summary = QStringLiteral("1 tags (%1 pages) written to ").arg(pages) + out + u'\n';
        // Standard output is compared whole, so an extra line fails just like a missing one.
        EXPECT_EQ(r.out.toStdString(), (summary + QString::fromUtf8(c.summary)).toStdString()) << c.name;
        const QStringList texts = pdfPageTexts(out);
        ASSERT_EQ(texts.size(), pages) << c.name;
        for (int k = 0; k < pages; ++k) {
            const QStringList parts = c.tags[k].split(u'/');
            EXPECT_TRUE(texts[k].contains(parts[0]) && texts[k].contains(parts[1]))
                << c.name << ": page " << k + 1 << " reads " << texts[k].toStdString();
            // The quantity cell that looks like a further record must not reach a page, neither as
            // a tag of its own nor as part of another.
            EXPECT_FALSE(texts[k].contains(QStringLiteral("INJECTED")) || texts[k].contains(QStringLiteral("EVIL")));
        }
    }
    // A frame the template lacks, or one mapped twice: a usage error, no file.
    writeGuests(1);
    // The loop above left a PDF behind; it has to go for the check that no file exists to mean
    // anything.
    QFile::remove(out);
    // 名札横 has no frame 3, and the second mapping gives frame 1 two columns.
    for (const char* map : {"1=会社名,3=氏名", "1=会社名,1=氏名"}) {
        const CliRun m = listBatch({QStringLiteral("--map"), QString::fromUtf8(map)});
        EXPECT_EQ(m.status, 1) << map;
        EXPECT_TRUE(m.err.contains(QStringLiteral("--map: "))) << m.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

// A temporary disk that fills half-way through a list: the run says how many
// tags went and how many did not (every guest counted), why, and fails. The
// disk fills at the batch list, or at the PDF when each tag is many pages; a
// PDF cut short is never left as if it were whole.
TEST_F(CliList, ATemporaryDiskThatFillsIsToldWithTheCountOfEveryGuest)
{
    writeGuests(40);
    const CliRun r = cli({QStringLiteral("--home"), tmp.path(), QStringLiteral("batch"), QStringLiteral("--list"), list,
                          QStringLiteral("--template"), QStringLiteral("名札横"), QStringLiteral("--pdf"), out},
                         48 * 1024);
    EXPECT_EQ(r.status, 2) << r.out.toStdString() << r.err.toStdString();
    // Both counts are captured, since where exactly the 48 KiB run out is not fixed. What must
    // hold is that each is above 0 and that together they make up the 40 guests.
    const QRegularExpression summary(QStringLiteral("^(\\d+) tags written to .*\n(\\d+) tags not printed\n$"));
    const QRegularExpressionMatch m = summary.match(r.out);
    ASSERT_TRUE(m.hasMatch()) << r.out.toStdString();
    const int written = m.captured(1).toInt(), notPrinted = m.captured(2).toInt();
    EXPECT_GT(written, 0);
    EXPECT_GT(notPrinted, 0);
    EXPECT_EQ(written + notPrinted, 40);
    // "File too large" is the system's text for a file that reaches its size limit, which is how
    // the full disk is imitated here.
    EXPECT_TRUE(r.err.contains(QStringLiteral("一括登録できませんでした。File too large"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("の名札から後は一括登録できないため印刷されません。")))
        << r.err.toStdString();
    // One page a tag, so the finished PDF has to hold exactly as many pages as the summary claims.
    EXPECT_EQ(pdfPageTexts(out).size(), written);

    // Thirty copies of each guest make 1200 pages, which moves the failure from the batch list to
    // the PDF.
    writeGuests(40, QStringLiteral(",数量"), QStringLiteral(",30"));
    QFile::remove(out);
    const CliRun pages
        = cli({QStringLiteral("--home"), tmp.path(), QStringLiteral("batch"), QStringLiteral("--list"), list,
               QStringLiteral("--template"), QStringLiteral("名札横"), QStringLiteral("--pdf"), out},
              48 * 1024);
    EXPECT_EQ(pages.status, 2) << pages.out.toStdString();
    // Once the PDF itself fails, no tag counts as written, and the 40 are guests and not the 1200
    // copies.
    EXPECT_TRUE(pages.out.endsWith(QStringLiteral("0 tags written, 40 not printed\n"))) << pages.out.toStdString();
    EXPECT_TRUE(pages.err.contains(QStringLiteral(": cannot be written: no room in the temporary folder ")))
        << pages.err.right(300).toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// A guest whose number no QR code can hold is refused with its row and the
// code's reason; the others print whole, and the count says so.
TEST_F(CliList, AGuestWhoseCodeCannotBeMadeIsRefusedAlone)
{
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 5000 small letters are more than the largest QR code can take, which is 2953 bytes. The
    // header is row 1, so this second guest is row 3 in the message.
    f.write("会社名,氏名,受付番号\n東西,山田,R-1\n北原,佐藤," + QByteArray(5000, 'a') + "\n南北,鈴木,R-3\n");
    f.close();
    const CliRun r = cli({QStringLiteral("--home"), tmp.path(), QStringLiteral("batch"), QStringLiteral("--list"), list,
                          QStringLiteral("--template"), QStringLiteral("名札QR"), QStringLiteral("--pdf"), out});
    EXPECT_EQ(r.status, 2) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("2 tags written to ") + out + QStringLiteral("\n1 tags not printed\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("名簿の 3 行目: QRコード に入れるには内容が長すぎます")))
        << r.err.toStdString();
    const QStringList pages = pdfPageTexts(out);
    // The refused guest leaves no blank page between the two others, and their order stays that of
    // the list.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("山田")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("鈴木")));
}

namespace {

// Names the code page cannot hold, from every way into a batch run and into a
// page: each guest's tag carries its name exactly, in the PDF's text.
struct CliNames : CliBatch {
    QString out = tmp.filePath(QStringLiteral("tags.pdf"));

    // The text of the whole PDF as one string, page breaks and spaces removed, so it can be
    // compared with the names joined in the order of the list.
    static QString pdfText(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        QString t = QString::fromUtf8(p.readAllStandardOutput());
        t.remove(QRegularExpression(QStringLiteral("[\\s\\f]")));
        return t;
    }
    static QString withoutSpaces(QString s)
    {
        // An ideographic space inside a name is taken out of the expected text; the checks are
        // about the characters that are drawn.
        s.remove(u'　');
        return s;
    }
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray utf16WithMark(const QString& text)
    {
        // FF FE is the mark for little-endian order. The code units are then copied as they lie in
        // memory, so this relies on a little-endian machine. Characters beyond U+FFFF take two
        // units, which size() already counts.
        QByteArray b("\xFF\xFE");
        b.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return b;
    }
    // Goes through the names in the same order as guestText(), with the same company in front of
    // each, so the two have to be changed together.
    QString expectedTags() const
    {
        QString all;
        for (const ramidoku::testing::BeyondName& n : ramidoku::testing::beyondCodePageNames())
            all += QStringLiteral("株式会社ラミドク") + withoutSpaces(n.name);
        return all;
    }
    QString guestText() const
    {
        QString text = QStringLiteral("会社,氏名\r\n");
        for (const ramidoku::testing::BeyondName& n : ramidoku::testing::beyondCodePageNames())
            text += QStringLiteral("株式会社ラミドク,") + n.name + QStringLiteral("\r\n");
        return text;
    }
};

} // namespace

TEST_F(CliNames, GuestListsInUtf8AndUtf16PrintEveryNameAsWritten)
{
    // The same names in both encodings must give the same PDF text. The UTF-8 list has no mark,
    // the UTF-16 one begins with its mark.
    for (const bool utf16 : {false, true}) {
        SCOPED_TRACE(utf16 ? "UTF-16" : "UTF-8");
        const QString list = tmp.filePath(QStringLiteral("名簿.csv"));
        writeFile(list, utf16 ? utf16WithMark(guestText()) : guestText().toUtf8());
        const CliRun r
            = cli({QStringLiteral("--home"), tmp.path(), QStringLiteral("batch"), QStringLiteral("--list"), list,
                   QStringLiteral("--template"), QStringLiteral("名札横"), QStringLiteral("--pdf"), out});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        // One tag for each name of the shared samples, so a name added to them changes this
        // number.
        EXPECT_EQ(r.out, QStringLiteral("7 tags written to ") + out + u'\n');
        EXPECT_FALSE(r.err.contains(QStringLiteral("no installed face"))) << r.err.toStdString();
        EXPECT_EQ(pdfText(out).toStdString(), expectedTags().toStdString());
    }
}

TEST_F(CliNames, ACommandFileWithAUtf8MarkCarriesTheNames)
{
    QString text;
    // Numbers the records B-1, B-2 and so on. Each asks for one copy, so the text of the PDF holds
    // each name once.
    int n = 0;
    for (const ramidoku::testing::BeyondName& g : ramidoku::testing::beyondCodePageNames())
        text += QStringLiteral("B-%1#1$名札横\r\n|1|株式会社ラミドク\r\n|2|%2\r\n|E|\r\n").arg(++n).arg(g.name);
    write(QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    const CliRun r = batch({QStringLiteral("--pdf"), out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(pdfText(out).toStdString(), expectedTags().toStdString());
}

TEST_F(CliNames, ANameNoFaceCanDrawStopsTheRunAndIsNamed)
{
    const QString list = tmp.filePath(QStringLiteral("名簿.csv"));
    // A private-use code point for which no installed font is expected to have a shape. It lies
    // beyond U+FFFF, hence the conversion from UCS-4, which makes a surrogate pair.
    const QString none = QString::fromUcs4(U"\U0010FFFD", 1);
    writeFile(list, (QStringLiteral("会社,氏名\r\nラミドク,𠮷田\r\nラミドク,山田") + none
                     + QStringLiteral("\r\nラミドク,森鷗外\r\n"))
                        .toUtf8());
    const QStringList args{QStringLiteral("--home"),
                           tmp.path(),
                           QStringLiteral("batch"),
                           QStringLiteral("--list"),
                           list,
                           QStringLiteral("--template"),
                           QStringLiteral("名札横"),
                           QStringLiteral("--pdf"),
                           out};
    const CliRun r = cli(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(list + QStringLiteral(": row 3: no installed face has 「") + none
                               + QStringLiteral("」 (U+10FFFD)")))
        << r.err.toStdString();
    // 𠮷 in row 2 lies outside the code page and beyond U+FFFF as well, but it can be drawn, so it
    // must not be reported.
    EXPECT_FALSE(r.err.contains(QStringLiteral("row 2"))) << r.err.toStdString();
    // One character that cannot be drawn stops the whole run; the guests before and after it are
    // not printed either.
    EXPECT_EQ(r.out, QStringLiteral("0 tags printed\n"));
    EXPECT_FALSE(QFile::exists(out));
    // Allowed, every tag is printed, and the one is still named.
    const CliRun allowed = cli(args + QStringList{QStringLiteral("--allow-missing-glyphs")});
    // With the option the missing character turns from an error into a notice: same text on
    // standard error, but status 0 and all three tags.
    EXPECT_EQ(allowed.status, 0) << allowed.err.toStdString();
    EXPECT_EQ(allowed.out, QStringLiteral("3 tags written to ") + out + u'\n');
    EXPECT_TRUE(allowed.err.contains(QStringLiteral("row 3: no installed face has")));
    // From a command file the line of the guest's record is named.
    write((QStringLiteral("A#1$名札横\r\n|1|ラミドク\r\n|2|𠮷田\r\n|E|\r\nB#1$名札横\r\n|1|ラミドク\r\n|2|") + none
           + QStringLiteral("\r\n|E|\r\n"))
              .toUtf8());
    const CliRun file = batch({QStringLiteral("--pdf"), out});
    EXPECT_EQ(file.status, 2);
    EXPECT_TRUE(file.err.contains(commands + QStringLiteral(": line 5: no installed face has")))
        << file.err.toStdString();
}

TEST_F(CliNames, ComposeTakesTheNamesFromItsTextAndTextFilesOneItemEach)
{
    struct Way {
        const char* what;
        QByteArray bytes; // empty: --text
    };
    for (const ramidoku::testing::BeyondName& n : ramidoku::testing::beyondCodePageNames()) {
        // Four ways in for the same name: as an argument, and as a file in UTF-8 without a mark,
        // in UTF-8 with one, and in UTF-16.
        for (const Way& w : {Way{"text", {}}, Way{"UTF-8 file", n.name.toUtf8()},
                             Way{"UTF-8 file with mark", QByteArray("\xEF\xBB\xBF") + n.name.toUtf8()},
                             Way{"UTF-16 file", utf16WithMark(n.name)}}) {
            SCOPED_TRACE(std::string(w.what) + " " + n.name.toStdString());
            const QString doc = tmp.filePath(QStringLiteral("name.zed"));
            QStringList args{QStringLiteral("compose"),
                             QStringLiteral("--paper"),
                             QStringLiteral("10"),
                             QStringLiteral("--frame"),
                             QStringLiteral("100,100,3000,800"),
                             QStringLiteral("-o"),
                             doc};
            if (w.bytes.isEmpty()) {
                args << QStringLiteral("--text") << n.name;
            } else {
                const QString file = tmp.filePath(QStringLiteral("name.txt"));
                writeFile(file, w.bytes);
                args << QStringLiteral("--text-file") << file;
            }
            const CliRun composed = cli(args);
            ASSERT_EQ(composed.status, 0) << composed.err.toStdString();
            // Counts characters as a reader sees them and not UTF-16 units, so a name with 𠮷 must
            // not come out one too long.
            EXPECT_EQ(composed.out, QStringLiteral("%1 characters set\n").arg(n.characters));
            EXPECT_TRUE(composed.err.isEmpty()) << composed.err.toStdString();
            // One item per character in the listing, each as written.
            const CliRun dump = cli({QStringLiteral("dump"), doc});
            ASSERT_EQ(dump.status, 0);
            QStringList listed;
            // Keeps the lines of the listing that describe an item: more than three tab-separated
            // fields with a positive number first. Headings fail that test. The third field holds
            // the character.
            for (const QString& line : dump.out.split(u'\n'))
                if (const QStringList f = line.split(u'\t'); f.size() > 3 && f[0].trimmed().toInt() > 0)
                    listed.append(f[2]);
            QStringList expected;
            for (const QString& c : ramidoku::chars::split(n.name))
                expected.append(c == QStringLiteral("　") ? QStringLiteral("SP") : c);
            EXPECT_EQ(listed, expected);
            const QString pdf = tmp.filePath(QStringLiteral("name.pdf"));
            ASSERT_EQ(cli({QStringLiteral("export"), doc, QStringLiteral("--pdf"), pdf}).status, 0);
            EXPECT_EQ(pdfText(pdf).toStdString(), withoutSpaces(n.name).toStdString());
            // The same through the print job's "PDF" printer.
            const QString printed = tmp.filePath(QStringLiteral("printed.pdf"));
            // Printing to the "PDF" printer is a separate command from export, so the text is
            // checked for both.
            ASSERT_EQ(cli({QStringLiteral("print"), doc, QStringLiteral("--printer"), QStringLiteral("PDF"),
                           QStringLiteral("--output"), printed})
                          .status,
                      0);
            EXPECT_EQ(pdfText(printed).toStdString(), withoutSpaces(n.name).toStdString());
        }
    }
}

namespace {

QString workbookPath(const char* name)
{
    return QStringLiteral(RAMIDOKU_SOURCE_DIR "/tests/data/workbooks/") + QString::fromUtf8(name);
}

} // namespace

// The same list saved by LibreOffice as .ods, .xlsx and .xls, and by Excel with
// readings, prints the tags the list saved as CSV prints: page for page the
// same words, the first guest twice (its quantity a formula's result).
TEST_F(CliList, EachWorkbookPrintsTheTagsOfItsCsv)
{
    const auto run = [&](const char* file, const QString& sheet) {
        // Removed before each run, so that a run that fails cannot be judged by the pages of the
        // one before.
        QFile::remove(out);
        QStringList args{QStringLiteral("--home"),
                         tmp.path(),
                         QStringLiteral("batch"),
                         QStringLiteral("--list"),
                         workbookPath(file),
                         QStringLiteral("--template"),
                         QStringLiteral("名札横"),
                         QStringLiteral("--pdf"),
                         out};
        if (!sheet.isEmpty())
            args << QStringLiteral("--worksheet") << sheet;
        const CliRun r = cli(args);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns
        // the pages.
        EXPECT_EQ(r.status, 0) << file << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("3 tags (4 pages) written to ") + out + u'\n') << file;
        return pdfPageTexts(out);
    };
    const QStringList csv = run("names.csv", {});
    // Must hold before the pages are indexed below. The first guest has two pages, 0 and 1, so the
    // second guest is found at index 2.
    ASSERT_EQ(csv.size(), 4);
    EXPECT_EQ(csv[0], QStringLiteral("株式会社ラミドク山田太郎"));
    EXPECT_EQ(csv[2], QStringLiteral("営業部第一課佐藤花子様"));
    EXPECT_EQ(run("names.ods", {}), csv);
    // The sheet is chosen by its name here, while the .ods above is read without --worksheet and
    // must give the same tags.
    EXPECT_EQ(run("names.xlsx", QStringLiteral("名簿")), csv);
    EXPECT_EQ(run("names.xls", QStringLiteral("名簿")), csv);
    EXPECT_EQ(run("excel_readings.xlsx", {}), csv);
    // And onto bought stock, a workbook's guests each on their label.
    QFile::remove(out);
    const CliRun sheet = cli({QStringLiteral("--home"), tmp.path(), QStringLiteral("batch"), QStringLiteral("--list"),
                              workbookPath("names.xls"), QStringLiteral("--worksheet"), QStringLiteral("名簿"),
                              QStringLiteral("--template"), QStringLiteral("名札横"), QStringLiteral("--stock"),
                              QStringLiteral("A4 名刺 10面 91×55"), QStringLiteral("--pdf"), out});
    EXPECT_EQ(sheet.status, 0) << sheet.err.toStdString();
    EXPECT_EQ(sheet.out, QStringLiteral("3 tags (4 labels) on 1 sheets written to ") + out + u'\n');
    const QStringList onStock = pdfPageTexts(out);
    ASSERT_EQ(onStock.size(), 1);
    // The four labels read in order are the four CSV pages put together, so neither the order nor
    // the number of copies changes on stock.
    EXPECT_EQ(onStock[0], csv.join(QString()));
}

// Every bad workbook is refused with its message naming the file, exit status
// 2, and no PDF.
TEST_F(CliList, ABadWorkbookIsRefusedAndNothingIsPrinted)
{
    struct Case {
        const char* file;
        const char* sheet;
        const char* message;
    };
    // Locked files, files over a limit, unwanted XML, a ZIP that is no workbook, and last a sound
    // workbook asked for a sheet it lacks, whose message lists the sheets it does have.
    for (const Case& c :
         {Case{"locked.ods", "",
               "パスワード付きのブックは読めません。LibreOffice でパスワードを外して保存し直して下さい。"},
          Case{"locked.xlsx", "", "パスワード付きのブックは読めません。Excel でパスワードを外して保存し直して下さい。"},
          Case{"bad_bomb.xlsx", "", "ZIP 爆弾かもしれないので読みません。"},
          Case{"bad_dtd.xlsx", "", "DTD（文書型宣言）か実体参照があります。"},
          Case{"bad_rows.xlsx", "", "シート「名簿」の行が多すぎます"},
          Case{"bad_columns.xlsx", "", "シート「名簿」の 3 行目: 列が多すぎます"},
          Case{"not_a_workbook.docx", "", "ではありません（ZIP ファイルですが、シートがありません）。"},
          Case{"names.ods", "三月", "ブックに「三月」というシートがありません（シートは「名簿」「メモ」）。"}}) {
        QStringList args{QStringLiteral("--home"),
                         tmp.path(),
                         QStringLiteral("batch"),
                         QStringLiteral("--list"),
                         workbookPath(c.file),
                         QStringLiteral("--template"),
                         QStringLiteral("名札横"),
                         QStringLiteral("--pdf"),
                         out};
        // An empty name means that the option is left out altogether, not that it is passed with
        // an empty value.
        if (*c.sheet)
            args << QStringLiteral("--worksheet") << QString::fromUtf8(c.sheet);
        const CliRun r = cli(args);
        EXPECT_EQ(r.status, 2) << c.file;
        // The message has to begin with the program and the full path, so that it is clear which
        // file was refused.
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("ramidoku-cli: ") + workbookPath(c.file) + QStringLiteral(": ")))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << c.file << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("0 tags printed\n")) << c.file;
        // The folder is new for each test and no case here succeeds, so the PDF needs no removal
        // between the cases.
        EXPECT_FALSE(QFile::exists(out)) << c.file;
    }
}

// A workbook's guest refused for its code is told by the sheet and its row.
TEST_F(CliList, AWorkbookGuestWhoseCodeCannotBeMadeIsToldByItsSheetAndRow)
{
    const CliRun r = cli({QStringLiteral("--home"), tmp.path(), QStringLiteral("batch"), QStringLiteral("--list"),
                          workbookPath("long_code.xlsx"), QStringLiteral("--template"), QStringLiteral("名札QR"),
                          QStringLiteral("--pdf"), out});
    EXPECT_EQ(r.status, 2) << r.err.toStdString();
    // As with the CSV list, the two other guests are printed and the one refused still makes the
    // status 2.
    EXPECT_EQ(r.out, QStringLiteral("2 tags written to ") + out + QStringLiteral("\n1 tags not printed\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("シート「名簿」の 3 行目: QRコード に入れるには内容が長すぎます")))
        << r.err.toStdString();
    // --worksheet names a workbook's sheet: with a command file it is a mistake.
    const CliRun wrong = cli({QStringLiteral("--home"), tmp.path(), QStringLiteral("batch"), commands,
                              QStringLiteral("--worksheet"), QStringLiteral("1"), QStringLiteral("--pdf"), out});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("--template, --map and --worksheet go with --list")))
        << wrong.err.toStdString();
}

namespace {

// What a real decoder reads from each page of a PDF, one line a page.
QStringList pdfPageCodes(const QString& pdf, const QString& folder)
{
    // Turns each page into a picture and lets zbarimg read it, so pdftoppm and zbarimg must be on
    // the path. `folder` should be empty at the start, since each page*.png in it is read.
    QStringList codes;
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                                   pdf, folder + QStringLiteral("/page")});
    // Sorted by name, which is page order because pdftoppm pads the page numbers to equal length.
    QStringList pages = QDir(folder).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& page : pages) {
        QProcess z;
        z.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), folder + u'/' + page});
        z.waitForFinished(30000);
        // A page without a readable code adds an empty string and not nothing, so the list stays
        // in step with the pages.
        codes << QString::fromUtf8(z.readAllStandardOutput()).trimmed();
    }
    return codes;
}

} // namespace

// Fields the batch fills for each printed copy: numbered tickets without a
// list, numbers that count the copies of a list's quantities, the day in the
// era (the first year as 元年), and a QR code that carries its tag's number.
TEST_F(CliList, FieldsAreFilledForEachPrintedCopy)
{
    // No list at all: the serial range alone gives 120 tags. The date is fixed so that the
    // expected text does not depend on the day of the test.
    const CliRun tickets
        = cli({QStringLiteral("--home"), tmp.path(), QStringLiteral("batch"), QStringLiteral("--serial"),
               QStringLiteral("1-120"), QStringLiteral("--template"), QStringLiteral("整理券"),
               QStringLiteral("--date"), QStringLiteral("2025-01-03"), QStringLiteral("--pdf"), out});
    ASSERT_EQ(tickets.status, 0) << tickets.err.right(500).toStdString();
    EXPECT_TRUE(tickets.out.startsWith(QStringLiteral("120 tags written to "))) << tickets.out.toStdString();
    const QStringList pages = pdfPageTexts(out);
    ASSERT_EQ(pages.size(), 120);
    // 2025 is the 7th year of 令和, which began in 2019. The template pads the number to four
    // digits.
    EXPECT_EQ(pages[0], QStringLiteral("整理券0001令和7年1月3日"));
    EXPECT_EQ(pages[119], QStringLiteral("整理券0120令和7年1月3日"));

    // Three guests, two copies each: the copies are numbered 1 to 6, each its own page.
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The number field is in a cell of the list, and it goes on counting from guest to guest: 1
    // and 2 for the first, 3 and 4 for the second.
    f.write(QStringLiteral("会社名,氏名,数量\n甲社,受付{連番},2\n乙社,受付{連番},2\n丙社,受付{連番},2\n").toUtf8());
    f.close();
    QFile::remove(out);
    const CliRun guests = listBatch({});
    ASSERT_EQ(guests.status, 0) << guests.err.right(500).toStdString();
    EXPECT_EQ(pdfPageTexts(out),
              (QStringList{QStringLiteral("甲社受付1"), QStringLiteral("甲社受付2"), QStringLiteral("乙社受付3"),
                           QStringLiteral("乙社受付4"), QStringLiteral("丙社受付5"), QStringLiteral("丙社受付6")}));

    // The day in its era, across the change of era.
    for (const auto& [day, shown] :
         {std::pair{"2019-04-30", "平成31年4月30日"}, std::pair{"2019-05-01", "令和元年5月1日"}}) {
        // Written again for each day although the content is the same; what changes is --date, on
        // the last day of one era and the first day of the next.
        QFile g(list);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(QStringLiteral("会社名,氏名\n甲社,{日付}\n").toUtf8());
        g.close();
        QFile::remove(out);
        const CliRun dated = listBatch({QStringLiteral("--date"), QString::fromLatin1(day)});
        ASSERT_EQ(dated.status, 0) << dated.err.toStdString();
        EXPECT_EQ(pdfPageTexts(out), QStringList{QStringLiteral("甲社") + QString::fromUtf8(shown)}) << day;
    }

    // The check-in tag's QR code takes frame 3's wording: each copy's own number.
    QFile q(list);
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    // "0001" after the colon sets the width of the number. The quantity of 2 then gives two codes,
    // which shows that the field is filled before the QR code is made.
    q.write(QStringLiteral("会社名,氏名,番号,数量\n甲社,山田,{連番:0001},2\n").toUtf8());
    q.close();
    QFile::remove(out);
    const CliRun coded
        = cli({QStringLiteral("--home"), tmp.path(), QStringLiteral("batch"), QStringLiteral("--list"), list,
               QStringLiteral("--template"), QStringLiteral("名札QR"), QStringLiteral("--pdf"), out});
    ASSERT_EQ(coded.status, 0) << coded.err.right(500).toStdString();
    // A folder of its own for the pictures, which is empty at the start and removed at the end of
    // the test.
    QTemporaryDir pictures;
    EXPECT_EQ(pdfPageCodes(out, pictures.path()), (QStringList{QStringLiteral("0001"), QStringLiteral("0002")}));
}

TEST_F(CliList, WrongSerialsAndDatesAreUsageErrors)
{
    const QString home = tmp.path();
    // A range that runs backwards, one that is too long, a serial without a template, a serial
    // together with a command file, and a day that is in no calendar.
    const struct {
        QStringList args;
        const char* said;
    } cases[] = {
        {{QStringLiteral("--serial"), QStringLiteral("5-1"), QStringLiteral("--template"), QStringLiteral("整理券")},
         "--serial needs FROM-TO"},
        {{QStringLiteral("--serial"), QStringLiteral("1-200000"), QStringLiteral("--template"),
          QStringLiteral("整理券")},
         "--serial needs FROM-TO"},
        {{QStringLiteral("--serial"), QStringLiteral("1-9")}, "--list and --serial need --template NAME"},
        {{QStringLiteral("--serial"), QStringLiteral("1-9"), QStringLiteral("--template"), QStringLiteral("整理券"),
          commands},
         "one of them"},
        {{QStringLiteral("--serial"), QStringLiteral("1-9"), QStringLiteral("--template"), QStringLiteral("整理券"),
          QStringLiteral("--date"), QStringLiteral("2025-13-40")},
         "--date needs a date"},
    };
    for (const auto& c : cases) {
        const CliRun r
            = cli(QStringList{QStringLiteral("--home"), home, QStringLiteral("batch"), QStringLiteral("--pdf"), out}
                  + c.args);
        // Each is a mistake in the command line, so the status is 1 and no PDF has been started.
        EXPECT_EQ(r.status, 1) << c.said;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << c.said << ": " << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.said;
    }
}

// print onto the "PDF" printer: a queue's kept offset does not move a PDF file,
// --offset does, by exactly what it says.
TEST_F(CliPrint, AnOffsetMovesThePdfOnlyWhenTheRunAsks)
{
    compose(QStringLiteral("10"));
    QDir().mkpath(tmp.filePath(QStringLiteral("InitSetup")));
    // The file of kept offsets is looked up under --home, so its entry for "PDF" is known to the
    // runs below, none of which may apply it.
    QFile offsets(tmp.filePath(QStringLiteral("InitSetup/PrinterOffsets.txt")));
    ASSERT_TRUE(offsets.open(QIODevice::WriteOnly));
    offsets.write("PDF\t30\t30\t100\n");
    offsets.close();
    const struct {
        const char* name;
        QStringList more;
        // How far the text should move, in points: 1.5 mm is 1.5 / 25.4 × 72 = 4.25. Positive
        // values go right and down, and -2 goes left.
        double right, down; // points
    } cases[] = {
        {"plain", {}, 0, 0},
        {"moved", {QStringLiteral("--offset"), QStringLiteral("1.5,1")}, 1.5 / 25.4 * 72, 1.0 / 25.4 * 72},
        {"back", {QStringLiteral("--offset"), QStringLiteral("-2,0")}, -2 / 25.4 * 72, 0},
    };
    // Filled in by the first case, which has no offset. That case must stay first, because the
    // others are measured against it.
    QPointF plain;
    for (const auto& c : cases) {
        const QString out = tmp.filePath(QString::fromUtf8(c.name) + QStringLiteral(".pdf"));
        const CliRun r
            = cli(QStringList{QStringLiteral("--home"), tmp.path(), QStringLiteral("print"), doc,
                              QStringLiteral("--printer"), QStringLiteral("PDF"), QStringLiteral("--output"), out}
                  + c.more);
        ASSERT_EQ(r.status, 0) << c.name << ' ' << r.err.toStdString();
        const QList<QList<Word>> pages = pdfWords(out);
        ASSERT_EQ(pages.size(), 1);
        ASSERT_FALSE(pages.first().isEmpty());
        // The top left corner of the first word serves as the mark to measure. The composed page
        // is the same each time, so a difference can come only from the offset.
        const QPointF at = pages.first().first().box.topLeft();
        if (c.right == 0 && c.down == 0)
            plain = at;
        EXPECT_NEAR(at.x() - plain.x(), c.right, 0.28) << c.name; // 0.1 mm
        EXPECT_NEAR(at.y() - plain.y(), c.down, 0.28) << c.name;
    }
}
