/*
 * Runs the main window: builds its controls and menus, loads the settings and a blank page, and
 * turns mouse work on the pane into changes of the DocumentSession. User actions pass through
 * runCommand, which stops them after the program has ended and catches what they throw. mouseMode_
 * decides what a drag means, from the press through to picOut_MouseUp, which hands it on to
 * drawing, selecting, zooming or moving. A change typically goes takeBackup, edit, Show_Layout,
 * SaveOp. Show_Layout also picks the edit frame and hint for the selection, so a hint of one's own
 * has to be set after it.
 */
#include "ui/frm_zel.h"

#include "app/exit_cleanup.h"
#include "app/paper_commands.h"
#include "app/program_start.h"
#include "canvas/edit_commands.h"
#include "canvas/figure_settings.h"
#include "canvas/font_change.h"
#include "canvas/page_export.h"
#include "canvas/pane_geometry.h"
#include "canvas/zoom_view.h"
#include "charcode/numeric.h"
#include "document/document_file.h"
#include "platform/font_faces.h"
#include "text/block_layout.h"
#include "text/crest_glue.h"
#include "text/template_frames.h"
#include "ui/choice_lists.h"
#include "ui/control_names.h"
#include "ui/frm_enko.h"
#include "ui/frm_file_path.h"
#include "ui/frm_font.h"
#include "ui/frm_grid.h"
#include "ui/frm_init.h"
#include "ui/frm_yousi_settei.h"
#include "ui/frm_zukei_set.h"
#include "ui/layout_param_window.h"
#include "ui/main_window_tips.h"
#include "ui/pic_out.h"
#include "ui/text_decoration_menu.h"
#include "ui/print_menu.h"
#include "ui/text_in_pane.h"
#include "ui/widget_prompter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace ramidoku {
namespace {

const QString kNotYetAvailable = QStringLiteral("この機能はまだ使用できません。");

// Text typed into an editable list stays in its edit field and is read from there; NoInsert keeps
// Enter from adding it to the entries.
QComboBox* makeList(QWidget* parent, const QString& name, bool editable = true)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(editable);
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(20);
    return box;
}

QLabel* makeLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    // Plain text keeps captions and hints that contain angle brackets from being taken for rich
    // text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A list with an entry shows the entry of that text, or the text typed into it.
void showChoice(QComboBox* box, const QString& text)
{
    const int i = box->findText(text, Qt::MatchExactly);
    // With no match the index is -1, which empties the edit field, so the text has to be set
    // afterwards. A list that cannot be edited then shows nothing.
    box->setCurrentIndex(i);
    if (i < 0 && box->isEditable())
        box->setEditText(text);
}

// The margin the window keeps right of the pane: 200 twips.
constexpr int kRightMarginTwips = 200;
// The screen's right edge the pane keeps clear of: 1500 twips.
constexpr int kScreenMarginTwips = 1500;
// 1440 twips to the inch at 96 pixels to the inch. The margins above become 13 pixels (200 / 15,
// rounded down) and 100 pixels.
constexpr int kTwipsPerPixel = 15;

} // namespace

// Returns null when the central widget has no such control, so a caller has to test the result
// before using it.
template <typename T> T* FrmZel::control(const QString& name) const
{
    // Only the window's own controls: a dialog open over the window may carry
    // controls of the same name.
    return centralWidget() ? centralWidget()->findChild<T*>(name) : nullptr;
}

// The order matters: the session takes references to the prompter and the text pane, so both must
// exist first, and the menu entries capture the session. load then uses all of them.
FrmZel::FrmZel(const ProgramFolders& folders, const StartupState& state, Prompter* prompter, QWidget* parent)
    : QMainWindow(parent), folders_(folders), state_(state)
{
    setObjectName(QStringLiteral("frmZel"));
    // A prompter passed in stays the caller's and must outlive the window; otherwise the window
    // makes and owns one. ownPrompter_ also tells the two cases apart further down.
    if (prompter) {
        prompter_ = prompter;
    } else {
        ownPrompter_ = std::make_unique<WidgetPrompter>(this);
        prompter_ = ownPrompter_.get();
    }
    buildControls();
    session_ = std::make_unique<DocumentSession>(*prompter_, *txtIn_, *this);
    session_->folders.documentFolder = folders_.documentFolder();
    session_->folders.pictureCopyFolder = folders_.pictureCopyFolder();
    // The document library on screen; a window driven by a scripted prompter keeps its file choosers.
    if (ownPrompter_)
        session_->libraryDialog = std::make_unique<FrmFilePathLibrary>(*prompter_, folders_.documentFolder(), this);
    buildMenus();
    load();
}

FrmZel::~FrmZel()
{
    // load registered the address of the member crest_, so the registration is withdrawn before
    // that member is destroyed.
    useCrestCatalogue(nullptr);
    // The listing window was created without a parent, so Qt does not delete it together with this
    // window.
    if (paramWindow_)
        delete paramWindow_.data();
}

