#pragma once
// Start-up before the main window opens: one instance per user, the per-user data
// folder, the folders the program cannot run without, and the work files of the
// document folder. Every refusal is told through the Prompter, so the sequence
// runs the same in the window and in tests.
#include "app/instance_channel.h"
#include "app/program_folders.h"
#include "app/startup_state.h"
#include "platform/prompter.h"

#include <QString>
#include <memory>

class QLockFile;

namespace ramidoku {

inline const QString kAlreadyRunningMessage = QStringLiteral("既に起動しています。タスクバーを確認して下さい。");
inline const QString kNoDataFolderMessage = QStringLiteral("Windowsのデータパスがないため、終了します");
inline const QString kFilesMissingMessage
    = QStringLiteral("必要なファイルが削除されています\nインストールをやり直してください。");

// HandedOver: another instance was running and took the document to open.
enum class StartResult { Ready, AlreadyRunning, HandedOver, NoDataFolder, FilesMissing };

// The per-user data folder the system offers, created when missing; empty when the
// system has none or it cannot be created.
QString systemUserDataFolder();

// Puts the reference copies shipped as "InitSetupRef" and "TableStyleRef" in place
// on the first start. False when a required folder is missing without a reference
// copy, or the table style folder holds no file.
bool checkRequiredFolders(const ProgramFolders& folders);

// Removes the work files of saves an earlier run was killed in the middle of
// ("NAME.~ramidoku-XXXXXX" beside the file being replaced) from the program's
// data folders and the document categories. Only such regular files are removed,
// never through a linked folder, and never one another process holds locked.
void sweepInterruptedSaves(const ProgramFolders& folders);

// Removes the print-data files ("ZELxxxxxx.tmp") an earlier run left in the
// document folder; other ".tmp" files are the user's.
void deleteLeftoverTmpFiles(const QString& documentFolder);

// Creates an empty, uniquely named "ZEL….tmp" file in `folder` that stays on disk;
// returns its full path, or an empty string when it could not be made.
QString createPrintTempFile(const QString& folder);

class ProgramStart {
public:
    ProgramStart(const ProgramFolders& folders, Prompter& prompter);
    ~ProgramStart();
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    // Reads the command line, refuses a second instance, takes the user data
    // folder (`userDataFolder` as the system gave it, empty when it gave none),
    // checks the required folders and creates the document folder. Anything but
    // Ready has been reported and means the program ends. The instance lock is
    // held for as long as this object lives, and so is the door later starts
    // hand their documents through (`instanceServer`). A second start with a
    // `documentPath` hands it to the running instance instead of refusing.
    StartResult run(const QString& commandLine, const QString& userDataFolder, const QString& documentPath = QString());
    // The door of the running instance; null until run() took the lock, or
    // when the socket could not be made (later starts are then refused).
    InstanceServer* instanceServer() const { return server_.get(); }

    StartupState& state() { return state_; }
    const StartupState& state() const { return state_; }
    const ProgramFolders& folders() const { return folders_; }

private:
    bool lockInstance(const QString& userDataFolder);

    ProgramFolders folders_;
    Prompter& prompter_;
    StartupState state_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<InstanceServer> server_;
};

} // namespace ramidoku
