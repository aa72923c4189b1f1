/*
 * Runs the initial-settings dialog: it creates the controls, loads them from the held settings and
 * gathers them again when the user finishes. Data travels as one InitDialogValues in both
 * directions, through showValues() on the way in and values() on the way out, so a field added to
 * one needs its counterpart in the other. Some of these values have no visible control and ride
 * along in a hidden panel or a member, so that finishing hands them back unchanged. Finishing
 * passes the gathered values to finishInitDialog, whose result decides whether the dialog closes.
 * The paper-size dialog works on the same held settings and paper table, so its acceptance
 * refreshes the paper list alone.
 */
#include "ui/dialogs/frm_init.h"

#include "ui/widgets/colour_label.h"
#include "ui/widgets/control_names.h"
#include "ui/widgets/form_controls.h"
#include "ui/dialogs/frm_size_set.h"
#include "ui/dialogs/frm_zukei_set.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ramidoku {
namespace {

// The object name matters as much as the caption: control() finds widgets by it through findChild.
// The parent owns the box, so nobody deletes it by hand.
QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

} // namespace

// held, table and prompter are kept as references and must outlive the dialog, while the folder
// and the font names are copied. build() has to come before showValues(), which uses the control
// pointers that are still null until then.
FrmInit::FrmInit(InitialSettings& held, PaperTable& table, const QString& settingsFolder, const QStringList& fonts,
                 Prompter& prompter, QWidget* parent)
    : QDialog(parent), held_(held), table_(table), settingsFolder_(settingsFolder), fonts_(fonts), prompter_(prompter)
{
    setObjectName(QStringLiteral("frmInit"));
    setWindowTitle(QStringLiteral("初期設定"));
    build();
    showValues(initDialogValues(held_));
}

