#pragma once
// Rendering one item's relief image (CreateRittaiGazou): the item is drawn in
// black into a work bitmap at the resolution its relief look asks for, every
// pixel of its shape is numbered by its ring from the edge, the colour table
// turns ring numbers into the look, and the bitmap is written as an ".RBM" file.
#include "document/layout_document.h"
#include "paint/view_state.h"
#include "platform/prompter.h"
#include "relief/work_bitmap.h"

#include <QRectF>
#include <QString>
#include <optional>

namespace ramidoku {

// Past this many pixels in either direction the user is asked whether to go on.
inline constexpr int ReliefSizeLimit = 2000;

// The question asked for an image larger than the limit; the image height in
// pixels follows the text.
QString reliefSizeMessage(int imageHeight);
// True for "続行", false for "中止".
bool confirmReliefSize(Prompter& prompter, int imageHeight);

// "RG" + item index + ".RBM".
QString reliefImageFileName(int index);

// Work-bitmap pixels per pane pixel: the resolution (dots per millimetre) times
// the paper height in millimetres over the pane height in pixels.
float reliefScale(int32_t reliefId, int32_t paperHeightMm, int paneHeightPx);

// A written relief image and where it lies on the page.
struct ReliefImage {
    int index = 0; // the item, counted from 1
    QString path; // the ".RBM" file
    float scale = 0; // image pixels per pane pixel
    QRectF paneRect; // the area the image covers, in pane pixels of the normal view
    int rings = 0; // n, the deepest ring
};

struct ReliefRender {
    bool cancelled = false; // "中止" was chosen: the print stops
    std::optional<ReliefImage> image; // nothing when no file was written
};

// The work bitmap of `item` at `scale`, its shape in value 0 on 255, before any
// ring is peeled. `paneOrigin` receives the pane point (normal view) that the
// bitmap's top-left pixel shows.
WorkBitmap drawReliefWorkBitmap(const LayoutItem& item, float scale, const ViewState& view,
                                QPointF* paneOrigin = nullptr);

// CreateRittaiGazou: renders item `index` of `doc` into `fileName`. `view` gives
// the pane height the item's coordinates belong to (PaneHeightPx; when that is 0,
// as without a window, the document's stored pane height, else 640); it is not
// changed. No file is written, and a stale one of that name is removed, when the
// item draws no pixel at all; such an item prints as it is.
ReliefRender CreateRittaiGazou(const LayoutDocument& doc, int index, const QString& fileName, const ViewState& view,
                               Prompter& prompter);

} // namespace ramidoku
