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
#include "text/template_frames.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QTemporaryFile>

namespace ramidoku::cli {
namespace {

// --serial FROM-TO: two numbers from 0, FROM at most TO, at most 100,000 tags.
std::pair<int, int> serialRange(const QString& v)
{
    const QStringList parts = v.split(u'-');
    bool okFrom = false, okTo = false;
    const int from = parts.value(0).trimmed().toInt(&okFrom);
    const int to = parts.value(1).trimmed().toInt(&okTo);
    if (parts.size() != 2 || !okFrom || !okTo || from < 0 || to < from || to - from >= 100000)
        throw OptionError(
            QStringLiteral("--serial needs FROM-TO, two numbers from 0 with at most 100,000 between them"));
    return {from, to};
}

// Numbered tags without a list: each takes the template's own wording of its
// frames, and the run's copies count from FROM (a {連番} of the template shows
// FROM, FROM + 1 … TO). Nothing, told, when the template cannot be read.
std::optional<QList<BatchRecord>> serialRecords(std::pair<int, int> range, const QString& templateName,
                                                const QString& templateFolder, CliContext& ctx)
{
    const QString path = templateFolder + u'/' + templateName + QStringLiteral(".zed");
    LayoutDocument doc;
    try {
        doc = readDocumentFile(path);
    } catch (const std::exception&) {
        ctx.err << "ramidoku-cli: 名札定型フォルダに 「" << templateName << "」 がありません。\n";
        return std::nullopt;
    }
    QMap<int, QString> frames;
    for (const LayoutItem& it : doc.Items)
        if (it.is(ItemKind::TextFrame))
            frames.insert(it.frameNo, frameWordingIn(doc.Wording, it.frameNo));
    QList<BatchRecord> records;
    records.reserve(range.second - range.first + 1);
    for (int n = range.first; n <= range.second; ++n) {
        BatchRecord record;
        record.info.header.voucher = QString::number(n);
        record.info.header.quantity = 1;
        record.info.header.templateName = templateName;
        record.info.lineNumber = n;
        record.frames = frames;
        records.append(record);
    }
    return records;
}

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
std::optional<GuestRecords> listAsRecords(const QString& listPath, const QString& worksheet,
                                          const QString& templateName, const QString& mapText,
                                          const QString& templateFolder, const CliOptionTable& options, CliContext& ctx,
                                          int& status)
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
        ctx.err << "ramidoku-cli: " << listPath
                << ": columns no frame takes: " << mapping.unused.join(QStringLiteral(", ")) << '\n';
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

// What a batch run was asked for, filled in by its options.
struct BatchRequest {
    QString printerName, pdf, listPath, worksheet, templateName, mapText;
    QStringList optionTexts;
    bool storedPrinters = false;
    bool allowMissingGlyphs = false;
    std::optional<PrinterOffset> offset;
    SheetOptions sheet;
    std::optional<int> skip;
    std::optional<std::pair<int, int>> serial; // --serial FROM-TO
    QDate today = QDate::currentDate();
    QStringList operands;

