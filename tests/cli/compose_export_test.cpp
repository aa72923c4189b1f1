// compose and export from the command line: the same items the layout makes for
// the same settings, and a page picture at its true size.
#include "app/initial_settings.h"
#include "charcode/cp932.h"
#include "document/document_file.h"
#include "document/document_session.h"
#include "support/case_names.h"
#include "support/fake_prompter.h"
#include "support/full_disk.h"
#include "text/block_layout.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using namespace ramidoku;

namespace {

// `fileSizeLimit` > 0 runs the command on a disk that fills up after that many
// bytes of any one file.
int run(const QStringList& args, QString* err = nullptr, rlim_t fileSizeLimit = 0)
{
    QProcess p;
    // Has to come before start(), because the helper prepares a process that is yet to be
    // launched. With the default of 0 this is skipped and the command runs without a limit.
    if (fileSizeLimit > 0)
        ramidoku::testing::fillDiskAfter(p, fileSizeLimit);
    p.start(QStringLiteral(RAMIDOKU_CLI_PATH), args);
    // waitForFinished() also returns false when the program could not be started, so a missing
    // binary and a command that hangs for 60 seconds both give -1. The tests expect 0, 1 or 2, so
    // either one shows up as a failed check instead of a stuck test run. In this case err is left
    // as it was.
    if (!p.waitForFinished(60000))
        return -1;
    if (err)
        *err = QString::fromUtf8(p.readAllStandardError());
    // exitCode() has a meaning only after a normal exit. A crash is mapped to -1, so it cannot
    // pass for the refusal status 2 that many tests expect.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A card with one word on it, composed into `path`.
int composeCard(const QString& path)
{
    // The frame is given as left, top, right and bottom in layout units, so this one is 900 wide
    // and 400 high. Paper 0 is the 91 × 55 mm card whose size the export test checks.
    return run({QStringLiteral("compose"), QStringLiteral("--paper"), QStringLiteral("0"), QStringLiteral("--frame"),
                QStringLiteral("100,100,1000,500"), QStringLiteral("--text"), QStringLiteral("名刺"),
                QStringLiteral("-o"), path});
}

} // namespace

// Composes one block twice, once through the command and once by calling BlockLayout in this
// process, and compares the items one by one. A changed default on either side, such as line
// spacing or pane size, makes the two differ.
TEST(ComposeCommand, MakesTheItemsTheLayoutMakes)
{
    QTemporaryDir tmp;
    const QString out = tmp.filePath(QStringLiteral("out.zed"));
    const QString wording = QStringLiteral("株式会社ラミドク、「看板」。\r\n山田太郎");
    // The size is given as 自動 here and left at its default in the TextSettings below, so the two
    // have to mean the same for the items to agree. ASSERT is used because the document is read
    // from the file straight afterwards.
    ASSERT_EQ(run({QStringLiteral("compose"), QStringLiteral("--paper"), QStringLiteral("10"),
                   QStringLiteral("--frame"), QStringLiteral("100,100,1500,800"), QStringLiteral("--vertical"),
                   QStringLiteral("--size"), QStringLiteral("自動"), QStringLiteral("--font"),
                   QStringLiteral("ＭＳ ゴシック"), QStringLiteral("--text"), wording, QStringLiteral("-o"), out}),
              0);
    const LayoutDocument doc = readDocumentFile(out);

    // The same block set directly on a 640-pixel pane.
    ramidoku::testing::FakePrompter prompter;
    // The session is built from the prompter, pane and host, and the layout from the session.
    // Locals are destroyed in reverse order, so this order of declaration lets each outlive what
    // is built on it.
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s(prompter, pane, host);
    s.doc.PaperWidthMm = 210;
    s.doc.PaperHeightMm = 297;
    TextSettings settings;
    settings.vertical = true;
    settings.font = QStringLiteral("ＭＳ ゴシック");
    // The command is given no line spacing, so this has to equal what it uses unasked. Another
    // value would shift the second line of the vertical block and break the comparison of
    // positions.
    settings.lineSpacingText = QStringLiteral("20");
    ViewState view;
    // The pane has the shape of the page: 640 × 210 / 297 is 452.5, rounded up to 453. The command
    // gets no pane size, so the test has to use the one that the command works with.
    view.PaneWidthPx = 453;
    view.PaneHeightPx = 640;
    view.PaneAvailHeight = 640;
    BlockLayout layout(s, settings, view);
    // The wording is handed over as a separate string, so the original stays as it was for the
    // check against doc.Wording below, whatever the layout does with its argument.
    QString w = wording, align = QStringLiteral("Left");
    layout.Bunsyou_Layout(w, {100, 100, 1500, 800}, false, kFreeText, align, 0, kBoldFromSettings);

    // The loop indexes both documents with the same number, so the counts must agree before it
    // starts. The next check keeps two empty documents from passing: the wording has 18 characters
    // besides its line break, well over 10.
    ASSERT_EQ(doc.ItemCount(), s.doc.ItemCount());
    ASSERT_GT(doc.ItemCount(), 10);
    // item() counts from 1, so the loop runs up to and including ItemCount().
    for (int i = 1; i <= doc.ItemCount(); ++i) {
        const LayoutItem& a = doc.item(i);
        const LayoutItem& b = s.doc.item(i);
        EXPECT_EQ(QRect(a.x, a.y, a.w, a.h), QRect(b.x, b.y, b.w, b.h)) << i;
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.fontName, QStringLiteral("ＭＳ ゴシック"));
        EXPECT_EQ(a.vertical, 1);
        EXPECT_EQ(a.selected, 0); // saved without the selection
    }
    EXPECT_EQ(doc.Wording, wording);
    EXPECT_EQ(doc.PaperWidthMm, 210);
    EXPECT_EQ(doc.LayoutAreaHeight, 640);
}

