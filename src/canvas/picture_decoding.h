#pragma once
// Decoding pictures for drawing: how many pixels a picture needs on its output
// (never more than the output can show: the pane's pixels, a printer's dots, a
// PDF's resolution at the picture's printed size), and the decoding of a
// page's pictures on every core ahead of the page loop that draws them.
#include "paint/view_state.h"
#include "document/layout_document.h"

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace ramidoku {

// How one picture is decoded for one drawing.
struct PictureDecode {
    QString path;
    // Screen copy: smooth-scaled to exactly `size`, kept in the screen copies.
    // Otherwise the fewest pixels of at least `size` the decoder gives (a JPEG
    // its own 1/2, 1/4 or 1/8), or every pixel when `size` is the file's own.
    bool screenCopy = false;
    QSize size;
    bool operator==(const PictureDecode&) const = default;
};

// The decode of a picture of `source` pixels drawn `W` × `H` painter units on
// `p` (whose transform maps them onto the device) for output `out`.
PictureDecode pictureDecodeFor(const QString& path, QSize source, int W, int H, const QPainter& p,
                               const OutputState& out);

// The picture's pixels for `d`: from the page's decoding ahead when it planned
// `d`, else decoded here. A null image when the file cannot be decoded within
// the limit.
QImage decodeForDrawing(const PictureDecode& d);

// The number of threads pictures are decoded on; 0 (the default) is one for
// each core this process may run on.
void setPictureDecodeThreads(int threads);
int pictureDecodeThreads();

// While it lives, the pictures among the first `count` items of `doc`, as
// `p` will draw them with `view` and `out`, are decoded on worker threads in
// page order, a few pictures ahead of the drawing; the thread that draws takes
// a picture not yet begun itself rather than wait. One page's decoding is
// active at a time (a page drawn inside it, a flood fill's backdrop, decodes
// its own pictures as it reaches them).
class PictureDecodeAhead {
public:
    // `drawn` says whether the page loop will draw item `index` itself.
    PictureDecodeAhead(const LayoutDocument& doc, qsizetype count, const QPainter& p, const ViewState& view,
                       const OutputState& out, const std::function<bool(qsizetype index)>& drawn);
    ~PictureDecodeAhead();
    PictureDecodeAhead(const PictureDecodeAhead&) = delete;
    PictureDecodeAhead& operator=(const PictureDecodeAhead&) = delete;

    // How many pictures were planned (tests, benchmarks).
    int planned() const;

    struct Plan;

private:
    std::shared_ptr<Plan> plan_;
};

} // namespace ramidoku
