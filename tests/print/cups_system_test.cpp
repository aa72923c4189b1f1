// The printers of the machine against a real CUPS server: a private cupsd with a
// CUPS-PDF queue, started for this run by cups_test_server.sh. Everything is
// skipped when no cupsd can be started here.
#include "document/sample_documents.h"
#include "document/document_session.h"
#include "platform/cups/cups_printer_system.h"
#include "platform/cups/user_queue_options.h"
#include "print/print_form.h"
#include "print/print_job.h"
#include "print/print_texts.h"
#include "support/fake_prompter.h"
#include "cups_server_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>
#include <gtest/gtest.h>

using namespace ramidoku;
using ramidoku::testing::FakePrompter;

using namespace cups_test;

TEST(CupsPrinters, ListsTheQueuesAndThePdfPrinter)
{
    REQUIRE_SERVER();
    CupsPrinterSystem printers;
    const QList<PrinterQueue> all = printers.queues();
    ASSERT_FALSE(all.isEmpty());
    // The built-in PDF printer is expected at the end of the list, so it is looked up by position;
    // the server's own queue is found by name further down.
    EXPECT_EQ(all.last().name, QStringLiteral("PDF"));
    EXPECT_TRUE(all.last().builtIn);
    const auto q = printers.find(kQueue);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->description, QStringLiteral("Ramidoku test PDF"));
    EXPECT_EQ(deviceFamily(q->name, q->description), 0);
    // An unknown name must give a plain false or an empty optional, so callers can tell a missing
    // queue from one with default settings.
    EXPECT_FALSE(printers.exists(QStringLiteral("no-such-queue")));
    EXPECT_FALSE(printers.readSettings(QStringLiteral("no-such-queue")).has_value());
}

TEST(CupsPrinters, ReadsAndWritesTheQueueSettings)
{
    REQUIRE_SERVER();
    CupsPrinterSystem printers;
    // This first reading is also the baseline: the test writes it back at the end, because the
    // queue lives on the server and outlasts this test.
    const std::optional<QueueSettings> first = printers.readSettings(kQueue);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->paperCode, 9);
    // Queue paper sizes are in tenths of a millimetre: A4 is 210 x 297 mm, hence 2100 x 2970.
    EXPECT_EQ(first->paperWidth, 2100);
    EXPECT_EQ(first->paperHeight, 2970);
    EXPECT_EQ(first->orientation, 1);
    EXPECT_EQ(first->copies, 1);

    // Starting from a copy keeps every field not set below at the queue's own value, so a write
    // changes nothing unasked.
    QueueSettings wanted = *first;
    wanted.orientation = 2;
    wanted.colorMode = 1;
    wanted.copies = 3;
    wanted.printQuality = 300;
    wanted.paperCode = 13;
    // 182 x 257 mm, a size that differs from A4 in code, width and height, so a paper change shows
    // in all three fields.
    wanted.paperWidth = 1820;
    wanted.paperHeight = 2570;
    // Without the paper, the queue keeps its own.
    ASSERT_TRUE(printers.writeSettings(kQueue, wanted, false));
    // Each check reads the queue again, so it tests what was kept and not what was passed in.
    std::optional<QueueSettings> now = printers.readSettings(kQueue);
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(now->orientation, 2);
    EXPECT_EQ(now->colorMode, 1);
    EXPECT_EQ(now->copies, 3);
    EXPECT_EQ(now->printQuality, 300);
    // The paper stays at 9 although `wanted` carries 13, while the other four changes went
    // through: the last argument of writeSettings holds back the paper alone.
    EXPECT_EQ(now->paperCode, 9);

    ASSERT_TRUE(printers.writeSettings(kQueue, wanted, true));
    now = printers.readSettings(kQueue);
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(now->paperCode, 13);
    EXPECT_EQ(now->paperWidth, 1820);
    EXPECT_EQ(now->paperHeight, 2570);

    // A negative quality is not a dpi count like the 300 above; it has to come back with its sign
    // and value intact.
    wanted.printQuality = -4;
    ASSERT_TRUE(printers.writeSettings(kQueue, wanted, false));
    now = printers.readSettings(kQueue);
    ASSERT_TRUE(now.has_value()) << cupsLastErrorString();
    EXPECT_EQ(now->printQuality, -4);

    // Back to the queue's own A4 for the other tests.
    ASSERT_TRUE(printers.writeSettings(kQueue, *first, true));
    now = printers.readSettings(kQueue);
    ASSERT_TRUE(now.has_value()) << cupsLastErrorString();
    EXPECT_EQ(now->paperCode, 9);
    // Writing to a queue that does not exist must report failure.
    EXPECT_FALSE(printers.writeSettings(QStringLiteral("no-such-queue"), wanted, false));
}

