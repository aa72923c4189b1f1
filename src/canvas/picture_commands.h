#pragma once
// The picture commands without their widgets: placing a picture in a dragged
// frame, choosing and turning a picture file (the picture dialog "回転画像"),
// editing a picture in the paint program, and the picture settings of the
// selection ("枠の形状、影").
#include "canvas/figure_settings.h"
#include "canvas/pane_gestures.h"
#include "document/document_fwd.h"
#include "paint/view_state.h"
#include "platform/paint_program.h"

#include <QImage>
#include <QList>
#include <functional>
#include <optional>

namespace ramidoku {

// The clip size a new picture is made for: the default style's `drawMode`, or
// 100 when that style has no clip shape.
int placingClipSize(const ShapeStyle& initialDefault);

// The dragged frame fitted to the picture's proportions (the dragged height kept
// for an upright picture, the width otherwise), then grown about its centre so
// that a crop frame of `clipSize` per cent covers what was dragged.
DragRect fitPlacedPicture(DragRect d, QSize picture, int clipSize);

// Placing a picture in the dragged frame `d` (pane device pixels, normalised):
// asks for the file through `choosePicture` (the picture dialog; empty when
// nothing was chosen) until one is given or the user stops, then makes the item
// in the fitted frame with `style` and the file as its text. Nothing when the
// user stopped ("画像の描画を中止します。").
std::optional<LayoutItem> placePicture(Prompter& ask, const std::function<QString()>& choosePicture, DragRect d,
                                       const ViewState& view, const ShapeStyle& style, int clipSize);

// The picture dialog: the file chooser's filter and the folder it opens in.
QString pictureFileFilter();
QString pictureStartFolder(const QString& programFolder);

// What the dialog does with the chosen file.
enum class ChosenPictureStep {
    Empty, // the dialog closes with an empty result
    Result, // the dialog closes with `path` (an earlier turned or edited copy)
    Previews, // the four turned previews of `image` are shown
};
struct ChosenPicture {
    ChosenPictureStep step = ChosenPictureStep::Empty;
    QString path;
    QImage image;
};
// The checks on the chosen name (nothing: the chooser was cancelled).
ChosenPicture acceptChosenPicture(Prompter& ask, const std::optional<QString>& chosen);

// The 150-pixel preview of `image` turned by `angle`.
QImage turnPreview(const QImage& image, int angle);

// OK of the picture dialog: 0 degrees gives the file itself; 90, 180 and 270 a
// turned copy within `limit` pixels, saved as a bitmap in `workFolder`. Empty
// after a failure, whose message has been shown.
QString turnChosenPicture(Prompter& ask, const QString& path, int angle, int limit, const QString& workFolder);

// How an edit in the paint program ended.
struct PaintEdit {
    bool done = false; // the picture now shows the copy
    QString copy; // the copy given to the paint program
    // The program came back at once with the copy untouched: it handed the file
    // to an instance already running, where the painting is still to come.
    bool handedOff = false;
};
// A program that returns sooner than this without saving handed the file on.
constexpr int kPaintHandOffMs = 5000;

// "MS ペイント": the first selected picture edited in the paint program as a copy
// in `workFolder`; once the program has ended, the picture shows the copy in its
// own proportions. Takes its undo steps.
PaintEdit MsPaintJikkou(DocumentSession& s, const ViewState& view, PaintProgram& paint, const QString& workFolder);

// A save of the copy that came after the paint program returned: the picture
// that shows `copy` takes its new proportions, as one undo step, whatever is
// selected. False when no picture shows it any more.
bool takeRepaintedCopy(DocumentSession& s, const ViewState& view, const QString& copy);

// "枠の形状、影": the settings dialog for the selection, in its picture mode
// when a picture is selected. `showEditHint` is called when nothing fits.
// Returns true when the document changed.
bool cmdGazouTrim_Click(DocumentSession& s, ShapeStyle& currentFigure, FigureSettingsDialog& dialog,
                        const std::function<void()>& showEditHint = {});

// The picture part of the settings dialog (fraGazouSettei) as values.
struct GazouControls {
    int clipShape = 0; // optClip(1..3): 矩形, 丸矩形, 楕円; 0 none of them ticked
    int edgeEffect = 0; // optSotoWaku(0..2): しない, 影を付ける, 外枠をぼかす
    int shadowSize = 0; // sldKageSize
    int frameWidth = 0; // cboGazouWakuW, 0 to 10
    bool operator==(const GazouControls&) const = default;
};
GazouControls gazouControlsFromStyle(const ShapeStyle& style);
// Writes the controls into `style`. A clip shape the dialog does not offer (none,
// circle) shows no option ticked, and is kept until the user ticks one; a tick
// on "矩形" then gives a picture without a clip shape its first crop frame.
void gazouControlsIntoStyle(const GazouControls& c, ShapeStyle& style);
QStringList gazouFrameWidthChoices(); // "0" to "10"
constexpr int MaxShadowSize = 100; // the slider's range is 0 to this
QList<ControlText> gazouSetCaptions();
QList<ControlText> gazouSetToolTips();

} // namespace ramidoku
