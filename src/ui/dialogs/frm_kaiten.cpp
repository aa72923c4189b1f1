/*
 * Builds the modeless rotation dialog and hands the chosen angle text and direction to the
 * callback given at construction. Nothing is turned here: the callback's answer decides whether
 * the window closes or stays for another try.
 */
#include "ui/dialogs/frm_kaiten.h"

#include "canvas/text_decorations.h"
#include "ui/widgets/control_names.h"
#include "ui/widgets/form_controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace ramidoku {

FrmKaiten::FrmKaiten(QWidget* parent, std::function<bool(const QString& angle, bool clockwise)> run)
    : QDialog(parent), run_(std::move(run))
{
    setObjectName(QStringLiteral("frmKaiten"));
    setWindowTitle(QStringLiteral("回転設定"));
    setModal(false);
    // Closing deletes the object, so a pointer to this dialog must not be used once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("角度（度）"), this), 0, 0);
    cboKaitenKaku = makeChoiceBox(this, QStringLiteral("cboKaitenKaku"), true, rotationAngleChoices());
    showChoice(cboKaitenKaku, QString::number(kRotationDefaultAngle));
    grid->addWidget(cboKaitenKaku, 0, 1, 1, 2);
    optKaitenHoukou1 = new QRadioButton(QStringLiteral("時計方向"), this);
    optKaitenHoukou1->setObjectName(controlName(QStringLiteral("optKaitenHoukou"), 1));
    optKaitenHoukou0 = new QRadioButton(QStringLiteral("反時計方向"), this);
    optKaitenHoukou0->setObjectName(controlName(QStringLiteral("optKaitenHoukou"), 0));
    // Both radio buttons have the same parent, so Qt keeps them exclusive and optKaitenHoukou1
    // alone tells the direction.
    optKaitenHoukou1->setChecked(true);
    grid->addWidget(optKaitenHoukou1, 1, 1);
    grid->addWidget(optKaitenHoukou0, 1, 2);
    auto* ok = new QPushButton(QStringLiteral("実 行"), this);
    ok->setObjectName(QStringLiteral("cmdKaitenOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("中 止"), this);
    cancel->setObjectName(QStringLiteral("cmdKaitenCancel"));
    grid->addWidget(ok, 2, 1);
    grid->addWidget(cancel, 2, 2);
    // An empty callback counts as success and closes the dialog; a false answer keeps it open with
    // the entries unchanged.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (!run_ || run_(cboKaitenKaku->currentText(), optKaitenHoukou1->isChecked()))
            close();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

} // namespace ramidoku