TEST(CupsPrinters, TheFormShowsTheQueue)
{
    REQUIRE_SERVER();
    CupsPrinterSystem printers;
    FakePrompter prompter;
    PrinterSetup setup;
    setup.deviceName = kQueue;
    PrintFormContext context;
    context.savePrinterPaperSize = true;
    // The layout is given in whole millimetres, unlike the queue's tenths: 297 x 420 here stands
    // against 2100 x 2970 there.
    context.layoutWidthMm = 297;
    context.layoutHeightMm = 420;
    PrintForm form(setup, printers, prompter, context);
    form.open();
    // The form picks printers by their place in its list, so the name is turned into an index
    // first; -1 remains when the queue is not listed, and the assertion then ends the test before
    // choosePrinter gets it.
    int index = -1;
    for (int i = 0; i < form.screen.printers.size(); ++i)
        if (form.screen.printers.at(i).name == kQueue)
            index = i;
    ASSERT_GE(index, 0);
    form.choosePrinter(index);
    EXPECT_TRUE(prompter.shown.isEmpty());
    // The text comes from the queue's current paper, so this relies on the settings test having
    // put A4 back.
    EXPECT_EQ(form.screen.printerPaperText, QStringLiteral("A4 　 210 X 297"));
    // An A3 layout on A4 paper.
    EXPECT_TRUE(form.screen.warningVisible);
}

TEST(CupsPrinters, APrintArrivesAtTheQueue)
{
    REQUIRE_SERVER();
    CupsPrinterSystem printers;
    FakePrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s(prompter, pane, host);
    s.doc.PaperWidthMm = 210;
    s.doc.PaperHeightMm = 297;
    s.doc.Items = {ramidoku::testing::figureItem(ItemKind::Rectangle, 200, 200, 500, 500)};
    s.printer.deviceName = kQueue;
    ViewState view;
    view.PaneWidthPx = 453;
    view.PaneHeightPx = 640;
    PrintEnvironment env{printers, prompter, QString(), QDir::tempPath(), nullptr, {}, {}, {}};
    // Count the PDFs before printing: waitForPdf needs the earlier number to tell this print's
    // output from those already there.
    const int before = pdfCount();
    const PrintResult r = Insatu_Main(s, view, *printers.readSettings(kQueue), env);
    ASSERT_EQ(r.outcome, PrintOutcome::Printed);
    const QString pdf = waitForPdf(before);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF arrived";
    // The result carries the job title, the same ZEL_PRINT that the reset test passes to
    // submitPdf.
    EXPECT_TRUE(pdf.contains(QStringLiteral("ZEL_PRINT")));
}

TEST(CupsPrinters, ResetCancelsThisUsersQueuedJobsOnly)
{
    REQUIRE_SERVER();
    CupsPrinterSystem printers;
    // A stopped queue keeps its jobs waiting.
    QProcess stop;
    // /usr/sbin is often not on an ordinary user's PATH, so the full path is tried first and the
    // bare name is left to the PATH search.
    const QString cupsdisable = QFile::exists(QStringLiteral("/usr/sbin/cupsdisable"))
                                    ? QStringLiteral("/usr/sbin/cupsdisable")
                                    : QStringLiteral("cupsdisable");
    stop.start(cupsdisable, {kQueue});
    ASSERT_TRUE(stop.waitForFinished(30000));
    ASSERT_EQ(stop.exitCode(), 0);

    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("page.pdf"));
    FakePrompter prompter;
    LayoutDocument doc;
    doc.PaperWidthMm = 100;
    doc.PaperHeightMm = 100;
    ASSERT_EQ(printToPdfFile(doc, QSize(100, 100), PrinterSetup(), pdf, nullptr, prompter).outcome,
              PrintOutcome::Printed);
    ASSERT_TRUE(printers.submitPdf(kQueue, pdf, QStringLiteral("ZEL_PRINT"), QueueSettings()).taken());
    ASSERT_TRUE(printers.submitPdf(kQueue, pdf, QStringLiteral("ZEL_PRINT"), QueueSettings()).taken());
    // The count can be exact because the stopped queue prints nothing; on a running queue a job
    // might be finished before it is counted.
    EXPECT_EQ(activeJobs(kQueue), 2);
    // Somebody else's job on the same queue of a shared server.
    QProcess other;
    // The -U option sets the user name the job is sent under, so the server files it under
    // "somebody" although the same account runs lp.
    other.start(QStringLiteral("lp"),
                {QStringLiteral("-U"), QStringLiteral("somebody"), QStringLiteral("-d"), kQueue, pdf});
    ASSERT_TRUE(other.waitForFinished(30000));
    ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    EXPECT_EQ(activeJobs(kQueue), 3);

    // Of three waiting jobs two are this user's: the purge reports 2 cancelled and leaves 1.
    const PurgeResult purged = printers.purgeMyJobs();
    EXPECT_EQ(purged.cancelled, 2);
    EXPECT_TRUE(purged.refused.isEmpty()) << purged.refused.join(u'\n').toStdString();
    EXPECT_EQ(activeJobs(kQueue), 1);
    // Clear the remaining foreign job too, whoever owns it; otherwise it would print as soon as
    // the queue is enabled again.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, kQueue.toUtf8().constData(), CUPS_JOBID_ALL, 0);
    EXPECT_EQ(activeJobs(kQueue), 0);
    // The queue somebody stopped stays stopped (toner, a jam, maintenance):
    // a reset is no reason to start it again.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, kQueue.toUtf8().constData(), nullptr);
    // The lookup gives null when the queue cannot be found, and the lines below dereference it.
    ASSERT_NE(dest, nullptr);
    // CUPS hands the state over as text; "5" is the IPP value for a stopped printer.
    EXPECT_EQ(QString::fromUtf8(cupsGetOption("printer-state", dest->num_options, dest->options)), QStringLiteral("5"));
    // The caller owns the destination returned by cupsGetNamedDest and has to free it.
    cupsFreeDests(1, dest);
    EXPECT_EQ(printers.queueState(kQueue).kind, QueueState::Stopped);
    // The queue was disabled on the server itself, so it must be enabled again before another test
    // can print to it.
    ASSERT_EQ(cupsTool(QStringLiteral("cupsenable"), {kQueue}), 0);
}

