#pragma once
// `frmShowPrinterFile`: a byte range of the print-data file shown in the text
// pane, to see what a cutting machine's driver wrote.
#include "platform/text_pane.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ramidoku {

class FrmShowPrinterFile : public QDialog {
    Q_OBJECT
public:
    FrmShowPrinterFile(const QString& printDataFile, TextPane& pane, QWidget* parent = nullptr);

    // "実行": the bytes from start to end into the text pane, then closes.
    void cmdJikkou_Click();

    QLabel* lblTotalByte() const { return lblTotalByte_; }
    QLineEdit* txtStartByte() const { return txtStartByte_; }
    QLineEdit* txtEndByte() const { return txtEndByte_; }
    QPushButton* cmdJikkou() const { return cmdJikkou_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

private:
    QString path_;
    TextPane& pane_;
    QLabel* lblTotalByte_;
    QLineEdit* txtStartByte_;
    QLineEdit* txtEndByte_;
    QPushButton* cmdJikkou_;
    QPushButton* cmdCancel_;
};

} // namespace ramidoku
