#pragma once
// 読み出し        mnuRead_0 → LoadLayout(Whole) (document/document_file), applyLoadedPrinter (ui/menus/print_menu)  the library or file chooser  tests/ui/frm_zel_test.cpp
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
//
// A document opened from outside (`ramidoku FILE.zed`, a file manager) is read
// as "読み出し" reads it, once its file has proved to be a document and the
// unsaved-work question has been answered.
#include <QString>

class QMenuBar;

namespace ramidoku {

class FrmZel;
class PrinterSystem;

void addReadMenu(FrmZel& w, QMenuBar* bar, PrinterSystem& printers);

// Opens the document at `path` as "読み出し" would: it becomes the current
// document, so "上書保存" writes it back. A missing, damaged or foreign file is
// told and the page stays. True when the document is on the page.
bool openDocumentAt(FrmZel& w, PrinterSystem& printers, const QString& path);

} // namespace ramidoku
