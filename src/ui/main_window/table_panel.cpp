/*
 * Lets the user restyle the selected table or edit its data, with the detail controls as the
 * working copy of a style. loadControls fills them from the table or from a style in the folder,
 * and styleFromControls turns them back into a record that is applied to the table or saved as a
 * template. openStyles sets the mode and copies the document before anything changes; the button
 * handlers read that mode later to decide what to do. Showing or hiding the style panels must be
 * followed by syncViewFlags, because the window's view state holds its own copy of their
 * visibility.
 */
#include "ui/main_window/table_panel.h"

#include "canvas/table_style_fields.h"
#include "charcode/numeric.h"
#include "document/document_session.h"
#include "platform/button_captions.h"
#include "ui/widgets/choice_lists.h"
#include "ui/widgets/colour_label.h"
#include "ui/widgets/control_names.h"
#include "ui/widgets/form_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace ramidoku {
namespace {

const QString kFreeStyle = QStringLiteral("フリースタイル");

// An alignment the list does not know (from a file) shows as the first entry.
void showAlignment(QComboBox* box, const QString& text)
{
    showChoice(box, text);
    // A combo box reports index -1 when no entry is current, so a negative index means the text
    // was not found in the list.
    if (box->currentIndex() < 0)
        box->setCurrentIndex(0);
}

// Reads a field's text as a 16-bit value. The clamp comes before the cast: a parsed 40000 becomes
// 32767, where the bare cast would wrap it to -25536.
int16_t valueOf(const QString& text) { return int16_t(std::clamp(toInt32(leadingNumber(text)), -32768, 32767)); }

// Makes a colour field owned by its Qt parent. The minimum width keeps it wide enough to see and
// click whatever the grid does with its column.
ColourLabel* colourField(QWidget* parent, const QString& name, Prompter& prompter)
{
    auto* l = new ColourLabel(QString(), &prompter, parent);
    l->setObjectName(name);
    l->setMinimumWidth(40);
    return l;
}

// The alignments the lists offer; "中央" stands for every other value.
const QStringList kAligns = {QStringLiteral("右寄せ"), QStringLiteral("左寄せ"), QStringLiteral("中央")};

} // namespace