    bool onSheets() const { return sheet.anyGiven(); }
    QString input() const { return operands.value(0); }
};

CliOptionTable batchOptions(BatchRequest& r)
{
    return {
        QStringLiteral("batch"),
        QStringLiteral("Vevizu.txt"),
        1,
        QStringLiteral("batch takes one command file"),
        QList<CliOption>{
            {{QStringLiteral("--printer")},
             QStringLiteral("QUEUE"),
             QStringLiteral("a printer name"),
             QStringLiteral("the queue (default: your default destination, else the first queue)"),
             [&r](const QString& v) { r.printerName = v; }},
            {{QStringLiteral("--apply-stored-printers")},
             {},
             {},
             QStringLiteral("each template's stored printer settings (the 8th character \"P\")"),
             [&r](const QString&) { r.storedPrinters = true; }},
            {{QStringLiteral("--pdf")},
             QStringLiteral("OUT.pdf"),
             QStringLiteral("a file"),
             QStringLiteral("one PDF with a page per copy of every tag (or per sheet)"),
             [&r](const QString& v) { r.pdf = v; }},
            pdfDpiRow(),
            {{QStringLiteral("--list")},
             QStringLiteral("GUESTS.csv"),
             QStringLiteral("a file"),
             QStringLiteral(
                 "a guest list (CSV, TSV, or an .xlsx, .ods or .xls workbook; header first) instead of a command file"),
             [&r](const QString& v) { r.listPath = v; }},
            {{QStringLiteral("--worksheet")},
             QStringLiteral("SHEET"),
             QStringLiteral("a sheet's name or number"),
             QStringLiteral("the workbook's sheet (default: the first visible one; N counts visible sheets first)"),
             [&r](const QString& v) { r.worksheet = v; }},
            {{QStringLiteral("--template")},
             QStringLiteral("NAME"),
             QStringLiteral("a template name"),
             QStringLiteral("the name-tag template every guest of the list takes"),
             [&r](const QString& v) { r.templateName = v; }},
            {{QStringLiteral("--map")},
             QStringLiteral("\"1=COLUMN,2=COLUMN\""),
             QStringLiteral("frame=column pairs"),
             QStringLiteral("which column fills each frame (default: frame N the N-th column)"),
             [&r](const QString& v) { r.mapText = v; }},
            {{QStringLiteral("--skip")},
             QStringLiteral("N"),
             QStringLiteral("a number of labels"),
             QStringLiteral("labels of the first sheet already used"),
             [&r](const QString& v) {
                 r.skip = intValue(v, 0, 9999, QStringLiteral("--skip needs a number of labels"));
             }},
            {{QStringLiteral("--serial")},
             QStringLiteral("FROM-TO"),
             QStringLiteral("two numbers, FROM-TO"),
             QStringLiteral("numbered tags of --template without a list: {連番} counts from FROM to TO"),
             [&r](const QString& v) { r.serial = serialRange(v); }},
            dateRow(r.today),
            {{QStringLiteral("--allow-missing-glyphs")},
             {},
             {},
             QStringLiteral("print tags with a character no installed face has (marked in the list)"),
             [&r](const QString&) { r.allowMissingGlyphs = true; }},
            jobOptionRow(r.optionTexts),
            offsetRow(r.offset),
        } + r.sheet.optionRows(),
        QStringLiteral("  With --stock or --sheet the tags fill the labels of sheets row by row.\n")};
}

// Nothing when the options go together, else the exit status after telling why.
std::optional<int> checkBatchRequest(BatchRequest& r, const CliOptionTable& options, CliContext& ctx)
{
    const int sources = int(!r.operands.isEmpty()) + int(!r.listPath.isEmpty()) + int(r.serial.has_value());
    if (sources != 1)
        return usageError(options, QStringLiteral("batch needs a command file, --list or --serial, one of them"), ctx);
    if (r.serial && (!r.mapText.isEmpty() || !r.worksheet.isEmpty()))
        return usageError(options, QStringLiteral("--map and --worksheet go with --list"), ctx);
    if (!r.operands.isEmpty() && (!r.templateName.isEmpty() || !r.mapText.isEmpty() || !r.worksheet.isEmpty()))
        return usageError(options, QStringLiteral("--template, --map and --worksheet go with --list or --serial"), ctx);
    if (r.operands.isEmpty() && !isPlainTemplateName(r.templateName))
        return usageError(options,
                          QStringLiteral("--list and --serial need --template NAME, a template of the name-tag folder"),
                          ctx);
    if (r.skip && !r.onSheets())
        return usageError(options, QStringLiteral("--skip goes with --stock or --sheet"), ctx);
    if (const std::optional<int> status = r.sheet.resolve(options, ctx))
        return *status;
    if (!r.pdf.isEmpty() && (!r.printerName.isEmpty() || r.storedPrinters || !r.optionTexts.isEmpty()))
        return usageError(options, QStringLiteral("--pdf writes one file; it takes no printer"), ctx);
    // A run into a PDF file needs no print queue (nor the printing libraries).
    if (r.pdf.isEmpty() && !queuePrinting().available()) {
        ctx.err << "ramidoku-cli: printing is not available here; give --pdf OUT.pdf\n";
        return FileError;
    }
    return std::nullopt;
}

// The queue the run prints on and the options of its jobs; nothing when they
// are found, else the exit status after telling why.
std::optional<int> takeBatchQueue(const BatchRequest& r, PrinterSystem& printers, PrinterSetup& live,
                                  JobOptions& jobOptions, CliContext& ctx)
{
    if (r.pdf.isEmpty()) {
        if (const int status = takeQueue(printers, r.printerName, live, ctx); status != Success)
            return status;
        if (live.deviceName == builtInPdfPrinterName()) {
            ctx.err << "ramidoku-cli: no printer queue here; give --printer QUEUE or --pdf OUT.pdf\n";
            return UsageError;
        }
    }
    if (const int status = takeJobOptions(printers, r.optionTexts, live, jobOptions, ctx); status != Success)
        return status;
    return std::nullopt;
}

QString templateFolderOf(const ProgramFolders& folders)
{
    return folders.documentFolder() + u'/' + nameTagTemplateFolderName();
}

// One run of the batch: every tag filled into the batch list, which is printed
// and emptied a few hundred tags at a time, onto a queue, into a PDF or onto the
// labels of sheets; then the summary of what was and was not printed.
class BatchRun {
public:
    BatchRun(const BatchRequest& r, PrinterSystem& printers, const PrinterSetup& live, const JobOptions& jobOptions,
             const PrinterOffsets& offsets, const ProgramFolders& folders, const WorkFolder& work, CliContext& ctx)
        : r_(r), ctx_(ctx), printers_(printers), folders_(folders), prompter_(ctx.err), host_(session_, view_),
          s_(prompter_, pane_, host_), env_{s_,
                                            settings_,
                                            view_,
                                            printers,
                                            {},
                                            QDir::tempPath(),
                                            templateFolderOf(folders),
                                            [this] { ended_ = true; }},
          list_(work.filePath(batchDocumentFileName()), work.filePath(batchStateFileName()), kTagsPerList),
          relief_(folders.reliefWorkFolder()),
          pages_(r.pdf), printEnv_{printers,   prompter_, QString(), QDir::currentPath(), &relief_, {}, {}, {},
                                   jobOptions, offsets,   r.offset},
          sheetSession_(prompter_, sheetPane_, sheetHost_), table_(initialSettingsOf(ctx)),
          sheets_({r.sheet.settings, r.sheet.row, r.skip.value_or(0)}, table_, prompter_,
                  [this](const LayoutDocument& doc, QSize pane) { return printSheet(doc, pane); }),
          form_(list_, s_, printers, true, printHooks())
    {
        session_ = &s_;
        s_.printer = live;
        s_.folders.documentFolder = folders.documentFolder();
        env_.commandLine.applyStoredPrinters = r.storedPrinters;
        env_.today = r.today;
        // Numbered tags count from FROM: the first copy is FROM's.
        env_.nextCopy = r.serial ? r.serial->first - 1 : 0;
        env_.commandLine.automatic = true;
        list_.keepStateInMemory();
        list_.storeTagsWhole();
    }

