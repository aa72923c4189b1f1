// The print button with its modifiers, the parallel port and the print-data
// viewer.
#include "document/document_file.h"
#include "document/document_session.h"
#include "document/sample_documents.h"
#include "print/fake_printer_system.h"
#include "print/print_button.h"
#include "print/print_data_file.h"
#include "support/fake_prompter.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ramidoku;
using ramidoku::testing::a4Queue;
using ramidoku::testing::FakePrinterSystem;
using ramidoku::testing::FakePrompter;

namespace {

// A file that can't be opened reads as an empty array here, so compare the result with the
// expected bytes rather than testing it for emptiness.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Creates the file or empties an existing one. The QFile closes as it leaves scope, so the bytes
// can be read back as soon as this returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// GoogleTest builds a new fixture for each test, so queues, recorded jobs, prompts and the
// temporary folder never carry over. The starting state is one printer, Office, and an A4 page
// holding a single rectangle.
struct ButtonFixture : ::testing::Test {
    QTemporaryDir tmp;
    FakePrinterSystem printers;
    FakePrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    // The session is constructed from references to prompter, pane and host. Members are built in
    // declaration order, so those three must stay above it.
    DocumentSession s{prompter, pane, host};
    PrintFormContext context;
    ViewState view;
    QString printData;
    QString port;
    int viewerShown = 0;

    ButtonFixture()
    {
        printers.add(QStringLiteral("Office"), a4Queue());
        s.folders.documentFolder = tmp.path();
        s.printer.deviceName = QStringLiteral("Office");
        s.doc.PaperWidthMm = 210;
        s.doc.PaperHeightMm = 297;
        s.doc.Items = {ramidoku::testing::figureItem(ItemKind::Rectangle, 100, 100, 200, 200)};
        context.layoutWidthMm = 210;
        context.layoutHeightMm = 297;
        view.PaneWidthPx = 210;
        view.PaneHeightPx = 297;
        // Zoomed and shifted on purpose: a press has to bring these back to 1 and (0, 0), which
        // could not be seen from a view that started there.
        view.ViewScale = 2;
        view.ViewOrigin = QPoint(5, 6);
        // Only paths are set here and neither file is created. Tests that send or view print data
        // write the files first; the tests for missing data rely on their absence.
        printData = tmp.filePath(QStringLiteral("ZELabc.tmp"));
        port = tmp.filePath(QStringLiteral("lp0"));
    }

    // Each call builds and opens a new form from the session's printer settings, so changes to the
    // document, pane or files between two presses take effect. The lambda only counts viewer
    // openings. A test that must touch the form between opening and clicking, or not open it at
    // all, calls cmdInsatuJikkou_MouseDown itself.
    PrintButtonResult press(const PrintButtonModifiers& m)
    {
        PrintForm form(s.printer, printers, prompter, context);
        form.open();
        PrintEnvironment env{printers, prompter, printData, tmp.path(), nullptr, {}, {}, {}};
        return cmdInsatuJikkou_MouseDown(form, s, view, env, m, port, [this] { ++viewerShown; });
    }
};

} // namespace

TEST_F(ButtonFixture, PrintSavesLastFileWritesTheDriverAndPrints)
{
    const PrintButtonResult r = press({});
    EXPECT_TRUE(r.saved);
    EXPECT_TRUE(QFileInfo::exists(lastFilePath(s)));
    EXPECT_EQ(printers.writes.size(), 1);
    EXPECT_EQ(r.action, PrintButtonAction::Printed);
    ASSERT_TRUE(r.print.has_value());
    EXPECT_EQ(r.print->outcome, PrintOutcome::Printed);
    EXPECT_EQ(printers.jobs.size(), 1);
    // The pane's scale and origin are back to normal.
    EXPECT_FLOAT_EQ(view.ViewScale, 1.0f);
    EXPECT_EQ(view.ViewOrigin, QPoint(0, 0));
    EXPECT_EQ(viewerShown, 0);
}

