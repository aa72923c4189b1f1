/*
 * Lets the user pick a paper from the table's list and, for a user row, type its width and height.
 * The dialog stores nothing itself: OK emits the row and both texts as typed, and the receiver has
 * to check and apply them. refill() rebuilds the list and showRow() brings the title and size
 * boxes into line with the row, whether the user or the program chose it. SetInitValue() and
 * Set_NewYousiSize() change the table before refilling, so the list is built from the updated
 * rows.
 */
#include "ui/dialogs/frm_yousi_settei.h"

#include "app/paper_commands.h"
#include "document/document_session.h"

#include "platform/button_captions.h"
#include "ui/widgets/dialog_buttons.h"
#include "ui/widgets/form_controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ramidoku {

FrmYousiSettei::FrmYousiSettei(PaperTable& table, QWidget* parent) : QDialog(parent), table_(table)
{
    setObjectName(QStringLiteral("frmYousiSettei"));
    setWindowTitle(QStringLiteral("用紙設定"));
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    lblTitle_ = new QLabel(paperDialogTitle(-1), this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    layout->addWidget(lblTitle_);

    cboPSize_ = makeChoiceBox(this, QStringLiteral("cboPSize"), false);
    layout->addWidget(cboPSize_);

    fraFreeSize_ = new QGroupBox(QStringLiteral("用紙サイズ"), this);
    fraFreeSize_->setObjectName(QStringLiteral("fraFreeSize"));
    auto* free = new QGridLayout(fraFreeSize_);
    txtYokoSize_ = new QLineEdit(fraFreeSize_);
    txtYokoSize_->setObjectName(QStringLiteral("txtYokoSize"));
    txtTateSize_ = new QLineEdit(fraFreeSize_);
    txtTateSize_->setObjectName(QStringLiteral("txtTateSize"));
    free->addWidget(new QLabel(QStringLiteral("横"), fraFreeSize_), 0, 0);
    free->addWidget(txtYokoSize_, 0, 1);
    free->addWidget(new QLabel(QStringLiteral("mm"), fraFreeSize_), 0, 2);
    free->addWidget(new QLabel(QStringLiteral("縦"), fraFreeSize_), 1, 0);
    free->addWidget(txtTateSize_, 1, 1);
    free->addWidget(new QLabel(QStringLiteral("mm"), fraFreeSize_), 1, 2);
    layout->addWidget(fraFreeSize_);

    const DialogButtons buttons = addOkCancelRow(layout, this, QStringLiteral("設 定"), kCaptionCancel);
    cmdOk_ = buttons.ok;
    cmdCancel_ = buttons.cancel;

    connect(cboPSize_, &QComboBox::currentIndexChanged, this, [this](int row) { showRow(row); });
    connect(cmdOk_, &QPushButton::clicked, this, [this] {
        // Hidden before the signal goes out, so whatever is connected runs with the dialog already
        // off the screen. The texts survive hiding.
        hide();
        Q_EMIT confirmed(chosenRow(), widthText(), heightText());
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT cancelled();
    });
}

void FrmYousiSettei::refill(int row)
{
    {
        // Clearing and adding entries moves the current index; without the block showRow() would
        // run for those passing states. It is called once below instead.
        const QSignalBlocker quiet(cboPSize_);
        cboPSize_->clear();
        cboPSize_->addItems(table_.listEntries());
        // A row outside the list leaves nothing chosen, and chosenRow() then returns -1.
        cboPSize_->setCurrentIndex(row >= 0 && row < PaperTable::Listed ? row : -1);
    }
    showRow(cboPSize_->currentIndex());
}

void FrmYousiSettei::showRow(int row)
{
    const bool user = PaperTable::isUserRow(row);
    fraFreeSize_->setVisible(user);
    // The boxes are refilled from the table each time a user row is shown, so sizes typed but not
    // confirmed are lost on changing rows. For other rows they keep their old text, which OK still
    // sends along.
    if (user) {
        txtYokoSize_->setText(QString::number(table_.row(row).widthMm));
        txtTateSize_->setText(QString::number(table_.row(row).heightMm));
    }
    lblTitle_->setText(paperDialogTitle(row));
}

int FrmYousiSettei::SetInitValue(const InitialSettings& settings, LayoutDocument& doc)
{
    // The qualifier is needed: inside the class the plain name finds this method, not the free
    // function.
    const int row = ramidoku::SetInitValue(table_, settings, doc);
    refill(row);
    return row;
}

void FrmYousiSettei::Set_NewYousiSize(const LayoutDocument& doc)
{
    table_.Set_NewYousiSize(doc);
    refill(doc.PaperIndex);
}

int FrmYousiSettei::chosenRow() const { return cboPSize_->currentIndex(); }

QString FrmYousiSettei::widthText() const { return txtYokoSize_->text(); }

QString FrmYousiSettei::heightText() const { return txtTateSize_->text(); }

} // namespace ramidoku
