/*
 * Turns the data text stored in a table item into character items on the page. Every build goes
 * through buildTable: it parses the text, sizes or places the lines, stores the table item,
 * removes the old cells and sets each non-empty cell with BlockLayout. createTable and
 * applyTableSettings prepare the table's block and then call it. Cells belong to their table by
 * its number in `ownerTable`, and item indexes count from 1 and shift when cells are removed, so
 * code that works through several tables holds numbers and looks indexes up again. The document,
 * the selection and `s.current` are shared state that a failed build has to put back.
 */
#include "canvas/table_builder.h"

#include "document/document_session.h"

#include "charcode/numeric.h"
#include "text/block_layout.h"

#include <QSet>
#include <algorithm>

namespace ramidoku {
namespace {

constexpr int32_t kWhite = 0xFFFFFF;

// Any word other than the two tested, the empty string included, gives "Center". The words are
// function statics, so the returned reference outlives the call.
const QString& alignmentWord(const QString& align)
{
    static const QString right = QStringLiteral("Right"), left = QStringLiteral("Left"),
                         centre = QStringLiteral("Center");
    if (align == QStringLiteral("右寄せ"))
        return right;
    if (align == QStringLiteral("左寄せ"))
        return left;
    return centre;
}

// The items of the page without those `doomed` says go, with the selection
// following the items that stay.
void removeItems(DocumentSession& s, const std::function<bool(const LayoutItem&)>& doomed)
{
    ItemList kept;
    kept.reserve(s.doc.Items.size());
    // Maps an old index to its new one; both count from 1, hence the extra slot, and 0 marks a
    // removed item. With four items and the second doomed, 1, 3 and 4 map to 1, 2 and 3, so a
    // selection of 2 and 3 becomes just 2.
    QList<int16_t> newIndex(s.doc.Items.size() + 1, 0);
    for (int k = 1; k <= s.doc.ItemCount(); ++k) {
        const LayoutItem& it = std::as_const(s.doc.Items)[k - 1];
        if (doomed(it))
            continue;
        kept.append(it);
        newIndex[k] = int16_t(kept.size());
    }
    // Nothing was removed, so the list, the selection and HitList all stay untouched.
    if (kept.size() == s.doc.Items.size())
        return;
    s.doc.Items = kept;
    QList<int16_t> sel;
    for (int16_t i : s.SelectedItems)
        if (i >= 1 && i < newIndex.size() && newIndex[i] > 0)
            sel.append(newIndex[i]);
    s.SelectedItems = sel;
    // HitList is not renumbered as the selection is; it is emptied whenever items go.
    s.HitList.clear();
}

// Being a runtime_error, it lands in buildTable's general handler, which restores the page.
struct BuildFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

int16_t tableItemIndex(const LayoutDocument& doc, int16_t tableNo)
{
    for (int k = 1; k <= doc.ItemCount(); ++k) {
        const LayoutItem& it = doc.item(k);
        // The kind is tested first, so table() is asked of table items alone.
        if (it.is(ItemKind::Table) && it.table().tableNo == tableNo)
            return int16_t(k);
    }
    return 0;
}

bool ClearHyouData(DocumentSession& s, int16_t tableNo)
{
    try {
        // Cells carry the table's number in `ownerTable`, while createTable gives the table item
        // -1 there, so the test finds the cells and leaves the table itself.
        removeItems(s, [tableNo](const LayoutItem& it) { return it.ownerTable == tableNo; });
        return true;
    } catch (const std::exception&) {
        s.prompter().messageBox(QStringLiteral("表のデータのClearでエラーが発生しました。"));
        return false;
    }
}

void applyTableStyle(TableBlock& t, const TableStyleRecord& st)
{
    t.lineWidth = st.lineWidth;
    t.outerLineWidth = st.outerLineWidth;
    t.align = st.align;
    t.lineColor = st.lineColor;
    t.outerLineColor = st.outerLineColor;
    t.outerHLinesOnly = st.outerHLinesOnly;
    t.hLinesOnly = st.hLinesOnly;
    t.fillColor = st.fillColor;
    t.colMargin = st.colMargin;
    t.textColor = st.textColor;
    t.rowMargin = st.rowMargin;
    t.rowFillColor = st.rowFillColor;
    t.rowFillStart = st.rowFillStart;
    t.rowFillStep = st.rowFillStep;
    t.rowFillOn = st.rowFillOn;
    t.charSpacing = st.charSpacing;
    t.fontName = st.fontName;
    t.textBold = st.textBold;
    t.textItalic = st.textItalic;
    // Widths, heights, positions and `extraLines` are not part of the copy, so applying a style
    // does not by itself move a line.
    for (int c = 0; c < TableBlock::ColumnLines; ++c) {
        TableLine& l = t.columns[c];
        const TableLine& from = st.columns[c];
        l.colWhiteText = from.colWhiteText;
        l.colAlign = from.colAlign;
        l.colBold = from.colBold;
        l.fillColor = c == 1 ? from.fillColor : st.fillColor;
    }
    for (int r = 0; r < TableBlock::RowLines; ++r) {
        TableLine& l = t.rows[r];
        const TableLine& from = st.rows[r];
        l.rowWhiteText = from.rowWhiteText;
        l.rowAlign = from.rowAlign;
        l.rowBold = from.rowBold;
        l.fillColor = r == 1 ? from.fillColor : st.fillColor;
    }
}

// Counterpart of applyTableStyle. Lines other than 1 keep what a fresh record holds; their fill
// needs no storing, since applyTableStyle derives it from the table's `fillColor`. Data, counts
// and sizes are left out as well.
TableStyleRecord tableStyleOf(const TableBlock& t)
{
    TableStyleRecord st;
    st.lineWidth = t.lineWidth;
    st.outerLineWidth = t.outerLineWidth;
    st.align = t.align;
    st.lineColor = t.lineColor;
    st.outerLineColor = t.outerLineColor;
    st.outerHLinesOnly = t.outerHLinesOnly;
    st.hLinesOnly = t.hLinesOnly;
    st.fillColor = t.fillColor;
    st.colMargin = t.colMargin;
    st.textColor = t.textColor;
    st.rowMargin = t.rowMargin;
    st.rowFillColor = t.rowFillColor;
    st.rowFillStart = t.rowFillStart;
    st.rowFillStep = t.rowFillStep;
    st.rowFillOn = t.rowFillOn;
    st.charSpacing = t.charSpacing;
    st.fontName = t.fontName;
    st.textBold = t.textBold;
    st.textItalic = t.textItalic;
    // Only the title column and row are kept.
    TableLine& col = st.columns[1];
    col.colWhiteText = t.columns[1].colWhiteText;
    col.fillColor = t.columns[1].fillColor;
    col.colAlign = t.columns[1].colAlign;
    col.colBold = t.columns[1].colBold;
    TableLine& row = st.rows[1];
    row.rowWhiteText = t.rows[1].rowWhiteText;
    row.fillColor = t.rows[1].fillColor;
    row.rowAlign = t.rows[1].rowAlign;
    row.rowBold = t.rows[1].rowBold;
    return st;
}

TableBlock newTableBlock(const TableStyleRecord& style, int16_t rows, int16_t columns, int32_t w, int32_t h,
                         double viewScale)
{
    TableBlock t;
    applyTableStyle(t, style);
    t.colCount = columns;
    t.rowCount = rows;
    // Ten layout units make one pane pixel. A frame with w = -4000 at scale 1 and 4 columns gives
    // 4000 / 10 / 4 = 100. The absolute value covers a frame with a negative extent, the lower
    // bound of 1 avoids division by zero, and the clamp keeps the result within int16_t.
    t.colWidth = int16_t(std::clamp(toInt32(viewScale * std::abs(w) / 10.0 / std::max<int>(1, columns)), 0, 32767));
    t.rowHeight = int16_t(std::clamp(toInt32(viewScale * std::abs(h) / 10.0 / std::max<int>(1, rows)), 0, 32767));
    // A starting value: autoSizeTable replaces it as soon as one cell holds text.
    t.fontSize = 12.0f;
    t.editIndex = -1;
    t.delimiter = 1;
    return t;
}

bool buildTable(DocumentSession& s, int16_t index, const ViewState& view, const TextSettings& text, bool autoSize)
{
    if (index < 1 || index > s.doc.ItemCount() || !s.doc.item(index).is(ItemKind::Table))
        return false;
    // Document, selection and buffer are copied before the first change; the failure handler puts
    // these three back.
    const LayoutDocument before = s.doc;
    const QList<int16_t> selectionBefore = s.SelectedItems;
    const LayoutItem beforeBuffer = s.current;
    try {
        // Work is done on a copy of the item, so the refusal for too many fields can return
        // without restoring anything.
        LayoutItem table = s.doc.item(index);
        TableBlock& t = table.editTable();
        const int16_t family = t.delimiter == 2 ? 2 : 1;
        // The counts come from the stored block; clamping them keeps the parser's grid within 80 ×
        // 30 cells.
        const int16_t columns = std::clamp<int16_t>(t.colCount, 0, kMaxTableColumns);
        const int16_t rows = std::clamp<int16_t>(t.rowCount, 0, kMaxTableRows);
        const TableParse parsed = parseTableCells(t.dataText, family, columns, rows);
        if (parsed.tooLongRow > 0) {
            s.prompter().messageBox(tooManyFieldsMessage(parsed.tooLongRow));
            return false;
        }
        const TableCells& cells = parsed.cells;
        // `extraLines` is the break count of the row's fullest cell: "a＆b＆c" gives 2. It has to be
        // set before autoSizeTable, which makes the row higher by it. Cells count from 0 here, the
        // block's lines from 1.
        for (int r = 1; r <= rows; ++r) {
            int most = 0;
            for (int c = 0; c < columns; ++c)
                most = std::max<int>(most, int(cells.at(r - 1, c).count(QChar(kCellLineBreak))));
            t.rows[r].extraLines = int16_t(most);
        }
        // With automatic sizing, widths, heights and character size are worked out anew from the
        // cells. Without it, stored sizes stay and just the positions are summed again.
        if (autoSize)
            autoSizeTable(t, cells, std::abs(table.w) / 10.0);
        else
            placeTableLines(t);

        s.doc.item(index) = table;
        // The old cells go after parsing and sizing have succeeded, and the item with its new
        // geometry is already in the list that removeItems copies from.
        if (!ClearHyouData(s, t.tableNo))
            throw BuildFailure("clear");
        index = tableItemIndex(s.doc, t.tableNo);

        // Cells are set in the table's own size, horizontally, whatever the
        // window's size list, line count and direction say: the table's
        // alignment, size and title rules only mean something there.
        TextSettings cellText = text;
        cellText.lineCountText = QStringLiteral("自動");
        // `fontSize` holds tenths of a pane pixel, as autoSizeTable stores it, so 120 becomes the
        // text "12".
        cellText.sizeText = QString::number(double(t.fontSize) / 10.0, 'g', 9);
        cellText.sizeInPoints = false;
        cellText.vertical = false;
        // Room for every character at once: the page grows by thousands of
        // items, and each regrowth would copy every item made so far.
        qsizetype characters = 0;
        for (const QString& cell : cells.cells)
            characters += cell.size();
        s.doc.Items.reserve(s.doc.Items.size() + characters);
        BlockLayout layout(s, cellText, view);
        // The buffer serves the cell layout during the loop; `beforeBuffer` is put back after it
        // and also in the failure handler.
        s.current = table;
        // Width and height can be negative, so the top left corner is the smaller of both ends: x
        // = 500 with w = -200 starts at 300.
        const int32_t x = std::min(table.x, table.x + table.w);
        const int32_t y = std::min(table.y, table.y + table.h);
        const TableLine& titleColumn = t.columns[1];
        const TableLine& titleRow = t.rows[1];
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= columns; ++c) {
                QString wording = cells.at(r - 1, c - 1);
                if (wording.isEmpty())
                    continue;
                const TableLine& col = t.columns[c];
                const TableLine& row = t.rows[r];
                // Row 1 takes its alignment from the row, the rows below from their column; an
                // empty word falls back to the table's own.
                QString align = r == 1 ? row.rowAlign : col.colAlign;
                if (align.isEmpty())
                    align = t.align;
                QString alignment = alignmentWord(align);
                int32_t colour = t.textColor;
                int16_t bold = 0;
                // The title row is tested before the title column, so the corner cell follows the
                // row's colour and weight. Cells outside both keep the table's text colour and are
                // set without bold.
                if (r == 1) {
                    if (titleRow.rowWhiteText == 1)
                        colour = kWhite;
                    bold = titleRow.rowBold != 0 ? 1 : 0;
                } else if (c == 1) {
                    if (titleColumn.colWhiteText == 1)
                        colour = kWhite;
                    bold = titleColumn.colBold != 0 ? 1 : 0;
                }
                // Column and row positions are pane pixels from the table's corner, hence the
                // factor 10. With x = 300, colPos 40 and colWidth 60 the cell runs from 700 to
                // 1300.
                const LayoutFrame frame{x + 10 * int32_t(col.colPos), y + 10 * int32_t(row.rowPos),
                                        x + 10 * (int32_t(col.colPos) + col.colWidth),
                                        y + 10 * (int32_t(row.rowPos) + row.rowHeight)};
                // The buffer keeps the table's block; each character sets the
                // fields it owns.
                layout.Bunsyou_Layout(wording, frame, false, t.tableNo, alignment, colour, bold);
            }
        }
        // The characters took the buffer's block while they were set; a cell
        // keeps none, as it is written and read.
        for (int16_t i = 1; i <= s.doc.ItemCount(); ++i)
            if (s.doc.Items.at(i - 1).ownerTable == t.tableNo && s.doc.Items.at(i - 1).hasOwnTable()
                && s.doc.Items.at(i - 1).isTableCell())
                s.doc.item(i).setTable(nullptr);
        s.current = beforeBuffer;
        return true;
    } catch (const ProgramEnd&) {
        // ProgramEnd passes on with neither restore nor message; its handler stands first so that
        // the general one cannot take it for a failed build.
        throw;
    } catch (const std::exception&) {
        s.doc = before;
        s.SelectedItems = selectionBefore;
        s.current = beforeBuffer;
        s.prompter().messageBox(QStringLiteral("表のデータ処理でエラーが発生しました。"));
        return false;
    }
}

