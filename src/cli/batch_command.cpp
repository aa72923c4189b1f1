#include "cli/batch_command.h"

#include "canvas/pane_geometry.h"
#include "cli/cli_options.h"
#include "cli/cli_support.h"
#include "cli/input_files.h"
#include "cli/printing_prompter.h"
#include "cli/sheet_options.h"
#include "document/document_file.h"
#include "document/document_session.h"
#include "document/work_folder.h"
#include "cli/queue_printing.h"
#include "batch/batch_job.h"
#include "batch/batch_list_form.h"
#include "sheets/guest_list.h"
#include "print/pdf_pages.h"
#include "print/print_form.h"
#include "print/print_job.h"
#include "print/print_texts.h"
#include "print/relief_printing.h"
#include "sheets/tag_sheet.h"
#include "text/glyph_output.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QTemporaryFile>

namespace ramidoku::cli {
namespace {


// The numbered frames of a template, for the columns a list gives them.
QList<int> templateFrames(const QString& path)
{
    QList<int> frames;
    try {
        for (const LayoutItem& it : readDocumentFile(path).Items)
            if (it.is(ItemKind::TextFrame))
                frames.append(it.frameNo);
    } catch (const std::exception&) {
        // The batch job refuses the template itself, in its own words.
    }
    return frames;
}

// A guest list as the batch job's records: each guest's cells as data, never
// written into a command file and read again. Nothing, told, when the list
// cannot be used.
std::optional<GuestRecords> listAsRecords(const QString& listPath, const QString& worksheet, const QString& templateName,
                                          const QString& mapText, const QString& templateFolder,
                                          const CliOptionTable& options, CliContext& ctx, int& status)
{
    status = FileError;
    const std::optional<QByteArray> bytes = readInputFile(listPath, ctx, 64 << 20);
    if (!bytes)
        return std::nullopt;
    const GuestListRead read = readGuestList(*bytes, listPath, worksheet);
    if (!read.list) {
        ctx.err << "ramidoku-cli: " << listPath << ": " << read.error << "\n";
        ctx.out << "0 tags printed\n";
        return std::nullopt;
    }
    for (const QString& warning : read.warnings)
        ctx.err << "ramidoku-cli: " << listPath << ": " << warning << '\n';
    const QList<int> frames = templateFrames(templateFolder + u'/' + templateName + QStringLiteral(".zed"));
    const GuestMapping mapping = mapGuestColumns(*read.list, mapText, frames);
    if (!mapping.error.isEmpty()) {
        status = usageError(options, QStringLiteral("--map: ") + mapping.error, ctx);
        return std::nullopt;
    }
    // A frame the template lacks would leave every tag blank there; a frame
    // named twice would keep only one of its columns. (A template that cannot
    // be read is refused by the batch job in its own words.)
    if (const QString problem = mappingProblem(mapText, mapping, frames); !problem.isEmpty() && !frames.isEmpty()) {
        status = usageError(options, QStringLiteral("--map: ") + problem, ctx);
        return std::nullopt;
    }
    if (!mapping.unused.isEmpty())
        ctx.err << "ramidoku-cli: " << listPath << ": columns no frame takes: " << mapping.unused.join(QStringLiteral(", "))
                << '\n';
    GuestRecords guests = guestRecords(*read.list, mapping, templateName);
    for (const QString& problem : std::as_const(guests.problems))
        ctx.err << "ramidoku-cli: " << listPath << ": " << problem << '\n';
    guests.problems.clear();
    return guests;
}

// "1-3, 5, 7-9"
QString numberRanges(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    QStringList parts;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype j = i;
        while (j + 1 < numbers.size() && numbers.at(j + 1) == numbers.at(j) + 1)
            ++j;
        parts.append(j == i ? QString::number(numbers.at(i))
                            : QStringLiteral("%1-%2").arg(numbers.at(i)).arg(numbers.at(j)));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QList<int> notPrintedOf(const QList<int>& printed, int count)
{
    QList<int> rest;
    for (int n = 1; n <= count; ++n)
        if (!printed.contains(n))
            rest.append(n);
    return rest;
}

} // namespace

int runBatch(const QStringList& args, CliContext& ctx)
{
    QString printerName, pdf, listPath, worksheet, templateName, mapText;
    QStringList optionTexts;
    bool storedPrinters = false;
    bool allowMissingGlyphs = false;
    SheetOptions sheet;
    std::optional<int> skip;
    const CliOptionTable options{
        QStringLiteral("batch"),
        QStringLiteral("Vevizu.txt"),
        1,
        QStringLiteral("batch takes one command file"),
        QList<CliOption>{
            {{QStringLiteral("--printer")}, QStringLiteral("QUEUE"), QStringLiteral("a printer name"),
             QStringLiteral("the queue (default: your default destination, else the first queue)"), [&](const QString& v) { printerName = v; }},
            {{QStringLiteral("--apply-stored-printers")}, {}, {},
             QStringLiteral("each template's stored printer settings (the 8th character \"P\")"),
             [&](const QString&) { storedPrinters = true; }},
            {{QStringLiteral("--pdf")}, QStringLiteral("OUT.pdf"), QStringLiteral("a file"),
             QStringLiteral("one PDF with a page per copy of every tag (or per sheet)"),
             [&](const QString& v) { pdf = v; }},
            pdfDpiRow(),
            {{QStringLiteral("--list")}, QStringLiteral("GUESTS.csv"), QStringLiteral("a file"),
             QStringLiteral("a guest list (CSV, TSV, or an .xlsx, .ods or .xls workbook; header first) instead of a command file"),
             [&](const QString& v) { listPath = v; }},
            {{QStringLiteral("--worksheet")}, QStringLiteral("SHEET"), QStringLiteral("a sheet's name or number"),
             QStringLiteral("the workbook's sheet (default: the first visible one; N counts visible sheets first)"),
             [&](const QString& v) { worksheet = v; }},
            {{QStringLiteral("--template")}, QStringLiteral("NAME"), QStringLiteral("a template name"),
             QStringLiteral("the name-tag template every guest of the list takes"),
             [&](const QString& v) { templateName = v; }},
            {{QStringLiteral("--map")}, QStringLiteral("\"1=COLUMN,2=COLUMN\""), QStringLiteral("frame=column pairs"),
             QStringLiteral("which column fills each frame (default: frame N the N-th column)"),
             [&](const QString& v) { mapText = v; }},
            {{QStringLiteral("--skip")}, QStringLiteral("N"), QStringLiteral("a number of labels"),
             QStringLiteral("labels of the first sheet already used"),
             [&](const QString& v) { skip = intValue(v, 0, 9999, QStringLiteral("--skip needs a number of labels")); }},
            {{QStringLiteral("--allow-missing-glyphs")}, {}, {},
             QStringLiteral("print tags with a character no installed face has (marked in the list)"),
             [&](const QString&) { allowMissingGlyphs = true; }},
            jobOptionRow(optionTexts),
        } + sheet.optionRows(),
        QStringLiteral("  With --stock or --sheet the tags fill the labels of sheets row by row.\n")};
    QStringList operands;
    if (const std::optional<int> status = parseOptions(options, args, operands, ctx))
        return *status;
    if (operands.isEmpty() == listPath.isEmpty())
        return usageError(options, QStringLiteral("batch needs a command file or --list"), ctx);
    if (listPath.isEmpty() && (!templateName.isEmpty() || !mapText.isEmpty() || !worksheet.isEmpty()))
        return usageError(options, QStringLiteral("--template, --map and --worksheet go with --list"), ctx);
    if (!listPath.isEmpty() && !isPlainTemplateName(templateName))
        return usageError(options, QStringLiteral("--list needs --template NAME, a template of the name-tag folder"), ctx);
    const bool onSheets = sheet.anyGiven();
    if (skip && !onSheets)
        return usageError(options, QStringLiteral("--skip goes with --stock or --sheet"), ctx);
    if (const std::optional<int> status = sheet.resolve(options, ctx))
        return *status;
    if (!pdf.isEmpty() && (!printerName.isEmpty() || storedPrinters || !optionTexts.isEmpty()))
        return usageError(options, QStringLiteral("--pdf writes one file; it takes no printer"), ctx);

    // A run into a PDF file needs no print queue (nor the printing libraries).
    if (pdf.isEmpty() && !queuePrinting().available()) {
        ctx.err << "ramidoku-cli: printing is not available here; give --pdf OUT.pdf\n";
        return FileError;
    }
    const std::unique_ptr<PrinterSystem> printerSystem =
        pdf.isEmpty() ? queuePrinting().printers() : pdfOnlyPrinters();
    PrinterSystem& printers = *printerSystem;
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
    JobOptions jobOptions;
    if (const int status = takeJobOptions(printers, optionTexts, live, jobOptions, ctx); status != Success)
        return status;

    const ProgramFolders folders = foldersFor(ctx);
    const QString templateFolder = folders.documentFolder() + u'/' + nameTagTemplateFolderName();
    // The batch document file of a big run is large: the folder goes when the
    // run ends, and what a killed run left is swept by the next one.
    WorkFolder work(QStringLiteral("ramidoku-batch"));
    if (!work.isValid()) {
        ctx.err << "ramidoku-cli: cannot make a work folder in " << QDir::tempPath() << '\n';
        return FileError;
    }
    const QString input = operands.value(0);
    std::optional<GuestRecords> guests;
    if (!listPath.isEmpty()) {
        int status = Success;
        guests = listAsRecords(listPath, worksheet, templateName, mapText, templateFolder, options, ctx, status);
        if (!guests)
            return status;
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
    BatchEnvironment env{s, settings, view, printers, {}, QDir::tempPath(), templateFolder, [&] { ended = true; }};
    env.commandLine.applyStoredPrinters = storedPrinters;
    env.commandLine.automatic = true;
    // The list is only the way to the printer here: printed and emptied every
    // few hundred tags, its file in the temporary folder stays some tens of
    // megabytes however long the run (a tag takes 0.1–0.2 MB there).
    constexpr int kTagsPerList = 256;
    BatchList list(work.filePath(batchDocumentFileName()), work.filePath(batchStateFileName()), kTagsPerList);
    list.keepStateInMemory();
    list.storeTagsWhole();

    ReliefImagesForPrint relief(folders.reliefWorkFolder());
    PdfPages pages(pdf);
    PrintEnvironment printEnv{printers, prompter, QString(), QDir::currentPath(), &relief, {}, {}, {}, jobOptions};
    // A cutting machine's print data is the user's: one file for each print,
    // named on stdout as it is made, never written over by the next tag.
    QHash<QString, bool> cutting;
    bool noDataFile = false;
    const auto printOnQueue = [&](DocumentSession& session, const ViewState& paneView) {
        const QString queue = session.printer.deviceName;
        if (!cutting.contains(queue)) {
            const std::optional<PrinterQueue> q = printers.find(queue);
            cutting.insert(queue, q && isCuttingFamily(deviceFamily(q->name, q->description)));
        }
        printEnv.printTempName.clear();
        if (cutting.value(queue)) {
            printEnv.printTempName = newPrintDataFile(folders, ctx);
            if (printEnv.printTempName.isEmpty()) {
                noDataFile = true;
                return PrintOutcome::Failed;
            }
        }
        const PrintResult r = queuePrinting().print(session, paneView, queueSettingsOf(session.printer), printEnv);
        if (!printEnv.printTempName.isEmpty()) {
            if (r.outcome == PrintOutcome::Printed && r.outputFile == printEnv.printTempName)
                ctx.out << "print data: " << r.outputFile << '\n';
            else
                QFile::remove(printEnv.printTempName);
        }
        return r.outcome;
    };
    int tags = 0, copies = 0;
    // The tags that reached the printer, by their place in the run; a printer
    // that fails ends the run, and this says which went.
    QList<int> printedTags;
    bool printerFailed = false;
    // On sheets the tags fill labels, and a full sheet is printed as one page.
    const PaperTable table(initialSettingsOf(ctx));
    MemoryTextPane sheetPane;
    PageHost sheetHost;
    DocumentSession sheetSession(prompter, sheetPane, sheetHost);
    TagSheetRun sheets({sheet.settings, sheet.row, skip.value_or(0)}, table, prompter,
                       [&](const LayoutDocument& doc, QSize pane) {
                           const PrinterSetup setup = sheetPrinterSetup(s.printer, doc);
                           if (!pdf.isEmpty())
                               return pages.addPage(doc, pane, setup, &relief, prompter);
                           sheetSession.doc = doc;
                           sheetSession.printer = setup;
                           ViewState paneView;
                           paneView.PaneWidthPx = static_cast<int16_t>(pane.width());
                           paneView.PaneHeightPx = static_cast<int16_t>(pane.height());
                           paneView.PaneAvailHeight = paneView.PaneHeightPx;
                           const PrintOutcome o = printOnQueue(sheetSession, paneView);
                           printerFailed = printerFailed || o == PrintOutcome::Failed;
                           return o == PrintOutcome::Printed;
                       });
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
        const int number = done + i;
        TagSent sent = TagSent::NotPrinted;
        int made = 1;
        if (onSheets) {
            made = std::max<int>(1, s.printer.copies);
            const bool added = sheets.add(s.doc, paneSize, made, number);
            if (const QList<int> lost = sheets.takeFailedTags(); !lost.isEmpty()) {
                // The sheet did not print, so neither did its tags; nor will the rest.
                for (int t : lost)
                    if (printedTags.removeAll(t) > 0)
                        --tags;
                sheets.abandon();
                sent = TagSent::PrinterFailed;
            } else if (added) {
                sent = TagSent::Printed;
            } else {
                ctx.err << "ramidoku-cli: " << h.templateName << ": " << sheets.error() << '\n';
            }
        } else if (!pdf.isEmpty()) {
            // A file has no copies: a tag asked for twice is two pages.
            made = std::max<int>(1, s.printer.copies);
            bool printed = true;
            for (int c = 0; c < made && printed; ++c)
                printed = pages.addPage(s.doc, paneSize, s.printer, &relief, prompter);
            sent = printed ? TagSent::Printed : TagSent::NotPrinted;
        } else {
            ViewState paneView;
            paneView.PaneWidthPx = static_cast<int16_t>(paneSize.width());
            paneView.PaneHeightPx = static_cast<int16_t>(paneSize.height());
            paneView.PaneAvailHeight = paneView.PaneHeightPx;
            const PrintOutcome o = printOnQueue(s, paneView);
            sent = o == PrintOutcome::Printed  ? TagSent::Printed
                   : o == PrintOutcome::Failed ? TagSent::PrinterFailed
                                               : TagSent::NotPrinted;
            made = std::max<int>(1, s.printer.copies);
        }
        if (sent == TagSent::Printed) {
            ++tags;
            copies += made;
            printedTags.append(number);
        } else {
            ctx.err << "ramidoku-cli: " << number << '/' << done + list.count() << ' ' << h.voucher
                    << " could not be printed\n";
        }
        if (sent == TagSent::PrinterFailed)
            printerFailed = true;
        return sent;
    };
    // Other people's jobs in the queues are left alone: no purge from here.
    BatchListForm form(list, s, printers, true, hooks);
    // A name with a character no installed face has would print with a blank
    // in it: every such tag is named (its list row or command-file line) and
    // marked in the list, and unless that is allowed nothing is printed.
    int missingTags = 0;
    const auto markMissingGlyphs = [&](const QList<BatchRecordInfo>& soFar) {
        for (const UndrawnTag& t : markUndrawnTags(list)) {
            ++missingTags;
            const int line = soFar.value(done + t.tag - 1).lineNumber;
            QStringList named;
            for (const QString& c : t.characters)
                named.append(QStringLiteral("「%1」 (%2)").arg(c, codePointNames(c)));
            if (!listPath.isEmpty())
                ctx.err << "ramidoku-cli: " << listPath << ": row " << line;
            else
                ctx.err << "ramidoku-cli: " << input << ": line " << line;
            ctx.err << ": no installed face has " << named.join(QStringLiteral(", ")) << '\n';
        }
    };
    const auto printList = [&](const QList<BatchRecordInfo>& soFar) {
        records = &soFar;
        markMissingGlyphs(soFar);
        if (missingTags > 0 && !allowMissingGlyphs) {
            done += list.count();
            list.clear();
            return false;
        }
        if (list.count() > 0 && !printerFailed)
            runBatchList(form, env.commandLine, {});
        done += list.count();
        list.clear();
        return true;
    };
    BatchJobResult job = guests ? readBatchRecords(env, list, guests->records, {}, printList)
                                : readBatchJob(env, list, input, printList);
    // The guests the list left out for their quantity are not printed either.
    const int leftOut = (guests ? guests->refused : 0) + job.refusedTags;
    // Guests of a list that never reached the batch list (its disk full) are
    // not printed either, and are counted as such.
    const qsizetype guestCount = guests ? guests->records.size() : 0;
    if (guests)
        guests->records.clear();
    if (job.outcome == BatchJobOutcome::Ended || ended)
        return FileError;
    if (missingTags == 0 || allowMissingGlyphs)
        printList(job.records);
    if (missingTags > 0 && !allowMissingGlyphs) {
        ctx.err << "ramidoku-cli: " << missingTags << (missingTags == 1 ? " tag has" : " tags have")
                << " a character no installed face has; nothing printed (--allow-missing-glyphs prints them)\n";
        ctx.out << "0 tags printed\n";
        return Refused;
    }
    // Every tag is drawn: the records' memory goes back before the PDF is
    // compacted, which needs memory of its own for every page.
    records = nullptr;
    job.records = {};
    if (printerFailed) {
        sheets.abandon();
    } else if (!sheets.finish()) {
        for (int t : sheets.takeFailedTags())
            if (printedTags.removeAll(t) > 0)
                --tags;
    }

    // After a printer failed, the tags not tried are not printed either.
    int notPrinted = done - tags + job.notClosed + leftOut;
    if (guests && job.notRegistered)
        notPrinted += int(guestCount) - done - job.refusedTags;
    const auto sheetCount = [&] {
        QString t = QStringLiteral("%1 tags ").arg(tags);
        if (copies != tags)
            t += QStringLiteral("(%1 labels) ").arg(copies);
        return t + QStringLiteral("on %1 sheets").arg(sheets.sheetsPrinted());
    };
    if (!pdf.isEmpty()) {
        if (!pages.finish()) {
            ctx.err << "ramidoku-cli: " << pdf << ": cannot be written: " << pages.error() << '\n';
            ctx.out << "0 tags written, " << tags + notPrinted << " not printed\n";
            return FileError;
        }
        if (onSheets) {
            ctx.out << sheetCount() << " written to " << pdf << '\n';
        } else {
            ctx.out << tags << " tags ";
            if (copies != tags)
                ctx.out << '(' << copies << " pages) ";
            ctx.out << "written to " << pdf << '\n';
        }
    } else if (onSheets) {
        ctx.out << sheetCount() << " printed on " << s.printer.deviceName << '\n';
    } else {
        ctx.out << tags << " tags (" << copies << " copies) printed on " << s.printer.deviceName << '\n';
    }
    if (notPrinted > 0)
        ctx.out << notPrinted << " tags not printed\n";
    if (guests && guests->emptyRows > 0)
        ctx.out << guests->emptyRows << (guests->emptyRows == 1 ? " empty row" : " empty rows") << " of the list skipped\n";
    if (printerFailed)
        ctx.out << "printed tags: " << (printedTags.isEmpty() ? QStringLiteral("none") : numberRanges(printedTags))
                << "\nnot printed: " << numberRanges(notPrintedOf(printedTags, done)) << '\n';
    if (sheets.sheetsFailed() > 0)
        ctx.out << sheets.sheetsFailed() << " sheets not printed\n";
    if (job.notRegistered) {
        // The rest could not be taken (the reason is told above): never a success.
        if (!guests)
            ctx.out << "not printed: every tag after the last one printed\n";
        return FileError;
    }
    if (notPrinted > 0 || sheets.sheetsFailed() > 0)
        return FileError;
    return Success;
}

} // namespace ramidoku::cli
