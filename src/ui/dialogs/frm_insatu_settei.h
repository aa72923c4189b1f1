#pragma once
// `frmInsatuSettei` ("印刷設定実行"): the printer, colour, orientation, half turn,
// copies, print scale and mirror printing; the printer's paper and quality beside
// the layout's paper; the print button with its modifiers. The form's state and
// operations live in PrintForm; this widget shows them and passes the user's
// choices on.
#include "batch/batch_list_form.h"
#include "print/print_button.h"
#include "print/print_form.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace ramidoku {

class TextPane;

// What the form prints with and where it sends the data.
struct PrintFormSetup {
    DocumentSession& session;
    ViewState& paneView; // the pane's view; the print resets its scale and origin
    PrinterSystem& printers;
    Prompter& prompter;
    PrintFormContext context;
    QString printTempName; // the print-data file
    QString pdfFolder; // where the "PDF" printer's chooser starts
    QString parallelPort;
    ReliefPrintHook* relief = nullptr;
    // The user's printer offsets (PrinterOffsets.txt); empty: none are shown
    // or applied.
    QString offsetsFile = {};
};

class FrmInsatuSettei : public QDialog {
    Q_OBJECT
public:
    FrmInsatuSettei(PrintFormSetup setup, QWidget* parent = nullptr);
    ~FrmInsatuSettei() override;

    PrintForm& form() { return *form_; }
    // The print button as a mouse-down with its modifiers.
    PrintButtonResult cmdInsatuJikkou_MouseDown(const PrintButtonModifiers& m);
    // The batch frame's stop button has been pressed; the job reads it between items.
    bool batchStopRequested() const { return batchStop_; }
    // Shows the batch frame "一括印刷中" with the page label "i/count": the form
    // then stands for one tag of a batch print run, and "一括中止" closes it.
    void showBatchFrame(int i, int count);
    // The same for a sheet of tags: the label names the sheet.
    void showBatchSheetFrame(int sheet);
    // How the form was left for that tag: printed, "終了" or "一括中止".
    TagPrintAnswer batchAnswer() const;

    QListWidget* lstPrinterName() const { return lstPrinterName_; }
    QListWidget* lstPrintColor() const { return lstPrintColor_; }
    QListWidget* lstTateYoko() const { return lstTateYoko_; }
    QListWidget* lstJyouge() const { return lstJyouge_; }
    QComboBox* cboPrintCopies() const { return cboPrintCopies_; }
    QComboBox* cboZoom() const { return cboZoom_; }
    QCheckBox* chkMirror() const { return chkMirror_; }
    QCheckBox* chkPaperSizeHosei() const { return chkPaperSizeHosei_; }
    QLabel* lblPrintQuality() const { return lblPrintQuality_; }
    QLabel* lblPrinterPaperSize() const { return lblPrinterPaperSize_; }
    QLabel* lblLayoutPaperSize() const { return lblLayoutPaperSize_; }
    QLabel* lblWarning() const { return lblWarning_; }
    QLabel* lblPrintDirection() const { return lblPrintDirection_; }
    QPushButton* cmdInsatuJikkou() const { return cmdInsatuJikkou_; }
    QPushButton* cmdPrinterProperty() const { return cmdPrinterProperty_; }
    QPushButton* cmdPrinterJob() const { return cmdPrinterJob_; }
    QPushButton* cmdCanselPrint() const { return cmdCanselPrint_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    QGroupBox* fraIkkatu() const { return fraIkkatu_; }
    // 「印刷位置の補正」: the chosen queue's offset across and down (mm) and scale (%).
    QGroupBox* fraOffset() const { return fraOffset_; }
    QDoubleSpinBox* spnOffsetX() const { return spnOffsetX_; }
    QDoubleSpinBox* spnOffsetY() const { return spnOffsetY_; }
    QSpinBox* spnOffsetScale() const { return spnOffsetScale_; }
    QLabel* lblPage() const { return lblPage_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    // The model's screen into the controls, and the controls' choices back.
    void showScreen();
    void takeChoices();
    void showPrintDataViewer();
    // The chosen queue's offset into the boxes; the boxes' values kept for it.
    void showOffset();
    void keepOffset();
    QString chosenQueue() const;

    PrintFormSetup setup_;
    std::unique_ptr<PrintForm> form_;
    bool showing_ = false;
    bool batchStop_ = false;
    bool batchFrame_ = false;
    bool printed_ = false;
    QListWidget* lstPrinterName_ = nullptr;
    QListWidget* lstPrintColor_ = nullptr;
    QListWidget* lstTateYoko_ = nullptr;
    QListWidget* lstJyouge_ = nullptr;
    QComboBox* cboPrintCopies_ = nullptr;
    QComboBox* cboZoom_ = nullptr;
    QCheckBox* chkMirror_ = nullptr;
    QCheckBox* chkPaperSizeHosei_ = nullptr;
    QLabel* lblPrintQuality_ = nullptr;
    QLabel* lblPrinterPaperSizeTitle_ = nullptr;
    QLabel* lblPrinterPaperSize_ = nullptr;
    QLabel* lblLayoutPaperSize_ = nullptr;
    QLabel* lblWarning_ = nullptr;
    QLabel* lblMissingPrinter_ = nullptr;
    QLabel* lblPrintData_ = nullptr;
    QLabel* lblPrintDirection_ = nullptr;
    QPushButton* cmdInsatuJikkou_ = nullptr;
    QPushButton* cmdPrinterProperty_ = nullptr;
    QPushButton* cmdPrinterJob_ = nullptr;
    QPushButton* cmdCanselPrint_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QGroupBox* fraIkkatu_ = nullptr;
    QLabel* lblPage_ = nullptr;
    PrinterOffsets offsets_;
    bool offsetsRead_ = false;
    QGroupBox* fraOffset_ = nullptr;
    QDoubleSpinBox* spnOffsetX_ = nullptr;
    QDoubleSpinBox* spnOffsetY_ = nullptr;
    QSpinBox* spnOffsetScale_ = nullptr;
};

} // namespace ramidoku
