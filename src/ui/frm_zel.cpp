#include "ui/frm_zel.h"

#include "app/exit_cleanup.h"
#include "app/paper_commands.h"
#include "app/program_start.h"
#include "canvas/page_export.h"
#include "canvas/pane_geometry.h"
#include "canvas/zoom_view.h"
#include "charcode/numeric.h"
#include "document/document_file.h"
#include "platform/font_faces.h"
#include "ui/choice_lists.h"
#include "ui/control_names.h"
#include "ui/frm_grid.h"
#include "ui/frm_init.h"
#include "ui/frm_yousi_settei.h"
#include "ui/layout_param_window.h"
#include "ui/main_window_tips.h"
#include "ui/pic_out.h"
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
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A list with an entry shows the entry of that text, or the text typed into it.
void showChoice(QComboBox* box, const QString& text)
{
    const int i = box->findText(text, Qt::MatchExactly);
    box->setCurrentIndex(i);
    if (i < 0 && box->isEditable())
        box->setEditText(text);
}

// The margin the window keeps right of the pane: 200 twips.
constexpr int kRightMarginTwips = 200;
// The screen's right edge the pane keeps clear of: 1500 twips.
constexpr int kScreenMarginTwips = 1500;
constexpr int kTwipsPerPixel = 15;

} // namespace

template <typename T> T* FrmZel::control(const QString& name) const
{
    // Only the window's own controls: a dialog open over the window may carry
    // controls of the same name.
    return centralWidget() ? centralWidget()->findChild<T*>(name) : nullptr;
}

FrmZel::FrmZel(const ProgramFolders& folders, const StartupState& state, Prompter* prompter, QWidget* parent)
    : QMainWindow(parent), folders_(folders), state_(state)
{
    setObjectName(QStringLiteral("frmZel"));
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
    buildMenus();
    load();
}

