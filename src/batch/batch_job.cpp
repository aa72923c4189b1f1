#include "batch/batch_job.h"

#include "canvas/code_renderer.h"
#include "canvas/code_symbols.h"
#include "canvas/pane_geometry.h"
#include "charcode/cp932.h"
#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/document_session.h"
#include "document/wording_fields.h"
#include "platform/button_captions.h"
#include "print/print_form.h"
#include "text/template_frames.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <limits>

namespace ramidoku {

QString listRowPlace(const QString& sheet, int line)
{
    return sheet.isEmpty() ? QStringLiteral("名簿の %1 行目").arg(line)
                           : QStringLiteral("シート「%1」の %2 行目").arg(sheet).arg(line);
}

std::optional<int16_t> tagQuantity(const QString& text)
{
    QString digits = text.trimmed();
    if (digits.isEmpty())
        return int16_t(1);
    for (QChar& c : digits)
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19))
            c = QChar(u'0' + (c.unicode() - 0xFF10));
    if (digits.size() > 4)
        return std::nullopt;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int n = digits.toInt();
    if (n < 1 || n > kMaxTagCopies)
        return std::nullopt;
    return int16_t(n);
}

namespace {

// The quantity of a header: 1 to 999, full-width digits read as digits (the
// rule a guest list keeps too); below 1 or not a number gives 1. A number past
// 999 gives 0: the record is refused, never printed 1,000 times, nor once
// where 32,768 was asked for.
int16_t parseQuantity(const QString& text)
{
    if (const std::optional<int16_t> q = tagQuantity(text))
        return *q;
    QString digits = text.trimmed();
    for (QChar& c : digits)
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19))
            c = QChar(u'0' + (c.unicode() - 0xFF10));
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    return ok && n > kMaxTagCopies ? 0 : 1;
}

bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    return !utf8.hasError();
}

// The refusals after which the job ends: the message, then the exit command.
void refuse(BatchEnvironment& env, const QString& message)
{
    env.s.prompter().confirmBox(message, kCaptionOk, QString());
    env.exitCommand();
}

// Why a code of the filled page cannot be drawn (its content too long for the
// kind, say); empty when every code can be. Such a tag is not printed: a
// half-drawn tag must not go out as printed.
QString codeProblemOf(const LayoutDocument& doc)
{
    // Through the drawing's own cache: the tag then draws the symbol made here.
    for (const LayoutItem& it : doc.Items) {
        QString why;
        if (isCodeItem(it) && !codeSymbolOf(it, why))
            return why;
    }
    return QString();
}

// The file's lines one after another without their line ends, read through one
// buffer: a command file of ten thousand guests is never held whole.
class LineReader {
public:
    explicit LineReader(QFile& f) : f_(f), buffer_(kMaxBatchLineBytes + 3, Qt::Uninitialized) {}

    // The next line; nothing at the end, or (with `why` set) when a line is too
    // long to be a line of a command file or the bytes are not text.
    std::optional<QByteArray> next(QString& why)
    {
        if (f_.atEnd())
            return std::nullopt;
        const qint64 n = f_.readLine(buffer_.data(), buffer_.size());
        if (n <= 0) // a read error
            return std::nullopt;
        ++number_;
        QByteArray line(buffer_.constData(), n);
        const bool ended = line.endsWith('\n');
        if ((!ended && !f_.atEnd())
            || line.size() - (ended ? 1 : 0) - (line.endsWith("\r\n") ? 1 : 0) > kMaxBatchLineBytes) {
            why = QStringLiteral("名札データの %1 行目が長すぎます。").arg(number_);
            return std::nullopt;
        }
        if (ended)
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.contains('\0')) {
            why = QStringLiteral("名札データがテキストではありません。");
            return std::nullopt;
        }
        return line;
    }

private:
    QFile& f_;
    QByteArray buffer_;
    int number_ = 0;
};

// Reads every line once: whether the whole file is UTF-8 (one encoding for all
// of it), or why it is not a command file.
std::optional<bool> checkLines(QFile& f, QString& why)
{
    LineReader lines(f);
    QStringDecoder utf8Check(QStringDecoder::Utf8);
    bool utf8 = true;
    while (const std::optional<QByteArray> l = lines.next(why)) {
        if (utf8) {
            // The decoder works when its result is taken.
            const QString decoded = utf8Check.decode(*l);
            utf8 = !utf8Check.hasError();
        }
    }
    if (!why.isEmpty())
        return std::nullopt;
    return utf8;
}

} // namespace

