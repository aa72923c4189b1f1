/*
 * Asks for a typeface with bold and italic flags in a modal dialog and returns the three as one
 * FontChoice. The constructor builds the controls and wires the two buttons; choose() fills the
 * face list on its first run, opens the dialog and reads the controls once it is accepted.
 */
#include "ui/dialogs/frm_font.h"

#include "platform/button_captions.h"
#include "platform/font_faces.h"
#include "ui/widgets/form_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace ramidoku {

FrmFont::FrmFont(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFont"));
    setWindowTitle(QStringLiteral("書体設定"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("書体"), this), 0, 0);
    cboFont = makeChoiceBox(this, QStringLiteral("cboFont"));
    cboFont->setMinimumWidth(220);
    // Spans two columns so that the box sits above both check boxes of the next row.
    grid->addWidget(cboFont, 0, 1, 1, 2);
    chkFontBold = new QCheckBox(QStringLiteral("太め"), this);
    chkFontBold->setObjectName(QStringLiteral("chkFontBold"));
    chkFontItalic = new QCheckBox(QStringLiteral("斜体"), this);
    chkFontItalic->setObjectName(QStringLiteral("chkFontItalic"));
    grid->addWidget(chkFontBold, 1, 1);
    grid->addWidget(chkFontItalic, 1, 2);
    auto* ok = new QPushButton(QStringLiteral("設　定"), this);
    ok->setObjectName(QStringLiteral("cmdFontSettei"));
    auto* cancel = new QPushButton(kCaptionCancel, this);
    cancel->setObjectName(QStringLiteral("cmdFontCancel"));
    grid->addWidget(ok, 2, 1);
    grid->addWidget(cancel, 2, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<FontChoice> FrmFont::choose()
{
    if (!filled_) {
        // Defaults are set on the first opening only; afterwards the dialog keeps
        // what the user last chose.
        cboFont->clear();
        cboFont->addItems(fontChoiceList());
        // With an empty list the index stays at -1 and currentText() gives an empty face name.
        cboFont->setCurrentIndex(0);
        chkFontBold->setChecked(false);
        chkFontItalic->setChecked(false);
        filled_ = true;
    }
    // exec() blocks until accept() or reject(), and both merely hide the dialog, so the controls
    // can still be read below.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return FontChoice{cboFont->currentText(), chkFontBold->isChecked(), chkFontItalic->isChecked()};
}

} // namespace ramidoku
