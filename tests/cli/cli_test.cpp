// Runs the built ramidoku-cli on files the test writes, as a user would.
#include "document/document_codec.h"
#include "document/layout_document.h"
#include "document/layout_param_view.h"
#include "cli/cli_run.h"

#include <QFile>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ramidoku;
using ramidoku::testing::CliRun;
using ramidoku::testing::runCli;

namespace {

// ASSERT_TRUE can only be used in a function returning void, and it leaves this helper alone:
// after a failed open the test is marked as failed, but the caller runs on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is closed when f goes out of scope, so the bytes are written out before the caller
    // starts the command.
    f.write(bytes);
}

// Builds a character item in a 300 × 300 box at y 100. Only the character, its x and its selected
// flag vary between the items of the sample.
LayoutItem charItem(const QString& ch, int32_t x, int16_t selected)
{
    LayoutItem it;
    it.kind = static_cast<int16_t>(ItemKind::Char);
    it.text = ch;
    it.fontName = QStringLiteral("ＭＳ 明朝");
    it.x = x;
    it.y = 100;
    it.w = 300;
    it.h = 300;
    it.color = 0x0000FF;
    it.selected = selected;
    it.ownerTable = -1;
    it.setLineCountSpec(RecVariant::fromString(QStringLiteral("自動")));
    it.setSizeSpec(RecVariant::fromString(QStringLiteral("自動")));
    return it;
}

// The expected texts below depend on this document: four items, of which the second (田) and the
// fourth (the rectangle) are flagged as selected. Changing an item, a flag or the paper size means
// changing those texts too.
LayoutDocument sampleDocument()
{
    LayoutDocument doc;
    doc.VersionText = QStringLiteral("14.00");
    // The line break is CR LF here on purpose; the info test expects it to be printed as a bare
    // LF.
    doc.Wording = QStringLiteral("山田\r\n太郎");
    doc.PaperIndex = 3;
    doc.PaperWidthMm = 210;
    doc.PaperHeightMm = 297;
    doc.FrameCount = 1;
    doc.Items = {charItem(QStringLiteral("山"), 100, 0), charItem(QStringLiteral("田"), 400, 1),
                 charItem(QStringLiteral(" "), 700, 0)};
    LayoutItem rect;
    rect.kind = static_cast<int16_t>(ItemKind::Rectangle);
    rect.selected = 1;
    rect.ownerTable = -1;
    doc.Items.append(rect);
    return doc;
}

// googletest builds a new fixture for each test, so each one starts with an empty folder, which is
// removed with its contents when the test ends.
class CliTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.path() + u'/' + name; }
};

} // namespace

TEST_F(CliTest, DumpPrintsTheParameterListingWithTheFlaggedSelection)
{
    const LayoutDocument doc = sampleDocument();
    writeBytes(path(QStringLiteral("名札.zed")), encodeDocument(doc).bytes);

    const CliRun r = runCli({QStringLiteral("dump"), path(QStringLiteral("名札.zed"))});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty());
    // The command line names no selection, so dump has to find it from the flags stored in the
    // file. Positions count from 1, which makes 田 and the rectangle 2 and 4.
    const QStringList expected = layoutParamLines(doc, {2, 4});
    EXPECT_EQ(r.out, expected.join(u'\n') + u'\n');
    // These literal checks stand apart from layoutParamLines, since a mistake in that function
    // would appear on both sides of the comparison above. The count of 4 takes in the space and
    // the rectangle.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\t選択文字； 2,  4,  ")));
    EXPECT_TRUE(
        r.out.contains(QStringLiteral("文字数=4,  選択文字数=2,  文字枠数=1,  用紙（横）=210,  用紙（縦）=297")));
}

TEST_F(CliTest, InfoSummarisesTheDocument)
{
    writeBytes(path(QStringLiteral("a.zed")), encodeDocument(sampleDocument()).bytes);
    const CliRun r = runCli({QStringLiteral("info"), path(QStringLiteral("a.zed"))});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // runCli does not translate line ends, so a CR left in the wording would make this comparison
    // fail.
    EXPECT_EQ(r.out, QStringLiteral("version: 14.00\n"
                                    "paper: 3 (210 × 297 mm)\n"
                                    "items: 4\n"
                                    "frames: 1\n"
                                    "wording:\n"
                                    "山田\n太郎\n"));
}