FrmZel::~FrmZel()
{
    if (paramWindow_)
        delete paramWindow_.data();
}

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
    lblCurYousiSize_->installEventFilter(this);
    leftLayout->addWidget(lblCurYousiSize_);

    auto* tools = new QGroupBox(QStringLiteral("レイアウト"), left);
    tools->setObjectName(QStringLiteral("fraLayoutSelect"));
    fraLayoutSelect_ = tools;
    auto* toolsLayout = new QGridLayout(tools);
    auto* toolGroup = new QButtonGroup(tools);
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
    toolsLayout->addWidget(cboZukei, 1, 0, 1, 3);
    // The figure kinds only matter while the figure tool is chosen.
    connect(toolGroup, &QButtonGroup::idToggled, this, [cboZukei](int id, bool on) {
        if (id == 3)
            cboZukei->setVisible(on);
    });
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

    // The edit frames; the edit-panel state shows one of them at a time.
    const QList<std::pair<QString, QString>> frames = {
        {QStringLiteral("fraEditTitle"), QStringLiteral("編集")},
        {QStringLiteral("fraMainEdit"), QStringLiteral("位置・サイズ")},
        {QStringLiteral("fraMojiEdit"), QStringLiteral("文章編集")},
        {QStringLiteral("fraGazouEdit"), QStringLiteral("画像の切取り")},
        {QStringLiteral("fraHyouEdit"), QStringLiteral("表の編集")},
        {QStringLiteral("fraZukeiEdit"), QStringLiteral("図形編集")}};
    for (int i = 0; i < 6; ++i) {
        auto* frame = new QGroupBox(frames[i].second, left);
        frame->setObjectName(frames[i].first);
        frame->setMinimumHeight(40);
        frame->hide();
        editFrames_[i] = frame;
        leftLayout->addWidget(frame);
    }

    auto* chars = new QGroupBox(left);
    chars->setObjectName(QStringLiteral("fraMojiSettei"));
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
    charsLayout->addWidget(makeLabel(chars, QStringLiteral("文字間％")), 3, 0);
    cboMojiSpace_ = makeList(chars, QStringLiteral("cboMojiSpace"));
    charsLayout->addWidget(cboMojiSpace_, 3, 1);
    charsLayout->addWidget(makeLabel(chars, QStringLiteral("行間％")), 3, 2);
    cboGyouSpace_ = makeList(chars, QStringLiteral("cboGyouSpace"));
    charsLayout->addWidget(cboGyouSpace_, 3, 3);
    charsLayout->addWidget(makeLabel(chars, QStringLiteral("行数")), 4, 0);
    cboGyouSu_ = makeList(chars, QStringLiteral("cboGyouSu"));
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
    leftLayout->addWidget(chars);

    txtIn_ = new TextInPane(left);
    leftLayout->addWidget(txtIn_, 1);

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
    connect(chkGridUse_, &QCheckBox::toggled, this, [this](bool on) {
        session_->grid.gridShown = on ? 1 : 0;
        redrawPage();
    });
    lblColor_ = makeLabel(hidden, QString());
    lblColor_->setObjectName(QStringLiteral("lblColor"));
    lblColor_->setAutoFillBackground(true);
    valuesLayout->addWidget(lblColor_);
    hidden->hide();

    // The layout pane sits where `paneSpot_` is; it is placed by hand so that
    // the magnified view can take more room than the normal one.
    paneSpot_ = new QWidget(central);
    paneSpot_->setObjectName(QStringLiteral("picOutSpot"));
    paneSpot_->setMinimumSize(100, 100);
    picOut_ = new PicOut(central);
    picOut_->resize(200, 200);
    hsbH_ = new QScrollBar(Qt::Horizontal, central);
    hsbH_->setObjectName(QStringLiteral("hsbH"));
    vsbV_ = new QScrollBar(Qt::Vertical, central);
    vsbV_->setObjectName(QStringLiteral("vsbV"));
    hsbH_->hide();
    vsbV_->hide();
    connect(hsbH_, &QScrollBar::valueChanged, this, [this](int v) { scrollTo(v, view().ViewOrigin.y()); });
    connect(vsbV_, &QScrollBar::valueChanged, this, [this](int v) { scrollTo(view().ViewOrigin.x(), v); });

    auto* mainLayout = new QHBoxLayout(central);
    mainLayout->addWidget(left);
    mainLayout->addWidget(paneSpot_, 1);
}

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
        m->menuAction()->setObjectName(name);
        return m;
    };
    auto topCommand = [&](const QString& name, const QString& caption, const std::function<void()>& command) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
        return a;
    };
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
    connect(save, &QMenu::aboutToShow, this, [this] { clearTextSelectionLength(); });

    QMenu* read = topMenu(QStringLiteral("mnuReadTitle"), QStringLiteral("　読出し"));
    const QStringList readCaptions = {QStringLiteral("読み出し"), QStringLiteral("テキストのみ"),
                                      QStringLiteral("レイアウトのみ")};
    for (int i = 0; i < 3; ++i) {
        const auto mode = static_cast<LoadMode>(i);
        addEntry(read, controlName(QStringLiteral("mnuRead"), i), readCaptions.at(i), [this, &s, mode] {
            closeTablePanel();
            // The step is recorded whatever the load did, so the history always
            // has an entry for the page now shown.
            struct RecordStep {
                DocumentSession& s;
                ~RecordStep() { s.SaveOp(); }
            } record{s};
            LoadLayout(s, mode);
        });
    }
    connect(read, &QMenu::aboutToShow, this, [this] { clearTextSelectionLength(); });

    topCommand(QStringLiteral("mnuInsatuPrinter"), QStringLiteral("　印刷"), later);

    QMenu* cards = topMenu(QStringLiteral("mnuMeishiSakusei"), QStringLiteral("　名刺作成"));
    addEntry(cards, QStringLiteral("mnuYokoMeishiLayout"), QStringLiteral("横長名刺の原稿を作成"), later);
    addEntry(cards, QStringLiteral("mnuTateMeishiLayout"), QStringLiteral("縦長名刺の原稿を作成"), later);
    addEntry(cards, QStringLiteral("mnuMeishiAutoHairetu"), QStringLiteral("原稿を配列"), later);

    QMenu* deco = topMenu(QStringLiteral("mnuMojiSyuusyoku"), QStringLiteral("　文字修飾"));
    addEntry(deco, QStringLiteral("mnuArcLayout"), QStringLiteral("文字列を円弧状に描画"), later);
    addEntry(deco, QStringLiteral("mnuKageMoji"), QStringLiteral("文字に影を付ける"), later);
    addEntry(deco, controlName(QStringLiteral("mnuKazariwaku"), 2), QStringLiteral("文字を白抜きにする"), later);
    addEntry(deco, QStringLiteral("mnuKaiten"), QStringLiteral("文字を回転する"), later);
    addEntry(deco, QStringLiteral("mnuFukuroMoji"), QStringLiteral("文字の輪郭を描画"), later);
    addEntry(deco, QStringLiteral("mnuMoveBack"), QStringLiteral("最背面へ移動（背景）"), later);
    connect(deco, &QMenu::aboutToShow, this, [this] { clearTextSelectionLength(); });

    topCommand(QStringLiteral("mnuInit"), QStringLiteral("　初期設定"), [this] { mnuInit_Click(); });
    topCommand(QStringLiteral("mnuHelp"), QStringLiteral("　操作方法"), later);
    topCommand(QStringLiteral("mnuExit"), QStringLiteral("　　終了"), [this] { mnuExit_Click(); });
}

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
    findChild<QRadioButton*>(controlName(QStringLiteral("optZukeisyu"), 5))->setChecked(true);
    findChild<QWidget*>(QStringLiteral("cboZukei"))->hide();
    findChild<QWidget*>(QStringLiteral("picHyouStyleDetail"))->hide();
    lblHintMsg_->show();
    lblCurYousiSize_->show();

    DocumentSession& s = *session_;
    s.Reset_MojiSel();
    s.frameCounter = 0;
    s.doc = LayoutDocument();
    s.doc.Engrave = s.engrave;

    // The paper dialog is loaded once and only hidden afterwards; loading it puts
    // the initial paper on the new page.
    yousi_ = new FrmYousiSettei(paper_, this);
    yousi_->setWindowFlag(Qt::Tool);
    yousi_->move(300 / kTwipsPerPixel, 300 / kTwipsPerPixel);
    connect(yousi_, &FrmYousiSettei::confirmed, this, [this](int row, const QString& w, const QString& h) {
        runCommand([&] { confirmPaperChoice(*session_, paper_, row, w, h, paperSuppress); });
    });
    connect(yousi_, &FrmYousiSettei::cancelled, this, [this] {
        DialogState = 1;
        paperSuppress = false;
    });
    yousi_->SetInitValue(settings_, s.doc);
    Show_YousiSize();
    s.takeBackup();

    QDir().mkpath(folders_.settingsFolder());
    Set_InitParam();

    deleteLeftoverTmpFiles(folders_.documentFolder());
    state_.PrintTempName = createPrintTempFile(folders_.documentFolder());
    showIdleHint();
}

