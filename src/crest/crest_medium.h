#pragma once
// Finding the crest medium: a mounted volume whose root holds the folder
// "MStks". Linux has no drive letters, so the roots looked at are the volumes
// under the usual mount folders, after a crest root the user named explicitly.
#include <QList>
#include <QString>
#include <QStringList>

namespace ramidoku {

inline const QString kCrestMediumFolder = QStringLiteral("MStks");

// Only this many candidate roots are looked at, as only so many drives were.
inline constexpr int kCrestMaxCandidateRoots = 20;

// A folder under which volumes are mounted. With `userFolders` the volumes may
// also sit one level down, in a folder per user (/media/USER/VOLUME).
struct CrestMountBase {
    QString folder;
    bool userFolders = false;
};

// /media and /run/media (with user folders) and /mnt.
QList<CrestMountBase> defaultCrestMountBases();

// The roots looked at, in order: the explicit crest root when it is a folder,
// then the folders under each mount base (sorted by name; a user folder is
// followed by the volumes inside it). At most kCrestMaxCandidateRoots.
QStringList crestCandidateRoots(const QString& crestRoot, const QList<CrestMountBase>& mountBases);

// The crest drive path: the first candidate root holding a folder "MStks"
// (or, for the explicit root, being that folder itself), as an absolute path
// ending in "/". Empty when no candidate holds one.
QString QCR_GetDrivePath(const QString& crestRoot = QString(),
                         const QList<CrestMountBase>& mountBases = defaultCrestMountBases());

} // namespace ramidoku
