// Tables: the data check and its messages, parsing, automatic sizing, drawing,
// the generated cells, moving and deleting with cells, and the style files.
#include "canvas/edit_commands.h"
#include "canvas/item_renderer.h"
#include "canvas/page_renderer.h"
#include "canvas/pane_gestures.h"
#include "canvas/selection.h"
#include "canvas/table_builder.h"
#include "canvas/table_renderer.h"
#include "canvas/table_style_fields.h"
#include "canvas/table_styles.h"
#include "charcode/characters.h"
#include "charcode/cp932.h"
#include "document/document_codec.h"
#include "support/beyond_code_page.h"
#include "charcode/numeric.h"
#include "document/document_codec.h"
#include "document/record_fields.h"
#include "support/session_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Each line gets its own CRLF, so n is exactly the row count that checkTableData should find. The
// 80 and 81 row cases use it to stand on either side of the row limit.
QString lines(int n, const QString& line)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += line + QStringLiteral("\r\n");
    return s;
}

// One input with its expected outcome. rows and columns are compared only when the verdict is
// Accepted, so refused cases carry 0 and 0. The message is compared in every case, so an empty one
// states that nothing may be shown.
struct DataCase {
    const char* name;
    QString text;
    int16_t family;
    TableDataVerdict verdict;
    int rows, columns;
    QString message; // the last message shown, empty when none
};

// The body is empty because the class only ties the DataCase parameter to a suite name for TEST_P
// and INSTANTIATE_TEST_SUITE_P.
class TableDataCheckTest : public ::testing::TestWithParam<DataCase> {};

} // namespace