void FrmZel::Set_InitParam()
{
    ramidoku::Set_InitParam(settings_, fontChoiceList(), folders_.documentFolder(), *session_, *this);
    if (settings_.showToolTips == 1) {
        applyMainWindowToolTips(centralWidget());
    } else {
        for (const ToolTip& tip : mainWindowToolTips())
            if (auto* w = control<QWidget>(tip.control))
                w->setToolTip(QString());
    }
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

void FrmZel::setTextDefaults(int32_t textColour, int textPaneFontSize)
{
    upright_ = true;
    textColour_ = textColour;
    QPalette p = lblColor_->palette();
    p.setColor(QPalette::Window, modelColour(textColour));
    lblColor_->setPalette(p);
    QFont f = txtIn_->font();
    f.setPointSize(textPaneFontSize);
    txtIn_->setFont(f);
}

QRect FrmZel::placementFor(const QRect& screen, double dpi)
{
    // 400 twips of the old screen metrics: 1440 twips to the inch.
    const int margin = toInt32(400.0 * dpi / 1440.0);
    return QRect(screen.x() + toInt32(screen.width() * 0.03), screen.y() + toInt32(screen.height() * 0.03),
                 screen.width() - margin, toInt32(screen.height() * 0.9));
}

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
        QTimer::singleShot(0, this, [this] {
            if (!state_.Activated && isVisible())
                firstPlacement();
        });
    }
    if (e->type() == QEvent::WindowActivate) {
        placeOnScreen();
        if (!state_.Activated)
            firstPlacement();
        else
            Form_resize();
        if (state_.BatchMode && state_.BatchPending) {
            state_.BatchPending = false;
            // Run after the activation has been handled, not inside it.
            QTimer::singleShot(0, this, [this] { runCommand([this] { runBatchJob(); }); });
        }
    }
    return QMainWindow::event(e);
}

