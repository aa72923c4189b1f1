#pragma once
// Guest lists from spreadsheets: CSV or TSV as a spreadsheet program saves it
// (UTF-8 with or without its mark, UTF-16 with its mark, or Shift-JIS; fields
// quoted with doubled quotes, commas and line breaks inside quotes), or a sheet
// of a workbook (.xlsx, .ods, .xls, told by its bytes), the first row the header. A list becomes the batch command file's records, so what
// follows (the fill, the batch list, the print run) is the batch job as it is.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "batch/batch_job.h"
#include "workbook/workbook.h"

namespace ramidoku {

struct GuestList {
    QStringList header;
    QList<QStringList> rows; // each as long as the header
    QList<int> rowLines; // the line each row starts on (a sheet's row), from 1
    QString sheet; // the workbook's sheet the rows come from; empty for a text list
};

struct GuestListRead {
    std::optional<GuestList> list;
    QString error; // when there is no list: what is wrong, with its line
    QStringList warnings; // read all the same: lines with bytes no encoding takes
    // A workbook's sheets in the order they are offered (visible ones first);
    // empty for a text list.
    QList<workbook::SheetName> sheets;
};

// The words a message uses for row `line` of `list`: 「名簿の 3 行目」, or
// 「シート「名簿」の 3 行目」 for a workbook's sheet.
QString guestRowPlace(const GuestList& list, int line);

// The header a column of Excel's readings takes: 「氏名（ふりがな）」.
QString readingColumnName(const QString& header);

// The text of a list's bytes: UTF-16 with its mark or without (told by its
// zero bytes), UTF-8 with or without its mark, or Shift-JIS. A UTF-8 list
// with a few bytes UTF-8 has no place for is read as UTF-8 and those lines are
// told; bytes that are text in no encoding, or a file that is not text (a PDF,
// a workbook), are refused with what they are.
struct GuestListText {
    QString text;
    QString error;
    QStringList warnings;
};
GuestListText decodeGuestListText(const QByteArray& bytes);

// Tabs separate the fields when `tabs`, commas otherwise.
GuestListRead parseGuestList(const QString& text, bool tabs);
// The list in `bytes`: a workbook's sheet when the bytes are a workbook (the
// sheet `worksheet` names, by name or number, else the first visible one);
// otherwise text, with tabs for a ".tsv" or ".tab" file or when the first line
// has a tab and no comma. A file named as a workbook that is none is refused.
// A sheet's readings (Excel's phonetic runs) follow its columns as columns of
// their own, so frame N still takes the N-th column of the sheet.
GuestListRead readGuestList(const QByteArray& bytes, const QString& fileName, const QString& worksheet = {});

// The rows of a workbook's sheet as a list: the first row the header, as wide
// as the widest row.
GuestListRead guestListOfSheet(const workbook::Sheet& sheet);

// Which column fills each numbered frame of the template.
struct GuestMapping {
    QMap<int, int> frameColumn; // frame number → column, from 0
    int quantityColumn = -1; // "数量" or "quantity"
    int voucherColumn = -1; // "伝票番号" or "voucher"
    QStringList unused; // columns no frame takes, by name
    QString error; // a mapping that names no column of the list
};

// By default frame N takes the N-th column that is neither the quantity nor the
// voucher; `mapText` ("1=会社名,2=氏名", header names) gives the frames
// instead. `frames` limits the default to the template's frame numbers when
// given.
GuestMapping mapGuestColumns(const GuestList& list, const QString& mapText, const QList<int>& frames = {});

// The guests of the list as the batch job's records, each cell's text whole
// under its frame number. A row of nothing but empty cells (as spreadsheets
// write cleared rows) is left out and counted; a guest whose quantity is not
// one is left out and told with its row.
struct GuestRecords {
    QList<BatchRecord> records;
    QStringList problems; // the guests left out, each with its row
    int emptyRows = 0;
    int refused = 0; // guests left out for their quantity
};
GuestRecords guestRecords(const GuestList& list, const GuestMapping& mapping, const QString& templateName);

// The frames a mapping gives that the template lacks, and the frames mapped
// twice in `mapText`; empty when the mapping is right.
QString mappingProblem(const QString& mapText, const GuestMapping& mapping, const QList<int>& templateFrames);

} // namespace ramidoku