TEST_F(ButtonFixture, ACharacterNoFaceHasIsToldBeforeAnythingIsPrinted)
{
    // 𠮷 is drawn from a face that has it; U+10FFFD from none.
    const QString none = QString::fromUcs4(U"\U0010FFFD", 1);
    s.doc.Items.append(ramidoku::testing::charItem(QStringLiteral("𠮷"), 100, 400));
    s.doc.Items.append(ramidoku::testing::charItem(none, 300, 400));
    // Answer 0 declines and answer 1, used further down, accepts, whatever the order of the button
    // labels.
    prompter.confirmAnswers = {0};
    PrintButtonResult r = press({});
    EXPECT_EQ(r.action, PrintButtonAction::NothingToPrint);
    // Declining leaves the last file unsaved too, so the question has to come before the saving
    // step, not just before the job.
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(printers.jobs.isEmpty());
    ASSERT_EQ(prompter.shown.size(), 1);
    // Only U+10FFFD is reported. The 𠮷 in the expected text is there because the message quotes
    // the whole line the missing character stands in.
    EXPECT_EQ(prompter.shown[0].message,
              QStringLiteral("次の文字はどの書体にもないため、書かれたとおりには印刷されません。\n「") + none
                  + QStringLiteral("」（U+10FFFD、3 文字目、「𠮷") + none + QStringLiteral("」の行）\n印刷しますか。"));
    EXPECT_EQ(prompter.shown[0].first, QStringLiteral("印刷"));
    EXPECT_EQ(prompter.shown[0].second, QStringLiteral("中止"));
    // Told, and printed when the user says so.
    prompter.shown.clear();
    prompter.confirmAnswers = {1};
    r = press({});
    EXPECT_EQ(r.action, PrintButtonAction::Printed);
    EXPECT_EQ(printers.jobs.size(), 1);
    // A page every face can draw asks nothing.
    s.doc.Items.removeLast();
    prompter.shown.clear();
    press({});
    // Looks for this one wording instead of expecting no messages, so an unrelated prompt does not
    // fail the test.
    for (const auto& m : prompter.shown)
        EXPECT_FALSE(m.message.contains(QStringLiteral("どの書体にもない")));
}

TEST_F(ButtonFixture, RightButtonLeavesTheDriverAndUsesItsSettings)
{
    // The session says 9 copies and the queue says 3, so the count in the job shows which of the
    // two was used.
    s.printer.copies = 9;
    QueueSettings q = a4Queue();
    q.copies = 3;
    printers.settings.insert(QStringLiteral("Office"), q);
    PrintForm form(s.printer, printers, prompter, context);
    PrintEnvironment env{printers, prompter, printData, tmp.path(), nullptr, {}, {}, {}};
    // The form is filled from the queue's settings and open() is not called, which is why press()
    // cannot serve here.
    form.SetGamenByPrinterset();
    PrintButtonModifiers m;
    m.rightButton = true;
    const PrintButtonResult r = cmdInsatuJikkou_MouseDown(form, s, view, env, m, port, {});
    EXPECT_TRUE(printers.writes.isEmpty());
    ASSERT_EQ(printers.jobs.size(), 1);
    EXPECT_EQ(printers.jobs.first().settings.copies, 3);
    EXPECT_EQ(r.action, PrintButtonAction::Printed);
}

// The copies box takes what is typed, up to what a print can make; a copies
// value past it, or no number at all, is told and nothing happens.
TEST_F(ButtonFixture, ATypedCopiesValueOutsideOneTo999IsRefused)
{
    // 0 and 1000 lie just outside the range on either side, 32767 is the largest signed 16-bit
    // number, and the last two are not numbers at all.
    for (const char* typed : {"0", "1000", "32767", "abc", ""}) {
        SCOPED_TRACE(typed);
        prompter.shown.clear();
        PrintForm form(s.printer, printers, prompter, context);
        form.open();
        form.screen.copiesText = QString::fromLatin1(typed);
        PrintEnvironment env{printers, prompter, printData, tmp.path(), nullptr, {}, {}, {}};
        const PrintButtonResult r = cmdInsatuJikkou_MouseDown(form, s, view, env, {}, port, {});
        EXPECT_EQ(r.action, PrintButtonAction::NothingToPrint);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(prompter.lastMessage(), QStringLiteral("部数は 1 から 999 までの数で指定して下さい。"));
    }
    // Checked after all five refusals: a bad value must stop the press before the driver's
    // settings are written, not only before the job.
    EXPECT_TRUE(printers.jobs.isEmpty());
    EXPECT_TRUE(printers.writes.isEmpty());
    PrintForm form(s.printer, printers, prompter, context);
    form.open();
    form.screen.copiesText = QStringLiteral("120");
    PrintEnvironment env{printers, prompter, printData, tmp.path(), nullptr, {}, {}, {}};
    EXPECT_EQ(cmdInsatuJikkou_MouseDown(form, s, view, env, {}, port, {}).action, PrintButtonAction::Printed);
    ASSERT_EQ(printers.jobs.size(), 1);
    EXPECT_EQ(printers.jobs.first().settings.copies, 120);
}

TEST_F(ButtonFixture, AnEmptyLayoutPrintsNothing)
{
    s.doc.Items.clear();
    const PrintButtonResult r = press({});
    EXPECT_EQ(r.action, PrintButtonAction::NothingToPrint);
    EXPECT_TRUE(printers.jobs.isEmpty());
    // The view is reset even when the press ends without printing.
    EXPECT_FLOAT_EQ(view.ViewScale, 1.0f);
}

