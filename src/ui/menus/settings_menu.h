#pragma once
// 　初期設定  mnuInit → InitialSettings and Set_InitParam (app/init_param, app/init_dialog)  FrmInit  tests/ui/pane_and_settings_test.cpp
//
// "　初期設定" on the main window's menu bar: a command without a menu under it.
// The settings dialog is modeless and one at a time; however it is left, the
// settings held then take effect on the window at once.
//
// Wiring in frmZel: `buildMenus` calls `addSettingsMenu(*this, menuBar())`;
// FrmZel::frmInit finds the dialog while it is open.
class QMenuBar;

namespace ramidoku {

class FrmZel;

void addSettingsMenu(FrmZel& w, QMenuBar* bar);

// "　初期設定": the dialog raised when it is open already, otherwise opened.
void mnuInit_Click(FrmZel& w);

} // namespace ramidoku
