#pragma once
// 　印刷  mnuInsatuPrinter → the print form model (print/print_form) over printFormSetup  FrmInsatuSettei  tests/ui/frm_zel_test.cpp
// プリンタ設定 (in the form)  cmdPrinterProperty → print/printer_options  FrmPrinterProperty  tests/print/print_widgets_test.cpp
//
// The main window's way into printing: the menu command "　印刷" that opens the
// print form, the printers with the system's print dialog as a queue's
// properties, and the printer settings a loaded document brings along.
//
// Wiring in frmZel: `buildMenus` calls `addPrintMenu(*this, menuBar(), printers)`
// with the window's own DialogPrinterSystem, and the command on the bar calls
// `mnuInsatuPrinter_Click`; after `LoadLayout` (whole document or layout only) it
// calls `applyLoadedPrinter(*this, printers)`; and the start-up settings read
// the chosen printer with `readPrinterSettings`.
#include "document/carried_records.h"
#include "platform/cups/cups_printer_system.h"
#include "ui/dialogs/frm_insatu_settei.h"

#include <QPointer>
#include <QWidget>

class QMenuBar;

namespace ramidoku {

class FrmZel;

// The CUPS queues and the "PDF" printer; "プリンタ設定" shows frmPrinterProperty
// over the queue's own options and keeps what was chosen there with the queue.
class DialogPrinterSystem : public CupsPrinterSystem {
public:
    DialogPrinterSystem(QWidget* parent, Prompter& prompter) : parent_(parent), prompter_(prompter) {}
    bool openProperties(const QString& name) override;

private:
    QPointer<QWidget> parent_;
    Prompter& prompter_;
};

// The print form of the window's page: its context and what it prints with.
// `relief` must outlive the form.
PrintFormSetup printFormSetup(FrmZel& window, PrinterSystem& printers, ReliefPrintHook* relief);
// The same for a page of its own (the alignment page), drawn on `paneView`.
PrintFormSetup printFormSetupFor(FrmZel& window, DocumentSession& s, ViewState& paneView, PrinterSystem& printers,
                                 ReliefPrintHook* relief);

// "　印刷" on the menu bar, a command without a menu under it.
void addPrintMenu(FrmZel& window, QMenuBar* bar, PrinterSystem& printers);

// "　印刷": clears the text pane's selection, returns to the normal view, opens
// frmInsatuSettei modally and redraws the page when it closes.
void mnuInsatuPrinter_Click(FrmZel& window, PrinterSystem& printers);

// A loaded document's printer settings become the live ones when its printer is
// installed and its paper values are numbers. True when they were taken.
bool applyLoadedPrinter(FrmZel& window, PrinterSystem& printers);

// The settings of the printer named in `live` (or of the user's default
// printer when it names none that is here), with everything the printer does not hold kept.
PrinterSetup readPrinterSettings(const PrinterSetup& live, PrinterSystem& printers);

} // namespace ramidoku
