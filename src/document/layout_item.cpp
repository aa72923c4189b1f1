/*
 * Holds the comparison and copy-on-write rules for page items. An item keeps its rarely set fields
 * behind one shared pointer, and the table block behind a second one inside it, so a write goes
 * through editDetails() and, for a table, editTable(). The setters compare first and ask for a
 * private copy only when the value differs. Two kinds of equality serve this: operator== compares
 * values, while identical() and the bit helpers decide whether sharing would lose anything.
 */
#include "document/layout_item.h"

#include <bit>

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
        // Currency is held as a whole number of ten-thousandths: 12500 is shown as 1.25.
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

namespace {

// Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to itself, so setting the same NaN
// again does not part shared details.
bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

bool identicalVariant(const RecVariant& a, const RecVariant& b)
{
    return a.type == b.type && a.intValue == b.intValue
           && std::bit_cast<uint64_t>(a.realValue) == std::bit_cast<uint64_t>(b.realValue) && a.text == b.text;
}

} // namespace

bool ItemDetails::operator==(const ItemDetails& o) const
{
    // The same block on both sides needs no comparison of contents, and an item with no block
    // equals one whose block holds only the defaults.
    return shape == o.shape && startAngle == o.startAngle && endAngle == o.endAngle && lineCountSpec == o.lineCountSpec
           && sizeSpec == o.sizeSpec && mark == o.mark && spare == o.spare
           && (table == o.table
               || (table ? *table : TableBlock::empty()) == (o.table ? *o.table : TableBlock::empty()));
}

bool ItemDetails::identical(const ItemDetails& o) const
{
    return table == o.table && shape == o.shape && sameBits(startAngle, o.startAngle) && sameBits(endAngle, o.endAngle)
           && identicalVariant(lineCountSpec, o.lineCountSpec) && identicalVariant(sizeSpec, o.sizeSpec)
           && mark == o.mark && spare == o.spare;
}

const ItemDetails& ItemDetails::none()
{
    static const ItemDetails details;
    return details;
}

ItemDetails& LayoutItem::editDetails()
{
    // Copy on write: details shared with other items or undo snapshots are
    // copied before they change.
    if (!d_)
        d_ = new Held;
    else
        d_.detach();
    return d_->details;
}

void LayoutItem::setDetails(const ItemDetails& d)
{
    // Details that are all defaults are stored as no pointer, which details() reads back as
    // none().
    if (d.identical(ItemDetails::none()))
        d_.reset();
    else
        editDetails() = d;
}

void LayoutItem::setShape(const ShapeStyle& s)
{
    if (!(shape() == s))
        editShape() = s;
}

void LayoutItem::setAngles(float start, float end)
{
    if (!sameBits(startAngle(), start) || !sameBits(endAngle(), end)) {
        ItemDetails& d = editDetails();
        d.startAngle = start;
        d.endAngle = end;
    }
}

void LayoutItem::setLineCountSpec(const RecVariant& v)
{
    if (!identicalVariant(lineCountSpec(), v))
        editDetails().lineCountSpec = v;
}

void LayoutItem::setSizeSpec(const RecVariant& v)
{
    if (!identicalVariant(sizeSpec(), v))
        editDetails().sizeSpec = v;
}

void LayoutItem::setMark(const MarkInfo& m)
{
    if (!(mark() == m))
        editDetails().mark = m;
}

TableBlock& LayoutItem::editTable()
{
    // A block shared with other items or with undo snapshots is copied before it
    // changes. Blocks are always created non-const, so casting away const on
    // the sole owner is sound.
    std::shared_ptr<const TableBlock>& t = editDetails().table;
    // If editDetails() has just copied shared details, the old and new copies both point to this
    // block. The count is then at least 2, so the block is copied too and the other holder keeps
    // its table unchanged.
    if (!t || t.use_count() > 1)
        t = std::make_shared<TableBlock>(t ? *t : TableBlock::empty());
    return const_cast<TableBlock&>(*t);
}

void LayoutItem::setTable(std::shared_ptr<const TableBlock> block)
{
    // Compares pointers, not contents: an equal but separate block still replaces the present one.
    // Passing null gives the item the empty block again.
    if (details().table != block)
        editDetails().table = std::move(block);
}

bool LayoutItem::operator==(const LayoutItem& o) const
{
    auto fields = [](const LayoutItem& i) {
        return std::tie(i.x, i.y, i.w, i.h, i.rotation, i.vertical, i.text, i.fontName, i.fontStyle, i.color,
                        i.outlined, i.selected, i.kind, i.frameNo, i.upright, i.charSpacing, i.lineSpacing, i.tinted,
                        i.printMark, i.reliefId, i.ownerTable);
    };
    if (fields(*this) != fields(o))
        return false;
    // Items sharing their details skip the longer comparison, which could reach into a table's
    // lines.
    return d_ == o.d_ || details() == o.details();
}

} // namespace ramidoku
