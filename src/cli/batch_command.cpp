#include "cli/batch_command.h"

#include "canvas/pane_geometry.h"
#include "cli/cli_support.h"
#include "cli/printing_prompter.h"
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
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace ramidoku::cli {
namespace {

const char* kUsage = "usage: batch Vevizu.txt [--printer QUEUE] [--apply-stored-printers] [--pdf OUT.pdf]\n";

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
    QString input, printerName, pdf;
    bool storedPrinters = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == QStringLiteral("--printer") || a == QStringLiteral("--pdf")) {
            if (i + 1 >= args.size()) {
                ctx.err << "ramidoku-cli: " << a << (a == QStringLiteral("--pdf") ? " needs a file\n" : " needs a printer name\n")
                        << kUsage;
                return UsageError;
            }
            (a == QStringLiteral("--pdf") ? pdf : printerName) = args.at(++i);
        } else if (a == QStringLiteral("--apply-stored-printers")) {
            storedPrinters = true;
        } else if (!takeOperand(a, input, QStringLiteral("batch takes one command file"), kUsage, ctx)) {
            return UsageError;
        }
    }
    if (input.isEmpty()) {
        ctx.err << kUsage;
        return UsageError;
    }
    if (!pdf.isEmpty() && (!printerName.isEmpty() || storedPrinters)) {
        ctx.err << "ramidoku-cli: --pdf writes one file; it takes no printer\n" << kUsage;
        return UsageError;
    }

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
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/ramidoku-batch-XXXXXX"));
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
    const BatchJobResult job = readBatchJob(env, list, input);
    if (job.outcome == BatchJobOutcome::Ended || ended)
        return FileError;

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
    BatchPrintHooks hooks;
    hooks.printDirect = [&](int i) {
        const BatchHeader& h = job.records.value(i - 1).header;
        ctx.err << i << '/' << list.count() << ' ' << h.voucher << ' ' << h.templateName << '\n';
        ctx.err.flush();
        const QSize paneSize = TemplatePane::paneOf(s.doc);
        bool done = false;
        if (!pdf.isEmpty()) {
            done = pages.addPage(s.doc, paneSize, s.printer, &relief, prompter);
        } else {
            ViewState paneView;
            paneView.PaneWidthPx = static_cast<int16_t>(paneSize.width());
            paneView.PaneHeightPx = static_cast<int16_t>(paneSize.height());
            paneView.PaneAvailHeight = paneView.PaneHeightPx;
            done = Insatu_Main(s, paneView, queueSettingsOf(s.printer), printEnv).outcome == PrintOutcome::Printed;
        }
        if (done) {
            ++tags;
            copies += pdf.isEmpty() ? std::max<int>(1, s.printer.copies) : 1;
        } else {
            ++failed;
            ctx.err << "ramidoku-cli: " << i << '/' << list.count() << " could not be printed\n";
        }
        return done;
    };
    // Other people's jobs in the queues are left alone: no purge from here.
    BatchListForm form(list, s, printers, true, hooks);
    runBatchList(form, env.commandLine, {});
    if (!printData.isEmpty() && QFileInfo(printData).size() == 0)
        QFile::remove(printData);

    if (!pdf.isEmpty()) {
        if (!pages.finish()) {
            ctx.err << "ramidoku-cli: " << pdf << ": cannot be written\n";
            return FileError;
        }
        ctx.out << tags << " tags written to " << pdf << '\n';
    } else {
        ctx.out << tags << " tags (" << copies << " copies) printed on " << s.printer.deviceName << '\n';
    }
    if (failed > 0) {
        ctx.out << failed << " tags not printed\n";
        return FileError;
    }
    return Success;
}

} // namespace ramidoku::cli