// Creates the controls and connects their signals while session_ is still null. The handlers may
// name the session only because they run later; nothing here may trigger one that uses it.
void FrmZel::buildControls()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmZelClient"));
    setCentralWidget(central);

    // Left column: paper label, tool options, hint, edit frames, character
    // settings, text pane.
    auto* left = new QWidget(central);
    left->setObjectName(QStringLiteral("picLeftColumn"));
    left->setFixedWidth(300);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);

    lblCurYousiSize_ = makeLabel(left, QStringLiteral("用紙サイズ　　"));
    lblCurYousiSize_->setObjectName(QStringLiteral("lblCurYousiSize"));
    lblCurYousiSize_->setFrameShape(QFrame::Panel);
    lblCurYousiSize_->setFrameShadow(QFrame::Sunken);
    lblCurYousiSize_->setCursor(Qt::PointingHandCursor);
    // A label has no clicked signal; eventFilter watches for the release of the left button on it
    // and opens the paper dialog.
    lblCurYousiSize_->installEventFilter(this);
    leftLayout->addWidget(lblCurYousiSize_);

    auto* tools = new QGroupBox(QStringLiteral("レイアウト"), left);
    tools->setObjectName(QStringLiteral("fraLayoutSelect"));
    fraLayoutSelect_ = tools;
    auto* toolsLayout = new QGridLayout(tools);
    auto* toolGroup = new QButtonGroup(tools);
    optZukeisyu_ = toolGroup;
    // The number is the button's id in the group and is cast straight to DrawTool, so it carries
    // the meaning and the position does not. The ids jump from 3 to 5.
    const QList<std::pair<int, QString>> toolCaptions = {
        {0, QStringLiteral("文章")}, {1, QStringLiteral("画像")}, {2, QStringLiteral("表")},
        {3, QStringLiteral("図形")}, {5, QStringLiteral("編集")}};
    int column = 0;
    for (const auto& [index, caption] : toolCaptions) {
        auto* opt = new QRadioButton(caption, tools);
        opt->setObjectName(controlName(QStringLiteral("optZukeisyu"), index));
        toolGroup->addButton(opt, index);
        toolsLayout->addWidget(opt, 0, column++);
    }
    auto* cboZukei = makeList(tools, QStringLiteral("cboZukei"), false);
    cboZukei_ = cboZukei;
    toolsLayout->addWidget(cboZukei, 1, 0, 1, 3);
    // The figure kinds only matter while the figure tool is chosen.
    connect(toolGroup, &QButtonGroup::idToggled, this, [cboZukei](int id, bool on) {
        // A change of tool toggles two buttons, one off and one on. Leaving the figure tool
        // therefore arrives here with on = false and hides the list again.
        if (id == 3)
            cboZukei->setVisible(on);
    });
    // A button the user picks chooses the mode; the program's own choices of a
    // button set the mode themselves.
    connect(toolGroup, &QButtonGroup::idClicked, this, [this](int id) {
        runCommand([this, id] {
            if (id == int(DrawTool::Edit))
                enterEditMode();
            else
                enterDrawMode(static_cast<DrawTool>(id));
        });
    });
    auto* zoom = new QPushButton(QStringLiteral("拡大表示"), tools);
    zoom->setObjectName(QStringLiteral("cmdZoomLayout"));
    connect(zoom, &QPushButton::clicked, this, [this] { runCommand([this] { cmdZoomLayout_Click(); }); });
    toolsLayout->addWidget(zoom, 2, 3, 1, 2);
    // The grid has no menu entry of its own; it is set where the drawing tools are.
    auto* gridSet = new QPushButton(QStringLiteral("グリッド"), tools);
    gridSet->setObjectName(QStringLiteral("cmdGridSet"));
    connect(gridSet, &QPushButton::clicked, this, [this] { runCommand([this] { cmdGridSet_Click(); }); });
    toolsLayout->addWidget(gridSet, 1, 3, 1, 2);
    leftLayout->addWidget(tools);

    lblHintMsg_ = makeLabel(left, QString());
    lblHintMsg_->setObjectName(QStringLiteral("lblHintMsg"));
    lblHintMsg_->setWordWrap(true);
    lblHintMsg_->setMinimumHeight(64);
    lblHintMsg_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblHintMsg_->setFrameShape(QFrame::Panel);
    lblHintMsg_->setFrameShadow(QFrame::Sunken);
    leftLayout->addWidget(lblHintMsg_);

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
    auto* editArea = new QWidget(left);
    editArea->setObjectName(QStringLiteral("picEditArea"));
    auto* editLayout = new QVBoxLayout(editArea);
    editLayout->setContentsMargins(0, 0, 0, 0);
    // The order of the list above counts: the first two frames are shared by all kinds, and
    // showEditPanel finds the frame of a kind at its EditPanel value plus one.
    for (int i = 0; i < 6; ++i) {
        auto* frame = new QGroupBox(frames[i].second, editArea);
        frame->setObjectName(frames[i].first);
        frame->hide();
        editFrames_[i] = frame;
        editLayout->addWidget(frame);
    }
    editLayout->addStretch(1);
    // The frames must have their contents before they are measured below, since an empty frame
    // would report too small a height.
    buildEditFrames();
    int tallest = 0;
    for (int i = 2; i < 6; ++i)
        tallest = std::max(tallest, editFrames_[i]->sizeHint().height());
    // Three frames can be visible at once: the step, the shared buttons and one kind. Hence two
    // gaps and the tallest of the four kinds. With heights of 40, 50 and 90 and a spacing of 6 the
    // area would be 40 + 50 + 90 + 12 = 192 pixels.
    editArea->setFixedHeight(editFrames_[0]->sizeHint().height() + editFrames_[1]->sizeHint().height() + tallest
                             + 2 * editLayout->spacing());
    leftLayout->addWidget(editArea);

    auto* chars = new QGroupBox(left);
    chars->setObjectName(QStringLiteral("fraMojiSettei"));
    fraMojiSettei_ = chars;
    auto* charsLayout = new QGridLayout(chars);
    auto* title = makeLabel(chars, QStringLiteral("文字設定"));
    title->setObjectName(QStringLiteral("lblMojiSetteiTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    charsLayout->addWidget(title, 0, 0, 1, 4);
    charsLayout->addWidget(makeLabel(chars, QStringLiteral("書体")), 1, 0);
    cboFont_ = makeList(chars, QStringLiteral("cboFont"));
    charsLayout->addWidget(cboFont_, 1, 1, 1, 3);
    charsLayout->addWidget(makeLabel(chars, QStringLiteral("サイズ")), 2, 0);
    cboMojiSize_ = makeList(chars, QStringLiteral("cboMojiSize"));
    charsLayout->addWidget(cboMojiSize_, 2, 1);
    lblMojiSizeUnit_ = makeLabel(chars, QString());
    lblMojiSizeUnit_->setObjectName(QStringLiteral("lblMojiSizeUnit"));
    charsLayout->addWidget(lblMojiSizeUnit_, 2, 2);
    auto* autoSize = new QPushButton(QStringLiteral("自動/指定"), chars);
    autoSize->setObjectName(QStringLiteral("cmdMojiAutoSitei"));
    charsLayout->addWidget(autoSize, 2, 3);
    connect(autoSize, &QPushButton::clicked, this, [this] { runCommand([this] { cmdMojiAutoSitei_Click(); }); });
    charsLayout->addWidget(makeLabel(chars, QStringLiteral("文字間％")), 3, 0);
    cboMojiSpace_ = makeList(chars, QStringLiteral("cboMojiSpace"));
    charsLayout->addWidget(cboMojiSpace_, 3, 1);
    charsLayout->addWidget(makeLabel(chars, QStringLiteral("行間％")), 3, 2);
    cboGyouSpace_ = makeList(chars, QStringLiteral("cboGyouSpace"));
    charsLayout->addWidget(cboGyouSpace_, 3, 3);
    charsLayout->addWidget(makeLabel(chars, QStringLiteral("行数")), 4, 0);
    cboGyouSu_ = makeList(chars, QStringLiteral("cboGyouSu"));
    charsLayout->addWidget(cboGyouSu_, 4, 1);
    // Radio buttons exclude each other among the children of one parent. A holder of their own
    // keeps this pair independent of other radio buttons; the proportions further down get one for
    // the same reason.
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
    leftLayout->addWidget(chars);

    txtIn_ = new TextInPane(left);
    leftLayout->addWidget(txtIn_, 1);
    connect(txtIn_, &TextInPane::mouseUp, this,
            [this](Qt::MouseButton button) { runCommand([this, button] { txtIn_MouseUp(button); }); });

    // A tiny caption-less button in the corner opens the parameter listing.
    auto* paramButton = new QPushButton(left);
    paramButton->setObjectName(QStringLiteral("cmdShowLayoutParam"));
    paramButton->setFixedSize(6, 12);
    paramButton->setFocusPolicy(Qt::NoFocus);
    connect(paramButton, &QPushButton::clicked, this, [this] { runCommand([this] { cmdShowLayoutParam_Click(); }); });
    leftLayout->addWidget(paramButton, 0, Qt::AlignLeft);

    // The table-style detail panel opens over the left column with a table; until
    // then it only holds the style values.
    auto* styleDetail = new QWidget(left);
    styleDetail->setObjectName(QStringLiteral("picHyouStyleDetail"));
    auto* styleLayout = new QGridLayout(styleDetail);
    const QList<std::pair<QString, bool>> styleLists = {
        {QStringLiteral("cboColMargin"), true},   {QStringLiteral("cboRowMargin"), true},
        {QStringLiteral("cboHyouMojiSpace"), true}, {QStringLiteral("cboAlign"), false},
        {QStringLiteral("cboColAlign"), false},   {QStringLiteral("cboRowAlign"), false},
        {QStringLiteral("cboLineW"), true},       {QStringLiteral("cboOutLineW"), true}};
    int row = 0;
    for (const auto& [name, editable] : styleLists)
        styleLayout->addWidget(makeList(styleDetail, name, editable), row++, 0);
    leftLayout->addWidget(styleDetail);

    // Controls that are never shown: lists that carry a new table's values, the
    // grid check box the program sets, and the colour of new text.
    auto* hidden = new QWidget(central);
    hidden->setObjectName(QStringLiteral("picHyouValues"));
    auto* valuesLayout = new QVBoxLayout(hidden);
    for (const QString& name : {QStringLiteral("cboColN"), QStringLiteral("cboColW"), QStringLiteral("cboRowN"),
                                QStringLiteral("cboRowH"), QStringLiteral("cboExColNo"), QStringLiteral("cboExRowNo")})
        valuesLayout->addWidget(makeList(hidden, name));
    chkGridUse_ = new QCheckBox(hidden);
    chkGridUse_->setObjectName(QStringLiteral("chkGridUse"));
    valuesLayout->addWidget(chkGridUse_);
    // Runs when the check box really changes. setGridShown blocks this signal, so code using it
    // must store the grid state and redraw the page itself.
    connect(chkGridUse_, &QCheckBox::toggled, this, [this](bool on) {
        session_->grid.gridShown = on ? 1 : 0;
        redrawPage();
    });
    lblColor_ = makeLabel(hidden, QString());
    lblColor_->setObjectName(QStringLiteral("lblColor"));
    lblColor_->setAutoFillBackground(true);
    valuesLayout->addWidget(lblColor_);
    // The proportions of new text: only the program chooses them.
    auto* proportions = new QWidget(hidden);
    proportions->setObjectName(QStringLiteral("picSeitaiTyoutai"));
    auto* proportionsLayout = new QHBoxLayout(proportions);
    optSeitai_ = new QRadioButton(QStringLiteral("正体"), proportions);
    optSeitai_->setObjectName(QStringLiteral("optSeitai"));
    optTyouhei_ = new QRadioButton(QStringLiteral("長体"), proportions);
    optTyouhei_->setObjectName(QStringLiteral("optTyouhei"));
    optSeitai_->setChecked(true);
    proportionsLayout->addWidget(optSeitai_);
    proportionsLayout->addWidget(optTyouhei_);
    valuesLayout->addWidget(proportions);
    hidden->hide();

    // The layout pane sits where `paneSpot_` is; it is placed by hand so that
    // the magnified view can take more room than the normal one.
    paneSpot_ = new QWidget(central);
    paneSpot_->setObjectName(QStringLiteral("picOutSpot"));
    paneSpot_->setMinimumSize(100, 100);
    // The pane is in no layout. Get_LayoutArea places it for the normal view and magnify for the
    // enlarged one, and both raise it above its neighbours.
    picOut_ = new PicOut(central);
    picOut_->resize(200, 200);
    connect(picOut_, &PicOut::mousePressed, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPointF p) {
        runCommand([=, this] { picOut_MouseDown(b, m, p); });
    });
    connect(picOut_, &PicOut::mouseMoved, this, [this](Qt::MouseButtons b, Qt::KeyboardModifiers m, QPointF p) {
        runCommand([=, this] { picOut_MouseMove(b, m, p); });
    });
    connect(picOut_, &PicOut::mouseReleased, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPointF p) {
        runCommand([=, this] { picOut_MouseUp(b, m, p); });
    });
    hsbH_ = new QScrollBar(Qt::Horizontal, central);
    hsbH_->setObjectName(QStringLiteral("hsbH"));
    vsbV_ = new QScrollBar(Qt::Vertical, central);
    vsbV_->setObjectName(QStringLiteral("vsbV"));
    hsbH_->hide();
    vsbV_->hide();
    // Each bar moves one axis and passes the other through from the current view origin.
    connect(hsbH_, &QScrollBar::valueChanged, this, [this](int v) { scrollTo(v, view().ViewOrigin.y()); });
    connect(vsbV_, &QScrollBar::valueChanged, this, [this](int v) { scrollTo(view().ViewOrigin.x(), v); });

    auto* mainLayout = new QHBoxLayout(central);
    mainLayout->addWidget(left);
    mainLayout->addWidget(paneSpot_, 1);
}

// The command is copied into the connection and run through runCommand, so an entry needs no
// exception handling of its own. Whatever the command captured by reference must live as long as
// the menu.
QAction* FrmZel::addEntry(QMenu* menu, const QString& name, const QString& caption,
                          const std::function<void()>& command)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
    return a;
}

