// The edit panel: the step, the buttons every kind of item shares and the frame
// of the kind selected, with the hint that goes with it.
#include "ui/main_window/frm_zel.h"
#include "ui/main_window/frm_zel_p.h"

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

// Creates the six edit frames hidden, lets buildEditFrames fill them, then fixes the area's height
// from their size hints. A frame's place in editFrames is what showEditPanel selects by, so the
// order of the list above the loop must match the panel numbering.
QWidget* FrmZel::buildEditArea(QWidget* parent)
{
    // The edit frames: the step and the buttons every kind shares, then the
    // frame of the kind selected.
    const QList<std::pair<QString, QString>> frames = {{QStringLiteral("fraEditTitle"), QStringLiteral("編集の度合い")},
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
        // Hidden explicitly, so that showing the window does not bring the frame up with it; only
        // showEditPanel makes it visible.
        frame->hide();
        d_->editFrames[i] = frame;
        editLayout->addWidget(frame);
    }
    // Takes up the room left over when the frame shown is shorter than the tallest one, so the
    // frames stay at the top.
    editLayout->addStretch(1);
    // The frames must be filled before they are measured below, as their size hints come from
    // their contents.
    buildEditFrames();
    int tallest = 0;
    // Frames 0 and 1 stand above every kind's frame, while only one of 2 to 5 shows at a time, so
    // just the tallest of those four counts.
    for (int i = 2; i < 6; ++i)
        tallest = std::max(tallest, d_->editFrames[i]->sizeHint().height());
    // Summed by hand because a layout leaves hidden widgets out of its own size hint, and all six
    // are hidden here. Three visible frames have two gaps: with hints of 40 and 50, a tallest of
    // 90 and a spacing of 6, the height is 192.
    editArea->setFixedHeight(d_->editFrames[0]->sizeHint().height() + d_->editFrames[1]->sizeHint().height() + tallest
                             + 2 * editLayout->spacing());
    return editArea;
}

// Fills the frames and wires their buttons in two ways. Command buttons run a handler on a click,
// through runCommand; the cmdEdit buttons have no click connection and rely on the window's event
// filter.
void FrmZel::buildEditFrames()
{
    auto button = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        // The pane keeps the keyboard while its items are being edited.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // The handler pointer is captured by value at both levels, because the connection outlives
    // this function.
    auto command = [this](QPushButton* b, void (FrmZel::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { runCommand([this, handler] { (this->*handler)(); }); });
    };
    // A QPushButton reports clicks of the left button only, but cmdEdit_MouseDown needs to tell
    // left from right and see the modifiers. Hence the event filter instead of a clicked
    // connection.
    auto editButton = [&](QWidget* parent, EditButton index, const QString& caption) {
        QPushButton* b = button(parent, controlName(QStringLiteral("cmdEdit"), int(index)), caption);
        b->installEventFilter(this);
        return b;
    };

    // The step of the edit buttons, in pane pixels at normal display.
    QGroupBox* steps = d_->editFrames[0];
    auto* stepsLayout = new QHBoxLayout(steps);
    stepsLayout->setContentsMargins(4, 2, 4, 2);
    d_->optEditStep = new QButtonGroup(steps);
    const QStringList stepCaptions = {QStringLiteral("1"), QStringLiteral("2"),  QStringLiteral("4"),
                                      QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("64")};
    for (int i = 0; i < 6; ++i) {
        auto* opt = new QRadioButton(stepCaptions[i], steps);
        opt->setObjectName(controlName(QStringLiteral("optEditStep"), i));
        opt->setFocusPolicy(Qt::NoFocus);
        // The id is the position in the row, not the step itself: the button captioned 16 has id
        // 4.
        d_->optEditStep->addButton(opt, i);
        stepsLayout->addWidget(opt);
    }
    d_->optEditStep->button(0)->setChecked(true);
    // idClicked comes from a user's click and not from setChecked, so a step chosen by the program
    // does not move the focus.
    connect(d_->optEditStep, &QButtonGroup::idClicked, this, [this] { d_->picOut->setFocus(Qt::OtherFocusReason); });

    QGroupBox* shared = d_->editFrames[1];
    auto* sharedLayout = new QGridLayout(shared);
    sharedLayout->setContentsMargins(4, 2, 4, 2);
    sharedLayout->addWidget(editButton(shared, EditButton::Size, QStringLiteral("拡大/縮小")), 0, 0);
    sharedLayout->addWidget(editButton(shared, EditButton::Up, QStringLiteral("上/下")), 0, 1);
    sharedLayout->addWidget(editButton(shared, EditButton::Left, QStringLiteral("左/右")), 0, 2);
    QPushButton* del = button(shared, QStringLiteral("cmdDelete"), QStringLiteral("削  除"));
    command(del, &FrmZel::cmdDelete_Click);
    sharedLayout->addWidget(del, 0, 3);

    QGroupBox* text = d_->editFrames[2];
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

    // The picture frame is built elsewhere; only its two commands are wired here, in the same way
    // as the others.
    const GazouEditButtons picture = buildGazouEditFrame(d_->editFrames[3], this);
    command(picture.cmdGazouTrim, &FrmZel::cmdGazouTrim_Click);
    command(picture.cmdMsPaint, &FrmZel::cmdMsPaint_Click);

    QGroupBox* figure = d_->editFrames[5];
    auto* figureLayout = new QHBoxLayout(figure);
    figureLayout->setContentsMargins(4, 2, 4, 2);
    QPushButton* style = button(figure, QStringLiteral("cmdZukeiChange"), QStringLiteral("図形詳細設定"));
    command(style, &FrmZel::cmdZukeiChange_Click);
    figureLayout->addWidget(style);
}

