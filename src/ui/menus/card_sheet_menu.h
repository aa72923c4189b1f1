#pragma once
// 横長名刺の原稿を作成      mnuYokoMeishiLayout  → newCardMaster (sheets/card_imposition)  —  tests/ui/card_sheet_test.cpp
// 縦長名刺の原稿を作成      mnuTateMeishiLayout  → newCardMaster  —  tests/ui/card_sheet_test.cpp
// 原稿を配列                mnuMeishiAutoHairetu → imposeCardSheet (sheets/card_imposition)  FrmYousiSettei, FrmTensyaZenmen  tests/ui/card_sheet_test.cpp
// 名簿から名札を作成…      mnuMeiboRead         → guestCommandText (sheets/guest_list), readBatchJob (batch/batch_job)  FrmMeibo, FrmIkkatuRead  tests/ui/name_tag_batch_test.cpp
// 一括登録の読み出し、印刷  mnuIkkatuRead        → reopenBatchList (ui/main_window/name_tag_batch) over BatchListForm (batch/batch_list_form)  FrmIkkatuRead  tests/ui/name_tag_batch_test.cpp
//
// The "　名刺作成" menu of the main window. A new card master replaces the page
// only after the unsaved-work question.
//
// Wiring in frmZel: `buildMenus` calls `addCardSheetMenu(*this, menuBar(), printers)`
// with the window's own DialogPrinterSystem.
class QMenuBar;

namespace ramidoku {

class FrmZel;
class PrinterSystem;

void addCardSheetMenu(FrmZel& w, QMenuBar* bar, PrinterSystem& printers);

void mnuYokoMeishiLayout_Click(FrmZel& w); // "横長名刺の原稿を作成"
void mnuTateMeishiLayout_Click(FrmZel& w); // "縦長名刺の原稿を作成"
void mnuMeishiAutoHairetu_Click(FrmZel& w, PrinterSystem& printers); // "原稿を配列"

} // namespace ramidoku