TEST(ComposeCommand, BadArgumentsAreUsageErrors)
{
    QString err;
    // Three numbers cannot describe a frame, which needs four. This is a usage error with status
    // 1, unlike a complete frame with unusable values, which ComposeRefusesTest expects to end
    // with status 2.
    EXPECT_EQ(run({QStringLiteral("compose"), QStringLiteral("--frame"), QStringLiteral("1,2,3")}, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("--frame")));
    // A text alone is not enough: the call has neither a frame nor an output file.
    EXPECT_EQ(run({QStringLiteral("compose"), QStringLiteral("--text"), QStringLiteral("あ")}, &err), 1);
}

// Values the layout cannot use are refused with a plain message and no document.
struct RefusedCompose {
    const char* option;
    const char* value;
    // A piece of the error output that must be there: the option's name, or the word empty for a
    // blank text.
    const char* says;
};

class ComposeRefusesTest : public ::testing::TestWithParam<RefusedCompose> {};

TEST_P(ComposeRefusesTest, ExitsTwoWithAPlainMessageAndWritesNothing)
{
    QTemporaryDir tmp;
    const QString out = tmp.filePath(QStringLiteral("out.zed"));
    QStringList args = {QStringLiteral("compose"),
                        QStringLiteral("--frame"),
                        QStringLiteral("100,100,1500,800"),
                        QStringLiteral("--text"),
                        QStringLiteral("山田太郎"),
                        QStringLiteral("-o"),
                        out};
    // The bad option goes behind a set of arguments that would work by themselves. For --frame and
    // --text the option then occurs twice, and the case passes only if the bad second value is not
    // passed over in favour of the good first one.
    args << QString::fromUtf8(GetParam().option) << QString::fromUtf8(GetParam().value);
    QString err;
    EXPECT_EQ(run(args, &err), 2);
    EXPECT_TRUE(err.contains(QString::fromUtf8(GetParam().says))) << err.toStdString();
    // The full-width ＯＫ stands for the wording of a dialog with a button, which would make no
    // sense to someone at a terminal.
    EXPECT_FALSE(err.contains(QStringLiteral("ＯＫ"))) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}