TEST_F(ButtonFixture, CtrlSendsThePrintDataFileToThePort)
{
    // The values repeat every 251 bytes, a prime, so they do not line up with power-of-two blocks:
    // byte 4096 holds 80, not 0. A block sent twice, dropped or out of order would show in the
    // comparison. Zero bytes and bytes above 127 are covered as well.
    QByteArray data;
    for (int i = 0; i < 20000; ++i)
        data.append(char(i % 251));
    writeFile(printData, data);
    // An empty plain file plays the device, so what was sent can be read back.
    writeFile(port, QByteArray());
    PrintButtonModifiers m;
    m.ctrl = true;
    const PrintButtonResult r = press(m);
    EXPECT_EQ(r.action, PrintButtonAction::SentPrintData);
    EXPECT_EQ(readAll(port), data);
    EXPECT_TRUE(printers.jobs.isEmpty());
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(ButtonFixture, CtrlWithoutPrintDataSaysSo)
{
    PrintButtonModifiers m;
    m.ctrl = true;
    press(m);
    // Neither the data file nor the port exists here, yet there is one message and it names the
    // data file: that check comes first and ends the press.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown.first().message,
              QStringLiteral("印刷データファイル（") + printData + QStringLiteral("）がありません。"));
    EXPECT_EQ(prompter.shown.first().first, QStringLiteral("ＯＫ"));
}

TEST_F(ButtonFixture, AMissingPortIsAMessageNotAHang)
{
    // The data must exist, or the press would stop at the message about the data file and never
    // reach the port.
    writeFile(printData, "data");
    // The folder is missing as well, so opening the port cannot simply create a file there.
    port = tmp.filePath(QStringLiteral("no-such-dir/lp0"));
    QElapsedTimer clock;
    clock.start();
    PrintButtonModifiers m;
    m.ctrl = true;
    press(m);
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown.first().message,
              QStringLiteral("プリンターポート（") + port + QStringLiteral("）がありません。"));
}

TEST(ParallelPort, ADeviceThatTakesNothingTimesOut)
{
    QTemporaryDir tmp;
    const QString fifo = tmp.filePath(QStringLiteral("lp"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Someone holds the other end but never reads: the pipe fills up.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK lets the read end open at once though nothing is writing yet. It must stay open
    // until the send returns: without a reader the write would fail straight away instead of
    // waiting on a full pipe.
    ASSERT_GE(reader, 0);
    const QString data = tmp.filePath(QStringLiteral("data"));
    // 1 MiB is far more than a pipe holds by default on Linux (64 KiB), so the write cannot finish
    // while nothing is read.
    writeFile(data, QByteArray(1 << 20, 'x'));
    FakePrompter prompter;
    QElapsedTimer clock;
    clock.start();
    // The last argument is the time limit. The bound of 3000 ms below leaves room for a slow
    // machine while still catching a send that hangs.
    EXPECT_FALSE(sendPrintDataToPort(data, fifo, prompter, 300));
    EXPECT_LT(clock.elapsed(), 3000);
    ::close(reader);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown.first().message,
              QStringLiteral("プリンターポート（") + fifo + QStringLiteral("）に出力できません。"));
}

TEST_F(ButtonFixture, CtrlShiftSendsTheTextPaneAsOneLine)
{
    PrintButtonModifiers m;
    m.ctrl = true;
    m.shift = true;
    writeFile(port, QByteArray());
    press(m);
    // With the pane empty, the user is asked to type a command. No print data file exists in this
    // test, and Ctrl+Shift does not ask for one.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown.first().message, QStringLiteral("印刷コマンドをテキスト欄に入力して下さい。"));

    pane.setText(QStringLiteral("CUT あ"));
    prompter.shown.clear();
    const PrintButtonResult r = press(m);
    EXPECT_EQ(r.action, PrintButtonAction::SentText);
    // The text goes out as Shift_JIS, where あ is the two bytes 82 A0, and a carriage return and
    // line feed are added.
    EXPECT_EQ(readAll(port), QByteArray("CUT \x82\xa0\r\n"));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST(ParallelPort, APortThatIsAPlainFileHoldsOnlyTheNewOutput)
{
    QTemporaryDir tmp;
    const QString port = tmp.filePath(QStringLiteral("lp0"));
    // The new output is 5 bytes long. Without truncation, 4995 of the old z bytes would remain
    // behind it.
    writeFile(port, QByteArray(5000, 'z'));
    FakePrompter prompter;
    ASSERT_TRUE(sendTextToPort(QStringLiteral("CUT"), port, prompter, 1000));
    EXPECT_EQ(readAll(port), QByteArray("CUT\r\n"));
}

TEST_F(ButtonFixture, AltOpensTheViewerAndShiftAfterPrinting)
{
    PrintButtonModifiers alt;
    alt.alt = true;
    press(alt);
    // Alt without a data file gives the message and leaves the viewer closed; once the file
    // exists, the same press opens it and prints nothing.
    EXPECT_EQ(viewerShown, 0);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(prompter.shown.first().message.startsWith(QStringLiteral("印刷データファイル（")));

    writeFile(printData, "data");
    prompter.shown.clear();
    EXPECT_EQ(press(alt).action, PrintButtonAction::Viewer);
    EXPECT_EQ(viewerShown, 1);
    EXPECT_TRUE(printers.jobs.isEmpty());

    PrintButtonModifiers shift;
    shift.shift = true;
    EXPECT_EQ(press(shift).action, PrintButtonAction::Printed);
    EXPECT_EQ(printers.jobs.size(), 1);
    // Shift prints first and then opens the viewer, so the count goes from 1 to 2 along with the
    // one job.
    EXPECT_EQ(viewerShown, 2);
}

TEST(PrintDataViewer, ReadsTheByteRange)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("data"));
    writeFile(path, "ABCDEFGHIJ");
    // Positions count from 1 and both ends are included: 3 to 5 reads CDE. The last field is the
    // final byte reached, cut to the file's length, so 8 to 20 reads HIJ and reports 10.
    const struct {
        int64_t start, end;
        const char* text;
        int64_t last;
    } cases[] = {
        {1, 10, "ABCDEFGHIJ", 10},
        {3, 5, "CDE", 5},
        {4, 4, "D", 4},
        {8, 20, "HIJ", 10},
        // Below one byte: 100 bytes from the start, as far as the file goes.
        {5, 2, "EFGHIJ", 10},
        {11, 20, "", 10},
        // Far past the end (a number typed into the end byte): as far as the file goes.
        {2, 4901234567894, "BCDEFGHIJ", 10},
        // Starting past the end reads nothing, and names no byte the file lacks.
        {12, INT64_MAX, "", 10},
        {INT64_MAX / 2, 3, "", 10},
    };
    for (const auto& c : cases) {
        const PrintDataRange r = readPrintDataRange(path, c.start, c.end);
        EXPECT_EQ(r.text, QString::fromLatin1(c.text)) << c.start << '-' << c.end;
        EXPECT_EQ(r.lastByte, c.last) << c.start << '-' << c.end;
    }
    EXPECT_EQ(printDataPaneText(readPrintDataRange(path, 3, 5)), QStringLiteral("CDE  最終読み出し＝5"));
}

