/*
 * Builds an ordered, bounded list of folders and tests each in turn until one holds the crest
 * folder. An explicit root comes first, so it wins over mounted volumes. Nothing is kept between
 * calls: the file system is read afresh, so a volume mounted meanwhile can be found by the next
 * call.
 */
#include "crest/crest_medium.h"

#include <QDir>
#include <QFileInfo>

namespace ramidoku {
namespace {

// A folder that does not exist lists nothing, so a missing mount base simply adds no roots.
QStringList subfolders(const QString& folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    QStringList paths;
    for (const QString& name : names)
        paths.append(dir.absoluteFilePath(name));
    return paths;
}

// Windows looked the folder up without regard to case; a FAT volume mounted on
// Linux may show it in whatever case it was written, so the exact spelling is
// preferred and any other casing accepted.
QString mediumFolderIn(const QString& root)
{
    const QDir dir(root);
    if (QFileInfo(dir.filePath(kCrestMediumFolder)).isDir())
        return dir.absoluteFilePath(kCrestMediumFolder);
    // If several other casings exist side by side, the first in name order wins.
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& name : names)
        if (name.compare(kCrestMediumFolder, Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(name);
    return {};
}

} // namespace

QList<CrestMountBase> defaultCrestMountBases()
{
    return {{QStringLiteral("/media"), true}, {QStringLiteral("/run/media"), true}, {QStringLiteral("/mnt"), false}};
}

QStringList crestCandidateRoots(const QString& crestRoot, const QList<CrestMountBase>& mountBases)
{
    QStringList roots;
    auto add = [&roots](const QString& path) {
        // Tested before appending: the 20th root is still taken, the 21st refused, and false tells
        // the loops below to stop.
        if (roots.size() >= kCrestMaxCandidateRoots)
            return false;
        roots.append(path);
        return true;
    };
    if (!crestRoot.isEmpty() && QFileInfo(crestRoot).isDir())
        add(QDir(crestRoot).absolutePath());
    for (const CrestMountBase& base : mountBases) {
        for (const QString& child : subfolders(base.folder)) {
            if (!add(child))
                return roots;
            if (!base.userFolders)
                continue;
            for (const QString& volume : subfolders(child))
                if (!add(volume))
                    return roots;
        }
    }
    return roots;
}

QString QCR_GetDrivePath(const QString& crestRoot, const QList<CrestMountBase>& mountBases)
{
    const QStringList roots = crestCandidateRoots(crestRoot, mountBases);
    // Same test as in crestCandidateRoots, so index 0 is known to be the explicit root. Without
    // it, a mounted folder that came first and was itself named MStks would be returned.
    const bool explicitRoot = !crestRoot.isEmpty() && QFileInfo(crestRoot).isDir();
    for (qsizetype i = 0; i < roots.size(); ++i) {
        QString found = mediumFolderIn(roots[i]);
        // The explicit root may name the crest folder itself.
        if (found.isEmpty() && i == 0 && explicitRoot
            && QFileInfo(roots[i]).fileName().compare(kCrestMediumFolder, Qt::CaseInsensitive) == 0)
            found = roots[i];
        if (!found.isEmpty())
            return QDir::cleanPath(found) + u'/';
    }
    return {};
}

} // namespace ramidoku
