#pragma once
// `frmZel`, the main window: the text pane, the layout pane, the tool options,
// the setting lists and the menus. It reads its controls, calls the commands of
// the layers below and shows the result; the commands hold the logic.
//
// The window's parts live in files of their own:
//   frm_zel.cpp               the wiring: construction and loading, the events,
//                             runCommand, the PageHost and InitParamTarget sides
//   frm_zel_controls.cpp      the controls, and buildMenus: one call per menu
//   frm_zel_view.cpp          the pane's size and place, the paper label and the
//                             magnified view with its scroll bars
//   frm_zel_mouse.cpp         the mouse work on the pane (how it is divided with
//                             pic_out and canvas/pane_gestures: see its top)
//   frm_zel_edit_panel.cpp    the edit panel and the hint label
//   frm_zel_text_settings.cpp the character settings
//   frm_zel_pictures.cpp      placing a picture, its settings and the paint program
//   frm_zel_table.cpp         the table tool and the table panel's host
//   frm_zel_daily_use.cpp     the keys, the batch run, the exit command and the
//                             question before a new page, the parameter listing,
//                             the recovery copy and the clean-up at the end
// The menus and the tool panel are free functions over this class's public side,
// each in its own file: layout_menu (レイアウト), save_menu (保存), read_menu
// (読出し), print_menu (印刷), card_sheet_menu (名刺作成), text_decoration_menu
// (文字修飾), settings_menu (初期設定), help_menu (操作方法) and tool_panel (the
// drawing buttons); menu_entries puts their entries on the bar. "　　終了" is the
// window's own mnuExit_Click.
#include "app/init_param.h"
#include "app/initial_settings.h"
#include "app/paper_table.h"
#include "app/program_folders.h"
#include "app/startup_state.h"
#include "canvas/edit_hints.h"
#include "canvas/pane_gestures.h"
#include "document/document_session.h"
#include "document/page_host.h"
#include "document/unsaved_work.h"
#include "paint/view_state.h"
#include "text/text_settings.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QScrollBar;

namespace ramidoku {

class DialogPrinterSystem;
class PaintCopyWatch;
class FrmFont;
class LayoutParamWindow;
class FrmInit;
class FrmYousiSettei;
class PicOut;
class TablePanel;
class TablePanelHost;
class TextInPane;
class WidgetPrompter;

class FrmZel : public QMainWindow, public PageHost, public InitParamTarget {
    Q_OBJECT
public:
    // `prompter` answers every question the window's commands ask; without one the
    // window asks with its own dialogs.
    FrmZel(const ProgramFolders& folders, const StartupState& state, Prompter* prompter = nullptr,
           QWidget* parent = nullptr);
    ~FrmZel() override;

    DocumentSession& session();
    Prompter& prompter();
    TextInPane* txtIn() const;
    PicOut* picOut() const;
    ViewState& view();
    InitialSettings& initialSettings();
    PaperTable& paperTable();
    FrmYousiSettei* frmYousiSettei() const;
    // The settings dialog while it is open.
    FrmInit* frmInit() const;
    // The figure style new figures and pictures take (the initial settings' default).
    const ShapeStyle& figureStyle() const;
    EditPanel editPanel() const;

    // The paper dialog's suppression flag and how the last modal dialog was left.
    bool paperSuppress = false;
    int16_t DialogState = 0;
    const StartupState& startupState() const;
    const ProgramFolders& folders() const;
    LayoutParamWindow* layoutParamWindow() const;

    // The exit command: asks "終了しますか？" and ends the program on "はい".
    void mnuExit_Click();
    // Runs one command, ending the program in order when the command says so.
    void runCommand(const std::function<void()>& command);

    // The initial settings applied to the window (start-up, every close of the
    // settings dialog).
    void Set_InitParam();
    // Back to the normal (unmagnified) view.
    void SetNormalDisp();
    // The magnified view of `range` (pane pixels of the normal view), with its
    // scroll bars.
    void magnify(const QRect& range);
    // The hint label (lblHintMsg): `showHint` shows `text` undimmed,
    // `setHintText` changes only its words.
    void showHint(const QString& text);
    void setHintText(const QString& text);

    // The mouse work's mode and drag (pane device pixels).
    MouseMode mouseMode() const;
    const DragRect& dragRect() const;

    // The hints and modes: drawing hints for a drawing button (mode 0), edit mode
    // (mode 1) and edit mode with the hint label dimmed (mode 2).
    void enterDrawMode(DrawTool tool);
    void enterEditMode(bool dimHint = false);

    // The text settings as a layout reads them now.
    TextSettings textSettings() const;

    void cmdZoomLayout_Click(); // "拡大表示"

    // --- the edit panel ---
    int editStepOption() const;
    void txtIn_MouseUp(Qt::MouseButton button);
    bool replaceArmed() const;
    void cmdMsPaint_Click(); // "MS ペイント"

    // Where the window goes on every activation, for a screen of `screen` pixels
    // and `dpi` logical dots per inch.
    static QRect placementFor(const QRect& screen, double dpi);

    // PageHost
    bool isMagnified() const override;
    void returnToNormalView() override;
    void clearPane() override;
    // The full repaint, then the edit panel that matches the selection.
    void redrawPage() override;
    void showIdleHint() override;
    void clearHint() override;
    void applyPaper(const LayoutDocument& doc) override;
    void setPaperBackground(int32_t colour) override;
    void resetToolState() override;
    void setGridShown(bool shown) override;
    int32_t usablePaneHeight() const override;
    bool writeThumbnail(const QString& path, int longerSide) override;
    void writeFrameMarkers() override;
    void closeTablePanel() override;