// Builds the three parts, then fills the lists, then hides everything. The order matters: the
// layout and the hide calls use the frame pointers that the build methods set.
TablePanel::TablePanel(QWidget* parent, TablePanelHost& host, Prompter& prompter, QWidget* editFrame)
    : QWidget(parent), host_(host), prompter_(prompter)
{
    setObjectName(QStringLiteral("tablePanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildEditFrame(editFrame);
    buildStyleList();
    buildStyleDetail();
    // A frame supplied by the window already has its place there; adding it to this layout would
    // move it out of the window and into the panel.
    if (!editFrame)
        layout->addWidget(fraHyouEdit);
    layout->addWidget(picHyouSettei);
    layout->addWidget(picHyouStyleDetail);
    // Takes the whole panel, so it has to run after the build methods have created the choice
    // boxes.
    fillChoiceLists(this);
    // Hidden until a table is selected; the window's view is not asked yet, as
    // the window may still be building.
    fraHyouEdit->hide();
    picHyouSettei->hide();
    picHyouStyleDetail->hide();
}

// Puts the edit buttons into the given frame, or into a new group box when there is none. Either
// way fraHyouEdit points at the result, so the rest of the class need not know which case holds.
void TablePanel::buildEditFrame(QWidget* frame)
{
    if (!frame) {
        frame = new QGroupBox(QStringLiteral("表の編集"), this);
        frame->setObjectName(QStringLiteral("fraHyouEdit"));
    }
    fraHyouEdit = frame;
    // A widget can have one layout, so a frame passed in must not have one yet.
    auto* grid = new QGridLayout(frame);
    cmdEditHyouData = new QPushButton(QStringLiteral("表データを変更する"), frame);
    cmdEditHyouData->setObjectName(QStringLiteral("cmdEditHyouData"));
    grid->addWidget(cmdEditHyouData, 0, 0, 1, 3);
    const QStringList captions
        = {QStringLiteral("スタイル設定"), QStringLiteral("スタイル詳細設定"), QStringLiteral("新スタイル作成")};
    // The button index is cast to Mode, so the captions must stay in the order of the enum: 0 is
    // Template, 1 is Own, 2 is NewTemplate.
    for (int i = 0; i < 3; ++i) {
        cmdHyouStyleSettei[i] = new QPushButton(captions[i], frame);
        cmdHyouStyleSettei[i]->setObjectName(controlName(QStringLiteral("cmdHyouStyleSettei"), i));
        grid->addWidget(cmdHyouStyleSettei[i], 1, i);
        connect(cmdHyouStyleSettei[i], &QPushButton::clicked, this, [this, i] { openStyles(Mode(i)); });
    }
    connect(cmdEditHyouData, &QPushButton::clicked, this, [this] { cmdEditHyouData_Click(); });
}

void TablePanel::buildStyleList()
{
    auto* frame = new QGroupBox(QStringLiteral("表のスタイル設定"), this);
    picHyouSettei = frame;
    frame->setObjectName(QStringLiteral("picHyouSettei"));
    auto* grid = new QGridLayout(frame);
    lblStyleCaption = new QLabel(frame);
    lblStyleCaption->setObjectName(QStringLiteral("lblStyleCaption"));
    grid->addWidget(lblStyleCaption, 0, 0, 1, 5);
    const QStringList groups = {QStringLiteral("全て"), QStringLiteral("青"), QStringLiteral("茶"),
                                QStringLiteral("グ"), QStringLiteral("其他")};
    auto* buttons = new QButtonGroup(frame);
    for (int i = 0; i < 5; ++i) {
        optStyleColorSelect[i] = new QRadioButton(groups[i], frame);
        optStyleColorSelect[i]->setObjectName(controlName(QStringLiteral("optStyleColorSelect"), i));
        buttons->addButton(optStyleColorSelect[i], i);
        grid->addWidget(optStyleColorSelect[i], 1, i);
        // Changing the colour group toggles two buttons, one off and one on; testing `on` refills
        // the list once per change. While the list panel is hidden nothing is refilled, since
        // openStyles fills the list when it shows the panel.
        connect(optStyleColorSelect[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on && cboHyouStyle && !picHyouSettei->isHidden())
                fillStyleList();
        });
    }
    // This already fires the toggled handler above, while cboHyouStyle is still null. The null
    // test there is what lets the first button be checked before the list exists.
    optStyleColorSelect[0]->setChecked(true);
    cboHyouStyle = makeChoiceBox(frame, QStringLiteral("cboHyouStyle"), false);
    grid->addWidget(cboHyouStyle, 2, 0, 1, 5);
    // activated reports choices made by the user, not setCurrentIndex. Code that selects an entry
    // itself must call styleChosen if the controls are to follow.
    connect(cboHyouStyle, &QComboBox::activated, this, [this] { styleChosen(); });
    cmdLoadHyouStyle = new QPushButton(QStringLiteral("このスタイルを適用"), frame);
    cmdLoadHyouStyle->setObjectName(QStringLiteral("cmdLoadHyouStyle"));
    cmdCloseHyou = new QPushButton(QStringLiteral("戻 る"), frame);
    cmdCloseHyou->setObjectName(QStringLiteral("cmdCloseHyou"));
    grid->addWidget(cmdLoadHyouStyle, 3, 0, 1, 3);
    grid->addWidget(cmdCloseHyou, 3, 3, 1, 2);
    connect(cmdLoadHyouStyle, &QPushButton::clicked, this, [this] { cmdLoadHyouStyle_Click(); });
    connect(cmdCloseHyou, &QPushButton::clicked, this, [this] { cmdCancelNewStyle_Click(); });
}

// Lays out the detail controls in a four-column grid. `row` is advanced by the last widget of each
// line, so a control inserted into a line has to go before the one that carries `row++`.
void TablePanel::buildStyleDetail()
{
    auto* frame = new QGroupBox(QStringLiteral("スタイル詳細設定"), this);
    picHyouStyleDetail = frame;
    frame->setObjectName(QStringLiteral("picHyouStyleDetail"));
    auto* grid = new QGridLayout(frame);
    int row = 0;
    auto label = [&](const QString& text, int r, int c) { grid->addWidget(new QLabel(text, frame), r, c); };

    label(QStringLiteral("罫線幅"), row, 0);
    cboLineW = makeChoiceBox(frame, QStringLiteral("cboLineW"), true);
    grid->addWidget(cboLineW, row, 1);
    txtLineColor = colourField(frame, QStringLiteral("txtLineColor"), prompter_);
    grid->addWidget(txtLineColor, row, 2);
    chkLineTate = new QCheckBox(QStringLiteral("横線だけ描画"), frame);
    chkLineTate->setObjectName(QStringLiteral("chkLineTate"));
    grid->addWidget(chkLineTate, row++, 3);

    label(QStringLiteral("外線幅"), row, 0);
    cboOutLineW = makeChoiceBox(frame, QStringLiteral("cboOutLineW"), true);
    grid->addWidget(cboOutLineW, row, 1);
    txtOutLineColor = colourField(frame, QStringLiteral("txtOutLineColor"), prompter_);
    grid->addWidget(txtOutLineColor, row, 2);
    chkOutLineTate = new QCheckBox(QStringLiteral("横線だけ描画"), frame);
    chkOutLineTate->setObjectName(QStringLiteral("chkOutLineTate"));
    grid->addWidget(chkOutLineTate, row++, 3);

    label(QStringLiteral("文字揃え"), row, 0);
    cboAlign = makeChoiceBox(frame, QStringLiteral("cboAlign"), false);
    grid->addWidget(cboAlign, row, 1);
    label(QStringLiteral("文字色"), row, 2);
    txtChrColor = colourField(frame, QStringLiteral("txtChrColor"), prompter_);
    grid->addWidget(txtChrColor, row++, 3);

    label(QStringLiteral("列余白"), row, 0);
    cboColMargin = makeChoiceBox(frame, QStringLiteral("cboColMargin"), true);
    grid->addWidget(cboColMargin, row, 1);
    label(QStringLiteral("行余白"), row, 2);
    cboRowMargin = makeChoiceBox(frame, QStringLiteral("cboRowMargin"), true);
    grid->addWidget(cboRowMargin, row++, 3);

    label(QStringLiteral("文字間隔"), row, 0);
    cboHyouMojiSpace = makeChoiceBox(frame, QStringLiteral("cboHyouMojiSpace"), true);
    grid->addWidget(cboHyouMojiSpace, row, 1);
    label(QStringLiteral("背景色"), row, 2);
    txtFillColor = colourField(frame, QStringLiteral("txtFillColor"), prompter_);
    grid->addWidget(txtFillColor, row++, 3);

    chkRowExtFill = new QCheckBox(QStringLiteral("一定間隔で行の背景を変える"), frame);
    chkRowExtFill->setObjectName(QStringLiteral("chkRowExtFill"));
    grid->addWidget(chkRowExtFill, row, 0, 1, 3);
    // Easily confused names: txtRowFillColor is the background for the rows coloured at intervals,
    // while txtRowFilColor, with one "l", is the background of the first row.
    txtRowFillColor = colourField(frame, QStringLiteral("txtRowFillColor"), prompter_);
    grid->addWidget(txtRowFillColor, row++, 3);
    label(QStringLiteral("開始行"), row, 0);
    txtRowFillStrt = new QLineEdit(frame);
    txtRowFillStrt->setObjectName(QStringLiteral("txtRowFillStrt"));
    grid->addWidget(txtRowFillStrt, row, 1);
    label(QStringLiteral("間隔"), row, 2);
    txtRowFillStep = new QLineEdit(frame);
    txtRowFillStep->setObjectName(QStringLiteral("txtRowFillStep"));
    grid->addWidget(txtRowFillStep, row++, 3);

    label(QStringLiteral("第１行"), row, 0);
    cboRowAlign = makeChoiceBox(frame, QStringLiteral("cboRowAlign"), false);
    grid->addWidget(cboRowAlign, row, 1);
    txtRowFilColor = colourField(frame, QStringLiteral("txtRowFilColor"), prompter_);
    grid->addWidget(txtRowFilColor, row++, 2);
    chkRowChrColor = new QCheckBox(QStringLiteral("白抜き文字にする"), frame);
    chkRowChrColor->setObjectName(QStringLiteral("chkRowChrColor"));
    grid->addWidget(chkRowChrColor, row, 1, 1, 2);
    chkRowFontBold = new QCheckBox(QStringLiteral("文字を太くする"), frame);
    chkRowFontBold->setObjectName(QStringLiteral("chkRowFontBold"));
    grid->addWidget(chkRowFontBold, row++, 3);

    label(QStringLiteral("第１列"), row, 0);
    cboColAlign = makeChoiceBox(frame, QStringLiteral("cboColAlign"), false);
    grid->addWidget(cboColAlign, row, 1);
    txtColFilColor = colourField(frame, QStringLiteral("txtColFilColor"), prompter_);
    grid->addWidget(txtColFilColor, row++, 2);
    chkColChrColor = new QCheckBox(QStringLiteral("白抜き文字にする"), frame);
    chkColChrColor->setObjectName(QStringLiteral("chkColChrColor"));
    grid->addWidget(chkColChrColor, row, 1, 1, 2);
    chkColFontBold = new QCheckBox(QStringLiteral("文字を太くする"), frame);
    chkColFontBold->setObjectName(QStringLiteral("chkColFontBold"));
    grid->addWidget(chkColFontBold, row++, 3);

    label(QStringLiteral("書体"), row, 0);
    cboHyouFont = makeChoiceBox(frame, QStringLiteral("cboHyouFont"), true);
    // The fonts come from the host.
    cboHyouFont->addItems(host_.fontChoices());
    grid->addWidget(cboHyouFont, row, 1, 1, 3);
    ++row;
    chkHyouFontBold = new QCheckBox(QStringLiteral("太め"), frame);
    chkHyouFontBold->setObjectName(QStringLiteral("chkHyouFontBold"));
    chkHyouFontItalic = new QCheckBox(QStringLiteral("斜体"), frame);
    chkHyouFontItalic->setObjectName(QStringLiteral("chkHyouFontItalic"));
    grid->addWidget(chkHyouFontBold, row, 1);
    grid->addWidget(chkHyouFontItalic, row++, 2);

    cmdTestNewStyle = new QPushButton(QStringLiteral("試　行"), frame);
    cmdTestNewStyle->setObjectName(QStringLiteral("cmdTestNewStyle"));
    cmdSetNewStyleAndBackToLayout = new QPushButton(QStringLiteral("設　定"), frame);
    cmdSetNewStyleAndBackToLayout->setObjectName(QStringLiteral("cmdSetNewStyleAndBackToLayout"));
    cmdCancelNewStyle = new QPushButton(QStringLiteral("中　止"), frame);
    cmdCancelNewStyle->setObjectName(QStringLiteral("cmdCancelNewStyle"));
    grid->addWidget(cmdTestNewStyle, row, 1);
    grid->addWidget(cmdSetNewStyleAndBackToLayout, row, 2);
    grid->addWidget(cmdCancelNewStyle, row, 3);
    connect(cmdTestNewStyle, &QPushButton::clicked, this, [this] { cmdTestNewStyle_Click(); });
    connect(cmdSetNewStyleAndBackToLayout, &QPushButton::clicked, this,
            [this] { cmdSetNewStyleAndBackToLayout_Click(); });
    connect(cmdCancelNewStyle, &QPushButton::clicked, this, [this] { cmdCancelNewStyle_Click(); });

    // Each number field is checked when the user leaves it.
    auto check = [this](QComboBox* box, TableStyleField field) {
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box, field] {
            const QString kept = checkedStyleField(field, box->currentText(), prompter_, host_.initialCharSpacing());
            if (kept != box->currentText())
                box->setEditText(kept);
        });
    };
    check(cboLineW, TableStyleField::LineWidth);
    check(cboOutLineW, TableStyleField::OuterLineWidth);
    check(cboColMargin, TableStyleField::ColMargin);
    check(cboRowMargin, TableStyleField::RowMargin);
    check(cboHyouMojiSpace, TableStyleField::CharSpacing);
    // The same check for the plain line edits, which have setText where a combo box has
    // setEditText.
    auto checkLine = [this](QLineEdit* edit, TableStyleField field) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
            const QString kept = checkedStyleField(field, edit->text(), prompter_, host_.initialCharSpacing());
            if (kept != edit->text())
                edit->setText(kept);
        });
    };
    checkLine(txtRowFillStrt, TableStyleField::RowFillStart);
    checkLine(txtRowFillStep, TableStyleField::RowFillStep);
}

