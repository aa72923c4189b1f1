/*
 * Asks for the start and end angles of a figure and passes them on for the caller's LayoutItem.
 * Each angle comes from two lists, which values() reads back as numbers. The run button hands
 * those to cmdEnkoOk_Click() together with current_ before it closes the dialog, so that work is
 * done when exec() returns. current_ is a reference, so the item must outlive the dialog.
 */
#include "ui/dialogs/frm_enko.h"

#include "ui/widgets/form_controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ramidoku {
namespace {

// Captions are looked up by control name, so a renamed control needs its entry in enkoCaptions()
// renamed as well.
QString captionOf(const QString& control) { return textOfControl(enkoCaptions(), control); }

// A list of numbers showing `shown`, or its first entry.
QComboBox* numberList(QWidget* parent, const QString& name, const QStringList& entries, int shown)
{
    QComboBox* box = makeChoiceBox(parent, name, false, entries);
    // findText() gives -1 if the number is not listed; max() turns that into the first entry.
    box->setCurrentIndex(std::max(0, box->findText(QString::number(shown))));
    return box;
}

QLabel* makeLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(captionOf(name), parent);
    l->setObjectName(name);
    return l;
}

} // namespace

FrmEnko::FrmEnko(LayoutItem& current, QWidget* parent) : QDialog(parent), current_(current)
{
    setObjectName(QStringLiteral("frmEnko"));
    setWindowTitle(captionOf(QStringLiteral("frmEnko")));
    setModal(true);

    // The defaults of EnkoValues decide what is shown first; the constructor reads no angles from
    // the item.
    const EnkoValues start;
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    cboStartA_ = numberList(this, QStringLiteral("cboStartA"), enkoQuarterChoices(), start.startA);
    cboStartB_ = numberList(this, QStringLiteral("cboStartB"), enkoDegreeChoices(), start.startB);
    cboEndA_ = numberList(this, QStringLiteral("cboEndA"), enkoQuarterChoices(), start.endA);
    cboEndB_ = numberList(this, QStringLiteral("cboEndB"), enkoDegreeChoices(), start.endB);
    grid->addWidget(makeLabel(this, QStringLiteral("lblStart")), 0, 0);
    grid->addWidget(cboStartA_, 0, 1);
    grid->addWidget(makeLabel(this, QStringLiteral("lblStartPlus")), 0, 2);
    grid->addWidget(cboStartB_, 0, 3);
    grid->addWidget(makeLabel(this, QStringLiteral("lblEnd")), 1, 0);
    grid->addWidget(cboEndA_, 1, 1);
    grid->addWidget(makeLabel(this, QStringLiteral("lblEndPlus")), 1, 2);
    grid->addWidget(cboEndB_, 1, 3);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    cmdEnkoOk_ = new QPushButton(captionOf(QStringLiteral("cmdEnkoOk")), this);
    cmdEnkoOk_->setObjectName(QStringLiteral("cmdEnkoOk"));
    cmdEnkoOk_->setDefault(true);
    cmdCancel_ = new QPushButton(captionOf(QStringLiteral("cmdCancel")), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdEnkoOk_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);

    connect(cmdEnkoOk_, &QPushButton::clicked, this, [this] {
        cmdEnkoOk_Click(values(), current_);
        accept();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        reject();
    });
}

EnkoValues FrmEnko::values() const
{
    // The order must match the members of EnkoValues. Text that is not a number would read as 0,
    // so the list entries have to be plain numbers.
    return {cboStartA_->currentText().toInt(), cboStartB_->currentText().toInt(), cboEndA_->currentText().toInt(),
            cboEndB_->currentText().toInt()};
}

bool showFrmEnko(QWidget* parent, LayoutItem& current)
{
    FrmEnko dlg(current, parent);
    // exec() also gives Rejected for Esc and the close button, so those count as a cancel too.
    return dlg.exec() == QDialog::Accepted;
}

} // namespace ramidoku
