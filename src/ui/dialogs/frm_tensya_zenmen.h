#pragma once
// `frmTensyaZenmen` ("名刺配列の設定"): the margins, the spaces between copies and
// the cut lines of a card sheet. "実行" and "確定" only hide it, so its values
// stay from one showing to the next; the command deletes it when it ends.
#include "sheets/card_imposition.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ramidoku {

class FrmTensyaZenmen : public QDialog {
    Q_OBJECT
public:
    FrmTensyaZenmen(QWidget* parent, bool toolTips);

    // Shows the dialog modally, with "確定" once a result is on the page. A close
    // by the window frame counts as "中止".
    CardSheetUi::Answer ask(bool resultShown);
    CardSheetSettings settings() const;
    // The stock offered: the sheets a card of w × h mm goes on, those of its
    // own size first. "手入力" (the margins and gaps below) stays the first choice.
    void setStockChoices(const QList<LabelStock>& stock, double cardWidthMm, double cardHeightMm);

    // 「用紙の登録…」 writes the user's own sheet into `folder` and offers it;
    // without a folder the button is not shown.
    void setUserStockFolder(const QString& folder);
    // 「位置合わせ用紙を印刷」 hands the chosen stock to `print`.
    void setAlignmentPrinter(std::function<void(const LabelStock&)> print);
    // The stock chosen, if any.
    std::optional<LabelStock> chosenStock() const;

    QLineEdit* txtStockSearch = nullptr;
    QComboBox* cboStock = nullptr;
    QPushButton* cmdStockRegister = nullptr;
    QPushButton* cmdAlignmentPage = nullptr;
    QLabel* lblStockNote = nullptr; // what became of a sheet registered

    std::array<QComboBox*, 4> cboTensyaMirgin{};
    QComboBox* cboYokoSpace = nullptr;
    QComboBox* cboTateSpace = nullptr;
    QCheckBox* chkTensyaSikiriSen = nullptr;
    QGroupBox* fraSikiri = nullptr;
    QRadioButton* optJissenSikiri = nullptr;
    QRadioButton* optTensenSikiri = nullptr;
    std::array<QPushButton*, 3> cmdOK{}; // index 1 "実行", index 2 "確定"
    QPushButton* cmdTensyaCancel = nullptr;

private:
    void showStock();
    void registerStock();
    CardSheetUi::Action action_ = CardSheetUi::Action::Cancel;
    QList<LabelStock> stock_; // in the order offered
    double cardWidthMm_ = 0, cardHeightMm_ = 0;
    QString userStockFolder_;
    std::function<void(const LabelStock&)> printAlignment_;
    QGroupBox* margins_ = nullptr;
    QGroupBox* spaces_ = nullptr;
};

} // namespace ramidoku