// isHidden tells whether the panel itself was hidden. isVisible would also be false while the
// window around it is not shown, and would give a wrong answer then.
bool TablePanel::styleListVisible() const { return !picHyouSettei->isHidden(); }
bool TablePanel::styleDetailVisible() const { return !picHyouStyleDetail->isHidden(); }

void TablePanel::syncViewFlags()
{
    host_.paneView().tableSettingsPanelVisible = styleListVisible();
    host_.paneView().tableStyleDetailVisible = styleDetailVisible();
}

// Also drops the document copy taken by openStyles, so anything that wants to restore it must do
// so before calling this.
void TablePanel::closeAll()
{
    fraHyouEdit->hide();
    picHyouSettei->hide();
    picHyouStyleDetail->hide();
    openedWith_.reset();
    syncViewFlags();
}

void TablePanel::showFor(int16_t tableNo)
{
    // Set first, because loadFromTable finds the table by this number.
    tableNo_ = tableNo;
    loadFromTable();
    fraHyouEdit->show();
}

// The position of the checked button is the value of the colour group, so the buttons and
// StyleColourGroup must keep the same order. With none checked the answer is All.
StyleColourGroup TablePanel::group() const
{
    for (int i = 0; i < 5; ++i)
        if (optStyleColorSelect[i]->isChecked())
            return StyleColourGroup(i);
    return StyleColourGroup::All;
}