BatchCommandLine BatchCommandLine::parse(const QString& commandLine)
{
    BatchCommandLine c;
    c.applyStoredPrinters = commandLine.mid(7, 1) == QStringLiteral("P");
    c.automatic = commandLine.mid(9, 1) == QStringLiteral("A");
    return c;
}

QString batchCommandFileName() { return QStringLiteral("Vevizu.txt"); }
QString batchStateFileName() { return QStringLiteral("一括登録 (副）.zeb"); }
QString batchDocumentFileName() { return QStringLiteral("一括登録 (主）.zeb"); }
QString nameTagTemplateFolderName() { return QStringLiteral("名札定型"); }

std::optional<QString> decodeBatchText(const QByteArray& bytes)
{
    // A byte-order mark says what the file is, whatever follows: a command file
    // made by a program that writes UTF-8 (or UTF-16) carries names the code
    // page cannot hold.
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const QString text = cp932::decodeTextFile(bytes);
        if (text.contains(QChar(u'\0')))
            return std::nullopt;
        return text;
    }
    if (bytes.contains('\0'))
        return std::nullopt;
    if (isValidUtf8(bytes)) {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return cp932::decode(bytes);
}

bool isPlainTemplateName(const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c == QChar(0) || c == u'＼' || c == u'／')
            return false;
    return true;
}

void applyStoredPrinterSettings(DocumentSession& s, const LayoutDocument& doc, PrinterSystem& printers)
{
    s.engrave = doc.Engrave;
    restorePrinterOnLoad(s.printer, doc.Printer, printers);
}

bool ReadVevizuLayout(BatchEnvironment& env, const QString& path)
{
    DocumentSession& s = env.s;
    LayoutDocument loaded;
    try {
        loaded = readDocumentFile(path);
    } catch (const std::exception&) {
        return false;
    }
    // A pane height below zero would turn every frame inside out when rescaled.
    if (loaded.LayoutAreaHeight < 0)
        return false;
    s.Reset_MojiSel();
    s.doc = std::move(loaded);
    if (env.commandLine.applyStoredPrinters)
        applyStoredPrinterSettings(s, s.doc, env.printers);
    s.host().applyPaper(s.doc);
    // Rescaled on the page only: a template is the user's document and changes
    // only when the user saves it.
    s.rescaleToPane(s.host().usablePaneHeight());
    s.syncFrameCounter();
    s.host().redrawPage();
    return true;
}

LayoutDocument filledTagDocument(DocumentSession& s, int16_t quantity)
{
    LayoutDocument d = s.doc;
    d.Wording = s.pane().text();
    d.Printer.copies = quantity;
    return d;
}

namespace {

QString missingTemplateMessage(const QString& name)
{
    return QStringLiteral("名札定型フォルダに 「") + name + QStringLiteral("」 がありません。");
}

// A line inside an open record that has the shape of a header and names a
// template that is there: the record before it lacks its "|E|".
bool looksLikeHeader(const QString& line, const QString& templateFolder)
{
    const qsizetype hash = line.indexOf(u'#');
    const qsizetype dollar = hash < 0 ? -1 : line.indexOf(u'$', hash + 1);
    if (dollar < 0)
        return false;
    const QString name = line.mid(dollar + 1);
    return isPlainTemplateName(name) && QFileInfo(templateFolder + u'/' + name + QStringLiteral(".zed")).isFile();
}

QString templatePathOf(const BatchEnvironment& env, const BatchRecordInfo& record)
{
    return env.templateFolder + u'/' + record.header.templateName + QStringLiteral(".zed");
}

QString unclosedRecordMessage(const BatchRecordInfo& record)
{
    return QStringLiteral("名札データの %1 行目の名札（%2）は「|E|」で閉じられていないため印刷されません。")
        .arg(record.lineNumber)
        .arg(record.header.voucher);
}

} // namespace

