// A guest list as a spreadsheet saved it: its bytes told apart by encoding,
// parsed into rows, mapped onto a template's frames by the default and by a
// --map text carried in the input, and turned into the batch job's records.
#include "fuzz_readers.h"

#include "sheets/guest_list.h"

namespace ramidoku::fuzz {

void readGuestList(const uint8_t* data, size_t size)
{
    // The first line, when it starts with "MAP:", is a --map text; the rest the list.
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString mapText;
    if (bytes.startsWith("MAP:")) {
        const qsizetype end = bytes.indexOf('\n');
        mapText = QString::fromUtf8(bytes.mid(4, end < 0 ? -1 : end - 4));
        bytes = end < 0 ? QByteArray() : bytes.mid(end + 1);
    }
    for (const char* name : {"guests.csv", "guests.tsv"}) {
        const GuestListRead read = ramidoku::readGuestList(bytes, QString::fromLatin1(name));
        if (!read.list)
            continue;
        const QList<int> frames{1, 2, 3};
        const GuestMapping mapping = mapGuestColumns(*read.list, mapText, frames);
        if (!mapping.error.isEmpty() || !mappingProblem(mapText, mapping, frames).isEmpty())
            continue;
        const GuestRecords guests = guestRecords(*read.list, mapping, QStringLiteral("名札横"));
        for (const BatchRecord& r : guests.records)
            (void)batchRecordWording(r);
    }
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readGuestList)