void TablePanel::loadFromTable()
{
    const int16_t index = tableItemIndex(host_.session().doc, tableNo_);
    // Index 0 means the page has no table with this number; the controls then keep what they
    // showed before.
    if (index == 0)
        return;
    const TableBlock& t = host_.session().doc.item(index).table();
    loadControls(tableStyleOf(t), t.styleName);
}

// Copies a style into the controls without touching the document. styleFromControls is its
// counterpart, so a field added to one needs its line in the other.
void TablePanel::loadControls(const TableStyleRecord& st, const QString& styleName)
{
    showChoice(cboLineW, QString::number(st.lineWidth));
    chkLineTate->setChecked(st.hLinesOnly == 1);
    txtLineColor->setColour(st.lineColor);
    showChoice(cboOutLineW, QString::number(st.outerLineWidth));
    chkOutLineTate->setChecked(st.outerHLinesOnly == 1);
    txtOutLineColor->setColour(st.outerLineColor);
    // The table-wide alignment falls back to "中央" when unknown, unlike the first row and column,
    // which fall back to the first entry of their list.
    showChoice(cboAlign, kAligns.contains(st.align) ? st.align : QStringLiteral("中央"));
    showChoice(cboColMargin, QString::number(st.colMargin));
    showChoice(cboRowMargin, QString::number(st.rowMargin));
    showChoice(cboHyouMojiSpace, QString::number(st.charSpacing));
    txtFillColor->setColour(st.fillColor);
    txtChrColor->setColour(st.textColor);
    chkRowExtFill->setChecked(st.rowFillOn == 1);
    txtRowFillStrt->setText(QString::number(st.rowFillStart));
    txtRowFillStep->setText(QString::number(st.rowFillStep));
    txtRowFillColor->setColour(st.rowFillColor);
    // Index 1 is the first row, and likewise the first column below; these are the entries the
    // panel edits.
    const TableLine& row = st.rows[1];
    showAlignment(cboRowAlign, row.rowAlign);
    txtRowFilColor->setColour(row.fillColor);
    chkRowChrColor->setChecked(row.rowWhiteText == 1);
    // Bold counts as on for any non-zero value, while the white-text flag above must be exactly 1.
    // A stored 2 would show as ticked here and unticked there.
    chkRowFontBold->setChecked(row.rowBold != 0);
    const TableLine& col = st.columns[1];
    showAlignment(cboColAlign, col.colAlign);
    txtColFilColor->setColour(col.fillColor);
    chkColChrColor->setChecked(col.colWhiteText == 1);
    chkColFontBold->setChecked(col.colBold != 0);
    showChoice(cboHyouFont, st.fontName);
    chkHyouFontBold->setChecked(st.textBold != 0);
    chkHyouFontItalic->setChecked(st.textItalic != 0);
    shownStyleName_ = styleName;
}

