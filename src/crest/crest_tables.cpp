/*
 * Turns the two crest tables into bytes and back. Each field list is a template that takes the
 * record writer or the reader as its callable, so both directions visit the same fields in the
 * same order. One builder per table serves both the encoder and the file writer, which check the
 * size first because the builder does not.
 */
#include "crest/crest_tables.h"

#include "document/atomic_file.h"
#include "document/record_codec.h"

#include <QFile>

namespace ramidoku {
namespace {

// Field order of a category record; one list for reading and writing.
template <typename Rec, typename F> void categoryFields(Rec& r, F&& f)
{
    // This order is the file layout; moving a line would make existing files read wrongly.
    f(r.name);
    f(r.reading);
    f(r.firstCrest);
    f(r.row);
    f(r.firstPage);
    f(r.fontFile);
    f(r.face);
}

template <typename Rec, typename F> void nameFields(Rec& r, F&& f)
{
    f(r.name);
    f(r.reading);
}

// The writer gathers its findings while encoding, so ask only after the last record.
bool clean(const RecordWriter& w) { return w.unencodable().isEmpty() && !w.overlong(); }

RecordWriter bunruiWriter(const QList<CrestCategory>& categories)
{
    RecordWriter w;
    CrestCategory header;
    header.firstCrest = int16_t(categories.size());
    categoryFields(std::as_const(header), w);
    for (const CrestCategory& c : categories)
        categoryFields(c, w);
    const CrestCategory empty;
    // The header and n categories are already written, so padding starts at n + 1: with 2
    // categories, indices 3 to 300 add 298 empty records, 301 in all.
    for (qsizetype i = categories.size() + 1; i < kCrestCategoryRecords; ++i)
        categoryFields(empty, w);
    return w;
}

RecordWriter nameWriter(const QList<CrestName>& names)
{
    RecordWriter w;
    w(int16_t(1));
    w(int32_t(kCrestNameRecords));
    w(int32_t(0));
    CrestName header;
    header.name = QString::number(names.size());
    nameFields(std::as_const(header), w);
    for (const CrestName& n : names)
        nameFields(n, w);
    const CrestName empty;
    for (qsizetype i = names.size() + 1; i < kCrestNameRecords; ++i)
        nameFields(empty, w);
    return w;
}

} // namespace

QByteArray encodeBunruiTable(const QList<CrestCategory>& categories)
{
    if (categories.size() > kCrestMaxCategories)
        return {};
    return bunruiWriter(categories).takeBytes();
}

QByteArray encodeNameTable(const QList<CrestName>& names)
{
    if (names.size() > kCrestMaxCrests)
        return {};
    return nameWriter(names).takeBytes();
}

bool writeBunruiFile(const QString& path, const QList<CrestCategory>& categories)
{
    if (categories.size() > kCrestMaxCategories)
        return false;
    const RecordWriter w = bunruiWriter(categories);
    return clean(w) && writeFileAtomically(path, w.bytes());
}

bool writeNameFile(const QString& path, const QList<CrestName>& names)
{
    if (names.size() > kCrestMaxCrests)
        return false;
    const RecordWriter w = nameWriter(names);
    return clean(w) && writeFileAtomically(path, w.bytes());
}

int decodeBunruiTable(const QByteArray& bytes, std::vector<CrestCategory>& table)
{
    table.assign(kCrestCategoryRecords, CrestCategory());
    RecordReader r(bytes);
    int whole = 0;
    try {
        for (CrestCategory& c : table) {
            categoryFields(c, r);
            // Reached only when all seven fields were read: bytes that end inside record 3 give 3,
            // for records 0 to 2.
            ++whole;
        }
    } catch (const RecordFormatError&) {
        // Cut short: what was read stays, the rest of the table is empty.
    }
    return whole;
}

bool decodeNameTable(const QByteArray& bytes, std::vector<CrestName>& table)
{
    table.assign(kCrestNameRecords, CrestName());
    RecordReader r(bytes);
    try {
        int16_t dims = 0;
        r(dims);
        if (dims != 1)
            return false;
        int32_t count = 0;
        int32_t lowerBound = 0;
        // Read only to step past them; the table size is already fixed above.
        r(count);
        r(lowerBound);
    } catch (const RecordFormatError&) {
        return false;
    }
    // A separate try, because a cut in the header fails the call while a cut in the names does
    // not.
    try {
        for (CrestName& n : table)
            nameFields(n, r);
    } catch (const RecordFormatError&) {
        // Cut short: the names read so far are kept.
    }
    return true;
}

} // namespace ramidoku