void FrmZel::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuBar"));
    auto later = [this] { featureNotYetAvailable(); };
    auto topMenu = [&](const QString& name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        // The menu and its entry in the bar are two objects; both get the name, so a search for
        // either a QMenu or a QAction finds it.
        m->menuAction()->setObjectName(name);
        return m;
    };
    auto topCommand = [&](const QString& name, const QString& caption, const std::function<void()>& command) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
        return a;
    };
    // The entries below keep this reference. That holds because the session is created once,
    // before the menus, and is not replaced afterwards; a new document is put into the same
    // session.
    DocumentSession& s = *session_;

    QMenu* layout = topMenu(QStringLiteral("mnuLayout"), QStringLiteral("　レイアウト"));
    addEntry(layout, QStringLiteral("mnuNewLayout"), QStringLiteral("新規作成"), [&s] { s.newLayout(); });
    addEntry(layout, QStringLiteral("mnuYosiSize"), QStringLiteral("用紙サイズ"), [this] { mnuYosiSize_Click(); });
    addEntry(layout, QStringLiteral("mnuYousiColor"), QStringLiteral("用紙背景色"), [this] { mnuYousiColor_Click(); });
    addEntry(layout, controlName(QStringLiteral("mnuUndo"), 0), QStringLiteral("元に戻す"), [&s] { s.undoStep(); });
    addEntry(layout, controlName(QStringLiteral("mnuUndo"), 1), QStringLiteral("やり直す"), [&s] { s.redoStep(); });
    addEntry(layout, QStringLiteral("mnuLayoutFile"), QStringLiteral("文書ファイル作成"), [this] { mnuLayoutFile_Click(); });

    QMenu* save = topMenu(QStringLiteral("mnuSaveTitle"), QStringLiteral("　保存"));
    addEntry(save, controlName(QStringLiteral("mnuSave"), 0), QStringLiteral("新規に保存"),
             [&s] { SaveLayout(s, SaveMode::New); });
    addEntry(save, controlName(QStringLiteral("mnuSave"), 1), QStringLiteral("上書保存"),
             [&s] { SaveLayout(s, SaveMode::Overwrite); });
    // Opening this menu collapses the selection in the text pane to its start. The loading and
    // text decoration menus do the same.
    connect(save, &QMenu::aboutToShow, this, [this] { clearTextSelectionLength(); });

    QMenu* read = topMenu(QStringLiteral("mnuReadTitle"), QStringLiteral("　読出し"));
    const QStringList readCaptions = {QStringLiteral("読み出し"), QStringLiteral("テキストのみ"),
                                      QStringLiteral("レイアウトのみ")};
    for (int i = 0; i < 3; ++i) {
        // The loop index is cast to LoadMode, so the captions must stay in the order of its
        // values.
        const auto mode = static_cast<LoadMode>(i);
        addEntry(read, controlName(QStringLiteral("mnuRead"), i), readCaptions.at(i), [this, &s, mode] {
            closeTablePanel();
            // The step is recorded whatever the load did, so the history always
            // has an entry for the page now shown.
            struct RecordStep {
                // As a destructor this runs on each way out of the command, after the printer has
                // been applied and also when the load throws. An exception leaving SaveOp here
                // would end the program, because destructors are noexcept.
                DocumentSession& s;
                ~RecordStep() { s.SaveOp(); }
            } record{s};
            // A failed load, or one that took only the wording, leaves the printer setup alone.
            if (LoadLayout(s, mode) && mode != LoadMode::WordingOnly)
                applyLoadedPrinter(*this, windowPrinters(this));
        });
    }
    connect(read, &QMenu::aboutToShow, this, [this] { clearTextSelectionLength(); });

    topCommand(QStringLiteral("mnuInsatuPrinter"), QStringLiteral("　印刷"),
               [this] { mnuInsatuPrinter_Click(*this, windowPrinters(this)); });

    QMenu* cards = topMenu(QStringLiteral("mnuMeishiSakusei"), QStringLiteral("　名刺作成"));
    addEntry(cards, QStringLiteral("mnuYokoMeishiLayout"), QStringLiteral("横長名刺の原稿を作成"), later);
    addEntry(cards, QStringLiteral("mnuTateMeishiLayout"), QStringLiteral("縦長名刺の原稿を作成"), later);
    addEntry(cards, QStringLiteral("mnuMeishiAutoHairetu"), QStringLiteral("原稿を配列"), later);

    QMenu* deco = topMenu(QStringLiteral("mnuMojiSyuusyoku"), QStringLiteral("　文字修飾"));
    addEntry(deco, QStringLiteral("mnuArcLayout"), QStringLiteral("文字列を円弧状に描画"), [this] { mnuArcLayout_Click(*this); });
    addEntry(deco, QStringLiteral("mnuKageMoji"), QStringLiteral("文字に影を付ける"), [this] { mnuKageMoji_Click(*this); });
    addEntry(deco, controlName(QStringLiteral("mnuKazariwaku"), 2), QStringLiteral("文字を白抜きにする"), [this] { mnuKazariwaku_Click(*this, 2); });
    addEntry(deco, QStringLiteral("mnuKaiten"), QStringLiteral("文字を回転する"), [this] { mnuKaiten_Click(*this); });
    addEntry(deco, QStringLiteral("mnuFukuroMoji"), QStringLiteral("文字の輪郭を描画"), [this] { mnuFukuroMoji_Click(*this); });
    addEntry(deco, QStringLiteral("mnuMoveBack"), QStringLiteral("最背面へ移動（背景）"), [this] { mnuMoveBack_Click(); });
    connect(deco, &QMenu::aboutToShow, this, [this] { clearTextSelectionLength(); });

    topCommand(QStringLiteral("mnuInit"), QStringLiteral("　初期設定"), [this] { mnuInit_Click(); });
    topCommand(QStringLiteral("mnuHelp"), QStringLiteral("　操作方法"), later);
    topCommand(QStringLiteral("mnuExit"), QStringLiteral("　　終了"), [this] { mnuExit_Click(); });
}

// Brings the window to its starting state, once, from the constructor. Settings come first because
// the paper table, the lists and the paper dialog depend on them; the page gets its paper before
// the size label is shown and the first backup taken.
void FrmZel::load()
{
    setWindowTitle(QStringLiteral("ラミドク   Ver.%1.%2.%3")
                       .arg(RAMIDOKU_VERSION_MAJOR)
                       .arg(RAMIDOKU_VERSION_MINOR)
                       .arg(RAMIDOKU_VERSION_PATCH));
    helpFile_ = folders_.settingsFolder() + QStringLiteral("/ZEL_Help.hlp");

    settings_ = LoadInitialSettings(folders_.settingsFolder(), folders_.root(), *prompter_);
    paper_ = PaperTable(settings_);
    // The screen's width is taken once: the pane never grows past it.
    if (QScreen* sc = screen())
        screenWidthTwips_ = sc->geometry().width() * kTwipsPerPixel;
    hsbH_->hide();
    vsbV_->hide();

    fillChoiceLists(centralWidget());
    // Tool 5 is the editing tool. The figure button was not on before, so its toggle handler does
    // not run and the figure list has to be hidden by the next line.
    findChild<QRadioButton*>(controlName(QStringLiteral("optZukeisyu"), 5))->setChecked(true);
    findChild<QWidget*>(QStringLiteral("cboZukei"))->hide();
    findChild<QWidget*>(QStringLiteral("picHyouStyleDetail"))->hide();
    lblHintMsg_->show();
    lblCurYousiSize_->show();

    DocumentSession& s = *session_;
    s.Reset_MojiSel();
    s.frameCounter = 0;
    s.doc = LayoutDocument();
    // A new LayoutDocument starts with its own defaults, so the session's engrave setting is
    // copied into it again.
    s.doc.Engrave = s.engrave;

    // The paper dialog is loaded once and only hidden afterwards; loading it puts
    // the initial paper on the new page.
    yousi_ = new FrmYousiSettei(paper_, this);
    yousi_->setWindowFlag(Qt::Tool);
    yousi_->move(300 / kTwipsPerPixel, 300 / kTwipsPerPixel);
    connect(yousi_, &FrmYousiSettei::confirmed, this, [this](int row, const QString& w, const QString& h) {
        // Capturing by reference is sound here because runCommand calls the lambda before this
        // handler returns.
        runCommand([&] { confirmPaperChoice(*session_, paper_, row, w, h, paperSuppress); });
    });
    connect(yousi_, &FrmYousiSettei::cancelled, this, [this] {
        // Cancelling touches neither the page nor its paper. It does lift paperSuppress, so that
        // applyPaper updates the size label again.
        DialogState = 1;
        paperSuppress = false;
    });
    // This writes the initial paper into the session's document, which the size label and the
    // backup on the next lines both rely on.
    yousi_->SetInitValue(settings_, s.doc);
    Show_YousiSize();
    s.takeBackup();

    QDir().mkpath(folders_.settingsFolder());
    Set_InitParam();

    // The old files are removed before the new temporary file is created, so that the sweep does
    // not meet the file of this run.
    deleteLeftoverTmpFiles(folders_.documentFolder());
    state_.PrintTempName = createPrintTempFile(folders_.documentFolder());

    // Crests set by name and drawn in their own faces, when the medium is there.
    crest_.startUp(folders_.root(), state_.crestRoot, *prompter_);
    // Only the address is handed over, which is why the destructor has to take it back.
    useCrestCatalogue(&crest_);

    enterEditMode();
    // enterEditMode leaves the hint alone when something is selected; this call sets the idle hint
    // in any case.
    showIdleHint();
}

// Called at start and again whenever the initial settings dialog closes, so it has to work on a
// window already in use. The free function of the same name receives this window as well as the
// session, for the settings that end up in controls.
void FrmZel::Set_InitParam()
{
    ramidoku::Set_InitParam(settings_, fontChoiceList(), folders_.documentFolder(), *session_, *this);
    if (settings_.showToolTips == 1) {
        applyMainWindowToolTips(centralWidget());
    } else {
        // Tips may have been set by an earlier call, so switching them off means emptying each
        // one.
        for (const ToolTip& tip : mainWindowToolTips())
            if (auto* w = control<QWidget>(tip.control))
                w->setToolTip(QString());
    }
}

