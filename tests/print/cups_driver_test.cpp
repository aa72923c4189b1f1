// Queues with real drivers and queues that fail, against the private CUPS
// server: a cutting machine on CUPS's sample LaserJet driver keeps PCL in its
// print-data file; its options come from the driver in Japanese and a choice
// kept with the queue reaches the driver; queues that stop, refuse or vanish
// are told by name, and a batch run stops at them.
#include "document/document_session.h"
#include "document/sample_documents.h"
#include "platform/cups/cups_ppd.h"
#include "platform/cups/cups_printer_system.h"
#include "batch/batch_list_form.h"
#include "print/print_button.h"
#include "print/print_data_file.h"
#include "print/print_form.h"
#include "print/print_job.h"
#include "print/print_texts.h"
#include "print/printer_options.h"
#include "support/fake_prompter.h"
#include "cups_server_fixture.h"

#include <QTemporaryDir>

using namespace ramidoku;
using namespace cups_test;
using ramidoku::testing::FakePrompter;

namespace {

// The process id keeps this queue apart from those of other test runs. applicationPid() is static,
// so it can be called here, before main builds any application object.
const QString kCutter = QStringLiteral("カッティング単体%1").arg(QCoreApplication::applicationPid());

// A file that can't be opened gives an empty array, just as an empty file does, so callers test
// for content they expect instead of for an error.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A page with a rectangle and a character on A4, printed on `queue`.
struct OnePage {
    FakePrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    // The session is built from prompter, pane and host, and members are built in the order they
    // are declared, so those three have to stay above it.
    DocumentSession s{prompter, pane, host};
    ViewState view;
    QTemporaryDir tmp;
    // Needs tmp to be built first. This only names a path in the temporary folder; the folder and
    // what was written there go when the page is destroyed.
    QString printData = tmp.filePath(QStringLiteral("ZELunit.tmp"));

    explicit OnePage(const QString& queue)
    {
        s.doc.PaperWidthMm = 210;
        s.doc.PaperHeightMm = 297;
        s.doc.Items = {ramidoku::testing::figureItem(ItemKind::Rectangle, 200, 200, 2000, 1500)};
        s.printer.deviceName = queue;
        // The pane has nearly the proportions of the paper: 453 / 640 is 0.708 and 210 / 297 is
        // 0.707.
        view.PaneWidthPx = 453;
        view.PaneHeightPx = 640;
    }
    PrintResult print(PrinterSystem& printers, const JobOptions& options = {})
    {
        PrintEnvironment env{printers, prompter, printData, QDir::tempPath(), nullptr, {}, {}, {}, options};
        // The queue's settings are read anew at each print, so a choice stored after this object
        // was built still takes effect. A queue with no readable settings is printed with default
        // ones, which leaves it to Insatu_Main to report the trouble.
        const std::optional<QueueSettings> q = printers.readSettings(s.printer.deviceName);
        return Insatu_Main(s, view, q ? *q : QueueSettings(), env);
    }
};

// A queue that takes jobs and sends them nowhere.
QString rawQueue(const char* suffix)
{
    // The suffix gives each caller a queue of its own, so one test can stop or delete its queue
    // without disturbing another. In lpadmin, -E after -p enables the queue and makes it accept
    // jobs.
    const QString name = kQueue + QLatin1String(suffix);
    EXPECT_EQ(cupsTool(QStringLiteral("lpadmin"),
                       {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                        QStringLiteral("file:/dev/null"), QStringLiteral("-m"), QStringLiteral("raw")}),
              0);
    return name;
}

// The cutter queue is made once and shared by the tests of this suite, so a test that stores
// options with it has to put them back. The printer system object is built anew for each test.
class CupsDriverQueue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The server is started by the test environment before any suite is set up. When it is not
        // up, no queue is made here and REQUIRE_SERVER in each test skips or fails it.
        if (server().up)
            cupsTool(QStringLiteral("lpadmin"),
                     {QStringLiteral("-p"), kCutter, QStringLiteral("-E"), QStringLiteral("-v"),
                      QStringLiteral("file:/dev/null"), QStringLiteral("-m"),
                      QStringLiteral("drv:///sample.drv/laserjet.ppd")});
    }
    CupsPrinterSystem printers;
};

} // namespace