    // InitParamTarget
    void setFontChoices(const QStringList& fonts) override;
    void setWritingDirection(bool vertical) override;
    void setFigureStyle(const ShapeStyle& style) override;
    void setGridCheck(bool shown) override;
    void setTextChoices(const TextChoiceValues& values) override;
    void setTextDefaults(int32_t textColour, int textPaneFontSize) override;
    PrinterSetup readCurrentPrinter(const PrinterSetup& live) override;
    void setSelectionColour(int32_t colour) override;

    // Whether the page changed since it was last saved or opened.
    bool pageChanged();
    // A new page made by `make` replaces the work on the page only after the
    // unsaved-work question; the new page counts as unchanged.
    void replacePage(const std::function<void()>& make);
    // The page as it stands counts as saved (after a save or a read).
    void markPageSaved();
    SavedPage& savedPage();
    // A document handed to the window from outside (the command line, a second
    // `ramidoku FILE.zed`): raised, the window opens it as "読み出し" would once
    // it is free, after the page is on screen and no dialog is open.
    void openDocumentFromOutside(const QString& path);

Q_SIGNALS:
    // The window has cleaned up after itself and the program should end.
    void programEnded();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Opens the "DEBUG" window with the layout parameter listing.
    void cmdShowLayoutParam_Click();
    // The pane's size for the paper and the window.
    void Get_LayoutArea();
    void Form_resize();
    // Back to the normal view, then the page repainted.
    void cmdNormalDisp_Click();
    // The paper label from the document's paper, then the pane's size.
    void Show_YousiSize();
    // Panel states 0-4: the frame of the state shown, its hint in lblHintMsg.
    void showEditPanel(EditPanel panel, const QString& hint = QString());

    // The mouse work on picOut (positions are pane device pixels).
    void picOut_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF pos);
    void picOut_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPointF pos);
    void picOut_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF pos);
    // The drawing button chosen and, for "図形", the figure of cboZukei.
    DrawChoice drawChoice() const;
    // The keys of the layout pane (Delete, Ctrl+Z/Ctrl+Y, the arrows); true when
    // the key was the pane's.
    bool picOut_KeyDown(int key, Qt::KeyboardModifiers shift);
    void Show_DrawHint(DrawTool tool);
    void Show_EditHint(EditPanel panel);

    // The text settings back into the controls; "自動/指定".
    void showTextSettings(const TextSettings& settings);
    void cmdMojiAutoSitei_Click();

    // The edit panel's buttons.
    void cmdEdit_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift);
    void cmdDelete_Click();
    void cmdReplace_Click();
    void cmdMojiColorChange_Click();
    void cmdFontChange_Click();
    void cmdZukeiChange_Click();
    void cmdGazouTrim_Click(); // "枠の形状、影"

    // The title bar: the program's caption after the document's name.
    void showTitle();
    void buildControls();
    void buildMenus();
    void load();
    void placeOnScreen();
    void firstPlacement();
    void runBatchJob();
    void cleanUp();
    // Closing waits while the paint program edits a copy in the work folder:
    // says so and returns true. An end forced by a failure does not wait.
    bool endWaitsForPaint();
    void addAccelerators();
    // At the first activation: a copy left by an abnormal end is offered, then
    // every step keeps a new one.
    void startRecoveryCopy();
    QWidget* buildEditArea(QWidget* parent);
    void buildEditFrames();
    QGroupBox* buildTextSettings(QWidget* parent);
    void clearTextSelectionLength();
    void scrollTo(int x, int y);
    void setEditingEnabled(bool enabled);
    void setTextColour(int32_t colour);
    void drawTextBlock(const DragRect& d, int selectedBefore);
    void drawFigure(const DragRect& d, Qt::MouseButton button, int selectedBefore);
    void drawPicture(const DragRect& d, int selectedBefore);
    // The code tool's drag (frm_zel_codes.cpp): frmCode, then the code in the frame.
    void drawCode(const DragRect& d, int selectedBefore);
    // A double-click on a code: frmCode with its kind and content, then the
    // changed code as one step. False when the selection is not one code.
    bool editSelectedCode();
    // Adds a drawn item as one undo step and repaints; without one, returns to edit mode.
    bool addDrawnItem(const std::optional<LayoutItem>& item, int selectedBefore);
    void drawTable(const DragRect& d, int selectedBefore);
    void buildTablePanel(QWidget* parent);
    // "表の編集" loaded from the table selected alone.
    void showTableFrame();
    void rangeSelect(const DragRect& d, Qt::MouseButton button, Qt::KeyboardModifiers shift);
    void moveByAltDrag(QPointF releasePos);
    // Either table panel is open: the pane's mouse work waits.
    bool tablePanelOpen() const;
    template <typename T> T* control(const QString& name) const;

    struct Private;
    std::unique_ptr<Private> d_;
    void openOutsideDocuments();
};

template <typename T> T* FrmZel::control(const QString& name) const
{
    // Only the window's own controls: a dialog open over the window may carry
    // controls of the same name.
    return centralWidget() ? centralWidget()->findChild<T*>(name) : nullptr;
}

} // namespace ramidoku
