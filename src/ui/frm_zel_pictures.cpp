// The main window's picture commands: placing a picture in a dragged frame, the
// picture settings of the selection and editing in the paint program.
#include "ui/frm_zel.h"

#include "canvas/picture_commands.h"
#include "platform/paint_program.h"
#include "ui/frm_gazou_kaiten.h"
#include "ui/frm_zukei_set.h"
#include "ui/pic_out.h"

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
    MsPaintJikkou(*session_, view(), paint, folders_.pictureWorkFolder());
    setEditingEnabled(true);
    Show_Layout();
}

} // namespace ramidoku