BatchReadResult readBatchCommandFile(BatchEnvironment& env, const QString& path,
                                     const std::function<bool(const BatchRecordInfo&)>& closedRecord)
{
    BatchReadResult result;
    DocumentSession& s = env.s;
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        refuse(env, QStringLiteral("名札データがありません。"));
        result.refused = true;
        return result;
    }
    QString why;
    const std::optional<bool> utf8Lines = checkLines(f, why);
    if (!utf8Lines || !f.seek(0)) {
        f.close();
        refuse(env, why.isEmpty() ? QStringLiteral("名札データがありません。") : why);
        result.refused = true;
        return result;
    }
    const bool utf8 = *utf8Lines;

    s.takeBackup();
    s.pane().setText(QString());

    bool recordOpen = false;
    BatchRecordInfo record;
    QString lastTemplate;
    // The record's wording is gathered here and handed to the pane once, when
    // the record closes: appending to the pane line by line costs the square of
    // the wording's length.
    QString wording;
    int lineNumber = 0;
    LineReader lines(f);
    QString unused;
    while (const std::optional<QByteArray> next = lines.next(unused)) {
        const QByteArray& bytes = *next;
        ++lineNumber;
        QString line = utf8 ? QString::fromUtf8(bytes) : cp932::decode(bytes);
        if (lineNumber == 1 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (recordOpen && looksLikeHeader(line, env.templateFolder)) {
            // The guest before this line would get the next guest's header as
            // wording, and the next guest would be lost: told, and the new record
            // starts here.
            result.notClosed.append(record);
            result.problems.append(unclosedRecordMessage(record));
            recordOpen = false;
        }
        if (line.isEmpty() || recordOpen) {
            wording += line;
            wording += QStringLiteral("\r\n");
            if (line.left(3) == QStringLiteral("|E|")) {
                if (recordOpen && record.header.quantity == 0) {
                    // Refused for its quantity: told, and not filled.
                    recordOpen = false;
                    result.notClosed.append(record);
                    result.problems.append(
                        QStringLiteral(
                            "名札データの %1 行目の名札（%2）は数量が 1 から %3 までの数ではないため印刷されません。")
                            .arg(record.lineNumber)
                            .arg(record.header.voucher)
                            .arg(kMaxTagCopies));
                    continue;
                }
                // A record whose wording holds a number that changes from copy
                // to copy becomes a tag of its own for each copy, each filled on a
                // fresh copy of its template.
                const bool perCopy = recordOpen && record.header.quantity > 1 && hasCopyFields(wording);
                BatchRecordInfo tag = record;
                if (perCopy)
                    tag.header.quantity = 1;
                for (int copy = 0; copy < (perCopy ? record.header.quantity : 1); ++copy) {
                    if (copy > 0 && !ReadVevizuLayout(env, templatePathOf(env, record))) {
                        refuse(env, missingTemplateMessage(record.header.templateName));
                        result.refused = true;
                        return result;
                    }
                    if (perCopy)
                        s.printer.copies = 1;
                    s.pane().setText(fillFields(wording, {env.nextCopy, env.today}));
                    cmdFillMojiWaku_Click(s, env.settings, env.view);
                    if (!recordOpen)
                        break;
                    env.nextCopy += tag.header.quantity;
                    if (const QString why = codeProblemOf(s.doc); !why.isEmpty()) {
                        result.notClosed.append(tag);
                        result.problems.append(
                            QStringLiteral("名札データの %1 行目の名札（%2）: %3 この名札は印刷されません。")
                                .arg(record.lineNumber)
                                .arg(record.header.voucher, why));
                        continue;
                    }
                    ++result.closedCount;
                    result.lastClosed = tag;
                    if (closedRecord && !closedRecord(tag)) {
                        result.stoppedAtLine = lineNumber;
                        return result;
                    }
                }
                recordOpen = false;
            }
            continue;
        }
        const qsizetype hash = line.indexOf(u'#');
        if (hash < 0) {
            refuse(env, QStringLiteral("正しいデータではありません（#）。"));
            result.refused = true;
            return result;
        }
        record = BatchRecordInfo();
        record.lineNumber = lineNumber;
        record.header.voucher = line.left(hash);
        wording = QStringLiteral("伝票番号＝") + record.header.voucher;
        const qsizetype dollar = line.indexOf(u'$', hash + 1);
        if (dollar < 0) {
            s.pane().setText(wording);
            refuse(env, QStringLiteral("正しいデータではありません。（$）"));
            result.refused = true;
            return result;
        }
        record.header.quantity = parseQuantity(line.mid(hash + 1, dollar - hash - 1));
        // Records mostly name the template the one before named: they share its
        // name, and a long run keeps one copy.
        if (const QStringView name = QStringView(line).mid(dollar + 1); name != lastTemplate)
            lastTemplate = name.toString();
        record.header.templateName = lastTemplate;
        wording += QStringLiteral(",  数量＝") + QString::number(record.header.quantity) + QStringLiteral("\r\n");
        s.pane().setText(wording);
        const QString templatePath = env.templateFolder + u'/' + record.header.templateName + QStringLiteral(".zed");
        // A name with folder parts would reach outside the template folder: it is
        // not in that folder, and is told so. A template that cannot be read or
        // used is refused the same way: the tag of the guest before must not be
        // filled and printed in its place.
        if (!isPlainTemplateName(record.header.templateName) || !QFileInfo(templatePath).isFile()
            || !ReadVevizuLayout(env, templatePath)) {
            refuse(env, missingTemplateMessage(record.header.templateName));
            result.refused = true;
            return result;
        }
        recordOpen = true;
        s.printer.copies = record.header.quantity;
    }
    if (recordOpen) {
        s.pane().setText(wording);
        result.notClosed.append(record);
        result.problems.append(unclosedRecordMessage(record));
    }
    return result;
}

