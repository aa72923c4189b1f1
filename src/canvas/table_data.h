#pragma once
// Table data as the user types it into "表データ": the check and clean-up of the
// text, the cells it parses into, and the automatic sizing of columns, rows and
// characters from what the cells hold.
#include "document/layout_item.h"
#include "platform/prompter.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ramidoku {

constexpr int16_t kMaxTableRows = 80;
constexpr int16_t kMaxTableColumns = 30;

// The delimiter families of the data dialog: 1 the comma family, 2 the semicolon
// family. Any other value reads as the comma family.
QStringList tableDelimiters(int16_t family);

// The in-cell line break.
inline constexpr char16_t kCellLineBreak = u'＆';

// What "データサンプル" puts into the data box.
QString tableSampleData();

enum class TableDataVerdict {
    Accepted, // counts found; the dialog closes as accepted
    Again, // the user goes back to the dialog
    Cancelled, // the dialog ends as cancelled
};

struct TableDataCheck {
    TableDataVerdict verdict = TableDataVerdict::Cancelled;
    QString cleaned; // the text as the data box then shows it
    int16_t rows = 0;
    int16_t columns = 0;
};

// "表作成": checks and cleans the data, counting rows and columns. Every refusal
// is told through the prompter with its message.
TableDataCheck checkTableData(const QString& text, int16_t family, Prompter& prompter);

// The data cut into cells, row by row.
struct TableCells {
    int16_t rows = 0;
    int16_t columns = 0;
    QStringList cells; // rows × columns, row-major
    const QString& at(int row, int column) const { return cells.at(row * columns + column); }
};

// Cuts `data` into rows × columns cells. When a row holds more fields than
// `columns`, gives back that row's number (counting from 1) instead.
struct TableParse {
    TableCells cells;
    int16_t tooLongRow = 0;
};
TableParse parseTableCells(const QString& data, int16_t family, int16_t columns, int16_t rows);

// Width units of one line of a cell: 1 per half-width character, 2 per other.
int textUnits(const QString& line);

// The lines of a cell, split at "＆".
QStringList cellLines(const QString& cell);

// Automatic sizing: column widths and positions from the longest line of each
// column, the character size and the row height from the whole, at a table
// width of `width` pane pixels. Every row takes the new row height, grown by
// a character unit for each of its extra lines (`extraLines`).
void autoSizeTable(TableBlock& t, const TableCells& cells, double width);

// Positions of columns and rows from their widths and heights, the first at 0;
// a column without width takes the table's `colWidth`, a row without height
// its `rowHeight`.
void placeTableLines(TableBlock& t);

// The table's extent in pane pixels: its column widths and row heights summed
// (a line not sized yet counts with the table's default).
struct TableExtent {
    int32_t width = 0;
    int32_t height = 0;
};
TableExtent tableExtent(const TableBlock& t);

// The message of a row with too many fields.
QString tooManyFieldsMessage(int row);
// "表の行数が80 行を超えるため、表の作成ができません。"
QString tooManyRowsMessage();

} // namespace ramidoku