    int run(std::optional<GuestRecords>& guests);

private:
    // The list is only the way to the printer here: printed and emptied every
    // few hundred tags, its file in the temporary folder stays small however
    // long the run.
    static constexpr int kTagsPerList = 256;

    PrintOutcome printOnQueue(DocumentSession& session, const ViewState& paneView);
    bool printSheet(const LayoutDocument& doc, QSize pane);
    BatchPrintHooks printHooks();
    TagSent printTag(int i);
    TagSent placeOnSheet(const BatchHeader& h, QSize paneSize, int number, int& made);
    void markMissingGlyphs(const QList<BatchRecordInfo>& soFar);
    bool printList(const QList<BatchRecordInfo>& soFar);
    bool refusedForMissingGlyphs() const { return missingTags_ > 0 && !r_.allowMissingGlyphs; }
    int summary(const BatchJobResult& job, const std::optional<GuestRecords>& guests, int leftOut,
                qsizetype guestCount);
    void tellCounts(int notPrinted);

    const BatchRequest& r_;
    CliContext& ctx_;
    PrinterSystem& printers_;
    const ProgramFolders& folders_;
    PrintingPrompter prompter_;
    MemoryTextPane pane_;
    ViewState view_;
    const DocumentSession* session_ = nullptr;
    TemplatePane host_;
    DocumentSession s_;
    TextSettings settings_;
    bool ended_ = false;
    BatchEnvironment env_;
    BatchList list_;
    ReliefImagesForPrint relief_;
    PdfPages pages_;
    PrintEnvironment printEnv_;
    // A cutting machine's print data is the user's: one file for each print,
    // named on stdout as it is made, never written over by the next tag.
    QHash<QString, bool> cutting_;
    // On sheets the tags fill labels, and a full sheet is printed as one page.
    MemoryTextPane sheetPane_;
    PageHost sheetHost_;
    DocumentSession sheetSession_;
    const PaperTable table_;
    TagSheetRun sheets_;
    // Other people's jobs in the queues are left alone: no purge from here.
    BatchListForm form_;
    int tags_ = 0, copies_ = 0;
    // The tags that reached the printer, by their place in the run; a printer
    // that fails ends the run, and this says which went.
    QList<int> printedTags_;
    bool printerFailed_ = false;
    // The list holds a few hundred tags at once: a longer run is printed a list
    // at a time, `done_` tags before the list in hand.
    int done_ = 0;
    const QList<BatchRecordInfo>* records_ = nullptr;
    int missingTags_ = 0;
};

PrintOutcome BatchRun::printOnQueue(DocumentSession& session, const ViewState& paneView)
{
    const QString queue = session.printer.deviceName;
    if (!cutting_.contains(queue)) {
        const std::optional<PrinterQueue> q = printers_.find(queue);
        cutting_.insert(queue, q && isCuttingFamily(deviceFamily(q->name, q->description)));
    }
    printEnv_.printTempName.clear();
    if (cutting_.value(queue)) {
        printEnv_.printTempName = newPrintDataFile(folders_, ctx_);
        if (printEnv_.printTempName.isEmpty())
            return PrintOutcome::Failed;
    }
    const PrintResult result = queuePrinting().print(session, paneView, queueSettingsOf(session.printer), printEnv_);
    if (!printEnv_.printTempName.isEmpty()) {
        if (result.outcome == PrintOutcome::Printed && result.outputFile == printEnv_.printTempName)
            ctx_.out << "print data: " << result.outputFile << '\n';
        else
            QFile::remove(printEnv_.printTempName);
    }
    return result.outcome;
}

ViewState paneViewOf(QSize pane)
{
    ViewState paneView;
    paneView.PaneWidthPx = static_cast<int16_t>(pane.width());
    paneView.PaneHeightPx = static_cast<int16_t>(pane.height());
    paneView.PaneAvailHeight = paneView.PaneHeightPx;
    return paneView;
}

bool BatchRun::printSheet(const LayoutDocument& doc, QSize pane)
{
    const PrinterSetup setup = sheetPrinterSetup(s_.printer, doc);
    if (!r_.pdf.isEmpty())
        return pages_.addPage(doc, pane, setup, &relief_, prompter_, r_.offset.value_or(PrinterOffset{}));
    sheetSession_.doc = doc;
    sheetSession_.printer = setup;
    const PrintOutcome o = printOnQueue(sheetSession_, paneViewOf(pane));
    printerFailed_ = printerFailed_ || o == PrintOutcome::Failed;
    return o == PrintOutcome::Printed;
}

BatchPrintHooks BatchRun::printHooks()
{
    BatchPrintHooks hooks;
    hooks.printDirect = [this](int i) { return printTag(i); };
    return hooks;
}

// The tag goes on the next labels of the sheet in hand.
TagSent BatchRun::placeOnSheet(const BatchHeader& h, QSize paneSize, int number, int& made)
{
    made = std::max<int>(1, s_.printer.copies);
    const bool added = sheets_.add(s_.doc, paneSize, made, number);
    if (const QList<int> lost = sheets_.takeFailedTags(); !lost.isEmpty()) {
        // The sheet did not print, so neither did its tags; nor will the rest.
        for (int t : lost)
            if (printedTags_.removeAll(t) > 0)
                --tags_;
        sheets_.abandon();
        return TagSent::PrinterFailed;
    }
    if (added)
        return TagSent::Printed;
    ctx_.err << "ramidoku-cli: " << h.templateName << ": " << sheets_.error() << '\n';
    return TagSent::NotPrinted;
}

TagSent BatchRun::printTag(int i)
{
    const BatchHeader& h = records_->value(done_ + i - 1).header;
    ctx_.err << done_ + i << '/' << done_ + list_.count() << ' ' << h.voucher << ' ' << h.templateName << '\n';
    ctx_.err.flush();
    const QSize paneSize = TemplatePane::paneOf(s_.doc);
    const int number = done_ + i;
    TagSent sent = TagSent::NotPrinted;
    int made = std::max<int>(1, s_.printer.copies);
    if (r_.onSheets()) {
        sent = placeOnSheet(h, paneSize, number, made);
    } else if (!r_.pdf.isEmpty()) {
        // A file has no copies: a tag asked for twice is two pages.
        bool printed = true;
        for (int c = 0; c < made && printed; ++c)
            printed = pages_.addPage(s_.doc, paneSize, s_.printer, &relief_, prompter_,
                                     r_.offset.value_or(PrinterOffset{}));
        sent = printed ? TagSent::Printed : TagSent::NotPrinted;
    } else {
        const PrintOutcome o = printOnQueue(s_, paneViewOf(paneSize));
        sent = o == PrintOutcome::Printed  ? TagSent::Printed
               : o == PrintOutcome::Failed ? TagSent::PrinterFailed
                                           : TagSent::NotPrinted;
    }
    if (sent == TagSent::Printed) {
        ++tags_;
        copies_ += made;
        printedTags_.append(number);
    } else {
        ctx_.err << "ramidoku-cli: " << number << '/' << done_ + list_.count() << ' ' << h.voucher
                 << " could not be printed\n";
    }
    if (sent == TagSent::PrinterFailed)
        printerFailed_ = true;
    return sent;
}

// A name with a character no installed face has would print with a blank in
// it: every such tag is named (its list row or command-file line) and marked in
// the list, and unless that is allowed nothing is printed.
void BatchRun::markMissingGlyphs(const QList<BatchRecordInfo>& soFar)
{
    for (const UndrawnTag& t : markUndrawnTags(list_)) {
        ++missingTags_;
        const int line = soFar.value(done_ + t.tag - 1).lineNumber;
        QStringList named;
        for (const QString& c : t.characters)
            named.append(QStringLiteral("「%1」 (%2)").arg(c, codePointNames(c)));
        if (!r_.listPath.isEmpty())
            ctx_.err << "ramidoku-cli: " << r_.listPath << ": row " << line;
        else
            ctx_.err << "ramidoku-cli: " << r_.input() << ": line " << line;
        ctx_.err << ": no installed face has " << named.join(QStringLiteral(", ")) << '\n';
    }
}

bool BatchRun::printList(const QList<BatchRecordInfo>& soFar)
{
    records_ = &soFar;
    markMissingGlyphs(soFar);
    if (refusedForMissingGlyphs()) {
        done_ += list_.count();
        list_.clear();
        return false;
    }
    if (list_.count() > 0 && !printerFailed_)
        runBatchList(form_, env_.commandLine, {});
    done_ += list_.count();
    list_.clear();
    return true;
}

int BatchRun::run(std::optional<GuestRecords>& guests)
{
    const auto listFull = [this](const QList<BatchRecordInfo>& soFar) { return printList(soFar); };
    BatchJobResult job = guests ? readBatchRecords(env_, list_, guests->records, {}, listFull)
                                : readBatchJob(env_, list_, r_.input(), listFull);
    // The guests the list left out for their quantity are not printed either.
    const int leftOut = (guests ? guests->refused : 0) + job.refusedTags;
    // Guests of a list that never reached the batch list (its disk full) are
    // not printed either, and are counted as such.
    const qsizetype guestCount = guests ? guests->records.size() : 0;
    if (guests)
        guests->records.clear();
    if (job.outcome == BatchJobOutcome::Ended || ended_)
        return FileError;
    if (!refusedForMissingGlyphs())
        printList(job.records);
    if (refusedForMissingGlyphs()) {
        ctx_.err << "ramidoku-cli: " << missingTags_ << (missingTags_ == 1 ? " tag has" : " tags have")
                 << " a character no installed face has; nothing printed (--allow-missing-glyphs prints them)\n";
        ctx_.out << "0 tags printed\n";
        return Refused;
    }
    // Every tag is drawn: the records' memory goes back before the PDF is
    // compacted, which needs memory of its own for every page.
    records_ = nullptr;
    job.records = {};
    if (printerFailed_) {
        sheets_.abandon();
    } else if (!sheets_.finish()) {
        for (int t : sheets_.takeFailedTags())
            if (printedTags_.removeAll(t) > 0)
                --tags_;
    }
    return summary(job, guests, leftOut, guestCount);
}

// What went where, in one line.
void BatchRun::tellCounts(int notPrinted)
{
    const auto sheetCount = [&] {
        QString t = QStringLiteral("%1 tags ").arg(tags_);
        if (copies_ != tags_)
            t += QStringLiteral("(%1 labels) ").arg(copies_);
        return t + QStringLiteral("on %1 sheets").arg(sheets_.sheetsPrinted());
    };
    if (!r_.pdf.isEmpty()) {
        if (r_.onSheets()) {
            ctx_.out << sheetCount() << " written to " << r_.pdf << '\n';
        } else {
            ctx_.out << tags_ << " tags ";
            if (copies_ != tags_)
                ctx_.out << '(' << copies_ << " pages) ";
            ctx_.out << "written to " << r_.pdf << '\n';
        }
    } else if (r_.onSheets()) {
        ctx_.out << sheetCount() << " printed on " << s_.printer.deviceName << '\n';
    } else {
        ctx_.out << tags_ << " tags (" << copies_ << " copies) printed on " << s_.printer.deviceName << '\n';
    }
    if (notPrinted > 0)
        ctx_.out << notPrinted << " tags not printed\n";
}

int BatchRun::summary(const BatchJobResult& job, const std::optional<GuestRecords>& guests, int leftOut,
                      qsizetype guestCount)
{
    // After a printer failed, the tags not tried are not printed either.
    int notPrinted = done_ - tags_ + job.notClosed + leftOut;
    if (guests && job.notRegistered)
        notPrinted += int(guestCount) - done_ - job.refusedTags;
    if (!r_.pdf.isEmpty() && !pages_.finish()) {
        ctx_.err << "ramidoku-cli: " << r_.pdf << ": cannot be written: " << pages_.error() << '\n';
        ctx_.out << "0 tags written, " << tags_ + notPrinted << " not printed\n";
        return FileError;
    }
    tellCounts(notPrinted);
    if (guests && guests->emptyRows > 0)
        ctx_.out << guests->emptyRows << (guests->emptyRows == 1 ? " empty row" : " empty rows")
                 << " of the list skipped\n";
    if (printerFailed_)
        ctx_.out << "printed tags: " << (printedTags_.isEmpty() ? QStringLiteral("none") : numberRanges(printedTags_))
                 << "\nnot printed: " << numberRanges(notPrintedOf(printedTags_, done_)) << '\n';
    if (sheets_.sheetsFailed() > 0)
        ctx_.out << sheets_.sheetsFailed() << " sheets not printed\n";
    if (job.notRegistered) {
        // The rest could not be taken (the reason is told above): never a success.
        if (!guests)
            ctx_.out << "not printed: every tag after the last one printed\n";
        return FileError;
    }
    if (notPrinted > 0 || sheets_.sheetsFailed() > 0)
        return FileError;
    return Success;
}

} // namespace

int runBatch(const QStringList& args, CliContext& ctx)
{
    BatchRequest r;
    const CliOptionTable options = batchOptions(r);
    if (const std::optional<int> status = parseOptions(options, args, r.operands, ctx))
        return *status;
    if (const std::optional<int> status = checkBatchRequest(r, options, ctx))
        return *status;
    const std::unique_ptr<PrinterSystem> printers = r.pdf.isEmpty() ? queuePrinting().printers() : pdfOnlyPrinters();
    PrinterSetup live;
    JobOptions jobOptions;
    if (const std::optional<int> status = takeBatchQueue(r, *printers, live, jobOptions, ctx))
        return *status;

    const ProgramFolders folders = foldersFor(ctx);
    // The batch document file of a big run is large: the folder goes when the
    // run ends, and what a killed run left is swept by the next one.
    WorkFolder work(QStringLiteral("ramidoku-batch"));
    if (!work.isValid()) {
        ctx.err << "ramidoku-cli: cannot make a work folder in " << QDir::tempPath() << '\n';
        return FileError;
    }
    std::optional<GuestRecords> guests;
    if (!r.listPath.isEmpty()) {
        int status = Success;
        guests = listAsRecords(r.listPath, r.worksheet, r.templateName, r.mapText, templateFolderOf(folders), options,
                               ctx, status);
        if (!guests)
            return status;
    } else if (r.serial) {
        std::optional<QList<BatchRecord>> numbered
            = serialRecords(*r.serial, r.templateName, templateFolderOf(folders), ctx);
        if (!numbered)
            return FileError;
        guests.emplace();
        guests->records = std::move(*numbered);
    }
    PrinterOffsets offsets;
    if (!readPrinterOffsets(folders, offsets, ctx))
        return FileError;
    BatchRun run(r, *printers, live, jobOptions, offsets, folders, work, ctx);
    return run.run(guests);
}

} // namespace ramidoku::cli
