// A photo's JPEG file as a PDF takes it whole: its markers walked to the frame
// header, and its bytes kept to what draws the picture.
#include "fuzz_readers.h"

#include "paint/jpeg_pass_through.h"

#include <QFile>
#include <QSize>
#include <QTemporaryDir>

namespace ramidoku::fuzz {

void readJpegHeader(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray drawn = JpegPassThrough::drawingBytes(bytes);
    // What is kept is itself a JPEG laid out as one, and kept again whole.
    if (!drawn.isEmpty() && JpegPassThrough::drawingBytes(drawn) != drawn)
        __builtin_trap();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        f.write(bytes);
    }
    (void)JpegPassThrough::embeddable(path, QSize(64, 64));
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readJpegHeader)
