#pragma once
// 「用紙の登録」: a sheet of labels the user has bought and no stock file
// describes, typed in from its packet (maker, part, label size, columns and
// rows, the first label's margins, the pitch across and down, the paper) with
// a preview of the sheet. 「登録」 is offered only for a sheet whose labels stay
// on the paper and apart, and writes it to the user's stock folder in the
// template format every stock file has.
#include "sheets/label_stock.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ramidoku {

// The sheet drawn to scale: the paper, and each label (red where it runs off
// the paper or onto another).
class StockSheetPreview : public QWidget {
public:
    explicit StockSheetPreview(QWidget* parent = nullptr);
    void setSheet(const LabelStock& sheet);
    QSize sizeHint() const override { return {220, 300}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    LabelStock sheet_;
};

class StockSheetDialog : public QDialog {
    Q_OBJECT
public:
    // `stockFolder` is where the sheet is written (the user's 用紙定義).
    StockSheetDialog(QString stockFolder, QWidget* parent = nullptr);

    // The sheet as the boxes give it.
    LabelStock sheet() const;
    // The sheet written by 「登録」.
    const LabelStock& registered() const { return registered_; }
    // 「登録」: writes the sheet and closes; false, with the reason shown,
    // when it cannot.
    bool registerSheet();

    QLineEdit* txtMaker = nullptr;
    QLineEdit* txtPart = nullptr;
    QLineEdit* txtDescription = nullptr;
    QDoubleSpinBox* spnLabelWidth = nullptr;
    QDoubleSpinBox* spnLabelHeight = nullptr;
    QSpinBox* spnColumns = nullptr;
    QSpinBox* spnRows = nullptr;
    QDoubleSpinBox* spnLeft = nullptr;
    QDoubleSpinBox* spnTop = nullptr;
    QDoubleSpinBox* spnPitchX = nullptr;
    QDoubleSpinBox* spnPitchY = nullptr;
    QComboBox* cboPaper = nullptr;
    QDoubleSpinBox* spnPaperWidth = nullptr;
    QDoubleSpinBox* spnPaperHeight = nullptr;
    StockSheetPreview* preview = nullptr;
    QLabel* lblProblem = nullptr;
    QPushButton* cmdRegister = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void refresh();
    QString stockFolder_;
    LabelStock registered_;
};

} // namespace ramidoku