void rebuildSelectedTables(DocumentSession& s, const ViewState& view, const TextSettings& text, bool autoSize)
{
    // Table numbers are gathered before the first rebuild, because each rebuild can shift indexes
    // and rewrite SelectedItems. Every table is then looked up afresh; one that is not found gives
    // index 0, which buildTable refuses, and the loop goes on.
    QList<int16_t> numbers;
    for (int16_t i : s.SelectedItems)
        if (s.doc.item(i).is(ItemKind::Table))
            numbers.append(s.doc.item(i).table().tableNo);
    for (int16_t n : numbers)
        buildTable(s, tableItemIndex(s.doc, n), view, text, autoSize);
}

std::optional<int16_t> createTable(DocumentSession& s, LayoutItem frame, const TableStyleRecord& style,
                                   const QString& data, int16_t delimiter, int16_t rows, int16_t columns,
                                   const ViewState& view, const TextSettings& text)
{
    const LayoutDocument before = s.doc;
    const QList<int16_t> selectionBefore = s.SelectedItems;
    frame.kind = int16_t(ItemKind::Table);
    frame.ownerTable = -1;
    frame.text.clear();
    TableBlock t = newTableBlock(style, rows, columns, frame.w, frame.h, view.ViewScale);
    t.dataText = data;
    t.delimiter = delimiter == 2 ? 2 : 1;
    t.styleName = kDefaultTableStyleName;
    frame.setTable(std::make_shared<const TableBlock>(std::move(t)));
    s.Reset_MojiSel();
    s.current = frame;
    s.PutTo_Layout();
    // The new item was appended, so its index equals the item count.
    const int16_t index = s.doc.ItemCount();
    if (!buildTable(s, index, view, text, true)) {
        // buildTable restores the state it was called with, which already contains the new item.
        // The older copy is needed to take that item out again, and the selection is then rebuilt
        // with each item's `selected` flag and SelectedItems in step.
        s.doc = before;
        s.Reset_MojiSel();
        for (int16_t i : selectionBefore) {
            s.doc.item(i).selected = 1;
            s.SelectedItems.append(i);
        }
        return std::nullopt;
    }
    return tableItemIndex(s.doc, s.doc.item(index).table().tableNo);
}

