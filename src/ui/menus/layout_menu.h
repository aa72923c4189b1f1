#pragma once
// 新規作成          mnuNewLayout  → DocumentSession::newLayout (document/document_session)  —  tests/ui/frm_zel_test.cpp
// 用紙サイズ        mnuYosiSize   → confirmPaperChoice (app/paper_commands)  FrmYousiSettei  tests/ui/pane_and_settings_test.cpp
// 用紙背景色        mnuYousiColor → choosePaperColour (app/paper_commands)  the prompter's colour dialog  tests/ui/pane_and_settings_test.cpp
// 元に戻す          mnuUndo_0     → DocumentSession::undoStep  —  tests/ui/frm_zel_test.cpp
// やり直す          mnuUndo_1     → DocumentSession::redoStep  —  tests/ui/frm_zel_test.cpp
// 文書ファイル作成  mnuLayoutFile → exportPageBitmap (canvas/page_export)  the prompter's file chooser  tests/ui/pane_and_settings_test.cpp
//
// The "　レイアウト" menu of the main window: the page itself, its paper and its
// history.
//
// Wiring in frmZel: `buildMenus` calls `addLayoutMenu(*this, menuBar())`; a
// click on the paper label (lblCurYousiSize) runs `mnuYosiSize_Click(*this)`.
class QMenuBar;

namespace ramidoku {

class FrmZel;

void addLayoutMenu(FrmZel& w, QMenuBar* bar);

// "用紙サイズ": back to the normal view, the paper label brought up to date, then
// the paper dialog (loaded once, only hidden between uses) shown modeless.
void mnuYosiSize_Click(FrmZel& w);
void mnuYousiColor_Click(FrmZel& w); // "用紙背景色"
void mnuLayoutFile_Click(FrmZel& w); // "文書ファイル作成"

} // namespace ramidoku
