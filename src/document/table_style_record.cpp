#include "document/table_style_record.h"

#include "document/record_fields.h"

namespace ramidoku {
namespace {

template <typename Io, typename R> void visitStyle(Io& io, R& s)
{
    io(s.lineWidth); io(s.outerLineWidth); io(s.align); io(s.lineColor); io(s.outerLineColor);
    io(s.outerHLinesOnly); io(s.hLinesOnly); io(s.fillColor); io(s.colMargin); io(s.spare1);
    io(s.textColor); io(s.spare2); io(s.rowMargin); io(s.rowFillColor); io(s.rowFillStart);
    io(s.rowFillStep); io(s.rowFillOn); io(s.charSpacing); io(s.fontName); io(s.textBold);
    io(s.textItalic);
    fields::visitLines(io, s.columns);
    fields::visitLines(io, s.rows);
    io(s.trailing);
}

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
