// The main window's code commands: a code placed in a dragged frame through
// frmCode, and a code changed by a double-click on it.
#include "ui/main_window/frm_zel.h"
#include "ui/main_window/frm_zel_p.h"

#include "canvas/code_commands.h"
#include "canvas/code_symbols.h"
#include "platform/button_captions.h"
#include "document/document_session.h"
#include "ui/dialogs/frm_code.h"

namespace ramidoku {

void FrmZel::drawCode(const DragRect& d, int selectedBefore)
{
    FrmCode dialog(*d_->prompter, CodeSpec(), this);
    std::optional<LayoutItem> item;
    if (dialog.exec() == QDialog::Accepted && dialog.code()) {
        const LayoutRange dragged = dragToLayout(d, view());
        const LayoutRange frame = codeFrame(dialog.code()->kind, dragged);
        item = makeCodeItem(*dialog.code(), frame, textSettings().font, 0, d_->folders.pictureCopyFolder());
        // Other readers of the document see the code only through its picture:
        // a code without one is not placed.
        if (item->text.isEmpty()) {
            d_->prompter->confirmBox(codeCopyFailedMessage(d_->folders.pictureCopyFolder()), kCaptionOk, QString());
            item.reset();
        } else if (const QString note = codeSizeNote(*item, view().MmPerPixel); !note.isEmpty()) {
            d_->prompter->confirmBox(note, kCaptionOk, QString());
        }
    }
    if (addDrawnItem(item, selectedBefore))
        enterEditMode();
}

bool FrmZel::editSelectedCode()
{
    DocumentSession& s = *d_->session;
    if (s.SelectedItems.size() != 1)
        return false;
    const int16_t index = s.SelectedItems.first();
    const std::optional<CodeSpec> code = codeOf(s.doc.item(index));
    if (!code)
        return false;
    FrmCode dialog(*d_->prompter, *code, this);
    if (dialog.exec() == QDialog::Accepted && dialog.code() && *dialog.code() != *code) {
        UndoStep undoStep(s);
        LayoutItem& it = s.doc.item(index);
        // A QR code keeps a square frame, a bar code the frame it has.
        if (isSquareCode(dialog.code()->kind) && !isSquareCode(code->kind)) {
            const LayoutRange square = codeFrame(dialog.code()->kind, {it.x, it.y, it.x + it.w, it.y + it.h});
            it.x = square.x0;
            it.y = square.y0;
            it.w = square.x1 - square.x0;
            it.h = square.y1 - square.y0;
        }
        changeCodeItem(it, *dialog.code(), d_->folders.pictureCopyFolder());
        undoStep.commit();
    }
    enterEditMode();
    redrawPage();
    return true;
}

} // namespace ramidoku
