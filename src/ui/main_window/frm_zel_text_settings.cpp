// The character settings: the face, size, spacing, line count and direction
// new text is set with.
#include "ui/main_window/frm_zel.h"

#include "ui/widgets/form_controls.h"
#include "ui/main_window/text_in_pane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace ramidoku {

QGroupBox* FrmZel::buildTextSettings(QWidget* parent)
{
    auto* chars = new QGroupBox(parent);
    chars->setObjectName(QStringLiteral("fraMojiSettei"));
    fraMojiSettei_ = chars;
    auto* charsLayout = new QGridLayout(chars);
    auto* title = plainLabel(chars, QStringLiteral("文字設定"));
    title->setObjectName(QStringLiteral("lblMojiSetteiTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    charsLayout->addWidget(title, 0, 0, 1, 4);
    charsLayout->addWidget(plainLabel(chars, QStringLiteral("書体")), 1, 0);
    cboFont_ = makeChoiceBox(chars, QStringLiteral("cboFont"));
    charsLayout->addWidget(cboFont_, 1, 1, 1, 3);
    charsLayout->addWidget(plainLabel(chars, QStringLiteral("サイズ")), 2, 0);
    cboMojiSize_ = makeChoiceBox(chars, QStringLiteral("cboMojiSize"));
    charsLayout->addWidget(cboMojiSize_, 2, 1);
    lblMojiSizeUnit_ = plainLabel(chars, QString());
    lblMojiSizeUnit_->setObjectName(QStringLiteral("lblMojiSizeUnit"));
    charsLayout->addWidget(lblMojiSizeUnit_, 2, 2);
    auto* autoSize = new QPushButton(QStringLiteral("自動/指定"), chars);
    autoSize->setObjectName(QStringLiteral("cmdMojiAutoSitei"));
    charsLayout->addWidget(autoSize, 2, 3);
    connect(autoSize, &QPushButton::clicked, this, [this] { runCommand([this] { cmdMojiAutoSitei_Click(); }); });
    charsLayout->addWidget(plainLabel(chars, QStringLiteral("文字間％")), 3, 0);
    cboMojiSpace_ = makeChoiceBox(chars, QStringLiteral("cboMojiSpace"));
    charsLayout->addWidget(cboMojiSpace_, 3, 1);
    charsLayout->addWidget(plainLabel(chars, QStringLiteral("行間％")), 3, 2);
    cboGyouSpace_ = makeChoiceBox(chars, QStringLiteral("cboGyouSpace"));
    charsLayout->addWidget(cboGyouSpace_, 3, 3);
    charsLayout->addWidget(plainLabel(chars, QStringLiteral("行数")), 4, 0);
    cboGyouSu_ = makeChoiceBox(chars, QStringLiteral("cboGyouSu"));
    charsLayout->addWidget(cboGyouSu_, 4, 1);
    auto* direction = new QWidget(chars);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->setContentsMargins(0, 0, 0, 0);
    optYoko_ = new QRadioButton(QStringLiteral("横書き"), direction);
    optYoko_->setObjectName(QStringLiteral("optYoko"));
    optTate_ = new QRadioButton(QStringLiteral("縦書き"), direction);
    optTate_->setObjectName(QStringLiteral("optTate"));
    optYoko_->setChecked(true);
    directionLayout->addWidget(optYoko_);
    directionLayout->addWidget(optTate_);
    charsLayout->addWidget(direction, 5, 0, 1, 2);
    chkFontBold_ = new QCheckBox(QStringLiteral("太め"), chars);
    chkFontBold_->setObjectName(QStringLiteral("chkFontBold"));
    chkFontItalic_ = new QCheckBox(QStringLiteral("斜体"), chars);
    chkFontItalic_->setObjectName(QStringLiteral("chkFontItalic"));
    charsLayout->addWidget(chkFontBold_, 5, 2);
    charsLayout->addWidget(chkFontItalic_, 5, 3);
    return chars;
}

TextSettings FrmZel::textSettings() const
{
    TextSettings t;
    t.font = cboFont_->currentText();
    t.sizeText = cboMojiSize_->currentText();
    t.charSpacingText = cboMojiSpace_->currentText();
    t.lineSpacingText = cboGyouSpace_->currentText();
    t.lineCountText = cboGyouSu_->currentText();
    t.vertical = optTate_->isChecked();
    t.seitai = !optTyouhei_->isChecked();
    t.bold = chkFontBold_->isChecked();
    t.italic = chkFontItalic_->isChecked();
    t.sizeInPoints = settings_.sizeInPoints == 1;
    t.kinsokuLineHead = settings_.kinsokuLineHead == 1;
    t.kinsokuLineEnd = settings_.kinsokuLineEnd == 1;
    t.tabChars = settings_.tabChars;
    return t;
}

void FrmZel::showTextSettings(const TextSettings& t)
{
    showChoice(cboFont_, t.font);
    showChoice(cboMojiSize_, t.sizeText);
    showChoice(cboMojiSpace_, t.charSpacingText);
    showChoice(cboGyouSpace_, t.lineSpacingText);
    showChoice(cboGyouSu_, t.lineCountText);
    (t.vertical ? optTate_ : optYoko_)->setChecked(true);
    (t.seitai ? optSeitai_ : optTyouhei_)->setChecked(true);
    chkFontBold_->setChecked(t.bold);
    chkFontItalic_->setChecked(t.italic);
}

void FrmZel::cmdMojiAutoSitei_Click()
{
    showChoice(cboMojiSize_, toggledSizeChoice(cboMojiSize_->currentText(), lastShownSize_));
}

void FrmZel::setFontChoices(const QStringList& fonts)
{
    for (QComboBox* box : {cboFont_, control<QComboBox>(QStringLiteral("cboHyouFont"))}) {
        if (!box)
            continue;
        box->clear();
        box->addItems(fonts);
        box->setCurrentIndex(fonts.isEmpty() ? -1 : 0);
    }
    chkFontBold_->setChecked(false);
    chkFontItalic_->setChecked(false);
}

void FrmZel::setWritingDirection(bool vertical) { (vertical ? optTate_ : optYoko_)->setChecked(true); }

void FrmZel::setTextChoices(const TextChoiceValues& values)
{
    showChoice(cboGyouSu_, values.lineCount);
    showChoice(cboMojiSize_, values.charSize);
    showChoice(cboMojiSpace_, values.charSpacing);
    showChoice(cboGyouSpace_, values.lineSpacing);
    lblMojiSizeUnit_->setText(values.sizeUnit);
}

void FrmZel::setTextDefaults(int32_t textColour, int textPaneFontSize)
{
    optSeitai_->setChecked(true);
    setTextColour(textColour);
    QFont f = txtIn_->font();
    f.setPointSize(textPaneFontSize);
    txtIn_->setFont(f);
}

void FrmZel::setTextColour(int32_t colour)
{
    textColour_ = colour;
    QPalette p = lblColor_->palette();
    p.setColor(QPalette::Window, modelColour(colour));
    lblColor_->setPalette(p);
}

} // namespace ramidoku
