#pragma once
// JPEG files a PDF holds as they are: a photo that reaches a PDF at every pixel
// and unclipped is not decoded and encoded again. The page draws a small
// stand-in picture in its place; once the PDF is written, each stand-in's
// picture object is replaced by the file's own JPEG bytes, which the reader
// decodes exactly as we would have.
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace ramidoku {

class JpegPassThrough {
public:
    // A JPEG file a PDF can hold whole: 8-bit samples, grey or colour (not
    // CMYK), baseline or progressive, and the pixel size `size` (what the
    // picture reader saw). False for anything else, which is drawn as usual.
    static bool embeddable(const QString& path, QSize size);

    // The picture to draw (with lossless image rendering) where the file goes.
    // The same file gives the same stand-in, so a PDF holds it once.
    QImage standIn(const QString& path);
    bool isEmpty() const { return files_.isEmpty(); }
    int files() const { return int(files_.size()); }

    // Rewrites the PDF file `pdf` with each stand-in's picture replaced by its
    // file. False, and the PDF left as it was, when the file is not laid out as
    // expected or a JPEG file cannot be read: the page must then be drawn
    // again without stand-ins.
    bool embedInto(const QString& pdf) const;

    // The JPEG file's bytes a PDF takes: the segments that decode the picture
    // (tables, frame, scans, the JFIF and Adobe headers, the colour profile),
    // without what does not draw: Exif and XMP (camera, GPS position),
    // comments, other applications' blocks, and any bytes after its end.
    // Empty when the bytes are not laid out as a JPEG file.
    static QByteArray drawingBytes(const QByteArray& jpeg);

private:
    QStringList files_;
    QHash<QString, QImage> standIns_;
};

} // namespace ramidoku
