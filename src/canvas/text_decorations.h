#pragma once
// The "　文字修飾" menu: characters bent along an arc, given a drop shadow, set
// white on a black box, turned, and drawn as outlines. Every command works on
// the selection and leaves the page repainted.
#include "canvas/edit_commands.h"
#include "canvas/figure_settings.h"
#include "paint/view_state.h"
#include "text/text_settings.h"

#include <functional>
#include <optional>

namespace ramidoku {

// Check_SelMoji: 0 when nothing selected is a text character, 1 when the
// selection holds text characters only, 3 for text characters and other items.
int16_t Check_SelMoji(const DocumentSession& s);

// The pane check: the message of the first edge the item passes, if any.
std::optional<QString> paneOverflow(const LayoutItem& it, const ViewState& view);
// Check_InPane: true when the item sticks out of the pane; the message is shown.
bool Check_InPane(DocumentSession& s, const ViewState& view, const LayoutItem& it);

// Tensya_Layout: appends the current-item buffer as the last item; it joins the
// selection only when its flag is 1. False when the item array cannot grow.
bool Tensya_Layout(DocumentSession& s);

// Delete_SelectedMoji: removes every selected item (a table with its cells) and
// clears the selection. No backup, repaint or undo step of its own.
void Delete_SelectedMoji(DocumentSession& s, bool replaceFrame = false);

// ---- Arc ----

// The value of pi the arc works with.
inline constexpr double kArcPi = 3.14159265;

// The sweep of frmArcMoji's option 0-7.
double arcSweep(int option);
inline constexpr int kArcDefaultOption = 2;

// frmArcMoji as the command sees it: the sweep chosen with "実　行", or nothing
// after "中　止". `run` is what "実　行" calls with the chosen sweep.
class ArcDialog {
public:
    virtual ~ArcDialog() = default;
    virtual void showModal(const std::function<void(double sweep)>& run) = 0;
};

// ArcMoji: spreads the selected characters at equal angles along an arc of
// sweep `sweep` radians. False when a character would leave the pane; the page
// is then as it was.
bool ArcMoji(DocumentSession& s, const ViewState& view, double sweep);

// mnuArcLayout_Click: the selection checks, the dialog, and one undo step
// however the dialog closed.
CommandResult mnuArcLayout_Click(DocumentSession& s, const ViewState& view, ArcDialog& dialog);

// ---- Shadow ----

struct ShadowChoice {
    QString size = QStringLiteral("5"); // cboKageSize, its text
    int direction = 3; // cboKageHoukou, list position ("右下")
    int32_t colour = 0x9F9F9F; // lblKageColor's background, 0x00BBGGRR
};
QStringList shadowSizeChoices(); // "0" to "100"
// A typed shadow size beyond this (per cent, either way) is refused.
inline constexpr double kMaxShadowSize = 1000;
QStringList shadowDirectionChoices(); // "上", "右上", ... "左上"

// frmKageMoji: nothing when it was left with "中 止".
class ShadowDialog {
public:
    virtual ~ShadowDialog() = default;
    virtual std::optional<ShadowChoice> choose() = 0;
};

// mnuKageMoji_Click.
CommandResult mnuKageMoji_Click(DocumentSession& s, ShadowDialog& dialog);

// ---- Outline ----

// mnuFukuroMoji_Click: the selected items drawn as outlines in the current
// figure settings; then the offer to change the outline's width and colour
// through `dialog` (frmZukeiSet in its outlined-text mode).
CommandResult mnuFukuroMoji_Click(DocumentSession& s, ShapeStyle& currentFigure, FigureSettingsDialog& dialog,
                                  const std::function<void(int index)>& drawItem = {});

// ---- White-out box ----

// The hint shown once the box is made.
QString whiteOutHint();

// mnuKazariwaku_Click(2): the selection becomes white copies on a black box.
CommandResult mnuKazariwaku_Click(DocumentSession& s, const ShapeStyle& currentFigure);

// ---- Rotation ----

QStringList rotationAngleChoices(); // "0" to "180"
inline constexpr int kRotationDefaultAngle = 30;

// mnuKaiten_Click: the selection check and the backup. Done means the rotation
// dialog is to be shown.
CommandResult mnuKaiten_Click(DocumentSession& s);

// cmdKaitenOk_Click: every item selected now takes the angle, clockwise
// negative; the page is repainted. False, with nothing changed, when the angle
// does not fit a rotation.
bool cmdKaitenOk_Click(DocumentSession& s, const QString& angleText, bool clockwise);

} // namespace ramidoku