TEST_F(CupsDriverQueue, TheFormSaysThePrintDataIsTheDriversOutput)
{
    REQUIRE_SERVER();
    const QueueDriver d = printers.driverOf(kCutter);
    EXPECT_EQ(d.kind, QueueDriver::Filters);
    EXPECT_EQ(d.model, QStringLiteral("HP LaserJet Series PCL 4/5"));
    EXPECT_EQ(printers.driverOf(kQueue).kind, QueueDriver::Filters); // CUPS-PDF's is a PostScript driver
    const QString raw = rawQueue("-nodriver");
    EXPECT_EQ(printers.driverOf(raw).kind, QueueDriver::None);

    FakePrompter prompter;
    PrinterSetup setup;
    setup.deviceName = kCutter;
    PrintForm form(setup, printers, prompter, PrintFormContext());
    form.open();
    EXPECT_EQ(form.screen.printDataNote, QStringLiteral("印刷データ：ドライバー「HP LaserJet Series PCL 4/5」の出力"));
    setup.deviceName = kQueue;
    // The printer was changed in setup, outside the form, and the form is told to refresh. The
    // note can only disappear if the form reads that same object, so setup has to outlive the
    // form.
    form.SetGamenByPrinterset();
    EXPECT_TRUE(form.screen.printDataNote.isEmpty()); // not a cutting machine
}

TEST_F(CupsDriverQueue, APrintOnTheCutterKeepsTheDriversPclAndTheViewerShowsIt)
{
    REQUIRE_SERVER();
    OnePage page(kCutter);
    const int before = activeJobs(kCutter);
    // A4 is given with the job because the driver's own choice is Letter; the A4 code in the
    // output then shows that the job's option reached the driver's filter.
    const PrintResult r = page.print(printers, {{QStringLiteral("PageSize"), QStringLiteral("A4")}});
    ASSERT_EQ(r.outcome, PrintOutcome::Printed);
    EXPECT_EQ(r.outputFile, page.printData);
    const QByteArray pcl = fileBytes(page.printData);
    // ESC E is the PCL reset that opens the output. The literal is split because E is a
    // hexadecimal digit: written in one piece, it would be taken into the \x escape. The & in the
    // codes further down needs no such split.
    ASSERT_TRUE(pcl.startsWith("\x1b"
                               "E"))
        << pcl.left(16).toHex().toStdString();
    EXPECT_TRUE(pcl.contains("\x1b&l26A")); // A4
    EXPECT_EQ(activeJobs(kCutter), before); // nothing went to the queue

    // 「印刷データ」 reads those bytes into the text pane.
    const PrintDataRange range = readPrintDataRange(page.printData, 1, 8);
    // Byte positions count from 1 and include both ends, so asking for 1 to 8 ends at byte 8. The
    // text checked next covers the first five of them, with the escape bytes kept as characters.
    EXPECT_EQ(range.lastByte, 8);
    EXPECT_TRUE(range.text.startsWith(QChar(0x1b) + QStringLiteral("E") + QChar(0x1b) + QStringLiteral("&l")))
        << range.text.toStdString();
}

TEST_F(CupsDriverQueue, TheDriversOptionsAreOfferedInJapanese)
{
    REQUIRE_SERVER();
    const QList<QueueOption> options = printers.options(kCutter);
    QStringList names;
    for (const QueueOption& o : options)
        names.append(o.name);
    // The order is compared too, since the checks by index rely on it: 0 is PageSize, 1 is
    // Resolution and 2 is InputSlot.
    EXPECT_EQ(names, QStringList({QStringLiteral("PageSize"), QStringLiteral("Resolution"), QStringLiteral("InputSlot"),
                                  QStringLiteral("Duplex"), QStringLiteral("Option1")}));
    const QueueOption& size = options.at(0);
    EXPECT_EQ(size.caption, QStringLiteral("用紙サイズ"));
    // Letter here and 300dpi below hold only while no other choice is stored with this shared
    // queue.
    EXPECT_EQ(size.current, QStringLiteral("Letter"));
    // A choice pairs the driver's keyword with its caption. Only the caption is translated: Letter
    // stays the keyword while US レター is shown.
    EXPECT_TRUE(size.choices.contains(OptionChoice{QStringLiteral("A4"), QStringLiteral("A4")}));
    EXPECT_TRUE(size.choices.contains(OptionChoice{QStringLiteral("Letter"), QStringLiteral("US レター")}));
    EXPECT_EQ(options.at(1).caption, QStringLiteral("解像度"));
    EXPECT_EQ(options.at(1).current, QStringLiteral("300dpi"));
    EXPECT_EQ(options.at(2).caption, QStringLiteral("給紙"));
    EXPECT_TRUE(options.at(2).choices.contains(OptionChoice{QStringLiteral("Manual"), QStringLiteral("手差し")}));
}

