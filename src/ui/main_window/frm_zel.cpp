#include "ui/main_window/frm_zel.h"
#include "ui/main_window/frm_zel_p.h"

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

#include <QFileInfo>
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
    : QMainWindow(parent), d_(std::make_unique<Private>(folders, state))
{
    setObjectName(QStringLiteral("frmZel"));
    if (prompter) {
        d_->prompter = prompter;
    } else {
        d_->ownPrompter = std::make_unique<WidgetPrompter>(this);
        d_->prompter = d_->ownPrompter.get();
    }
    d_->printers = std::make_unique<DialogPrinterSystem>(this, *d_->prompter);
    buildControls();
    d_->session = std::make_unique<DocumentSession>(*d_->prompter, *d_->txtIn, *this);
    d_->session->folders.documentFolder = d_->folders.documentFolder();
    d_->session->folders.pictureCopyFolder = d_->folders.pictureCopyFolder();
    // Pictures named without a folder hang from the program folder; the
    // renderer's messages go to this window's prompter.
    pictureEnvironment().programFolder = d_->folders.root();
    pictureEnvironment().prompter = d_->prompter;
    // The document library on screen; a window driven by a scripted prompter keeps its file choosers.
    if (d_->ownPrompter)
        d_->session->libraryDialog
            = std::make_unique<FrmFilePathLibrary>(*d_->prompter, d_->folders.documentFolder(), this);
    buildMenus();
    load();
}

DocumentSession& FrmZel::session() { return *d_->session; }
Prompter& FrmZel::prompter() { return *d_->prompter; }
TextInPane* FrmZel::txtIn() const { return d_->txtIn; }
PicOut* FrmZel::picOut() const { return d_->picOut; }
InitialSettings& FrmZel::initialSettings() { return d_->settings; }
PaperTable& FrmZel::paperTable() { return d_->paper; }
const ShapeStyle& FrmZel::figureStyle() const { return d_->figureStyle; }
EditPanel FrmZel::editPanel() const { return d_->panel; }
const StartupState& FrmZel::startupState() const { return d_->state; }
const ProgramFolders& FrmZel::folders() const { return d_->folders; }
LayoutParamWindow* FrmZel::layoutParamWindow() const { return d_->paramWindow; }
MouseMode FrmZel::mouseMode() const { return d_->mouseMode; }
const DragRect& FrmZel::dragRect() const { return d_->drag; }
bool FrmZel::replaceArmed() const { return d_->replaceArmed; }
bool FrmZel::pageChanged() { return d_->saved.changed(*d_->session); }
SavedPage& FrmZel::savedPage() { return d_->saved; }
void FrmZel::markPageSaved() { d_->saved.mark(*d_->session); }

FrmZel::~FrmZel()
{
    useCrestCatalogue(nullptr);
    if (pictureEnvironment().prompter == d_->prompter)
        pictureEnvironment().prompter = nullptr;
    if (d_->paramWindow)
        delete d_->paramWindow.data();
}

void FrmZel::showTitle()
{
    // The program's caption, after the document's name once it has one.
    QString title = QStringLiteral("ラミドク   Ver.%1.%2.%3")
                        .arg(RAMIDOKU_VERSION_MAJOR)
                        .arg(RAMIDOKU_VERSION_MINOR)
                        .arg(RAMIDOKU_VERSION_PATCH);
    const QString path = d_->session ? d_->session->CurrentDocPath : QString();
    if (!path.isEmpty())
        title = QFileInfo(path).completeBaseName() + QStringLiteral(" － ") + title;
    if (title != windowTitle())
        setWindowTitle(title);
}