// Builds a fresh record from the controls, whether they are visible or not. Entries without a
// control, such as the rows after the first, keep the defaults of TableStyleRecord. Ticks are
// stored as 0 or 1, so a bold flag loaded as 2 comes back as 1.
TableStyleRecord TablePanel::styleFromControls() const
{
    TableStyleRecord st;
    st.lineWidth = valueOf(cboLineW->currentText());
    st.hLinesOnly = chkLineTate->isChecked() ? 1 : 0;
    st.lineColor = txtLineColor->colour();
    st.outerLineWidth = valueOf(cboOutLineW->currentText());
    st.outerHLinesOnly = chkOutLineTate->isChecked() ? 1 : 0;
    st.outerLineColor = txtOutLineColor->colour();
    st.align = cboAlign->currentText();
    st.colMargin = valueOf(cboColMargin->currentText());
    st.rowMargin = valueOf(cboRowMargin->currentText());
    st.charSpacing = valueOf(cboHyouMojiSpace->currentText());
    st.fillColor = txtFillColor->colour();
    st.textColor = txtChrColor->colour();
    st.rowFillOn = chkRowExtFill->isChecked() ? 1 : 0;
    st.rowFillStart = valueOf(txtRowFillStrt->text());
    st.rowFillStep = valueOf(txtRowFillStep->text());
    st.rowFillColor = txtRowFillColor->colour();
    TableLine& row = st.rows[1];
    row.rowAlign = cboRowAlign->currentText();
    row.fillColor = txtRowFilColor->colour();
    row.rowWhiteText = chkRowChrColor->isChecked() ? 1 : 0;
    row.rowBold = chkRowFontBold->isChecked() ? 1 : 0;
    TableLine& col = st.columns[1];
    col.colAlign = cboColAlign->currentText();
    col.fillColor = txtColFilColor->colour();
    col.colWhiteText = chkColChrColor->isChecked() ? 1 : 0;
    col.colBold = chkColFontBold->isChecked() ? 1 : 0;
    st.fontName = cboHyouFont->currentText();
    st.textBold = chkHyouFontBold->isChecked() ? 1 : 0;
    st.textItalic = chkHyouFontItalic->isChecked() ? 1 : 0;
    return st;
}

