// The edit panel: the step, the buttons every kind of item shares and the frame
// of the kind selected, with the hint that goes with it.
#include "ui/main_window/frm_zel.h"

#include "canvas/edit_commands.h"
#include "canvas/figure_settings.h"
#include "canvas/font_change.h"
#include "platform/button_captions.h"
#include "ui/widgets/control_names.h"
#include "ui/main_window/fra_gazou_edit.h"
#include "ui/widgets/form_controls.h"
#include "ui/dialogs/frm_font.h"
#include "ui/dialogs/frm_zukei_set.h"
#include "ui/main_window/pic_out.h"
#include "ui/main_window/text_in_pane.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ramidoku {

QWidget* FrmZel::buildEditArea(QWidget* parent)
{
    // The edit frames: the step and the buttons every kind shares, then the
    // frame of the kind selected.
    const QList<std::pair<QString, QString>> frames = {
        {QStringLiteral("fraEditTitle"), QStringLiteral("編集の度合い")},
        {QStringLiteral("fraMainEdit"), QStringLiteral("位置・サイズ")},
        {QStringLiteral("fraMojiEdit"), QStringLiteral("文章編集")},
        {QStringLiteral("fraGazouEdit"), QStringLiteral("画像の切取り")},
        {QStringLiteral("fraHyouEdit"), QStringLiteral("表の編集")},
        {QStringLiteral("fraZukeiEdit"), QStringLiteral("図形編集")}};
    // They share one area of fixed height, so that the character settings and
    // the text pane below stay where they are whatever is selected.
    auto* editArea = new QWidget(parent);
    editArea->setObjectName(QStringLiteral("picEditArea"));
    auto* editLayout = new QVBoxLayout(editArea);
    editLayout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 6; ++i) {
        auto* frame = new QGroupBox(frames[i].second, editArea);
        frame->setObjectName(frames[i].first);
        frame->hide();
        editFrames_[i] = frame;
        editLayout->addWidget(frame);
    }
    editLayout->addStretch(1);
    buildEditFrames();
    int tallest = 0;
    for (int i = 2; i < 6; ++i)
        tallest = std::max(tallest, editFrames_[i]->sizeHint().height());
    editArea->setFixedHeight(editFrames_[0]->sizeHint().height() + editFrames_[1]->sizeHint().height() + tallest
                             + 2 * editLayout->spacing());
    return editArea;
}

void FrmZel::buildEditFrames()
{
    auto button = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        // The pane keeps the keyboard while its items are being edited.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    auto command = [this](QPushButton* b, void (FrmZel::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { runCommand([this, handler] { (this->*handler)(); }); });
    };
    auto editButton = [&](QWidget* parent, EditButton index, const QString& caption) {
        QPushButton* b = button(parent, controlName(QStringLiteral("cmdEdit"), int(index)), caption);
        b->installEventFilter(this);
        return b;
    };

    // The step of the edit buttons, in pane pixels at normal display.
    QGroupBox* steps = editFrames_[0];
    auto* stepsLayout = new QHBoxLayout(steps);
    stepsLayout->setContentsMargins(4, 2, 4, 2);
    optEditStep_ = new QButtonGroup(steps);
    const QStringList stepCaptions = {QStringLiteral("1"), QStringLiteral("2"),  QStringLiteral("4"),
                                      QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("64")};
    for (int i = 0; i < 6; ++i) {
        auto* opt = new QRadioButton(stepCaptions[i], steps);
        opt->setObjectName(controlName(QStringLiteral("optEditStep"), i));
        opt->setFocusPolicy(Qt::NoFocus);
        optEditStep_->addButton(opt, i);
        stepsLayout->addWidget(opt);
    }
    optEditStep_->button(0)->setChecked(true);
    connect(optEditStep_, &QButtonGroup::idClicked, this, [this] { picOut_->setFocus(Qt::OtherFocusReason); });

    QGroupBox* shared = editFrames_[1];
    auto* sharedLayout = new QGridLayout(shared);
    sharedLayout->setContentsMargins(4, 2, 4, 2);
    sharedLayout->addWidget(editButton(shared, EditButton::Size, QStringLiteral("拡大/縮小")), 0, 0);
    sharedLayout->addWidget(editButton(shared, EditButton::Up, QStringLiteral("上/下")), 0, 1);
    sharedLayout->addWidget(editButton(shared, EditButton::Left, QStringLiteral("左/右")), 0, 2);
    QPushButton* del = button(shared, QStringLiteral("cmdDelete"), QStringLiteral("削  除"));
    command(del, &FrmZel::cmdDelete_Click);
    sharedLayout->addWidget(del, 0, 3);

    QGroupBox* text = editFrames_[2];
    auto* textLayout = new QGridLayout(text);
    textLayout->setContentsMargins(4, 2, 4, 2);
    textLayout->addWidget(editButton(text, EditButton::CharSpacing, QStringLiteral("文字間隔")), 0, 0);
    textLayout->addWidget(editButton(text, EditButton::LineSpacing, QStringLiteral("行間隔")), 0, 1);
    QPushButton* replace = button(text, QStringLiteral("cmdReplace"), QStringLiteral("文章置換"));
    command(replace, &FrmZel::cmdReplace_Click);
    textLayout->addWidget(replace, 0, 2);
    QPushButton* colour = button(text, QStringLiteral("cmdMojiColorChange"), QStringLiteral("文字色変更"));
    command(colour, &FrmZel::cmdMojiColorChange_Click);
    textLayout->addWidget(colour, 1, 0);
    QPushButton* font = button(text, QStringLiteral("cmdFontChange"), QStringLiteral("書体変更"));
    command(font, &FrmZel::cmdFontChange_Click);
    textLayout->addWidget(font, 1, 1);

    const GazouEditButtons picture = buildGazouEditFrame(editFrames_[3], this);
    command(picture.cmdGazouTrim, &FrmZel::cmdGazouTrim_Click);
    command(picture.cmdMsPaint, &FrmZel::cmdMsPaint_Click);

    QGroupBox* figure = editFrames_[5];
    auto* figureLayout = new QHBoxLayout(figure);
    figureLayout->setContentsMargins(4, 2, 4, 2);
    QPushButton* style = button(figure, QStringLiteral("cmdZukeiChange"), QStringLiteral("図形詳細設定"));
    command(style, &FrmZel::cmdZukeiChange_Click);
    figureLayout->addWidget(style);
}