// Switched off by cmdZoomLayout_Click while a range is picked, and on again by enterEditMode once
// the view is not magnified. The layout pane is not among these controls, as the pick itself is
// made on it.
void FrmZel::setEditingEnabled(bool enabled)
{
    d_->fraLayoutSelect->setEnabled(enabled);
    d_->fraMojiSettei->setEnabled(enabled);
    d_->txtIn->setEnabled(enabled);
    for (QGroupBox* frame : d_->editFrames)
        frame->setEnabled(enabled);
}

// Shows the frames for one kind of item and then its hint. The panel's value plus one is the index
// of its frame: value 1 shows frame 2, the text frame, together with frames 0 and 1. None gives
// -1, which hides all six.
void FrmZel::showEditPanel(EditPanel panel, const QString& hint)
{
    d_->panel = panel;
    // The step and the shared buttons stand above the frame of the kind.
    const int shown = panel == EditPanel::None ? -1 : static_cast<int>(panel) + 1;
    for (int i = 0; i < int(d_->editFrames.size()); ++i)
        d_->editFrames[i]->setVisible(shown >= 0 && (i < 2 || i == shown));
    // With no panel the hint is left as it stands, so a caller can set its own before or after.
    if (panel == EditPanel::None)
        return;
    if (panel == EditPanel::Table)
        showTableFrame();
    // A caller's own hint bypasses Show_EditHint, so the size box and the remembered text look
    // stay unchanged as well.
    if (!hint.isEmpty())
        d_->lblHintMsg->setText(hint);
    else
        Show_EditHint(panel);
}

// Also lights the label again after enterEditMode has dimmed it; setHintText changes the words
// only and leaves a dimmed label dimmed.
void FrmZel::showHint(const QString& text)
{
    d_->lblHintMsg->setEnabled(true);
    d_->lblHintMsg->setText(text);
}

void FrmZel::setHintText(const QString& text) { d_->lblHintMsg->setText(text); }

