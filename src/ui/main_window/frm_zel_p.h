#pragma once
// What the main window holds: its controls, its session, the mouse work in
// progress and the state between commands. Only the window's own files see
// it, so a change here rebuilds the window and nothing that uses it.
#include "ui/main_window/frm_zel.h"

#include "crest/crest_catalogue.h"
#include "platform/paint_program.h"
#include "ui/dialogs/layout_param_window.h"
#include "ui/main_window/table_panel.h"
#include "ui/menus/print_menu.h"
#include "ui/widgets/widget_prompter.h"

namespace ramidoku {

struct FrmZel::Private {
    Private(const ProgramFolders& folders_, const StartupState& state_) : folders(folders_), state(state_) {}

    ProgramFolders folders;
    StartupState state;
    std::unique_ptr<WidgetPrompter> ownPrompter;
    Prompter* prompter;
    // The printers of this window: their dialogs open over it.
    std::unique_ptr<DialogPrinterSystem> printers;
    TextInPane* txtIn = nullptr;
    PicOut* picOut = nullptr;
    QWidget* paneSpot = nullptr; // where the pane sits at normal view
    QScrollBar* hsbH = nullptr;
    QScrollBar* vsbV = nullptr;
    QLabel* lblHintMsg = nullptr;
    QLabel* lblCurYousiSize = nullptr;
    QWidget* fraLayoutSelect = nullptr;
    QButtonGroup* optZukeisyu = nullptr;
    QComboBox* cboZukei = nullptr;
    QButtonGroup* optEditStep = nullptr;
    std::array<QGroupBox*, 6> editFrames{}; // fraEditTitle, fraMainEdit, then states 1-4
    QWidget* fraMojiSettei = nullptr;
    QComboBox* cboFont = nullptr;
    QComboBox* cboMojiSize = nullptr;
    QComboBox* cboMojiSpace = nullptr;
    QComboBox* cboGyouSpace = nullptr;
    QComboBox* cboGyouSu = nullptr;
    QComboBox* cboTateChuYoko = nullptr;
    QLabel* lblMojiSizeUnit = nullptr;
    QRadioButton* optTate = nullptr;
    QRadioButton* optYoko = nullptr;
    QCheckBox* chkFontBold = nullptr;
    QCheckBox* chkFontItalic = nullptr;
    QRadioButton* optSeitai = nullptr;
    QRadioButton* optTyouhei = nullptr;
    QCheckBox* chkGridUse = nullptr;
    QLabel* lblColor = nullptr;
    std::unique_ptr<DocumentSession> session;
    QPointer<LayoutParamWindow> paramWindow;
    QPointer<FrmYousiSettei> yousi;
    QPointer<FrmFont> font;
    InitialSettings settings;
    PaperTable paper;
    ShapeStyle figureStyle;
    int32_t textColour = 0;
    EditPanel panel = EditPanel::None;
    CrestCatalogue crest;
    std::unique_ptr<TablePanelHost> tableHost;
    TablePanel* tablePanel = nullptr;

    // The mouse work.
    MouseMode mouseMode = MouseMode::Edit;
    bool buttonDown = false;
    DragRect drag;
    MoveList moveList;
    int polygonPoints = 0;

    // The replace command, armed until the text pane gives it the wording.
    bool replaceArmed = false;
    // A run of arrow-key nudges, and the undo entries recorded at its last one.
    bool nudging = false;
    qint64 nudgeRecorded = -1;
    int drawnTextStart = 0; // the wording last set by a drag
    int drawnTextLength = 0;
    // What the editing hint last showed of a text item: its size, and the size
    // setting and direction it was set with.
    int lastShownSize = 0;
    bool textLookKnown = false;
    QString lastSizeSetting;
    bool lastVertical = false;
    int screenWidthTwips = 0;
    bool ended = false;
    // The end was confirmed by "　　終了", or forced by a failure that ends the
    // program: closing asks nothing more.
    bool endConfirmed = false;
    bool endForced = false;
    std::unique_ptr<RecoveryCopy> recovery;
    // The paint program is running on a picture's copy; and the copy watched
    // after a program that handed it to an instance already running.
    bool paintRunning = false;
    std::unique_ptr<PaintCopyWatch> paintWatch;
    SavedPage saved;
    bool recoveryStarted = false;
    QStringList outsideDocuments;
};

} // namespace ramidoku
