// The main window's picture commands: placing a picture in a dragged frame, the
// picture settings of the selection and editing in the paint program.
#include "ui/main_window/frm_zel.h"

#include "canvas/picture_commands.h"
#include "platform/button_captions.h"
#include "platform/paint_program.h"
#include "ui/dialogs/frm_gazou_kaiten.h"
#include "ui/dialogs/frm_zukei_set.h"
#include "ui/main_window/pic_out.h"

namespace ramidoku {

void FrmZel::drawPicture(const DragRect& d, int selectedBefore)
{
    FrmGazouKaiten dialog(*prompter_, folders_.root(), folders_.pictureWorkFolder(), this);
    const std::optional<LayoutItem> item = placePicture(
        *prompter_, [&dialog] { return dialog.run(); }, d, view(), figureStyle_,
        placingClipSize(settings_.defaultShape));
    if (addDrawnItem(item, selectedBefore))
        enterEditMode();
}

void FrmZel::cmdGazouTrim_Click()
{
    WidgetFigureSettingsDialog dialog(this, *prompter_, settings_.showToolTips == 1);
    ramidoku::cmdGazouTrim_Click(*session_, figureStyle_, dialog, [this] { enterEditMode(); });
}

void FrmZel::cmdMsPaint_Click()
{
    SystemPaintProgram paint;
    // The window stays usable while the picture is being painted, except for the
    // commands that would change the page under the edit.
    setEditingEnabled(false);
    paintRunning_ = true;
    const PaintEdit edit = MsPaintJikkou(*session_, view(), paint, folders_.pictureWorkFolder());
    paintRunning_ = false;
    setEditingEnabled(true);
    if (edit.handedOff) {
        // The program handed the copy to an instance already running and the
        // painting is still to come: each save of the copy comes onto the page.
        const QString copy = edit.copy;
        paintWatch_ = std::make_unique<PaintCopyWatch>(copy, [this, copy] {
            runCommand([this, copy] {
                if (takeRepaintedCopy(*session_, view(), copy))
                    redrawPage();
            });
        });
    }
    redrawPage();
}

bool FrmZel::endWaitsForPaint()
{
    if (!paintRunning_)
        return false;
    // Ending now would sweep away the work folder with the copy being painted.
    prompter_->confirmBox(QStringLiteral("「Paint」で画像を編集中です。\r\n"
                                         "「Paint」を終了してから、もう一度終了して下さい。"),
                          kCaptionOk, QString());
    return true;
}

} // namespace ramidoku
