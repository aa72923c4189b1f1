#pragma once
// 読み出し        mnuRead_0 → LoadLayout(Whole) (document/document_file), applyLoadedPrinter (ui/print_menu)  the library or file chooser  tests/ui/frm_zel_test.cpp
// テキストのみ    mnuRead_1 → LoadLayout(WordingOnly)  the same  tests/document/document_file_test.cpp
// レイアウトのみ  mnuRead_2 → LoadLayout(LayoutOnly), applyLoadedPrinter  the same  tests/document/document_file_test.cpp
//
// The "　読出し" menu of the main window. Every read records an undo step,
// whatever the load did; a page read counts as unchanged, and a read that
// brings the layout brings its printer settings too. Opening the menu drops
// the text pane's selection.
//
// Wiring in frmZel: `buildMenus` calls `addReadMenu(*this, menuBar(), printers)`
// with the window's own DialogPrinterSystem.
class QMenuBar;

namespace ramidoku {

class FrmZel;
class PrinterSystem;

void addReadMenu(FrmZel& w, QMenuBar* bar, PrinterSystem& printers);

} // namespace ramidoku
