#pragma once
// The print form's state and commands without a widget: which entries its lists
// hold and show, its labels, what is visible and enabled, and the operations that
// move settings between the form, the live printer settings and the queue.
// `frmInsatuSettei` copies this state into its controls and the user's choices
// back, and calls the operations.
#include "document/carried_records.h"
#include "platform/printer_system.h"
#include "platform/prompter.h"

#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace ramidoku {

// What the form shows, control by control.
struct PrintFormScreen {
    QList<PrinterQueue> printers; // lstPrinterName, by device name
    int printerIndex = -1;
    QStringList colourEntries; // lstPrintColor
    int colourIndex = 0;
    QStringList tateYokoEntries; // lstTateYoko
    int tateYokoIndex = 0;
    QStringList jyougeEntries; // lstJyouge
    int jyougeIndex = 0;
    QStringList copiesEntries; // cboPrintCopies
    QString copiesText = QStringLiteral("1");
    QStringList zoomEntries; // cboZoom
    QString zoomText = QStringLiteral("100");
    bool mirrorVisible = false; // chkMirror
    bool mirrorChecked = false;
    bool paperSizeCorrection = true; // chkPaperSizeHosei, never shown
    QString qualityText; // lblPrintQuality
    QString printerPaperText; // lblPrinterPaperSize
    bool printerPaperVisible = false;
    QString layoutPaperText; // lblLayoutPaperSize
    QString orientationNote; // beside lstTateYoko: how the page will lie
    QString missingPrinterNote; // lblMissingPrinter: the stored printer is not here
    QString printDataNote; // lblPrintData: what a cutting machine's print-data file holds
    QString warningText; // lblWarning
    bool warningVisible = false;
    bool propertyEnabled = true; // cmdPrinterProperty
    bool printEnabled = true; // cmdInsatuJikkou
    QMap<QString, QString> toolTips; // control name → tip, when tips are on

    QString selectedPrinter() const
    {
        return printerIndex >= 0 && printerIndex < printers.size() ? printers.at(printerIndex).name : QString();
    }
    QString selectedDescription() const
    {
        return printerIndex >= 0 && printerIndex < printers.size() ? printers.at(printerIndex).description : QString();
    }
};

// What the form needs to know of the program around it.
struct PrintFormContext {
    bool savePrinterPaperSize = false; // the initial setting that saves the printer paper size
    bool showToolTips = false;
    QString layoutPaperName; // the layout's paper (paper table name)
    int32_t layoutWidthMm = 0;
    int32_t layoutHeightMm = 0;
    int itemCount = 0;
};

class PrintForm {
public:
    PrintForm(PrinterSetup& setup, PrinterSystem& printers, Prompter& prompter, PrintFormContext context);

    PrintFormScreen screen;
    // The paper the layout needs on the printer, from the last check (mm).
    QSize neededPaper;

    // Opening the form: lists, labels, tool tips, then SetGamenByPrinterset.
    void open();

    void SetGamenByPrinterset();
    void SetPrintersetByGamen();
    // Reads the selected printer's settings into the live settings and shows them.
    bool ReadFromPrinterDriver();
    // Applies the form's choices to the selected printer; "このプリンターは使用出来
    // できません。" when that fails.
    bool WriteToPrinterDriver();
    void CheckPrinterPaperSize();

    // lstPrinterName: another printer chosen.
    void choosePrinter(int index);
    // lstTateYoko and cboZoom changed on the form.
    void orientationChanged(int index);
    void zoomChanged(const QString& text);
    // cmdPrinterProperty: the form's choices applied, the queue's properties
    // form, then the settings read back.
    void printerProperty();
    // cmdPrinterJob "プリンター　リセット".
    void printerReset();
    // The form closed without a print: the live settings are as they were when it
    // opened, also when it showed another printer for a stored one that is gone.
    void leaveWithoutPrinting();
    // A print went out: the settings it used stay.
    void printed() { untouched_.reset(); }

    // The family of the selected printer (0 for none of the cutting families).
    int selectedFamily() const;
    const PrinterSetup& setup() const { return setup_; }
    const PrintFormContext& context() const { return context_; }

private:
    int zoomShown() const;
    void selectPrinter(const QString& name);

    PrinterSetup& setup_;
    std::optional<PrinterSetup> untouched_; // the live settings while nothing was printed
    PrinterSystem& printers_;
    Prompter& prompter_;
    PrintFormContext context_;
};

// The setting of a queue as the live printer settings hold it.
void takeQueueSettings(PrinterSetup& setup, const QueueSettings& q);
// The queue settings the live printer settings ask for.
QueueSettings queueSettingsOf(const PrinterSetup& setup);

// Restore on load: a loaded document's printer settings replace the live ones only
// when a printer of its device name exists and its paper code, width and length
// are numbers. True when they were taken.
bool restorePrinterOnLoad(PrinterSetup& live, const PrinterSetup& stored, PrinterSystem& printers);

} // namespace ramidoku
