// The main window in daily use: the keys of the layout pane and the menu
// accelerators, the batch run of a start in batch mode, the exit command and
// the question before a new page, the parameter listing, the recovery copy of
// the page, the clean-up at the end and the selection colour of the settings.
#include "ui/main_window/frm_zel.h"

#include "app/exit_cleanup.h"
#include "canvas/pane_input.h"
#include "platform/button_captions.h"
#include "ui/widgets/control_names.h"
#include "ui/main_window/name_tag_batch.h"
#include "ui/main_window/pic_out.h"
#include "ui/menus/print_menu.h"
#include "ui/main_window/text_in_pane.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace ramidoku {

void FrmZel::setSelectionColour(int32_t colour)
{
    view().SelectionColour = colour;
    if (state_.Activated)
        picOut_->update();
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
        runCommand([this] { session_->undoStep(); });
        return true;
    case PaneKeyCommand::Redo:
        runCommand([this] { session_->redoStep(); });
        return true;
    case PaneKeyCommand::SelectAll:
        runCommand([this] {
            if (session_->doc.ItemCount() == 0)
                return;
            selectAll(*session_);
            enterEditMode();
            redrawPage();
        });
        return true;
    case PaneKeyCommand::Move: {
        // As the edit panel's position buttons: the right button goes the other way.
        const Qt::MouseButton button = k.mods.button == MouseButton::Right ? Qt::RightButton : Qt::LeftButton;
        const int index = int(k.button);
        runCommand([this, index, button, shift] { cmdEdit_MouseDown(index, button, shift); });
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
    picOut_->setUpdatesEnabled(false);
    // A copy handed to a paint program that is still open stays where it is.
    cleanUpAtExit(folders_, paintWatch_ != nullptr);
    if (paramWindow_)
        paramWindow_->close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
}

void FrmZel::startRecoveryCopy()
{
    if (recoveryStarted_)
        return;
    recoveryStarted_ = true;
    // The empty page of the start is the first step, as 新規作成 makes it, so
    // the first block set can be undone. It is nothing to recover.
    const auto firstStep = [this] {
        if (session_->undo.depth() == 0)
            session_->SaveOp();
    };
    if (folders_.userDataFolder().isEmpty()) {
        firstStep();
        return;
    }
    recovery_ = std::make_unique<RecoveryCopy>(folders_.userDataFolder());
    // A batch run is driven by another program: it starts on its own page.
    if (!state_.BatchMode)
        offerRecovery(*session_, *recovery_);
    // Every command that takes a step writes the copy (runCommand looks after each).
    recovery_->noteStep(*session_);
    if (session_->undo.depth() == 0) {
        firstStep();
        recovery_->noteStep(*session_, RecoveryCopy::Write::No);
    }
}

void FrmZel::runBatchJob()
{
    runNameTagBatch(*this, *printers_);
    // The batch job's page is its own, not work of the user's that an end
    // would lose: the tags are in the batch list.
    saved_.mark(*session_);
    // A refusal may already have ended the program through the exit command:
    // nothing more is asked of a window that is gone.
    if (endConfirmed_ || ended_)
        return;
    // In mode "M" the operator goes on with the tags on the page.
    if (state_.CommandLine.mid(9, 1) != QStringLiteral("A"))
        return;
    if (prompter_->confirmBox(QStringLiteral("全ての印刷が完了してから「終了」をクリックして下さい。"),
                              QStringLiteral("終了"), QStringLiteral("印刷中止"))
        == 0)
        prompter_->confirmBox(purgeMessage(printers_->purgeMyJobs()), kCaptionOk, QString());
    mnuExit_Click();
}

void FrmZel::mnuExit_Click()
{
    if (!confirmProgramEnd(*session_, saved_))
        return;
    endConfirmed_ = true;
    close();
}

void FrmZel::replacePage(const std::function<void()>& make)
{
    if (!confirmNewPage(*session_, saved_))
        return;
    make();
    saved_.mark(*session_);
}

void FrmZel::cmdShowLayoutParam_Click()
{
    if (!paramWindow_)
        paramWindow_ = new LayoutParamWindow(nullptr);
    paramWindow_->showListing(session_->doc, session_->SelectedItems);
    paramWindow_->show();
    paramWindow_->raise();
}

} // namespace ramidoku
