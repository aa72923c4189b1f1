#include "relief/work_bitmap.h"

namespace ramidoku {

WorkBitmap::WorkBitmap(int width, int height)
    : palette(workBitmapPalette()), width_(width), height_(height), stride_(strideFor(width))
{
    if (width <= 0 || height <= 0) {
        width_ = height_ = stride_ = 0;
        return;
    }
    pixels_.assign(size_t(stride_) * size_t(height_), 255);
}

QImage WorkBitmap::paintSurface()
{
    if (isNull())
        return {};
    // QImage rows are 4-byte aligned too, so the bitmap's own bytes serve as the
    // painter's target and nothing is copied back.
    return QImage(pixels_.data(), width_, height_, stride_, QImage::Format_Grayscale8);
}

QImage WorkBitmap::toImage(bool clearBackground) const
{
    if (isNull())
        return {};
    QImage img(width_, height_, QImage::Format_Indexed8);
    QList<QRgb> colours(palette.begin(), palette.end());
    if (clearBackground)
        colours[255] = qRgba(0, 0, 0, 0);
    img.setColorTable(colours);
    for (int y = 0; y < height_; ++y)
        std::copy_n(row(y), width_, img.scanLine(y));
    return img;
}

} // namespace ramidoku
