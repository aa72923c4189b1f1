#pragma once
// The "　文字修飾" menu's handlers on the main window.
namespace ramidoku {

class FrmZel;

void mnuArcLayout_Click(FrmZel& w);
void mnuKageMoji_Click(FrmZel& w);
void mnuKazariwaku_Click(FrmZel& w, int index);
void mnuKaiten_Click(FrmZel& w);
void mnuFukuroMoji_Click(FrmZel& w);

} // namespace ramidoku