void FrmZel::firstPlacement()
{
    state_.Activated = true;
    Form_resize();
    redrawPage();
}

void FrmZel::runBatchJob()
{
    featureNotYetAvailable();
    if (state_.CommandLine.mid(9, 1) == QStringLiteral("A")) {
        if (prompter_->confirmBox(QStringLiteral("全ての印刷が完了してから「終了」をクリックして下さい。"),
                                  QStringLiteral("終了"), QStringLiteral("印刷中止"))
            == 0)
            featureNotYetAvailable(); // purging the print queues comes with printing
    }
    mnuExit_Click();
}

void FrmZel::mnuExit_Click()
{
    if (prompter_->confirmBox(QStringLiteral("終了しますか？"), QStringLiteral("はい"), QStringLiteral("いいえ")) != 1)
        return;
    close();
}

void FrmZel::closeEvent(QCloseEvent* e)
{
    if (!ended_) {
        ended_ = true;
        cleanUp();
        Q_EMIT programEnded();
    }
    e->accept();
}

void FrmZel::cleanUp()
{
    picOut_->setUpdatesEnabled(false);
    cleanUpAtExit(folders_);
    if (paramWindow_)
        paramWindow_->close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
}

void FrmZel::runCommand(const std::function<void()>& command)
{
    if (ended_)
        return;
    try {
        command();
    } catch (const ProgramEnd&) {
        // The message has been shown; the program ends without asking.
        close();
    } catch (const std::exception& ex) {
        prompter_->messageBox(QString::fromLocal8Bit(ex.what()));
    }
}

void FrmZel::featureNotYetAvailable() { prompter_->messageBox(kNotYetAvailable); }

void FrmZel::clearTextSelectionLength() { txtIn_->setSelection(txtIn_->selectionStart(), 0); }

void FrmZel::cmdShowLayoutParam_Click()
{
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
    const QSize before = picOut_->size();
    Get_LayoutArea();
    if (picOut_->size() != before)
        redrawPage();
}

void FrmZel::Get_LayoutArea()
{
    QWidget* client = centralWidget();
    if (!client)
        return;
    if (QLayout* l = client->layout())
        l->activate();
    const QPoint spot = paneSpot_->pos();
    PaneGeometryInput in;
    in.formClientHeight = client->height();
    in.paneLeft = spot.x();
    in.paneTop = spot.y();
    in.maxRightPx = (screenWidthTwips_ - kScreenMarginTwips) / kTwipsPerPixel;
    in.paperWidthMm = session_->doc.PaperWidthMm;
    in.paperHeightMm = session_->doc.PaperHeightMm;
    const auto g = computePaneGeometry(in);
    if (!g)
        return;
    ViewState& v = view();
    applyPaneGeometry(v, *g);
    if (v.ZoomActive)
        return; // the magnified pane keeps its place until the normal view returns
    picOut_->setGeometry(spot.x(), spot.y(), g->width, g->height);
    picOut_->raise();
    // The window is as wide as the pane (or the drawing buttons) and a margin.
    const int paneRight = client->mapTo(this, QPoint(spot.x() + g->width, 0)).x();
    const int buttonsRight = fraLayoutSelect_->mapTo(this, QPoint(fraLayoutSelect_->width(), 0)).x();
    const int width = std::max(paneRight, buttonsRight) + kRightMarginTwips / kTwipsPerPixel;
    if (isVisible() && width != this->width() && !isMaximized() && !isFullScreen())
        resize(width, height());
}

void FrmZel::SetNormalDisp()
{
    ViewState& v = view();
    setNormalView(v);
    hsbH_->hide();
    vsbV_->hide();
    lblHintMsg_->setEnabled(true);
    Get_LayoutArea();
}

void FrmZel::cmdNormalDisp_Click()
{
    SetNormalDisp();
    Show_Layout();
}

