/*
 * Builds a tab-separated listing of the page for display as text: a blank line, a summary of
 * counts and paper size, the selected item numbers, another blank line, the column titles and then
 * one row for each item. Nothing in the document is changed. Small helpers format the values a
 * plain number would not show well, and the rows rely on the item accessors, which give defaults
 * where an item holds no details of its own.
 */
#include "document/layout_param_view.h"

#include "charcode/numeric.h"

#include <cmath>
#include <limits>

namespace ramidoku {
namespace {

// Hexadecimal the way the listing always showed colours: upper case, no leading
// zeros, negative values as their 32-bit pattern.
QString hex(int32_t v) { return QString::number(static_cast<uint32_t>(v), 16).toUpper(); }

QString degrees(float radians)
{
    // A document from anywhere may hold any bit pattern here: an angle that is
    // no number, or none an integer can hold, is listed as the real it is.
    const double value = double(radians) * 180.0 / 3.14159265;
    // The range is tested before toInt32 so that only a finite value within the integer range
    // reaches it. An angle of 1e9 radians comes to about 5.7e10 degrees, fails the test and is
    // listed as 5.72958e+10.
    if (std::isfinite(value) && std::abs(value) < double(std::numeric_limits<int32_t>::max()))
        return QString::number(toInt32(value));
    return QString::number(value);
}

QString charColumn(const LayoutItem& it)
{
    // Anything but a character shows ZK here, even if its text is set, since that text may be
    // something else, such as a picture's path.
    if (!it.is(ItemKind::Char))
        return QStringLiteral("ZK");
    // A half-width or full-width space would leave the column looking blank, so both are shown as
    // SP.
    if (it.text == QStringLiteral(" ") || it.text == QStringLiteral("　"))
        return QStringLiteral("SP");
    return it.text;
}

} // namespace

QStringList layoutParamLines(const LayoutDocument& doc, const QList<int16_t>& selectedItems)
{
    QStringList lines;
    lines << QString();
    // The selection count comes from the list passed in, while the 選択 column below prints each
    // item's own `selected` field, so the two agree only if the caller keeps them in step.
    lines << QStringLiteral("\t文字数=%1,  選択文字数=%2,  文字枠数=%3,  用紙（横）=%4,  用紙（縦）=%5")
                 .arg(doc.ItemCount())
                 .arg(selectedItems.size())
                 .arg(doc.FrameCount)
                 .arg(doc.PaperWidthMm)
                 .arg(doc.PaperHeightMm);
    QString sel = QStringLiteral("\t選択文字； ");
    // The numbers are printed as given, without looking the items up, and each is followed by a
    // separator: 3 and 7 give "3,  7,  ", with the last comma kept.
    for (int16_t index : selectedItems)
        sel += QString::number(index) + QStringLiteral(",  ");
    lines << sel;
    lines << QString();
    // These 31 titles pair by position with the 31 values in `cols` below. Add, drop or move an
    // entry in both lists together, or the later columns stand under the wrong titles. The
    // untitled entry before the table columns has an empty value to match it in each row.
    static const QStringList header = {QStringLiteral("  NO"),
                                       QStringLiteral("種類"),
                                       QStringLiteral("文字名"),
                                       QStringLiteral("選択"),
                                       QStringLiteral("x"),
                                       QStringLiteral("y"),
                                       QStringLiteral("W"),
                                       QStringLiteral("H"),
                                       QStringLiteral("縦書"),
                                       QStringLiteral("正体"),
                                       QStringLiteral("行数"),
                                       QStringLiteral("サイズ"),
                                       QStringLiteral("文字間"),
                                       QStringLiteral("行間隔"),
                                       QStringLiteral("行番号"),
                                       QStringLiteral("回転"),
                                       QStringLiteral("描画色"),
                                       QStringLiteral("定型枠"),
                                       QStringLiteral("線幅"),
                                       QStringLiteral("線種"),
                                       QStringLiteral("モード"),
                                       QStringLiteral("塗潰"),
                                       QStringLiteral("塗潰色"),
                                       QStringLiteral("初期角"),
                                       QStringLiteral("終了角"),
                                       QStringLiteral("B/I"),
                                       QStringLiteral("NO"),
                                       QStringLiteral("書体"),
                                       QString(),
                                       QStringLiteral("    表データ"),
                                       QStringLiteral("表ＮＯ")};
    lines << header.join(u'\t');
    // item() counts from 1 and throws outside its range, hence the start at 1 and the inclusive
    // end. An empty page yields the titles and no rows.
    for (int i = 1; i <= doc.ItemCount(); ++i) {
        const LayoutItem& it = doc.item(i);
        // The last two values are the owning table and the table number. A cell with ownerTable 2
        // shows 2 in both; a table item with ownerTable 0 and tableNo 2 shows 0 and then 2. A
        // character outside tables and without a block shows 0 in both.
        const QStringList cols = {
            QStringLiteral("  ") + QString::number(i), QString::number(it.kind), charColumn(it),
            QString::number(it.selected), QString::number(it.x), QString::number(it.y), QString::number(it.w),
            QString::number(it.h), QString::number(it.vertical), QString::number(it.upright),
            it.lineCountSpec().toDisplayString(), it.sizeSpec().toDisplayString(), QString::number(it.charSpacing),
            QString::number(it.lineSpacing), QString::number(it.outlined), QString::number(it.rotation), hex(it.color),
            QString::number(it.frameNo), QString::number(it.shape().lineWidth), QString::number(it.shape().lineStyle),
            QString::number(it.shape().drawMode), QString::number(it.shape().fillStyle), hex(it.shape().fillColor),
            degrees(it.startAngle()), degrees(it.endAngle()), QString::number(it.fontStyle), QString::number(i),
            it.fontName, QString(), QString::number(it.ownerTable),
            // A cell shows the number of the table it belongs to, which its own
            // copy of the table's block said before cells stopped carrying one.
            QString::number(it.isTableCell() ? it.ownerTable : it.table().tableNo)};
        lines << cols.join(u'\t');
    }
    return lines;
}

} // namespace ramidoku
