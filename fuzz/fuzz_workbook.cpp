// A workbook (.xlsx, .ods, .xls) as a guest list comes: its bytes read into the
// sheets and the chosen sheet's cells, then what the guest list takes of them.
// The first byte chooses the sheet, so hidden and later sheets are read too.
#include "fuzz_readers.h"

#include "workbook/workbook.h"

namespace ramidoku::fuzz {

void readWorkbook(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString choice = data[0] % 4 == 0 ? QString() : QString::number(data[0] % 4);
    const workbook::WorkbookRead read = workbook::readWorkbook(bytes, choice);
    if (!read.book)
        return;
    qsizetype characters = 0;
    for (const auto& row : read.book->sheet.rows)
        for (const workbook::Cell& c : row)
            characters += c.text.size() + c.reading.size();
    (void)characters;
    (void)workbook::offeredSheets(read.book->sheets);
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readWorkbook)
