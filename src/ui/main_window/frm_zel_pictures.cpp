// The main window's picture commands: placing a picture in a dragged frame, the
// picture settings of the selection and editing in the paint program.
#include "ui/main_window/frm_zel.h"
#include "ui/main_window/frm_zel_p.h"

#include "canvas/picture_commands.h"
#include "platform/button_captions.h"
#include "platform/paint_program.h"
#include "ui/dialogs/frm_gazou_kaiten.h"
#include "ui/dialogs/frm_zukei_set.h"
#include "ui/main_window/pic_out.h"

namespace ramidoku {

void FrmZel::drawPicture(const DragRect& d, int selectedBefore)
{
    FrmGazouKaiten dialog(*d_->prompter, d_->folders.root(), d_->folders.pictureWorkFolder(), this);
    const std::optional<LayoutItem> item = placePicture(
        *d_->prompter, [&dialog] { return dialog.run(); }, d, view(), d_->figureStyle,
        placingClipSize(d_->settings.defaultShape));
    if (addDrawnItem(item, selectedBefore))
        enterEditMode();
}

void FrmZel::cmdGazouTrim_Click()
{
    WidgetFigureSettingsDialog dialog(this, *d_->prompter, d_->settings.showToolTips == 1);
    ramidoku::cmdGazouTrim_Click(*d_->session, d_->figureStyle, dialog, [this] { enterEditMode(); });
}

void FrmZel::cmdMsPaint_Click()
{
    SystemPaintProgram paint;
    // The window stays usable while the picture is being painted, except for the
    // commands that would change the page under the edit.
    setEditingEnabled(false);
    d_->paintRunning = true;
    const PaintEdit edit = MsPaintJikkou(*d_->session, view(), paint, d_->folders.pictureWorkFolder());
    d_->paintRunning = false;
    setEditingEnabled(true);
    if (edit.handedOff) {
        // The program handed the copy to an instance already running and the
        // painting is still to come: each save of the copy comes onto the page.
        const QString copy = edit.copy;
        d_->paintWatch = std::make_unique<PaintCopyWatch>(copy, [this, copy] {
            runCommand([this, copy] {
                if (takeRepaintedCopy(*d_->session, view(), copy))
                    redrawPage();
            });
        });
    }
    redrawPage();
}

bool FrmZel::endWaitsForPaint()
{
    if (!d_->paintRunning)
        return false;
    // Ending now would sweep away the work folder with the copy being painted.
    d_->prompter->confirmBox(QStringLiteral("「Paint」で画像を編集中です。\r\n"
                                            "「Paint」を終了してから、もう一度終了して下さい。"),
                             kCaptionOk, QString());
    return true;
}

} // namespace ramidoku
