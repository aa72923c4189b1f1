// The user's printer offsets file (InitSetup/PrinterOffsets.txt): read as the
// print form and every print read it, and written back as the form keeps it.
#include "fuzz_readers.h"

#include "print/printer_offsets.h"

#include <QFile>
#include <QTemporaryDir>

namespace ramidoku::fuzz {

void readPrinterOffsets(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = PrinterOffsets::pathIn(dir.path());
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    PrinterOffsets offsets;
    QString error;
    if (!offsets.read(path, &error)) {
        // Refused: told by file and line, and nothing kept.
        if (error.isEmpty() || !offsets.all().isEmpty())
            __builtin_trap();
        return;
    }
    for (auto it = offsets.all().cbegin(); it != offsets.all().cend(); ++it) {
        if (!printerOffsetProblem(*it).isEmpty())
            __builtin_trap();
        (void)it->transform(600, 600);
    }
    // What the form writes back reads as the same offsets.
    const QString again = PrinterOffsets::pathIn(dir.path()) + QStringLiteral(".again");
    if (!offsets.write(again))
        return;
    PrinterOffsets back;
    if (!back.read(again) || back.all() != offsets.all())
        __builtin_trap();
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readPrinterOffsets)