bool applyTableSettings(DocumentSession& s, int16_t tableNo, const TableStyleRecord& style, const QString& styleName,
                        const std::optional<TableData>& data, const ViewState& view, const TextSettings& text)
{
    const int16_t index = tableItemIndex(s.doc, tableNo);
    if (index == 0)
        return false;
    // The undo step is opened before the first change, and commit() is reached only after a
    // successful build.
    UndoStep undoStep(s);
    // Needed besides buildTable's own restore, which returns to the block as already edited below.
    const LayoutItem before = s.doc.item(index);
    TableBlock& t = s.doc.item(index).editTable();
    applyTableStyle(t, style);
    t.styleName = styleName;
    t.editIndex = index;
    // Without data, the block's own text, delimiter and counts are built again under the new
    // style.
    if (data) {
        t.dataText = data->text;
        t.delimiter = data->delimiter == 2 ? 2 : 1;
        t.rowCount = data->rows;
        t.colCount = data->columns;
        // Lines the new data no longer reaches keep no size of their own.
        for (int c = data->columns + 1; c < TableBlock::ColumnLines; ++c)
            t.columns[c].colWidth = 0;
    }
    if (!buildTable(s, index, view, text, true)) {
        s.doc.item(index) = before;
        return false;
    }
    s.host().redrawPage();
    undoStep.commit();
    return true;
}

} // namespace ramidoku
