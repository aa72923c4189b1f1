/*
 * Clears four work areas in turn, each on its own, so that a failure in one does not stop the
 * others. Results of the removals are ignored, and a folder goes only once it is empty.
 */
#include "app/exit_cleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ramidoku {
namespace {

void removeFiles(const QString& folder)
{
    QDir dir(folder);
    // Hidden and system files must be listed too, or one left behind would keep the folder from
    // being removed. Subfolders are not listed.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        dir.remove(name);
}

// Only an empty folder goes: anything a user or another program put there stays.
void removeFolder(const QString& folder) { QDir().rmdir(folder); }

} // namespace

void cleanUpAtExit(const ProgramFolders& folders, bool keepPictureWork)
{
    const QString work = folders.programWorkFolder();
    if (QFileInfo(work).isDir()) {
        QFile::remove(work + QStringLiteral("/ResizeDest.tmp"));
        QFile::remove(work + QStringLiteral("/ResizeSrc.tmp"));
        removeFolder(work);
    }

    const QString pictures = folders.pictureWorkFolder();
    if (!keepPictureWork && QFileInfo(pictures).isDir()) {
        removeFiles(pictures);
        removeFolder(pictures);
    }

    // Only this file goes; the crest folder stays.
    QFile::remove(folders.crestWorkFolder() + QStringLiteral("/Temp.jpg"));

    const QString relief = folders.reliefWorkFolder();
    if (QFileInfo(relief).isDir()) {
        removeFiles(relief);
        removeFolder(relief);
    }
}

} // namespace ramidoku