void TablePanel::openStyles(Mode mode)
{
    mode_ = mode;
    // A copy of the whole document, taken before any trial can change it, so that declining in Own
    // mode can put the page back.
    openedWith_ = host_.session().doc;
    // Starts from the table's present style. In the two list modes fillStyleList then replaces
    // these values with the first listed style, if there is one that can be read.
    loadFromTable();
    if (mode == Mode::Own) {
        picHyouSettei->hide();
    } else {
        lblStyleCaption->setText(mode == Mode::Template ? QStringLiteral("スタイルを選択して下さい")
                                                        : QStringLiteral("参考スタイルを選択して下さい"));
        cmdLoadHyouStyle->setText(mode == Mode::Template ? QStringLiteral("このスタイルを適用")
                                                         : QStringLiteral("このスタイルを編集"));
        picHyouSettei->show();
        fillStyleList();
    }
    cmdLoadHyouStyle->setVisible(mode != Mode::Own);
    // Shown in every mode, so a style picked from the list can be looked at and adjusted before it
    // is used.
    picHyouStyleDetail->show();
    syncViewFlags();
    bringIntoView();
}

void TablePanel::bringIntoView()
{
    // On a small screen the panels lie below the fold of a scrolling column:
    // scrolled to, once laid out, so that their top and their buttons show.
    QTimer::singleShot(0, this, [this] {
        QScrollArea* area = nullptr;
        for (QWidget* p = parentWidget(); p && !area; p = p->parentWidget())
            area = qobject_cast<QScrollArea*>(p);
        if (!area)
            return;
        // The top is scrolled to first and the buttons second. If the column is too low for both,
        // the second call wins and the buttons stay in reach.
        QWidget* top = picHyouSettei->isHidden() ? picHyouStyleDetail : picHyouSettei;
        area->ensureWidgetVisible(top, 0, 0);
        area->ensureWidgetVisible(cmdSetNewStyleAndBackToLayout, 0, 4);
    });
}

// Refills the list for the checked colour group. If the folder cannot be listed or holds no
// matching style, the list stays empty and the detail controls are left as they were.
void TablePanel::fillStyleList()
{
    cboHyouStyle->clear();
    const auto names = listTableStyles(host_.tableStyleFolder(), group(), prompter_);
    if (!names)
        return;
    cboHyouStyle->addItems(*names);
    if (!names->isEmpty()) {
        cboHyouStyle->setCurrentIndex(0);
        // Called by hand because setCurrentIndex does not emit activated.
        styleChosen();
    }
}

void TablePanel::styleChosen()
{
    const QString name = cboHyouStyle->currentText();
    if (name.isEmpty())
        return;
    // A style that cannot be read leaves the controls and the remembered name unchanged.
    if (const auto st = readTableStyle(host_.tableStyleFolder(), name, prompter_))
        loadControls(*st, name);
}