TEST(PrintDataViewer, ShiftJisBytesReadAsCharacters)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("data"));
    writeFile(path, QByteArray("\x88\xf3\x8d\xfc", 4));
    // The number counts bytes, not characters: two characters of two bytes each end at 4.
    EXPECT_EQ(printDataPaneText(readPrintDataRange(path, 1, 4)), QStringLiteral("印刷  最終読み出し＝4"));
}

TEST(ParallelPort, DefaultDevice)
{
    // The environment belongs to the whole process. Clearing the variable first keeps an outside
    // value from deciding the result, and clearing it at the end keeps this one from reaching
    // later tests.
    qunsetenv("RAMIDOKU_PARALLEL_PORT");
    EXPECT_EQ(defaultParallelPort(), QStringLiteral("/dev/lp0"));
    qputenv("RAMIDOKU_PARALLEL_PORT", "/dev/usb/lp1");
    // The variable must be looked up on each call; a value remembered from the first call would
    // still give /dev/lp0.
    EXPECT_EQ(defaultParallelPort(), QStringLiteral("/dev/usb/lp1"));
    qunsetenv("RAMIDOKU_PARALLEL_PORT");
}

TEST_F(ButtonFixture, AQueuesJobCarriesTheTextButNoGlyphUnderAnOutline)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // A queue's PDF may go to a cutting machine's driver: an outlined
    // character is its outline alone there, while a plain one keeps its text.
    LayoutItem outlined = ramidoku::testing::charItem(QStringLiteral("𠮷"), 100, 400);
    outlined.outlined = 1;
    // Replaces the fixture's rectangle, leaving one outlined and one plain character to tell
    // apart.
    s.doc.Items = {outlined, ramidoku::testing::charItem(QStringLiteral("田"), 400, 400)};
    ASSERT_EQ(press({}).action, PrintButtonAction::Printed);
    ASSERT_EQ(printers.jobs.size(), 1);
    const QString pdf = tmp.filePath(QStringLiteral("job.pdf"));
    writeFile(pdf, printers.jobs[0].pdf);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    // An exact match, so any text left under the outlined 𠮷 would fail it. This differs from
    // printToPdfFile, whose outlined signs still read as their words. Trimming drops the line and
    // page breaks pdftotext adds.
    EXPECT_EQ(QString::fromUtf8(text.readAllStandardOutput()).trimmed(), QStringLiteral("田"));
}
