#pragma once
// The relief image file (".RBM"): a Windows bitmap file of the work bitmap, rows
// from the top, with a 257-entry colour table and the pixels at byte 1082.
//
//   0  "BM"                 2  file size (pixel data + 1082)
//   6  two zero words      10  1082, the offset of the pixels
//  14  40-byte information header: width, −height, 1 plane, 8 bits, pixel data size
//  54  257 × (blue, green, red, 0) — entries 0–255 of the image, entry 256 zero
// 1082 the pixel rows, each padded to a multiple of 4 bytes
#include "relief/work_bitmap.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace ramidoku {

inline constexpr int RbmPixelOffset = 1082;
inline constexpr int RbmPaletteEntries = 257;

QByteArray encodeRbm(const WorkBitmap& bitmap);
std::optional<WorkBitmap> decodeRbm(const QByteArray& bytes);

// Replaces a file of the same name. False when the file cannot be written.
bool writeRbmFile(const QString& path, const WorkBitmap& bitmap);
std::optional<WorkBitmap> readRbmFile(const QString& path);

} // namespace ramidoku
