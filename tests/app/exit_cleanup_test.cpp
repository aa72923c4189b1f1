/*
 * Checks which files and folders cleanUpAtExit removes. The tests build a program folder tree
 * inside a temporary home, run the cleanup once and then look at what is left on disk. Between
 * them they cover a normal exit, folders that cannot be emptied, and a home where nothing was ever
 * made.
 */
#include "app/exit_cleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ramidoku;

namespace {

// Creates a one-byte file; its folder must exist already. A failed ASSERT here leaves this helper
// but not the calling test.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

bool exists(const QString& p) { return QFileInfo::exists(p); }

} // namespace

TEST(ExitCleanup, RemovesWorkFilesAndTheirFolders)
{
    QTemporaryDir home;
    const ProgramFolders f(home.path());
    for (const QString& d :
         {f.programWorkFolder(), f.pictureWorkFolder(), f.crestWorkFolder(), f.reliefWorkFolder(), f.documentFolder()})
        QDir().mkpath(d);
    touch(f.programWorkFolder() + QStringLiteral("/ResizeDest.tmp"));
    touch(f.programWorkFolder() + QStringLiteral("/ResizeSrc.tmp"));
    touch(f.pictureWorkFolder() + QStringLiteral("/a.bmp"));
    touch(f.pictureWorkFolder() + QStringLiteral("/b.jpg"));
    touch(f.crestWorkFolder() + QStringLiteral("/Temp.jpg"));
    // Unlike Temp.jpg this file must survive, so the crest work folder stays as well.
    touch(f.crestWorkFolder() + QStringLiteral("/other.dat"));
    touch(f.reliefWorkFolder() + QStringLiteral("/RG1.RBM"));
    touch(f.reliefWorkFolder() + QStringLiteral("/RG2.RBM"));
    // A document the user saved, which the cleanup must leave alone.
    touch(f.documentFolder() + QStringLiteral("/a.zed"));

    cleanUpAtExit(f);

    EXPECT_FALSE(exists(f.programWorkFolder()));
    EXPECT_FALSE(exists(f.pictureWorkFolder()));
    EXPECT_FALSE(exists(f.crestWorkFolder() + QStringLiteral("/Temp.jpg")));
    EXPECT_TRUE(exists(f.crestWorkFolder() + QStringLiteral("/other.dat")));
    EXPECT_FALSE(exists(f.reliefWorkFolder()));
    EXPECT_TRUE(exists(f.documentFolder() + QStringLiteral("/a.zed")));
}

TEST(ExitCleanup, PassesOverWhatCannotBeRemoved)
{
    QTemporaryDir home;
    const ProgramFolders f(home.path());
    // A stranger's file keeps the program work folder; the later steps still run.
    QDir().mkpath(f.programWorkFolder());
    touch(f.programWorkFolder() + QStringLiteral("/ResizeSrc.tmp"));
    touch(f.programWorkFolder() + QStringLiteral("/user-note.txt"));
    // A sub-folder keeps the picture work folder, but its files still go.
    QDir().mkpath(f.pictureWorkFolder() + QStringLiteral("/sub"));
    touch(f.pictureWorkFolder() + QStringLiteral("/p.bmp"));
    QDir().mkpath(f.reliefWorkFolder());
    touch(f.reliefWorkFolder() + QStringLiteral("/RG1.RBM"));

    cleanUpAtExit(f);

    // The known work file goes although the file beside it keeps the folder from being removed.
    EXPECT_FALSE(exists(f.programWorkFolder() + QStringLiteral("/ResizeSrc.tmp")));
    EXPECT_TRUE(exists(f.programWorkFolder() + QStringLiteral("/user-note.txt")));
    EXPECT_FALSE(exists(f.pictureWorkFolder() + QStringLiteral("/p.bmp")));
    EXPECT_TRUE(exists(f.pictureWorkFolder() + QStringLiteral("/sub")));
    EXPECT_FALSE(exists(f.reliefWorkFolder()));
}

TEST(ExitCleanup, NothingThereIsFine)
{
    QTemporaryDir home;
    const ProgramFolders f(home.path());
    cleanUpAtExit(f);
    // The home must still be empty: cleaning up may not create the folders it looks for.
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}