void FrmZel::load()
{
    showTitle();

    d_->settings = LoadInitialSettings(d_->folders.settingsFolder(), d_->folders.root(), *d_->prompter);
    d_->paper = PaperTable(d_->settings);
    // The screen's width is taken once: the pane never grows past it.
    if (QScreen* sc = screen())
        d_->screenWidthTwips = sc->geometry().width() * kTwipsPerPixel;
    d_->hsbH->hide();
    d_->vsbV->hide();

    fillChoiceLists(centralWidget());
    findChild<QRadioButton*>(controlName(QStringLiteral("optZukeisyu"), 5))->setChecked(true);
    findChild<QWidget*>(QStringLiteral("cboZukei"))->hide();
    findChild<QWidget*>(QStringLiteral("picHyouStyleDetail"))->hide();
    d_->lblHintMsg->show();
    d_->lblCurYousiSize->show();

    DocumentSession& s = *d_->session;
    s.Reset_MojiSel();
    s.frameCounter = 0;
    s.doc = LayoutDocument();
    s.doc.Engrave = s.engrave;

    // The paper dialog is loaded once and only hidden afterwards; loading it puts
    // the initial paper on the new page.
    d_->yousi = new FrmYousiSettei(d_->paper, this);
    d_->yousi->setWindowFlag(Qt::Tool);
    d_->yousi->move(300 / kTwipsPerPixel, 300 / kTwipsPerPixel);
    connect(d_->yousi, &FrmYousiSettei::confirmed, this, [this](int row, const QString& w, const QString& h) {
        runCommand([&] { confirmPaperChoice(*d_->session, d_->paper, row, w, h, paperSuppress); });
    });
    connect(d_->yousi, &FrmYousiSettei::cancelled, this, [this] {
        DialogState = 1;
        paperSuppress = false;
    });
    d_->yousi->SetInitValue(d_->settings, s.doc);
    Show_YousiSize();
    s.takeBackup();

    QDir().mkpath(d_->folders.settingsFolder());
    Set_InitParam();

    deleteLeftoverTmpFiles(d_->folders.documentFolder());
    d_->state.PrintTempName = createPrintTempFile(d_->folders.documentFolder());

    // Crests set by name and drawn in their own faces, when the medium is there.
    d_->crest.startUp(d_->folders.root(), d_->state.crestRoot, *d_->prompter);
    useCrestCatalogue(&d_->crest);

    enterEditMode();
    showIdleHint();
    d_->saved.mark(s);
}

void FrmZel::Set_InitParam()
{
    ramidoku::Set_InitParam(d_->settings, fontChoiceList(), d_->folders.documentFolder(), *d_->session, *this);
    if (d_->settings.showToolTips == 1) {
        applyMainWindowToolTips(centralWidget());
    } else {
        for (const ToolTip& tip : mainWindowToolTips())
            if (auto* w = control<QWidget>(tip.control))
                w->setToolTip(QString());
    }
}

void FrmZel::setFigureStyle(const ShapeStyle& style) { d_->figureStyle = style; }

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
    if (e->type() == QEvent::Show && !d_->state.Activated) {
        placeOnScreen();
        QTimer::singleShot(0, this, [this] {
            if (!d_->state.Activated && isVisible())
                firstPlacement();
        });
    }
    if (e->type() == QEvent::WindowActivate) {
        placeOnScreen();
        if (!d_->state.Activated)
            firstPlacement();
        else
            Form_resize();
        if (d_->state.BatchMode && d_->state.BatchPending) {
            d_->state.BatchPending = false;
            // Run after the activation has been handled, not inside it.
            QTimer::singleShot(0, this, [this] { runCommand([this] { runBatchJob(); }); });
        }
    }
    return QMainWindow::event(e);
}

void FrmZel::firstPlacement()
{
    d_->state.Activated = true;
    Form_resize();
    redrawPage();
    // Once the page is on screen, not inside the activation.
    QTimer::singleShot(0, this, [this] {
        runCommand([this] { startRecoveryCopy(); });
        // A document named on the command line comes after the recovery offer,
        // which would otherwise replace it.
        if (!d_->state.DocumentPath.isEmpty() && !d_->state.BatchMode)
            openDocumentFromOutside(d_->state.DocumentPath);
    });
}

void FrmZel::closeEvent(QCloseEvent* e)
{
    if (!d_->ended) {
        if (!d_->endForced && endWaitsForPaint()) {
            e->ignore();
            return;
        }
        // The title bar and Alt+F4 ask as "　　終了" does, so no work is lost unasked.
        if (!d_->endConfirmed && !d_->endForced) {
            bool mayEnd = false;
            runCommand([this, &mayEnd] { mayEnd = confirmProgramEnd(*d_->session, d_->saved); });
            if (!mayEnd && !d_->endForced) {
                e->ignore();
                return;
            }
        }
        d_->ended = true;
        // A normal end leaves no recovery copy; a forced one keeps it for the next start.
        if (d_->recovery && !d_->endForced)
            d_->recovery->remove();
        cleanUp();
        Q_EMIT programEnded();
    }
    e->accept();
}