// Meant to run once, from the constructor: it installs the dialog's top-level layout and fills the
// control members. Widgets get their parent here and are freed with the dialog.
void FrmInit::build()
{
    auto* layout = new QVBoxLayout(this);
    // Both at() calls below need initDialogNotes() to give at least two entries, as at() does no
    // recovery from an index out of range.
    const QStringList notes = initDialogNotes();
    auto* note1 = new QLabel(notes.at(0), this);
    note1->setObjectName(QStringLiteral("lblNote_0"));
    auto* note2 = new QLabel(notes.at(1), this);
    note2->setObjectName(QStringLiteral("lblNote_1"));
    layout->addWidget(note1);
    layout->addWidget(note2);

    // What can be set only here.
    auto* only = new QGroupBox(QStringLiteral("初期設定のみで設定可能"), this);
    only->setObjectName(QStringLiteral("fraInitOnly"));
    auto* onlyGrid = new QGridLayout(only);
    onlyGrid->addWidget(new QLabel(QStringLiteral("用紙サイズ"), only), 0, 0);
    // Created without entries because the rows come from the paper table, which the size dialog
    // can change; fillPaperList() puts them in.
    cboPaperSize_ = makeChoiceBox(only, QStringLiteral("cboPaperSize"), false, {});
    onlyGrid->addWidget(cboPaperSize_, 0, 1);
    auto* cmdSizeSet = new QPushButton(QStringLiteral("フリーサイズ用紙のサイズ設定"), only);
    cmdSizeSet->setObjectName(QStringLiteral("cmdSizeSet"));
    onlyGrid->addWidget(cmdSizeSet, 0, 2);
    onlyGrid->addWidget(new QLabel(QStringLiteral("テキスト欄の文字サイズ"), only), 1, 0);
    cboBunMojiSize_ = makeChoiceBox(only, QStringLiteral("cboBunMojiSize"), true, textPaneSizeChoices());
    onlyGrid->addWidget(cboBunMojiSize_, 1, 1);
    chkMojiSizeAsPoint_ = makeCheck(only, QStringLiteral("chkMojiSizeAsPoint"), QStringLiteral("単位をポイントで設定"));
    onlyGrid->addWidget(chkMojiSizeAsPoint_, 1, 2);
    onlyGrid->addWidget(new QLabel(QStringLiteral("選択対象の色"), only), 2, 0);
    lblSelectedMojiColor_ = new ColourLabel(QStringLiteral("選択色"), &prompter_, only);
    lblSelectedMojiColor_->setObjectName(QStringLiteral("lblSelectedMojiColor"));
    onlyGrid->addWidget(lblSelectedMojiColor_, 2, 1);
    chkKinsoku_ = makeCheck(only, QStringLiteral("chkKinsoku"), QStringLiteral("文頭の句読点等を禁止する"));
    chkBunmatuKinsoku_
        = makeCheck(only, QStringLiteral("chkBunmatuKinsoku"), QStringLiteral("文末の 括弧（　等を禁止する"));
    onlyGrid->addWidget(chkKinsoku_, 3, 0);
    onlyGrid->addWidget(chkBunmatuKinsoku_, 3, 1);
    chkToolTip_ = makeCheck(only, QStringLiteral("chkToolTip"), QStringLiteral("動作説明を表示する"));
    onlyGrid->addWidget(chkToolTip_, 4, 0);
    auto* cmdZukeiSet = new QPushButton(QStringLiteral("画像、図形の初期設定"), only);
    cmdZukeiSet->setObjectName(QStringLiteral("cmdZukeiSet"));
    onlyGrid->addWidget(cmdZukeiSet, 4, 1, 1, 2);
    layout->addWidget(only);

    // Starting values of the layout screen.
    auto* text = new QGroupBox(QStringLiteral("文字の初期値"), this);
    text->setObjectName(QStringLiteral("fraMojiInit"));
    auto* textGrid = new QGridLayout(text);
    // The group makes the two directions exclusive, so values() can read 縦書き alone and take "not
    // checked" as 横書き.
    auto* direction = new QButtonGroup(text);
    optTate_ = new QRadioButton(QStringLiteral("縦書き"), text);
    optTate_->setObjectName(QStringLiteral("optTate"));
    optYoko_ = new QRadioButton(QStringLiteral("横書き"), text);
    optYoko_->setObjectName(QStringLiteral("optYoko"));
    direction->addButton(optTate_);
    direction->addButton(optYoko_);
    textGrid->addWidget(optYoko_, 0, 0);
    textGrid->addWidget(optTate_, 0, 1);
    textGrid->addWidget(new QLabel(QStringLiteral("文字サイズ"), text), 1, 0);
    cboMojiSize_ = makeChoiceBox(text, QStringLiteral("cboMojiSize"), true, charSizeChoices());
    textGrid->addWidget(cboMojiSize_, 1, 1);
    textGrid->addWidget(new QLabel(QStringLiteral("文字間％"), text), 2, 0);
    cboMojiSpace_ = makeChoiceBox(text, QStringLiteral("cboMojiSpace"), true, spacingChoices());
    textGrid->addWidget(cboMojiSpace_, 2, 1);
    textGrid->addWidget(new QLabel(QStringLiteral("行間％"), text), 3, 0);
    cboGyouSpace_ = makeChoiceBox(text, QStringLiteral("cboGyouSpace"), true, spacingChoices());
    textGrid->addWidget(cboGyouSpace_, 3, 1);
    layout->addWidget(text);

    auto* gridBox = new QGroupBox(QStringLiteral("グリッド"), this);
    gridBox->setObjectName(QStringLiteral("fraGrid"));
    auto* gridGrid = new QGridLayout(gridBox);
    chkGrid_ = makeCheck(gridBox, QStringLiteral("chkGrid"), QStringLiteral("グリッドを表示する"));
    gridGrid->addWidget(chkGrid_, 0, 0, 1, 2);
    gridGrid->addWidget(new QLabel(QStringLiteral("間隔（ドット）"), gridBox), 1, 0);
    cboGridPitch_ = makeChoiceBox(gridBox, QStringLiteral("cboGridPitch"), true, gridPitchChoices());
    gridGrid->addWidget(cboGridPitch_, 1, 1);
    lblGridColor1_ = new ColourLabel(QStringLiteral("表示色（１）"), &prompter_, gridBox);
    lblGridColor1_->setObjectName(QStringLiteral("lblGridColor1"));
    lblGridColor2_ = new ColourLabel(QStringLiteral("表示色（２）"), &prompter_, gridBox);
    lblGridColor2_->setObjectName(QStringLiteral("lblGridColor2"));
    gridGrid->addWidget(lblGridColor1_, 2, 0);
    gridGrid->addWidget(lblGridColor2_, 2, 1);
    chkGridRound_ = makeCheck(gridBox, QStringLiteral("chkGridRound"), QStringLiteral("グリッドに合せる"));
    gridGrid->addWidget(chkGridRound_, 3, 0, 1, 2);
    layout->addWidget(gridBox);

    // Values the dialog carries without showing them.
    auto* carried = new QWidget(this);
    carried->setObjectName(QStringLiteral("picCarried"));
    auto* carriedLayout = new QVBoxLayout(carried);
    lstFont_ = new QListWidget(carried);
    lstFont_->setObjectName(QStringLiteral("lstFont"));
    carriedLayout->addWidget(lstFont_);
    cboDefaultFont_ = makeChoiceBox(carried, QStringLiteral("cboDefaultFont"), true, fonts_);
    carriedLayout->addWidget(cboDefaultFont_);
    chkDefaultBold_ = makeCheck(carried, QStringLiteral("chkDefaultBold"), QStringLiteral("太字"));
    carriedLayout->addWidget(chkDefaultBold_);
    // Exclusive like the direction buttons: values() reads only 正体, and its absence means 長体.
    auto* proportions = new QButtonGroup(carried);
    optSeitai_ = new QRadioButton(QStringLiteral("正体"), carried);
    optSeitai_->setObjectName(QStringLiteral("optSeitai"));
    optChoutai_ = new QRadioButton(QStringLiteral("長体"), carried);
    optChoutai_->setObjectName(QStringLiteral("optChoutai"));
    proportions->addButton(optSeitai_);
    proportions->addButton(optChoutai_);
    carriedLayout->addWidget(optSeitai_);
    carriedLayout->addWidget(optChoutai_);
    lblDefaultMojiColor_ = new ColourLabel(QStringLiteral("文字色"), &prompter_, carried);
    lblDefaultMojiColor_->setObjectName(QStringLiteral("lblDefaultMojiColor"));
    carriedLayout->addWidget(lblDefaultMojiColor_);
    cboTabChars_ = makeChoiceBox(carried, QStringLiteral("cboTabChars"), true, tabCharChoices());
    carriedLayout->addWidget(cboTabChars_);
    chkImeOnSave_
        = makeCheck(carried, QStringLiteral("chkImeOnSave"), QStringLiteral("文書保存時に日本語入力画面を自動表示"));
    carriedLayout->addWidget(chkImeOnSave_);
    chkSavePrinterPaperSize_
        = makeCheck(carried, QStringLiteral("chkSavePrinterPaperSize"),
                    QStringLiteral("プリンタの用紙サイズを保存（３ｍを超える場合はオフにする。）"));
    carriedLayout->addWidget(chkSavePrinterPaperSize_);
    // The count of four must agree with the size of txtWindowText_ and with the loops in
    // showValues() and values(), which index the same array.
    for (int i = 0; i < 4; ++i) {
        txtWindowText_[i] = new QLineEdit(carried);
        txtWindowText_[i]->setObjectName(controlName(QStringLiteral("txtWindowText"), i));
        carriedLayout->addWidget(txtWindowText_[i]);
    }
    txtImageEditor_ = new QLineEdit(carried);
    txtImageEditor_->setObjectName(QStringLiteral("txtImageEditor"));
    carriedLayout->addWidget(txtImageEditor_);
    // An explicit hide() on the panel is enough for everything inside it: Qt shows children along
    // with the dialog, but not a child that was hidden on purpose.
    carried->hide();
    layout->addWidget(carried);

    auto* buttons = new QHBoxLayout;
    auto* cmdInitEnd = new QPushButton(QStringLiteral("設定終了"), this);
    cmdInitEnd->setObjectName(QStringLiteral("cmdInitEnd"));
    cmdInitEnd->setDefault(true);
    auto* cmdInitCansel = new QPushButton(QStringLiteral("中　止"), this);
    cmdInitCansel->setObjectName(QStringLiteral("cmdInitCansel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdInitEnd);
    buttons->addWidget(cmdInitCansel);
    layout->addLayout(buttons);

    // The list copies the pointers as they are now, so it has to stand after the creation of every
    // control it names; an earlier place would store null and crash in the loop below.
    const QList<std::pair<QWidget*, QString>> tips = {
        {cboPaperSize_, QStringLiteral("通常良く使うサイズを設定します。")},
        {cmdSizeSet, QStringLiteral("定型サイズ以外の設定")},
        {optTate_, QStringLiteral("文章を縦書きでレイアウト")},
        {optYoko_, QStringLiteral("文章を横書きでレイアウト")},
        {cboBunMojiSize_, QStringLiteral("テキスト欄の文字サイズを設定")},
        {cboMojiSize_, QStringLiteral("良く使うレイアウトの文字サイズ")},
        {chkMojiSizeAsPoint_, QStringLiteral("レイアウトの文字サイズをポイントで設定")},
        {cboMojiSpace_, QStringLiteral("レイアウトの文字間隔")},
        {cboGyouSpace_, QStringLiteral("レイアウトの行間隔")},
        {lblSelectedMojiColor_, QStringLiteral("レイアウトで編集範囲に選択された対象の色")},
        {chkKinsoku_, QStringLiteral("文頭に配置されると不自然な文字は前行に配置")},
        {chkBunmatuKinsoku_, QStringLiteral("文末に配置されると不自然な文字は次行に配置")},
        {chkGrid_, QStringLiteral("レイアウト欄に方眼紙模様を表示")},
        {cboGridPitch_, QStringLiteral("グリッドの縦横線の間隔（ドット）")},
        {lblGridColor1_, QStringLiteral("グリッドの細い線幅")},
        {lblGridColor2_, QStringLiteral("グリッドの太い線幅")},
        {chkGridRound_, QStringLiteral("レイアウトの位置、サイズをグリッドに合わせる")},
        {chkToolTip_, QStringLiteral("マウスを近づけると動作説明を表示する")},
        {cmdZukeiSet, QStringLiteral("画像、図形の初期設定")},
    };
    for (const auto& [widget, tip] : tips)
        widget->setToolTip(tip);

    connect(cmdSizeSet, &QPushButton::clicked, this, [this] { cmdSizeSet_Click(); });
    connect(cmdZukeiSet, &QPushButton::clicked, this, [this] {
        // The defaults of figures and pictures are edited in the figure dialog and
        // stored with the rest when the settings are finished.
        showFrmZukeiSet(this, shape_, ZukeiSetMode::InitialSettings, prompter_, held_.showToolTips == 1);
        // Emitted on each click once showFrmZukeiSet returns, without a check whether anything was
        // changed.
        Q_EMIT figureDefaultsRequested();
    });
    // The buttons go through the public handlers, so calling a handler directly does the same as a
    // click.
    connect(cmdInitEnd, &QPushButton::clicked, this, [this] { cmdInitEnd_Click(); });
    connect(cmdInitCansel, &QPushButton::clicked, this, [this] { cmdInitCansel_Click(); });
}

// Rebuilds the rows from the table and loses the current choice in doing so. A caller has to set
// the current row afterwards, as both callers do.
void FrmInit::fillPaperList()
{
    cboPaperSize_->clear();
    cboPaperSize_->addItems(table_.listEntries());
}

// Loads every control from v, replacing whatever the user had entered. That is why it is used for
// the first display and not for the refresh after the size dialog.
void FrmInit::showValues(const InitDialogValues& v)
{
    fillPaperList();
    // paperRow is a position in the list filled just above. Setting it before the fill would be
    // undone by the clear().
    cboPaperSize_->setCurrentIndex(v.paperRow);
    (v.vertical ? optTate_ : optYoko_)->setChecked(true);
    // Sizes and spacings stay text in both directions: values() reads currentText() back, and
    // nothing in this class turns them into numbers.
    showChoice(cboBunMojiSize_, v.textPaneFontSize);
    showChoice(cboMojiSize_, v.charSize);
    chkMojiSizeAsPoint_->setChecked(v.sizeInPoints);
    showChoice(cboMojiSpace_, v.charSpacing);
    showChoice(cboGyouSpace_, v.lineSpacing);
    lblSelectedMojiColor_->setColour(v.selectionColour);
    chkKinsoku_->setChecked(v.kinsokuLineHead);
    chkBunmatuKinsoku_->setChecked(v.kinsokuLineEnd);
    chkGrid_->setChecked(v.gridShown);
    showChoice(cboGridPitch_, v.gridPitch);
    lblGridColor1_->setColour(v.gridColour);
    lblGridColor2_->setColour(v.gridColourMajor);
    chkGridRound_->setChecked(v.gridSnap);
    chkToolTip_->setChecked(v.toolTips);
    // The figure style has no control here. It waits in shape_ until values() returns it with the
    // rest.
    shape_ = v.shape;

    // addItems() appends, so without the clear() a second call would double the font names, and
    // values() would return the doubled list.
    lstFont_->clear();
    lstFont_->addItems(v.fontList);
    showChoice(cboDefaultFont_, v.defaultFont);
    chkDefaultBold_->setChecked(v.bold);
    (v.upright ? optSeitai_ : optChoutai_)->setChecked(true);
    lblDefaultMojiColor_->setColour(v.charColour);
    showChoice(cboTabChars_, v.tabChars);
    chkImeOnSave_->setChecked(v.imeOnSave);
    chkSavePrinterPaperSize_->setChecked(v.savePrinterPaperSize);
    for (int i = 0; i < 4; ++i)
        txtWindowText_[i]->setText(v.windowTexts[i]);
    txtImageEditor_->setText(v.imageEditorPath);
}

// The reverse of showValues(): it reads the controls as they stand and changes nothing. No entry
// is checked here, so typed text arrives at finishInitDialog just as the user left it.
InitDialogValues FrmInit::values() const
{
    InitDialogValues v;
    // Rows count from 0, so the third paper gives 2; with no row chosen the value is -1.
    v.paperRow = cboPaperSize_->currentIndex();
    v.vertical = optTate_->isChecked();
    v.textPaneFontSize = cboBunMojiSize_->currentText();
    v.charSize = cboMojiSize_->currentText();
    v.sizeInPoints = chkMojiSizeAsPoint_->isChecked();
    v.charSpacing = cboMojiSpace_->currentText();
    v.lineSpacing = cboGyouSpace_->currentText();
    v.selectionColour = lblSelectedMojiColor_->colour();
    v.kinsokuLineHead = chkKinsoku_->isChecked();
    v.kinsokuLineEnd = chkBunmatuKinsoku_->isChecked();
    v.gridShown = chkGrid_->isChecked();
    v.gridPitch = cboGridPitch_->currentText();
    v.gridColour = lblGridColor1_->colour();
    v.gridColourMajor = lblGridColor2_->colour();
    v.gridSnap = chkGridRound_->isChecked();
    v.toolTips = chkToolTip_->isChecked();
    v.shape = shape_;

    // Reads the hidden list row by row, which keeps the order in which showValues() added the
    // names.
    for (int i = 0; i < lstFont_->count(); ++i)
        v.fontList << lstFont_->item(i)->text();
    v.defaultFont = cboDefaultFont_->currentText();
    v.bold = chkDefaultBold_->isChecked();
    v.upright = optSeitai_->isChecked();
    v.charColour = lblDefaultMojiColor_->colour();
    v.tabChars = cboTabChars_->currentText();
    v.imeOnSave = chkImeOnSave_->isChecked();
    v.savePrinterPaperSize = chkSavePrinterPaperSize_->isChecked();
    for (int i = 0; i < 4; ++i)
        v.windowTexts[i] = txtWindowText_[i]->text();
    v.imageEditorPath = txtImageEditor_->text();
    return v;
}

// Gathers the controls and lets finishInitDialog do the work. Only a true result closes the
// dialog; after false it stays open with the user's entries in place, ready for another try.
void FrmInit::cmdInitEnd_Click()
{
    InitDialogValues v = values();
    // Must be read before the call, since v is handed over and can come back with a font filled
    // in. With an empty field that returns as the first font, testing v afterwards would no longer
    // show that the box needs updating.
    const bool usualFontWasEmpty = v.defaultFont.isEmpty();
    const bool done = finishInitDialog(v, fonts_, held_, settingsFolder_, prompter_);
    // The first font stays chosen in the usual-font choice, whatever the answer.
    if (usualFontWasEmpty)
        showChoice(cboDefaultFont_, v.defaultFont);
    if (done)
        accept();
}

// Leaves without gathering the controls or calling finishInitDialog, so entries still standing in
// them are dropped.
void FrmInit::cmdInitCansel_Click() { reject(); }

// open() returns at once and leaves the size dialog window-modal. The dialog therefore lives on
// the heap, and its result arrives through the accepted signal rather than a return value.
void FrmInit::cmdSizeSet_Click()
{
    auto* dialog = new FrmSizeSet(table_, held_, prompter_, this);
    // Without this each click would leave another closed dialog behind as a child until this one
    // is destroyed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Runs on acceptance only; a cancelled size dialog leaves the list and the chosen row alone.
    connect(dialog, &QDialog::accepted, this, [this] {
        // The table may have other rows now, so the list is rebuilt first and the row is then
        // taken from the held settings. Calling showValues() here instead would overwrite entries
        // in the other controls that have not been finished yet.
        fillPaperList();
        cboPaperSize_->setCurrentIndex(initDialogValues(held_).paperRow);
    });
    dialog->open();
}

} // namespace ramidoku
