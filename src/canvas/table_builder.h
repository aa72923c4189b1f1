#pragma once
// Building a table on the page: the table item from a dragged frame, its cells
// as a run of generated characters carrying the table's number, and the rebuild
// after its data, style, place or size changed.
#include "canvas/table_data.h"
#include "document/document_fwd.h"
#include "document/table_style_record.h"
#include "paint/view_state.h"
#include "text/text_settings.h"

#include <optional>

namespace ramidoku {

// The index (from 1) of the table item numbered `tableNo`; 0 when there is none.
int16_t tableItemIndex(const LayoutDocument& doc, int16_t tableNo);

// Removes the generated cells of table `tableNo`, keeping the selection on the
// items that stay. A failure shows "表のデータのClearでエラーが発生しました。".
bool ClearHyouData(DocumentSession& s, int16_t tableNo);

// Copies a style into a table block: rules, colours, margins, striping, font and
// the title column and row (column 1 and row 1). Every other line takes the
// table's background, so a style's fill shows on the whole table.
void applyTableStyle(TableBlock& t, const TableStyleRecord& style);
// The style a table carries, as a style file stores it.
TableStyleRecord tableStyleOf(const TableBlock& t);

// The block of a new table of `rows` × `columns` in a frame of w × h layout
// units: the style, the counts, the default column width and row height.
TableBlock newTableBlock(const TableStyleRecord& style, int16_t rows, int16_t columns, int32_t w, int32_t h,
                         double viewScale);

// Rebuilds the table item at `index`: parses its data, sizes it when `autoSize`,
// replaces its cells and stores the new geometry in the item. A row with too many
// fields or a failure shows its message and leaves the page as it was.
bool buildTable(DocumentSession& s, int16_t index, const ViewState& view, const TextSettings& text, bool autoSize);

// Rebuilds every selected table (after a move or a resize); `autoSize` when the
// width changed.
void rebuildSelectedTables(DocumentSession& s, const ViewState& view, const TextSettings& text, bool autoSize);

// A new table from checked data in `frame` (an item made from the dragged frame):
// appended, numbered, selected alone and built with automatic sizing. Gives the
// index of the table item, or nothing when the build was refused (the page is
// then as it was).
std::optional<int16_t> createTable(DocumentSession& s, LayoutItem frame, const TableStyleRecord& style,
                                   const QString& data, int16_t delimiter, int16_t rows, int16_t columns,
                                   const ViewState& view, const TextSettings& text);

// Applies the panel to table `tableNo` (its style, under `styleName`, and new
// data when `data` is given): backup first, then the block, automatic sizing,
// the rebuild and one undo step. False when the table is gone or the build
// was refused (the page is then as it was).
struct TableData {
    QString text; // cleaned, as the data dialog leaves it
    int16_t delimiter = 1;
    int16_t rows = 0;
    int16_t columns = 0;
};
bool applyTableSettings(DocumentSession& s, int16_t tableNo, const TableStyleRecord& style, const QString& styleName,
                        const std::optional<TableData>& data, const ViewState& view, const TextSettings& text);

} // namespace ramidoku
