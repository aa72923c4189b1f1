/*
 * Edits the grid settings in a dialog and hands them back as a new record. The constructor builds
 * the controls, fills them from shown_ and connects the signals last; values() goes the other way
 * and reads the controls into a copy of shown_. It gives the state of the controls after a cancel
 * too, so the dialog's result has to decide whether the values are used.
 */
#include "ui/dialogs/frm_grid.h"

#include "app/init_dialog.h"
#include "platform/button_captions.h"
#include "ui/widgets/colour_label.h"
#include "ui/widgets/dialog_buttons.h"
#include "ui/widgets/form_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ramidoku {

// A spacing of 0 means never set, and then `initial` replaces the whole record, colours and flags
// included, not just the spacing.
FrmGrid::FrmGrid(const GridSettings& current, const GridSettings& initial, double mmPerPixel, Prompter& prompter,
                 QWidget* parent)
    : QDialog(parent), shown_(current.gridSpacing == 0 ? initial : current), mmPerPixel_(mmPerPixel)
{
    setObjectName(QStringLiteral("frmGrid"));
    setWindowTitle(QStringLiteral("グリッドの設定"));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    chkGrid_ = new QCheckBox(QStringLiteral("グリッドを表示する"), this);
    chkGrid_->setObjectName(QStringLiteral("chkGrid"));
    grid->addWidget(chkGrid_, 0, 0, 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("間隔（ドット）"), this), 1, 0);
    cboGridPitch_ = makeChoiceBox(this, QStringLiteral("cboGridPitch"), false, gridPitchChoices());
    grid->addWidget(cboGridPitch_, 1, 1);
    lblMm_ = new QLabel(this);
    lblMm_->setObjectName(QStringLiteral("lblMm"));
    lblMm_->setMinimumWidth(60);
    auto* mmRow = new QHBoxLayout;
    mmRow->addWidget(lblMm_);
    mmRow->addWidget(new QLabel(QStringLiteral("mm"), this));
    grid->addLayout(mmRow, 1, 2);

    lblGridColor1_ = new ColourLabel(QStringLiteral("表示色（１）"), &prompter, this);
    lblGridColor1_->setObjectName(QStringLiteral("lblGridColor1"));
    lblGridColor2_ = new ColourLabel(QStringLiteral("表示色（２）"), &prompter, this);
    lblGridColor2_->setObjectName(QStringLiteral("lblGridColor2"));
    grid->addWidget(lblGridColor1_, 2, 0, 1, 2);
    grid->addWidget(lblGridColor2_, 3, 0, 1, 2);

    chkGridRound_ = new QCheckBox(QStringLiteral("グリッドに合せる"), this);
    chkGridRound_->setObjectName(QStringLiteral("chkGridRound"));
    grid->addWidget(chkGridRound_, 4, 0, 1, 3);
    layout->addLayout(grid);

    const DialogButtons buttons = addOkCancelRow(layout, this, QStringLiteral("設定終了"), kCaptionCancel);
    cmdOk_ = buttons.ok;
    cmdCancel_ = buttons.cancel;

    chkGrid_->setChecked(shown_.gridShown != 0);
    chkGridRound_->setChecked(shown_.gridSnap != 0);
    lblGridColor1_->setColour(shown_.gridColor);
    lblGridColor2_->setColour(shown_.gridColorMajor);
    // The pitch is matched as text. A spacing of 7, say, with no entry "7" in the list selects
    // "10", and values() then returns 10.
    const int index = cboGridPitch_->findText(QString::number(shown_.gridSpacing));
    cboGridPitch_->setCurrentIndex(index >= 0 ? index : cboGridPitch_->findText(QStringLiteral("10")));
    // Called by hand because the combo box is connected below, after its index was set.
    showMm();

    connect(cboGridPitch_, &QComboBox::currentIndexChanged, this, [this] { showMm(); });
    connect(cmdOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmGrid::showMm() { lblMm_->setText(gridPitchMmText(cboGridPitch_->currentText().toInt(), mmPerPixel_)); }

GridSettings FrmGrid::values() const
{
    // Starting from the copy keeps fields that have no control here as they came in.
    GridSettings g = shown_;
    // The flags are stored as numbers: any nonzero value shows as checked, and 1 or 0 is written
    // back.
    g.gridShown = chkGrid_->isChecked() ? 1 : 0;
    g.gridSpacing = static_cast<int16_t>(cboGridPitch_->currentText().toInt());
    g.gridColor = lblGridColor1_->colour();
    g.gridColorMajor = lblGridColor2_->colour();
    g.gridSnap = chkGridRound_->isChecked() ? 1 : 0;
    return g;
}

} // namespace ramidoku
