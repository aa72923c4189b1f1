#include "ui/main_window/frm_zel.h"

#include "app/paper_commands.h"
#include "app/program_start.h"
#include "canvas/picture_files.h"
#include "canvas/page_export.h"
#include "canvas/pane_geometry.h"
#include "charcode/numeric.h"
#include "platform/font_faces.h"
#include "platform/paint_program.h"
#include "text/crest_glue.h"
#include "text/template_frames.h"
#include "ui/widgets/choice_lists.h"
#include "ui/widgets/control_names.h"
#include "ui/dialogs/frm_file_path.h"
#include "ui/dialogs/frm_init.h"
#include "ui/dialogs/frm_yousi_settei.h"
#include "ui/menus/layout_menu.h"
#include "ui/dialogs/layout_param_window.h"
#include "ui/main_window/main_window_tips.h"
#include "ui/main_window/pic_out.h"
#include "ui/menus/print_menu.h"
#include "ui/main_window/table_panel.h"
#include "ui/main_window/text_in_pane.h"
#include "ui/widgets/widget_prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace ramidoku {
namespace {

constexpr int kTwipsPerPixel = 15;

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
    printers_ = std::make_unique<DialogPrinterSystem>(this, *prompter_);
    buildControls();
    session_ = std::make_unique<DocumentSession>(*prompter_, *txtIn_, *this);
    session_->folders.documentFolder = folders_.documentFolder();
    session_->folders.pictureCopyFolder = folders_.pictureCopyFolder();
    // Pictures named without a folder hang from the program folder; the
    // renderer's messages go to this window's prompter.
    pictureEnvironment().programFolder = folders_.root();
    pictureEnvironment().prompter = prompter_;
    // The document library on screen; a window driven by a scripted prompter keeps its file choosers.
    if (ownPrompter_)
        session_->libraryDialog = std::make_unique<FrmFilePathLibrary>(*prompter_, folders_.documentFolder(), this);
    buildMenus();
    load();
}

FrmZel::~FrmZel()
{
    useCrestCatalogue(nullptr);
    if (pictureEnvironment().prompter == prompter_)
        pictureEnvironment().prompter = nullptr;
    if (paramWindow_)
        delete paramWindow_.data();
}

void FrmZel::load()
{
    setWindowTitle(QStringLiteral("ラミドク   Ver.%1.%2.%3")
                       .arg(RAMIDOKU_VERSION_MAJOR)
                       .arg(RAMIDOKU_VERSION_MINOR)
                       .arg(RAMIDOKU_VERSION_PATCH));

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

    // Crests set by name and drawn in their own faces, when the medium is there.
    crest_.startUp(folders_.root(), state_.crestRoot, *prompter_);
    useCrestCatalogue(&crest_);

    enterEditMode();
    showIdleHint();
    saved_.mark(s);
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

void FrmZel::setFigureStyle(const ShapeStyle& style) { figureStyle_ = style; }

void FrmZel::setGridCheck(bool shown) { setGridShown(shown); }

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
    // Once the page is on screen, not inside the activation.
    QTimer::singleShot(0, this, [this] {
        runCommand([this] { startRecoveryCopy(); });
        // A document named on the command line comes after the recovery offer,
        // which would otherwise replace it.
        if (!state_.DocumentPath.isEmpty() && !state_.BatchMode)
            openDocumentFromOutside(state_.DocumentPath);
    });
}

void FrmZel::closeEvent(QCloseEvent* e)
{
    if (!ended_) {
        if (!endForced_ && endWaitsForPaint()) {
            e->ignore();
            return;
        }
        // The title bar and Alt+F4 ask as "　　終了" does, so no work is lost unasked.
        if (!endConfirmed_ && !endForced_) {
            bool mayEnd = false;
            runCommand([this, &mayEnd] { mayEnd = confirmProgramEnd(*session_, saved_); });
            if (!mayEnd && !endForced_) {
                e->ignore();
                return;
            }
        }
        ended_ = true;
        // A normal end leaves no recovery copy; a forced one keeps it for the next start.
        if (recovery_ && !endForced_)
            recovery_->remove();
        cleanUp();
        Q_EMIT programEnded();
    }
    e->accept();
}

void FrmZel::runCommand(const std::function<void()>& command)
{
    if (ended_)
        return;
    try {
        command();
        if (recovery_)
            recovery_->noteStep(*session_);
    } catch (const ProgramEnd&) {
        // The message has been shown; the program ends without asking.
        endForced_ = true;
        close();
    } catch (const std::exception&) {
        // Commands report their own failures in their own words; anything that
        // still escapes ends the command, and the page stays as the command left it.
        prompter_->messageBox(QStringLiteral("処理中にエラーが発生しました。"));
    }
}

PrinterSetup FrmZel::readCurrentPrinter(const PrinterSetup& live)
{
    return readPrinterSettings(live, *printers_);
}

ViewState& FrmZel::view() { return picOut_->view(); }

FrmYousiSettei* FrmZel::frmYousiSettei() const { return yousi_; }

FrmInit* FrmZel::frmInit() const
{
    return findChild<FrmInit*>(QStringLiteral("frmInit"), Qt::FindDirectChildrenOnly);
}

bool FrmZel::eventFilter(QObject* watched, QEvent* e)
{
    // The edit buttons act on the press, with either button and the modifiers held.
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
        && watched->objectName().startsWith(QStringLiteral("cmdEdit_"))) {
        auto* b = qobject_cast<QWidget*>(watched);
        if (b && b->isEnabled()) {
            const auto* me = static_cast<QMouseEvent*>(e);
            const int index = watched->objectName().mid(8).toInt();
            const Qt::MouseButton button = me->button();
            const Qt::KeyboardModifiers mods = me->modifiers();
            runCommand([this, index, button, mods] { cmdEdit_MouseDown(index, button, mods); });
        }
        return true;
    }
    if (watched == picOut_ && e->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(e);
        if (picOut_KeyDown(ke->key(), ke->modifiers()))
            return true;
    }
    if (watched == lblCurYousiSize_ && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        runCommand([this] { mnuYosiSize_Click(*this); });
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void FrmZel::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    Form_resize();
}

void FrmZel::redrawPage()
{
    const RepaintResult r = picOut_->drawPage(*session_, prompter_);
    if (r.panel.panel)
        showEditPanel(*r.panel.panel, r.panel.hint);
}

bool FrmZel::isMagnified() const { return picOut_->view().ZoomActive != 0; }

void FrmZel::returnToNormalView() { SetNormalDisp(); }

void FrmZel::clearPane() { picOut_->update(); }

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

void FrmZel::resetToolState() { enterEditMode(); }

void FrmZel::setGridShown(bool shown)
{
    const QSignalBlocker quiet(chkGridUse_);
    chkGridUse_->setChecked(shown);
}

int32_t FrmZel::usablePaneHeight() const
{
    // The height of the pane the page is on at normal view. It is the usable
    // height unless the paper is too wide for the screen, when the pane is
    // shorter: layout units are tenths of a pixel of that pane, so a page stored
    // or rescaled with the usable height would run off the pane's right and
    // bottom, and draw smaller everywhere else.
    const ViewState& v = picOut_->view();
    if (v.PaneHeightPx > 0 && v.PaneAvailHeight > 0)
        return std::min<int32_t>(v.PaneHeightPx, v.PaneAvailHeight);
    return v.PaneAvailHeight > 0 ? v.PaneAvailHeight : 640;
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

void FrmZel::writeFrameMarkers()
{
    if (session_->frameCounter > 0)
        writeFrameMarkerList(session_->pane(), session_->frameCounter);
}

} // namespace ramidoku
