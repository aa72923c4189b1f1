#pragma once
// The batch name-tag job: the command line's choices, the batch command file
// ("Vevizu.txt") read record by record, each template loaded from the name-tag
// template folder, rescaled to the pane and filled, and every filled tag appended
// to the batch list.
#include "document/document_fwd.h"
#include "paint/view_state.h"
#include "platform/printer_system.h"
#include "document/page_host.h"
#include "batch/batch_list.h"
#include "text/text_settings.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QSize>
#include <QString>
#include <functional>
#include <limits>

namespace ramidoku {

// What the command line asks of the batch job: its 8th character "P" applies the
// printer settings stored in each template ("N" keeps the current ones), its 10th
// character "A" prints everything automatically ("M": the operator works through
// the tags). Other characters are not examined.
struct BatchCommandLine {
    bool applyStoredPrinters = false;
    bool automatic = false;
    static BatchCommandLine parse(const QString& commandLine);
};

// File names the batch job uses.
QString batchCommandFileName(); // "Vevizu.txt", in the settings folder
QString batchStateFileName(); // "一括登録 (副）.zeb", in the settings folder
QString batchDocumentFileName(); // "一括登録 (主）.zeb", in the settings folder
QString nameTagTemplateFolderName(); // "名札定型", in the document folder

// The command file's text: UTF-8 (or UTF-16) when it begins with its byte-order
// mark, UTF-8 when the bytes are valid UTF-8, otherwise code page 932. Nothing
// when the text holds a NUL (a binary file, not text).
std::optional<QString> decodeBatchText(const QByteArray& bytes);

// The longest line the command file may have; a longer one refuses the file.
inline constexpr qint64 kMaxBatchLineBytes = 1 << 20;

// The most copies of one tag, as print --copies takes.
inline constexpr int kMaxTagCopies = 999;

// A quantity as a list or a command file writes it: digits (full-width ones
// read as digits) from 1 to 999; empty is 1. Nothing when it is not one.
std::optional<int16_t> tagQuantity(const QString& text);

// A template name that names a file inside the template folder: no folder parts,
// not empty, no "." or "..".
bool isPlainTemplateName(const QString& name);

struct BatchHeader {
    QString voucher; // before the first "#"
    int16_t quantity = 1; // between "#" and the first "$"; below 1 or not a number → 1
    QString templateName; // after the first "$"
};

// What the batch job works on.
struct BatchEnvironment {
    DocumentSession& s;
    TextSettings& settings;
    ViewState& view;
    PrinterSystem& printers;
    BatchCommandLine commandLine;
    QString settingsFolder; // holds the command file and the state file
    QString templateFolder; // the name-tag template folder
    // The exit command: asks whether to end the program, and ends it on yes.
    std::function<void()> exitCommand = [] {};
    // Told now and then while records become tags (how many of how many), so
    // a long list shows it is going; none: nothing is shown.
    std::function<void(int done, int total)> progress = {};
    // The fields of the wording ({連番}, {日付} …): "today", and the number of the
    // next printed copy, counted across the run and its quantities from 0.
    QDate today = QDate::currentDate();
    qint64 nextCopy = 0;
};

// The page of a batch run without a window: every template is drawn on the
// pane it was made on, so nothing is rescaled and no template is rewritten;
// the fill sets the wording on that same pane.
class TemplatePane : public PageHost {
public:
    TemplatePane(const DocumentSession*& s, ViewState& view) : s_(s), view_(view) {}
    int32_t usablePaneHeight() const override;
    void applyPaper(const LayoutDocument& doc) override;
    static QSize paneOf(const LayoutDocument& doc);

private:
    const DocumentSession*& s_;
    ViewState& view_;
};

// Applies a document's stored printer settings: its engraving record becomes the
// live one; its printer record replaces the live printer settings when its
// printer is installed and its paper code, width and length are numbers.
void applyStoredPrinterSettings(DocumentSession& s, const LayoutDocument& doc, PrinterSystem& printers);

// Loads one template in place of the current document, applies its printer
// settings when the command line says "P", re-applies its paper, and when it was
// made on a pane of another height rescales it on the page (the file is never
// written). False when the file cannot be read or used (a pane height below
// zero); nothing changes then.
bool ReadVevizuLayout(BatchEnvironment& env, const QString& path);

struct BatchRecordInfo {
    BatchHeader header;
    int lineNumber = 0; // of the header line, from 1
    QString sheet; // the workbook sheet a list's guest comes from; empty otherwise
};

// Where a list's guest is, in a message's words: 「名簿の 3 行目」, or
// 「シート「名簿」の 3 行目」 for a row of a workbook's sheet.
QString listRowPlace(const QString& sheet, int line);

struct BatchReadResult {
    bool refused = false; // a refusal was shown and the exit command run
    int closedCount = 0; // the records closed by "|E|"
    BatchRecordInfo lastClosed; // the last of them
    QList<BatchRecordInfo> notClosed; // records without their "|E|": not filled
    QStringList problems; // what is wrong with them, with line numbers
    int stoppedAtLine = 0; // where `closedRecord` asked to stop reading
};

// Reads the command file at `path`. Every closed record is filled on the page and
// handed to `closedRecord`, with the live copies set to its quantity; reading
// stops when it returns false. A record without its "|E|" (at the end of the
// file, or followed by the next guest's header) is not filled and is told in
// `problems`.
BatchReadResult readBatchCommandFile(BatchEnvironment& env, const QString& path,
                                     const std::function<bool(const BatchRecordInfo&)>& closedRecord);

// The filled page as a batch list entry: its wording from the text pane and the
// record's quantity as its stored copies.
LayoutDocument filledTagDocument(DocumentSession& s, int16_t quantity);

enum class BatchJobOutcome {
    Ended, // refused, or no closed record: the exit command has run
    SingleTag, // one record in mode "M": the filled tag is on the page
    ListReady, // the tags are in the batch list for the list dialog
};

struct BatchJobResult {
    BatchJobOutcome outcome = BatchJobOutcome::Ended;
    QList<BatchRecordInfo> records; // the records that became entries, in order
    QStringList problems; // records that are not printed, and why
    int notClosed = 0; // records without their "|E|" (or refused for a quantity or a code)
    int refusedTags = 0; // guests of a list refused for a code that cannot be drawn
    bool notRegistered = false; // the list was full: the records after it are left
};

// Steps 1–3 of the batch job: reads the command file from the settings folder,
// appends one entry per closed record to `list`, and refuses a file without any
// closed record. What follows for ListReady (the list dialog, the print run) is
// up to the caller.
// `commandFile` replaces the settings folder's "Vevizu.txt" when given. Records
// that are not printed are shown in one message before the list is used. When
// the list is full, `listFull` may print and empty it and return true to go on;
// without it the records from there on are told and left.
// `listFull` is handed the records that became entries so far.
BatchJobResult readBatchJob(BatchEnvironment& env, BatchList& list, const QString& commandFile = QString(),
                            const std::function<bool(const QList<BatchRecordInfo>&)>& listFull = {});

// One guest of a list as the fill takes it: what goes into each numbered frame,
// as data. Nothing in it is read as the command file's syntax, so no character
// of a cell can change which frame, template, quantity or tag it reaches.
struct BatchRecord {
    BatchRecordInfo info; // voucher, quantity, template; lineNumber is the list's row
    QMap<int, QString> frames; // frame number → its wording, line breaks as CR LF
};

// The text pane's view of a record: its header and its marker list.
QString batchRecordWording(const BatchRecord& record);

// Loads the record's template and fills its frames on the page, with the live
// copies set to its quantity. False, told, when the template is not there or
// cannot be used.
bool fillBatchRecord(BatchEnvironment& env, const BatchRecord& record);

// readBatchJob over records handed as data (a guest list) instead of a command
// file; messages name the list's rows. `problems` (the guests already left out,
// with their rows) are told with the others.
BatchJobResult readBatchRecords(BatchEnvironment& env, BatchList& list, const QList<BatchRecord>& records,
                                const QStringList& problems = {},
                                const std::function<bool(const QList<BatchRecordInfo>&)>& listFull = {});

} // namespace ramidoku
