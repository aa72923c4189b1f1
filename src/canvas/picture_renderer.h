#pragma once
// The picture branch of item output: the image in its proportions, one-colour
// pictures in their ink, the crop frame with its clip shape, shadows and blurred
// edges, the outline and, on the pane, the selection frame.
#include "canvas/item_renderer.h"
#include "canvas/picture_decoding.h"

#include <optional>

namespace ramidoku {

// A crop frame in device pixels, relative to the picture's top-left corner.
struct CropFrame {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const CropFrame&) const = default;
};

// The default crop frame: `drawMode` per cent of the picture (0 read as 100), centred.
CropFrame defaultCropFrame(int16_t drawMode, int width, int height);

// Draws picture `it` (its crop already at the view scale) into the device frame of `d`.
// A new crop frame is written into `it`.
void drawPicture(QPainter& p, LayoutItem& it, const ItemDeviceSetup& d, const ViewState& view, const OutputState& out);

// The decode the drawing of picture `it` on `p` will ask for, found without
// drawing; nothing when it will decode no picture (no file, a code).
std::optional<PictureDecode> pictureDecodeOf(const LayoutItem& it, const QPainter& p, const ViewState& view,
                                             const OutputState& out);

// The dashed frame the pane shows around a chosen picture (or code) whose device
// frame is X0, Y0, Wd, Hd, kept inside the pane.
void drawSelectionFrame(QPainter& p, int X0, int Y0, int Wd, int Hd, const ViewState& view);

// After a drawing of `drawn` gave a clipped picture its first crop frame, the
// stored item keeps it (in pane pixels), so later drawings and edits use it.
void keepNewCropFrame(LayoutItem& stored, const LayoutItem& drawn, double viewScale);

} // namespace ramidoku