namespace {

// Appends the filled page as the tag of `record`; when the list is full,
// `listFull` may print and empty it. False when the records from here on
// cannot be taken.
bool appendTag(BatchEnvironment& env, BatchList& list, BatchJobResult& r, const BatchRecordInfo& record,
               const std::function<bool(const QList<BatchRecordInfo>&)>& listFull)
{
    const LayoutDocument tag = filledTagDocument(env.s, record.header.quantity);
    if (list.count() >= list.capacity() && !(listFull && listFull(r.records)))
        return false;
    if (!list.append(tag)) {
        env.s.prompter().confirmBox(QStringLiteral("一括登録できませんでした。") + list.lastError(), kCaptionOk,
                                    QString());
        return false;
    }
    r.records.append(record);
    return true;
}

// What the job comes to once its records are read: the problems told, a run
// without a tag refused, one tag in mode "M" left on the page.
BatchJobResult& finishJob(BatchEnvironment& env, BatchJobResult& r, int closedCount, bool refused,
                          const QString& nothingMessage = QStringLiteral("正しいデータではありません。（N=0）"))
{
    if (refused)
        return r;
    if (!r.problems.isEmpty())
        env.s.prompter().confirmBox(r.problems.join(u'\n'), kCaptionOk, QString());
    if (closedCount == 0) {
        refuse(env, nothingMessage);
        return r;
    }
    if (closedCount == 1 && !env.commandLine.automatic) {
        r.outcome = BatchJobOutcome::SingleTag;
        return r;
    }
    r.outcome = BatchJobOutcome::ListReady;
    return r;
}

} // namespace

BatchJobResult readBatchJob(BatchEnvironment& env, BatchList& list, const QString& commandFile,
                            const std::function<bool(const QList<BatchRecordInfo>&)>& listFull)
{
    BatchJobResult r;
    const QString path = commandFile.isEmpty() ? env.settingsFolder + u'/' + batchCommandFileName() : commandFile;
    // The state file is written once the tags are in the list.
    std::optional<BatchList::HeldStateWrites> held;
    held.emplace(list);
    // A full list is printed and emptied by the caller that can (the command
    // line); otherwise the records from here on are told and left.
    const BatchReadResult read = readBatchCommandFile(
        env, path, [&](const BatchRecordInfo& record) { return appendTag(env, list, r, record, listFull); });
    held.reset();
    r.problems = read.problems;
    r.notClosed = read.notClosed.size();
    if (read.stoppedAtLine > 0) {
        r.problems.append(QStringLiteral("名札データの %1 行目の名札から後は一括登録できないため印刷されません。")
                              .arg(read.lastClosed.lineNumber));
        r.notRegistered = true;
    }
    return finishJob(env, r, read.closedCount, read.refused);
}

