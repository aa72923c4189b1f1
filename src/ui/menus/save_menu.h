#pragma once
// 新規に保存  mnuSave_0 → SaveLayout(SaveMode::New) (document/document_file)  the document library or file chooser  tests/ui/frm_zel_test.cpp
// 上書保存    mnuSave_1 → SaveLayout(SaveMode::Overwrite)  —  tests/ui/frm_zel_test.cpp
//
// The "　保存" menu of the main window. A page saved counts as unchanged for the
// question before a new page or the end; opening the menu drops the text
// pane's selection.
//
// Wiring in frmZel: `buildMenus` calls `addSaveMenu(*this, menuBar())`.
class QMenuBar;

namespace ramidoku {

class FrmZel;

void addSaveMenu(FrmZel& w, QMenuBar* bar);

} // namespace ramidoku