// The frames fail for different reasons: 100,100,100,900 has no width because left equals right,
// and 900,900,100,100 has its corners the wrong way round. The two texts cover nothing at all and
// nothing but white space.
INSTANTIATE_TEST_SUITE_P(
    BadValues, ComposeRefusesTest,
    ::testing::Values(RefusedCompose{"--size", "abc", "--size"}, RefusedCompose{"--size", "0", "--size"},
                      RefusedCompose{"--lines", "0", "--lines"}, RefusedCompose{"--lines", "x", "--lines"},
                      RefusedCompose{"--frame", "100,100,100,900", "--frame"},
                      RefusedCompose{"--frame", "900,900,100,100", "--frame"}, RefusedCompose{"--text", "", "empty"},
                      RefusedCompose{"--text", " \t", "empty"}),
    ramidoku::testing::numberedCaseNames<RefusedCompose>([](const RefusedCompose& c) {
        // mid(2) drops the two dashes, so the row with --size and 0 is labelled "size 0" before
        // numberedCaseNames makes a test name of it.
        return QString::fromUtf8(c.option).mid(2) + u' ' + QString::fromUtf8(c.value);
    }));

TEST(ExportCommand, WritesEveryFileAskedFor)
{
    QTemporaryDir tmp;
    const QString doc = tmp.filePath(QStringLiteral("d.zed"));
    ASSERT_EQ(composeCard(doc), 0);
    const QString png = tmp.filePath(QStringLiteral("d.png"));
    const QString pdf = tmp.filePath(QStringLiteral("d.pdf"));
    // Both pictures are asked for in one call, so neither option may cancel the other.
    ASSERT_EQ(run({QStringLiteral("export"), doc, QStringLiteral("--png"), png, QStringLiteral("--pdf"), pdf,
                   QStringLiteral("--dpi"), QStringLiteral("100")}),
              0);
    // format() is empty when no image reader recognises the file, so a missing or damaged PNG
    // fails here as well. The PDF is judged by the five bytes that open such a file.
    EXPECT_EQ(QImageReader(png).format(), QByteArray("png"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
}

TEST(ExportCommand, WritesThePageAtItsTrueSize)
{
    QTemporaryDir tmp;
    const QString doc = tmp.filePath(QStringLiteral("d.zed"));
    ASSERT_EQ(composeCard(doc), 0);
    const QString png = tmp.filePath(QStringLiteral("d.png"));
    // An inch is 25.4 mm, so 254 dots per inch make exactly 10 per millimetre and the expected
    // size in pixels needs no rounding.
    ASSERT_EQ(run({QStringLiteral("export"), doc, QStringLiteral("--png"), png, QStringLiteral("--dpi"),
                   QStringLiteral("254")}),
              0);
    QImageReader r(png);
    EXPECT_EQ(r.size(), QSize(910, 550)); // 91 × 55 mm at 10 dots per millimetre
    const QImage img = r.read();
    int ink = 0;
    // The comparison counts as 0 or 1, so ink becomes the number of pixels darker than mid-grey. A
    // picture that cannot be read has height 0 and leaves ink at 0, which fails the check below.
    // The page has 500,500 pixels, so 200 merely tells two printed characters from a blank sheet.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ink += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(ink, 200);

    const QString bmp = tmp.filePath(QStringLiteral("d.bmp"));
    // No resolution is given here, so the command uses its default, and the test looks at the
    // format and not at the size.
    ASSERT_EQ(run({QStringLiteral("export"), doc, QStringLiteral("--bmp"), bmp}), 0);
    EXPECT_EQ(QImageReader(bmp).format(), QByteArray("bmp"));

    QString err;
    // The document does not exist, which is a failure of the work and not of the usage, hence 2.
    // Exactly one line break in the error output means a one-line message.
    EXPECT_EQ(
        run({QStringLiteral("export"), tmp.filePath(QStringLiteral("none.zed")), QStringLiteral("--png"), png}, &err),
        2);
    EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
}

TEST(ComposeCommand, TableFromUtf8OrShiftJisData)
{
    QTemporaryDir tmp;
    const QString data = QStringLiteral("品名、価格\r\nりんご、１２０\r\nみかん＆（箱）、８０\r\n");
    const QString utf8 = tmp.filePath(QStringLiteral("u.csv"));
    const QString sjis = tmp.filePath(QStringLiteral("s.csv"));
    {
        // The inner braces end the life of the QFile, which flushes and closes it. Without them
        // the command could open the file before the data had reached it.
        QFile f(utf8);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data.toUtf8());
    }
    {
        QFile f(sjis);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The same text in the other encoding. Neither file carries a byte order mark and no
        // option names the encoding, so the command has to tell them apart by their bytes.
        f.write(cp932::encode(data).bytes);
    }
    QList<LayoutDocument> docs;
    for (const QString& in : {utf8, sjis}) {
        const QString out = in + QStringLiteral(".zed");
        QString why;
        // --home stands before the subcommand and points at the temporary directory. Saved
        // settings are looked up under that directory, so those of the person running the test
        // cannot change the result.
        ASSERT_EQ(run({QStringLiteral("--home"), tmp.path(), QStringLiteral("compose"), QStringLiteral("--table"), in,
                       QStringLiteral("--frame"), QStringLiteral("200,200,2200,1200"), QStringLiteral("-o"), out},
                      &why),
                  0)
            << why.toStdString();
        docs.append(readDocumentFile(out));
    }
    // Item 1 is the table itself and its characters follow from item 2. The reference stays valid
    // because nothing is appended to docs after this point.
    const LayoutItem& table = docs[0].item(1);
    ASSERT_TRUE(table.is(ItemKind::Table));
    EXPECT_EQ(table.table().rowCount, 3);
    EXPECT_EQ(table.table().colCount, 2);
    // The data is kept to the letter, including the line break at the end, yet that last break
    // does not open a fourth row.
    EXPECT_EQ(table.table().dataText, data);
    EXPECT_EQ(table.table().styleName, QStringLiteral("初期設定スタイル"));
    // Every character of the data is a cell item of table 1: 2 + 2 + 3 + 3 + 6 + 2.
    ASSERT_EQ(docs[0].ItemCount(), 1 + 18);
    for (int i = 2; i <= docs[0].ItemCount(); ++i)
        EXPECT_EQ(docs[0].item(i).ownerTable, 1);
    // Compares the whole item lists, so the Shift_JIS file must give the same table, characters
    // and places as the UTF-8 one.
    EXPECT_EQ(docs[1].Items, docs[0].Items);
}

TEST(ComposeCommand, ATableRefusalPrintsItsMessage)
{
    QTemporaryDir tmp;
    const QString in = tmp.filePath(QStringLiteral("wide.csv"));
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One x and 30 more after commas make 31 columns, one above the limit of 30 that the
        // message names.
        f.write(QByteArray("x") + QByteArray(",x").repeated(30) + "\n");
    }
    QString err;
    EXPECT_EQ(run({QStringLiteral("compose"), QStringLiteral("--table"), in, QStringLiteral("--frame"),
                   QStringLiteral("200,200,2200,1200"), QStringLiteral("-o"), tmp.filePath(QStringLiteral("o.zed"))},
                  &err),
              2);
    EXPECT_TRUE(err.contains(QStringLiteral("表の列数が30 を超えるため、表の作成ができません。"))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("o.zed"))));
    // The semicolon family reads the same line as one column.
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Opening with WriteOnly has emptied the file, so this line replaces the 31 columns. It
        // has an ordinary and a full-width semicolon; both divide cells under --delimiter
        // semicolon, which gives the 3 columns checked below.
        f.write("a;b；c\n");
    }
    EXPECT_EQ(run({QStringLiteral("compose"), QStringLiteral("--table"), in, QStringLiteral("--delimiter"),
                   QStringLiteral("semicolon"), QStringLiteral("--frame"), QStringLiteral("200,200,2200,1200"),
                   QStringLiteral("-o"), tmp.filePath(QStringLiteral("o.zed"))}),
              0);
    EXPECT_EQ(readDocumentFile(tmp.filePath(QStringLiteral("o.zed"))).item(1).table().colCount, 3);
}

