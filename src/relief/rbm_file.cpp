/*
 * Packs a work bitmap into an 8-bit Windows bitmap file and unpacks it again. encodeRbm writes
 * rows from the top in one fixed layout; decodeRbm is looser, taking rows from the bottom and a
 * later pixel offset too, but it gives nothing for another depth, for compression or for a file
 * too short for its own header. The two file functions only add the disk on either side.
 */
#include "relief/rbm_file.h"

#include "document/atomic_file.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <limits>

namespace ramidoku {
namespace {

// The two headers and 257 four-byte table entries add up to RbmPixelOffset: 14 + 40 + 1028 = 1082.
constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;

void put16(char* p, uint16_t v) { qToLittleEndian(v, p); }
void put32(char* p, uint32_t v) { qToLittleEndian(v, p); }
uint16_t get16(const char* p) { return qFromLittleEndian<uint16_t>(p); }
uint32_t get32(const char* p) { return qFromLittleEndian<uint32_t>(p); }

} // namespace

QByteArray encodeRbm(const WorkBitmap& bm)
{
    const int64_t dataSize = bm.dataSize();
    // The zero fill matters: the header fields and the last table entry skipped below rely on it.
    QByteArray out(qsizetype(RbmPixelOffset + dataSize), '\0');
    char* p = out.data();

    p[0] = 'B';
    p[1] = 'M';
    put32(p + 2, uint32_t(dataSize + RbmPixelOffset));
    // bytes 6–9: the two reserved words stay zero
    put32(p + 10, RbmPixelOffset);

    char* info = p + FileHeaderSize;
    put32(info + 0, InfoHeaderSize);
    put32(info + 4, uint32_t(bm.width()));
    put32(info + 8, uint32_t(-bm.height())); // negative: rows from the top
    put16(info + 12, 1); // planes
    put16(info + 14, 8); // bits per pixel
    put32(info + 16, 0); // no compression
    put32(info + 20, uint32_t(dataSize));
    // resolution, colours used and important colours: zero, the whole table counts

    char* table = p + FileHeaderSize + InfoHeaderSize;
    for (int i = 0; i < 256; ++i) {
        const QRgb c = bm.palette[i];
        table[4 * i + 0] = char(qBlue(c));
        table[4 * i + 1] = char(qGreen(c));
        table[4 * i + 2] = char(qRed(c));
        table[4 * i + 3] = 0;
    }
    // entry 256 stays zero

    if (dataSize > 0)
        std::memcpy(p + RbmPixelOffset, bm.data(), size_t(dataSize));
    return out;
}

std::optional<WorkBitmap> decodeRbm(const QByteArray& bytes)
{
    // Covers every header and table read below, so those need no checks of their own.
    if (bytes.size() < RbmPixelOffset)
        return std::nullopt;
    const char* p = bytes.constData();
    if (p[0] != 'B' || p[1] != 'M')
        return std::nullopt;
    const uint32_t offset = get32(p + 10);
    const char* info = p + FileHeaderSize;
    // The cast to int32_t brings back the sign, and the wider type lets −2^31 be negated; that
    // height is then refused as above the int limit.
    const int64_t rawWidth = int32_t(get32(info + 4));
    const int64_t rawHeight = int32_t(get32(info + 8));
    if (get32(info) != InfoHeaderSize || get16(info + 14) != 8 || get32(info + 16) != 0 || rawWidth <= 0
        || rawHeight == 0 || offset < RbmPixelOffset)
        return std::nullopt;
    const bool topDown = rawHeight < 0;
    const int64_t height = topDown ? -rawHeight : rawHeight;
    // The header's size is checked against the file before anything is
    // allocated for it: a damaged header must not ask for gigabytes. Width and
    // height are below 2^31, so this arithmetic cannot overflow.
    const int64_t stride = (rawWidth + 3) & ~int64_t(3);
    if (height > std::numeric_limits<int>::max() || stride > std::numeric_limits<int>::max()
        || int64_t(offset) + stride * height > int64_t(bytes.size()))
        return std::nullopt;

    WorkBitmap bm(static_cast<int>(rawWidth), static_cast<int>(height));
    // The row copies use the bitmap's own stride, so it must agree with the size checked against
    // the file.
    if (bm.dataSize() != stride * height)
        return std::nullopt;
    const char* table = p + FileHeaderSize + InfoHeaderSize;
    // The casts to uchar keep bytes above 127 from turning negative where char is signed.
    for (int i = 0; i < 256; ++i)
        bm.palette[i] = qRgb(uchar(table[4 * i + 2]), uchar(table[4 * i + 1]), uchar(table[4 * i + 0]));
    for (int y = 0; y < height; ++y) {
        // In a bottom-up file of 3 rows, row 0 of the bitmap comes from file row 2.
        const int srcRow = topDown ? y : height - 1 - y;
        std::memcpy(bm.row(y), p + offset + int64_t(srcRow) * bm.stride(), size_t(bm.stride()));
    }
    return bm;
}

bool writeRbmFile(const QString& path, const WorkBitmap& bm) { return writeFileAtomically(path, encodeRbm(bm)); }

std::optional<WorkBitmap> readRbmFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeRbm(f.readAll());
}

} // namespace ramidoku
