// A document file from anywhere: read it, list it as the "DEBUG" view and
// `dump` do, and write it again.
#include "fuzz_readers.h"

#include "document/document_codec.h"
#include "document/layout_param_view.h"
#include "document/record_codec.h"

namespace ramidoku::fuzz {

void readDocument(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const LayoutDocument doc = decodeDocument(bytes);
        QList<int16_t> selected;
        for (int i = 1; i <= doc.ItemCount(); ++i)
            if (doc.item(i).selected == 1)
                selected.append(int16_t(i));
        layoutParamLines(doc, selected);
        encodeDocument(doc);
    } catch (const RecordFormatError&) {
        // A damaged file is refused; that is the wanted outcome.
    }
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readDocument)
