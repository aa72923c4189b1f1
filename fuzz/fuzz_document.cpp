// A document file from anywhere: read it, list it as the "DEBUG" view and
// `dump` do, and write it again.
#include "fuzz_readers.h"

#include "document/document_codec.h"
#include "document/layout_param_view.h"
#include "document/record_codec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace ramidoku::fuzz {

void readDocument(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // A file is read through a small window; it must give what the whole bytes give.
    std::optional<LayoutDocument> streamed;
    try {
        qsizetype at = 0;
        RecordReader r(
            [&](char* into, qsizetype max) {
                const qsizetype n = std::min<qsizetype>({max, 97, bytes.size() - at});
                std::memcpy(into, bytes.constData() + at, size_t(n));
                at += n;
                return n;
            },
            bytes.size(), 64);
        streamed = decodeDocument(r);
    } catch (const RecordFormatError&) {}
    try {
        const LayoutDocument doc = decodeDocument(bytes);
        // Compared as written back: a NaN angle is not equal to itself.
        const QByteArray written = encodeDocument(doc).bytes;
        if (!streamed || encodeDocument(*streamed).bytes != written)
            std::abort(); // the streamed read refused or changed a document the whole bytes give
        streamed.reset();
        QList<int16_t> selected;
        for (int i = 1; i <= doc.ItemCount(); ++i)
            if (doc.item(i).selected == 1)
                selected.append(int16_t(i));
        layoutParamLines(doc, selected);
    } catch (const RecordFormatError&) {
        // A damaged file is refused; that is the wanted outcome, whichever way it is read.
        if (streamed)
            std::abort();
    }
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readDocument)
