#pragma once
// 操作方法        mnuHelpGuide → openUserGuide, userGuidePath (ui/dialogs/help_window)  HelpWindow or the browser  tests/ui/window_end_test.cpp, tests/ui/help_and_language_test.cpp
// バージョン情報  mnuAbout     → aboutText (ui/dialogs/help_window)  the prompter's message box  tests/ui/window_end_test.cpp
//
// The "　操作方法" menu of the main window: the user guide and the about box.
//
// Wiring in frmZel: `buildMenus` calls `addHelpMenu(*this, menuBar())`; F1 is
// the guide's key (FrmZel::addAccelerators).
class QMenuBar;

namespace ramidoku {

class FrmZel;

void addHelpMenu(FrmZel& w, QMenuBar* bar);

void mnuHelpGuide_Click(FrmZel& w); // "操作方法"
void mnuAbout_Click(FrmZel& w); // "バージョン情報"

} // namespace ramidoku
