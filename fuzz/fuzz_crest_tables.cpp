// The crest catalogue tables "QCRBun.ZEk" and "QCRMei.ZEk" from a crest medium:
// the same bytes read as either table.
#include "fuzz_readers.h"

#include "crest/crest_tables.h"
#include "document/record_codec.h"

#include <vector>

namespace ramidoku::fuzz {

void readCrestTables(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        std::vector<CrestCategory> categories;
        decodeBunruiTable(bytes, categories);
    } catch (const RecordFormatError&) {}
    try {
        std::vector<CrestName> names;
        decodeNameTable(bytes, names);
    } catch (const RecordFormatError&) {}
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readCrestTables)