void FrmZel::setFontChoices(const QStringList& fonts)
{
    // The text list and the table list get the same faces. The second is looked up by name and
    // skipped when there is no such control.
    for (QComboBox* box : {cboFont_, control<QComboBox>(QStringLiteral("cboHyouFont"))}) {
        if (!box)
            continue;
        box->clear();
        box->addItems(fonts);
        // An empty font list leaves nothing selected instead of pointing at entry 0.
        box->setCurrentIndex(fonts.isEmpty() ? -1 : 0);
    }
    chkFontBold_->setChecked(false);
    chkFontItalic_->setChecked(false);
}

void FrmZel::setWritingDirection(bool vertical) { (vertical ? optTate_ : optYoko_)->setChecked(true); }

void FrmZel::setFigureStyle(const ShapeStyle& style) { figureStyle_ = style; }

void FrmZel::setGridCheck(bool shown) { setGridShown(shown); }

void FrmZel::setTextChoices(const TextChoiceValues& values)
{
    showChoice(cboGyouSu_, values.lineCount);
    showChoice(cboMojiSize_, values.charSize);
    showChoice(cboMojiSpace_, values.charSpacing);
    showChoice(cboGyouSpace_, values.lineSpacing);
    lblMojiSizeUnit_->setText(values.sizeUnit);
}

// The proportions go back to the first of the two choices. Only the size of the pane's font is
// changed; its face stays, because the current font is copied and put back.
void FrmZel::setTextDefaults(int32_t textColour, int textPaneFontSize)
{
    optSeitai_->setChecked(true);
    setTextColour(textColour);
    QFont f = txtIn_->font();
    f.setPointSize(textPaneFontSize);
    txtIn_->setFont(f);
}

// textColour_ is the value the replace command uses; the label only mirrors it. Setting both here
// keeps them from drifting apart.
void FrmZel::setTextColour(int32_t colour)
{
    textColour_ = colour;
    QPalette p = lblColor_->palette();
    p.setColor(QPalette::Window, modelColour(colour));
    lblColor_->setPalette(p);
}

// Works on plain numbers, so it needs no window. On a 1920 × 1080 screen at 96 dpi the margin is
// 400 × 96 / 1440, about 26.7 pixels taken off the width; the left edge is 3 % of 1920, or 57.6,
// and the height 90 % of 1080, or 972, before conversion to whole pixels.
QRect FrmZel::placementFor(const QRect& screen, double dpi)
{
    // 400 twips of the old screen metrics: 1440 twips to the inch.
    const int margin = toInt32(400.0 * dpi / 1440.0);
    return QRect(screen.x() + toInt32(screen.width() * 0.03), screen.y() + toInt32(screen.height() * 0.03),
                 screen.width() - margin, toInt32(screen.height() * 0.9));
}

// Runs on each activation, so a window the user has moved goes back to its place the next time it
// becomes active.
void FrmZel::placeOnScreen()
{
    QScreen* sc = screen();
    if (!sc)
        return;
    const QRect target = placementFor(sc->geometry(), sc->logicalDotsPerInchX());
    // The placement is of the whole window, frame included.
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    const QSize client = target.size() - frameExtra;
    if (frameGeometry().topLeft() != target.topLeft())
        move(target.topLeft());
    if (size() != client)
        resize(client);
}

bool FrmZel::event(QEvent* e)
{
    // Without a window manager a window may never be activated; it still opens
    // where activation would put it, and its page is laid out and drawn once the
    // showing is done.
    if (e->type() == QEvent::Show && !state_.Activated) {
        placeOnScreen();
        // Activation may arrive between the showing and this call, or the window may have been
        // hidden again. Both are tested once more when the timer fires, so the first placement
        // happens once.
        QTimer::singleShot(0, this, [this] {
            if (!state_.Activated && isVisible())
                firstPlacement();
        });
    }
    if (e->type() == QEvent::WindowActivate) {
        placeOnScreen();
        // The first activation lays out and draws the page in any case; later ones redraw only if
        // the pane has changed size.
        if (!state_.Activated)
            firstPlacement();
        else
            Form_resize();
        if (state_.BatchMode && state_.BatchPending) {
            // Cleared before the job is queued, so that another activation, such as the one after
            // a message box closes, does not start it a second time.
            state_.BatchPending = false;
            // Run after the activation has been handled, not inside it.
            QTimer::singleShot(0, this, [this] { runCommand([this] { runBatchJob(); }); });
        }
    }
    return QMainWindow::event(e);
}

void FrmZel::firstPlacement()
{
    // The flag has to be set first, because Form_resize returns at once while it is false. The
    // redraw is explicit since Form_resize draws only when the pane's size changes.
    state_.Activated = true;
    Form_resize();
    redrawPage();
}

void FrmZel::runBatchJob()
{
    featureNotYetAvailable();
    // Position 9 is the tenth character. A shorter command line gives an empty string, which does
    // not match.
    if (state_.CommandLine.mid(9, 1) == QStringLiteral("A")) {
        // confirmBox gives 1 for its first button and 0 for its second, so the jobs are purged
        // when the second one was chosen.
        if (prompter_->confirmBox(QStringLiteral("全ての印刷が完了してから「終了」をクリックして下さい。"),
                                  QStringLiteral("終了"), QStringLiteral("印刷中止"))
            == 0)
            windowPrinters(this).purgeAllJobs();
    }
    mnuExit_Click();
}

// The question belongs to the menu entry. Closing the window by its frame goes straight to
// closeEvent and does not ask.
void FrmZel::mnuExit_Click()
{
    if (prompter_->confirmBox(QStringLiteral("終了しますか？"), QStringLiteral("はい"), QStringLiteral("いいえ")) != 1)
        return;
    close();
}

void FrmZel::closeEvent(QCloseEvent* e)
{
    if (!ended_) {
        // Set before the clean-up, which closes other windows: runCommand refuses commands from
        // then on, and a second close event skips the clean-up and the signal.
        ended_ = true;
        cleanUp();
        Q_EMIT programEnded();
    }
    e->accept();
}

void FrmZel::cleanUp()
{
    // No more painting of the page while the program's files and windows are being cleared away.
    picOut_->setUpdatesEnabled(false);
    cleanUpAtExit(folders_);
    if (paramWindow_)
        paramWindow_->close();
    // Dialogs and other windows still on screen are closed as well. This window is left out,
    // because its own closing is already under way.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
}

// The single gate for user actions. A ProgramEnd closes the window, any other standard exception
// ends just the command with a message, and after the end of the program nothing runs at all.
// Exceptions must not travel on from here, since Qt's event loop does not support them passing
// through signal handlers.
void FrmZel::runCommand(const std::function<void()>& command)
{
    if (ended_)
        return;
    try {
        command();
    } catch (const ProgramEnd&) {
        // The message has been shown; the program ends without asking.
        close();
    } catch (const std::exception&) {
        // Commands report their own failures in their own words; anything that
        // still escapes ends the command, and the page stays as the command left it.
        prompter_->messageBox(QStringLiteral("処理中にエラーが発生しました。"));
    }
}

PrinterSetup FrmZel::readCurrentPrinter(const PrinterSetup& live)
{
    return readPrinterSettings(live, windowPrinters(this));
}

void FrmZel::featureNotYetAvailable() { prompter_->messageBox(kNotYetAvailable); }

// A length of 0 from the old start removes the marking and leaves the cursor where the selection
// began.
void FrmZel::clearTextSelectionLength() { txtIn_->setSelection(txtIn_->selectionStart(), 0); }

void FrmZel::cmdShowLayoutParam_Click()
{
    // The window is made on first use and filled again on each press. It has no parent, so it may
    // lie behind the main window, and the destructor has to delete it.
    if (!paramWindow_)
        paramWindow_ = new LayoutParamWindow(nullptr);
    paramWindow_->showListing(session_->doc, session_->SelectedItems);
    paramWindow_->show();
    paramWindow_->raise();
}

ViewState& FrmZel::view() { return picOut_->view(); }

FrmYousiSettei* FrmZel::frmYousiSettei() const { return yousi_; }

FrmInit* FrmZel::frmInit() const { return init_; }

