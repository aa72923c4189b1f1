#include "document/layout_item.h"

namespace ramidoku {

QString RecVariant::toDisplayString() const
{
    switch (type) {
    case Empty:
    case Null:
        return QString();
    case Int16:
    case Int32:
    case Byte:
        return QString::number(intValue);
    case Currency:
        return QString::number(double(intValue) / 10000.0);
    case Boolean:
        return intValue ? QStringLiteral("True") : QStringLiteral("False");
    case Single:
        return QString::number(float(realValue));
    case Double:
    case Date:
        return QString::number(realValue);
    case String:
        return text;
    }
    return QString();
}

const TableBlock& TableBlock::empty()
{
    static const TableBlock block;
    return block;
}

TableBlock& LayoutItem::editTable()
{
    // Copy on write: a block shared with other items or with undo snapshots is
    // copied before it changes. Blocks are always created non-const, so casting
    // away const on the sole owner is sound.
    if (!table_ || table_.use_count() > 1)
        table_ = std::make_shared<TableBlock>(table());
    return const_cast<TableBlock&>(*table_);
}

bool LayoutItem::operator==(const LayoutItem& o) const
{
    auto fields = [](const LayoutItem& i) {
        return std::tie(i.x, i.y, i.w, i.h, i.rotation, i.vertical, i.text, i.fontName, i.fontStyle,
                        i.color, i.outlined, i.selected, i.kind, i.shape, i.startAngle, i.endAngle,
                        i.frameNo, i.upright, i.lineCountSpec, i.sizeSpec, i.charSpacing, i.lineSpacing,
                        i.tinted, i.printMark, i.reliefId, i.mark, i.spare, i.ownerTable);
    };
    if (fields(*this) != fields(o))
        return false;
    return table_ == o.table_ || table() == o.table();
}

} // namespace ramidoku