// For the text panel this does more than show a hint: the first character item in the selection
// supplies the size shown in the size box and the look that txtIn_MouseUp brings back later.
void FrmZel::Show_EditHint(EditPanel panel)
{
    QString text = panelHint(panel);
    if (panel == EditPanel::Text) {
        const DocumentSession& s = *d_->session;
        // Selected items are numbered from 1 to ItemCount(). Numbers outside that range and items
        // that are not characters are passed over.
        for (int16_t i : s.SelectedItems) {
            if (i < 1 || i > s.doc.ItemCount() || !s.doc.item(i).is(ItemKind::Char))
                continue;
            const bool points = d_->settings.sizeInPoints == 1;
            const LayoutItem& first = s.doc.item(i);
            text = textPanelHint(first, points, s.doc, view().PaneAvailHeight);
            const int size = textPanelSize(first, points, s.doc, view().PaneAvailHeight);
            // A box set to automatic stays so, and a size of 1 or less is not shown in it.
            if (d_->cboMojiSize->currentText() != QStringLiteral("自動") && size > 1)
                showChoice(d_->cboMojiSize, QString::number(size));
            // Remembered for "自動/指定" and for the next wording chosen in the text pane.
            d_->lastShownSize = size;
            // Tells txtIn_MouseUp that lastSizeSetting holds a real block's setting; until then it
            // leaves the size box alone.
            d_->textLookKnown = true;
            // An empty size specification is remembered as automatic, even though a computed size
            // was found for the hint.
            d_->lastSizeSetting
                = first.sizeSpec().isEmpty() ? QStringLiteral("自動") : first.sizeSpec().toDisplayString();
            d_->lastVertical = first.vertical == 1;
            break;
        }
    }
    d_->lblHintMsg->setEnabled(true);
    d_->lblHintMsg->setText(text);
}

// Gives the position of the chosen step, 0 to 5, so the caption 64 gives 5. checkedId() is -1 when
// nothing is checked, which becomes the first step.
int FrmZel::editStepOption() const { return std::max(0, d_->optEditStep->checkedId()); }

// Serves the pane's movement keys too, through picOut_KeyDown. Every button other than the right
// one counts as the left.
void FrmZel::cmdEdit_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    EditModifiers mods;
    mods.shift = shift.testFlag(Qt::ShiftModifier);
    mods.ctrl = shift.testFlag(Qt::ControlModifier);
    mods.button = button == Qt::RightButton ? MouseButton::Right : MouseButton::Left;
    cmdEdit(*d_->session, view(), index, editStepOption(), mods, textSettings());
    d_->picOut->setFocus(Qt::OtherFocusReason);
}

void FrmZel::cmdDelete_Click() { cmdDelete(*d_->session); }

// Only arms the replacement; txtIn_MouseUp carries it out when the mouse is released over selected
// wording.
void FrmZel::cmdReplace_Click()
{
    if (const auto why = replaceRefusal(*d_->session)) {
        d_->prompter->confirmBox(*why, kCaptionOk, QString());
        enterEditMode();
        return;
    }
    d_->replaceArmed = true;
    // The question is asked only when no wording is selected yet. An answer other than 1, the
    // first button, disarms the command again.
    if (d_->txtIn->selectionLength() == 0
        && d_->prompter->confirmBox(QStringLiteral("テキスト欄で、置換する文章を選択して下さい。"), kCaptionOk,
                                    QStringLiteral("キャンセル"))
               != 1)
        d_->replaceArmed = false;
}

