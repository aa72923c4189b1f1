#include "app/program_start.h"

#include "document/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace ramidoku {
namespace {

bool isFolder(const QString& path) { return QFileInfo(path).isDir(); }

// A required folder is either there or made from its shipped reference copy.
bool ensureFromReference(const QString& folder, const QString& reference)
{
    if (isFolder(folder))
        return true;
    if (!isFolder(reference))
        return false;
    return QDir().rename(reference, folder) && isFolder(folder);
}

bool holdsAnyFile(const QString& folder)
{
    return !QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

} // namespace

QString systemUserDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return folder;
}

bool checkRequiredFolders(const ProgramFolders& folders)
{
    // Both reference copies are put in place even when the first is missing, so a
    // reinstall that restores one of them is not undone by the other.
    const bool settings = ensureFromReference(folders.settingsFolder(), folders.settingsReferenceFolder());
    const bool styles = ensureFromReference(folders.tableStyleFolder(), folders.tableStyleReferenceFolder());
    return settings && styles && holdsAnyFile(folders.tableStyleFolder());
}

bool isPrintTempName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^ZEL[A-Za-z0-9]{6}\\.tmp$"));
    return pattern.match(fileName).hasMatch();
}

void deleteLeftoverTmpFiles(const QString& documentFolder)
{
    // Only the print-data files this program makes, and none that a running
    // ramidoku-cli still holds: a user's own ".tmp" file in the library is theirs.
    if (QFileInfo(documentFolder).isSymLink())
        return;
    QDir dir(documentFolder);
    for (const QString& name : dir.entryList({QStringLiteral("ZEL*.tmp")}, QDir::Files | QDir::NoSymLinks)) {
        if (isPrintTempName(name))
            removeUnusedWorkFile(dir.filePath(name));
    }
}

void sweepInterruptedSaves(const ProgramFolders& folders)
{
    // A work file found now belongs to a run that was killed between writing it
    // and putting it in place (the file it was to replace is still whole beside
    // it), or to a ramidoku-cli writing right now, which holds it locked.
    for (const QString& folder : {folders.settingsFolder(), folders.tableStyleFolder(), folders.pictureCopyFolder(),
                                  folders.pageExportFolder(), folders.crestWorkFolder(), folders.documentFolder()})
        removeInterruptedSaves(folder);
    if (QFileInfo(folders.documentFolder()).isSymLink())
        return;
    const QDir documents(folders.documentFolder());
    for (const QString& category : documents.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        removeInterruptedSaves(documents.filePath(category));
}

QString createPrintTempFile(const QString& folder)
{
    // The ".tmp" ending lets the next start sweep the file away with the other
    // leftovers.
    QTemporaryFile file(folder + QStringLiteral("/ZELXXXXXX.tmp"));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    const QString name = QFileInfo(file.fileName()).absoluteFilePath();
    file.close();
    return name;
}

ProgramStart::ProgramStart(const ProgramFolders& folders, Prompter& prompter) : folders_(folders), prompter_(prompter)
{}

ProgramStart::~ProgramStart() = default;

bool ProgramStart::lockInstance(const QString& userDataFolder)
{
    // The lock lives in the user data folder; without that folder there is nothing
    // to lock and the data folder check below ends the start anyway.
    if (userDataFolder.isEmpty() || !QDir().mkpath(userDataFolder))
        return true;
    auto lock = std::make_unique<QLockFile>(userDataFolder + QStringLiteral("/ramidoku.lock"));
    // A lock left by a crashed run is recognised by its dead process and taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    lock_ = std::move(lock);
    return true;
}

StartResult ProgramStart::run(const QString& commandLine, const QString& userDataFolder, const QString& documentPath)
{
    state_ = StartupState::fromCommandLine(commandLine);
    state_.DocumentPath = documentPath;

    if (!lockInstance(userDataFolder)) {
        if (!documentPath.isEmpty() && handToRunningInstance(instanceSocketName(userDataFolder), documentPath))
            return StartResult::HandedOver;
        prompter_.messageBox(kAlreadyRunningMessage);
        return StartResult::AlreadyRunning;
    }
    if (lock_) {
        auto server = std::make_unique<InstanceServer>();
        if (server->listen(instanceSocketName(userDataFolder)))
            server_ = std::move(server);
    }

    if (userDataFolder.isEmpty() || !QDir().mkpath(userDataFolder)) {
        prompter_.messageBox(kNoDataFolderMessage);
        return StartResult::NoDataFolder;
    }
    folders_.setUserDataFolder(userDataFolder);
    QDir().mkpath(folders_.userTempFolder());

    if (!checkRequiredFolders(folders_)) {
        // Said with the folder, so a wrong --home or RAMIDOKU_HOME shows itself.
        prompter_.messageBox(kFilesMissingMessage + u'\n' + QDir::toNativeSeparators(folders_.root()));
        return StartResult::FilesMissing;
    }

    QDir().mkpath(folders_.documentFolder());
    sweepInterruptedSaves(folders_);
    return StartResult::Ready;
}

} // namespace ramidoku