void FrmZel::magnify(const QRect& range)
{
    ViewState& v = view();
    const ZoomLayout z = magnifyView(v, range);
    QWidget* client = centralWidget();
    const int barWidth = vsbV_->sizeHint().width();
    const int barHeight = hsbH_->sizeHint().height();
    const int x = std::max(0, client->width() - barWidth - z.pane.width());
    const int y = paneSpot_->pos().y();
    picOut_->setGeometry(x, y, z.pane.width(), z.pane.height());
    {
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
    lblHintMsg_->setText(QStringLiteral("拡大表示を元に戻すには、画面をクリックします。"));
    lblHintMsg_->setEnabled(false);
    Show_Layout();
}

void FrmZel::scrollTo(int x, int y)
{
    ViewState& v = view();
    if (!v.ZoomActive)
        return;
    scrollViewTo(v, QSize(hsbH_->maximum(), vsbV_->maximum()), x, y);
    Show_Layout();
}

void FrmZel::Show_YousiSize()
{
    const LayoutDocument& d = session_->doc;
    lblCurYousiSize_->setText(paper_.label(d.PaperIndex, d.PaperWidthMm, d.PaperHeightMm));
    Get_LayoutArea();
}

void FrmZel::Show_Layout()
{
    const RepaintResult r = picOut_->Show_Layout(*session_, prompter_);
    if (r.panel.panel)
        showEditPanel(*r.panel.panel, r.panel.hint);
}

void FrmZel::showEditPanel(EditPanel panel, const QString& hint)
{
    panel_ = panel;
    const int shown = panel == EditPanel::None ? -1 : static_cast<int>(panel) + 1;
    for (int i = 0; i < int(editFrames_.size()); ++i)
        editFrames_[i]->setVisible(i == shown);
    if (panel == EditPanel::None)
        return;
    QString text = hint.isEmpty() ? panelHint(panel) : hint;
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
            break;
        }
    }
    lblHintMsg_->setText(text);
}

void FrmZel::mnuYosiSize_Click()
{
    const bool wasMagnified = isMagnified();
    SetNormalDisp();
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
    exportPageBitmap(*session_, folders_.pageExportFolder(), [this] {
        Show_Layout();
        return picOut_->picture();
    });
}

void FrmZel::mnuInit_Click()
{
    if (init_) {
        init_->raise();
        return;
    }
    auto* dialog = new FrmInit(settings_, paper_, folders_.settingsFolder(), fontChoiceList(), *prompter_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &FrmInit::figureDefaultsRequested, this, [this] { featureNotYetAvailable(); });
    // However the dialog is left, the settings held now take effect at once.
    connect(dialog, &QDialog::finished, this, [this] {
        runCommand([this] {
            Set_InitParam();
            Show_Layout();
        });
    });
    init_ = dialog;
    dialog->open();
}

void FrmZel::cmdGridSet_Click()
{
    DocumentSession& s = *session_;
    auto* dialog = new FrmGrid(s.grid, s.initialGrid, view().MmPerPixel, *prompter_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        session_->grid = dialog->values();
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
    if (!paperSuppress)
        Show_YousiSize();
}

void FrmZel::setPaperBackground(int32_t colour) { picOut_->setPaperColour(colour); }

void FrmZel::resetToolState()
{
    findChild<QRadioButton*>(controlName(QStringLiteral("optZukeisyu"), 5))->setChecked(true);
}

void FrmZel::setGridShown(bool shown)
{
    const QSignalBlocker quiet(chkGridUse_);
    chkGridUse_->setChecked(shown);
}

int32_t FrmZel::usablePaneHeight() const
{
    const int16_t h = picOut_->view().PaneAvailHeight;
    return h > 0 ? h : 640;
}

bool FrmZel::writeThumbnail(const QString& path, int longerSide)
{
    const ViewState& v = picOut_->view();
    const LayoutDocument& d = session_->doc;
    QSize pane(v.PaneWidthPx, v.PaneHeightPx);
    if (pane.isEmpty())
        pane = headlessPaneSize(usablePaneHeight(), d.PaperWidthMm, d.PaperHeightMm);
    return writeThumbnailFile(d, pane, path, longerSide);
}

} // namespace ramidoku
