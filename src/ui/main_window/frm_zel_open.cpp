// FrmZel: documents handed to the window from outside — the one named on the
// command line, and those a second `ramidoku FILE.zed` sends to this instance.
// They wait until the window is free: the page first drawn and the recovery
// copy offered, no dialog or menu open, so a document never lands in the middle
// of another command's questions.
#include "ui/main_window/frm_zel.h"
#include "ui/main_window/frm_zel_p.h"

#include "ui/menus/read_menu.h"
#include "ui/menus/print_menu.h"

#include <QApplication>
#include <QTimer>

namespace ramidoku {

void FrmZel::openDocumentFromOutside(const QString& path)
{
    d_->outsideDocuments.append(path);
    // The window comes forward at once, so the user sees where the file went.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    QTimer::singleShot(0, this, [this] { openOutsideDocuments(); });
}

void FrmZel::openOutsideDocuments()
{
    if (d_->outsideDocuments.isEmpty() || d_->ended || d_->endConfirmed)
        return;
    const bool busy = !d_->state.Activated || QApplication::activeModalWidget() || QApplication::activePopupWidget();
    if (busy) {
        QTimer::singleShot(200, this, [this] { openOutsideDocuments(); });
        return;
    }
    const QString path = d_->outsideDocuments.takeFirst();
    runCommand([this, &path] { openDocumentAt(*this, *d_->printers, path); });
    if (!d_->outsideDocuments.isEmpty())
        QTimer::singleShot(0, this, [this] { openOutsideDocuments(); });
}

} // namespace ramidoku
