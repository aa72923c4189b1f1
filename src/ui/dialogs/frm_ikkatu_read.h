#pragma once
// `frmIkkatuRead` ("一括登録の読み出し、印刷"): the batch list of filled name tags,
// entry by entry, with its flags, deletions and the print run. The state and the
// operations live in BatchListForm; this widget shows them and passes the
// user's choices on.
#include "batch/batch_list_form.h"
#include "sheets/tag_sheet.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ramidoku {

class FrmIkkatuRead : public QDialog {
    Q_OBJECT
public:
    FrmIkkatuRead(BatchListForm& form, QWidget* parent = nullptr);

    BatchListForm& form() { return form_; }
    // The controls from the form's state, after it changed outside the dialog.
    void refresh();
    // The stock "シートに並べて印刷" offers, after A4 with 10 mm margins.
    void setStockChoices(const QList<LabelStock>& stock);
    // Where the print run puts the tags: nothing for a page each.
    std::optional<TagSheetPlan> sheetPlan() const;

    // The sheet controls as the operator left them, for the next opening.
    struct SheetChoice {
        bool on = false;
        QString stock; // the list's text of the chosen stock
        QString margins = QStringLiteral("10,10,10,10");
        QString gaps = QStringLiteral("0,0");
        int skip = 0;
    };
    SheetChoice sheetChoice() const;
    // After setStockChoices: a stock no longer offered leaves A4.
    void setSheetChoice(const SheetChoice& choice);

    QLineEdit* txtIkkatuNumb = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* cmdIkkatuNext[2] = {nullptr, nullptr};
    QCheckBox* chkPrinted = nullptr;
    QCheckBox* chkMark = nullptr;
    QPushButton* cmdikkatuDelete = nullptr;
    QPushButton* cmdIkkatuEdit = nullptr;
    QPushButton* cmdPrintedDel = nullptr;
    QPushButton* cmdDeleteAll = nullptr;
    QCheckBox* chkAutoPrinterSet = nullptr;
    QCheckBox* chkIkkatuKakunin = nullptr;
    QRadioButton* optInsatu[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton* cmdIkkatuInsatu = nullptr;
    QPushButton* cmdIkkatuInsatuStop = nullptr;
    QLabel* lblIkkatuInsatuPrinterName = nullptr;
    QPushButton* cmdEndIkkatuRead = nullptr;
    QCheckBox* chkSheetPrint = nullptr; // "シートに並べて印刷"
    QComboBox* cboSheetStock = nullptr;
    QSpinBox* spnSheetSkip = nullptr; // labels of the first sheet already used
    QLineEdit* txtSheetMargins = nullptr; // A4: "L,T,R,B" in millimetres
    QLineEdit* txtSheetGaps = nullptr; // A4: "X,Y" in millimetres

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void takeChoices();
    // Runs an operation with the user's choices taken and the controls shown after.
    template <typename F> void act(F&& f);

    BatchListForm& form_;
    bool showing_ = false;
    QList<LabelStock> stock_;
};

} // namespace ramidoku