// Has two courses. With a replacement armed, the selected wording may replace the block on the
// page; otherwise the selection on the page is dropped and selected wording readies the text tool,
// while a plain click returns to edit mode.
void FrmZel::txtIn_MouseUp(Qt::MouseButton)
{
    DocumentSession& s = *d_->session;
    const int length = d_->txtIn->selectionLength();
    if (d_->replaceArmed) {
        // A click that selects nothing yet leaves the command waiting for its wording.
        if (length <= 0)
            return;
        if (d_->prompter->confirmBox(QStringLiteral("選択したテキストでレイアウトを置き換えますか。"), kCaptionYes,
                                     kCaptionNo)
            == 1) {
            // Settings and colour are local copies handed to replaceTextBlock; the values they
            // hold afterwards go back to the controls.
            TextSettings settings = textSettings();
            int32_t colour = d_->textColour;
            const QString wording = d_->txtIn->text().mid(d_->txtIn->selectionStart(), length);
            replaceTextBlock(s, settings, view(), wording, colour);
            showTextSettings(settings);
            setTextColour(colour);
        }
        // Reached after yes and no alike, so declining ends the command too.
        d_->replaceArmed = false;
        clearTextSelectionLength();
        // Comes before showEditPanel because it may write the general edit hint when nothing is
        // selected, which would otherwise replace the text panel's hint.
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
    d_->optZukeisyu->button(int(DrawTool::Text))->setChecked(true);
    d_->mouseMode = MouseMode::Draw;
    // Forgets the vertices of a polygon left unfinished, so that the next one starts from its
    // first point.
    d_->polygonPoints = 0;
    d_->picOut->setCursor(Qt::CrossCursor);
    d_->fraMojiSettei->show();
    if (d_->textLookKnown) {
        // The size of the block last seen comes back; the direction stays as
        // the user chose it.
        showChoice(d_->cboMojiSize, d_->lastSizeSetting);
    }
    d_->lblHintMsg->setEnabled(true);
    d_->lblHintMsg->setText(
        QStringLiteral("①文章を描画します。\n②「文字設定」で書体、文字サイズ等を設定。\n"
                       "③「レイアウト欄」で描画の位置とサイズを指定。\n④「文章編集」で位置やサイズを調整。"));
}

void FrmZel::cmdMojiColorChange_Click()
{
    if (changeCharColour(*d_->session) == CommandResult::NothingSelected)
        enterEditMode();
}

void FrmZel::cmdFontChange_Click()
{
    // The dialog is made at the first use and kept for later ones.
    if (!d_->font)
        d_->font = new FrmFont(this);
    CommandResult result = CommandResult::Done;
    // The qualified name is needed: inside this method the plain name would find the method
    // itself, not the free function that does the work.
    const std::optional<FontChoice> choice = ramidoku::cmdFontChange_Click(*d_->session, *d_->font, result);
    if (result == CommandResult::NothingSelected) {
        enterEditMode();
        return;
    }
    // Without a choice the font controls keep their values.
    if (choice) {
        // Later text is set in the face chosen.
        showChoice(d_->cboFont, choice->font);
        d_->chkFontBold->setChecked(choice->bold);
        d_->chkFontItalic->setChecked(choice->italic);
    }
}

void FrmZel::cmdZukeiChange_Click()
{
    DocumentSession& s = *d_->session;
    bool outlinedText = false;
    // first() must not be called on an empty list, so with nothing selected outlinedText stays
    // false.
    if (!s.SelectedItems.isEmpty()) {
        const LayoutItem& first = s.doc.item(s.SelectedItems.first());
        outlinedText = first.is(ItemKind::Char) && first.outlined == 1;
    }
    WidgetFigureSettingsDialog dialog(this, *d_->prompter, d_->settings.showToolTips == 1, outlinedText);
    // figureStyle is also the style drawFigure gives to new figures. The callback lets a single
    // item be drawn on the pane without a full redraw.
    ramidoku::cmdZukeiChange_Click(s, d_->figureStyle, dialog, [this](int index) {
        DocumentSession& ss = *d_->session;
        // This index counts from 0 into Items, unlike the numbers in SelectedItems, which count
        // from 1. The check is needed because at() requires a valid index.
        if (index >= 0 && index < ss.doc.Items.size())
            d_->picOut->drawItem(ss.doc.Items.at(index));
    });
}

// Keeps the start of the selection and sets only its length to zero.
void FrmZel::clearTextSelectionLength() { d_->txtIn->setSelection(d_->txtIn->selectionStart(), 0); }

} // namespace ramidoku