namespace {

// A cell's wording with its line breaks as the pane and the layout take them:
// CR LF, whatever the list wrote.
QString withCrLf(QString wording)
{
    wording.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    wording.replace(u'\r', u'\n');
    return wording.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

} // namespace

QString batchRecordWording(const BatchRecord& record)
{
    QString text = QStringLiteral("伝票番号＝") + record.info.header.voucher + QStringLiteral(",  数量＝")
                   + QString::number(record.info.header.quantity) + QStringLiteral("\r\n");
    for (auto it = record.frames.cbegin(); it != record.frames.cend(); ++it)
        text += u'|' + QString::number(it.key()) + u'|' + withCrLf(it.value()) + QStringLiteral("\r\n");
    return text + QStringLiteral("|E|\r\n");
}

bool recordHasCopyFields(const BatchRecord& record)
{
    for (const QString& text : record.frames)
        if (hasCopyFields(text))
            return true;
    return false;
}

bool fillBatchRecord(BatchEnvironment& env, const BatchRecord& record)
{
    DocumentSession& s = env.s;
    const QString& name = record.info.header.templateName;
    const QString templatePath = env.templateFolder + u'/' + name + QStringLiteral(".zed");
    if (!isPlainTemplateName(name) || !QFileInfo(templatePath).isFile() || !ReadVevizuLayout(env, templatePath)) {
        refuse(env, missingTemplateMessage(name));
        return false;
    }
    s.printer.copies = record.info.header.quantity;
    s.pane().setText(batchRecordWording(record));
    // Each frame takes its wording from the record itself, never from the
    // pane's marker list, which a cell's own bars would break.
    const FieldValues fields{env.nextCopy, env.today};
    fillTemplateFrames(s, env.settings, env.view, [&record, &fields](int frameNo) {
        return fillFields(withCrLf(record.frames.value(frameNo)), fields);
    });
    return true;
}

BatchJobResult readBatchRecords(BatchEnvironment& env, BatchList& list, const QList<BatchRecord>& records,
                                const QStringList& problems,
                                const std::function<bool(const QList<BatchRecordInfo>&)>& listFull)
{
    BatchJobResult r;
    r.problems = problems;
    std::optional<BatchList::HeldStateWrites> held;
    held.emplace(list);
    env.s.takeBackup();
    int closed = 0;
    int seen = 0;
    for (const BatchRecord& whole : records) {
        if (env.progress && seen++ % 64 == 0)
            env.progress(seen - 1, int(records.size()));
        // A guest whose wording holds a number that changes from copy to copy
        // becomes a tag of its own for each copy.
        const bool perCopy = whole.info.header.quantity > 1 && recordHasCopyFields(whole);
        BatchRecord record = whole;
        if (perCopy)
            record.info.header.quantity = 1;
        bool stop = false;
        for (int copy = 0; copy < (perCopy ? whole.info.header.quantity : 1) && !stop; ++copy) {
            if (!fillBatchRecord(env, record))
                return r;
            env.nextCopy += record.info.header.quantity;
            if (const QString why = codeProblemOf(env.s.doc); !why.isEmpty()) {
                r.problems.append(listRowPlace(record.info.sheet, record.info.lineNumber)
                                  + QStringLiteral(": %1 この名札は印刷されません。").arg(why));
                ++r.refusedTags;
                continue;
            }
            ++closed;
            if (!appendTag(env, list, r, record.info, listFull)) {
                r.problems.append(listRowPlace(record.info.sheet, record.info.lineNumber)
                                  + QStringLiteral("の名札から後は一括登録できないため印刷されません。"));
                r.notRegistered = true;
                stop = true;
            }
        }
        if (stop)
            break;
    }
    held.reset();
    if (env.progress)
        env.progress(int(records.size()), int(records.size()));
    return finishJob(env, r, closed, false, QStringLiteral("名簿に名札にできる行がありません。"));
}

int32_t TemplatePane::usablePaneHeight() const { return paneOf(s_->doc).height(); }

void TemplatePane::applyPaper(const LayoutDocument& doc)
{
    const QSize pane = paneOf(doc);
    view_.PaneWidthPx = static_cast<int16_t>(pane.width());
    view_.PaneHeightPx = static_cast<int16_t>(pane.height());
    view_.PaneAvailHeight = static_cast<int16_t>(pane.height());
}

QSize TemplatePane::paneOf(const LayoutDocument& doc)
{
    return headlessPaneSize(doc.LayoutAreaHeight, doc.PaperWidthMm, doc.PaperHeightMm);
}

} // namespace ramidoku