bool FrmZel::eventFilter(QObject* watched, QEvent* e)
{
    // The edit buttons act on the press, with either button and the modifiers held.
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
        && watched->objectName().startsWith(QStringLiteral("cmdEdit_"))) {
        // A button is recognised by its name, and its index is what follows the eight characters
        // of "cmdEdit_": "cmdEdit_10" gives 10. Renaming the buttons would cut them off from their
        // command without any error.
        auto* b = qobject_cast<QWidget*>(watched);
        if (b && b->isEnabled()) {
            const auto* me = static_cast<QMouseEvent*>(e);
            const int index = watched->objectName().mid(8).toInt();
            const Qt::MouseButton button = me->button();
            const Qt::KeyboardModifiers mods = me->modifiers();
            runCommand([this, index, button, mods] { cmdEdit_MouseDown(index, button, mods); });
        }
        // Swallowing the press keeps the button from going down and from sending a clicked signal,
        // so the command runs once per press. The second press of a double click arrives as its
        // own event type and counts as another step.
        return true;
    }
    if (watched == lblCurYousiSize_ && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        runCommand([this] { mnuYosiSize_Click(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void FrmZel::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    Form_resize();
}

void FrmZel::Form_resize()
{
    // Until the window has been placed once, its size means nothing yet.
    if (!state_.Activated)
        return;
    // The size before and after is compared because placing the pane is cheap to repeat, while
    // drawing the page is done only when there is a new size to fill.
    const QSize before = picOut_->size();
    Get_LayoutArea();
    if (picOut_->size() != before)
        redrawPage();
}

// Computes the pane's size from the paper and the room there is, stores it in the view state,
// places the pane and fits the window's width to it. It does not draw; callers that need the page
// redrawn do that themselves.
void FrmZel::Get_LayoutArea()
{
    QWidget* client = centralWidget();
    if (!client)
        return;
    // Pending layout changes are carried out now, since the position of paneSpot_ read below would
    // otherwise be out of date.
    if (QLayout* l = client->layout())
        l->activate();
    const QPoint spot = paneSpot_->pos();
    PaneGeometryInput in;
    in.formClientHeight = client->height();
    in.paneLeft = spot.x();
    in.paneTop = spot.y();
    // On a screen 1920 pixels wide this is (28800 - 1500) / 15 = 1820. It comes from the width
    // taken at start, so a later move to another screen does not change it.
    in.maxRightPx = (screenWidthTwips_ - kScreenMarginTwips) / kTwipsPerPixel;
    in.paperWidthMm = session_->doc.PaperWidthMm;
    in.paperHeightMm = session_->doc.PaperHeightMm;
    const auto g = computePaneGeometry(in);
    // Without a usable geometry the pane and the view state stay as they are.
    if (!g)
        return;
    ViewState& v = view();
    // The state is updated before the test for magnification, so the measures are current when the
    // normal view comes back.
    applyPaneGeometry(v, *g);
    if (v.ZoomActive)
        return; // the magnified pane keeps its place until the normal view returns
    picOut_->setGeometry(spot.x(), spot.y(), g->width, g->height);
    picOut_->raise();
    // The window is as wide as the pane (or the drawing buttons) and a margin.
    const int paneRight = client->mapTo(this, QPoint(spot.x() + g->width, 0)).x();
    const int buttonsRight = fraLayoutSelect_->mapTo(this, QPoint(fraLayoutSelect_->width(), 0)).x();
    const int width = std::max(paneRight, buttonsRight) + kRightMarginTwips / kTwipsPerPixel;
    // This resize leads back here through resizeEvent. It settles because the pane's size depends
    // on the height and the paper, not on the window's width, so the second pass finds the width
    // already right. A maximised or full-screen window keeps its size.
    if (isVisible() && width != this->width() && !isMaximized() && !isFullScreen())
        resize(width, height());
}

// Leaves the magnified view without drawing; the caller follows with Show_Layout where the page is
// to be seen at once. setNormalView comes first because Get_LayoutArea does not move the pane
// while the zoom is active.
void FrmZel::SetNormalDisp()
{
    ViewState& v = view();
    setNormalView(v);
    hsbH_->hide();
    vsbV_->hide();
    lblHintMsg_->setEnabled(true);
    setEditingEnabled(true);
    // A zoom pick that was armed ends with the normal view.
    if (mouseMode_ == MouseMode::ZoomPick)
        mouseMode_ = MouseMode::Edit;
    Get_LayoutArea();
}

void FrmZel::cmdNormalDisp_Click()
{
    SetNormalDisp();
    Show_Layout();
}

// Enlarges the given pane range. magnifyView works out the new pane size and scroll limits; the
// rest fits the pane and bars into the window and draws.
void FrmZel::magnify(const QRect& range)
{
    ViewState& v = view();
    const ZoomLayout z = magnifyView(v, range);
    QWidget* client = centralWidget();
    const int barWidth = vsbV_->sizeHint().width();
    const int barHeight = hsbH_->sizeHint().height();
    // The pane and its bar end at the right edge of the window and may cover the left column. With
    // a client width of 1000, a bar of 16 and a pane of 800, x is 184; a pane too wide for the
    // window starts at 0.
    const int x = std::max(0, client->width() - barWidth - z.pane.width());
    const int y = paneSpot_->pos().y();
    picOut_->setGeometry(x, y, z.pane.width(), z.pane.height());
    {
        // Changing the range or value would send valueChanged to scrollTo and repaint with only
        // one bar set. The blockers end with this scope, so the bars answer the user again.
        const QSignalBlocker quietH(hsbH_);
        const QSignalBlocker quietV(vsbV_);
        hsbH_->setRange(0, z.scrollMax.width());
        vsbV_->setRange(0, z.scrollMax.height());
        hsbH_->setValue(v.ViewOrigin.x());
        vsbV_->setValue(v.ViewOrigin.y());
    }
    hsbH_->setGeometry(x, y + z.pane.height(), z.pane.width(), barHeight);
    vsbV_->setGeometry(x + z.pane.width(), y, barWidth, z.pane.height());
    hsbH_->show();
    vsbV_->show();
    picOut_->raise();
    hsbH_->raise();
    vsbV_->raise();
    Show_Layout();
    // After the repaint, which shows the panel of the selection with its own hint.
    lblHintMsg_->setText(QStringLiteral("拡大表示を元に戻すには、画面をクリックします。"));
    // Greyed but readable. picOut_MouseUp then calls enterEditMode(true), which leaves this text
    // in place.
    lblHintMsg_->setEnabled(false);
}

void FrmZel::scrollTo(int x, int y)
{
    ViewState& v = view();
    // The origin belongs to the magnified view alone, so a bar that changes at any other time is
    // ignored.
    if (!v.ZoomActive)
        return;
    scrollViewTo(v, QSize(hsbH_->maximum(), vsbV_->maximum()), x, y);
    Show_Layout();
}

void FrmZel::Show_YousiSize()
{
    const LayoutDocument& d = session_->doc;
    lblCurYousiSize_->setText(paper_.label(d.PaperIndex, d.PaperWidthMm, d.PaperHeightMm));
    // A different paper has different proportions, so the pane is measured again whenever the
    // label changes.
    Get_LayoutArea();
}

void FrmZel::Show_Layout()
{
    // The repaint decides from the selection which panel belongs to it. An empty result means no
    // decision, and the frames stay as they are.
    const RepaintResult r = picOut_->Show_Layout(*session_, prompter_);
    if (r.panel.panel)
        showEditPanel(*r.panel.panel, r.panel.hint);
}

// A caller may give a hint; without one Show_EditHint writes the standard text of the panel. For
// EditPanel::None all frames are hidden and the hint is not touched.
void FrmZel::showEditPanel(EditPanel panel, const QString& hint)
{
    panel_ = panel;
    // The step and the shared buttons stand above the frame of the kind.
    const int shown = panel == EditPanel::None ? -1 : static_cast<int>(panel) + 1;
    // Frames 0 and 1 go with any kind. A panel of value 1 gives shown = 2, so frames 0, 1 and 2
    // appear; None gives -1 and nothing does.
    for (int i = 0; i < int(editFrames_.size()); ++i)
        editFrames_[i]->setVisible(shown >= 0 && (i < 2 || i == shown));
    if (panel == EditPanel::None)
        return;
    if (!hint.isEmpty())
        lblHintMsg_->setText(hint);
    else
        Show_EditHint(panel);
}

// For text, the hint describes the first selected text item, and that item's look is remembered
// for the next block to be drawn. Other panels just get their fixed hint.
void FrmZel::Show_EditHint(EditPanel panel)
{
    QString text = panelHint(panel);
    if (panel == EditPanel::Text) {
        const DocumentSession& s = *session_;
        for (int16_t i : s.SelectedItems) {
            // Item numbers start at 1. Numbers outside the document and items of another kind are
            // passed over until the first text item is found.
            if (i < 1 || i > s.doc.ItemCount() || !s.doc.item(i).is(ItemKind::Char))
                continue;
            const bool points = settings_.sizeInPoints == 1;
            const LayoutItem& first = s.doc.item(i);
            text = textPanelHint(first, points, s.doc, view().PaneAvailHeight);
            const int size = textPanelSize(first, points, s.doc, view().PaneAvailHeight);
            // A box set to "自動" is left so; otherwise it follows the size of the selected text.
            // Sizes of 1 and below are not shown as a choice.
            if (cboMojiSize_->currentText() != QStringLiteral("自動") && size > 1)
                showChoice(cboMojiSize_, QString::number(size));
            // Remembered for "自動/指定" and for the next wording chosen in the text pane.
            lastShownSize_ = size;
            // From now on txtIn_MouseUp has a remembered size and direction to offer; before that
            // it leaves the controls alone.
            textLookKnown_ = true;
            lastSizeSetting_ = first.sizeSpec.isEmpty() ? QStringLiteral("自動") : first.sizeSpec.toDisplayString();
            lastVertical_ = first.vertical == 1;
            break;
        }
    }
    lblHintMsg_->setEnabled(true);
    lblHintMsg_->setText(text);
}

void FrmZel::mnuYosiSize_Click()
{
    // Read before SetNormalDisp clears it. The page is drawn again only when it had been
    // magnified, since the normal view is otherwise already on screen.
    const bool wasMagnified = isMagnified();
    SetNormalDisp();
    // Sets the dialog to the paper of the page as it is now, because the dialog is kept between
    // uses and may still show an earlier choice.
    applyPaper(session_->doc);
    if (wasMagnified)
        Show_Layout();
    yousi_->show();
    yousi_->raise();
    yousi_->activateWindow();
}

void FrmZel::mnuYousiColor_Click() { choosePaperColour(*session_); }

void FrmZel::mnuLayoutFile_Click()
{
    // The callback draws the page first, so that the picture handed to the export matches the
    // document at that moment.
    exportPageBitmap(*session_, folders_.pageExportFolder(), [this] {
        Show_Layout();
        return picOut_->picture();
    });
}

void FrmZel::mnuInit_Click()
{
    // One settings dialog at a time: a second request brings the open one forward.
    if (init_) {
        init_->raise();
        return;
    }
    auto* dialog = new FrmInit(settings_, paper_, folders_.settingsFolder(), fontChoiceList(), *prompter_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // However the dialog is left, the settings held now take effect at once.
    connect(dialog, &QDialog::finished, this, [this] {
        runCommand([this] {
            Set_InitParam();
            Show_Layout();
        });
    });
    init_ = dialog;
    // open returns at once, so the work after closing belongs in the finished handler above, not
    // after this call.
    dialog->open();
}

void FrmZel::cmdGridSet_Click()
{
    DocumentSession& s = *session_;
    auto* dialog = new FrmGrid(s.grid, s.initialGrid, view().MmPerPixel, *prompter_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // The values are taken on acceptance only; a cancelled dialog leaves the grid as it was.
        // The dialog still exists here, since it is deleted later, when its closing has been dealt
        // with.
        session_->grid = dialog->values();
        // The check box follows with its signal blocked, so the page is drawn once, by the next
        // line.
        setGridShown(session_->grid.gridShown != 0);
        Show_Layout();
    });
    dialog->open();
}

bool FrmZel::isMagnified() const { return picOut_->view().ZoomActive != 0; }

void FrmZel::returnToNormalView() { SetNormalDisp(); }

void FrmZel::clearPane() { picOut_->update(); }

void FrmZel::redrawPage() { Show_Layout(); }

void FrmZel::showIdleHint()
{
    lblHintMsg_->setEnabled(true);
    lblHintMsg_->setText(editModeHint(session_->doc.ItemCount() == 0));
}

void FrmZel::clearHint() { lblHintMsg_->clear(); }

void FrmZel::applyPaper(const LayoutDocument& doc)
{
    yousi_->Set_NewYousiSize(doc);
    // While paperSuppress is set, the dialog follows the document but the size label and the pane
    // do not.
    if (!paperSuppress)
        Show_YousiSize();
}

void FrmZel::setPaperBackground(int32_t colour) { picOut_->setPaperColour(colour); }

void FrmZel::resetToolState() { enterEditMode(); }

// Sets the check box without its handler, which would write the grid state back and redraw.
void FrmZel::setGridShown(bool shown)
{
    const QSignalBlocker quiet(chkGridUse_);
    chkGridUse_->setChecked(shown);
}

int32_t FrmZel::usablePaneHeight() const
{
    const int16_t h = picOut_->view().PaneAvailHeight;
    // Until the pane has been measured the height is 0, and 640 stands in so that sizes can be
    // computed before the window is shown.
    return h > 0 ? h : 640;
}

bool FrmZel::writeThumbnail(const QString& path, int longerSide)
{
    const ViewState& v = picOut_->view();
    const LayoutDocument& d = session_->doc;
    QSize pane(v.PaneWidthPx, v.PaneHeightPx);
    // A window not yet laid out has no pane size, so one is computed from the paper's proportions
    // and the usable height.
    if (pane.isEmpty())
        pane = headlessPaneSize(usablePaneHeight(), d.PaperWidthMm, d.PaperHeightMm);
    return writeThumbnailFile(d, pane, path, longerSide);
}

void FrmZel::writeFrameMarkers()
{
    // With no frames counted there is nothing to list, and no file is written.
    if (session_->frameCounter > 0)
        writeFrameMarkerList(session_->pane(), session_->frameCounter);
}

// --- edit frames ------------------------------------------------------------------

void FrmZel::buildEditFrames()
{
    auto button = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        // The pane keeps the keyboard while its items are being edited.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // The handler is a pointer to a member function, so a button is tied to its command in one
    // line and still runs under runCommand.
    auto command = [this](QPushButton* b, void (FrmZel::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { runCommand([this, handler] { (this->*handler)(); }); });
    };
    // These buttons have no clicked connection. Their presses are taken by eventFilter, which
    // reads the index from the name, because the mouse button and the modifier keys matter to the
    // command.
    auto editButton = [&](QWidget* parent, int index, const QString& caption) {
        QPushButton* b = button(parent, controlName(QStringLiteral("cmdEdit"), index), caption);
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
        // The id is the position, not the step: the button marked 16 has id 4, and the last one,
        // marked 64, has id 5. editStepOption passes this position on.
        optEditStep_->addButton(opt, i);
        stepsLayout->addWidget(opt);
    }
    optEditStep_->button(0)->setChecked(true);
    // A click on a step gives the keyboard back to the pane, so that keys go on acting on the
    // items.
    connect(optEditStep_, &QButtonGroup::idClicked, this, [this] { picOut_->setFocus(Qt::OtherFocusReason); });

    QGroupBox* shared = editFrames_[1];
    auto* sharedLayout = new QGridLayout(shared);
    sharedLayout->setContentsMargins(4, 2, 4, 2);
    sharedLayout->addWidget(editButton(shared, 0, QStringLiteral("拡大/縮小")), 0, 0);
    sharedLayout->addWidget(editButton(shared, 3, QStringLiteral("上/下")), 0, 1);
    sharedLayout->addWidget(editButton(shared, 4, QStringLiteral("左/右")), 0, 2);
    QPushButton* del = button(shared, QStringLiteral("cmdDelete"), QStringLiteral("削  除"));
    command(del, &FrmZel::cmdDelete_Click);
    sharedLayout->addWidget(del, 0, 3);

    QGroupBox* text = editFrames_[2];
    auto* textLayout = new QGridLayout(text);
    textLayout->setContentsMargins(4, 2, 4, 2);
    textLayout->addWidget(editButton(text, 5, QStringLiteral("文字間隔")), 0, 0);
    textLayout->addWidget(editButton(text, 6, QStringLiteral("行間隔")), 0, 1);
    QPushButton* replace = button(text, QStringLiteral("cmdReplace"), QStringLiteral("文章置換"));
    command(replace, &FrmZel::cmdReplace_Click);
    textLayout->addWidget(replace, 0, 2);
    QPushButton* colour = button(text, QStringLiteral("cmdMojiColorChange"), QStringLiteral("文字色変更"));
    command(colour, &FrmZel::cmdMojiColorChange_Click);
    textLayout->addWidget(colour, 1, 0);
    QPushButton* font = button(text, QStringLiteral("cmdFontChange"), QStringLiteral("書体変更"));
    command(font, &FrmZel::cmdFontChange_Click);
    textLayout->addWidget(font, 1, 1);

    // The crop frame of a picture; pictures are not placed yet.
    QGroupBox* picture = editFrames_[3];
    auto* pictureLayout = new QGridLayout(picture);
    pictureLayout->setContentsMargins(4, 2, 4, 2);
    const QStringList cropCaptions = {QStringLiteral("枠の縦"), QStringLiteral("枠の横"), QStringLiteral("枠を上下"),
                                      QStringLiteral("枠を左右")};
    for (int i = 0; i < 4; ++i) {
        // The four buttons take indexes 7 to 10, following 5 and 6 of the text frame.
        QPushButton* b = editButton(picture, 7 + i, cropCaptions[i]);
        b->setEnabled(false);
        pictureLayout->addWidget(b, 0, i);
    }

    QGroupBox* figure = editFrames_[5];
    auto* figureLayout = new QHBoxLayout(figure);
    figureLayout->setContentsMargins(4, 2, 4, 2);
    QPushButton* style = button(figure, QStringLiteral("cmdZukeiChange"), QStringLiteral("図形詳細設定"));
    command(style, &FrmZel::cmdZukeiChange_Click);
    figureLayout->addWidget(style);
}

// Locks the tools, the character settings, the text pane and the edit frames while the page is
// picked or shown for zooming. The layout pane itself is not among them, as it must still receive
// the drag and the click that ends the zoom.
void FrmZel::setEditingEnabled(bool enabled)
{
    fraLayoutSelect_->setEnabled(enabled);
    fraMojiSettei_->setEnabled(enabled);
    txtIn_->setEnabled(enabled);
    for (QGroupBox* frame : editFrames_)
        frame->setEnabled(enabled);
}

// --- modes and hints --------------------------------------------------------------

DrawChoice FrmZel::drawChoice() const
{
    DrawChoice c;
    const int id = optZukeisyu_->checkedId();
    // The group reports -1 when no button is checked, which counts as editing.
    c.tool = id < 0 ? DrawTool::Edit : static_cast<DrawTool>(id);
    c.figure = drawingListKind(cboZukei_->currentIndex());
    return c;
}

// Checking the button by program toggles it, which shows the figure list for the figure tool, but
// sends no idClicked, so this does not call itself again.
void FrmZel::enterDrawMode(DrawTool tool)
{
    if (QAbstractButton* b = optZukeisyu_->button(int(tool)))
        b->setChecked(true);
    mouseMode_ = MouseMode::Draw;
    // A polygon left unfinished is not continued; the next vertex starts a new one.
    polygonPoints_ = 0;
    picOut_->setCursor(Qt::CrossCursor);
    Show_DrawHint(tool);
}

// The common end of most gestures, whether they succeeded or were given up. dimHint is for the
// moment after a zoom, when the text set by magnify has to stay.
void FrmZel::enterEditMode(bool dimHint)
{
    optZukeisyu_->button(int(DrawTool::Edit))->setChecked(true);
    mouseMode_ = MouseMode::Edit;
    polygonPoints_ = 0;
    cboZukei_->hide();
    picOut_->setCursor(Qt::UpArrowCursor);
    // A zoom pick given up for another gesture leaves nothing disabled.
    if (!isMagnified())
        setEditingEnabled(true);
    if (dimHint) {
        lblHintMsg_->setEnabled(false);
        return;
    }
    lblHintMsg_->setEnabled(true);
    // With a selection the hint of its panel stays; only an empty selection or an empty page gets
    // the general text.
    const DocumentSession& s = *session_;
    if (s.doc.ItemCount() == 0 || s.SelectedItems.isEmpty())
        lblHintMsg_->setText(editModeHint(s.doc.ItemCount() == 0));
}

void FrmZel::Show_DrawHint(DrawTool tool)
{
    lblHintMsg_->setEnabled(true);
    lblHintMsg_->setText(drawHint(tool));
}

// --- text settings ----------------------------------------------------------------

TextSettings FrmZel::textSettings() const
{
    // Gathers the character settings as they stand. Sizes and spacings stay as text, because the
    // boxes may hold words such as "自動" or something typed in; the line rules and the unit come
    // from the stored settings, not from controls.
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

// The counterpart of textSettings for the values that have controls. The unit, the line rules and
// the tab width are not shown here, so changes to them in t have no effect on the window.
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
    // lastShownSize_ is the size last worked out for a selected text, so switching away from "自動"
    // has an actual size to offer.
    showChoice(cboMojiSize_, toggledSizeChoice(cboMojiSize_->currentText(), lastShownSize_));
}

// --- the mouse work on picOut -----------------------------------------------------

void FrmZel::picOut_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF pos)
{
    DocumentSession& s = *session_;
    // Marks a drag as begun on the pane. Moves and most of the release work are ignored without
    // it.
    buttonDown_ = true;
    // Alt alone arms a move of the selection.
    if ((shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::AltModifier) {
        // An empty result means there is nothing to move. Otherwise the list made at the press is
        // kept for the release, which moves those items.
        if (const auto list = armMove(s)) {
            moveList_ = *list;
            mouseMode_ = button == Qt::LeftButton ? MouseMode::Move : MouseMode::MoveCancelled;
            picOut_->setCursor(Qt::CrossCursor);
        } else {
            prompter_->confirmBox(nothingToMoveMessage(), QStringLiteral("ＯＫ"), QString());
            enterEditMode();
        }
    }
    // Taken after the mode has been settled, because the point depends on it as well as on the
    // grid. The drag starts with both corners here.
    const QPoint start = pressPoint(pos, mouseMode_, s.grid, view());
    drag_ = {start.x(), start.y(), start.x(), start.y()};
    // A right press during a move turns it into a cancelled one; the release then only tidies up.
    if (button == Qt::RightButton && mouseMode_ == MouseMode::Move)
        mouseMode_ = MouseMode::MoveCancelled;
    picOut_->setRubberBand(RubberBand{start, start, rubberBandIsLine(drawChoice(), mouseMode_)});
}

void FrmZel::picOut_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPointF pos)
{
    // The pointer may move over the pane with a button pressed elsewhere, or with none at all;
    // neither extends a drag.
    if (!buttonDown_ || buttons == Qt::NoButton)
        return;
    const DrawChoice choice = drawChoice();
    // The end point depends on the start, the tool and the grid, so the stored corner can differ
    // from the pointer. The rubber band shows the stored one.
    const QPoint end = dragEndPoint(pos, drag_.start(), mouseMode_, choice, session_->grid, view());
    drag_.x1 = end.x();
    drag_.y1 = end.y();
    picOut_->setRubberBand(RubberBand{drag_.start(), end, rubberBandIsLine(choice, mouseMode_)});
}

// Ends a drag. The special cases come first and return: an empty page, a magnified view, an open
// table panel, a release without a press. What remains is cut to the pane, checked for size and
// handed to the branch of the current mode.
void FrmZel::picOut_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPointF pos)
{
    DocumentSession& s = *session_;
    const DrawChoice choice = drawChoice();
    // On an empty page the editing tool has nothing to act on, so the user is told what to do
    // instead of getting an empty selection.
    if (s.doc.ItemCount() == 0 && choice.tool == DrawTool::Edit) {
        picOut_->setRubberBand(std::nullopt);
        buttonDown_ = false;
        const QString hint = editModeHint(true);
        lblHintMsg_->setText(hint);
        prompter_->confirmBox(hint, QStringLiteral("ＯＫ"), QString());
        Show_Layout();
        return;
    }
    // Editing by mouse is refused on the magnified view: any release returns to
    // the normal one.
    if (isMagnified()) {
        picOut_->setRubberBand(std::nullopt);
        buttonDown_ = false;
        cmdNormalDisp_Click();
        enterEditMode();
        setEditingEnabled(true);
        return;
    }
    if (fraLayoutSelect_->isHidden() && mouseMode_ != MouseMode::ZoomPick) {
        Show_Layout();
        return;
    }
    const QWidget* styleDetail = control<QWidget>(QStringLiteral("picHyouStyleDetail"));
    if (view().tableSettingsPanelVisible || view().tableStyleDetailVisible || (styleDetail && styleDetail->isVisible()))
        return;
    if (!buttonDown_)
        return;
    buttonDown_ = false;

    picOut_->setRubberBand(std::nullopt);
    // Cut to the pane first and put in order afterwards, so that the later steps can count on x0 ≤
    // x1 and y0 ≤ y1, except for a straight line.
    DragRect d = clampDrag(drag_, view());
    // A straight line keeps the direction it was dragged in.
    if (!(mouseMode_ == MouseMode::Draw && choice.figureIs(ItemKind::Line)))
        d = normaliseDrag(d);
    // A size that does not fit the tool is reported. The first button keeps the mode for another
    // try; the second gives up drawing and hides the edit frames.
    if (const auto message = dragSizeMessage(choice, d, mouseMode_)) {
        if (prompter_->confirmBox(*message, QStringLiteral("ＯＫ"), QStringLiteral("描画を中止")) != 1) {
            enterEditMode();
            showEditPanel(EditPanel::None);
        }
        return;
    }
    const bool drawing = mouseMode_ == MouseMode::Draw;
    // Counted before the selection is cleared below. The branches that place nothing use it to
    // decide whether a repaint is needed to take the old selection marks off the screen.
    const int selectedBefore = s.SelCount();
    if ((button == Qt::LeftButton || (drawing && choice.polygon()))
        && (mouseMode_ == MouseMode::Draw || mouseMode_ == MouseMode::Edit))
        s.Reset_MojiSel();
    // A flood fill needs its colour before it is drawn. Cancelling the choice ends the gesture but
    // stays in drawing mode, so the user can click again.
    if (drawing && choice.floodFill()) {
        const auto colour = prompter_->chooseColour(figureStyle_.fillColor);
        if (!colour) {
            if (selectedBefore > 0)
                Show_Layout();
            return;
        }
        // The colour goes into the window's figure style, so figures drawn later use it too.
        figureStyle_.fillColor = *colour;
        figureStyle_.fillStyle = 0;
    }

    switch (mouseMode_) {
    case MouseMode::Draw:
        switch (choice.tool) {
        case DrawTool::Text:
            drawTextBlock(d, selectedBefore);
            break;
        case DrawTool::Figure:
            drawFigure(d, button, selectedBefore);
            break;
        case DrawTool::Picture:
        case DrawTool::Table:
            if (selectedBefore > 0)
                Show_Layout();
            featureNotYetAvailable();
            enterEditMode();
            break;
        case DrawTool::Edit:
            enterEditMode();
            break;
        }
        break;
    case MouseMode::Edit:
        rangeSelect(d, button);
        break;
    case MouseMode::ZoomPick:
        // The corners are in order here, so the width and height cannot be negative.
        magnify(QRect(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0));
        enterEditMode(true);
        break;
    // Both go the same way, because a cancelled move also has to drop its list and restore the
    // page. moveByAltDrag moves something only in the Move mode.
    case MouseMode::MoveCancelled:
    case MouseMode::Move:
        moveByAltDrag(pos);
        break;
    }
}

void FrmZel::drawTextBlock(const DragRect& d, int selectedBefore)
{
    DocumentSession& s = *session_;
    // The backup holds the page before any character is placed; SaveOp after the layout records
    // the result.
    s.takeBackup();
    // The wording is whatever is marked in the text pane. Without a selection the user may go back
    // and mark some, with the text tool still active, or give up.
    const int length = txtIn_->selectionLength();
    if (length <= 0) {
        if (selectedBefore > 0)
            Show_Layout();
        if (prompter_->confirmBox(noWordingSelectedMessage(), QStringLiteral("ＯＫ"), QStringLiteral("描画を中止")) != 1)
            enterEditMode();
        return;
    }
    // Start and length of the wording are kept beyond this call.
    drawnTextStart_ = txtIn_->selectionStart();
    drawnTextLength_ = length;
    QString wording = txtIn_->text().mid(drawnTextStart_, length);
    // A local copy, since laying out the block can change the settings, as the face read back
    // below shows.
    TextSettings settings = textSettings();
    BlockLayout layout(s, settings, view());
    // Each character is drawn the moment it is placed.
    layout.drawItem = [this](LayoutItem& it) { picOut_->drawItem(it); };
    // The layout knows nothing of this window; it draws, shows hints and resolves crest names
    // through the functions set here, so they must be in place before it runs.
    layout.showDrawHint = [this] { Show_DrawHint(DrawTool::Text); };
    layout.crestNames = crestNameResolver(&crest_, *prompter_);
    QString alignment = QStringLiteral("Left");
    layout.Bunsyou_Layout(wording, {d.x0, d.y0, d.x1, d.y1}, true, -1, alignment, 0, 2);
    // A glyph reference chose its own face for the block only.
    showChoice(cboFont_, settings.font);
    s.SaveOp();
    if (selectedBefore > 0)
        Show_Layout();
    enterEditMode();
    // The panel follows from whether the block left anything selected, and comes after
    // enterEditMode, which may have written a general hint.
    showEditPanel(s.SelectedItems.isEmpty() ? EditPanel::None : EditPanel::Text);
}

// Places one figure or one vertex of a polygon. Anything that can fail or be cancelled comes
// before takeBackup, so a figure given up changes neither the page nor the history.
void FrmZel::drawFigure(const DragRect& d, Qt::MouseButton button, int selectedBefore)
{
    DocumentSession& s = *session_;
    const DrawChoice choice = drawChoice();
    ItemKind kind = choice.figure;
    // A vertex gets its kind from the number already set and from the button; the right button
    // ends the polygon.
    if (choice.polygon())
        kind = polygonVertexKind(polygonPoints_, button == Qt::RightButton);
    std::optional<LayoutItem> item = itemFromDrag(d, view(), kind, figureStyle_);
    const bool angles = kind == ItemKind::Sector || kind == ItemKind::Arc;
    // The angle dialog comes up only for a sector or an arc, and only if the drag gave an item at
    // all. Cancelling it counts as giving up the figure.
    if (!item || (angles && !showFrmEnko(this, *item))) {
        if (selectedBefore > 0)
            Show_Layout();
        enterEditMode();
        return;
    }
    s.takeBackup();
    s.Reset_MojiSel();
    // PutTo_Layout takes no argument: the item to place is passed through the session's current
    // field.
    s.current = *item;
    s.PutTo_Layout();
    Show_Layout();
    s.SaveOp();
    // Each vertex is an item of its own with its own history step. Until the last one the drawing
    // mode stays on, so the count goes up and enterEditMode, which would reset it, is skipped.
    if (choice.polygon() && kind != ItemKind::PolygonLast) {
        // The polygon goes on with the next click.
        ++polygonPoints_;
        return;
    }
    enterEditMode();
}

void FrmZel::rangeSelect(const DragRect& d, Qt::MouseButton button)
{
    DocumentSession& s = *session_;
    // Both corners and the button go to the session's selection. Any button other than the right
    // one counts as the left.
    selectRange(s, view(), d.start(), d.end(), button == Qt::RightButton ? MouseButton::Right : MouseButton::Left);
    // The mode changes before the repaint, so that the panel and hint of the new selection are the
    // last to be written.
    enterEditMode();
    if (s.SelectedItems.isEmpty())
        txtIn_->setFocus(Qt::OtherFocusReason);
    Show_Layout();
}

void FrmZel::moveByAltDrag(QPointF releasePos)
{
    DocumentSession& s = *session_;
    // Taken whether or not the items move in the end; SaveOp below adds a step only after a real
    // move.
    s.takeBackup();
    bool moved = false;
    if (mouseMode_ == MouseMode::Move) {
        // Only the end point matters here; the zeros fill the start. Going through clampDrag keeps
        // a release outside the pane from carrying the items off it.
        const DragRect at = clampDrag({0, 0, toInt32(releasePos.x()), toInt32(releasePos.y())}, view());
        moved = moveToReleasePoint(s, view(), moveList_, at.end());
    }
    // The list belongs to one gesture and is emptied, so that it cannot be applied again.
    moveList_ = MoveList();
    Show_Layout();
    if (moved)
        s.SaveOp();
    enterEditMode();
}

// Only arms the pick: the next drag on the pane chooses the range, and picOut_MouseUp passes it to
// magnify. It refuses while the page is empty, already enlarged, or a table panel is open.
void FrmZel::cmdZoomLayout_Click()
{
    DocumentSession& s = *session_;
    if (s.doc.ItemCount() == 0)
        return;
    if (isMagnified()) {
        prompter_->confirmBox(QStringLiteral("拡大表示中です。"), QStringLiteral("ＯＫ"), QString());
        return;
    }
    // Either control may be absent, in which case the lookup gives null and the panel counts as
    // closed.
    const QWidget* styleDetail = control<QWidget>(QStringLiteral("picHyouStyleDetail"));
    const QWidget* styleSettings = control<QWidget>(QStringLiteral("picHyouSettei"));
    if (view().tableStyleDetailVisible || view().tableSettingsPanelVisible || (styleDetail && styleDetail->isVisible())
        || (styleSettings && styleSettings->isVisible())) {
        prompter_->confirmBox(QStringLiteral("「表のスタイル設定」画面を閉じてから実行して下さい。"), QStringLiteral("ＯＫ"),
                              QString());
        return;
    }
    mouseMode_ = MouseMode::ZoomPick;
    lblHintMsg_->setEnabled(true);
    lblHintMsg_->setText(QStringLiteral("①レイアウトを拡大表示します。\n②拡大する範囲をマウスで指定します。\n"
                                        "③表示を元に戻すには画面の任意の場所ををクリック。"));
    // Keeps the tools from changing the mode in the middle of the pick. enterEditMode or
    // SetNormalDisp unlocks them again.
    setEditingEnabled(false);
}

// --- the edit panel ---------------------------------------------------------------

int FrmZel::editStepOption() const { return std::max(0, optEditStep_->checkedId()); }

// Passes the press on as the session's own types. The right button is told apart from all others,
// so a middle press acts like a left one, and Alt is not passed on.
void FrmZel::cmdEdit_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    EditModifiers mods;
    mods.shift = shift.testFlag(Qt::ShiftModifier);
    mods.ctrl = shift.testFlag(Qt::ControlModifier);
    mods.button = button == Qt::RightButton ? MouseButton::Right : MouseButton::Left;
    cmdEdit(*session_, view(), index, editStepOption(), mods);
    picOut_->setFocus(Qt::OtherFocusReason);
}