bool TablePanel::applyControls(const QString& styleName)
{
    // The nullopt stands for the table data: this changes the style alone, where
    // cmdEditHyouData_Click passes new data in the same place.
    return applyTableSettings(host_.session(), tableNo_, styleFromControls(), styleName, std::nullopt, host_.paneView(),
                              host_.textSettings());
}

void TablePanel::cmdEditHyouData_Click()
{
    const int16_t index = tableItemIndex(host_.session().doc, tableNo_);
    if (index == 0)
        return;
    // New data is applied together with a style taken from the controls. Reloading them first
    // makes that the table's own style, not values left in the detail panel by unfinished edits.
    loadFromTable();
    const TableBlock& t = host_.session().doc.item(index).table();
    const auto data = host_.editTableData(t.dataText, t.delimiter);
    // Cancelling the dialog leaves the document as it is.
    if (!data)
        return;
    applyTableSettings(host_.session(), tableNo_, styleFromControls(), shownStyleName_, data, host_.paneView(),
                       host_.textSettings());
    loadFromTable();
}

// In Template mode the controls are applied as they stand, including changes made since the style
// was picked, under the name chosen in the list.
void TablePanel::cmdLoadHyouStyle_Click()
{
    if (mode_ == Mode::Template) {
        applyControls(cboHyouStyle->currentText());
        // Closing comes before backToLayout, which chooses the panel from the selection; called
        // afterwards, closeAll would hide an edit frame that had just been shown.
        closeAll();
        host_.redrawPage();
        host_.backToLayout();
    }
    // "このスタイルを編集": the reference style is in the detail controls,
    // ready to be changed.
}

void TablePanel::cmdTestNewStyle_Click()
{
    applyControls(shownStyleName_);
    // Shows what the table really holds after the trial, and takes its style name from there as
    // well.
    loadFromTable();
}

void TablePanel::cmdSetNewStyleAndBackToLayout_Click()
{
    // The detail panel goes away before the question appears. Its controls keep their values while
    // hidden, so they can still be read below.
    picHyouStyleDetail->hide();
    syncViewFlags();
    if (mode_ == Mode::NewTemplate) {
        if (prompter_.confirmBox(QStringLiteral("このスタイルをテンプレート（定型スタイル）に登録しますか"),
                                 kCaptionYes, kCaptionNo)
            == 1) {
            // The chosen list entry gives the template its name; with an empty list the default
            // name is used.
            const QString name
                = cboHyouStyle->currentText().isEmpty() ? kDefaultTableStyleName : cboHyouStyle->currentText();
            // The list shows the new template at once, chosen.
            if (const auto saved = saveTableStyle(host_.tableStyleFolder(), name, styleFromControls(), prompter_)) {
                // Refilling loads the first listed style into the controls, so it must come after
                // the record has been built and saved.
                fillStyleList();
                // Looks up the name that saving returned, not the one asked for. When the refilled
                // list lacks it, findText gives -1 and the first entry stays chosen.
                const int at = cboHyouStyle->findText(*saved);
                if (at >= 0)
                    cboHyouStyle->setCurrentIndex(at);
            }
        }
    } else if (mode_ == Mode::Own) {
        if (prompter_.confirmBox(QStringLiteral("このスタイルを選択した表に適用しますか"), kCaptionYes,
                                 QStringLiteral("キャンセル"))
            == 1) {
            applyControls(kFreeStyle);
        } else if (openedWith_) {
            DocumentSession& s = host_.session();
            s.doc = *openedWith_;
            s.Reset_MojiSel();
            // Selects the table again, setting both the item's flag and the session's list so that
            // they agree. This has to be done before backToLayout, which goes by the selection.
            if (const int16_t index = tableItemIndex(s.doc, tableNo_)) {
                s.doc.item(index).selected = 1;
                s.SelectedItems.append(index);
            }
        }
    }
    // Applying a template is "このスタイルを適用"; here the panel only closes.
    closeAll();
    host_.redrawPage();
    host_.backToLayout();
}

// Leaves without writing the controls to the document; the next openStyles loads them afresh.
void TablePanel::cmdCancelNewStyle_Click()
{
    closeAll();
    host_.redrawPage();
    host_.backToLayout();
}

} // namespace ramidoku