TEST_F(CliTest, EmptyDocument)
{
    writeBytes(path(QStringLiteral("e.zed")), encodeDocument(LayoutDocument()).bytes);
    const CliRun r = runCli({QStringLiteral("info"), path(QStringLiteral("e.zed"))});
    ASSERT_EQ(r.status, 0);
    // Empty wording adds no line of its own after the heading, and an empty version still leaves
    // the space after its colon.
    EXPECT_EQ(r.out, QStringLiteral("version: \npaper: 0 (0 × 0 mm)\nitems: 0\nframes: 0\nwording:\n"));
}

TEST_F(CliTest, MissingOrDamagedFilesGiveOneLineAndStatusTwo)
{
    // Three kinds of damage: a valid start that breaks off halfway, no bytes at all, and 1000 zero
    // bytes.
    QByteArray truncated = encodeDocument(sampleDocument()).bytes;
    truncated.truncate(truncated.size() / 2);
    writeBytes(path(QStringLiteral("cut.zed")), truncated);
    writeBytes(path(QStringLiteral("empty.zed")), QByteArray());
    writeBytes(path(QStringLiteral("zeros.zed")), QByteArray(1000, '\0'));

    for (const QString& cmd : {QStringLiteral("dump"), QStringLiteral("info")}) {
        for (const QString& name : {QStringLiteral("missing.zed"), QStringLiteral("cut.zed"),
                                    QStringLiteral("empty.zed"), QStringLiteral("zeros.zed")}) {
            const CliRun r = runCli({cmd, path(name)});
            // runCli reports a crash or a timeout as -1, so asking for exactly 2 also shows that
            // the command ended by itself.
            EXPECT_EQ(r.status, 2) << cmd.toStdString() << ' ' << name.toStdString();
            EXPECT_TRUE(r.out.isEmpty());
            EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
            // The message has to name the file, so that a user who passed a path can tell which
            // one failed.
            EXPECT_TRUE(r.err.contains(name));
        }
    }
}

TEST_F(CliTest, FoldersPipesAndDevicesAreNamedForWhatTheyAre)
{
    const QString fifo = path(QStringLiteral("pipe.zed"));
    // Nothing ever opens this pipe for writing, so a plain blocking open for reading would wait
    // until runCli gives up after 60 seconds and returns -1.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QString path;
        QString says;
    };
    const QList<Case> cases = {{dir.path(), QStringLiteral("is a folder")},
                               {fifo, QStringLiteral("is a named pipe")},
                               {QStringLiteral("/dev/null"), QStringLiteral("is a device")}};
    for (const QString& cmd : {QStringLiteral("dump"), QStringLiteral("info")}) {
        for (const Case& c : cases) {
            // A pipe nobody writes to must not hold the command up.
            const CliRun r = runCli({cmd, c.path});
            EXPECT_EQ(r.status, 2) << cmd.toStdString() << ' ' << c.path.toStdString();
            EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
            // These paths exist, so a message saying otherwise would send the user looking for the
            // wrong fault.
            EXPECT_FALSE(r.err.contains(QStringLiteral("no such file")));
        }
    }
}

TEST_F(CliTest, UsageErrorsGiveStatusOne)
{
    // No command, an unknown command, a missing file, one file too many, an unknown option before
    // a valid command, and an option with nothing after it. Status 1 keeps these apart from the 2
    // given for files that cannot be read.
    const QList<QStringList> bad = {{},
                                    {QStringLiteral("frobnicate")},
                                    {QStringLiteral("dump")},
                                    {QStringLiteral("info"), QStringLiteral("a"), QStringLiteral("b")},
                                    {QStringLiteral("--bogus"), QStringLiteral("dump"), QStringLiteral("x")},
                                    {QStringLiteral("--home")}};
    for (const QStringList& args : bad) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.status, 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: ramidoku-cli")));
    }
    // Help that was asked for is a success: status 0 and text on standard output, even when -h
    // follows a command. After a usage error the text goes to standard error.
    for (const QStringList& asks : QList<QStringList>{{QStringLiteral("help")},
                                                      {QStringLiteral("-h")},
                                                      {QStringLiteral("--help")},
                                                      {QStringLiteral("export"), QStringLiteral("-h")}}) {
        const CliRun help = runCli(asks);
        EXPECT_EQ(help.status, 0) << asks.join(u' ').toStdString();
        EXPECT_TRUE(help.out.contains(QStringLiteral("dump")));
        EXPECT_TRUE(help.out.contains(QStringLiteral("info")));
    }
}