// 「プロパティー設定」 keeps a choice with the queue for this user: the print
// form reads it back and the next print's driver gets it.
TEST_F(CupsDriverQueue, AChoiceKeptWithTheQueueIsReadBackAndPrinted)
{
    REQUIRE_SERVER();
    FakePrompter prompter;
    PrinterPropertyForm form(printers, prompter, kCutter);
    form.open();
    ASSERT_TRUE(form.choose(QStringLiteral("Resolution"), QStringLiteral("150dpi")));
    ASSERT_TRUE(form.choose(QStringLiteral("PageSize"), QStringLiteral("A4")));
    // A value the driver does not offer is refused, and the earlier 150dpi stays chosen, as the
    // settings read back below show.
    EXPECT_FALSE(form.choose(QStringLiteral("Resolution"), QStringLiteral("1234dpi")));
    ASSERT_TRUE(form.keep());
    EXPECT_TRUE(prompter.shown.isEmpty());

    const std::optional<QueueSettings> kept = printers.readSettings(kCutter);
    ASSERT_TRUE(kept.has_value());
    // The driver's keywords come back as numbers: 150dpi as quality 150 and A4 as paper code 9.
    EXPECT_EQ(kept->printQuality, 150);
    EXPECT_EQ(kept->paperCode, 9); // A4
    // A second form has none of the first one's memory, so the 150dpi it shows must come from what
    // was stored.
    PrinterPropertyForm again(printers, prompter, kCutter);
    again.open();
    EXPECT_EQ(again.options().at(1).current, QStringLiteral("150dpi"));

    OnePage page(kCutter);
    // No job options are passed this time, so the 150 dpi and A4 codes in the output come from the
    // kept choice.
    ASSERT_EQ(page.print(printers).outcome, PrintOutcome::Printed);
    const QByteArray pcl = fileBytes(page.printData);
    EXPECT_TRUE(pcl.contains("\x1b*t150R"));
    EXPECT_TRUE(pcl.contains("\x1b&l26A"));

    // Puts back the values that the test of the offered options expects, since both tests use the
    // same queue.
    ASSERT_TRUE(printers.storeOptions(kCutter, {{QStringLiteral("Resolution"), QStringLiteral("300dpi")},
                                                {QStringLiteral("PageSize"), QStringLiteral("Letter")}}));
}

TEST(CupsFailures, EachStateOfAQueueIsToldWithinTenSeconds)
{
    REQUIRE_SERVER();
    CupsPrinterSystem printers;
    const QString q = rawQueue("-states");
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(printers.queueState(q).ready());
    ASSERT_EQ(cupsTool(QStringLiteral("cupsdisable"), {q}), 0);
    EXPECT_EQ(printers.queueState(q).kind, QueueState::Stopped);
    // Enabled again before it is made to refuse jobs, so that the next state has one cause only.
    ASSERT_EQ(cupsTool(QStringLiteral("cupsenable"), {q}), 0);
    ASSERT_EQ(cupsTool(QStringLiteral("cupsreject"), {QStringLiteral("-r"), QStringLiteral("用紙切れ"), q}), 0);
    const QueueState refusing = printers.queueState(q);
    EXPECT_EQ(refusing.kind, QueueState::NotAccepting);
    EXPECT_EQ(refusing.reason, QStringLiteral("用紙切れ"));
    ASSERT_EQ(cupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), q}), 0);
    EXPECT_EQ(printers.queueState(q).kind, QueueState::Missing);
    // The limit covers the whole sequence, the command-line tools included, and not each query by
    // itself.
    EXPECT_LT(clock.elapsed(), 10000);
}

