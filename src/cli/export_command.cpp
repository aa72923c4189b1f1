/*
 * Writes one document as PNG, BMP or PDF, several of them in one run if asked. The options collect
 * a list of formats and files, which is worked through in the order given after the document has
 * been opened once. Pictures share a single rendering at the chosen resolution, while a PDF goes
 * through the print job instead and takes its size from the paper. The first output that fails
 * ends the run with its status, and those written before it stay.
 */
#include "cli/export_command.h"

#include "cli/cli_options.h"
#include "cli/cli_support.h"
#include "cli/printing_prompter.h"

#include "canvas/page_renderer.h"
#include "canvas/pane_geometry.h"
#include "print/relief_printing.h"
#include "document/document_file.h"
#include "document/record_codec.h"
#include "print/print_job.h"

#include <QFileInfo>
#include <QImageWriter>

#include <limits>

namespace ramidoku::cli {
namespace {

// The print job onto a PDF file at the layout's paper: upright, unmirrored, at
// 100 %; a picture that cannot be drawn is left out with a warning.
int exportPdf(const LayoutDocument& doc, const QString& output, CliContext& ctx)
{
    // The relief images get the program's own work folder, and the object must outlive the print
    // call, which is handed a pointer to it.
    const ProgramFolders folders = foldersFor(ctx);
    PrintingPrompter prompter(ctx.err);
    ReliefImagesForPrint relief(folders.reliefWorkFolder());
    // The page as drawn: the layout's paper, upright, unmirrored, at 100 %.
    PrinterSetup setup;
    // No window is open to ask for a pane size, so it is worked out from the layout height stored
    // in the document and the paper's measures.
    const QSize pane = headlessPaneSize(doc.LayoutAreaHeight, doc.PaperWidthMm, doc.PaperHeightMm);
    const PrintResult r = printToPdfFile(doc, pane, setup, output, &relief, prompter);
    if (r.outcome != PrintOutcome::Printed) {
        ctx.err << "ramidoku-cli: " << output << ": cannot be written\n";
        return FileError;
    }
    // Pictures left out do not change the exit status: the PDF is written, so the caller gets
    // Success along with one warning for each picture.
    for (const QString& picture : r.items.leftOut)
        ctx.err << "ramidoku-cli: warning: the picture " << picture
                << " cannot be drawn (too large or unreadable); it is left out of " << output << '\n';
    return Success;
}

} // namespace

int runExport(const QStringList& args, CliContext& ctx)
{
    // Each of --png, --bmp and --pdf names one file to write; given together,
    // every one is written.
    QList<std::pair<QString, QString>> outputs; // format, file
    double dpi = 300;
    // Makes the callback for one format. The inner lambda keeps format by value, as the parameter
    // is gone once outputTo returns, and outputs by reference, so the list must outlive the option
    // table.
    const auto outputTo = [&](const char* format) {
        return [&outputs, format](const QString& v) { outputs.append({QString::fromLatin1(format), v}); };
    };
    const CliOptionTable options{QStringLiteral("export"),
                                 QStringLiteral("FILE.zed"),
                                 1,
                                 QStringLiteral("export takes one document file"),
                                 {
                                     {{QStringLiteral("--png")},
                                      QStringLiteral("OUT.png"),
                                      QStringLiteral("an output file"),
                                      QStringLiteral("the page as a PNG picture"),
                                      outputTo("png")},
                                     {{QStringLiteral("--bmp")},
                                      QStringLiteral("OUT.bmp"),
                                      QStringLiteral("an output file"),
                                      QStringLiteral("the page as a BMP picture"),
                                      outputTo("bmp")},
                                     {{QStringLiteral("--pdf")},
                                      QStringLiteral("OUT.pdf"),
                                      QStringLiteral("an output file"),
                                      QStringLiteral("the page as printed, at its paper's size"),
                                      outputTo("pdf")},
                                     {{QStringLiteral("--dpi")},
                                      QStringLiteral("N"),
                                      QStringLiteral("a number from 10 to 2400"),
                                      QStringLiteral("resolution of the pictures (default 300)"),
                                      [&](const QString& v) {
                                          bool ok = false;
                                          dpi = v.toDouble(&ok);
                                          // Both ends are allowed: 10 and 2400 pass, 9.9 throws.
                                          // The ok test catches text that is no number.
                                          if (!ok || dpi < 10 || dpi > 2400)
                                              throw OptionError(QStringLiteral("--dpi needs a number from 10 to 2400"));
                                      }},
                                     pdfDpiRow(),
                                 },
                                 {}};
    QStringList operands;
    if (const std::optional<int> status = parseOptions(options, args, operands, ctx))
        return *status;
    // Checked after parsing, because the outputs may stand before or after the document on the
    // command line.
    if (operands.isEmpty() || outputs.isEmpty())
        return usageError(options, QStringLiteral("a document and at least one of --png, --bmp and --pdf are needed"),
                          ctx);
    const QString input = operands.first();
    int status = Success;
    const std::optional<LayoutDocument> opened = openDocument(input, ctx, status);
    if (!opened)
        return status;
    const LayoutDocument& doc = *opened;
    // Told once here, ahead of the loop, so that several outputs do not repeat the same notice.
    tellUndrawnCharacters(doc, input, ctx);
    QImage img;
    for (const auto& [format, output] : outputs) {
        // A PDF is the print itself: the page at its paper's size through the print job.
        if (format == QStringLiteral("pdf")) {
            if (const int pdfStatus = exportPdf(doc, output, ctx); pdfStatus != Success)
                return pdfStatus;
            continue;
        }
        // Rendered at the first picture output and kept for the next, so --png with --bmp draws
        // the page once. With --pdf alone neither the rendering nor the size limit is reached.
        if (img.isNull()) {
            // Pages can be metres long: refuse what would not fit in memory rather
            // than fail half-way.
            const double pixels = (doc.PaperWidthMm / 25.4 * dpi) * (doc.PaperHeightMm / 25.4 * dpi);
            if (pixels > 400e6) {
                ctx.err << "ramidoku-cli: the page is too large at " << dpi << " dpi; give a smaller --dpi\n";
                return UsageError;
            }
            img = renderPageImage(doc, dpi);
        }
        QString error;
        // The picture is encoded straight into the device that the atomic writer supplies; the
        // callback's result tells the writer whether encoding succeeded.
        const bool written = writeFileAtomically(
            output, [&](QIODevice& d) { return writePageImage(img, d, format.toLatin1()); }, &error);
        if (!written) {
            ctx.err << "ramidoku-cli: " << output << ": cannot be written: " << error << '\n';
            return FileError;
        }
    }
    return Success;
}

} // namespace ramidoku::cli
