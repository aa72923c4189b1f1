#include "cli/batch_command.h"

#include "canvas/pane_geometry.h"
#include "cli/cli_options.h"
#include "cli/cli_support.h"
#include "cli/printing_prompter.h"
#include "document/document_session.h"
#include "document/work_folder.h"
#include "platform/cups_printer_system.h"
#include "print/batch_job.h"
#include "print/batch_list_form.h"
#include "print/pdf_pages.h"
#include "print/print_form.h"
#include "print/print_job.h"
#include "print/print_texts.h"
#include "print/relief_printing.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace ramidoku::cli {
namespace {


// Without a window every template is drawn on the pane it was made on, so
// nothing is rescaled and no template is rewritten; the fill sets the wording on
// that same pane.
class TemplatePane : public PageHost {
public:
    TemplatePane(const DocumentSession*& s, ViewState& view) : s_(s), view_(view) {}
    int32_t usablePaneHeight() const override { return paneOf(s_->doc).height(); }
    void applyPaper(const LayoutDocument& doc) override
    {
        const QSize pane = paneOf(doc);
        view_.PaneWidthPx = static_cast<int16_t>(pane.width());
        view_.PaneHeightPx = static_cast<int16_t>(pane.height());
        view_.PaneAvailHeight = static_cast<int16_t>(pane.height());
    }
    static QSize paneOf(const LayoutDocument& doc)
    {
        return headlessPaneSize(doc.LayoutAreaHeight, doc.PaperWidthMm, doc.PaperHeightMm);
    }

private:
    const DocumentSession*& s_;
    ViewState& view_;
};

} // namespace