TEST_P(TableDataCheckTest, CountsAndRefusals)
{
    const DataCase& c = GetParam();
    FakePrompter prompter;
    const TableDataCheck r = checkTableData(c.text, c.family, prompter);
    EXPECT_EQ(r.verdict, c.verdict);
    // The counts and the cleaned text mean something only when the data was accepted, so a refusal
    // is judged by its verdict and message alone.
    if (c.verdict == TableDataVerdict::Accepted) {
        EXPECT_EQ(r.rows, c.rows);
        EXPECT_EQ(r.columns, c.columns);
        // Holds even for "a,b,c", which comes in without a line ending: the check closes the last
        // row itself, so the text passed on to createTable has a terminator on every row.
        EXPECT_TRUE(r.cleaned.endsWith(QStringLiteral("\r\n")));
    }
    EXPECT_EQ(prompter.lastMessage(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableDataCheckTest,
    ::testing::Values(
        DataCase{"OneLineThreeValues", QStringLiteral("a,b,c"), 1, TableDataVerdict::Accepted, 1, 3, {}},
        DataCase{"TrailingComma", QStringLiteral("a,b,c,"), 1, TableDataVerdict::Accepted, 1, 3, {}},
        DataCase{"TrailingCommasAndSpaces", QStringLiteral("a,b,c, ,　 \n"), 1, TableDataVerdict::Accepted, 1, 3, {}},
        DataCase{"FullWidthDelimiters", QStringLiteral("甲、乙，丙\n丁"), 1, TableDataVerdict::Accepted, 2, 3, {}},
        DataCase{"SemicolonFamily", QStringLiteral("a;b；c,d"), 2, TableDataVerdict::Accepted, 1, 3, {}},
        DataCase{"CommaFamilyIgnoresSemicolons", QStringLiteral("a;b；c"), 1, TableDataVerdict::Accepted, 1, 1, {}},
        DataCase{
            "LoneLineFeedsAndBlankLine", QStringLiteral("\n\na,b\n\nc\n\n"), 1, TableDataVerdict::Accepted, 3, 2, {}},
        DataCase{"EightyRows", lines(80, QStringLiteral("x")), 1, TableDataVerdict::Accepted, 80, 1, {}},
        DataCase{"EightyOneRows", lines(81, QStringLiteral("x")), 1, TableDataVerdict::Cancelled, 0, 0,
                 QStringLiteral("表の行数が80 行を超えるため、表の作成ができません。")},
        DataCase{"ThirtyOneColumns", QStringLiteral("1").repeated(1) + QStringLiteral(",1").repeated(30), 1,
                 TableDataVerdict::Cancelled, 0, 0,
                 QStringLiteral("表の列数が30 を超えるため、表の作成ができません。")},
        DataCase{"Empty", QStringLiteral(" 　\r\n "), 1, TableDataVerdict::Again, 0, 0,
                 QStringLiteral("表のデータを入力して下さい。")}),
    [](const auto& info) { return std::string(info.param.name); });

// The "Empty" case above scripts no answer and gets Again. Here the OK/Cancel question is answered
// with cancel, and the same empty data ends the whole attempt instead of returning to the input.
TEST(TableData, EmptyDataCancelledGoesBack)
{
    FakePrompter prompter;
    prompter.okCancelAnswers = {false};
    EXPECT_EQ(checkTableData(QString(), 1, prompter).verdict, TableDataVerdict::Cancelled);
}

// The full-width ampersand breaks a line inside a cell and does not end a row, so the sample still
// counts as eight rows although it holds two of them.
TEST(TableData, SampleHasSixColumnsEightRowsAndTwoLineBreaksInOneRemark)
{
    FakePrompter prompter;
    const TableDataCheck r = checkTableData(tableSampleData(), 1, prompter);
    ASSERT_EQ(r.verdict, TableDataVerdict::Accepted);
    EXPECT_EQ(r.rows, 8);
    EXPECT_EQ(r.columns, 6);
    EXPECT_EQ(tableSampleData().count(u'＆'), 2);
}

TEST(TableData, ParsingCellsAndARowWithTooManyFields)
{
    // The last two arguments are columns, then rows. The result is one flat list, row after row,
    // filled up with empty strings to columns × rows: ",c" gives "" and "c", and the lone "d"
    // gives "d" and "". A tooLongRow of 0 means that every row fitted.
    const TableParse ok = parseTableCells(QStringLiteral("a,b\r\n,c\r\nd\r\n"), 1, 2, 3);
    EXPECT_EQ(ok.tooLongRow, 0);
    EXPECT_EQ(ok.cells.cells, QStringList({"a", "b", "", "c", "d", ""}));
    const TableParse bad = parseTableCells(QStringLiteral("a,b\r\na,b,c\r\n"), 1, 2, 2);
    // Rows are numbered from 1, as in the message shown to the user. The second row has three
    // fields for two columns, so 2 is reported.
    EXPECT_EQ(bad.tooLongRow, 2);
    EXPECT_EQ(tooManyFieldsMessage(2), QStringLiteral("2行目のデータ数が列数を越えています。"));
}

TEST(TableData, FullWidthCountsTwiceInSizing)
{
    EXPECT_EQ(textUnits(QStringLiteral("ＡＢ")), textUnits(QStringLiteral("abcd")));
    // Here rows come before columns, the reverse of parseTableCells below: one row, three columns.
    // The width of 3000 is in layout units, ten to a pane pixel, which is where the 300 in the
    // calculation further down comes from.
    TableBlock t = newTableBlock(TableStyleRecord::defaults(), 1, 3, 3000, 300, 1.0);
    // Two full-width letters, four half-width letters, and a column of two
    // half-width letters; the first two are equally wide.
    const TableParse p = parseTableCells(QStringLiteral("ＡＢ,abcd,ab\r\n"), 1, 3, 1);
    autoSizeTable(t, p.cells, 300);
    EXPECT_EQ(t.columns[1].colWidth, t.columns[2].colWidth);
    EXPECT_LT(t.columns[3].colWidth, t.columns[2].colWidth);
    // colPos counts from the table's left edge in pane pixels, so the second column starts where
    // the first one's width ends. Column and row arrays are indexed from 1.
    EXPECT_EQ(t.columns[2].colPos, t.columns[1].colWidth);
    // e = 2 × 300 ÷ U; U = 2 × (1.1 × 4 + 3) + (1.1 × 2 + 3) = 20; e = 30.
    EXPECT_FLOAT_EQ(t.fontSize, 300.0f);
    // t.rowHeight is the height of a plain row and rows[r].rowHeight that of one particular row.
    // They agree here because no cell has a line break; AnInCellBreakMakesTwoLinesFromTheLeft
    // covers the case where they differ.
    EXPECT_EQ(t.rowHeight, 60);
    EXPECT_EQ(t.rows[1].rowHeight, 60);
}

TEST(TableData, AColumnIsSizedByTheLongerLineOfABrokenCell)
{
    TableBlock t = newTableBlock(TableStyleRecord::defaults(), 1, 2, 3000, 300, 1.0);
    // The longer part, "abcdef", is six half-width units, the same as the neighbouring cell.
    // Measuring the whole field, with two units for the full-width break mark, would give 2 + 2 +
    // 6 = 10 and a wider first column.
    const TableParse p = parseTableCells(QStringLiteral("ab＆abcdef,abcdef\r\n"), 1, 2, 1);
    autoSizeTable(t, p.cells, 300);
    EXPECT_EQ(t.columns[1].colWidth, t.columns[2].colWidth);
}

TEST(TableDrawing, StripingStartAndStep)
{
    TableBlock t;
    t.rowFillOn = 1;
    // Stripes begin at the start row and recur every step rows: 2, 4, 6 up to row 7. The rows
    // before the start are never striped.
    t.rowFillStart = 2;
    t.rowFillStep = 2;
    QList<int> striped;
    for (int r = 1; r <= 7; ++r)
        if (tableRowStriped(t, r))
            striped.append(r);
    EXPECT_EQ(striped, QList<int>({2, 4, 6}));
    // A step of 0 is a legal value that must switch striping off for every row, not fail in the
    // calculation.
    t.rowFillStep = 0;
    for (int r = 1; r <= 7; ++r)
        EXPECT_FALSE(tableRowStriped(t, r));
    // With start 2 and step 1, row 3 would be striped, so the false answer below can only come
    // from rowFillOn being 0.
    t.rowFillStep = 1;
    t.rowFillOn = 0;
    EXPECT_FALSE(tableRowStriped(t, 3));
}

namespace {

// Builds tables along the route a user's data takes, from the data check to createTable, and
// offers ways to look at the result: the cells as items and the table as pixels.
struct TableFixture : SessionFixture {
    TextSettings text;
    // Frame values are in layout units, so the default frame starts at pane pixel (100, 100). An
    // empty result means that either the check or createTable refused, which is why callers assert
    // the index before using it. The index counts from 1 and is a position in the item list, not
    // the table's number.
    std::optional<int16_t> make(const QString& data, int x = 1000, int y = 1000, int w = 2000, int h = 1000)
    {
        const TableDataCheck c = checkTableData(data, 1, prompter);
        if (c.verdict != TableDataVerdict::Accepted)
            return std::nullopt;
        LayoutItem frame;
        frame.x = x;
        frame.y = y;
        frame.w = w;
        frame.h = h;
        // The row and column counts must come from the same check that produced the cleaned text.
        // createTable refuses a row with more fields than the column count it is given.
        return createTable(s, frame, TableStyleRecord::defaults(), c.cleaned, 1, c.rows, c.columns, view, text);
    }
    // Takes the table's number, not its item index, and returns the cells in item order, which the
    // tests rely on as reading order. The pointers lead into s.doc.Items and are good only until
    // that list changes, so tests copy coordinates out before a move and call this again
    // afterwards.
    QList<const LayoutItem*> cells(int16_t tableNo) const
    {
        QList<const LayoutItem*> out;
        for (const LayoutItem& it : s.doc.Items)
            if (it.ownerTable == tableNo)
                out.append(&it);
        return out;
    }
    // Draws this one item and nothing else, so a table appears without the characters of its
    // cells, and a pixel in the middle of a cell shows the bare background.
    QImage draw(const LayoutItem& item) const
    {
        QImage img(view.PaneWidthPx, view.PaneHeightPx, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        // The drawing call gets a copy, so whatever it does to the item leaves the caller's
        // untouched.
        LayoutItem copy = item;
        MojiZukei_Out(p, copy, view, OutputState());
        return img;
    }
};

} // namespace

TEST_F(TableFixture, CreatingMakesANumberedSelectedTableWithUnselectedCells)
{
    const auto index = make(QStringLiteral("品名,価格\r\nりんご,百二十\r\n"));
    ASSERT_TRUE(index);
    const LayoutItem& table = s.doc.item(*index);
    EXPECT_EQ(table.table().tableNo, 1);
    EXPECT_EQ(s.SelectedItems, QList<int16_t>({*index}));
    EXPECT_EQ(table.table().colCount, 2);
    EXPECT_EQ(table.table().rowCount, 2);
    EXPECT_EQ(table.table().styleName, kDefaultTableStyleName);
    // 品名 価格 りんご 百二十.
    const auto run = cells(1);
    // One item per character, title row first: two characters in each heading, three in each data
    // cell.
    ASSERT_EQ(run.size(), 2 + 2 + 3 + 3);
    for (const LayoutItem* c : run) {
        EXPECT_EQ(c->selected, 0);
        EXPECT_EQ(c->fontName, QStringLiteral("MSゴシック"));
    }
    // The title row is bold; the data rows are not.
    EXPECT_EQ(run.first()->fontStyle, 1);
    EXPECT_EQ(run.last()->fontStyle, 0);
    // Right-aligned "百二十" ends two pixels inside its cell.
    const TableBlock& t = table.table();
    // The table's x is in layout units but column positions and widths are in pane pixels, hence
    // the factor of 10. The two-pixel margin is therefore 20 in the comparison below.
    const int32_t cellRight = table.x + 10 * (t.columns[2].colPos + t.columns[2].colWidth);
    EXPECT_NEAR(run.last()->x + run.last()->w, cellRight - 20, 1);
    // The second row's text sits inside the second row.
    const int32_t rowTop = table.y + 10 * t.rows[2].rowPos;
    EXPECT_GE(run.last()->y, rowTop);
    EXPECT_LE(run.last()->y + run.last()->h, rowTop + 10 * t.rows[2].rowHeight);

    // A second table gets the next number.
    const auto second = make(QStringLiteral("x"), 1000, 3000, 500, 300);
    ASSERT_TRUE(second);
    EXPECT_EQ(s.doc.item(*second).table().tableNo, 2);
}

namespace {

// The item array of a document as files held it before cells stopped carrying
// their table's block: every cell with a whole copy of it, data text and all.
QByteArray itemsWithCopies(const LayoutDocument& doc, bool copies)
{
    // The fields must be written in the order in which encodeDocument starts its output. The test
    // below checks this with startsWith before it relies on the result.
    RecordWriter w;
    w(doc.VersionText);
    w(doc.Wording);
    w(int16_t(1));
    w(int32_t(doc.Items.size()));
    w(int32_t(1));
    // Keeps the last table found, so the helper suits documents with a single table. With copies
    // requested, a document that has cells must also have their table, or the pointer would still
    // be null when it is used.
    const LayoutItem* table = nullptr;
    for (const LayoutItem& it : doc.Items)
        if (it.is(ItemKind::Table))
            table = &it;
    for (const LayoutItem& it : doc.Items) {
        fields::visitItemHead(w, it);
        // The only difference between the two layouts: an old cell writes its table's whole block,
        // a new one the block it answers for itself, which is empty. Items that are not cells are
        // written alike either way.
        fields::visit(w, copies && it.ownerTable >= 1 ? table->table() : it.table());
        w(it.ownerTable);
    }
    return w.takeBytes();
}

// Unlike TableFixture::draw, this paints every item of the document, so the cell characters are
// compared as well.
QImage pageImage(const LayoutDocument& doc, const ViewState& view)
{
    QImage img(view.PaneWidthPx, view.PaneHeightPx, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    drawPageItems(p, doc, view, OutputState());
    return img;
}

} // namespace

TEST_F(TableFixture, CellsAreWrittenWithTheEmptyBlockAndOldCopiesStillRead)
{
    const QString data = QStringLiteral("品名,価格,産地\r\nりんご,百二十,青森県弘前市\r\nみかん,八十,愛媛県\r\n");
    ASSERT_TRUE(make(data));
    const QByteArray file = encodeDocument(s.doc).bytes;
    // The six characters are a single run only in the table's data text. In the cells each is an
    // item of its own, so the run cannot turn up there, and every occurrence counted is a copy of
    // the data.
    const QByteArray stored = cp932::encode(QStringLiteral("青森県弘前市")).bytes;
    // The data text is in the table item alone, not once more in each of its cells.
    EXPECT_EQ(file.count(stored), 1);
    qsizetype cellBytes = 0;
    int cellCount = 0;
    for (const LayoutItem& it : s.doc.Items) {
        if (it.ownerTable < 1)
            continue;
        ++cellCount;
        // The expected cost of one cell: an item with nothing in it plus its two strings as the
        // code page encodes them. Anything beyond that has to fit the allowance in the size check
        // below.
        cellBytes += kEmptyItemBytes + cp932::encode(it.text).bytes.size() + cp932::encode(it.fontName).bytes.size();
        EXPECT_FALSE(it.hasOwnTable());
    }
    // The nine cells in reading order, 26 characters in all. The per-cell allowances below are
    // multiplied by this count, so it has to be right before they mean anything.
    ASSERT_EQ(cellCount, 2 + 2 + 2 + 3 + 3 + 6 + 3 + 2 + 3);
    // Cells are characters like any other: the empty item and their strings
    // (their two spacing variants aside).
    EXPECT_LT(file.size(), kEmptyDocumentBytes + 2 * kEmptyItemBytes + cellBytes + 60 * cellCount + 400);

    const QByteArray newItems = itemsWithCopies(s.doc, false);
    // Guards the splice that follows. Only if the file opens with exactly these bytes can they be
    // cut off by length and replaced with the older form.
    ASSERT_TRUE(file.startsWith(newItems));
    // Only the item array is exchanged; the rest of the file is taken over as it was encoded, so
    // the two files differ in nothing but the copied blocks.
    const QByteArray old = itemsWithCopies(s.doc, true) + file.mid(newItems.size());
    // Confirms that the older form really is heavier. The data takes 16 + 28 + 20 = 64 bytes in
    // the code page, so 26 cells with a copy each add at least 1664 bytes.
    EXPECT_GE(old.size(), file.size() + cellCount * cp932::encode(data).bytes.size());

    // A file from before, with a copy in every cell, reads as the page it was
    // and is written back without them; both draw the same pixels.
    const LayoutDocument fromOld = decodeDocument(old);
    const LayoutDocument fromNew = decodeDocument(file);
    // Equality shows that the copies are dropped on reading, not kept in the cells, and so the
    // re-encoded bytes can match the new file exactly.
    EXPECT_EQ(fromOld, fromNew);
    EXPECT_EQ(fromNew, s.doc);
    EXPECT_EQ(encodeDocument(fromOld).bytes, file);
    EXPECT_EQ(pageImage(fromOld, view), pageImage(s.doc, view));
}

// A cell of an odd number of half-width characters gets the undrawn "^" half
// cell in front: right-aligned it still ends two pane pixels inside its cell,
// centred its drawn text is centred (a half-width character draws in the left
// half of its item).
TEST_F(TableFixture, OddHalfWidthCellsStayInsideTheirCells)
{
    for (const QString& align : {QStringLiteral("右寄せ"), QStringLiteral("中央")}) {
        // Clearing the items lets the second round's table be number 1 again, which cells(1) below
        // depends on. The selection goes with them, since its indices would point at items that no
        // longer exist.
        s.doc.Items.clear();
        s.SelectedItems.clear();
        TableStyleRecord style = TableStyleRecord::defaults();
        style.align = align;
        // Covers both parities: "a", "b" and "abc" have an odd number of half-width characters and
        // need the extra half cell, "AB" is even and does not.
        const TableDataCheck c = checkTableData(QStringLiteral("a,b\r\nabc,AB\r\n"), 1, prompter);
        ASSERT_EQ(c.verdict, TableDataVerdict::Accepted);
        LayoutItem frame;
        frame.x = 1000;
        frame.y = 1000;
        frame.w = 3000;
        frame.h = 1000;
        const auto index = createTable(s, frame, style, c.cleaned, 1, c.rows, c.columns, view, text);
        ASSERT_TRUE(index);
        const LayoutItem& table = s.doc.item(*index);
        const TableBlock& t = table.table();
        for (int row = 1; row <= 2; ++row)
            for (int col = 1; col <= 2; ++col) {
                const int32_t left = table.x + 10 * t.columns[col].colPos;
                const int32_t right = left + 10 * t.columns[col].colWidth;
                const int32_t top = table.y + 10 * t.rows[row].rowPos;
                // Starting from the opposite extremes lets the first character found set both
                // bounds. If no character falls in the cell, inkLeft keeps its start value and the
                // assertion after the loop stops the test.
                int32_t inkLeft = INT32_MAX, inkRight = INT32_MIN;
                // A character is credited to the cell that holds the middle of its drawn part. Ink
                // fills only the left half of an item, so that middle lies a quarter of the width
                // in. Testing the item's full extent could put a character at the right edge into
                // the next column.
                for (const LayoutItem* it : cells(1))
                    if (it->y >= top && it->y < top + 10 * t.rows[row].rowHeight && it->x + it->w / 4 >= left
                        && it->x + it->w / 4 < right) {
                        inkLeft = std::min(inkLeft, it->x);
                        inkRight = std::max(inkRight, it->x + it->w / 2);
                    }
                ASSERT_NE(inkLeft, INT32_MAX) << row << ',' << col;
                const std::string where
                    = align.toStdString() + " cell " + std::to_string(row) + "," + std::to_string(col);
                EXPECT_GE(inkLeft, left) << where;
                // The limit of 20 layout units is the two-pixel margin, and it applies to the
                // drawn half: the empty right half of the last item may reach past it.
                EXPECT_LE(inkRight, right - 20) << where;
                // Tolerances scale with the character size, which is in layout units like the
                // coordinates: at a fontSize of 300 the centred text may be off by 15 units, and
                // the right-aligned text may fall short of the margin by 30.
                if (align == QStringLiteral("中央"))
                    EXPECT_NEAR((inkLeft + inkRight) / 2.0, (left + right) / 2.0, t.fontSize / 20.0) << where;
                else
                    EXPECT_GE(inkRight, right - 20 - t.fontSize / 10) << where;
            }
    }
}

TEST_F(TableFixture, AnInCellBreakMakesTwoLinesFromTheLeft)
{
    const auto index = make(QStringLiteral("ab＆cd,xy\r\n"));
    ASSERT_TRUE(index);
    QList<int32_t> ys;
    // "a" and "c" open the two lines of the broken cell. Items come in reading order, so ys[0]
    // belongs to the first line and ys[1] to the second.
    for (const LayoutItem* c : cells(1))
        if (c->text == u'a' || c->text == u'c')
            ys.append(c->y);
    ASSERT_EQ(ys.size(), 2);
    EXPECT_GT(ys[1], ys[0]);
    const TableBlock& t = s.doc.item(*index).table();
    // Counts the lines beyond the first, so one break gives 1 and an unbroken row 0. The row's
    // height grows by one character for it, with fontSize divided by 10 to get from layout units
    // to pane pixels.
    EXPECT_EQ(t.rows[1].extraLines, 1);
    // The row is one character unit taller, so both lines stay inside it.
    EXPECT_EQ(t.rows[1].rowHeight, t.rowHeight + toInt32(t.fontSize / 10));
    for (const LayoutItem* c : cells(1))
        EXPECT_LE(c->y + c->h, s.doc.item(*index).y + 10 * t.rows[1].rowHeight);
}

TEST_F(TableFixture, ARowWithTooManyFieldsLeavesThePageAsItWas)
{
    // A figure is put on the page first, so the count at the end tells an untouched page from one
    // that was emptied.
    s.doc.Items = {figureItem(ItemKind::Rectangle, 100, 100, 300, 300)};
    // createTable is called directly here because the helper would count the columns itself, find
    // three, and never reach the refusal.
    LayoutItem frame;
    frame.x = 1000;
    frame.y = 1000;
    frame.w = 2000;
    frame.h = 1000;
    // Counted as 2 columns; the second row holds three fields.
    const auto index
        = createTable(s, frame, TableStyleRecord::defaults(), QStringLiteral("a,b\r\nc,d,e\r\n"), 1, 2, 2, view, text);
    EXPECT_FALSE(index);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("2行目のデータ数が列数を越えています。"));
    // One item, the rectangle: neither a table without cells nor a partly built row is left behind
    // when the parsing fails.
    EXPECT_EQ(s.doc.ItemCount(), 1);
}

TEST_F(TableFixture, MovingByTheEditButtonsTakesTheCellsAlong)
{
    const auto index = make(QStringLiteral("甲,乙\r\n丙,丁\r\n"));
    ASSERT_TRUE(index);
    // The positions are copied as numbers because the move replaces the cells and may reorder the
    // list, leaving earlier pointers and indices stale.
    const int32_t cellX = cells(1).first()->x;
    const int32_t tableX = s.doc.item(*index).x;
    ASSERT_TRUE(cmdEdit(s, view, 4, 2, {false, false, MouseButton::Right}, text)); // 40 right
    // The table is found again by its number, which survives the edit, whereas its place in the
    // item list need not.
    const int16_t moved = tableItemIndex(s.doc, 1);
    EXPECT_EQ(s.doc.item(moved).x, tableX + 40);
    // Still four: the cells were replaced by the rebuilt ones and not added to them.
    EXPECT_EQ(cells(1).size(), 4);
    EXPECT_EQ(cells(1).first()->x, cellX + 40);
    // Growing the width sizes it again: the columns widen with it.
    const int16_t before = s.doc.item(moved).table().columns[1].colWidth;
    ASSERT_TRUE(cmdEdit(s, view, 0, 5, {}, text));
    EXPECT_GT(s.doc.item(tableItemIndex(s.doc, 1)).table().columns[1].colWidth, before);
    EXPECT_EQ(cells(1).size(), 4);
}

TEST_F(TableFixture, AltDragMoveRebuildsTheCells)
{
    const auto index = make(QStringLiteral("甲,乙\r\n"));
    ASSERT_TRUE(index);
    const auto list = armMove(s);
    ASSERT_TRUE(list);
    const int32_t cellY = cells(1).first()->y;
    // The release point is in pane pixels and becomes the table's top left corner: (100, 150) is
    // layout (1000, 1500). The table therefore keeps its x and goes down by 500, and its cells
    // must follow by the same amount.
    ASSERT_TRUE(moveToReleasePoint(s, view, *list, QPoint(100, 150), text));
    EXPECT_EQ(s.doc.item(tableItemIndex(s.doc, 1)).y, 1500);
    EXPECT_EQ(cells(1).first()->y, cellY + 500);
}

// A Shift-built selection of a block and a table: the Alt-drag moves the
// block and the table by the same offset, and the cells go with their table.
TEST_F(TableFixture, AltDragOfABlockWithATableTakesTheCells)
{
    LayoutItem ch;
    ch.kind = int16_t(ItemKind::Char);
    // The character lies above and to the left of the table, and it comes first in the selection,
    // so it is the item the release point places.
    ch.text = QStringLiteral("字");
    ch.x = 500;
    ch.y = 400;
    ch.w = ch.h = 200;
    s.doc.Items.append(ch);
    const auto index = make(QStringLiteral("甲,乙\r\n"));
    ASSERT_TRUE(index);
    // The character was appended to an empty page and so is item 1. The selection list is set by
    // hand here, since creating the table has left only the table in it.
    s.SelectedItems = {1, *index};
    const auto list = armMove(s);
    ASSERT_TRUE(list);
    const int32_t tableX = s.doc.item(*index).x, cellX = cells(1).first()->x;
    ASSERT_TRUE(moveToReleasePoint(s, view, *list, QPoint(80, 60), text));
    // Release pixel 80 is layout unit 800 and the character started at 500. The table must shift
    // by that same 300, not jump to the release point itself.
    const int32_t dx = 800 - 500;
    EXPECT_EQ(s.doc.item(1).x, 800);
    EXPECT_EQ(s.doc.item(tableItemIndex(s.doc, 1)).x, tableX + dx);
    EXPECT_EQ(cells(1).first()->x, cellX + dx);
}

TEST_F(TableFixture, DeletingRemovesEveryCell)
{
    s.doc.Items = {figureItem(ItemKind::Rectangle, 100, 100, 300, 300)};
    // Starts from an empty selection, so that after the creation the table alone is selected and
    // the rectangle cannot be caught up in the deletion.
    s.Reset_MojiSel();
    ASSERT_TRUE(make(QStringLiteral("a,b,c\r\nd,e,f\r\n")));
    // The rectangle, the table and six cells of one character each. cmdDelete is given only the
    // selected table and has to find the cells through their owner number.
    EXPECT_EQ(s.doc.ItemCount(), 1 + 1 + 6);
    EXPECT_EQ(cmdDelete(s), CommandResult::Done);
    EXPECT_EQ(s.doc.ItemCount(), 1);
    EXPECT_TRUE(s.doc.item(1).is(ItemKind::Rectangle));
}

TEST_F(TableFixture, RangeSelectionUsesTheSummedColumnsAndRows)
{
    const auto index = make(QStringLiteral("a,b\r\n"), 1000, 1000, 2000, 3000);
    ASSERT_TRUE(index);
    const LayoutItem& table = s.doc.item(*index);
    // The extent adds up the actual columns and rows in pane pixels, hence the factor of 10
    // against the selection box, which is in layout units.
    const TableExtent e = tableExtent(table.table());
    const LayoutRange box = selectionBox(table);
    EXPECT_EQ(box.y1, 1000 + 10 * e.height);
    EXPECT_LT(box.y1, 1000 + 3000); // one row is far lower than the dragged frame
    // A click below the rows but inside the dragged frame misses the table.
    selectRange(s, view, QPoint(150, (box.y1 + 200) / 10), QPoint(150, (box.y1 + 200) / 10), MouseButton::Left);
    EXPECT_TRUE(s.SelectedItems.isEmpty());
    // The table starts at pane y 100, so 101 is just inside its first row.
    selectRange(s, view, QPoint(150, 101), QPoint(150, 101), MouseButton::Left);
    EXPECT_EQ(s.SelectedItems, QList<int16_t>({*index}));
}

TEST_F(TableFixture, DrawsStripesRulesAndTheFrameInTheSelectionColour)
{
    TableStyleRecord style = TableStyleRecord::defaults();
    // Colours keep red in the lowest byte and blue in the highest: 0x00FFFF has red and green at
    // full and no blue. The expected QColor values below list red first.
    style.rowFillColor = 0x00FFFF; // yellow
    style.rowFillStart = 2;
    style.rowFillStep = 2;
    style.hLinesOnly = 1;
    style.lineColor = 0xFF0000; // blue
    style.lineWidth = 1;
    LayoutItem item;
    item.kind = int16_t(ItemKind::Table);
    item.x = 500;
    item.y = 500;
    item.w = 3000;
    item.h = 1000;
    // Five rows and three columns, while parseTableCells below takes the same two numbers the
    // other way round. Swapping them would lay out a different grid.
    TableBlock t = newTableBlock(style, 5, 3, item.w, item.h, 1.0);
    t.dataText = QStringLiteral("a,b,c\r\n").repeated(5);
    const TableParse p = parseTableCells(t.dataText, 1, 3, 5);
    autoSizeTable(t, p.cells, 300);
    // The item gets a copy of the block as it stands now. Later changes to t reach the drawing
    // only after setTable is called again, as is done below for the vertical rules.
    item.setTable(std::make_shared<const TableBlock>(t));
    const QImage img = draw(item);
    // 50 is the table's y of 500 in pane pixels, and row positions are already in pane pixels, so
    // they are added as they are. Taking the middle keeps the sample clear of the rules at the
    // row's edges.
    auto rowMiddle = [&](int r) { return 50 + t.rows[r].rowPos + t.rows[r].rowHeight / 2; };
    const int x = 50 + t.columns[1].colWidth / 2;
    EXPECT_EQ(img.pixelColor(x, rowMiddle(2)), QColor(255, 255, 0));
    EXPECT_EQ(img.pixelColor(x, rowMiddle(3)), QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(x, rowMiddle(4)), QColor(255, 255, 0));
    // Only horizontal inner rules: between rows 1 and 2 there is a rule, on the
    // boundary of columns 1 and 2 there is none.
    EXPECT_EQ(img.pixelColor(x, 50 + t.rows[2].rowPos), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(50 + t.columns[2].colPos, rowMiddle(3)), QColor(255, 255, 255));
    // The outer frame in black, or in the selection colour when selected.
    EXPECT_EQ(img.pixelColor(50, rowMiddle(3)), QColor(0, 0, 0));
    // The selected flag on the item alone decides the frame's colour; the block is not touched.
    item.selected = 1;
    EXPECT_EQ(draw(item).pixelColor(50, rowMiddle(3)), modelColour(view.SelectionColour));

    // With vertical rules they appear.
    t.hLinesOnly = 0;
    item.setTable(std::make_shared<const TableBlock>(t));
    item.selected = 0;
    EXPECT_EQ(draw(item).pixelColor(50 + t.columns[2].colPos, rowMiddle(3)), QColor(0, 0, 255));
}

TEST_F(TableFixture, ShippedStylesLoadAndDrawTheirColours)
{
    QTemporaryDir folder;
    const QList<ShippedTableStyle> shipped = shippedTableStyles();
    ASSERT_GE(shipped.size(), 5);
    EXPECT_EQ(shipped.first().name, kDefaultTableStyleName);
    EXPECT_EQ(shipped.first().style, TableStyleRecord::defaults());
    for (const ShippedTableStyle& st : shipped) {
        // The file object goes out of scope at the end of each pass, which closes it and writes it
        // out before the folder is listed.
        QFile f(tableStylePath(folder.path(), st.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeTableStyle(st.style));
    }
    // Every colour group of the list offers at least one.
    for (StyleColourGroup g :
         {StyleColourGroup::Blue, StyleColourGroup::Brown, StyleColourGroup::Grey, StyleColourGroup::Other}) {
        const auto names = listTableStyles(folder.path(), g, prompter);
        ASSERT_TRUE(names);
        EXPECT_GE(names->size(), g == StyleColourGroup::Other ? 2 : 1) << int(g);
    }
    // The first style is left out because it was already compared with the built-in defaults
    // above.
    for (const ShippedTableStyle& st : shipped.mid(1)) {
        const auto read = readTableStyle(folder.path(), st.name, prompter);
        ASSERT_TRUE(read) << st.name.toStdString();
        EXPECT_EQ(*read, st.style) << st.name.toStdString();
        LayoutItem item;
        item.kind = int16_t(ItemKind::Table);
        item.x = 500;
        item.y = 500;
        item.w = 3000;
        item.h = 1500;
        TableBlock t = newTableBlock(*read, 5, 3, item.w, item.h, 1.0);
        t.dataText = QStringLiteral("a,b,c\r\n").repeated(5);
        autoSizeTable(t, parseTableCells(t.dataText, 1, 3, 5).cells, 300);
        item.setTable(std::make_shared<const TableBlock>(t));
        const QImage img = draw(item);
        auto rowMiddle = [&](int r) { return 50 + t.rows[r].rowPos + t.rows[r].rowHeight / 2; };
        const int x = 50 + t.columns[2].colPos + t.columns[2].colWidth / 2;
        // The title row shows its colour, and stripes show against the rows between.
        EXPECT_EQ(img.pixelColor(x, rowMiddle(1)), modelColour(read->rows[1].fillColor)) << st.name.toStdString();
        // The rows sampled suit a start of 3 and a step of 2: 3 and 5 are striped and 4 is plain.
        // A shipped style with other values would need other rows here.
        if (read->rowFillOn == 1) {
            EXPECT_NE(read->rowFillColor, read->fillColor) << st.name.toStdString();
            EXPECT_EQ(img.pixelColor(x, rowMiddle(3)), modelColour(read->rowFillColor)) << st.name.toStdString();
            EXPECT_EQ(img.pixelColor(x, rowMiddle(4)), modelColour(read->fillColor)) << st.name.toStdString();
            EXPECT_EQ(img.pixelColor(x, rowMiddle(5)), modelColour(read->rowFillColor)) << st.name.toStdString();
        }
        // The outer frame in the style's colour.
        EXPECT_EQ(img.pixelColor(50, rowMiddle(3)), modelColour(read->outerLineColor)) << st.name.toStdString();
    }
    // Listing and reading intact files must stay silent throughout, so a single message from any
    // style fails the test.
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// Style files.
namespace {

// Points at a subfolder that it does not create, so a test begins with the style folder missing
// until put or mkpath makes it.
struct StyleFolder : ::testing::Test {
    QTemporaryDir dir;
    FakePrompter prompter;
    QString folder() const { return dir.path() + QStringLiteral("/TableStyle"); }
    void put(const QString& name)
    {
        // Succeeds when the folder is already there, so put can be called repeatedly.
        QDir().mkpath(folder());
        QFile f(tableStylePath(folder(), name));
        // A failed ASSERT leaves only this helper, not the calling test, which would go on without
        // the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeTableStyle(TableStyleRecord::defaults()));
    }
};

} // namespace

TEST_F(StyleFolder, ListingFiltersByColourGroup)
{
    // Every file holds the same default style, so the grouping tested below can only come from the
    // colour words in the names.
    for (const char* n : {"初期設定スタイル", "茶色の表", "青い表", "グレー", "緑"})
        put(QString::fromUtf8(n));
    struct Case {
        StyleColourGroup group;
        QStringList names;
    };
    // The full list puts the built-in style first and the others in code point order: グレー, 緑, 茶,
    // 青. The built-in name would otherwise follow グレー. It is missing from the Other group although
    // its name contains no colour.
    const Case cases[] = {
        {StyleColourGroup::All, {"初期設定スタイル", "グレー", "緑", "茶色の表", "青い表"}},
        {StyleColourGroup::Blue, {"青い表"}},
        {StyleColourGroup::Brown, {"茶色の表"}},
        {StyleColourGroup::Grey, {"グレー"}},
        {StyleColourGroup::Other, {"緑"}},
    };
    for (const Case& c : cases) {
        const auto names = listTableStyles(folder(), c.group, prompter);
        ASSERT_TRUE(names);
        EXPECT_EQ(*names, c.names) << int(c.group);
    }
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(StyleFolder, MissingFolderAndEmptyFolderAreTold)
{
    EXPECT_FALSE(listTableStyles(folder(), StyleColourGroup::All, prompter));
    EXPECT_EQ(prompter.lastMessage(),
              QStringLiteral("「表スタイル」フォルダが削除されています。\r\nインストールを再実行してください"));
    // The folder now exists but is empty, which must give the second message: one speaks of the
    // folder, the other of the styles in it.
    QDir().mkpath(folder());
    EXPECT_FALSE(listTableStyles(folder(), StyleColourGroup::All, prompter));
    EXPECT_EQ(prompter.lastMessage(),
              QStringLiteral("「表スタイル」が削除されています。\r\nインストールを再実行してください"));
}

TEST_F(StyleFolder, SavedStyleReadsBackByteForByte)
{
    TableStyleRecord style = TableStyleRecord::defaults();
    style.fillColor = 0xE0F0FF;
    style.rowFillColor = 0xC0E0FF;
    style.columns[1].colAlign = QStringLiteral("左寄せ");
    style.rows[1].rowWhiteText = 1;
    style.rows[1].fillColor = 0x804000;
    // Nothing of this name exists yet, nor does the folder. The question is asked all the same,
    // and the save creates both.
    prompter.confirmAnswers = {1}; // "上書きする"
    const auto saved = saveTableStyle(folder(), QStringLiteral("茶の縞"), style, prompter);
    ASSERT_EQ(saved, QStringLiteral("茶の縞"));
    EXPECT_EQ(prompter.shown.first(), (Shown{QStringLiteral("confirm"), QStringLiteral("「茶の縞」 を上書きしますか"),
                                             QStringLiteral("上書きする"), QStringLiteral("新スタイル名")}));
    QFile f(tableStylePath(folder(), QStringLiteral("茶の縞")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Compares the raw bytes first, so a fault in writing is not hidden by a matching one in
    // reading.
    EXPECT_EQ(bytes, encodeTableStyle(style));
    const auto read = readTableStyle(folder(), QStringLiteral("茶の縞"), prompter);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, style);
    EXPECT_EQ(encodeTableStyle(*read), bytes);

    // A table takes the style and gives the same record back.
    TableBlock t;
    applyTableStyle(t, style);
    // Every field that reaches the file has to survive the way into the table's block and back, so
    // a field missed by either function shows up as a byte difference.
    EXPECT_EQ(encodeTableStyle(tableStyleOf(t)), bytes);
}

TEST_F(StyleFolder, ANewNameIsAskedAgainWhileTakenAndNotOverwritten)
{
    put(QStringLiteral("青い表"));
    prompter.confirmAnswers = {0, 0}; // "新スタイル名", then "いいえ"
    // The first name exists, and the overwrite question is answered with no. The second would lead
    // out of the style folder and is refused without a message, only by asking again. The third is
    // free and is used, so five prompts appear in all.
    prompter.inputAnswers = {QStringLiteral("青い表"), QStringLiteral("../外"), QStringLiteral("青い表２")};
    const auto saved
        = saveTableStyle(folder(), QStringLiteral("初期設定スタイル"), TableStyleRecord::defaults(), prompter);
    EXPECT_EQ(saved, QStringLiteral("青い表２"));
    EXPECT_TRUE(QFile::exists(tableStylePath(folder(), QStringLiteral("青い表２"))));
    QStringList texts;
    for (const Shown& sh : prompter.shown)
        texts.append(sh.message);
    EXPECT_EQ(texts, QStringList({"「初期設定スタイル」 を上書きしますか", "新しいスタイル名を入力して下さい。",
                                  "同じスタイル名があります。上書きしますか", "新しいスタイル名を入力して下さい。",
                                  "新しいスタイル名を入力して下さい。"}));
    EXPECT_EQ(prompter.shown[1].first, QStringLiteral("新スタイル名"));
}

TEST_F(StyleFolder, ADamagedStyleFileIsTold)
{
    QDir().mkpath(folder());
    QFile f(tableStylePath(folder(), QStringLiteral("壊れた")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("short");
    // Closed explicitly because the read below happens while f is still in scope, and the five
    // bytes must be in the file by then.
    f.close();
    EXPECT_FALSE(readTableStyle(folder(), QStringLiteral("壊れた"), prompter));
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("ファイル 「壊れた」 が異常です。終了して下さい。"));
    // The built-in style without its file is its defaults.
    EXPECT_EQ(readTableStyle(folder(), kDefaultTableStyleName, prompter), TableStyleRecord::defaults());
}

TEST(TableStyleFields, ANonNumberIsToldAndReplaced)
{
    struct Case {
        TableStyleField field;
        const char* message;
        const char* replacement;
    };
    const Case cases[] = {
        {TableStyleField::RowFillStep, "行背景の設定が不適切です。初期設定値に変更します。", "1"},
        {TableStyleField::RowFillStart, "行背景の設定が不適切です。初期設定値に変更します。", "3"},
        {TableStyleField::OuterLineWidth, "「外線幅」の設定が不適切です。初期設定値に変更します。", "5"},
        {TableStyleField::LineWidth, "「罫線幅」の設定が不適切です。初期設定値に変更します。", "1"},
        {TableStyleField::ColMargin, "「列余白」の設定が不適切です。初期設定値に変更します。", "3"},
        {TableStyleField::RowMargin, "「行余白」の設定が不適切です。初期設定値に変更します。", "100"},
        {TableStyleField::CharSpacing, "表の「文字間隔」の設定が不適切です。初期設定値に変更します。", "15"},
    };
    for (const Case& c : cases) {
        // A new prompter for each case, so the check that a valid value shows nothing is not upset
        // by the message of the case before.
        FakePrompter prompter;
        // The last argument is the document's own character spacing. It comes back as the
        // replacement only for CharSpacing, which expects 15; the other fields have fixed
        // defaults.
        EXPECT_EQ(checkedStyleField(c.field, QStringLiteral("2"), prompter, 15), QStringLiteral("2"));
        EXPECT_TRUE(prompter.shown.isEmpty());
        EXPECT_EQ(checkedStyleField(c.field, QStringLiteral("太い"), prompter, 15), QString::fromUtf8(c.replacement));
        EXPECT_EQ(prompter.lastMessage(), QString::fromUtf8(c.message));
    }
}

// Counting UTF-16 code units would go wrong here: 𠮷 takes two of them and 吉 one, yet both must
// have the same width in a column.
TEST(TableData, ACharacterBeyondTheCodePageIsSizedAsOneKanji)
{
    // 𠮷 (a surrogate pair) and 葛 with its selector take two units each, as 吉 does.
    for (const BeyondName& n : beyondCodePageNames())
        EXPECT_EQ(textUnits(n.name), textUnits(plainTwin(chars::split(n.name)))) << n.name.toStdString();
}

TEST_F(TableFixture, CellsWithNamesBeyondTheCodePageHoldOneItemPerCharacter)
{
    QString data = QStringLiteral("氏名,様\r\n");
    // Gathers the cell text of the data rows in the order in which the cells are built, so that it
    // can be split into characters and compared item by item.
    QString all;
    for (const BeyondName& n : beyondCodePageNames()) {
        data += n.name + QStringLiteral(",様\r\n");
        all += n.name + QStringLiteral("様");
    }
    const auto index = make(data, 200, 200, 3000, 3000);
    ASSERT_TRUE(index);
    QStringList texts;
    for (const LayoutItem* c : cells(1))
        texts.append(c->text);
    QStringList expected = {QStringLiteral("氏"), QStringLiteral("名"), QStringLiteral("様")};
    // The split goes by whole characters, so a surrogate pair or a kanji with its selector is
    // expected as one item, never as two halves.
    expected += chars::split(all);
    EXPECT_EQ(texts, expected);
    // The table keeps its data as written, and so does its file.
    const QString stored = s.doc.item(*index).table().dataText;
    EXPECT_TRUE(stored.contains(QStringLiteral("𠮷田")));
    const LayoutDocument back = decodeDocument(encodeDocument(s.doc).bytes);
    EXPECT_EQ(back.item(*index).table().dataText, stored);
    // The whole document survives, cells included, so characters outside the code page are not
    // lost or replaced in the file.
    EXPECT_EQ(back, s.doc);
}

namespace {

// Pixels of `b` that no pixel of `a` within one pixel matches: what moved by
// more than the rounding of an edge.
int differingPixels(const QImage& a, const QImage& b)
{
    // Two colours match when none of their channels is more than 128 apart, about half the range.
    // Softened edges pass, while black against white, at 255, does not.
    const auto near = [](QRgb p, QRgb q) {
        return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))})
               <= 128;
    };
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy)
                for (int dx = -1; dx <= 1 && !matched; ++dx)
                    matched = a.valid(x + dx, y + dy) && near(a.pixel(x + dx, y + dy), b.pixel(x, y));
            n += !matched;
        }
    return n;
}

} // namespace

// A page made on a pane of one height and opened on another is rescaled to the
// pane, and everything in pane units with it: the table's grid, rules and
// character unit, a picture's crop frame, a figure's line width. Saved and
// read back, it prints the page it was.
TEST_F(TableFixture, APageOpenedOnAnotherPaneHeightPrintsAsItWas)
{
    // The pane has the proportions of the A4 page set below: 640 × 210 ÷ 297 is about 453.
    view.PaneWidthPx = 453;
    view.PaneHeightPx = 640;
    s.doc.PaperWidthMm = 210;
    s.doc.PaperHeightMm = 297;
    // Records the pane height the coordinates belong to, which is what rescaling compares the new
    // height with.
    s.doc.LayoutAreaHeight = 640;
    ASSERT_TRUE(make(QStringLiteral("品名,価格\r\nりんご,120\r\nみかん,85\r\n"), 300, 300, 3000, 1200));
    QTemporaryDir dir;
    QImage photo(200, 150, QImage::Format_RGB32);
    // Stripes and blocks of 25 by 20 pixels give the picture edges all over, so a shifted or
    // wrongly scaled crop shows up as differing pixels.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x % 50 < 25 ? 255 : 0, y % 40 < 20 ? 200 : 0, 90));
    const QString photoPath = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo.save(photoPath));
    LayoutItem picture;
    picture.kind = int16_t(ItemKind::Picture);
    picture.x = 400;
    picture.y = 2000;
    picture.w = 2000;
    picture.h = 1500;
    // Marks the picture as belonging to no table; cells carry a number of 1 or more.
    picture.ownerTable = -1;
    picture.text = photoPath;
    picture.editShape().clipShape = 1;
    picture.editShape().drawMode = 60;
    picture.editShape().scale = {60, 60};
    picture.editShape().crop = {30, 20, 118, 88};
    s.doc.Items.append(picture);
    LayoutItem box = figureItem(ItemKind::Rectangle, 2800, 2000, 1200, 900);
    box.editShape().lineWidth = 30;
    box.editShape().fillStyle = 1;
    s.doc.Items.append(box);
    LayoutItem arc = figureItem(ItemKind::Arc, 2800, 3200, 1200, 900);
    arc.editShape().lineWidth = 20;
    arc.setAngles(0.3f, 2.5f);
    s.doc.Items.append(arc);
    // Rendered before any rescaling. The loop works on copies of s.doc, so this stays the
    // reference for both heights.
    const QImage before = renderPageImage(s.doc, 100);

    // One pane taller than 640 and one lower, so that both enlarging by about 1.17 and reducing by
    // about 0.83 are tried.
    for (int32_t height : {750, 533}) {
        // A fresh session for each height starts again from the original page, so the rounding of
        // one rescaling does not add to that of the next.
        DocumentSession opened(prompter, pane, host);
        opened.doc = s.doc;
        opened.rescaleToPane(height);
        // The rescaled page goes through the file format before it is rendered, so a value that
        // was adjusted in memory but not stored would show.
        const LayoutDocument reread = decodeDocument(encodeDocument(opened.doc).bytes);
        EXPECT_EQ(reread.LayoutAreaHeight, height);
        const QImage after = renderPageImage(reread, 100);
        // The printed size follows the paper and not the pane. It must agree before the pixels can
        // be compared position by position.
        ASSERT_EQ(after.size(), before.size());
        // Nothing moves by more than the rounding of an edge (a few pixels of
        // a glyph's anti-aliased rim may).
        const int few = before.width() * before.height() / 10000;
        // Both directions are needed. If a thin line vanished, each pixel now in its place could
        // still match the white beside the line in the first image; only looking for the line's
        // own pixels in the second image finds the loss.
        EXPECT_LE(differingPixels(before, after), few) << height;
        EXPECT_LE(differingPixels(after, before), few) << height;
    }
}