void FrmZel::setEditingEnabled(bool enabled)
{
    fraLayoutSelect_->setEnabled(enabled);
    fraMojiSettei_->setEnabled(enabled);
    txtIn_->setEnabled(enabled);
    for (QGroupBox* frame : editFrames_)
        frame->setEnabled(enabled);
}

void FrmZel::showEditPanel(EditPanel panel, const QString& hint)
{
    panel_ = panel;
    // The step and the shared buttons stand above the frame of the kind.
    const int shown = panel == EditPanel::None ? -1 : static_cast<int>(panel) + 1;
    for (int i = 0; i < int(editFrames_.size()); ++i)
        editFrames_[i]->setVisible(shown >= 0 && (i < 2 || i == shown));
    if (panel == EditPanel::None)
        return;
    if (panel == EditPanel::Table)
        showTableFrame();
    if (!hint.isEmpty())
        lblHintMsg_->setText(hint);
    else
        Show_EditHint(panel);
}

void FrmZel::showHint(const QString& text)
{
    lblHintMsg_->setEnabled(true);
    lblHintMsg_->setText(text);
}

void FrmZel::setHintText(const QString& text) { lblHintMsg_->setText(text); }

void FrmZel::Show_EditHint(EditPanel panel)
{
    QString text = panelHint(panel);
    if (panel == EditPanel::Text) {
        const DocumentSession& s = *session_;
        for (int16_t i : s.SelectedItems) {
            if (i < 1 || i > s.doc.ItemCount() || !s.doc.item(i).is(ItemKind::Char))
                continue;
            const bool points = settings_.sizeInPoints == 1;
            const LayoutItem& first = s.doc.item(i);
            text = textPanelHint(first, points, s.doc, view().PaneAvailHeight);
            const int size = textPanelSize(first, points, s.doc, view().PaneAvailHeight);
            if (cboMojiSize_->currentText() != QStringLiteral("自動") && size > 1)
                showChoice(cboMojiSize_, QString::number(size));
            // Remembered for "自動/指定" and for the next wording chosen in the text pane.
            lastShownSize_ = size;
            textLookKnown_ = true;
            lastSizeSetting_ = first.sizeSpec().isEmpty() ? QStringLiteral("自動") : first.sizeSpec().toDisplayString();
            lastVertical_ = first.vertical == 1;
            break;
        }
    }
    lblHintMsg_->setEnabled(true);
    lblHintMsg_->setText(text);
}

int FrmZel::editStepOption() const { return std::max(0, optEditStep_->checkedId()); }

