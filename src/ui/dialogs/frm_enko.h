#pragma once
// `frmEnko` ("扇形、円弧設定"): the start and end angles of a sector or an arc
// just dragged, each a quarter plus degrees.
#include "canvas/figure_settings.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace ramidoku {

class FrmEnko : public QDialog {
    Q_OBJECT
public:
    // Opens with the lists filled and 45° and 135° chosen. "実 行" stores both
    // angles into `current` and closes; "中 止" closes cancelled.
    FrmEnko(LayoutItem& current, QWidget* parent = nullptr);

    bool cancelled() const { return cancelled_; }
    EnkoValues values() const;

    QComboBox* cboStartA() const { return cboStartA_; }
    QComboBox* cboStartB() const { return cboStartB_; }
    QComboBox* cboEndA() const { return cboEndA_; }
    QComboBox* cboEndB() const { return cboEndB_; }
    QPushButton* cmdEnkoOk() const { return cmdEnkoOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

private:
    LayoutItem& current_;
    bool cancelled_ = false;
    QComboBox* cboStartA_;
    QComboBox* cboStartB_;
    QComboBox* cboEndA_;
    QComboBox* cboEndB_;
    QPushButton* cmdEnkoOk_;
    QPushButton* cmdCancel_;
};

// Shows frmEnko modally over `parent` for the figure in `current`. False when the
// user cancelled: the new figure is then abandoned.
bool showFrmEnko(QWidget* parent, LayoutItem& current);

} // namespace ramidoku
