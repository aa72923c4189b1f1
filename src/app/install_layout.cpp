#include "app/install_layout.h"

#include "app/program_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifndef RAMIDOKU_DATA_FROM_BIN
#define RAMIDOKU_DATA_FROM_BIN "../share/ramidoku"
#endif

namespace ramidoku {
namespace {

// What a program folder is made of. Only these are copied: the shipped data
// may share its folder with the user's own (an install into ~/.local puts it
// in ~/.local/share/ramidoku, the user data folder, with the program folder
// itself inside).
const QStringList kShippedEntries = {QStringLiteral("InitRef.zei"), QStringLiteral("InitSetupRef"),
                                     QStringLiteral("TableStyleRef"), QStringLiteral("LayoutData")};

// Read where they lie in the shipped data instead of being copied.
bool readInPlace(const QString& relative)
{
    return relative == QStringLiteral("LayoutData/用紙定義/ramidoku-templates.xml")
           || relative == QStringLiteral("LayoutData/用紙定義/LibreOffice")
           || relative.startsWith(QStringLiteral("LayoutData/用紙定義/LibreOffice/"));
}

bool copyEntry(const QString& from, const QString& to, const QString& entry, QString* error)
{
    const QDir source(from);
    const QString top = from + u'/' + entry;
    if (QFileInfo(top).isFile()) {
        const bool ok = QFile::copy(top, to + u'/' + entry)
                        && QFile::setPermissions(to + u'/' + entry, QFile::permissions(top) | QFileDevice::WriteOwner);
        if (!ok && error)
            *error = QStringLiteral("cannot copy %1").arg(top);
        return ok;
    }
    if (!QFileInfo(top).isDir())
        return true;
    QDir().mkpath(to + u'/' + entry);
    QDirIterator it(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = source.relativeFilePath(path);
        if (readInPlace(relative) || info.isSymLink())
            continue;
        const QString target = to + u'/' + relative;
        bool ok = true;
        if (info.isDir()) {
            ok = QDir().mkpath(target);
        } else if (info.isFile()) {
            ok = QDir().mkpath(QFileInfo(target).absolutePath()) && QFile::copy(path, target);
            // The copy keeps the shipped file's mode; the user must be able to
            // change their own settings and templates.
            ok = ok && QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        }
        if (!ok) {
            if (error)
                *error = QStringLiteral("cannot copy %1 to %2").arg(path, target);
            return false;
        }
    }
    return true;
}

} // namespace

InstallLayout installLayoutFor(const QString& executableFolder)
{
    InstallLayout layout;
    layout.executableFolder = QDir::cleanPath(executableFolder);
    const QString shipped = QDir::cleanPath(layout.executableFolder + u'/' + QStringLiteral(RAMIDOKU_DATA_FROM_BIN));
    layout.installed = QFileInfo(shipped).isDir();
    layout.shippedData = layout.installed ? shipped : layout.executableFolder;
    return layout;
}

InstallLayout currentInstallLayout() { return installLayoutFor(QCoreApplication::applicationDirPath()); }

QString shippedDataFolder() { return currentInstallLayout().shippedData; }

QString installedProgramFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/ramidoku/home");
}

bool makeProgramFolder(const QString& folder, const QString& shippedData, QString* error)
{
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(parent);
        return false;
    }
    QTemporaryDir work(parent + QStringLiteral("/home.~ramidoku-XXXXXX"));
    if (!work.isValid()) {
        if (error)
            *error = QStringLiteral("cannot create a folder in %1").arg(parent);
        return false;
    }
    for (const QString& entry : kShippedEntries)
        if (!copyEntry(shippedData, work.path(), entry, error))
            return false;
    // The work folder was made private; the program folder is an ordinary one.
    QFile::setPermissions(work.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                           | QFileDevice::ExeOther);
    if (QDir().rename(work.path(), folder)) {
        work.setAutoRemove(false);
        return true;
    }
    // Another first start put its copy in place first: that one is used.
    if (QFileInfo(folder).isDir())
        return true;
    if (error)
        *error = QStringLiteral("cannot create %1").arg(folder);
    return false;
}

QString chooseProgramFolder(const QString& homeOption, const QString& environmentHome, const InstallLayout& layout)
{
    if (!homeOption.isEmpty() || !environmentHome.isEmpty() || !layout.installed)
        return ProgramFolders::resolveRoot(homeOption, environmentHome, layout.executableFolder);
    const QString folder = installedProgramFolder();
    makeProgramFolder(folder, layout.shippedData);
    return folder;
}

} // namespace ramidoku
