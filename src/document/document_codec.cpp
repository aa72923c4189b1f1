#include "document/document_codec.h"

#include "document/exact_text.h"
#include "document/record_fields.h"

#include <cstring>

namespace ramidoku {

namespace {

void writeDocument(RecordWriter& w, const LayoutDocument& doc)
{
    // Characters the code page lacks are stored as 〓 with what they stand for
    // in a spare string (document/exact_text.h); a page without them is written
    // exactly as it always was.
    QString lost;
    const StoredWording wording = storedWordingOf(doc, lost);
    w(doc.VersionText);
    w(wording.wording);
    if (doc.Items.isEmpty()) {
        w(int16_t(0));
    } else {
        w(int16_t(1));
        w(int32_t(doc.Items.size()));
        w(int32_t(1));
        // Items mostly share one table block; encode each distinct block once.
        const TableBlock* lastBlock = nullptr;
        QByteArray lastBlockBytes;
        qsizetype lastBlockSize = 0;
        for (const LayoutItem& original : doc.Items) {
            const std::optional<LayoutItem> stored = storedFormOf(original, lost);
            const LayoutItem& item = stored ? *stored : original;
            fields::visitItemHead(w, item);
            // A cell is written with the empty block every plain character
            // carries: a copy of its table's block (data text and all) in each
            // of a table's cells made a file grow with the square of the table.
            const TableBlock* block = item.isTableCell() ? &TableBlock::empty() : &item.table();
            if (block != lastBlock) {
                RecordWriter bw(w.mode());
                fields::visit(bw, *block);
                w.absorbFindings(bw);
                lastBlockSize = bw.size();
                lastBlockBytes = bw.takeBytes();
                lastBlock = block;
            }
            w.raw(lastBlockBytes.constData(), lastBlockSize);
            if (stored && block == &item.table())
                lastBlock = nullptr; // the copy's block goes with it
            w(item.ownerTable);
            w.flushIfFull();
        }
    }
    const std::array<int32_t, 3> paper{doc.PaperIndex, doc.PaperWidthMm, doc.PaperHeightMm};
    w(paper);
    w(doc.ItemCount());
    w(doc.FrameCount);
    fields::visit(w, doc.Printer);
    w(doc.LayoutAreaHeight);
    fields::visit(w, doc.Engrave);
    fields::visit(w, doc.Seal);
    fields::visit(w, doc.Grid);
    w(doc.PaperColour);
    w(wording.spare);
    if (!lost.isEmpty())
        w.noteUnencodable(lost);
}

} // namespace

DocumentFindings scanDocument(const LayoutDocument& doc)
{
    RecordWriter w(RecordWriter::Mode::Measure);
    writeDocument(w, doc);
    return {w.unencodable(), w.overlong(), w.size()};
}

EncodedDocument encodeDocument(const LayoutDocument& doc)
{
    // Sized exactly first: the buffer is allocated once and never moved, where
    // growing it would copy and touch fresh memory two or three times over.
    const DocumentFindings found = scanDocument(doc);
    RecordWriter w;
    w.reserve(found.size);
    writeDocument(w, doc);
    EncodedDocument out;
    out.unencodable = w.unencodable();
    out.overlong = w.overlong();
    out.bytes = w.takeBytes();
    return out;
}

bool encodeDocumentTo(const LayoutDocument& doc, const RecordWriter::Sink& sink)
{
    RecordWriter w;
    w.streamTo(sink, kStreamPieceBytes);
    writeDocument(w, doc);
    return w.finish();
}

LayoutDocument decodeDocument(const QByteArray& bytes)
{
    RecordReader r(bytes);
    return decodeDocument(r);
}

LayoutDocument decodeDocument(RecordReader& r)
{
    LayoutDocument doc;
    r(doc.VersionText);
    r(doc.Wording);
    QList<VariantArray::Dim> dims;
    const qsizetype count = r.arrayHeader(dims, 1, kEmptyItemBytes);
    if (count > 32767)
        throw RecordFormatError("too many items");
    doc.Items.resize(count);
    std::shared_ptr<const TableBlock> lastBlock;
    QByteArray lastBlockBytes;
    ItemDetails details;
    const LayoutItem* previous = nullptr;
    for (LayoutItem& item : doc.Items) {
        r.keepFrom();
        details = ItemDetails();
        fields::visitItemHead(r, item, details);
        // A block byte for byte equal to the previous item's decodes to the same
        // block, so it is shared instead of read again.
        const qsizetype size = lastBlockBytes.size();
        if (size > 0 && r.available(size) == size
            && std::memcmp(r.current(), lastBlockBytes.constData(), size_t(size)) == 0) {
            r.skip(size);
        } else {
            const qsizetype start = r.position();
            auto block = std::make_shared<TableBlock>();
            fields::visit(r, *block);
            lastBlockBytes = r.bytesSince(start);
            lastBlock = (*block == TableBlock::empty()) ? nullptr : std::move(block);
        }
        r(item.ownerTable);
        // Files written before cells lost their copies still hold them; nothing
        // reads a cell's block, so the page keeps none and writes none back.
        details.table = item.isTableCell() ? nullptr : lastBlock;
        if (std::as_const(details.spare)[kExactTextSpare].startsWith(u'R')) {
            item.setDetails(details);
            restoreExactText(item);
            lastBlockBytes.clear(); // the block may now hold the exact data
            previous = &item;
            continue;
        }
        // Neighbours mostly carry the same details (the characters of a block):
        // they share one copy.
        if (previous && previous->details().identical(details))
            item.shareDetailsOf(*previous);
        else
            item.setDetails(details);
        previous = &item;
    }
    r.keepFrom();
    std::array<int32_t, 3> paper{};
    r(paper);
    doc.PaperIndex = paper[0];
    doc.PaperWidthMm = paper[1];
    doc.PaperHeightMm = paper[2];
    int16_t itemCount = 0;
    r(itemCount);
    // The item count says how many array elements are in use; more than the array
    // holds cannot be right.
    if (itemCount < 0 || itemCount > count)
        throw RecordFormatError("item count does not match the items");
    doc.Items.resize(itemCount);
    r(doc.FrameCount);
    fields::visit(r, doc.Printer);
    r(doc.LayoutAreaHeight);
    fields::visit(r, doc.Engrave);
    fields::visit(r, doc.Seal);
    fields::visit(r, doc.Grid);
    r(doc.PaperColour);
    r(doc.DocSpare);
    restoreExactWording(doc);
    return doc;
}

} // namespace ramidoku
