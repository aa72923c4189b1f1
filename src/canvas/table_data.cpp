/*
 * Turns typed text into a checked grid of cells, and that grid into the geometry of a table.
 * checkTableData unifies the line breaks, drops trailing delimiters and counts rows and columns;
 * parseTableCells cuts text into cells by the same delimiter families. The two have to treat
 * breaks and delimiters alike, or accepted text would no longer fit its counts. autoSizeTable then
 * measures the cells, sets widths, character size and row heights, and finishes with
 * placeTableLines. Cells count from 0, while the lines of a TableBlock count from 1.
 */
#include "canvas/table_data.h"

#include "charcode/characters.h"
#include "charcode/cp932.h"
#include "charcode/numeric.h"

#include <algorithm>
#include <stdexcept>

namespace ramidoku {
namespace {

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

bool isBreak(QChar c) { return c == QChar(CR) || c == QChar(LF); }

bool isSpace(QChar c) { return c == u' ' || c == u'　'; }

// Removes leading and trailing CR and LF.
QString stripBreaks(const QString& text)
{
    qsizetype a = 0, b = text.size();
    while (a < b && isBreak(text.at(a)))
        ++a;
    while (b > a && isBreak(text.at(b - 1)))
        --b;
    return text.mid(a, b - a);
}

// A delimiter with nothing but spaces after it up to the end of its line would
// make an empty last column; it goes, with its spaces, until none is left.
QString dropTrailingDelimiters(const QString& text, const QStringList& delimiters)
{
    QString out;
    out.reserve(text.size());
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < text.size() && !isBreak(text.at(lineEnd)))
            ++lineEnd;
        qsizetype keep = lineEnd;
        // Each pass skips spaces and removes one delimiter: "a、b、 、" shrinks to "a、b、 " and then
        // to "a、b". Spaces with no delimiter before them stay, because `keep` moves only when a
        // delimiter is found. A line of delimiters alone becomes empty but still counts as a row,
        // since its break is kept.
        for (;;) {
            qsizetype k = keep;
            while (k > lineStart && isSpace(text.at(k - 1)))
                --k;
            if (k > lineStart && delimiters.contains(text.at(k - 1)))
                keep = k - 1;
            else
                break;
        }
        out += QStringView(text).mid(lineStart, keep - lineStart);
        // The line break itself is kept as it was typed.
        qsizetype next = lineEnd;
        while (next < text.size() && isBreak(text.at(next)))
            out += text.at(next++);
        lineStart = next;
    }
    return out;
}

struct Counts {
    int rows = 0;
    int columns = 0;
};

// Each CR or LF ends a row; a CR LF pair counts once.
Counts countRowsAndColumns(const QString& text, const QStringList& delimiters)
{
    Counts c;
    // Starts at 1 because n delimiters separate n + 1 fields. A row is counted at its break, so
    // text after the last break would be missed; checkTableData therefore appends one. "a,b", CR
    // LF, "c", CR LF gives 2 rows and 2 columns.
    int inRow = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (isBreak(ch)) {
            ++c.rows;
            c.columns = std::max(c.columns, inRow);
            inRow = 1;
            // Two different break characters in a row form one pair; two equal ones are two
            // breaks, so LF LF ends two rows.
            if (i + 1 < text.size() && isBreak(text.at(i + 1)) && text.at(i + 1) != ch)
                ++i;
        } else if (delimiters.contains(ch)) {
            ++inRow;
        }
    }
    return c;
}

} // namespace

QStringList tableDelimiters(int16_t family)
{
    if (family == 2)
        return {QStringLiteral("；"), QStringLiteral(";")};
    return {QStringLiteral("、"), QStringLiteral("，"), QStringLiteral(",")};
}

