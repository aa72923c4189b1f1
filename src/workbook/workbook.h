#pragma once
// Spreadsheet files as guest lists come in them: Excel's .xlsx and .xls and
// LibreOffice's .ods, read into their sheets and each sheet's rows of cells as
// a person sees them in the spreadsheet program: numbers and dates as their
// number format shows them, a formula by the result the file keeps, a two-line
// cell as two lines, spaces as typed. The reading Excel keeps beside a typed
// name (its phonetic runs) is kept apart from the name.
//
// A workbook is told by its bytes (a zip archive or an OLE compound file),
// never by its name. What cannot be read is refused with one message naming
// the sheet and row where there is one; nothing is half read.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ramidoku::workbook {

enum class Format { None, Xlsx, Ods, Xls };

// What the bytes are: a workbook by its magic (zip, OLE compound file) and
// contents, or None for anything else (a CSV list goes its own way).
bool looksLikeWorkbook(const QByteArray& bytes);

struct Cell {
    QString text; // as shown; line breaks as "\n"
    QString reading; // Excel's phonetic reading of a typed name, when kept
};

struct Sheet {
    QString name;
    bool hidden = false;
    // Row r of the list is row r + 1 of the sheet; empty rows at the end are
    // left off, rows between others stay (as empty rows).
    QList<QList<Cell>> rows;
};

// The most rows and columns a sheet may have that becomes a list: the guest
// list holds 32,767 tags, and a tag has at most 999 numbered frames.
inline constexpr int kMaxSheetRows = 32767;
inline constexpr int kMaxSheetColumns = 999;
// What a zip part may inflate to, and all the parts read together: far more
// than a sheet of the rows above, far less than a zip bomb would make.
inline constexpr qint64 kMaxPartBytes = 64ll << 20;
inline constexpr qint64 kMaxInflatedBytes = 160ll << 20;

struct SheetName {
    QString name;
    bool hidden = false;
};

struct Workbook {
    Format format = Format::None;
    QList<SheetName> sheets; // in the file's order
    Sheet sheet; // the one chosen, read whole
};

struct WorkbookRead {
    std::optional<Workbook> book;
    QString error; // when there is no book: what is wrong, in the program's words
};

// The sheets in the order they are offered: visible ones first, each group in
// the file's order.
QList<SheetName> offeredSheets(const QList<SheetName>& sheets);

// Reads the workbook in `bytes` and the sheet `choice` names: a sheet's name,
// or its number N (from 1) in the offered order; empty for the first visible
// sheet. The messages name the sheet and row; the caller names the file.
WorkbookRead readWorkbook(const QByteArray& bytes, const QString& choice = {});

} // namespace ramidoku::workbook
