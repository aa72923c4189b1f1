#include "ui/frm_zel.h"

#include "app/exit_cleanup.h"
#include "app/program_start.h"
#include "charcode/numeric.h"
#include "document/document_file.h"
#include "ui/choice_lists.h"
#include "ui/control_names.h"
#include "ui/font_list.h"
#include "ui/layout_param_window.h"
#include "ui/main_window_tips.h"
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
#include <QRadioButton>
#include <QScreen>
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

} // namespace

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

    // Left column: paper label, tool options, hint, character settings, text pane.
    auto* left = new QWidget(central);
    left->setObjectName(QStringLiteral("picLeftColumn"));
    left->setFixedWidth(300);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);

    lblCurYousiSize_ = makeLabel(left, QStringLiteral("用紙サイズ　　"));
    lblCurYousiSize_->setObjectName(QStringLiteral("lblCurYousiSize"));
    lblCurYousiSize_->setFrameShape(QFrame::Panel);
    lblCurYousiSize_->setFrameShadow(QFrame::Sunken);
    leftLayout->addWidget(lblCurYousiSize_);

    auto* tools = new QGroupBox(QStringLiteral("レイアウト"), left);
    tools->setObjectName(QStringLiteral("fraLayoutSelect"));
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
    leftLayout->addWidget(tools);

    lblHintMsg_ = makeLabel(left, QString());
    lblHintMsg_->setObjectName(QStringLiteral("lblHintMsg"));
    lblHintMsg_->setWordWrap(true);
    lblHintMsg_->setMinimumHeight(64);
    lblHintMsg_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblHintMsg_->setFrameShape(QFrame::Panel);
    lblHintMsg_->setFrameShadow(QFrame::Sunken);
    leftLayout->addWidget(lblHintMsg_);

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
    charsLayout->addWidget(makeList(chars, QStringLiteral("cboFont")), 1, 1, 1, 3);
    charsLayout->addWidget(makeLabel(chars, QStringLiteral("サイズ")), 2, 0);
    charsLayout->addWidget(makeList(chars, QStringLiteral("cboMojiSize")), 2, 1);
    auto* autoSize = new QPushButton(QStringLiteral("自動/指定"), chars);
    autoSize->setObjectName(QStringLiteral("cmdMojiAutoSitei"));
    charsLayout->addWidget(autoSize, 2, 2, 1, 2);
    charsLayout->addWidget(makeLabel(chars, QStringLiteral("文字間％")), 3, 0);
    charsLayout->addWidget(makeList(chars, QStringLiteral("cboMojiSpace")), 3, 1);
    charsLayout->addWidget(makeLabel(chars, QStringLiteral("行間％")), 3, 2);
    charsLayout->addWidget(makeList(chars, QStringLiteral("cboGyouSpace")), 3, 3);
    charsLayout->addWidget(makeLabel(chars, QStringLiteral("行数")), 4, 0);
    charsLayout->addWidget(makeList(chars, QStringLiteral("cboGyouSu")), 4, 1);
    auto* direction = new QWidget(chars);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->setContentsMargins(0, 0, 0, 0);
    auto* optYoko = new QRadioButton(QStringLiteral("横書き"), direction);
    optYoko->setObjectName(QStringLiteral("optYoko"));
    auto* optTate = new QRadioButton(QStringLiteral("縦書き"), direction);
    optTate->setObjectName(QStringLiteral("optTate"));
    optYoko->setChecked(true);
    directionLayout->addWidget(optYoko);
    directionLayout->addWidget(optTate);
    charsLayout->addWidget(direction, 5, 0, 1, 2);
    auto* bold = new QCheckBox(QStringLiteral("太め"), chars);
    bold->setObjectName(QStringLiteral("chkFontBold"));
    auto* italic = new QCheckBox(QStringLiteral("斜体"), chars);
    italic->setObjectName(QStringLiteral("chkFontItalic"));
    charsLayout->addWidget(bold, 5, 2);
    charsLayout->addWidget(italic, 5, 3);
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

    // Lists that are never shown: they only carry a new table's values.
    auto* tableValues = new QWidget(central);
    tableValues->setObjectName(QStringLiteral("picHyouValues"));
    auto* valuesLayout = new QVBoxLayout(tableValues);
    for (const QString& name : {QStringLiteral("cboColN"), QStringLiteral("cboColW"), QStringLiteral("cboRowN"),
                                QStringLiteral("cboRowH"), QStringLiteral("cboExColNo"), QStringLiteral("cboExRowNo")})
        valuesLayout->addWidget(makeList(tableValues, name));
    tableValues->hide();

    // The layout pane: the page itself. It draws nothing yet but its paper.
    picOut_ = new QWidget(central);
    picOut_->setObjectName(QStringLiteral("picOut"));
    picOut_->setAutoFillBackground(true);
    picOut_->setMinimumSize(200, 200);
    setPaperBackground(0xFFFFFF);

    auto* mainLayout = new QHBoxLayout(central);
    mainLayout->addWidget(left);
    mainLayout->addWidget(picOut_, 1);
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
    addEntry(layout, QStringLiteral("mnuYosiSize"), QStringLiteral("用紙サイズ"), later);
    addEntry(layout, QStringLiteral("mnuYousiColor"), QStringLiteral("用紙背景色"), later);
    addEntry(layout, controlName(QStringLiteral("mnuUndo"), 0), QStringLiteral("元に戻す"), [&s] { s.undoStep(); });
    addEntry(layout, controlName(QStringLiteral("mnuUndo"), 1), QStringLiteral("やり直す"), [&s] { s.redoStep(); });
    addEntry(layout, QStringLiteral("mnuLayoutFile"), QStringLiteral("文書ファイル作成"), later);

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

    topCommand(QStringLiteral("mnuInit"), QStringLiteral("　初期設定"), later);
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

    fillChoiceLists(this);
    auto* fonts = findChild<QComboBox*>(QStringLiteral("cboFont"));
    fonts->addItems(mainWindowFontList());
    fonts->setCurrentIndex(0);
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
    s.takeBackup();

    QDir().mkpath(folders_.settingsFolder());
    if (showToolTips_)
        applyMainWindowToolTips(this);

    deleteLeftoverTmpFiles(folders_.documentFolder());
    state_.PrintTempName = createPrintTempFile(folders_.documentFolder());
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
    // where activation would put it.
    if (e->type() == QEvent::Show && !state_.Activated)
        placeOnScreen();
    if (e->type() == QEvent::WindowActivate) {
        placeOnScreen();
        if (!state_.Activated) {
            state_.Activated = true;
            redrawPage();
        }
        if (state_.BatchMode && state_.BatchPending) {
            state_.BatchPending = false;
            // Run after the activation has been handled, not inside it.
            QTimer::singleShot(0, this, [this] { runCommand([this] { runBatchJob(); }); });
        }
    }
    return QMainWindow::event(e);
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

void FrmZel::clearPane() { picOut_->update(); }

void FrmZel::redrawPage() { picOut_->update(); }

void FrmZel::showIdleHint() {}

void FrmZel::clearHint() { lblHintMsg_->clear(); }

void FrmZel::setPaperBackground(int32_t colour)
{
    QPalette p = picOut_->palette();
    p.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    picOut_->setPalette(p);
}

int32_t FrmZel::usablePaneHeight() const { return picOut_->isVisible() ? picOut_->height() : 640; }

bool FrmZel::writeThumbnail(const QString& path, int longerSide)
{
    QImage page = picOut_->grab().toImage();
    if (page.isNull())
        return false;
    page = page.width() >= page.height() ? page.scaledToWidth(longerSide, Qt::SmoothTransformation)
                                         : page.scaledToHeight(longerSide, Qt::SmoothTransformation);
    return page.save(path, "BMP");
}

} // namespace ramidoku
