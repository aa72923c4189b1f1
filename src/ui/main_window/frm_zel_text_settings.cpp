// The character settings: the face, size, spacing, line count and direction
// new text is set with.
#include "ui/main_window/frm_zel.h"
#include "ui/main_window/frm_zel_p.h"

#include "canvas/edit_commands.h"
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

// Builds the group of character settings and carries their values between its controls and
// TextSettings. textSettings gathers the controls and a few of the initial settings for the
// commands that set text, and showTextSettings puts such a set back into the controls. Most of the
// other functions change single controls, so the controls themselves hold the current choice and
// no second copy has to be kept in step. This has to run before any of them, and those that touch
// optSeitai, optTyouhei, lblColor or txtIn also need these controls, which are not made here.
QGroupBox* FrmZel::buildTextSettings(QWidget* parent)
{
    auto* chars = new QGroupBox(parent);
    chars->setObjectName(QStringLiteral("fraMojiSettei"));
    d_->fraMojiSettei = chars;
    auto* charsLayout = new QGridLayout(chars);
    auto* title = plainLabel(chars, QStringLiteral("文字設定"));
    title->setObjectName(QStringLiteral("lblMojiSetteiTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    charsLayout->addWidget(title, 0, 0, 1, 4);
    charsLayout->addWidget(plainLabel(chars, QStringLiteral("書体")), 1, 0);
    d_->cboFont = makeChoiceBox(chars, QStringLiteral("cboFont"));
    charsLayout->addWidget(d_->cboFont, 1, 1, 1, 3);
    charsLayout->addWidget(plainLabel(chars, QStringLiteral("サイズ")), 2, 0);
    d_->cboMojiSize = makeChoiceBox(chars, QStringLiteral("cboMojiSize"));
    charsLayout->addWidget(d_->cboMojiSize, 2, 1);
    d_->lblMojiSizeUnit = plainLabel(chars, QString());
    d_->lblMojiSizeUnit->setObjectName(QStringLiteral("lblMojiSizeUnit"));
    charsLayout->addWidget(d_->lblMojiSizeUnit, 2, 2);
    auto* autoSize = new QPushButton(QStringLiteral("自動/指定"), chars);
    autoSize->setObjectName(QStringLiteral("cmdMojiAutoSitei"));
    charsLayout->addWidget(autoSize, 2, 3);
    connect(autoSize, &QPushButton::clicked, this, [this] { runCommand([this] { cmdMojiAutoSitei_Click(); }); });
    charsLayout->addWidget(plainLabel(chars, QStringLiteral("文字間％")), 3, 0);
    d_->cboMojiSpace = makeChoiceBox(chars, QStringLiteral("cboMojiSpace"));
    charsLayout->addWidget(d_->cboMojiSpace, 3, 1);
    charsLayout->addWidget(plainLabel(chars, QStringLiteral("行間％")), 3, 2);
    d_->cboGyouSpace = makeChoiceBox(chars, QStringLiteral("cboGyouSpace"));
    charsLayout->addWidget(d_->cboGyouSpace, 3, 3);
    charsLayout->addWidget(plainLabel(chars, QStringLiteral("行数")), 4, 0);
    d_->cboGyouSu = makeChoiceBox(chars, QStringLiteral("cboGyouSu"));
    charsLayout->addWidget(d_->cboGyouSu, 4, 1);
    // 縦中横: runs of half-width digits of vertical text set upright in one cell.
    charsLayout->addWidget(plainLabel(chars, QStringLiteral("縦中横")), 4, 2);
    d_->cboTateChuYoko = new QComboBox(chars);
    d_->cboTateChuYoko->setObjectName(QStringLiteral("cboTateChuYoko"));
    // The order of the entries matters: textSettings and showTextSettings convert between the
    // index and the number of digits, not the wording.
    d_->cboTateChuYoko->addItems({QStringLiteral("なし"), QStringLiteral("2桁"), QStringLiteral("3桁")});
    takeWheelOnlyWithFocus(d_->cboTateChuYoko);
    charsLayout->addWidget(d_->cboTateChuYoko, 4, 3);
    // Radio buttons exclude each other among the children of one parent, so this widget keeps the
    // direction pair apart from any radio button placed directly in the group.
    auto* direction = new QWidget(chars);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->setContentsMargins(0, 0, 0, 0);
    d_->optYoko = new QRadioButton(QStringLiteral("横書き"), direction);
    d_->optYoko->setObjectName(QStringLiteral("optYoko"));
    d_->optTate = new QRadioButton(QStringLiteral("縦書き"), direction);
    d_->optTate->setObjectName(QStringLiteral("optTate"));
    // setChecked does not emit clicked, the signal the handlers below listen to. Showing a block's
    // direction from code therefore never turns the block; only a click does.
    d_->optYoko->setChecked(true);
    directionLayout->addWidget(d_->optYoko);
    directionLayout->addWidget(d_->optTate);
    // With a block selected, the other direction sets it again in its frame;
    // otherwise the choice stands for the next block.
    for (QRadioButton* option : {d_->optYoko, d_->optTate})
        connect(option, &QRadioButton::clicked, this, [this, option] {
            // Without a selection, or with another panel open, the click needs no further work:
            // the checked button is itself the setting that textSettings reads later.
            if (d_->panel != EditPanel::Text || d_->session->SelectedItems.isEmpty())
                return;
            runCommand([this, option] {
                // The clicked button is already checked at this point, so these settings carry the
                // new direction, the same one passed on below.
                TextSettings settings = textSettings();
                int32_t colour = d_->textColour;
                // The panel is shown again only after a turn that was done, so its controls then
                // follow the block as it now stands.
                if (turnTextBlock(*d_->session, settings, view(), option == d_->optTate, colour) == CommandResult::Done)
                    showEditPanel(EditPanel::Text);
            });
        });
    charsLayout->addWidget(direction, 5, 0, 1, 2);
    d_->chkFontBold = new QCheckBox(QStringLiteral("太め"), chars);
    d_->chkFontBold->setObjectName(QStringLiteral("chkFontBold"));
    d_->chkFontItalic = new QCheckBox(QStringLiteral("斜体"), chars);
    d_->chkFontItalic->setObjectName(QStringLiteral("chkFontItalic"));
    charsLayout->addWidget(d_->chkFontBold, 5, 2);
    charsLayout->addWidget(d_->chkFontItalic, 5, 3);
    return chars;
}

TextSettings FrmZel::textSettings() const
{
    TextSettings t;
    t.font = d_->cboFont->currentText();
    t.sizeText = d_->cboMojiSize->currentText();
    t.charSpacingText = d_->cboMojiSpace->currentText();
    t.lineSpacingText = d_->cboGyouSpace->currentText();
    t.lineCountText = d_->cboGyouSu->currentText();
    t.vertical = d_->optTate->isChecked();
    // Index 0 means none, and the others stand one below their digit count: "2桁" is index 1 and
    // gives 2, "3桁" is index 2 and gives 3. The value 1 is never produced.
    t.tateChuYoko = d_->cboTateChuYoko->currentIndex() == 0 ? 0 : d_->cboTateChuYoko->currentIndex() + 1;
    // Read from optTyouhei, so seitai holds whenever that button is not checked.
    t.seitai = !d_->optTyouhei->isChecked();
    t.bold = d_->chkFontBold->isChecked();
    t.italic = d_->chkFontItalic->isChecked();
    // From here on the values come from the initial settings, not from controls, so
    // showTextSettings has nowhere to put them back. The flags are numbers there, and only 1
    // counts as on.
    t.sizeInPoints = d_->settings.sizeInPoints == 1;
    t.kinsokuLineHead = d_->settings.kinsokuLineHead == 1;
    t.kinsokuLineEnd = d_->settings.kinsokuLineEnd == 1;
    t.tabChars = d_->settings.tabChars;
    return t;
}

void FrmZel::showTextSettings(const TextSettings& t)
{
    showChoice(d_->cboFont, t.font);
    showChoice(d_->cboMojiSize, t.sizeText);
    showChoice(d_->cboMojiSpace, t.charSpacingText);
    showChoice(d_->cboGyouSpace, t.lineSpacingText);
    showChoice(d_->cboGyouSu, t.lineCountText);
    (t.vertical ? d_->optTate : d_->optYoko)->setChecked(true);
    // The reverse of the conversion in textSettings, kept within the three entries: 2 gives index
    // 1, 3 gives index 2, 5 is cut to 3 and also gives index 2, and 0 or 1 gives "なし". A value
    // above 3 is thus read back as 3.
    d_->cboTateChuYoko->setCurrentIndex(t.tateChuYoko >= 2 ? std::min(t.tateChuYoko, 3) - 1 : 0);
    (t.seitai ? d_->optSeitai : d_->optTyouhei)->setChecked(true);
    d_->chkFontBold->setChecked(t.bold);
    d_->chkFontItalic->setChecked(t.italic);
}

void FrmZel::cmdMojiAutoSitei_Click()
{
    // Only the box changes; a selected block is not set again here. The size last shown by the
    // editing hint is handed over along with the current wording.
    showChoice(d_->cboMojiSize, toggledSizeChoice(d_->cboMojiSize->currentText(), d_->lastShownSize));
}

void FrmZel::setFontChoices(const QStringList& fonts)
{
    // The table panel's font box is looked up by its object name and may not be there, hence the
    // null test; cboFont gets the same list.
    for (QComboBox* box : {d_->cboFont, control<QComboBox>(QStringLiteral("cboHyouFont"))}) {
        if (!box)
            continue;
        box->clear();
        box->addItems(fonts);
        // The earlier choice is lost with the old entries, so the first font is selected. An empty
        // list leaves the box without a choice, and textSettings then reads an empty font name.
        box->setCurrentIndex(fonts.isEmpty() ? -1 : 0);
    }
    d_->chkFontBold->setChecked(false);
    d_->chkFontItalic->setChecked(false);
}

void FrmZel::setWritingDirection(bool vertical) { (vertical ? d_->optTate : d_->optYoko)->setChecked(true); }

void FrmZel::setTextChoices(const TextChoiceValues& values)
{
    // Font, direction and styles keep their state; only the number boxes and the unit beside the
    // size change.
    showChoice(d_->cboGyouSu, values.lineCount);
    showChoice(d_->cboMojiSize, values.charSize);
    showChoice(d_->cboMojiSpace, values.charSpacing);
    showChoice(d_->cboGyouSpace, values.lineSpacing);
    d_->lblMojiSizeUnit->setText(values.sizeUnit);
}

void FrmZel::setTextDefaults(int32_t textColour, int textPaneFontSize)
{
    d_->optSeitai->setChecked(true);
    // Goes through setTextColour so that the stored colour and the one shown in the label cannot
    // differ.
    setTextColour(textColour);
    // font() gives the pane's present font, so a changed copy is set back and only its point size
    // differs. This is the size of the typing pane, not of text on the page.
    QFont f = d_->txtIn->font();
    f.setPointSize(textPaneFontSize);
    d_->txtIn->setFont(f);
}

void FrmZel::setTextColour(int32_t colour)
{
    // Kept in the document model's form, since the direction buttons pass it to turnTextBlock;
    // only the label needs the converted colour.
    d_->textColour = colour;
    QPalette p = d_->lblColor->palette();
    p.setColor(QPalette::Window, modelColour(colour));
    d_->lblColor->setPalette(p);
}

} // namespace ramidoku
