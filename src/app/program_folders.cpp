/*
 * Picks the program root and normalises it purely as text, without checking that the folder
 * exists.
 */
#include "app/program_folders.h"

#include <QDir>

namespace ramidoku {

ProgramFolders::ProgramFolders(const QString& root)
{
    // A trailing "/" would double up in every joined path.
    root_ = QDir::cleanPath(root);
}

QString ProgramFolders::resolveRoot(const QString& homeOption, const QString& environmentHome,
                                    const QString& executableFolder)
{
    const QString chosen = !homeOption.isEmpty()        ? homeOption
                           : !environmentHome.isEmpty() ? environmentHome
                                                        : executableFolder;
    // A relative choice is taken from the current directory: "../r/" chosen in /srv/a gives
    // "/srv/r".
    return QDir::cleanPath(QDir(chosen).absolutePath());
}

} // namespace ramidoku