// A thumbnail, which the desktop makes of any file it is shown, reads the
// pictures of its document's own program folder only: a picture named
// outside it (../../ or an absolute path) is left out, a pipe is never waited
// on, and the rest is drawn.
TEST(CliThumbnail, OnlyThePicturesOfItsOwnProgramFolderAreRead)
{
    QTemporaryDir tmp;
    // The page will lie in prog/LayoutData/一般 and its pictures in prog/EnGazou, with outside as a
    // sibling of prog. The thumbnail command gets no option naming the program folder, only the
    // path of the document.
    const QString root = tmp.filePath(QStringLiteral("prog"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/LayoutData/一般")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/EnGazou")));
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("outside"))));
    // Returns whether the save worked, so the caller can assert it; a picture that was never
    // written would make the check for no blue pass for nothing.
    const auto solid = [](const QString& path, QColor c) {
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(c);
        return img.save(path, "BMP");
    };
    ASSERT_TRUE(solid(root + QStringLiteral("/EnGazou/red.bmp"), Qt::red));
    ASSERT_TRUE(solid(tmp.filePath(QStringLiteral("outside/blue.bmp")), Qt::blue));
    // The pipe lies inside the permitted folder and is named like a picture, so its place and name
    // give no reason to leave it out.
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + QStringLiteral("/EnGazou/pipe.bmp")).constData(), 0600), 0);
    const auto picture = [](const QString& text, int x) {
        LayoutItem it;
        it.kind = int16_t(ItemKind::Picture);
        it.ownerTable = -1;
        it.text = text;
        it.x = x;
        it.y = 1000;
        it.w = 1500;
        it.h = 1500;
        it.editShape().scale = {100, 100};
        return it;
    };
    LayoutDocument doc;
    doc.VersionText = QStringLiteral("14.00");
    doc.PaperWidthMm = 210;
    doc.PaperHeightMm = 297;
    doc.LayoutAreaHeight = 640;
    // Both blue entries lead to the same file, one by climbing out of prog and one by an absolute
    // path, and they share a position, so blue shows up there if either is drawn.
    doc.Items = {picture(QStringLiteral("EnGazou/red.bmp"), 200), picture(QStringLiteral("../outside/blue.bmp"), 2000),
                 picture(tmp.filePath(QStringLiteral("outside/blue.bmp")), 2000),
                 picture(QStringLiteral("EnGazou/pipe.bmp"), 200)};
    // Moves the pipe's item below the red picture, which ends at y 1000 + 1500 = 2500, so whatever
    // is drawn for it cannot cover the red.
    doc.Items[3].y = 3000;
    const QString zed = root + QStringLiteral("/LayoutData/一般/page.zed");
    writeBytes(zed, encodeDocument(doc).bytes);
    const QString png = tmp.filePath(QStringLiteral("thumb.png"));
    QElapsedTimer clock;
    clock.start();
    const CliRun r = runCli({QStringLiteral("thumbnail"), zed, png, QStringLiteral("256")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Far below runCli's own limit of 60 seconds, so a wait on the pipe that ended late would
    // still be noticed.
    EXPECT_LT(clock.elapsed(), 10000);
    const QImage thumb(png);
    ASSERT_FALSE(thumb.isNull());
    int red = 0, blue = 0;
    for (int y = 0; y < thumb.height(); ++y)
        for (int x = 0; x < thumb.width(); ++x) {
            const QColor c = thumb.pixelColor(x, y);
            // Each comparison adds 0 or 1. The colours are matched by range because scaling the
            // page down can blend the edges of a picture with the paper.
            red += c.red() > 200 && c.blue() < 60;
            blue += c.blue() > 200 && c.red() < 60;
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(blue, 0);
    // The same document anywhere else draws no picture at all.
    const QString loose = tmp.filePath(QStringLiteral("outside/page.zed"));
    // The copy lies right beside blue.bmp, so being in the same folder as a picture must not be
    // enough to have it drawn.
    ASSERT_TRUE(QFile::copy(zed, loose));
    // Writes over the first thumbnail, which was already loaded into memory above.
    ASSERT_EQ(runCli({QStringLiteral("thumbnail"), loose, png, QStringLiteral("256")}).status, 0);
    const QImage bare(png);
    int coloured = 0;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x)
            coloured += bare.pixelColor(x, y).saturation() > 100;
    EXPECT_EQ(coloured, 0);
}
