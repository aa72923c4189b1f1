#pragma once
// The temporary work of one run outside the program folder: a private folder
// "PREFIX-XXXXXX" in the system's temporary folder that goes when the run ends,
// held locked while the run lasts, so that the next run can tell the folders
// of killed runs (which it removes) from those of runs still going (which it
// leaves alone). Only this user's folders of this program are ever removed.
#include "document/atomic_file.h"

#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace ramidoku {

class WorkFolder {
public:
    // Sweeps what killed runs left under the same prefix, then makes the folder.
    explicit WorkFolder(const QString& prefix);
    bool isValid() const { return dir_.isValid() && lock_ && lock_->isLocked(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    std::optional<WorkFileLock> lock_;
};

// Removes the work folders "PREFIX-XXXXXX" in `parent` that belong to this user,
// are real folders (not links) and whose run no longer holds them. Also removes
// the lone work files "PREFIX-XXXXXX.EXT" (a print run's PDF) that no run holds.
void removeStaleWorkFolders(const QString& parent, const QString& prefix);

} // namespace ramidoku
