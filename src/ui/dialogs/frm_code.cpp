/*
 * Edits one code's kind, content and optional source frame, with a live preview. A change to the
 * kind or the content runs showPreview(), which encodes the current input and draws it, or says
 * that it cannot be made. ok() passes the same input with the frame number to acceptCodeInput()
 * and closes the dialog only when a spec comes back; code() then holds that spec.
 */
#include "ui/dialogs/frm_code.h"

#include "platform/button_captions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ramidoku {

FrmCode::FrmCode(Prompter& ask, const CodeSpec& initial, QWidget* parent) : QDialog(parent), ask_(ask)
{
    setObjectName(QStringLiteral("frmCode"));
    setWindowTitle(QStringLiteral("コード"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cboCodeKind_ = new QComboBox(this);
    cboCodeKind_->setObjectName(QStringLiteral("cboCodeKind"));
    for (CodeKind k : codeKinds())
        cboCodeKind_->addItem(codeKindCaption(k), int(k));
    // findData() gives -1 for a kind that is not in the list; the first kind is shown then.
    cboCodeKind_->setCurrentIndex(std::max(0, cboCodeKind_->findData(int(initial.kind))));
    form->addRow(QStringLiteral("種類"), cboCodeKind_);
    txtCodeContent_ = new QLineEdit(initial.content, this);
    txtCodeContent_->setObjectName(QStringLiteral("txtCodeContent"));
    txtCodeContent_->setMinimumWidth(320);
    form->addRow(QStringLiteral("内容"), txtCodeContent_);
    lblCodeHint_ = new QLabel(this);
    lblCodeHint_->setObjectName(QStringLiteral("lblCodeHint"));
    form->addRow(QString(), lblCodeHint_);
    auto* frameRow = new QHBoxLayout;
    chkCodeFromFrame_ = new QCheckBox(QStringLiteral("定型枠の文字を内容にする　枠番号"), this);
    chkCodeFromFrame_->setObjectName(QStringLiteral("chkCodeFromFrame"));
    spnCodeFrame_ = new QSpinBox(this);
    spnCodeFrame_->setObjectName(QStringLiteral("spnCodeFrame"));
    spnCodeFrame_->setRange(1, 99);
    // A sourceFrame of 0 means that no frame is used. The spin box cannot show 0, so it starts at
    // 1 with the check box cleared.
    spnCodeFrame_->setValue(initial.sourceFrame > 0 ? initial.sourceFrame : 1);
    chkCodeFromFrame_->setChecked(initial.sourceFrame > 0);
    // Set by hand, because toggled is connected only further down and has not reached the spin box
    // yet.
    spnCodeFrame_->setEnabled(chkCodeFromFrame_->isChecked());
    frameRow->addWidget(chkCodeFromFrame_);
    frameRow->addWidget(spnCodeFrame_);
    frameRow->addStretch(1);
    form->addRow(QString(), frameRow);
    layout->addLayout(form);
    lblCodePreview_ = new QLabel(this);
    lblCodePreview_->setObjectName(QStringLiteral("lblCodePreview"));
    // The fixed size lets showPreview() measure the label before the dialog has been laid out.
    lblCodePreview_->setFixedSize(360, 160);
    lblCodePreview_->setAlignment(Qt::AlignCenter);
    lblCodePreview_->setFrameShape(QFrame::Panel);
    lblCodePreview_->setFrameShadow(QFrame::Sunken);
    layout->addWidget(lblCodePreview_, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdCodeOk_ = new QPushButton(kCaptionOk, this);
    cmdCodeOk_->setObjectName(QStringLiteral("cmdCodeOk"));
    cmdCancel_ = new QPushButton(kCaptionCancel, this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdCodeOk_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);

    connect(cboCodeKind_, &QComboBox::currentIndexChanged, this, [this] { showPreview(); });
    connect(txtCodeContent_, &QLineEdit::textChanged, this, [this] { showPreview(); });
    connect(chkCodeFromFrame_, &QCheckBox::toggled, spnCodeFrame_, &QSpinBox::setEnabled);
    connect(cmdCodeOk_, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The connections came after the fields were filled, so the first preview has to be asked for.
    showPreview();
}

CodeKind FrmCode::kind() const { return static_cast<CodeKind>(cboCodeKind_->currentData().toInt()); }

void FrmCode::showPreview()
{
    lblCodeHint_->setText(codeContentHint(kind()));
    // Leaves 4 pixels free on each side of the centred pixmap: 360 x 160 becomes 352 x 152.
    const QSize area = lblCodePreview_->size() - QSize(8, 8);
    const double aspect = isSquareCode(kind()) ? 1.0 : 0.4;
    const std::optional<CodeSymbol> symbol = encodeCode(kind(), txtCodeContent_->text(), aspect);
    if (!symbol) {
        lblCodePreview_->setPixmap(QPixmap());
        // An empty field gets no message, as there is no content to complain about yet.
        lblCodePreview_->setText(txtCodeContent_->text().isEmpty() ? QString()
                                                                   : QStringLiteral("（この内容では作れません）"));
        return;
    }
    QPixmap pixmap(area);
    pixmap.fill(Qt::white);
    {
        // The inner block ends the painter before the pixmap goes to the label.
        QPainter p(&pixmap);
        drawCodeSymbol(p, *symbol, QRectF(QPointF(0, 0), QSizeF(area)), Qt::black, QStringLiteral("ＭＳ ゴシック"),
                       true);
    }
    lblCodePreview_->setPixmap(pixmap);
}

void FrmCode::ok()
{
    // 0 stands for no frame; otherwise the spin box's range of 1 to 99 fits int16_t.
    const int16_t frame = chkCodeFromFrame_->isChecked() ? int16_t(spnCodeFrame_->value()) : int16_t(0);
    accepted_ = acceptCodeInput(ask_, kind(), txtCodeContent_->text(), frame);
    // A refusal leaves accepted_ empty and the dialog open, so the input can be corrected.
    if (!accepted_)
        return;
    txtCodeContent_->setText(accepted_->content);
    accept();
}

} // namespace ramidoku
