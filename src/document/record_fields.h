/*
 * Defines the byte layout of the stored records as templates that hand one member after another to
 * io. The record's type picks the visit overload; nested records go through visit again, and a
 * table's columns and rows through visitLines. Nothing in the bytes names a field or marks where a
 * record ends, so adding, removing or reordering a line here makes existing files read wrongly
 * from that point on.
 */
#pragma once
// Field order of every stored record, written once and used for both reading and
// writing: `io` is a RecordWriter (records passed const) or a RecordReader.
#include "document/carried_records.h"
#include "document/layout_item.h"
#include "document/record_codec.h"

#include <type_traits>

namespace ramidoku::fields {

// Ignores const, so one template accepts the const record of a writer and the mutable one of a
// reader.
template <typename R, typename T>
concept RecordOf = std::is_same_v<std::remove_const_t<R>, T>;

template <typename Io, typename R>
requires RecordOf<R, ShapeStyle>
void visit(Io& io, R& s)
{
    // The member's declared type picks the io overload and with it the width, 2 bytes for int16_t
    // and 4 for int32_t. Changing a type in the struct therefore changes the format too.
    io(s.lineColor);
    io(s.lineWidth);
    io(s.lineStyle);
    io(s.drawMode);
    io(s.fillStyle);
    io(s.fillColor);
    io(s.cornerRadius);
    io(s.polyMode);
    io(s.clipShape);
    io(s.pictureFrameWidth);
    io(s.shadowSize);
    io(s.crop);
    io(s.options);
    io(s.scale);
}

template <typename Io, typename R>
requires RecordOf<R, MarkInfo>
void visit(Io& io, R& m)
{
    io(m.markOn);
    io(m.markText1);
    io(m.markText2);
}

template <typename Io, typename R>
requires RecordOf<R, TableLine>
void visit(Io& io, R& l)
{
    io(l.colPos);
    io(l.rowPos);
    io(l.colWidth);
    io(l.rowHeight);
    io(l.colWhiteText);
    io(l.rowWhiteText);
    io(l.fillColor);
    io(l.colAlign);
    io(l.rowAlign);
    io(l.extraLines);
    io(l.lineCells);
    io(l.colBold);
    io(l.rowBold);
}

// Stores no count: reading fills the entries the container already has, so it must hold as many as
// were written. The TableLine overload has to stand above this template, because
// argument-dependent lookup does not search the fields namespace.
template <typename Io, typename Lines> void visitLines(Io& io, Lines& lines)
{
    for (auto& l : lines)
        visit(io, l);
}

template <typename Io, typename R>
requires RecordOf<R, TableBlock>
void visit(Io& io, R& t)
{
    io(t.colCount);
    io(t.rowCount);
    io(t.colWidth);
    io(t.rowHeight);
    io(t.lineWidth);
    io(t.outerLineWidth);
    io(t.align);
    io(t.tableWord1);
    io(t.rowMargin);
    io(t.fontSize);
    io(t.textColor);
    io(t.charSpacing);
    visitLines(io, t.columns);
    visitLines(io, t.rows);
    io(t.dataText);
    io(t.editIndex);
    io(t.tableNo);
    io(t.cells);
    io(t.tableWord3);
    io(t.fillColor);
    io(t.colMargin);
    io(t.lineColor);
    io(t.outerLineColor);
    io(t.hLinesOnly);
    io(t.outerHLinesOnly);
    io(t.rowFillColor);
    io(t.rowFillStart);
    io(t.rowFillStep);
    io(t.rowFillOn);
    io(t.fontName);
    io(t.textBold);
    io(t.textItalic);
    io(t.styleName);
    io(t.delimiter);
}

// Item fields before the table block: the item's own, and those it keeps in its
// details (`d`, the item's details when writing, a reader's scratch copy).
template <typename Io, typename R, typename D>
requires RecordOf<R, LayoutItem> && RecordOf<D, ItemDetails>
void visitItemHead(Io& io, R& i, D& d)
{
    io(i.x);
    io(i.y);
    io(i.w);
    io(i.h);
    io(i.rotation);
    io(i.vertical);
    io(i.text);
    // A font name such as "ＭＳ 明朝" encodes to 9 bytes and takes 11 here with its count.
    io(i.fontName);
    io(i.fontStyle);
    io(i.color);
    io(i.outlined);
    io(i.selected);
    io(i.kind);
    // The details' fields lie between the item's own, so both are visited in one pass. When
    // reading, the caller still has to put d into the item; nothing here does.
    visit(io, d.shape);
    io(d.startAngle);
    io(d.endAngle);
    io(i.frameNo);
    io(i.upright);
    io(d.lineCountSpec);
    io(d.sizeSpec);
    io(i.charSpacing);
    io(i.lineSpacing);
    io(i.tinted);
    io(i.printMark);
    io(i.reliefId);
    visit(io, d.mark);
    io(d.spare);
}

// Writing, and the tests' field-by-field encodings.
template <typename Io> void visitItemHead(Io& io, const LayoutItem& i) { visitItemHead(io, i, i.details()); }

template <typename Io, typename R>
requires RecordOf<R, PrinterSetup>
void visit(Io& io, R& p)
{
    io(p.colorMode);
    io(p.copies);
    io(p.deviceName);
    io(p.orientation);
    io(p.prnSpare);
    io(p.printQuality);
    io(p.zoom);
    io(p.paperSizeCorrection);
    io(p.paperSize);
    io(p.paperWidth);
    io(p.paperHeight);
    io(p.prnExtra);
    io(p.upsideDown);
    io(p.mirror);
}

template <typename Io, typename R>
requires RecordOf<R, EngraveSetup>
void visit(Io& io, R& e)
{
    io(e.params);
    io(e.machineName);
    io(e.turn90);
    io(e.turn180);
    io(e.mirror);
    io(e.portName);
    io(e.outerFrame);
    io(e.outside);
    io(e.engList);
    io(e.options);
}

template <typename Io, typename R>
requires RecordOf<R, SealSetup>
void visit(Io& io, R& s)
{
    io(s.sealMode);
    io(s.sealOption);
    io(s.sealSize1);
    io(s.sealSize2);
    io(s.sealSize3);
    io(s.sealSize4);
    io(s.sealSize5);
    io(s.sealSize6);
}

template <typename Io, typename R>
requires RecordOf<R, GridSettings>
void visit(Io& io, R& g)
{
    // Even a field appended at the end is not harmless: on an older file the reader would take the
    // bytes of whatever follows for it.
    io(g.gridShown);
    io(g.gridSpacing);
    io(g.gridColor);
    io(g.gridColorMajor);
    io(g.gridSnap);
}

} // namespace ramidoku::fields
