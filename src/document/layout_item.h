#pragma once
// One item of a page: a character, a figure, a picture, a table, a template frame,
// a polygon vertex or a fill point.
#include "document/record_types.h"

#include <QSharedData>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <memory>

namespace ramidoku {

enum class ItemKind : int16_t {
    Char = 0,
    TextFrame = 1,
    Rectangle = 2,
    Line = 3,
    HLine = 4,
    VLine = 5,
    Circle = 6,
    Ellipse = 7,
    Sector = 8,
    Arc = 9,
    Table = 10,
    RoundRect = 11,
    Picture = 12,
    PolygonFirst = 13,
    PolygonVertex = 14,
    PolygonLast = 15,
    FillPoint = 16
};

struct ShapeStyle {
    int32_t lineColor = 0;
    int32_t lineWidth = 0;
    int16_t lineStyle = 0;
    int16_t drawMode = 0;
    int16_t fillStyle = 0;
    int32_t fillColor = 0;
    int32_t cornerRadius = 0;
    int16_t polyMode = 0;
    int16_t clipShape = 0;
    int16_t pictureFrameWidth = 0;
    int16_t shadowSize = 0;
    std::array<int16_t, 4> crop{};
    SparseStrings<6> options;
    std::array<int16_t, 2> scale{};
    bool operator==(const ShapeStyle&) const = default;
};

struct MarkInfo {
    int16_t markOn = 0;
    QString markText1;
    QString markText2;
    bool operator==(const MarkInfo&) const = default;
};

struct TableLine {
    int16_t colPos = 0;
    int16_t rowPos = 0;
    int16_t colWidth = 0;
    int16_t rowHeight = 0;
    int32_t colWhiteText = 0;
    int32_t rowWhiteText = 0;
    int32_t fillColor = 0;
    QString colAlign;
    QString rowAlign;
    int16_t extraLines = 0;
    VariantArray lineCells;
    int16_t colBold = 0;
    int16_t rowBold = 0;
    bool operator==(const TableLine&) const = default;
};

struct TableBlock {
    static constexpr int ColumnLines = 32;
    static constexpr int RowLines = 82;

    int16_t colCount = 0;
    int16_t rowCount = 0;
    int16_t colWidth = 0;
    int16_t rowHeight = 0;
    int16_t lineWidth = 0;
    int16_t outerLineWidth = 0;
    QString align;
    int16_t tableWord1 = 0;
    int16_t rowMargin = 0;
    float fontSize = 0.0f;
    int32_t textColor = 0;
    int16_t charSpacing = 0;
    std::array<TableLine, ColumnLines> columns;
    std::array<TableLine, RowLines> rows;
    QString dataText;
    int16_t editIndex = 0;
    int16_t tableNo = 0;
    VariantArray cells;
    int16_t tableWord3 = 0;
    int32_t fillColor = 0;
    int16_t colMargin = 0;
    int32_t lineColor = 0;
    int32_t outerLineColor = 0;
    int16_t hLinesOnly = 0;
    int16_t outerHLinesOnly = 0;
    int32_t rowFillColor = 0;
    int16_t rowFillStart = 0;
    int16_t rowFillStep = 0;
    int16_t rowFillOn = 0;
    QString fontName;
    int16_t textBold = 0;
    int16_t textItalic = 0;
    QString styleName;
    int16_t delimiter = 0;
    bool operator==(const TableBlock&) const = default;

    // The block every item starts with; shared, never changed.
    static const TableBlock& empty();
};

// Items whose printMark holds this value guide the eye on the pane and never print.
inline constexpr int32_t GuideOnlyPrintMark = 12345;

// What most items leave as every other item has it: a figure's or picture's
// style, an arc's angles, the wording's specs, the eye mark, the spare strings
// and the table block. An item holds these behind one shared pointer, so the
// characters of a block share one copy until one of them changes it, and a
// character takes a third of the memory it took with the fields inline.
struct ItemDetails {
    ShapeStyle shape;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    RecVariant lineCountSpec;
    RecVariant sizeSpec;
    MarkInfo mark;
    SparseStrings<6> spare;
    std::shared_ptr<const TableBlock> table;

    // Equal as the program compares items (a table block by its contents).
    bool operator==(const ItemDetails& o) const;
    // The same bits in every number and the same table block: what a reader may
    // share without changing a byte written back.
    bool identical(const ItemDetails& o) const;

    static const ItemDetails& none();
};

struct LayoutItem {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int16_t rotation = 0;
    int16_t vertical = 0;
    int16_t fontStyle = 0;
    int16_t outlined = 0;
    QString text;
    QString fontName;
    int32_t color = 0;
    int16_t selected = 0;
    int16_t kind = 0;
    int16_t frameNo = 0;
    int16_t upright = 0;
    int16_t charSpacing = 0;
    int16_t lineSpacing = 0;
    int32_t tinted = 0;
    int32_t printMark = 0;
    int32_t reliefId = 0;
    int16_t ownerTable = 0;

    ItemKind itemKind() const { return static_cast<ItemKind>(kind); }
    bool is(ItemKind k) const { return kind == static_cast<int16_t>(k); }
    // A character the table builder set into one of table `ownerTable`'s cells.
    // Its table block means nothing: the table item's own block is the one
    // every rebuild reads.
    bool isTableCell() const { return ownerTable >= 1 && !is(ItemKind::Table); }

    // The rarely set fields. Each setter leaves the shared details alone when
    // the value is already there, so setting one field on a block's template
    // item does not part it from the items already copied from it.
    const ItemDetails& details() const { return d_ ? d_->details : ItemDetails::none(); }
    ItemDetails& editDetails();
    void setDetails(const ItemDetails& d);
    // For readers: hold the same details as `from`.
    void shareDetailsOf(const LayoutItem& from) { d_ = from.d_; }

    const ShapeStyle& shape() const { return details().shape; }
    ShapeStyle& editShape() { return editDetails().shape; }
    void setShape(const ShapeStyle& s);
    float startAngle() const { return details().startAngle; }
    float endAngle() const { return details().endAngle; }
    void setAngles(float start, float end);
    const RecVariant& lineCountSpec() const { return details().lineCountSpec; }
    void setLineCountSpec(const RecVariant& v);
    const RecVariant& sizeSpec() const { return details().sizeSpec; }
    void setSizeSpec(const RecVariant& v);
    const MarkInfo& mark() const { return details().mark; }
    void setMark(const MarkInfo& m);
    const SparseStrings<6>& spare() const { return details().spare; }
    SparseStrings<6>& editSpare() { return editDetails().spare; }

    // The table block. Most items are not tables, and a table block is 114 lines
    // long, so items share one block until one of them changes it.
    const TableBlock& table() const { return details().table ? *details().table : TableBlock::empty(); }
    TableBlock& editTable();
    void setTable(std::shared_ptr<const TableBlock> block);
    const std::shared_ptr<const TableBlock>& sharedTable() const { return details().table; }
    bool hasOwnTable() const { return details().table != nullptr; }

    bool operator==(const LayoutItem& o) const;

private:
    struct Held : QSharedData {
        ItemDetails details;
    };
    QExplicitlySharedDataPointer<Held> d_;
};

} // namespace ramidoku

// Every member moves by a plain copy of its bytes (Qt's strings, a shared
// pointer), so the page's item list may grow without moving item by item.
Q_DECLARE_TYPEINFO(ramidoku::LayoutItem, Q_RELOCATABLE_TYPE);
