/*
 * Turns one document into cutter data and delivers it to a file, a raw printer queue or both. The
 * options fill the language, the path corrections and the cutter settings before the document is
 * opened. The queue is checked first; then the document's outlines are taken in the cutter's
 * units, planned into a job and encoded once, and the same bytes go to each destination. The
 * checks on queue, document and range all come before the first write, so a refusal by one of them
 * leaves no output file.
 */
#include "cli/cut_command.h"

#include "cli/cli_options.h"
#include "cli/cli_support.h"
#include "cli/queue_printing.h"

#include "cutter/cut_paths.h"
#include "cutter/cut_plan.h"
#include "cutter/cutter_languages.h"
#include "document/atomic_file.h"

namespace ramidoku::cli {
namespace {

// Reads an option's length, both ends of the range included: with a high of 2, "0" and "2" pass,
// while "-0.1", "2.5" and "2mm" throw OptionError. The option's name is passed in only for the
// message.
double millimetres(const QString& v, double high, const QString& option)
{
    bool ok = false;
    const double mm = v.toDouble(&ok);
    if (!ok || mm < 0 || mm > high)
        throw OptionError(QStringLiteral("%1 needs a length in millimetres from 0 to %2").arg(option).arg(high));
    return mm;
}

} // namespace

int runCut(const QStringList& args, CliContext& ctx)
{
    QString output;
    QString printer;
    // The option callbacks below write into these locals by reference, so they must be declared
    // before the table and live until parseOptions has run. What an option leaves untouched keeps
    // its default.
    CutterLanguage language = CutterLanguage::Hpgl;
    CutOptions cut;
    CutterSettings settings;
    const CliOptionTable options{
        QStringLiteral("cut"),
        QStringLiteral("IN.zed"),
        1,
        QStringLiteral("cut takes one document file"),
        {
            {{QStringLiteral("-o"), QStringLiteral("--output")},
             QStringLiteral("OUT"),
             QStringLiteral("an output file"),
             QStringLiteral("the cutter data"),
             [&](const QString& v) { output = v; }},
            {{QStringLiteral("--printer")},
             QStringLiteral("QUEUE"),
             QStringLiteral("a queue"),
             QStringLiteral("send the cutter data to a raw queue (its bytes kept in a print-data file too)"),
             [&](const QString& v) { printer = v; }},
            {{QStringLiteral("--language")},
             QStringLiteral("hpgl|gpgl|hpgl2"),
             QStringLiteral("a language"),
             QStringLiteral("HP-GL (default; also CAMM-GL), Graphtec GP-GL, HP-GL/2 with encoded polylines"),
             [&](const QString& v) {
                 // An unknown name gives no value and must be caught here, before the dereference;
                 // language then still holds its earlier value.
                 const std::optional<CutterLanguage> l = cutterLanguageNamed(v);
                 if (!l)
                     throw OptionError(QStringLiteral("--language takes hpgl, gpgl or hpgl2"));
                 language = *l;
             }},
            {{QStringLiteral("--blade-offset")},
             QStringLiteral("MM"),
             QStringLiteral("a length"),
             QStringLiteral("the drag knife's offset: the path corrected, with a loop round each corner"),
             [&](const QString& v) { cut.bladeOffsetMm = millimetres(v, 2, QStringLiteral("--blade-offset")); }},
            {{QStringLiteral("--overcut")},
             QStringLiteral("MM"),
             QStringLiteral("a length"),
             QStringLiteral("cut on past the start of each closed contour"),
             [&](const QString& v) { cut.overcutMm = millimetres(v, 10, QStringLiteral("--overcut")); }},
            {{QStringLiteral("--weed-box")},
             QStringLiteral("MM"),
             QStringLiteral("a length"),
             QStringLiteral("cut a rectangle round the job at this margin, last"),
             [&](const QString& v) { cut.weedBoxMm = millimetres(v, 1000, QStringLiteral("--weed-box")); }},
            {{QStringLiteral("--weed-lines")},
             QString(),
             QString(),
             QStringLiteral("cut lines across the box in the gaps between letters"),
             [&](const QString&) { cut.weedLines = true; }},
            {{QStringLiteral("--mirror")},
             QString(),
             QString(),
             QStringLiteral("mirror the job (film cut from its back)"),
             [&](const QString&) { cut.mirror = true; }},
            {{QStringLiteral("--rotate")},
             QString(),
             QString(),
             QStringLiteral("turn the job a quarter clockwise, to cut along the roll"),
             [&](const QString&) { cut.rotate = true; }},
            {{QStringLiteral("--origin")},
             QStringLiteral("lower-left|lower-right"),
             QStringLiteral("a corner"),
             QStringLiteral("the cutter's origin (default lower-left)"),
             [&](const QString& v) {
                 if (v == QStringLiteral("lower-left"))
                     cut.origin = CutOrigin::LowerLeft;
                 else if (v == QStringLiteral("lower-right"))
                     cut.origin = CutOrigin::LowerRight;
                 else
                     throw OptionError(QStringLiteral("--origin takes lower-left or lower-right"));
             }},
            {{QStringLiteral("--speed")},
             QStringLiteral("N"),
             QStringLiteral("a number"),
             QStringLiteral("the knife's speed in cm/s, passed to the cutter"),
             [&](const QString& v) {
                 // Speed and force go into settings, which only writeCutterData sees; the options
                 // kept in cut shape the path in planCut. A new option belongs in one or the other
                 // accordingly.
                 settings.speed = intValue(v, 1, 200, QStringLiteral("--speed needs a number from 1 to 200"));
             }},
            {{QStringLiteral("--force")},
             QStringLiteral("N"),
             QStringLiteral("a number"),
             QStringLiteral("the knife's force in grams, passed to the cutter"),
             [&](const QString& v) {
                 settings.force = intValue(v, 1, 2000, QStringLiteral("--force needs a number from 1 to 2000"));
             }},
        },
        {}};
    QStringList operands;
    // A value here ends the command with that exit status; no value means the options were taken
    // and the work goes on.
    if (const std::optional<int> status = parseOptions(options, args, operands, ctx))
        return *status;
    // Either destination is enough, and both may be given together.
    if (operands.isEmpty() || (output.isEmpty() && printer.isEmpty()))
        return usageError(options, QStringLiteral("a document and -o OUT or --printer QUEUE are needed"), ctx);
    // Stays null when no --printer is given; the sending step further down tests this pointer
    // rather than the name.
    std::unique_ptr<PrinterSystem> printers;
    if (!printer.isEmpty()) {
        if (!queuePrinting().available()) {
            ctx.err << "ramidoku-cli: printing is not available in this build\n";
            return Refused;
        }
        printers = queuePrinting().printers();
        // The queue is tried before the document is read, so a wrong or stopped queue is reported
        // without planning a job for it.
        const QueueState state = printers->queueState(printer);
        if (!state.ready()) {
            ctx.err << "ramidoku-cli: " << printFailureMessage(printer, state) << '\n';
            return Refused;
        }
        // A driver would take the bytes for a page to be drawn.
        if (printers->driverOf(printer).kind != QueueDriver::None) {
            ctx.err << "ramidoku-cli: " << printer << " has a driver; cutter data goes only to a raw queue\n";
            return Refused;
        }
    }
    const QString input = operands.first();
    // openDocument puts the exit status to return here when it gives no document.
    int status = Success;
    const std::optional<LayoutDocument> doc = openDocument(input, ctx, status);
    if (!doc)
        return status;

    // The device's units per millimetre must be the same in cutPathsOf and planCut: the contours
    // are already in those units when the millimetre options are applied to them.
    const CutterDevice device = cutterDevice(language);
    const CutPaths paths = cutPathsOf(*doc, device.unitsPerMm);
    // One character without an outline refuses the whole job, since film cut with a letter missing
    // would be wasted.
    if (!paths.noOutline.isEmpty()) {
        ctx.err << "ramidoku-cli: " << input << ": no face gives an outline for 「" << paths.noOutline.join(QString())
                << "」; nothing is written\n";
        return Refused;
    }
    // Items that cannot be cut are only named in a warning; the rest of the page is still cut.
    if (!paths.notCut.isEmpty())
        ctx.err << "ramidoku-cli: " << input
                << ": not cut (pictures, tables, sectors and arcs are not): " << paths.notCut.join(QStringLiteral(", "))
                << '\n';
    if (paths.contours.isEmpty()) {
        ctx.err << "ramidoku-cli: " << input << ": the page has nothing to cut; nothing is written\n";
        return Refused;
    }
    const CutJob job = planCut(paths, cut, device.unitsPerMm);
    // No bytes means that some coordinate does not fit the cutter's range. The message gives the
    // limit in both measures: at 40 units per millimetre, 32000 units would be told as 800 mm.
    const std::optional<QByteArray> bytes = writeCutterData(job, language, settings);
    if (!bytes) {
        ctx.err << "ramidoku-cli: " << input << ": the job reaches beyond the cutter's range of ±"
                << device.maxCoordinate << " units (" << device.maxCoordinate / device.unitsPerMm
                << " mm); nothing is written\n";
        return Refused;
    }
    QString error;
    // The file is written before anything is sent, so it stays in place even if the queue then
    // refuses the job.
    if (!output.isEmpty() && !writeFileAtomically(output, *bytes, &error)) {
        ctx.err << "ramidoku-cli: " << output << ": cannot be written: " << error << '\n';
        return FileError;
    }
    if (printers) {
        // The print-data file keeps what the queue was sent.
        const QString data = newPrintDataFile(foldersFor(ctx), ctx);
        if (data.isEmpty())
            return FileError;
        // The print-data file must be complete before submitRaw, which is given its path and not
        // the bytes.
        if (!writeFileAtomically(data, *bytes, &error)) {
            ctx.err << "ramidoku-cli: " << data << ": cannot be written: " << error << '\n';
            return FileError;
        }
        const SubmitResult sent = printers->submitRaw(printer, data, QFileInfo(input).fileName());
        if (!sent.taken()) {
            ctx.err << "ramidoku-cli: " << printFailureMessage(printer, sent.problem) << '\n';
            return Refused;
        }
        ctx.out << "print data: " << data << '\n';
        ctx.out << "job " << sent.job << " on " << printer << '\n';
    }
    // With both destinations given, the summary names the file; the queue has already been named
    // in the job line above.
    ctx.out << (output.isEmpty() ? printer : output) << ": " << job.contours << " contours of " << paths.characters
            << " characters and " << paths.figures << " figures\n";
    return Success;
}

} // namespace ramidoku::cli
