// A relief image file (".RBM") in the relief work folder: read it and write it.
#include "fuzz_readers.h"

#include "relief/rbm_file.h"

namespace ramidoku::fuzz {

void readReliefImage(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto bitmap = decodeRbm(bytes))
        encodeRbm(*bitmap);
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readReliefImage)