void FrmZel::cmdDelete_Click() { cmdDelete(*session_); }

void FrmZel::mnuMoveBack_Click() { moveToBack(*session_); }

void FrmZel::cmdReplace_Click()
{
    if (const auto why = replaceRefusal(*session_)) {
        prompter_->confirmBox(*why, QStringLiteral("ＯＫ"), QString());
        enterEditMode();
        return;
    }
    // The command has two steps. It only arms the replacement here; the next release in the text
    // pane with something marked asks and carries it out. Text already marked is not used at once,
    // it just saves the user the prompt.
    replaceArmed_ = true;
    if (txtIn_->selectionLength() == 0
        && prompter_->confirmBox(QStringLiteral("テキスト欄で、置換する文章を選択して下さい。"), QStringLiteral("ＯＫ"),
                                 QStringLiteral("キャンセル"))
               != 1)
        replaceArmed_ = false;
}

// Serves two purposes: it completes an armed replacement, or it starts a new text block from the
// wording just marked. A plain click without a selection clears the page's selection and goes back
// to editing.
void FrmZel::txtIn_MouseUp(Qt::MouseButton)
{
    DocumentSession& s = *session_;
    const int length = txtIn_->selectionLength();
    if (replaceArmed_) {
        // A click that selects nothing yet leaves the command waiting for its wording.
        if (length <= 0)
            return;
        if (prompter_->confirmBox(QStringLiteral("選択したテキストでレイアウトを置き換えますか。"), QStringLiteral("はい"),
                                  QStringLiteral("いいえ"))
            == 1) {
            // Copies are passed and then shown again, so whatever face, size or colour the
            // replacement settled on appears in the controls as well.
            TextSettings settings = textSettings();
            int32_t colour = textColour_;
            const QString wording = txtIn_->text().mid(txtIn_->selectionStart(), length);
            replaceTextBlock(s, settings, view(), wording, colour);
            showTextSettings(settings);
            setTextColour(colour);
        }
        // Disarmed for either answer, so a refusal also ends the command.
        replaceArmed_ = false;
        clearTextSelectionLength();
        enterEditMode();
        showEditPanel(EditPanel::Text);
        return;
    }
    // The marking on the page and its edit frames go away first, since the coming block is a new
    // item and not a change to the selected one.
    s.Reset_MojiSel();
    showEditPanel(EditPanel::None);
    Show_Layout();
    if (length <= 0) {
        enterEditMode();
        return;
    }
    // Wording was chosen: the text tool is ready for the frame.
    optZukeisyu_->button(int(DrawTool::Text))->setChecked(true);
    // Set by hand, because this path has a longer hint of its own and also brings back the
    // remembered look of the last selected text.
    mouseMode_ = MouseMode::Draw;
    polygonPoints_ = 0;
    picOut_->setCursor(Qt::CrossCursor);
    fraMojiSettei_->show();
    if (textLookKnown_) {
        // The box gets the setting, which can be "自動", and not the size worked out from it.
        showChoice(cboMojiSize_, lastSizeSetting_);
        (lastVertical_ ? optTate_ : optYoko_)->setChecked(true);
    }
    lblHintMsg_->setEnabled(true);
    lblHintMsg_->setText(QStringLiteral("①文章を描画します。\n②「文字設定」で書体、文字サイズ等を設定。\n"
                                        "③「レイアウト欄」で描画の位置とサイズを指定。\n④「文章編集」で位置やサイズを調整。"));
}

