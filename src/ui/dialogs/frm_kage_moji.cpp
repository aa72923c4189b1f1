/*
 * Builds the drop shadow dialog and runs it modally for a caller that wants one ShadowChoice back.
 * The buttons hide the window instead of closing it, which ends the exec() in choose(), and
 * choose() then reads the outcome from the dialog result together with the cancelled flag.
 */
#include "ui/dialogs/frm_kage_moji.h"

#include "ui/widgets/colour_label.h"
#include "ui/widgets/form_controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace ramidoku {

FrmKageMoji::FrmKageMoji(QWidget* parent, Prompter& prompter) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKageMoji"));
    setWindowTitle(QStringLiteral("影文字設定"));
    setModal(true);
    // A default-built ShadowChoice supplies the opening size, direction and colour, so those
    // defaults are changed in that type and not here.
    const ShadowChoice opening;
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("影の大きさ"), this), 0, 0);
    cboKageSize = makeChoiceBox(this, QStringLiteral("cboKageSize"), true, shadowSizeChoices());
    showChoice(cboKageSize, opening.size);
    grid->addWidget(cboKageSize, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("％"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("影の方向"), this), 1, 0);
    cboKageHoukou = makeChoiceBox(this, QStringLiteral("cboKageHoukou"), false, shadowDirectionChoices());
    cboKageHoukou->setCurrentIndex(opening.direction);
    grid->addWidget(cboKageHoukou, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("影の色"), this), 2, 0);
    lblKageColor = new ColourLabel(QString(), &prompter, this);
    lblKageColor->setObjectName(QStringLiteral("lblKageColor"));
    lblKageColor->setColour(opening.colour);
    grid->addWidget(lblKageColor, 2, 1);
    auto* ok = new QPushButton(QStringLiteral("実 行"), this);
    ok->setObjectName(QStringLiteral("cmdKageOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("中 止"), this);
    cancel->setObjectName(QStringLiteral("cmdKageCancel"));
    grid->addWidget(ok, 3, 1);
    grid->addWidget(cancel, 3, 2);
    // exec() starts with the result at Rejected and hide() does not change it, so Accepted has to
    // be set here for choose() to return a value.
    connect(ok, &QPushButton::clicked, this, [this] {
        setResult(QDialog::Accepted);
        hide();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        cancelled = 1;
        hide();
    });
}

std::optional<ShadowChoice> FrmKageMoji::choose()
{
    cancelled = 0;
    exec();
    // Closing the window by its frame counts as cancelling.
    if (cancelled == 1 || result() != QDialog::Accepted)
        return std::nullopt;
    // The direction goes back as its list index, so the order of shadowDirectionChoices() carries
    // its meaning.
    return ShadowChoice{cboKageSize->currentText(), cboKageHoukou->currentIndex(), lblKageColor->colour()};
}

} // namespace ramidoku