// The queue goes between opening the print form and printing: the print says
// it is gone, by name, and neither the page nor the form's printer changes.
TEST(CupsFailures, AQueueDeletedAfterTheFormOpenedIsToldAtThePrint)
{
    REQUIRE_SERVER();
    CupsPrinterSystem printers;
    const QString q = rawQueue("-deleted");
    OnePage page(q);
    PrintForm form(page.s.printer, printers, page.prompter, PrintFormContext());
    form.open();
    ASSERT_EQ(form.screen.selectedPrinter(), q);
    ASSERT_EQ(cupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), q}), 0);
    const qsizetype items = page.s.doc.Items.size();
    PrintEnvironment env{printers, page.prompter, page.printData, QDir::tempPath(), nullptr, {}, {}, {}};
    const PrintButtonResult r = cmdInsatuJikkou_MouseDown(form, page.s, page.view, env, {}, QString(), {});
    ASSERT_TRUE(r.print.has_value());
    EXPECT_EQ(r.print->outcome, PrintOutcome::Failed);
    // Exactly one message is required before first() is read, so a second report of the same
    // failure would also end the test.
    ASSERT_EQ(page.prompter.shown.size(), 1);
    EXPECT_EQ(page.prompter.shown.first().message,
              QStringLiteral("プリンター「%1」が見つかりません（削除されたか、名前が変わりました）。\r\n"
                             "印刷は行われていません。")
                  .arg(q));
    // The form does not fall back to another printer: the deleted queue's name stays selected.
    EXPECT_EQ(page.s.printer.deviceName, q);
    EXPECT_EQ(page.s.doc.Items.size(), items);
}

// A printer that stops during a batch run: the tags before it are marked
// printed, the rest not, and 「印刷済以外」 prints exactly the rest once it is
// going again.
TEST(CupsFailures, ABatchRunStopsAtAStoppedPrinterAndTheRestPrintLater)
{
    REQUIRE_SERVER();
    CupsPrinterSystem printers;
    const QString q = rawQueue("-batch");
    OnePage page(q);
    BatchList list(page.tmp.filePath(QStringLiteral("docs.zeb")), page.tmp.filePath(QStringLiteral("state.zeb")));
    for (int i = 1; i <= 5; ++i) {
        LayoutDocument d = page.s.doc;
        d.Wording = QStringLiteral("tag %1").arg(i);
        ASSERT_TRUE(list.append(d));
    }
    QList<int> tried;
    BatchPrintHooks hooks;
    // The hook refers to tried, page, printers and q by reference, so they must outlive the form
    // that calls it. The number is noted before printing, so a tag that fails still counts as
    // tried.
    hooks.printDirect = [&](int i) {
        tried.append(i);
        const PrintResult r = page.print(printers);
        // The operator's printer stops after the second tag.
        if (i == 2)
            cupsTool(QStringLiteral("cupsdisable"), {q});
        // Only a failed print is passed on as a printer failure, the result that ends the run;
        // other unprinted outcomes become NotPrinted.
        return r.outcome == PrintOutcome::Printed  ? TagSent::Printed
               : r.outcome == PrintOutcome::Failed ? TagSent::PrinterFailed
                                                   : TagSent::NotPrinted;
    };
    // Finished jobs are counted as well, because a job sent to /dev/null may be done before the
    // count is taken.
    const auto jobsOf = [&q] {
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, q.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(n, jobs);
        return n;
    };
    const int jobsBefore = jobsOf();
    BatchListForm form(list, page.s, printers, true, hooks);
    form.open();
    form.printRun();
    EXPECT_TRUE(form.printerFailed);
    // Tags 1 and 2 print, the queue is disabled after 2, tag 3 fails, and 4 and 5 are not tried.
    // The failed third leaves no job, hence two new ones below.
    EXPECT_EQ(tried, QList<int>({1, 2, 3}));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(list.isPrinted(i), i <= 2) << i;
    EXPECT_EQ(jobsOf() - jobsBefore, 2);
    EXPECT_EQ(page.prompter.lastMessage(),
              QStringLiteral("プリンター「%1」は停止しています（Paused）。\r\n印刷は行われていません。").arg(q));

    ASSERT_EQ(cupsTool(QStringLiteral("cupsenable"), {q}), 0);
    tried.clear();
    // The hook disables the queue only at tag 2, which this selection leaves out, so the second
    // run gets to the end.
    form.selection = BatchSelection::NotPrinted;
    form.printRun();
    EXPECT_FALSE(form.printerFailed);
    EXPECT_EQ(tried, QList<int>({3, 4, 5}));
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(list.isPrinted(i)) << i;
    // Two jobs from the first run and three from the second: no tag was sent twice.
    EXPECT_EQ(jobsOf() - jobsBefore, 5);
    cupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), q});
}