void FrmZel::cmdEdit_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    EditModifiers mods;
    mods.shift = shift.testFlag(Qt::ShiftModifier);
    mods.ctrl = shift.testFlag(Qt::ControlModifier);
    mods.button = button == Qt::RightButton ? MouseButton::Right : MouseButton::Left;
    cmdEdit(*session_, view(), index, editStepOption(), mods, textSettings());
    picOut_->setFocus(Qt::OtherFocusReason);
}

void FrmZel::cmdDelete_Click() { cmdDelete(*session_); }

void FrmZel::cmdReplace_Click()
{
    if (const auto why = replaceRefusal(*session_)) {
        prompter_->confirmBox(*why, kCaptionOk, QString());
        enterEditMode();
        return;
    }
    replaceArmed_ = true;
    if (txtIn_->selectionLength() == 0
        && prompter_->confirmBox(QStringLiteral("テキスト欄で、置換する文章を選択して下さい。"), kCaptionOk,
                                 QStringLiteral("キャンセル"))
               != 1)
        replaceArmed_ = false;
}

void FrmZel::txtIn_MouseUp(Qt::MouseButton)
{
    DocumentSession& s = *session_;
    const int length = txtIn_->selectionLength();
    if (replaceArmed_) {
        // A click that selects nothing yet leaves the command waiting for its wording.
        if (length <= 0)
            return;
        if (prompter_->confirmBox(QStringLiteral("選択したテキストでレイアウトを置き換えますか。"), kCaptionYes,
                                  kCaptionNo)
            == 1) {
            TextSettings settings = textSettings();
            int32_t colour = textColour_;
            const QString wording = txtIn_->text().mid(txtIn_->selectionStart(), length);
            replaceTextBlock(s, settings, view(), wording, colour);
            showTextSettings(settings);
            setTextColour(colour);
        }
        replaceArmed_ = false;
        clearTextSelectionLength();
        enterEditMode();
        showEditPanel(EditPanel::Text);
        return;
    }
    s.Reset_MojiSel();
    showEditPanel(EditPanel::None);
    redrawPage();
    if (length <= 0) {
        enterEditMode();
        return;
    }
    // Wording was chosen: the text tool is ready for the frame.
    optZukeisyu_->button(int(DrawTool::Text))->setChecked(true);
    mouseMode_ = MouseMode::Draw;
    polygonPoints_ = 0;
    picOut_->setCursor(Qt::CrossCursor);
    fraMojiSettei_->show();
    if (textLookKnown_) {
        showChoice(cboMojiSize_, lastSizeSetting_);
        (lastVertical_ ? optTate_ : optYoko_)->setChecked(true);
    }
    lblHintMsg_->setEnabled(true);
    lblHintMsg_->setText(QStringLiteral("①文章を描画します。\n②「文字設定」で書体、文字サイズ等を設定。\n"
                                        "③「レイアウト欄」で描画の位置とサイズを指定。\n④「文章編集」で位置やサイズを調整。"));
}

void FrmZel::cmdMojiColorChange_Click()
{
    if (changeCharColour(*session_) == CommandResult::NothingSelected)
        enterEditMode();
}

void FrmZel::cmdFontChange_Click()
{
    if (!font_)
        font_ = new FrmFont(this);
    CommandResult result = CommandResult::Done;
    const std::optional<FontChoice> choice = ramidoku::cmdFontChange_Click(*session_, *font_, result);
    if (result == CommandResult::NothingSelected) {
        enterEditMode();
        return;
    }
    if (choice) {
        // Later text is set in the face chosen.
        showChoice(cboFont_, choice->font);
        chkFontBold_->setChecked(choice->bold);
        chkFontItalic_->setChecked(choice->italic);
    }
}

void FrmZel::cmdZukeiChange_Click()
{
    DocumentSession& s = *session_;
    bool outlinedText = false;
    if (!s.SelectedItems.isEmpty()) {
        const LayoutItem& first = s.doc.item(s.SelectedItems.first());
        outlinedText = first.is(ItemKind::Char) && first.outlined == 1;
    }
    WidgetFigureSettingsDialog dialog(this, *prompter_, settings_.showToolTips == 1, outlinedText);
    ramidoku::cmdZukeiChange_Click(s, figureStyle_, dialog, [this](int index) {
        DocumentSession& ss = *session_;
        if (index >= 0 && index < ss.doc.Items.size())
            picOut_->drawItem(ss.doc.Items.at(index));
    });
}

void FrmZel::clearTextSelectionLength() { txtIn_->setSelection(txtIn_->selectionStart(), 0); }

} // namespace ramidoku