int runBatch(const QStringList& args, CliContext& ctx)
{
    QString printerName, pdf;
    bool storedPrinters = false;
    const CliOptionTable options{
        QStringLiteral("batch"),
        QStringLiteral("Vevizu.txt"),
        1,
        QStringLiteral("batch takes one command file"),
        {
            {{QStringLiteral("--printer")}, QStringLiteral("QUEUE"), QStringLiteral("a printer name"),
             QStringLiteral("the queue (default: the first)"), [&](const QString& v) { printerName = v; }},
            {{QStringLiteral("--apply-stored-printers")}, {}, {},
             QStringLiteral("each template's stored printer settings (the 8th character \"P\")"),
             [&](const QString&) { storedPrinters = true; }},
            {{QStringLiteral("--pdf")}, QStringLiteral("OUT.pdf"), QStringLiteral("a file"),
             QStringLiteral("one PDF with a page per copy of every tag"), [&](const QString& v) { pdf = v; }},
        },
        {}};
    QStringList operands;
    if (const std::optional<int> status = parseOptions(options, args, operands, ctx))
        return *status;
    if (operands.isEmpty())
        return usageError(options, QStringLiteral("batch needs a command file"), ctx);
    const QString input = operands.first();
    if (!pdf.isEmpty() && (!printerName.isEmpty() || storedPrinters))
        return usageError(options, QStringLiteral("--pdf writes one file; it takes no printer"), ctx);

    CupsPrinterSystem printers;
    PrinterSetup live;
    if (pdf.isEmpty()) {
        const int status = takeQueue(printers, printerName, live, ctx);
        if (status != Success)
            return status;
        if (live.deviceName == builtInPdfPrinterName()) {
            ctx.err << "ramidoku-cli: no printer queue here; give --printer QUEUE or --pdf OUT.pdf\n";
            return UsageError;
        }
    }

    const ProgramFolders folders = foldersFor(ctx);
    // The batch document file of a big run is large: the folder goes when the
    // run ends, and what a killed run left is swept by the next one.
    WorkFolder work(QStringLiteral("ramidoku-batch"));
    if (!work.isValid()) {
        ctx.err << "ramidoku-cli: cannot make a work folder in " << QDir::tempPath() << '\n';
        return FileError;
    }
    PrintingPrompter prompter(ctx.err);
    MemoryTextPane pane;
    ViewState view;
    const DocumentSession* session = nullptr;
    TemplatePane host(session, view);
    DocumentSession s(prompter, pane, host);
    session = &s;
    s.printer = live;
    s.folders.documentFolder = folders.documentFolder();
    TextSettings settings;

    bool ended = false;
    BatchEnvironment env{s, settings, view, printers, {}, QDir::tempPath(),
                         folders.documentFolder() + u'/' + nameTagTemplateFolderName(), [&] { ended = true; }};
    env.commandLine.applyStoredPrinters = storedPrinters;
    env.commandLine.automatic = true;
    BatchList list(work.filePath(batchDocumentFileName()), work.filePath(batchStateFileName()));

    ReliefImagesForPrint relief(folders.reliefWorkFolder());
    PdfPages pages(pdf);
    QString printData;
    if (pdf.isEmpty()) {
        QTemporaryFile data(work.filePath(QStringLiteral("ZELXXXXXX.tmp")));
        data.setAutoRemove(false);
        if (data.open())
            printData = data.fileName();
    }
    PrintEnvironment printEnv{printers, prompter, printData, QDir::currentPath(), &relief, {}, {}, {}};
    int tags = 0, copies = 0, failed = 0;
    // The list holds at most 32,767 tags at once: a longer file is
    // printed a list at a time, `done` tags before the list in hand.
    int done = 0;
    const QList<BatchRecordInfo>* records = nullptr;
    BatchPrintHooks hooks;
    hooks.printDirect = [&](int i) {
        const BatchHeader& h = records->value(done + i - 1).header;
        ctx.err << done + i << '/' << done + list.count() << ' ' << h.voucher << ' ' << h.templateName << '\n';
        ctx.err.flush();
        const QSize paneSize = TemplatePane::paneOf(s.doc);
        bool printed = false;
        int made = 1;
        if (!pdf.isEmpty()) {
            // A file has no copies: a tag asked for twice is two pages.
            made = std::max<int>(1, s.printer.copies);
            printed = true;
            for (int c = 0; c < made && printed; ++c)
                printed = pages.addPage(s.doc, paneSize, s.printer, &relief, prompter);
        } else {
            ViewState paneView;
            paneView.PaneWidthPx = static_cast<int16_t>(paneSize.width());
            paneView.PaneHeightPx = static_cast<int16_t>(paneSize.height());
            paneView.PaneAvailHeight = paneView.PaneHeightPx;
            printed = Insatu_Main(s, paneView, queueSettingsOf(s.printer), printEnv).outcome == PrintOutcome::Printed;
            made = std::max<int>(1, s.printer.copies);
        }
        if (printed) {
            ++tags;
            copies += made;
        } else {
            ++failed;
            ctx.err << "ramidoku-cli: " << done + i << '/' << done + list.count() << ' ' << h.voucher
                    << " could not be printed\n";
        }
        return printed;
    };
    // Other people's jobs in the queues are left alone: no purge from here.
    BatchListForm form(list, s, printers, true, hooks);
    const auto printList = [&](const QList<BatchRecordInfo>& soFar) {
        records = &soFar;
        if (list.count() > 0)
            runBatchList(form, env.commandLine, {});
        done += list.count();
        list.clear();
        return true;
    };
    const BatchJobResult job = readBatchJob(env, list, input, printList);
    if (job.outcome == BatchJobOutcome::Ended || ended)
        return FileError;
    printList(job.records);
    if (!printData.isEmpty() && QFileInfo(printData).size() == 0)
        QFile::remove(printData);

    const int notPrinted = failed + job.notClosed + form.unreadableEntries;
    if (!pdf.isEmpty()) {
        if (!pages.finish()) {
            ctx.err << "ramidoku-cli: " << pdf << ": cannot be written: " << pages.error() << '\n';
            ctx.out << "0 tags written, " << tags + notPrinted << " not printed\n";
            return FileError;
        }
        ctx.out << tags << " tags ";
        if (copies != tags)
            ctx.out << '(' << copies << " pages) ";
        ctx.out << "written to " << pdf << '\n';
    } else {
        ctx.out << tags << " tags (" << copies << " copies) printed on " << s.printer.deviceName << '\n';
    }
    if (notPrinted > 0) {
        ctx.out << notPrinted << " tags not printed\n";
        return FileError;
    }
    return Success;
}

} // namespace ramidoku::cli