void FrmZel::cmdMojiColorChange_Click()
{
    // With nothing selected there is nothing to colour, and the window goes back to editing with
    // its usual hint.
    if (changeCharColour(*session_) == CommandResult::NothingSelected)
        enterEditMode();
}

void FrmZel::cmdFontChange_Click()
{
    // The dialog is created once and kept as a child of this window, so later calls use the same
    // one.
    if (!font_)
        font_ = new FrmFont(this);
    CommandResult result = CommandResult::Done;
    // Two results come back: result tells whether anything was selected, and the return value
    // holds the face chosen. Without a choice the controls keep their values.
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
    // The first selected item decides for the whole selection. Text drawn in outline uses the
    // figure dialog too, but without the parts that apply to figures alone.
    if (!s.SelectedItems.isEmpty()) {
        const LayoutItem& first = s.doc.item(s.SelectedItems.first());
        outlinedText = first.is(ItemKind::Char) && first.outlined == 1;
    }
    WidgetFigureSettingsDialog dialog(this, *prompter_, settings_.showToolTips == 1, outlinedText);
    ramidoku::cmdZukeiChange_Click(s, figureStyle_, dialog, [this](int index) {
        DocumentSession& ss = *session_;
        // This index counts from 0 in the item array, unlike the item numbers in SelectedItems,
        // which start at 1. One outside the array is ignored.
        if (index >= 0 && index < ss.doc.Items.size())
            picOut_->drawItem(ss.doc.Items.at(index));
    });
}

} // namespace ramidoku
