// A cutting machine's print-data file, as the viewer shows a byte range of it:
// the first eight bytes of the input choose the range, the rest is the file.
#include "fuzz_readers.h"

#include "print/print_data_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>

namespace ramidoku::fuzz {

void readPrintData(const uint8_t* data, size_t size)
{
    int32_t start = 0, end = 0;
    if (size >= 8) {
        std::memcpy(&start, data, 4);
        std::memcpy(&end, data + 4, 4);
        data += 8;
        size -= 8;
    }
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZEL000000.prn"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const PrintDataRange range = readPrintDataRange(path, start, end);
    if (range.lastByte < 0 || range.lastByte > qint64(size))
        __builtin_trap();
    (void)printDataPaneText(range);
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readPrintData)
