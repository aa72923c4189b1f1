/*
 * Builds the character decoration menu and passes its commands on to canvas functions, giving them
 * the window's session and whatever dialog or style they need. Several handlers share a name with
 * the function they call, and the argument types pick the overload. The dialogs differ in
 * lifetime: the arc and outline ones last for one call, the shadow one is looked up again among
 * the window's children, and the rotation one outlives its handler.
 */
#include "ui/menus/text_decoration_menu.h"

#include "canvas/edit_commands.h"
#include "canvas/text_decorations.h"
#include "ui/widgets/control_names.h"
#include "ui/dialogs/frm_arc_moji.h"
#include "ui/dialogs/frm_kage_moji.h"
#include "ui/dialogs/frm_kaiten.h"
#include "ui/main_window/frm_zel.h"
#include "ui/dialogs/frm_zukei_set.h"
#include "ui/menus/menu_entries.h"
#include "ui/main_window/pic_out.h"

#include <QMenuBar>
#include <QPointer>

namespace ramidoku {

void addTextDecorationMenu(FrmZel& w, QMenuBar* bar)
{
    QMenu* deco = addTopMenu(bar, QStringLiteral("mnuMojiSyuusyoku"), QStringLiteral("　文字修飾"));
    addEntry(w, deco, QStringLiteral("mnuArcLayout"), QStringLiteral("文字列を円弧状に描画"),
             [&w] { mnuArcLayout_Click(w); });
    addEntry(w, deco, QStringLiteral("mnuKageMoji"), QStringLiteral("文字に影を付ける"),
             [&w] { mnuKageMoji_Click(w); });
    addEntry(w, deco, controlName(QStringLiteral("mnuKazariwaku"), 2), QStringLiteral("文字を白抜きにする"),
             [&w] { mnuKazariwaku_Click(w, 2); });
    addEntry(w, deco, QStringLiteral("mnuKaiten"), QStringLiteral("文字を回転する"), [&w] { mnuKaiten_Click(w); });
    addEntry(w, deco, QStringLiteral("mnuFukuroMoji"), QStringLiteral("文字の輪郭を描画"),
             [&w] { mnuFukuroMoji_Click(w); });
    addEntry(w, deco, QStringLiteral("mnuMoveBack"), QStringLiteral("最背面へ移動（背景）"),
             [&w] { mnuMoveBack_Click(w); });
    clearTextSelectionOnShow(w, deco);
}

void mnuArcLayout_Click(FrmZel& w)
{
    WidgetArcDialog dialog(&w);
    ramidoku::mnuArcLayout_Click(w.session(), w.view(), dialog);
}

void mnuKageMoji_Click(FrmZel& w)
{
    // One dialog for the whole run of the program, so it keeps its choices.
    auto* dialog = w.findChild<FrmKageMoji*>(QStringLiteral("frmKageMoji"), Qt::FindDirectChildrenOnly);
    // The lookup goes by object name among the window's direct children, so a dialog is found
    // again only while it is named frmKageMoji.
    if (!dialog)
        dialog = new FrmKageMoji(&w, w.prompter());
    ramidoku::mnuKageMoji_Click(w.session(), *dialog);
}

void mnuKazariwaku_Click(FrmZel& w, int index)
{
    // The menu's one entry from this control array is mnuKazariwaku_2; other indexes do nothing.
    if (index != 2)
        return;
    if (ramidoku::mnuKazariwaku_Click(w.session(), w.figureStyle()) == CommandResult::Done) {
        w.showHint(whiteOutHint());
    }
}

void mnuKaiten_Click(FrmZel& w)
{
    // The dialog appears only if the canvas command reports Done for the session as it stands.
    if (ramidoku::mnuKaiten_Click(w.session()) != CommandResult::Done)
        return;
    // The dialog keeps this callback after the handler has returned, so it holds a guarded pointer
    // that turns null once the window is destroyed.
    QPointer<FrmZel> window(&w);
    auto* dialog = new FrmKaiten(&w, [window](const QString& angle, bool clockwise) {
        if (!window)
            return true;
        bool done = false;
        // The result comes back through a local variable, which relies on runCommand running the
        // lambda before it returns; if the lambda is not run, the answer stays false.
        window->runCommand([&] { done = cmdKaitenOk_Click(window->session(), angle, clockwise); });
        return done;
    });
    dialog->show();
}

void mnuFukuroMoji_Click(FrmZel& w)
{
    // A working copy: the window's own figure style is replaced only after Done, so any other
    // result leaves it as it was.
    ShapeStyle figure = w.figureStyle();
    // frmZukeiSet in its outlined-text mode, without the figure title and the
    // corner radius frame.
    WidgetFigureSettingsDialog dialog(&w, w.prompter(), w.initialSettings().showToolTips == 1, true);
    const CommandResult r = ramidoku::mnuFukuroMoji_Click(w.session(), figure, dialog, [&w](int index) {
        DocumentSession& s = w.session();
        if (index >= 0 && index < s.doc.Items.size())
            w.picOut()->drawItem(s.doc.Items.at(index));
    });
    if (r == CommandResult::Done)
        w.setFigureStyle(figure);
}

void mnuMoveBack_Click(FrmZel& w) { moveToBack(w.session()); }

} // namespace ramidoku
