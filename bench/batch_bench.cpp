// A large event's name tags: a command file of 1,000 guests read, every
// template loaded and filled, each tag appended to the batch list, and every tag
// printed into one PDF by the print run without confirmation (the built-in PDF
// printer, so the printer's own time is left out).
#include "gui_bench_main.h"
#include "canvas/pane_geometry.h"
#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/document_session.h"
#include "document/name_tag_samples.h"
#include "batch/batch_job.h"
#include "batch/batch_list_form.h"
#include "print/pdf_pages.h"
#include "quiet_prompter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace ramidoku;

namespace {

// Templates and a command file are written once to a temporary folder. Each pass then builds a new
// session and batch list, reads the commands into the list, and walks the list through a print run
// whose hook draws the session's current page into one PDF. One clock, restarted between the two
// halves, times reading and printing apart. The printer system is a stub that sends nothing, as
// the pages leave through the hook.
class NoPrinters : public PrinterSystem {
public:
    QList<PrinterQueue> queues() override { return {{builtInPdfPrinterName(), QString(), true}}; }
    std::optional<QueueSettings> readSettings(const QString&) override { return QueueSettings(); }
    bool writeSettings(const QString&, const QueueSettings&, bool) override { return true; }
    PurgeResult purgeMyJobs() override { return {}; }
    SubmitResult submitRaw(const QString&, const QString&, const QString&) override { return {}; }
    SubmitResult submitPdf(const QString&, const QString&, const QString&, const QueueSettings&,
                           const JobOptions&) override
    {
        return {};
    }
};

void BM_FillAndQueueTags(benchmark::State& state)
{
    const int tags = int(state.range(0));
    QTemporaryDir dir;
    const QString templates = dir.filePath(QStringLiteral("名札定型"));
    QDir().mkpath(templates);
    for (const NameTagSample& t : nameTagSamples())
        writeDocumentFile(templates + u'/' + t.name + QStringLiteral(".zed"), encodeDocument(t.doc).bytes);
    QByteArray file;
    // The first arg fills every %1 of a record at once, the second puts the template name at %2.
    // Tags alternate between two templates: 1 gives G-1#1$名札横, 2 gives G-2#1$名札縦.
    for (int i = 1; i <= tags; ++i)
        file += QStringLiteral("G-%1#1$%2\r\n|1|株式会社ラミドク第%1営業部\r\n|2|山田　太郎%1\r\n|E|\r\n")
                    .arg(i)
                    .arg(i % 2 ? QStringLiteral("名札横") : QStringLiteral("名札縦"))
                    .toUtf8();
    const QString commands = dir.filePath(QStringLiteral("Vevizu.txt"));
    QFile f(commands);
    f.open(QIODevice::WriteOnly);
    f.write(file);
    f.close();

    for (auto _ : state) {
        bench::QuietPrompter prompter;
        MemoryTextPane pane;
        PageHost host;
        DocumentSession s(prompter, pane, host);
        TextSettings settings;
        ViewState view;
        const QSize paneSize = headlessPaneSize(640, 91, 55);
        view.PaneWidthPx = int16_t(paneSize.width());
        view.PaneHeightPx = view.PaneAvailHeight = 640;
        NoPrinters printers;
        BatchEnvironment env{s, settings, view, printers, {}, dir.path(), templates, [] {}};
        env.commandLine.automatic = true;
        BatchList list(dir.filePath(batchDocumentFileName()), dir.filePath(batchStateFileName()));
        QElapsedTimer clock;
        clock.start();
        const BatchJobResult r = readBatchJob(env, list, commands);
        state.counters["fill_s"] = clock.nsecsElapsed() / 1e9;
        // Restarted before the PDF and the form exist, so print_s includes setting them up, while
        // fill_s holds readBatchJob alone.
        clock.restart();
        if (int(r.records.size()) != tags)
            state.SkipWithError("not every tag was read");
        PdfPages pages(dir.filePath(QStringLiteral("tags.pdf")));
        BatchPrintHooks hooks;
        // The index is ignored: the page drawn is whatever s.doc holds at the call. The pane size
        // is worked out again for each tag because it follows that page's own paper and layout
        // height.
        hooks.printDirect = [&](int) {
            return pages.addPage(s.doc,
                                 headlessPaneSize(s.doc.LayoutAreaHeight, s.doc.PaperWidthMm, s.doc.PaperHeightMm),
                                 s.printer, nullptr, prompter)
                       ? TagSent::Printed
                       : TagSent::NotPrinted;
        };
        BatchListForm form(list, s, printers, true, hooks);
        runBatchList(form, env.commandLine, {});
        // Finished before the clock is read, so completing the PDF counts as printing, and before
        // the file's size is taken below.
        const bool finished = pages.finish();
        state.counters["print_s"] = clock.nsecsElapsed() / 1e9;
        if (!finished || pages.pages() != tags)
            state.SkipWithError("not every tag was printed");
        state.counters["pdf_MB"] = double(QFileInfo(dir.filePath(QStringLiteral("tags.pdf"))).size()) / 1e6;
        state.counters["list_MB"] = double(QFileInfo(list.documentFile()).size()) / 1e6;
    }
}
// The argument is the number of tags, and both checks compare against it. A single iteration
// handles all 1,000, so the time shown is for the whole event, not per tag.
BENCHMARK(BM_FillAndQueueTags)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

RAMIDOKU_GUI_BENCHMARK_MAIN()