void FrmZel::runCommand(const std::function<void()>& command)
{
    if (d_->ended)
        return;
    // Any command ends a run of arrow-key nudges (the nudge marks its own run
    // again once it is done).
    d_->nudging = false;
    try {
        command();
        if (d_->recovery)
            d_->recovery->noteStep(*d_->session);
        showTitle();
    } catch (const ProgramEnd&) {
        // The message has been shown; the program ends without asking.
        d_->endForced = true;
        close();
    } catch (const std::exception&) {
        // Commands report their own failures in their own words; anything that
        // still escapes ends the command, and the page stays as the command left it.
        d_->prompter->messageBox(QStringLiteral("処理中にエラーが発生しました。"));
    }
}

PrinterSetup FrmZel::readCurrentPrinter(const PrinterSetup& live) { return readPrinterSettings(live, *d_->printers); }

ViewState& FrmZel::view() { return d_->picOut->view(); }

FrmYousiSettei* FrmZel::frmYousiSettei() const { return d_->yousi; }

FrmInit* FrmZel::frmInit() const { return findChild<FrmInit*>(QStringLiteral("frmInit"), Qt::FindDirectChildrenOnly); }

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
    if (watched == d_->picOut && e->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(e);
        if (picOut_KeyDown(ke->key(), ke->modifiers()))
            return true;
    }
    if (watched == d_->lblCurYousiSize && e->type() == QEvent::MouseButtonRelease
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
    const RepaintResult r = d_->picOut->drawPage(*d_->session, d_->prompter);
    if (r.panel.panel)
        showEditPanel(*r.panel.panel, r.panel.hint);
}

bool FrmZel::isMagnified() const { return d_->picOut->view().ZoomActive != 0; }

void FrmZel::returnToNormalView() { SetNormalDisp(); }

void FrmZel::clearPane() { d_->picOut->update(); }

void FrmZel::showIdleHint()
{
    d_->lblHintMsg->setEnabled(true);
    d_->lblHintMsg->setText(editModeHint(d_->session->doc.ItemCount() == 0));
}

void FrmZel::clearHint() { d_->lblHintMsg->clear(); }

void FrmZel::applyPaper(const LayoutDocument& doc)
{
    d_->yousi->Set_NewYousiSize(doc);
    if (!paperSuppress)
        Show_YousiSize();
}

void FrmZel::setPaperBackground(int32_t colour) { d_->picOut->setPaperColour(colour); }

void FrmZel::resetToolState() { enterEditMode(); }

void FrmZel::setGridShown(bool shown)
{
    const QSignalBlocker quiet(d_->chkGridUse);
    d_->chkGridUse->setChecked(shown);
}

int32_t FrmZel::usablePaneHeight() const
{
    // The height of the pane the page is on at normal view. It is the usable
    // height unless the paper is too wide for the screen, when the pane is
    // shorter: layout units are tenths of a pixel of that pane, so a page stored
    // or rescaled with the usable height would run off the pane's right and
    // bottom, and draw smaller everywhere else.
    const ViewState& v = d_->picOut->view();
    if (v.PaneHeightPx > 0 && v.PaneAvailHeight > 0)
        return std::min<int32_t>(v.PaneHeightPx, v.PaneAvailHeight);
    return v.PaneAvailHeight > 0 ? v.PaneAvailHeight : 640;
}

bool FrmZel::writeThumbnail(const QString& path, int longerSide)
{
    const ViewState& v = d_->picOut->view();
    const LayoutDocument& d = d_->session->doc;
    QSize pane(v.PaneWidthPx, v.PaneHeightPx);
    if (pane.isEmpty())
        pane = headlessPaneSize(usablePaneHeight(), d.PaperWidthMm, d.PaperHeightMm);
    return writeThumbnailFile(d, pane, path, longerSide);
}

void FrmZel::writeFrameMarkers()
{
    if (d_->session->frameCounter > 0)
        writeFrameMarkerList(d_->session->pane(), d_->session->frameCounter);
}

} // namespace ramidoku
