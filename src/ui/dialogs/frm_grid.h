#pragma once
// `frmGrid` ("グリッドの設定"): the grid of the layout pane — shown or not, pitch,
// the two colours and snapping.
#include "document/carried_records.h"
#include "platform/prompter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace ramidoku {

class ColourLabel;

class FrmGrid : public QDialog {
    Q_OBJECT
public:
    // Opens on `current`; a grid whose pitch was never set shows `initial`.
    FrmGrid(const GridSettings& current, const GridSettings& initial, double mmPerPixel, Prompter& prompter,
            QWidget* parent = nullptr);

    // The values the controls hold.
    GridSettings values() const;

    QComboBox* cboGridPitch() const { return cboGridPitch_; }
    QLabel* lblMm() const { return lblMm_; }
    QCheckBox* chkGrid() const { return chkGrid_; }
    QCheckBox* chkGridRound() const { return chkGridRound_; }
    ColourLabel* lblGridColor1() const { return lblGridColor1_; }
    ColourLabel* lblGridColor2() const { return lblGridColor2_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

private:
    void showMm();

    GridSettings shown_;
    double mmPerPixel_;
    QComboBox* cboGridPitch_;
    QLabel* lblMm_;
    QCheckBox* chkGrid_;
    QCheckBox* chkGridRound_;
    ColourLabel* lblGridColor1_;
    ColourLabel* lblGridColor2_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};

} // namespace ramidoku
