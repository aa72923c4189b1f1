#pragma once
// `frmPrinterProperty`: the queue's own options (paper, resolution, colour
// model, duplex and the driver's others) under their headings, each with its
// choices; "プロパティー設定" keeps what was chosen with the queue, "設定終了" keeps it
// and closes. The state and commands are PrinterPropertyForm's.
#include "print/printer_options.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace ramidoku {

class FrmPrinterProperty : public QDialog {
    Q_OBJECT
public:
    FrmPrinterProperty(PrinterPropertyForm& form, QWidget* parent = nullptr);

    // The choice list of option `name` ("PageSize", "print-color-mode" …).
    QComboBox* choiceBox(const QString& name) const;
    QPushButton* cmdPropertySettei() const { return cmdPropertySettei_; }
    QPushButton* cmdSetteiSyuuryou() const { return cmdSetteiSyuuryou_; }
    // Whether anything was kept with the queue while the form was open.
    bool keptAnything() const { return kept_; }

private:
    bool keep();

    PrinterPropertyForm& form_;
    QPushButton* cmdPropertySettei_ = nullptr;
    QPushButton* cmdSetteiSyuuryou_ = nullptr;
    bool kept_ = false;
};

} // namespace ramidoku