namespace {

QByteArray readAll(const QString& path)
{
    // A file that is missing or cannot be opened gives the same empty array as an empty file. The
    // caller compares with a known text that is not empty, so both count as a failure.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ComposeCommand, ALayoutThatFailsWritesNothing)
{
    QTemporaryDir tmp;
    const QString out = tmp.filePath(QStringLiteral("out.zed"));
    // A size the frame cannot hold a single character of.
    QString err;
    // The frame is 20 units wide and high. Size 70 makes cells of 700 units, as the 縦中横 test below
    // uses, so at size 72 a character is many times too large. The arguments are well formed and
    // the layout itself refuses, hence 2.
    EXPECT_EQ(run({QStringLiteral("compose"), QStringLiteral("--frame"), QStringLiteral("100,100,120,120"),
                   QStringLiteral("--vertical"), QStringLiteral("--size"), QStringLiteral("72"),
                   QStringLiteral("--text"), QStringLiteral("看板"), QStringLiteral("-o"), out},
                  &err),
              2);
    EXPECT_TRUE(err.contains(QStringLiteral("文章が範囲内に収まりません。"))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

TEST(ComposeCommand, APaperRowOutsideTheTableStartsOnTheShippedPaper)
{
    QTemporaryDir home;
    // QFile does not create directories, so InitSetup has to exist before the settings file can be
    // opened in it.
    QDir().mkpath(home.filePath(QStringLiteral("InitSetup")));
    // A row past the end of the paper table, a negative one and the largest value of the 16-bit
    // field. The rest of the settings stay as shipped, so the paper row is the one thing that
    // differs.
    for (const int16_t row : {int16_t(99), int16_t(-1), int16_t(32767)}) {
        InitialSettings init = InitialSettings::shipped();
        init.initialPaper = row;
        QFile f(home.filePath(QStringLiteral("InitSetup/InitParam.zei")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(encodeInitialSettings(init));
        // f is still in scope while the command runs, so it is closed by hand to get the settings
        // onto the disk first.
        f.close();
        const QString out = home.filePath(QStringLiteral("out.zed"));
        QString err;
        // No --paper is given, since that would name a paper on the command line and leave the row
        // in the settings file untested.
        ASSERT_EQ(run({QStringLiteral("--home"), home.path(), QStringLiteral("compose"), QStringLiteral("--frame"),
                       QStringLiteral("100,100,1500,800"), QStringLiteral("--text"), QStringLiteral("山田"),
                       QStringLiteral("-o"), out},
                      &err),
                  0)
            << row << err.toStdString();
        const LayoutDocument doc = readDocumentFile(out);
        // Row 10 is the 210 × 297 mm sheet. An unusable row must end there, without an error.
        EXPECT_EQ(doc.PaperIndex, 10);
        EXPECT_EQ(doc.PaperWidthMm, 210);
    }
}

TEST(ExportCommand, AFullDiskFailsAndLeavesTheOldFile)
{
    QTemporaryDir tmp;
    const QString doc = tmp.filePath(QStringLiteral("d.zed"));
    // The document is composed without a limit, so a failure further down comes from the export
    // and not from a damaged input.
    ASSERT_EQ(run({QStringLiteral("compose"), QStringLiteral("--paper"), QStringLiteral("0"), QStringLiteral("--frame"),
                   QStringLiteral("100,100,1000,500"), QStringLiteral("--text"), QStringLiteral("名刺"),
                   QStringLiteral("-o"), doc}),
              0);
    struct Case {
        const char* option;
        const char* name;
    };
    for (const Case c : {Case{"--png", "d.png"}, Case{"--bmp", "d.bmp"}, Case{"--pdf", "d.pdf"}}) {
        SCOPED_TRACE(c.option);
        const QString out = tmp.filePath(QString::fromUtf8(c.name));
        {
            // A file already stands at the target. An export that opened it for writing first
            // would empty it, and the comparison below would then find something other than the
            // old text.
            QFile old(out);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the old picture");
        }
        QString err;
        // The limit is 2000 bytes for any one file, so a picture must need more than that for this
        // case to test anything. A smaller result would be written in full and give status 0.
        EXPECT_EQ(run({QStringLiteral("export"), doc, QString::fromUtf8(c.option), out}, &err, 2000), 2);
        EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
        EXPECT_EQ(readAll(out), QByteArray("the old picture"));
    }
    // compose onto a full disk likewise.
    const QString composed = tmp.filePath(QStringLiteral("c.zed"));
    QString err;
    // Here the target does not exist beforehand, so the check is that no half-written document
    // stays behind.
    EXPECT_EQ(run({QStringLiteral("compose"), QStringLiteral("--frame"), QStringLiteral("100,100,1000,500"),
                   QStringLiteral("--text"), QStringLiteral("名刺"), QStringLiteral("-o"), composed},
                  &err, 2000),
              2);
    EXPECT_FALSE(QFile::exists(composed));
}

TEST(ComposeCommand, InputsAreRegularFilesOfABoundedSize)
{
    QTemporaryDir tmp;
    const QString fifo = tmp.filePath(QStringLiteral("pipe"));
    // mkfifo() takes the path as bytes in the file system's encoding, which encodeName() supplies.
    // The pipe gets no writer, so a plain open for reading would block.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString out = tmp.filePath(QStringLiteral("out.zed"));
    // A FIFO once made compose wait forever, /dev/zero read until memory ran out.
    for (const QString& option : {QStringLiteral("--text-file"), QStringLiteral("--table")}) {
        // A pipe without a writer, a device that never ends and a directory. A command that tried
        // to read one of the first two would be stopped by the time limit in run() and give -1
        // instead of 2.
        for (const QString& input : {fifo, QStringLiteral("/dev/zero"), tmp.path()}) {
            QString err;
            EXPECT_EQ(run({QStringLiteral("compose"), option, input, QStringLiteral("--frame"),
                           QStringLiteral("100,100,1500,800"), QStringLiteral("-o"), out},
                          &err),
                      2)
                << option.toStdString() << ' ' << input.toStdString();
            EXPECT_TRUE(err.contains(QStringLiteral("not a regular file"))) << err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(out));
        }
    }
    // Table data past what a table can hold is refused as too many rows, not cut
    // short and set.
    const QString big = tmp.filePath(QStringLiteral("big.csv"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 1,200,000 rows of 4 bytes are 4.8 million bytes. The message must speak of more than 80
        // rows, so the size of the file may not lead to some other error.
        f.write(QByteArray("a,b\n").repeated(1200000));
    }
    QString err;
    EXPECT_EQ(run({QStringLiteral("compose"), QStringLiteral("--table"), big, QStringLiteral("--frame"),
                   QStringLiteral("100,100,1500,800"), QStringLiteral("-o"), out},
                  &err),
              2);
    EXPECT_TRUE(err.contains(QStringLiteral("表の行数が80 行を超えるため、表の作成ができません。")))
        << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST(ComposeCommand, Utf16WithItsMarkIsReadAsUtf16)
{
    QTemporaryDir tmp;
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const QString wording = QStringLiteral("山田太郎");
    // The byte order marks: FF FE for the low byte first, FE FF for the high byte first. Neither
    // holds a zero byte, which would end the string literal early.
    QByteArray le("\xFF\xFE"), be("\xFE\xFF");
    for (QChar c : wording) {
        // 山 is U+5C71, so le receives 71 5C and be receives 5C 71. The characters used here all
        // fit into one 16-bit unit, so no surrogate pairs arise.
        le += char(c.unicode() & 0xFF);
        le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8);
        be += char(c.unicode() & 0xFF);
    }
    // The third file has no mark and is in Shift_JIS, which shows that looking for a mark does not
    // disturb the reading of files without one.
    for (const Case& c : {Case{"le", le}, Case{"be", be}, Case{"sjis", cp932::encode(wording).bytes}}) {
        const QString in = tmp.filePath(QString::fromLatin1(c.name));
        {
            QFile f(in);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        const QString out = in + QStringLiteral(".zed");
        ASSERT_EQ(run({QStringLiteral("compose"), QStringLiteral("--text-file"), in, QStringLiteral("--frame"),
                       QStringLiteral("100,100,1500,800"), QStringLiteral("-o"), out}),
                  0)
            << c.name;
        QString set;
        // Joins the text of the items in their order. A byte order mark taken for a character
        // would turn up here as extra text.
        for (const LayoutItem& it : readDocumentFile(out).Items)
            set += it.text;
        EXPECT_EQ(set, wording) << c.name;
    }
}

TEST(ExportCommand, ADeviceOrFifoIsWrittenThroughAndNeverReplaced)
{
    QTemporaryDir tmp;
    const QString doc = tmp.filePath(QStringLiteral("d.zed"));
    ASSERT_EQ(composeCard(doc), 0);
    const QString fifo = tmp.filePath(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    // Opening a pipe blocks until its other end is opened too, so the reader needs a thread of its
    // own while run() waits for the command. readAll() returns once the writer has closed its end.
    std::thread reader([&] {
        QFile in(fifo);
        if (in.open(QIODevice::ReadOnly))
            received = in.readAll();
    });
    EXPECT_EQ(run({QStringLiteral("export"), doc, QStringLiteral("--pdf"), fifo}), 0);
    // received is written by the thread, so it may be looked at only after the join.
    reader.join();
    EXPECT_TRUE(received.startsWith("%PDF")) << received.left(16).toStdString();
    struct stat st {};
    // lstat() does not follow links, so it reports what now stands at that name. An export that
    // wrote a temporary file and renamed it over the target would leave a regular file here.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // /dev/full refuses every byte: the export fails and the device stays.
    QString err;
    EXPECT_EQ(run({QStringLiteral("export"), doc, QStringLiteral("--png"), QStringLiteral("/dev/full")}, &err), 2);
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// 縦中横 on paper: the run 「12」 of a vertical 第12回 stands upright, its two
// digits side by side in their cell (its ink wider than tall), and a PDF's
// text reads 第12回 in order.
TEST(ExportCommand, ATateChuYokoRunPrintsUprightAndReadsInOrder)
{
    QTemporaryDir tmp;
    // Composes and exports the same text with one 縦中横 setting, checks the PDF's text, and returns
    // the box round the dark pixels in the second cell. The setting is part of the file names, so
    // the two calls do not overwrite each other's files.
    const auto inkOfSecondCell = [&](const QString& setting) {
        const QString doc = tmp.filePath(QStringLiteral("t%1.zed").arg(setting));
        EXPECT_EQ(run({QStringLiteral("compose"), QStringLiteral("--paper"), QStringLiteral("0"),
                       QStringLiteral("--frame"), QStringLiteral("100,100,800,2200"), QStringLiteral("--vertical"),
                       QStringLiteral("--size"), QStringLiteral("70"), QStringLiteral("--tate-chu-yoko"), setting,
                       QStringLiteral("--text"), QStringLiteral("第12回"), QStringLiteral("-o"), doc}),
                  0);
        const QString png = tmp.filePath(QStringLiteral("t%1.png").arg(setting));
        const QString pdf = tmp.filePath(QStringLiteral("t%1.pdf").arg(setting));
        EXPECT_EQ(run({QStringLiteral("export"), doc, QStringLiteral("--png"), png, QStringLiteral("--pdf"), pdf,
                       QStringLiteral("--dpi"), QStringLiteral("200")}),
                  0);
        QProcess text;
        // pdftotext is a separate program that has to be installed; the dash sends its text to
        // standard output. If it cannot start, the output is empty and the comparison fails. White
        // space is removed because the breaks it puts between cells say nothing about the order.
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        text.waitForFinished(30000);
        EXPECT_EQ(QString::fromUtf8(text.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s"))),
                  QStringLiteral("第12回"))
            << setting.toStdString();
        // The second cell: from 800 to 1500 layout units down (the frame is
        // set at size 70: cells of 700 units).
        const QImage img(png);
        // The page is 6400 layout units high. At 200 dpi the 55 mm card has about 433 rows of
        // pixels, so one unit is about 0.068 pixel and the search runs from row 54 to about row
        // 100. The 10 units left out at both ends keep the neighbouring cells' ink away.
        const double unitsToPx = img.height() / 6400.0;
        QRect ink;
        for (int y = int(810 * unitsToPx); y < int(1490 * unitsToPx); ++y)
            for (int x = int(100 * unitsToPx); x < int(800 * unitsToPx); ++x)
                if (qGray(img.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
        // Uniting a null QRect with another gives the other, so the box starts at the first dark
        // pixel. Without ink it stays null with width and height 0, and both comparisons below
        // fail.
        return ink;
    };
    const QRect upright = inkOfSecondCell(QStringLiteral("2"));
    EXPECT_GT(upright.width(), upright.height());
    // The same window with the setting off has to give the opposite shape, which shows that the
    // option makes the difference and not the digits themselves.
    const QRect sideways = inkOfSecondCell(QStringLiteral("off"));
    EXPECT_LT(sideways.width(), sideways.height());
}
