/*
 * Takes one document from the command line to a print queue, a PDF file or a cutting machine's
 * data file. runPrint parses the options into a PrintRequest, opens the document, lets
 * choosePrinter settle the printer, and hands a session and an environment to Insatu_Main;
 * tellPrintResult turns the result into text and an exit status. A step that refuses ends the run
 * with its own status before printing starts. The print data path is fixed before the print,
 * because comparing it with the result's file afterwards tells whether that file was used.
 */
#include "cli/print_command.h"

#include "cli/cli_options.h"
#include "cli/cli_support.h"
#include "cli/printing_prompter.h"
#include "document/document_session.h"

#include "app/program_folders.h"
#include "canvas/pane_geometry.h"
#include "document/document_file.h"
#include "platform/cups/cups_printer_system.h"
#include "print/print_form.h"
#include "print/print_job.h"
#include "print/print_texts.h"
#include "print/relief_printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <optional>

namespace ramidoku::cli {
namespace {

// The person at the command line, who also gives the "PDF" printer its file.
class CliPrompter : public PrintingPrompter {
public:
    CliPrompter(QTextStream& err, QString pdfFile) : PrintingPrompter(err), pdfFile_(std::move(pdfFile)) {}
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override
    {
        // Without --output the answer is "nothing chosen", not an empty path that would pass for a
        // chosen file.
        if (pdfFile_.isEmpty())
            return std::nullopt;
        return pdfFile_;
    }

private:
    QString pdfFile_;
};

QSize paneOf(const LayoutDocument& doc)
{
    // There is no window to measure, so the pane size is worked out from the document's layout
    // height and paper size.
    return headlessPaneSize(doc.LayoutAreaHeight, doc.PaperWidthMm, doc.PaperHeightMm);
}

// What a print run was asked for, filled in by its options.
struct PrintRequest {
    // An empty text in any of these means the option was not given.
    QString printerName, output, printDataPath;
    QStringList optionTexts;
    // Empty means not asked for, which leaves the value that came with the printer's settings in
    // place.
    std::optional<int> copies, zoom;
    std::optional<PrinterOffset> offset;
    QStringList operands;
};

// The setters hold a reference to r, so r must outlive the table and every parse that uses it.
CliOptionTable printOptions(PrintRequest& r)
{
    return {QStringLiteral("print"),
            QStringLiteral("FILE.zed"),
            1,
            QStringLiteral("print takes one document file"),
            {
                {{QStringLiteral("--printer")},
                 QStringLiteral("NAME"),
                 QStringLiteral("a printer name"),
                 QStringLiteral("the queue (default: the document's, else your default destination)"),
                 [&r](const QString& v) { r.printerName = v; }},
                {{QStringLiteral("--print-data")},
                 QStringLiteral("FILE"),
                 QStringLiteral("a file"),
                 QStringLiteral(
                     "where a cutting machine's print data goes (default: a new ZEL….prn in the documents folder)"),
                 [&r](const QString& v) { r.printDataPath = v; }},
                {{QStringLiteral("--copies")},
                 QStringLiteral("N"),
                 QStringLiteral("a number from 1 to 999"),
                 QStringLiteral("copies"),
                 [&r](const QString& v) {
                     // The upper bounds here and for --zoom also keep the narrowing to int16_t in
                     // choosePrinter lossless: 999 and 1000 are far below 32767.
                     r.copies = intValue(v, 1, 999, QStringLiteral("--copies needs a number from 1 to 999"));
                 }},
                {{QStringLiteral("--zoom")},
                 QStringLiteral("P"),
                 QStringLiteral("a per-cent value from 1 to 1000"),
                 QStringLiteral("print scale in per cent"),
                 [&r](const QString& v) {
                     r.zoom = intValue(v, 1, 1000, QStringLiteral("--zoom needs a per-cent value from 1 to 1000"));
                 }},
                {{QStringLiteral("--output"), QStringLiteral("-o")},
                 QStringLiteral("OUT.pdf"),
                 QStringLiteral("a file"),
                 QStringLiteral("the file of the PDF printer"),
                 [&r](const QString& v) { r.output = v; }},
                pdfDpiRow(),
                jobOptionRow(r.optionTexts),
                offsetRow(r.offset),
            },
            {}};
}

// The printer and its settings: the document's own when its printer is here
// (and the one asked for, if any), otherwise the printer's own; then the
// options, copies and zoom asked for. Nothing when found, else the exit status.
std::optional<int> choosePrinter(const PrintRequest& r, const LayoutDocument& doc, CupsPrinterSystem& printers,
                                 PrinterSetup& setup, JobOptions& jobOptions, CliContext& ctx)
{
    // Naming another printer than the document's skips the restore altogether, so the document's
    // settings for queue A are not carried to a queue B given with --printer.
    const bool restored = (r.printerName.isEmpty() || r.printerName == doc.Printer.deviceName)
                          && restorePrinterOnLoad(setup, doc.Printer, printers);
    if (!restored) {
        // The name may be empty here: none was asked for and the document's printer could not be
        // restored.
        if (const int status = takeQueue(printers, r.printerName, setup, ctx); status != Success)
            return status;
    }
    // Runs once the queue is settled, as it works on the setup that names it.
    if (const int status = takeJobOptions(printers, r.optionTexts, setup, jobOptions, ctx); status != Success)
        return status;
    // Copies and zoom come after the restore or the queue's own settings, which would otherwise
    // overwrite them.
    if (r.copies)
        setup.copies = static_cast<int16_t>(*r.copies);
    if (r.zoom)
        setup.zoom = static_cast<int16_t>(*r.zoom);
    // Tested on the settled name rather than on --printer, so a document whose own printer is the
    // PDF printer is caught as well.
    if (setup.deviceName == builtInPdfPrinterName() && r.output.isEmpty()) {
        ctx.err << "ramidoku-cli: the PDF printer needs --output OUT.pdf\n";
        return UsageError;
    }
    return std::nullopt;
}

// What became of the print, told; its exit status.
int tellPrintResult(const PrintResult& r, const PrinterSetup& setup, bool keepsData, CliContext& ctx)
{
    switch (r.outcome) {
    case PrintOutcome::Printed:
        // The file is the print data file, and the driver's kind tells whether a driver made its
        // contents or they are the plain PDF.
        if (keepsData) {
            ctx.out << "print data: " << r.outputFile << '\n';
            if (r.driver.kind == QueueDriver::Filters)
                ctx.out << "made by the driver: " << r.driver.model << '\n';
            else if (r.driver.kind == QueueDriver::FiltersMissing)
                ctx.out << "the driver " << r.driver.model << " cannot run here: the PDF\n";
            else
                ctx.out << "no driver: the PDF\n";
        } else if (!r.outputFile.isEmpty())
            ctx.out << "printed to " << r.outputFile << '\n';
        else
            ctx.out << "printed on " << setup.deviceName << '\n';
        return Success;
    case PrintOutcome::Cancelled:
    case PrintOutcome::Aborted:
        // Pictures left out are named first, so the cause stands above the line that says the
        // print stopped.
        for (const QString& picture : r.items.leftOut)
            ctx.err << "ramidoku-cli: the picture " << picture << " cannot be drawn (too large or unreadable)\n";
        ctx.err << "ramidoku-cli: the print was stopped\n";
        return FileError;
    case PrintOutcome::Failed:
        // The reason has been told.
        return FileError;
    case PrintOutcome::NoDevice:
        // Leaves the switch for the message below it, which names the printer.
        break;
    }
    ctx.err << "ramidoku-cli: could not print on " << setup.deviceName << '\n';
    return FileError;
}

} // namespace

int runPrint(const QStringList& args, CliContext& ctx)
{
    PrintRequest r;
    const CliOptionTable options = printOptions(r);
    if (const std::optional<int> status = parseOptions(options, args, r.operands, ctx))
        return *status;
    // first() below needs at least one operand, so an empty list has to be turned away here.
    if (r.operands.isEmpty())
        return usageError(options, QStringLiteral("print needs a document file"), ctx);
    const QString input = r.operands.first();
    int status = Success;
    // status means something only when no document comes back; it then holds the exit status to
    // return.
    std::optional<LayoutDocument> doc = openDocument(input, ctx, status);
    if (!doc)
        return status;
    tellUndrawnCharacters(*doc, input, ctx);

    CupsPrinterSystem printers;
    PrinterSetup setup;
    JobOptions jobOptions;
    if (const std::optional<int> refused = choosePrinter(r, *doc, printers, setup, jobOptions, ctx))
        return *refused;

    const ProgramFolders folders = foldersFor(ctx);
    CliPrompter prompter(ctx.err, r.output);
    MemoryTextPane pane;
    // With no window to type in, the pane's text is the document's own wording.
    pane.setText(doc->Wording);
    PageHost host;
    DocumentSession s(prompter, pane, host);
    s.doc = *doc;
    // The session prints with the printer settled above, not with the one stored in the document.
    s.printer = setup;

    // A cutting machine's print data goes where the user said, else into a
    // file of its own that is named when the print is done.
    const bool dataNamed = !r.printDataPath.isEmpty();
    const QString printData
        = dataNamed ? QFileInfo(r.printDataPath).absoluteFilePath() : newPrintDataFile(folders, ctx);
    // A path given by the user is not empty, so an empty one means that newPrintDataFile made no
    // file.
    if (printData.isEmpty())
        return FileError;

    ReliefImagesForPrint relief(folders.reliefWorkFolder());
    PrinterOffsets offsets;
    if (!readPrinterOffsets(folders, offsets, ctx))
        return FileError;
    // The values are matched by position, so their order must follow PrintEnvironment. The stored
    // offsets and the one given on the command line travel side by side.
    PrintEnvironment env{printers,   prompter, printData, QDir::currentPath(), &relief, {}, {}, {},
                         jobOptions, offsets,  r.offset};
    const QSize paneSize = paneOf(s.doc);
    ViewState view;
    view.PaneWidthPx = static_cast<int16_t>(paneSize.width());
    view.PaneHeightPx = static_cast<int16_t>(paneSize.height());
    view.PaneAvailHeight = static_cast<int16_t>(paneSize.height());

    const PrintResult result = Insatu_Main(s, view, queueSettingsOf(setup), env);
    // A printed job whose output is some other file, or no file, did not use the print data. The
    // paths are compared as text.
    const bool keepsData = result.outcome == PrintOutcome::Printed && result.outputFile == printData;
    // Only a file this run made for itself is removed when it was not used; one the user named is
    // left alone, whatever the outcome.
    if (!keepsData && !dataNamed)
        QFile::remove(printData);
    return tellPrintResult(result, setup, keepsData, ctx);
}

} // namespace ramidoku::cli
