// The window's batch run against a real CUPS server (the private cupsd of the
// print tests): a queue somebody stopped is refused, not started again.
#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/name_tag_samples.h"
#include "platform/cups/cups_printer_system.h"
#include "batch/batch_list.h"
#include "print/cups_server_fixture.h" // tests/print/
#include "ui/main_window/name_tag_batch.h"
#include "window_fixture.h"

#include <QApplication>

namespace ramidoku::testing {
namespace {

using namespace cups_test;

class CupsWindowBatch : public WindowFixture {};

// Reads the queue's printer-state from the server as text. A null string means the queue was not
// found, so a comparison with a digit fails instead of crashing.
QString printerStateOf(const QString& queue)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!dest)
        return QString();
    // The option text belongs to dest, so it is copied into a QString before cupsFreeDests
    // releases it.
    const QString state = QString::fromUtf8(cupsGetOption("printer-state", dest->num_options, dest->options));
    cupsFreeDests(1, dest);
    return state;
}

TEST_F(CupsWindowBatch, AStoppedQueueIsRefusedAndStaysStopped)
{
    REQUIRE_SERVER();
    const QString tags = folders.documentFolder() + QStringLiteral("/名札定型");
    QDir().mkpath(tags);
    for (const NameTagSample& t : nameTagSamples())
        ASSERT_TRUE(writeDocumentFile(tags + u'/' + t.name + QStringLiteral(".zed"), encodeDocument(t.doc).bytes));
    QByteArray file;
    // Three jobs of one tag: for 甲 the record starts V-甲#1$名札横, that is slip V-甲, quantity 1,
    // template 名札横, and |E| closes it.
    for (const char* g : {"甲", "乙", "丙"})
        file += (QStringLiteral("V-%1#1$名札横\r\n|1|社%1\r\n|2|%1\r\n|E|\r\n").arg(QString::fromUtf8(g))).toUtf8();
    QFile f(folders.settingsFolder() + QStringLiteral("/Vevizu.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    makeWindow();
    StartupState state = StartupState::fromCommandLine(QStringLiteral("Vevizu N A"));
    // With nothing pending, activating the window starts no batch; only the direct call below
    // does, once the queue is stopped.
    state.BatchPending = false;
    w = std::make_unique<FrmZel>(folders, state, &ask);
    w->show();
    settle();
    w->session().printer.deviceName = kQueue;
    ask.shown.clear();

    // The reason given with -r has to come back in the message checked below.
    ASSERT_EQ(cupsTool(QStringLiteral("cupsdisable"), {QStringLiteral("-r"), QStringLiteral("点検中"), kQueue}), 0);
    CupsPrinterSystem printers;
    EXPECT_EQ(runNameTagBatch(*w, printers), BatchJobOutcome::ListReady);
    EXPECT_EQ(activeJobs(kQueue), 0);
    // 5 is the IPP state "stopped" (3 is idle, 4 processing): the batch has not resumed the queue.
    EXPECT_EQ(printerStateOf(kQueue), QStringLiteral("5"));
    const BatchList& list = windowBatchList(*w);
    for (int i = 1; i <= list.count(); ++i)
        EXPECT_FALSE(list.isPrinted(i)) << i;
    // Counts exact matches: the list has three tags, yet the user is to be told once, not once for
    // a tag.
    int told = 0;
    for (const auto& m : ask.shown)
        told += m.message
                == QStringLiteral("プリンター「%1」は停止しています（点検中）。\r\n印刷は行われていません。")
                       .arg(kQueue);
    EXPECT_EQ(told, 1);
    // Leaves the queue enabled for whatever uses the same server next.
    EXPECT_EQ(cupsTool(QStringLiteral("cupsenable"), {kQueue}), 0);
}

} // namespace
} // namespace ramidoku::testing

int main(int argc, char** argv)
{
    // Has to come before QApplication is constructed, which is when Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new cups_test::CupsEnvironment);
    return cups_test::runCupsTests();
}
