#pragma once
// `frmZel`, the main window: the text pane, the layout pane, the tool options,
// the setting lists and the menus. It reads its controls, calls the commands of
// the layers below and shows the result; the commands hold the logic.
#include "app/program_folders.h"
#include "app/startup_state.h"
#include "document/document_session.h"
#include "document/page_host.h"
#include "ui/layout_param_window.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QMenu;

namespace ramidoku {

class TextInPane;
class WidgetPrompter;

class FrmZel : public QMainWindow, public PageHost {
    Q_OBJECT
public:
    // `prompter` answers every question the window's commands ask; without one the
    // window asks with its own dialogs.
    FrmZel(const ProgramFolders& folders, const StartupState& state, Prompter* prompter = nullptr,
           QWidget* parent = nullptr);
    ~FrmZel() override;

    DocumentSession& session() { return *session_; }
    Prompter& prompter() { return *prompter_; }
    TextInPane* txtIn() const { return txtIn_; }
    QWidget* picOut() const { return picOut_; }
    const StartupState& startupState() const { return state_; }
    const ProgramFolders& folders() const { return folders_; }
    LayoutParamWindow* layoutParamWindow() const { return paramWindow_; }

    // The exit command: asks "終了しますか？" and ends the program on "はい".
    void mnuExit_Click();
    // Opens the "DEBUG" window with the layout parameter listing.
    void cmdShowLayoutParam_Click();
    // Runs one command, ending the program in order when the command says so.
    void runCommand(const std::function<void()>& command);
    // What a menu entry shows whose feature is not built yet.
    void featureNotYetAvailable();

    // Where the window goes on every activation, for a screen of `screen` pixels
    // and `dpi` logical dots per inch.
    static QRect placementFor(const QRect& screen, double dpi);

    // PageHost
    void clearPane() override;
    void redrawPage() override;
    void showIdleHint() override;
    void clearHint() override;
    void setPaperBackground(int32_t colour) override;
    int32_t usablePaneHeight() const override;
    bool writeThumbnail(const QString& path, int longerSide) override;

Q_SIGNALS:
    // The window has cleaned up after itself and the program should end.
    void programEnded();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void buildMenus();
    void load();
    void placeOnScreen();
    void onFirstActivation();
    void runBatchJob();
    void cleanUp();
    void clearTextSelectionLength();
    QAction* addEntry(QMenu* menu, const QString& name, const QString& caption,
                      const std::function<void()>& command);

    ProgramFolders folders_;
    StartupState state_;
    std::unique_ptr<WidgetPrompter> ownPrompter_;
    Prompter* prompter_;
    TextInPane* txtIn_ = nullptr;
    QWidget* picOut_ = nullptr;
    QLabel* lblHintMsg_ = nullptr;
    QLabel* lblCurYousiSize_ = nullptr;
    std::unique_ptr<DocumentSession> session_;
    QPointer<LayoutParamWindow> paramWindow_;
    QString helpFile_;
    bool showToolTips_ = true;
    bool ended_ = false;
};

} // namespace ramidoku
