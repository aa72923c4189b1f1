/*
 * Adds the help menu and carries out its two entries, one opening the user guide and the other
 * showing the about text through the window's prompter.
 */
#include "ui/menus/help_menu.h"

#include "platform/button_captions.h"
#include "ui/main_window/frm_zel.h"
#include "ui/dialogs/help_window.h"
#include "ui/menus/menu_entries.h"

#include <QMenuBar>

namespace ramidoku {

void addHelpMenu(FrmZel& w, QMenuBar* bar)
{
    QMenu* help = addTopMenu(bar, QStringLiteral("mnuHelp"), QStringLiteral("　操作方法"));
    addEntry(w, help, QStringLiteral("mnuHelpGuide"), QStringLiteral("操作方法"), [&w] { mnuHelpGuide_Click(w); });
    addEntry(w, help, QStringLiteral("mnuAbout"), QStringLiteral("バージョン情報"), [&w] { mnuAbout_Click(w); });
}

void mnuHelpGuide_Click(FrmZel& w) { openUserGuide(&w, w.prompter(), userGuidePath()); }

// The box only informs, so its answer is dropped.
void mnuAbout_Click(FrmZel& w) { w.prompter().confirmBox(aboutText(), kCaptionOk, QString()); }

} // namespace ramidoku
