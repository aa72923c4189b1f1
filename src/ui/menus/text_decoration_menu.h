#pragma once
// 文字列を円弧状に描画  mnuArcLayout    → mnuArcLayout_Click (canvas/text_decorations)  FrmArcMoji  tests/ui/text_decoration_dialogs_test.cpp
// 文字に影を付ける      mnuKageMoji     → mnuKageMoji_Click (canvas/text_decorations)  FrmKageMoji  tests/ui/text_decoration_dialogs_test.cpp
// 文字を白抜きにする    mnuKazariwaku_2 → mnuKazariwaku_Click (canvas/text_decorations)  —  tests/ui/text_decoration_dialogs_test.cpp
// 文字を回転する        mnuKaiten       → mnuKaiten_Click, cmdKaitenOk_Click (canvas/text_decorations)  FrmKaiten  tests/ui/text_decoration_dialogs_test.cpp
// 文字の輪郭を描画      mnuFukuroMoji   → mnuFukuroMoji_Click (canvas/text_decorations)  FrmZukeiSet  tests/ui/text_decoration_dialogs_test.cpp
// 最背面へ移動（背景）  mnuMoveBack     → moveToBack (canvas/edit_commands)  —  tests/ui/pane_mouse_test.cpp
//
// The "　文字修飾" menu's handlers on the main window. Opening the menu drops the
// text pane's selection.
//
// Wiring in frmZel: `buildMenus` calls `addTextDecorationMenu(*this, menuBar())`.
class QMenuBar;

namespace ramidoku {

class FrmZel;

void addTextDecorationMenu(FrmZel& w, QMenuBar* bar);

void mnuArcLayout_Click(FrmZel& w);
void mnuKageMoji_Click(FrmZel& w);
void mnuKazariwaku_Click(FrmZel& w, int index);
void mnuKaiten_Click(FrmZel& w);
void mnuFukuroMoji_Click(FrmZel& w);
void mnuMoveBack_Click(FrmZel& w);

} // namespace ramidoku
