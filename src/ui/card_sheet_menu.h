#pragma once
// The "　名刺作成" menu's handlers on the main window.
namespace ramidoku {

class FrmZel;

void mnuYokoMeishiLayout_Click(FrmZel& w);   // "横長名刺の原稿を作成"
void mnuTateMeishiLayout_Click(FrmZel& w);   // "縦長名刺の原稿を作成"
void mnuMeishiAutoHairetu_Click(FrmZel& w);  // "原稿を配列"

} // namespace ramidoku
