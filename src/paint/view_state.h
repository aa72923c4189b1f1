#pragma once
// The view of the layout pane: its size for the paper, its magnification and
// origin, and where item output goes (the pane, a printer page or a bitmap).

#include <QColor>
#include <QPoint>
#include <QSize>
#include <cstdint>

namespace ramidoku {

class JpegPassThrough;

// The values of ViewState::DrawSuppress: what the pane draws. The card-sheet
// settings hold the pane still while they are open, since the page is about to change.
enum DrawSuppressLevel : int16_t { DrawAll = 0, DrawGridOnly = 1, DrawNothing = 2 };

struct ViewState {
    int16_t PaneWidthPx = 0;
    int16_t PaneHeightPx = 0;
    float MmPerPixel = 0.0f;
    int16_t PaneAvailHeight = 0;
    float ViewScale = 1.0f;
    QPoint ViewOrigin{0, 0};
    int16_t ZoomActive = 0;
    int16_t DrawSuppress = DrawAll; // a DrawSuppressLevel
    int32_t SelectionColour = 0x0000FF;
    bool tableSettingsPanelVisible = false; // picHyouSettei
    bool tableStyleDetailVisible = false; // picHyouStyleDetail
};

enum class OutputTarget { Pane, Device, Bitmap };

// Set by the print job and the relief renderer for the length of their pass.
struct OutputState {
    OutputTarget target = OutputTarget::Pane;
    double deviceWidth = 0; // device page size in device pixels
    double deviceHeight = 0;
    int printScale = 100; // per cent
    bool mirror = false;
    bool turn180 = false;
    // Device output: the most dots per inch a picture is decoded at, at its
    // printed size. 0: the device's own resolution (a printer's dots); a PDF
    // keeps 600 unless told otherwise; infinity keeps every pixel of the file.
    double pictureDpi = 0;
    // A PDF that takes JPEG files as they are: a photo drawn at every pixel
    // and unclipped is drawn as the stand-in of its file.
    JpegPassThrough* jpegFiles = nullptr;
    bool onScreen() const { return target == OutputTarget::Pane; }
    bool device() const { return target == OutputTarget::Device; }
};

// Model colours are 0x00BBGGRR, red in the low byte.
inline QColor modelColour(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline int32_t toModelColour(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

} // namespace ramidoku