// A missing file and an empty one both read as an empty array, so a comparison simply fails when
// nothing was written.
QByteArray userOptionsFile()
{
    QFile f(userQueueOptionsPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Nobody named a printer: the user's default destination is the one, not the
// first queue listed; and keeping one choice for one queue leaves the user's
// default and every other queue's choices alone.
TEST(CupsPrinters, TheUsersDefaultPrinterAndChoicesStayTheirs)
{
    REQUIRE_SERVER();
    const QString second = kQueue + QStringLiteral("-b");
    // The place of -E matters to lpadmin: after -p it enables the queue and lets it accept jobs,
    // before -p it asks for encryption.
    ASSERT_EQ(
        cupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-p"), second, QStringLiteral("-E"), QStringLiteral("-v"),
                                             QStringLiteral("cups-pdf:/") + second, QStringLiteral("-P"),
                                             QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")}),
        0);
    // Begin without stored choices, because the comparison below covers the whole file.
    QFile::remove(userQueueOptionsPath());
    CupsPrinterSystem printers;
    // The later checks need the user's default to be a queue other than the first; otherwise
    // taking the first one listed would pass as well.
    ASSERT_EQ(printers.queues().first().name, kQueue);
    // The server's default, with no choice of the user's.
    ASSERT_EQ(cupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), kQueue}), 0);
    EXPECT_EQ(printers.defaultQueue(), kQueue);
    ASSERT_TRUE(printers.storeOptions(second, {{QStringLiteral("PageSize"), QStringLiteral("A5")}}));
    // With no default chosen by the user, storing an option must write a Dest line; a Default line
    // would silently make this queue the user's default.
    EXPECT_EQ(userOptionsFile(), QByteArray("Dest ") + second.toUtf8() + " PageSize=A5\n");
    EXPECT_EQ(printers.readSettings(second)->paperCode, 11);

    // The user's own default wins over the first queue and the server's
    // ($LPDEST here: libcups reads root's lpoptions default differently).
    {
        QFile f(userQueueOptionsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Default ") + second.toUtf8() + " PageSize=A5\n");
    }
    qputenv("LPDEST", second.toUtf8());
    EXPECT_EQ(printers.defaultQueue(), second);
    ASSERT_TRUE(printers.storeOptions(kQueue, {{QStringLiteral("PageSize"), QStringLiteral("B5")},
                                               {QStringLiteral("Note"), QStringLiteral("two words")}}));
    // This queue's line starts with Default, and replacing A5 by A6 must keep that word.
    ASSERT_TRUE(printers.storeOptions(second, {{QStringLiteral("PageSize"), QStringLiteral("A6")}}));
    EXPECT_EQ(printers.defaultQueue(), second);
    const QByteArray kept = userOptionsFile();
    EXPECT_TRUE(kept.contains(QByteArray("Default ") + second.toUtf8() + " PageSize=A6\n")) << kept.toStdString();
    EXPECT_TRUE(kept.contains(QByteArray("Dest ") + kQueue.toUtf8() + " PageSize=B5 Note=two\\ words\n"))
        << kept.toStdString();
    // Only the options handed over may be written; a stored orientation would override the queue's
    // own from then on.
    EXPECT_FALSE(kept.contains("orientation")) << kept.toStdString();
    const JobOptions read = queueOptionsIn(kept, kQueue);
    EXPECT_EQ(read, JobOptions({{QStringLiteral("Note"), QStringLiteral("two words")},
                                {QStringLiteral("PageSize"), QStringLiteral("B5")}}));

    // A document whose printer is gone opens the print form on the default.
    FakePrompter prompter;
    PrinterSetup setup;
    setup.deviceName = QStringLiteral("gone");
    PrintForm form(setup, printers, prompter, PrintFormContext());
    form.open();
    EXPECT_EQ(form.screen.selectedPrinter(), second);

    // The variable belongs to the whole process and the second queue to the shared server, so both
    // are removed, along with the options file, to keep later tests unaffected.
    qunsetenv("LPDEST");
    QFile::remove(userQueueOptionsPath());
    EXPECT_EQ(cupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), second}), 0);
}

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while the application object is constructed, so this has to
    // come first; offscreen lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new CupsEnvironment);
    return runCupsTests();
}
