#pragma once
// The table style file: one packed record with a table's rules, colours, margins,
// striping and its title column and row.
#include "document/layout_item.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace ramidoku {

struct TableStyleRecord {
    int16_t lineWidth = 0;
    int16_t outerLineWidth = 0;
    QString align;
    int32_t lineColor = 0;
    int32_t outerLineColor = 0;
    int16_t outerHLinesOnly = 0;
    int16_t hLinesOnly = 0;
    int32_t fillColor = 0;
    int16_t colMargin = 0;
    int32_t spare1 = 0;
    int32_t textColor = 0;
    int16_t spare2 = 0;
    int16_t rowMargin = 0;
    int32_t rowFillColor = 0;
    int16_t rowFillStart = 0;
    int16_t rowFillStep = 0;
    int16_t rowFillOn = 0;
    int16_t charSpacing = 0;
    QString fontName;
    int16_t textBold = 0;
    int16_t textItalic = 0;
    std::array<TableLine, TableBlock::ColumnLines> columns;
    std::array<TableLine, TableBlock::RowLines> rows;
    VariantArray trailing; // always written empty
    bool operator==(const TableStyleRecord&) const = default;

    // The built-in style "初期設定スタイル": the panel defaults a new table takes.
    static TableStyleRecord defaults();
};

inline const QString kDefaultTableStyleName = QStringLiteral("初期設定スタイル");

// A style the program ships as a template, under its name.
struct ShippedTableStyle {
    QString name;
    TableStyleRecord style;
};
// The templates a fresh program folder holds: the built-in style first, then a
// few of each colour group of the style list ("青", "茶", "グ" and others).
QList<ShippedTableStyle> shippedTableStyles();

QByteArray encodeTableStyle(const TableStyleRecord& style);
// Throws RecordFormatError when the bytes are not a whole style record.
TableStyleRecord decodeTableStyle(const QByteArray& bytes);

} // namespace ramidoku
