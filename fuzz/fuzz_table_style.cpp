// A table style file of "TableStyle": read it and write it back.
#include "fuzz_readers.h"

#include "document/record_codec.h"
#include "document/table_style_record.h"

namespace ramidoku::fuzz {

void readTableStyle(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        encodeTableStyle(decodeTableStyle(bytes));
    } catch (const RecordFormatError&) {}
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readTableStyle)