QString tableSampleData()
{
    // Eight rows of six fields. Some lines end in a delimiter and so leave their last field empty,
    // and one cell holds "＆" twice to show three stacked lines.
    const QStringList lines = {
        QStringLiteral("氏名、よみがな、性別、メールアドレス、連絡先、備考"),
        QStringLiteral("青木　陽子、あおき　ようこ、女、aoki@example.jp、03-0000-1101、幹事"),
        QStringLiteral("石田　健一、いしだ　けんいち、男、ishida@example.jp、045-000-1102、"),
        QStringLiteral("上野　真理、うえの　まり、女、ueno@example.jp、06-0000-1103、遅れて参加"),
        QStringLiteral("江口　拓也、えぐち　たくや、男、eguchi@example.jp、052-000-1104、"),
        QStringLiteral("小川　優子、おがわ　ゆうこ、女、ogawa@example.jp、011-000-1105、会計＆受付担当＆名札作成"),
        QStringLiteral("加藤　誠、かとう　まこと、男、kato@example.jp、092-000-1106、"),
        QStringLiteral("木村　花子、きむら　はなこ、女、kimura@example.jp、022-000-1107、写真係"),
    };
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString tooManyRowsMessage()
{
    return QStringLiteral("表の行数が") + QString::number(kMaxTableRows)
           + QStringLiteral(" 行を超えるため、表の作成ができません。");
}

QString tooManyFieldsMessage(int row)
{
    return QString::number(row) + QStringLiteral("行目のデータ数が列数を越えています。");
}

TableDataCheck checkTableData(const QString& text, int16_t family, Prompter& prompter)
{
    // The verdict starts as Cancelled, and the refusals by count return it that way, with rows and
    // columns at 0 but the cleaned text already filled in. Again comes solely from confirming the
    // message about empty data.
    TableDataCheck r;
    r.cleaned = text;
    if (text.trimmed().isEmpty()) {
        r.verdict = prompter.okCancelBox(QStringLiteral("表のデータを入力して下さい。")) ? TableDataVerdict::Again
                                                                                         : TableDataVerdict::Cancelled;
        return r;
    }
    const QStringList delimiters = tableDelimiters(family);
    // The text box of this platform ends lines with LF alone; stored data keeps
    // the CR LF of documents made elsewhere.
    QString normalised = stripBreaks(text);
    // The order matters: pairs become LF first, then lone CRs, and last every LF becomes CR LF.
    // Expanding LF while pairs were still present would turn CR LF into CR CR LF.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QChar(CR), QChar(LF));
    normalised.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // The appended break closes the last row so that it is counted; the outer breaks were stripped
    // before, so no blank row appears at either end.
    r.cleaned = dropTrailingDelimiters(normalised + QStringLiteral("\r\n"), delimiters);
    const Counts c = countRowsAndColumns(r.cleaned, delimiters);
    if (c.rows > kMaxTableRows) {
        prompter.messageBox(tooManyRowsMessage());
        return r;
    }
    if (c.columns > kMaxTableColumns) {
        prompter.messageBox(QStringLiteral("表の列数が") + QString::number(kMaxTableColumns)
                            + QStringLiteral(" を超えるため、表の作成ができません。"));
        return r;
    }
    if (c.rows == 0 || c.columns == 0) {
        prompter.messageBox(QStringLiteral("データ形式が正しくありません。"));
        return r;
    }
    r.rows = int16_t(c.rows);
    r.columns = int16_t(c.columns);
    r.verdict = TableDataVerdict::Accepted;
    return r;
}

TableParse parseTableCells(const QString& data, int16_t family, int16_t columns, int16_t rows)
{
    TableParse p;
    p.cells.rows = rows;
    p.cells.columns = columns;
    // All cells exist from the start as empty strings, so short or absent rows need no filling and
    // at() finds every cell of the grid.
    p.cells.cells = QStringList(qsizetype(rows) * columns);
    if (rows < 1 || columns < 1)
        return p;
    const QStringList delimiters = tableDelimiters(family);
    int row = 0, column = 0;
    // Text beyond the last wanted row is ignored rather than reported, unlike surplus fields.
    for (qsizetype i = 0; i < data.size() && row < rows; ++i) {
        const QChar ch = data.at(i);
        if (isBreak(ch)) {
            ++row;
            column = 0;
            if (i + 1 < data.size() && isBreak(data.at(i + 1)) && data.at(i + 1) != ch)
                ++i;
        } else if (delimiters.contains(ch)) {
            ++column;
            // With 2 columns, "a,b" followed by "c,d,e" reaches column 2 at the second comma of
            // the second line and reports row 2.
            if (column >= columns) {
                p.tooLongRow = int16_t(row + 1);
                return p;
            }
        } else {
            p.cells.cells[row * columns + column] += ch;
        }
    }
    return p;
}

int textUnits(const QString& line)
{
    int units = 0;
    // Steps by whole characters, so one stored in several QChars is measured once. "AB漢" gives 1 +
    // 1 + 2 = 4.
    for (qsizetype i = 0; i < line.size();) {
        const qsizetype n = chars::lengthAt(line, i);
        units += chars::isHalfWidth(chars::baseOf(line.mid(i, n))) ? 1 : 2;
        i += n;
    }
    return units;
}

QStringList cellLines(const QString& cell) { return cell.split(QChar(kCellLineBreak)); }

void placeTableLines(TableBlock& t)
{
    int32_t x = 0;
    for (int c = 1; c <= t.colCount && c < TableBlock::ColumnLines; ++c) {
        TableLine& l = t.columns[c];
        // A width of 0 means not sized yet; the default is written into the line, not just used
        // for the sum. Widths 40, 60 and 50 give the positions 0, 40 and 100.
        if (l.colWidth == 0)
            l.colWidth = t.colWidth;
        l.colPos = int16_t(std::clamp<int32_t>(x, INT16_MIN, INT16_MAX));
        x += l.colWidth;
    }
    int32_t y = 0;
    for (int r = 1; r <= t.rowCount && r < TableBlock::RowLines; ++r) {
        TableLine& l = t.rows[r];
        if (l.rowHeight == 0)
            l.rowHeight = t.rowHeight;
        l.rowPos = int16_t(std::clamp<int32_t>(y, INT16_MIN, INT16_MAX));
        y += l.rowHeight;
    }
}

void autoSizeTable(TableBlock& t, const TableCells& cells, double width)
{
    const int columns = std::min<int>(t.colCount, TableBlock::ColumnLines - 1);
    const int rows = std::min<int>(t.rowCount, TableBlock::RowLines - 1);
    std::vector<double> u(columns + 1, 0.0);
    bool anyText = false;
    for (int c = 1; c <= columns; ++c) {
        double widest = 0;
        bool hasText = false;
        for (int r = 1; r <= rows && r <= cells.rows && c <= cells.columns; ++r) {
            const QString& cell = cells.at(r - 1, c - 1);
            hasText = hasText || !cell.isEmpty();
            // Relative width of a line: its units stretched by the character spacing, plus 1 and
            // the margin. Four units with spacing 50 and margin 1 give 1.5 * 4 + 1 + 1 = 8.
            for (const QString& line : cellLines(cell))
                widest = std::max(widest, (t.charSpacing / 100.0 + 1) * textUnits(line) + 1 + t.colMargin);
        }
        // A column without text still weighs 1, so it stays narrow but visible, and the total is 0
        // only when there are no columns.
        u[c] = hasText ? widest : 1.0;
        anyText = anyText || hasText;
    }
    double U = 0;
    for (int c = 1; c <= columns; ++c)
        U += u[c];
    if (U <= 0)
        throw std::runtime_error("table without width");
    for (int c = 1; c <= columns; ++c) {
        // Each column gets its share of the table width: weights 6 and 18 at width 240 give 60 and
        // 180. A value that does not fit int16_t throws, and buildTable then restores the page.
        const auto w = toInt16Checked(u[c] / U * width);
        if (!w)
            throw std::overflow_error("column width");
        t.columns[c].colWidth = *w;
    }
    if (anyText) {
        // `e` is the width of two units, one full-width character. Width 240 over a total of 24
        // gives e = 20, so fontSize 200 in tenths; a rowMargin of 50 makes the row 30 high, and
        // one extra line makes it 50. The font never falls below 10, one pixel. In a table without
        // text, font and row heights stay as they were.
        const double e = 2 * width / U;
        t.fontSize = float(std::max(10.0, e * 10));
        const auto h = toInt16Checked(e * t.rowMargin / 100.0 + e);
        if (!h)
            throw std::overflow_error("row height");
        t.rowHeight = std::max<int16_t>(1, *h);
        // A row whose cells break their lines with "＆" grows by one character
        // unit per extra line, so the stacked lines stay inside their row.
        for (int r = 1; r <= rows; ++r) {
            const auto grown = toInt16Checked(t.rowHeight + e * t.rows[r].extraLines);
            if (!grown)
                throw std::overflow_error("row height");
            t.rows[r].rowHeight = *grown;
        }
    }
    // Comes last, as positions are sums of the sizes set above.
    placeTableLines(t);
}

TableExtent tableExtent(const TableBlock& t)
{
    // Uses the same fallback for unsized lines as placeTableLines, but leaves the block unchanged.
    TableExtent e;
    for (int c = 1; c <= t.colCount && c < TableBlock::ColumnLines; ++c)
        e.width += t.columns[c].colWidth != 0 ? t.columns[c].colWidth : t.colWidth;
    for (int r = 1; r <= t.rowCount && r < TableBlock::RowLines; ++r)
        e.height += t.rows[r].rowHeight != 0 ? t.rows[r].rowHeight : t.rowHeight;
    return e;
}

} // namespace ramidoku
