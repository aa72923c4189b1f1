/*
 * Gives a run its own temporary folder and clears away those that ended runs left behind. The
 * constructor sweeps the temp directory first, then makes its folder and locks a file inside it.
 * That lock tells a live folder from a dead one: a later sweep deletes a folder only when it can
 * take the lock itself, or when an old folder has none.
 */
#include "document/work_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace ramidoku {
namespace {

QString lockName() { return QStringLiteral(".lock"); }

bool ownedFolder(const QString& path)
{
    // lstat does not follow links, so a symbolic link to a directory fails the S_ISDIR test and
    // its target is left alone.
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

} // namespace

WorkFolder::WorkFolder(const QString& prefix)
    : dir_((removeStaleWorkFolders(QDir::tempPath(), prefix),
            QDir::tempPath() + u'/' + prefix + QStringLiteral("-XXXXXX")))
{
    // Without a folder there is nowhere to put a lock, so lock_ stays empty.
    if (!dir_.isValid())
        return;
    lock_.emplace(dir_.filePath(lockName()));
}

void removeStaleWorkFolders(const QString& parent, const QString& prefix)
{
    const QRegularExpression folderName(u'^' + QRegularExpression::escape(prefix) + QStringLiteral("-[A-Za-z0-9]{6}$"));
    const QRegularExpression fileName(u'^' + QRegularExpression::escape(prefix)
                                      + QStringLiteral("-[A-Za-z0-9]{6}\\.[a-z]{1,4}$"));
    const QDir dir(parent);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString path = dir.filePath(name);
        if (fileName.match(name).hasMatch()) {
            removeUnusedWorkFile(path);
            continue;
        }
        if (!folderName.match(name).hasMatch() || !ownedFolder(path))
            continue;
        // A folder without its lock is one whose run died as it was made, or is
        // being made right now: only an old one goes.
        const QString lockPath = path + u'/' + lockName();
        if (!QFileInfo::exists(lockPath)) {
            if (QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()) > 600)
                QDir(path).removeRecursively();
            continue;
        }
        // The probe stays in scope through the removal, so the lock is held while the folder goes.
        const WorkFileLock probe(lockPath);
        if (probe.isLocked())
            QDir(path).removeRecursively();
    }
}

} // namespace ramidoku
