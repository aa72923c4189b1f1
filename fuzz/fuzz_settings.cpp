// The initial-settings file "InitParam.zei": read it and start from it the way
// the window and `compose` do (paper table, initial paper, size text).
#include "fuzz_readers.h"

#include "app/initial_settings.h"
#include "app/paper_commands.h"
#include "app/paper_table.h"
#include "document/layout_document.h"
#include "document/record_codec.h"

namespace ramidoku::fuzz {

void readSettings(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    InitialSettings init = InitialSettings::shipped();
    try {
        decodeInitialSettings(bytes, init);
    } catch (const RecordFormatError&) {
        // Read as far as it goes; the program starts from what was read.
    }
    PaperTable paper(init);
    LayoutDocument doc;
    SetInitValue(paper, init, doc);
    init.charSizeText();
    encodeInitialSettings(init);
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readSettings)
