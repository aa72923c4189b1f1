// Code page 932 text from files and devices: decode any bytes, and encode what
// came out again.
#include "fuzz_readers.h"

#include "charcode/cp932.h"

namespace ramidoku::fuzz {

void readCp932(const uint8_t* data, size_t size)
{
    const QString text = cp932::decode(reinterpret_cast<const char*>(data), qsizetype(size));
    cp932::encode(text);
    cp932::canEncode(text);
    for (const QChar c : text)
        cp932::sjisCode(c.unicode());
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readCp932)
