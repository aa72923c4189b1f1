// The main window in daily use: the keys of the layout pane and the menu
// accelerators, the batch run of a start in batch mode, the exit command and
// the question before a new page, the parameter listing, the recovery copy of
// the page, the clean-up at the end and the selection colour of the settings.
#include "ui/main_window/frm_zel.h"
#include "ui/main_window/frm_zel_p.h"

#include "app/exit_cleanup.h"
#include "canvas/pane_input.h"
#include "platform/button_captions.h"
#include "ui/widgets/control_names.h"
#include "ui/main_window/name_tag_batch.h"
#include "ui/main_window/pic_out.h"
#include "ui/menus/print_menu.h"
#include "ui/main_window/text_in_pane.h"

#include <QFileInfo>
#include <QFile>
#include <QAction>
#include <QApplication>
#include <QTimer>

namespace ramidoku {

void FrmZel::setSelectionColour(int32_t colour)
{
    view().SelectionColour = colour;
    if (d_->state.Activated)
        d_->picOut->update();
}

bool FrmZel::picOut_KeyDown(int key, Qt::KeyboardModifiers shift)
{
    const PaneKey k = paneKeyFor(key, shift);
    switch (k.command) {
    case PaneKeyCommand::None:
        return false;
    case PaneKeyCommand::Delete:
        runCommand([this] { cmdDelete_Click(); });
        return true;
    case PaneKeyCommand::Undo:
        runCommand([this] { d_->session->undoStep(); });
        return true;
    case PaneKeyCommand::Redo:
        runCommand([this] { d_->session->redoStep(); });
        return true;
    case PaneKeyCommand::SelectAll:
        runCommand([this] {
            if (d_->session->doc.ItemCount() == 0)
                return;
            selectAll(*d_->session);
            enterEditMode();
            redrawPage();
        });
        return true;
    case PaneKeyCommand::Move: {
        // As the edit panel's position buttons: the right button goes the other way.
        const Qt::MouseButton button = k.mods.button == MouseButton::Right ? Qt::RightButton : Qt::LeftButton;
        const int index = int(k.button);
        // A run of nudges with no other command between them is one step to
        // undo, so a few nudges never push the real steps out of the history.
        UndoHistory& undo = d_->session->undo;
        const qint64 before = undo.recorded();
        const bool continuing = d_->nudging && before == d_->nudgeRecorded && undo.depth() == undo.top();
        runCommand([this, index, button, shift] { cmdEdit_MouseDown(index, button, shift); });
        if (continuing && undo.recorded() == before + 1)
            undo.foldLastStep();
        d_->nudging = true;
        d_->nudgeRecorded = undo.recorded();
        return true;
    }
    }
    return false;
}

void FrmZel::addAccelerators()
{
    // Undo and redo keys belong to whichever pane has the focus, so they are the
    // layout pane's own keys (the text pane keeps its own undo); these work
    // anywhere in the window.
    const std::pair<QString, QKeySequence> keys[] = {
        {QStringLiteral("mnuNewLayout"), QKeySequence(Qt::CTRL | Qt::Key_N)},
        {controlName(QStringLiteral("mnuSave"), 0), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {controlName(QStringLiteral("mnuSave"), 1), QKeySequence(Qt::CTRL | Qt::Key_S)},
        {controlName(QStringLiteral("mnuRead"), 0), QKeySequence(Qt::CTRL | Qt::Key_O)},
        {QStringLiteral("mnuInsatuPrinter"), QKeySequence(Qt::CTRL | Qt::Key_P)},
        {QStringLiteral("mnuHelpGuide"), QKeySequence(Qt::Key_F1)},
        {QStringLiteral("mnuExit"), QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto& [name, key] : keys) {
        const QList<QAction*> found = findChildren<QAction*>(name);
        if (found.isEmpty())
            continue;
        QAction* a = found.first();
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        // Commands on the menu bar itself need the window to know their keys.
        if (!actions().contains(a))
            addAction(a);
    }
}

void FrmZel::cleanUp()
{
    d_->picOut->setUpdatesEnabled(false);
    // A copy handed to a paint program that is still open stays where it is.
    cleanUpAtExit(d_->folders, d_->paintWatch != nullptr);
    // The print-data work file of this run goes with it while nothing was
    // printed into it (the next start sweeps any other).
    const QString printTemp = d_->state.PrintTempName;
    if (!printTemp.isEmpty() && QFileInfo(printTemp).isFile() && QFileInfo(printTemp).size() == 0)
        QFile::remove(printTemp);
    if (d_->paramWindow)
        d_->paramWindow->close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
}

void FrmZel::startRecoveryCopy()
{
    if (d_->recoveryStarted)
        return;
    d_->recoveryStarted = true;
    // The empty page of the start is the first step, as 新規作成 makes it, so
    // the first block set can be undone. It is nothing to recover.
    const auto firstStep = [this] {
        if (d_->session->undo.depth() == 0)
            d_->session->SaveOp();
    };
    if (d_->folders.userDataFolder().isEmpty()) {
        firstStep();
        return;
    }
    d_->recovery = std::make_unique<RecoveryCopy>(d_->folders.userDataFolder());
    // A batch run is driven by another program: it starts on its own page.
    if (!d_->state.BatchMode)
        offerRecovery(*d_->session, *d_->recovery);
    // Every command that takes a step writes the copy (runCommand looks after each).
    d_->recovery->noteStep(*d_->session);
    if (d_->session->undo.depth() == 0) {
        firstStep();
        d_->recovery->noteStep(*d_->session, RecoveryCopy::Write::No);
    }
}

void FrmZel::runBatchJob()
{
    runNameTagBatch(*this, *d_->printers);
    // The batch job's page is its own, not work of the user's that an end
    // would lose: the tags are in the batch list.
    d_->saved.mark(*d_->session);
    // A refusal may already have ended the program through the exit command:
    // nothing more is asked of a window that is gone.
    if (d_->endConfirmed || d_->ended)
        return;
    // In mode "M" the operator goes on with the tags on the page.
    if (d_->state.CommandLine.mid(9, 1) != QStringLiteral("A"))
        return;
    if (d_->prompter->confirmBox(QStringLiteral("全ての印刷が完了してから「終了」をクリックして下さい。"),
                                 QStringLiteral("終了"), QStringLiteral("印刷中止"))
        == 0)
        d_->prompter->confirmBox(purgeMessage(d_->printers->purgeMyJobs()), kCaptionOk, QString());
    mnuExit_Click();
}

void FrmZel::mnuExit_Click()
{
    if (!confirmProgramEnd(*d_->session, d_->saved))
        return;
    d_->endConfirmed = true;
    close();
}

void FrmZel::replacePage(const std::function<void()>& make)
{
    if (!confirmNewPage(*d_->session, d_->saved))
        return;
    make();
    d_->saved.mark(*d_->session);
}

void FrmZel::cmdShowLayoutParam_Click()
{
    if (!d_->paramWindow)
        d_->paramWindow = new LayoutParamWindow(nullptr);
    d_->paramWindow->showListing(d_->session->doc, d_->session->SelectedItems);
    d_->paramWindow->show();
    d_->paramWindow->raise();
}

} // namespace ramidoku
