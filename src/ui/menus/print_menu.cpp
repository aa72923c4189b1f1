/*
 * Opens the print form and moves printer settings between the document, the live session and the
 * print queues. A setup is gathered from a session, a view and the window, then given to the modal
 * form. The remaining functions adopt a loaded document's printer or refresh the live settings
 * from a queue.
 */
#include "ui/menus/print_menu.h"

#include "print/print_data_file.h"
#include "print/relief_printing.h"
#include "ui/dialogs/frm_insatu_settei.h"
#include "ui/dialogs/frm_printer_property.h"
#include "ui/main_window/frm_zel.h"
#include "ui/menus/menu_entries.h"
#include "ui/main_window/text_in_pane.h"

#include <QDir>

namespace ramidoku {

// Shows the queue's options modally. The result tells whether anything was kept, not how the
// dialog was closed.
bool DialogPrinterSystem::openProperties(const QString& name)
{
    PrinterPropertyForm form(*this, prompter_, name);
    form.open();
    FrmPrinterProperty dialog(form, parent_);
    dialog.exec();
    return dialog.keptAnything();
}

PrintFormSetup printFormSetup(FrmZel& window, PrinterSystem& printers, ReliefPrintHook* relief)
{
    return printFormSetupFor(window, window.session(), window.view(), printers, relief);
}

PrintFormSetup printFormSetupFor(FrmZel& window, DocumentSession& s, ViewState& paneView, PrinterSystem& printers,
                                 ReliefPrintHook* relief)
{
    PrintFormContext context;
    context.savePrinterPaperSize = window.initialSettings().savePrinterPaperSize != 0;
    context.showToolTips = window.initialSettings().showToolTips != 0;
    // An index outside the table is drawn to its nearest row, so -1 gives row 0. Only the name
    // comes from the table; the measurements are the document's own.
    const int row = std::clamp<int>(s.doc.PaperIndex, 0, PaperTable::Rows - 1);
    context.layoutPaperName = window.paperTable().row(row).name;
    context.layoutWidthMm = s.doc.PaperWidthMm;
    context.layoutHeightMm = s.doc.PaperHeightMm;
    context.itemCount = s.doc.ItemCount();
    return PrintFormSetup{s,
                          paneView,
                          printers,
                          window.prompter(),
                          context,
                          window.startupState().PrintTempName,
                          QDir::homePath(),
                          defaultParallelPort(),
                          relief,
                          PrinterOffsets::pathIn(window.folders().settingsFolder())};
}

void addPrintMenu(FrmZel& window, QMenuBar* bar, PrinterSystem& printers)
{
    addTopCommand(window, bar, QStringLiteral("mnuInsatuPrinter"), QStringLiteral("　印刷"),
                  [&window, &printers] { mnuInsatuPrinter_Click(window, printers); });
}

void mnuInsatuPrinter_Click(FrmZel& window, PrinterSystem& printers)
{
    TextInPane* pane = window.txtIn();
    pane->setSelection(pane->selectionStart(), 0);
    if (window.isMagnified())
        window.SetNormalDisp();

    // Declared before the setup and the form that use it, so it is destroyed after them.
    ReliefImagesForPrint relief(window.folders().reliefWorkFolder());
    const PrintFormSetup setup = printFormSetup(window, printers, &relief);
    {
        FrmInsatuSettei form(setup, &window);
        form.exec();
    }
    window.redrawPage();
}

bool applyLoadedPrinter(FrmZel& window, PrinterSystem& printers)
{
    DocumentSession& s = window.session();
    // The first argument is the live setup that may be changed, the second the one stored in the
    // document.
    return restorePrinterOnLoad(s.printer, s.doc.Printer, printers);
}

PrinterSetup readPrinterSettings(const PrinterSetup& live, PrinterSystem& printers)
{
    PrinterSetup p = live;
    // A printer that is unnamed or no longer present gives way to the default queue.
    QString name = live.deviceName;
    if (name.isEmpty() || !printers.exists(name))
        name = printers.defaultQueue();
    // If the queue's settings cannot be read, the copy goes back unchanged, with its old device
    // name.
    if (const std::optional<QueueSettings> q = printers.readSettings(name)) {
        p.deviceName = name;
        takeQueueSettings(p, *q);
    }
    return p;
}

} // namespace ramidoku
