#pragma once
// The work bitmap of a relief image: 8 bits per pixel, rows from the top, each
// row padded to a multiple of 4 bytes, with its own colour table. Pixel values
// are colour-table indices: 0 the item's shape, 255 the background, 1 … 254 ring
// numbers.
#include "relief/relief_palette.h"

#include <QImage>
#include <cstdint>
#include <vector>

namespace ramidoku {

class WorkBitmap {
public:
    WorkBitmap() = default;
    // Cleared to 255 (background), with the work bitmap's own colour table.
    WorkBitmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return stride_; }
    bool isNull() const { return width_ <= 0 || height_ <= 0; }
    // Bytes of pixel data, padding included.
    int64_t dataSize() const { return int64_t(stride_) * height_; }

    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* row(int y) { return pixels_.data() + int64_t(y) * stride_; }
    const uint8_t* row(int y) const { return pixels_.data() + int64_t(y) * stride_; }
    uint8_t at(int x, int y) const { return row(y)[x]; }

    ReliefPalette palette;

    // A painter target over the same bytes, read as grey levels: black paints
    // value 0, white 255. Valid while this bitmap lives and is not resized.
    QImage paintSurface();

    // The image as the colour table shows it. With `clearBackground`, value 255
    // is transparent, so the image can lie over the paper and other items.
    QImage toImage(bool clearBackground) const;

    static int strideFor(int width) { return (width + 3) & ~3; }

private:
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace ramidoku
