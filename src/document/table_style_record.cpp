/*
 * Turns a table style into packed record bytes and back, and builds the list of styles shipped as
 * templates. Encoding and decoding both run visitStyle, so one list of fields fixes the layout for
 * the two directions. The shipped styles start from TableStyleRecord::defaults(), and all but the
 * first are short Look rows that styleOf lays over it.
 */
#include "document/table_style_record.h"

#include "document/record_fields.h"

namespace ramidoku {
namespace {

// The order of these calls is the byte order of the record. Moving, adding or dropping one changes
// writer and reader together, so a round trip still matches while files already on disk are
// misread. R deduces as const when writing and as mutable when reading.
template <typename Io, typename R> void visitStyle(Io& io, R& s)
{
    io(s.lineWidth);
    io(s.outerLineWidth);
    io(s.align);
    io(s.lineColor);
    io(s.outerLineColor);
    io(s.outerHLinesOnly);
    io(s.hLinesOnly);
    io(s.fillColor);
    io(s.colMargin);
    io(s.spare1);
    io(s.textColor);
    io(s.spare2);
    io(s.rowMargin);
    io(s.rowFillColor);
    io(s.rowFillStart);
    io(s.rowFillStep);
    io(s.rowFillOn);
    io(s.charSpacing);
    io(s.fontName);
    io(s.textBold);
    io(s.textItalic);
    fields::visitLines(io, s.columns);
    fields::visitLines(io, s.rows);
    io(s.trailing);
}

// Both values read the same in either byte order, so they need no rgb().
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0x000000;

} // namespace

TableStyleRecord TableStyleRecord::defaults()
{
    TableStyleRecord s;
    s.align = QStringLiteral("右寄せ");
    s.lineWidth = 1;
    s.outerLineWidth = 5;
    s.lineColor = kBlack;
    s.outerLineColor = kBlack;
    s.hLinesOnly = 0;
    s.outerHLinesOnly = 0;
    s.rowMargin = 100;
    s.colMargin = 2;
    s.fillColor = kWhite;
    s.textColor = kBlack;
    s.charSpacing = 10;
    // The stripe has the table's own fill colour, so striping is on here yet makes no difference
    // until one of the two colours changes.
    s.rowFillOn = 1;
    s.rowFillColor = kWhite;
    s.rowFillStart = 3;
    s.rowFillStep = 1;
    s.textBold = 0;
    s.textItalic = 0;
    s.fontName = QStringLiteral("MSゴシック");
    // Title column 1 and title row 1: no alignment of their own, white fill, no
    // white text, bold.
    TableLine& col = s.columns[1];
    col.colAlign = QString();
    col.fillColor = kWhite;
    col.colWhiteText = 0;
    col.colBold = 1;
    TableLine& row = s.rows[1];
    row.rowAlign = QString();
    row.fillColor = kWhite;
    row.rowWhiteText = 0;
    row.rowBold = 1;
    return s;
}

namespace {

// Colours as the model keeps them: 0x00BBGGRR.
constexpr int32_t rgb(int r, int g, int b) { return int32_t(r | (g << 8) | (b << 16)); }

// Filled by position in shippedTableStyles(), so the members must keep their order, and a new one
// belongs at the end with a default.
struct Look {
    int32_t rule; // rules and outer frame
    int32_t title; // title row (and column) background
    bool whiteTitle; // white text on the title
    int32_t stripe; // striped rows; white: no stripes
    bool hLinesOnly = false;
    int16_t outerWidth = 3;
    int32_t fill = rgb(255, 255, 255);
    bool titleColumn = false; // the first column is a title too
};

TableStyleRecord styleOf(const Look& l)
{
    TableStyleRecord s = TableStyleRecord::defaults();
    s.lineColor = l.rule;
    s.outerLineColor = l.rule;
    s.outerLineWidth = l.outerWidth;
    s.hLinesOnly = l.hLinesOnly ? 1 : 0;
    s.fillColor = l.fill;
    // Every other row below the title, so that a row is easy to follow across.
    const bool striped = l.stripe != rgb(255, 255, 255);
    // A white stripe doubles as the off switch: "青の横罫" passes white and gets 0, "青の縞" passes
    // rgb(220, 235, 255) and gets 1.
    s.rowFillOn = striped ? 1 : 0;
    s.rowFillColor = l.stripe;
    s.rowFillStart = 3;
    s.rowFillStep = 2;
    TableLine& row = s.rows[1];
    row.fillColor = l.title;
    row.rowWhiteText = l.whiteTitle ? 1 : 0;
    row.rowAlign = QStringLiteral("中央");
    row.rowBold = 1;
    TableLine& col = s.columns[1];
    // Without a title column, column 1 takes the table's fill and loses the bold that defaults()
    // gave it, so it blends in with the rest.
    col.fillColor = l.titleColumn ? l.title : l.fill;
    col.colWhiteText = l.titleColumn && l.whiteTitle ? 1 : 0;
    col.colBold = l.titleColumn ? 1 : 0;
    col.colAlign = l.titleColumn ? QStringLiteral("左寄せ") : QString();
    return s;
}

} // namespace

QList<ShippedTableStyle> shippedTableStyles()
{
    const int32_t white = rgb(255, 255, 255);
    // Red sits in the low byte: rgb(0, 64, 128) packs to 0x804000.
    return {
        {kDefaultTableStyleName, TableStyleRecord::defaults()},
        {QStringLiteral("青の縞"), styleOf({rgb(0, 64, 128), rgb(0, 64, 128), true, rgb(220, 235, 255)})},
        {QStringLiteral("青の横罫"), styleOf({rgb(40, 90, 170), rgb(205, 225, 250), false, white, true, 2})},
        {QStringLiteral("茶の縞"), styleOf({rgb(110, 60, 20), rgb(110, 60, 20), true, rgb(245, 235, 215)})},
        {QStringLiteral("茶の見出し列"),
         styleOf({rgb(120, 80, 40), rgb(235, 215, 185), false, rgb(250, 245, 235), false, 3, white, true})},
        {QStringLiteral("グレーの縞"), styleOf({rgb(64, 64, 64), rgb(64, 64, 64), true, rgb(235, 235, 235)})},
        {QStringLiteral("グリーンの縞"), styleOf({rgb(0, 100, 40), rgb(0, 100, 40), true, rgb(225, 245, 225)})},
        {QStringLiteral("赤の見出し"), styleOf({rgb(160, 0, 0), rgb(180, 20, 20), true, rgb(255, 235, 235)})},
        {QStringLiteral("黒の横罫"), styleOf({rgb(0, 0, 0), white, false, white, true, 2})},
    };
}

QByteArray encodeTableStyle(const TableStyleRecord& style)
{
    RecordWriter w;
    visitStyle(w, style);
    return w.takeBytes();
}

TableStyleRecord decodeTableStyle(const QByteArray& bytes)
{
    RecordReader r(bytes);
    TableStyleRecord s;
    visitStyle(r, s);
    return s;
}

} // namespace ramidoku
