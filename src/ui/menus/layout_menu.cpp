/*
 * Fills the layout menu and runs its commands on the window's session. New page, undo and redo
 * call the session directly, while paper size, background colour and bitmap export have functions
 * of their own that also work with the window's dialogs, view or folders.
 */
#include "ui/menus/layout_menu.h"

#include "app/paper_commands.h"
#include "canvas/page_export.h"
#include "ui/widgets/control_names.h"
#include "ui/dialogs/frm_yousi_settei.h"
#include "ui/main_window/frm_zel.h"
#include "ui/menus/menu_entries.h"
#include "ui/main_window/pic_out.h"

#include <QMenuBar>

namespace ramidoku {

void addLayoutMenu(FrmZel& w, QMenuBar* bar)
{
    // The entries keep this reference, so the session must stay the same object for the menu's
    // lifetime.
    DocumentSession& s = w.session();
    QMenu* layout = addTopMenu(bar, QStringLiteral("mnuLayout"), QStringLiteral("　レイアウト"));
    addEntry(w, layout, QStringLiteral("mnuNewLayout"), QStringLiteral("新規作成"),
             [&w, &s] { w.replacePage([&s] { s.newLayout(); }); });
    addEntry(w, layout, QStringLiteral("mnuYosiSize"), QStringLiteral("用紙サイズ"), [&w] { mnuYosiSize_Click(w); });
    addEntry(w, layout, QStringLiteral("mnuYousiColor"), QStringLiteral("用紙背景色"),
             [&w] { mnuYousiColor_Click(w); });
    addEntry(w, layout, controlName(QStringLiteral("mnuUndo"), 0), QStringLiteral("元に戻す"), [&s] { s.undoStep(); });
    addEntry(w, layout, controlName(QStringLiteral("mnuUndo"), 1), QStringLiteral("やり直す"), [&s] { s.redoStep(); });
    addEntry(w, layout, QStringLiteral("mnuLayoutFile"), QStringLiteral("文書ファイル作成"),
             [&w] { mnuLayoutFile_Click(w); });
}

void mnuYosiSize_Click(FrmZel& w)
{
    // Noted before the view is reset, because the answer decides below whether the page needs a
    // redraw.
    const bool wasMagnified = w.isMagnified();
    w.SetNormalDisp();
    w.applyPaper(w.session().doc);
    if (wasMagnified)
        w.redrawPage();
    FrmYousiSettei* paper = w.frmYousiSettei();
    paper->show();
    paper->raise();
    paper->activateWindow();
}

void mnuYousiColor_Click(FrmZel& w) { choosePaperColour(w.session()); }

void mnuLayoutFile_Click(FrmZel& w)
{
    // The callback redraws before handing over the picture, so the exported bitmap shows the page
    // as it is now.
    exportPageBitmap(w.session(), w.folders().pageExportFolder(), [&w] {
        w.redrawPage();
        return w.picOut()->picture();
    });
}

} // namespace ramidoku
