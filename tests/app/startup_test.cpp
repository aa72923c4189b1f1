/*
 * Exercises a program start from the command line to the running state, and the cleaning up of
 * files that earlier runs left behind. The launch arguments are split into a home folder and a
 * remaining command line, the home folder fixes the paths of the program's other folders, and
 * ProgramStart then checks or creates those folders and refuses a second instance. The remaining
 * command line decides whether the start is a batch job. The clean-up tests put wanted and
 * unwanted files side by side, since deleting a user's file would be worse than leaving a work
 * file. Real files in temporary folders are used throughout, with a fake prompter recording the
 * messages.
 */
#include "app/launch_options.h"
#include "app/program_folders.h"
#include "app/program_start.h"
#include "app/startup_state.h"
#include "document/atomic_file.h"
#include "support/fake_prompter.h"
#include "support/case_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ramidoku;
using ramidoku::testing::FakePrompter;

namespace {

// ASSERT_TRUE can only be used in a function returning void, and it ends this helper, not the
// calling test. The file is closed when f goes out of scope, so the bytes are on disk when the
// helper returns.
void touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A program folder as the build stages it: reference copies only.
struct FreshInstall {
    // home must stay above folders, whose initialiser takes its path. Both temporary folders are
    // deleted with the struct, so it has to outlive the starts that use it.
    QTemporaryDir home;
    QTemporaryDir userData;
    ProgramFolders folders{home.path()};

    FreshInstall()
    {
        QDir().mkpath(folders.settingsReferenceFolder());
        QDir().mkpath(folders.tableStyleReferenceFolder());
        // The style folder needs a file in it: a start refuses when the folder is there but holds
        // none.
        touch(folders.tableStyleReferenceFolder() + QStringLiteral("/初期設定スタイル.dat"));
    }
};

} // namespace

TEST(LaunchOptions, HomeIsTakenOffTheCommandLine)
{
    // The option and its value are taken out, and the remaining arguments are joined with single
    // spaces.
    LaunchOptions o = parseLaunchArguments({QStringLiteral("--home"), QStringLiteral("/tmp/x"),
                                            QStringLiteral("Vevizu"), QStringLiteral("P"), QStringLiteral("A")});
    EXPECT_EQ(o.home, QStringLiteral("/tmp/x"));
    EXPECT_EQ(o.commandLine, QStringLiteral("Vevizu P A"));
    EXPECT_TRUE(o.error.isEmpty());

    // The form with an equals sign works too, and the option may stand between other arguments
    // without disturbing their order.
    o = parseLaunchArguments({QStringLiteral("a"), QStringLiteral("--home=/srv/r"), QStringLiteral("b")});
    EXPECT_EQ(o.home, QStringLiteral("/srv/r"));
    EXPECT_EQ(o.commandLine, QStringLiteral("a b"));

    // A bare "--" ends the options and is itself dropped. The "--home" after it is ordinary text,
    // so no home folder is set.
    o = parseLaunchArguments({QStringLiteral("--"), QStringLiteral("--home"), QStringLiteral("x")});
    EXPECT_TRUE(o.home.isEmpty());
    EXPECT_EQ(o.commandLine, QStringLiteral("--home x"));

    // The option without a value sets error. Having no arguments at all is fine and leaves an
    // empty command line.
    EXPECT_FALSE(parseLaunchArguments({QStringLiteral("--home")}).error.isEmpty());
    EXPECT_TRUE(parseLaunchArguments({}).commandLine.isEmpty());
}

TEST(ProgramFolders, RootPrecedenceAndNames)
{
    // The first argument that is not empty wins, in the order given, and a slash at the end is
    // removed: "/c/" gives "/c".
    EXPECT_EQ(ProgramFolders::resolveRoot(QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")),
              QStringLiteral("/a"));
    EXPECT_EQ(ProgramFolders::resolveRoot(QString(), QStringLiteral("/b"), QStringLiteral("/c")), QStringLiteral("/b"));
    EXPECT_EQ(ProgramFolders::resolveRoot(QString(), QString(), QStringLiteral("/c/")), QStringLiteral("/c"));

    // The trailing slash is dropped here as well, otherwise the joined paths below would contain a
    // double slash.
    ProgramFolders f(QStringLiteral("/opt/ramidoku/"));
    EXPECT_EQ(f.settingsFolder(), QStringLiteral("/opt/ramidoku/InitSetup"));
    EXPECT_EQ(f.tableStyleFolder(), QStringLiteral("/opt/ramidoku/TableStyle"));
    EXPECT_EQ(f.documentFolder(), QStringLiteral("/opt/ramidoku/LayoutData"));
    EXPECT_EQ(f.pictureCopyFolder(), QStringLiteral("/opt/ramidoku/EnGazou"));
    EXPECT_EQ(f.reliefWorkFolder(), QStringLiteral("/opt/ramidoku/ZELtemp"));
    EXPECT_EQ(f.crestWorkFolder(), QStringLiteral("/opt/ramidoku/ZelTempK"));
    EXPECT_EQ(f.programWorkFolder(), QStringLiteral("/opt/ramidoku/Temp"));
    EXPECT_EQ(f.pictureWorkFolder(), QStringLiteral("/opt/ramidoku/GazouTmp"));
    EXPECT_EQ(f.pageExportFolder(), QStringLiteral("/opt/ramidoku/文書出力"));
    EXPECT_EQ(f.fontFolder(), QStringLiteral("/opt/ramidoku/ZELFont"));
    // The user's Temp folder lies under the user data folder, not under the program root, so it is
    // set separately. It is a different folder from programWorkFolder, which also ends in Temp.
    f.setUserDataFolder(QStringLiteral("/home/u/.local/share/ramidoku"));
    EXPECT_EQ(f.userTempFolder(), QStringLiteral("/home/u/.local/share/ramidoku/Temp"));
}

struct BatchCase {
    const char* commandLine;
    bool batch;
};

class BatchModeTest : public ::testing::TestWithParam<BatchCase> {};

// The match is case-sensitive and starts at the first character, so a leading space or other
// capitals prevent it. Nothing has to follow the word or separate it from what does: "VevizuXYZ"
// counts too.
TEST_P(BatchModeTest, OnlyTheExactPrefixStartsTheBatchJob)
{
    const StartupState s = StartupState::fromCommandLine(QString::fromUtf8(GetParam().commandLine));
    EXPECT_EQ(s.BatchMode, GetParam().batch);
    // BatchPending starts out true even when the line is not a batch job, so it says nothing
    // without BatchMode.
    EXPECT_TRUE(s.BatchPending);
    EXPECT_EQ(s.CommandLine, QString::fromUtf8(GetParam().commandLine));
}

// GoogleTest needs parameter names that are unique and made of letters, digits and underscores.
// Command lines with spaces, or an empty one, cannot serve as they are, so caseNames makes the
// names from them.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BatchModeTest,
    ::testing::Values(BatchCase{"Vevizu P A", true}, BatchCase{"Vevizu", true}, BatchCase{"VevizuXYZ", true},
                      BatchCase{"vevizu P A", false}, BatchCase{"VEVIZU P A", false}, BatchCase{" Vevizu", false},
                      BatchCase{"Veviz", false}, BatchCase{"", false}),
    ramidoku::testing::caseNames<BatchCase>([](const BatchCase& c) { return QString::fromUtf8(c.commandLine); }));

TEST(StartupState, LineHeadProhibitedHoldsItsTenCharacters)
{
    const StartupState s;
    // The lists are compared element by element, so the order of the characters counts as well as
    // the set.
    const QStringList expected = {
        QStringLiteral("、"), QStringLiteral("。"), QStringLiteral("）"), QStringLiteral("」"), QStringLiteral("｝"),
        QStringLiteral("？"), QStringLiteral("！"), QStringLiteral("’"),  QStringLiteral("，"), QStringLiteral("．")};
    EXPECT_EQ(s.LineHeadProhibited, expected);
}

TEST(ProgramStart, FirstStartRenamesReferenceFoldersSecondFindsThemDirectly)
{
    FreshInstall inst;
    {
        FakePrompter ask;
        // The inner block ends this start before the second one. While it lived, the second would
        // be refused as already running.
        ProgramStart start(inst.folders, ask);
        ASSERT_EQ(start.run(QString(), inst.userData.path()), StartResult::Ready);
        EXPECT_TRUE(ask.shown.isEmpty());
    }
    EXPECT_TRUE(QFileInfo(inst.folders.settingsFolder()).isDir());
    EXPECT_TRUE(QFileInfo(inst.folders.tableStyleFolder()).isDir());
    // The reference folders are gone because they were renamed, not copied. The style file below
    // is found under the new name for the same reason.
    EXPECT_FALSE(QFileInfo::exists(inst.folders.settingsReferenceFolder()));
    EXPECT_FALSE(QFileInfo::exists(inst.folders.tableStyleReferenceFolder()));
    EXPECT_TRUE(QFileInfo::exists(inst.folders.tableStyleFolder() + QStringLiteral("/初期設定スタイル.dat")));
    // Neither of these two folders was part of the installation, so the start itself has made
    // them.
    EXPECT_TRUE(QFileInfo(inst.folders.documentFolder()).isDir());
    EXPECT_TRUE(QFileInfo(inst.userData.path() + QStringLiteral("/Temp")).isDir());

    // The second start finds the folders themselves; no reference copy is needed.
    FakePrompter ask;
    ProgramStart again(inst.folders, ask);
    EXPECT_EQ(again.run(QString(), inst.userData.path()), StartResult::Ready);
    EXPECT_TRUE(ask.shown.isEmpty());
}

TEST(ProgramStart, EmptyTableStyleFolderRefusesWithTheTwoLineMessage)
{
    QTemporaryDir home, userData;
    ProgramFolders folders(home.path());
    // The settings folder is present, so only the state of the style folder can cause the refusal.
    QDir().mkpath(folders.settingsFolder());
    QDir().mkpath(folders.tableStyleFolder());
    QDir().mkpath(folders.tableStyleFolder() + QStringLiteral("/sub")); // a folder is not a file

    FakePrompter ask;
    ProgramStart start(folders, ask);
    EXPECT_EQ(start.run(QString(), userData.path()), StartResult::FilesMissing);
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(ask.shown[0].kind, QStringLiteral("message"));
    EXPECT_EQ(ask.shown[0].message,
              QStringLiteral("必要なファイルが削除されています\nインストールをやり直してください。\n")
                  + QDir::toNativeSeparators(folders.root()));
    // The refusal comes before any document folder is made, so a damaged installation is not added
    // to.
    EXPECT_FALSE(QFileInfo::exists(folders.documentFolder()));
}

TEST(ProgramStart, MissingFoldersWithoutReferenceCopiesRefuse)
{
    // One of the two folders is missing in each round: the settings folder first, then the style
    // folder. Neither has a reference copy that could be renamed.
    for (const bool withSettings : {false, true}) {
        QTemporaryDir home, userData;
        ProgramFolders folders(home.path());
        if (withSettings)
            QDir().mkpath(folders.settingsFolder());
        else {
            QDir().mkpath(folders.tableStyleFolder());
            // Gives the style folder a file, so that it passes its own check and the missing
            // settings folder is the only reason left.
            touch(folders.tableStyleFolder() + QStringLiteral("/a.dat"));
        }
        FakePrompter ask;
        ProgramStart start(folders, ask);
        EXPECT_EQ(start.run(QString(), userData.path()), StartResult::FilesMissing);
        EXPECT_EQ(ask.lastMessage(), kFilesMissingMessage + u'\n' + QDir::toNativeSeparators(folders.root()));
    }
}

TEST(ProgramStart, NoUserDataFolderEnds)
{
    FreshInstall inst;
    FakePrompter ask;
    ProgramStart start(inst.folders, ask);
    // The installation is complete here, so the empty user data path is the only cause, and it has
    // a result of its own.
    EXPECT_EQ(start.run(QString(), QString()), StartResult::NoDataFolder);
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(ask.shown[0].message, QStringLiteral("Windowsのデータパスがないため、終了します"));
}

TEST(ProgramStart, SecondInstanceIsRefusedWhileTheFirstRuns)
{
    FreshInstall inst;
    FakePrompter ask1;
    // Held by a pointer so that the test can end the first instance at a chosen moment while the
    // folders and the other starts live on.
    auto first = std::make_unique<ProgramStart>(inst.folders, ask1);
    ASSERT_EQ(first->run(QString(), inst.userData.path()), StartResult::Ready);

    FakePrompter ask2;
    ProgramStart second(inst.folders, ask2);
    // A batch command line makes no difference: it is refused like any other while the first
    // instance lives.
    EXPECT_EQ(second.run(QStringLiteral("Vevizu P A"), inst.userData.path()), StartResult::AlreadyRunning);
    ASSERT_EQ(ask2.shown.size(), 1);
    EXPECT_EQ(ask2.shown[0].kind, QStringLiteral("message"));
    EXPECT_EQ(ask2.shown[0].message, QStringLiteral("既に起動しています。タスクバーを確認して下さい。"));

    // Once the first has ended, a new start goes through.
    first.reset();
    FakePrompter ask3;
    ProgramStart third(inst.folders, ask3);
    EXPECT_EQ(third.run(QString(), inst.userData.path()), StartResult::Ready);
    EXPECT_TRUE(ask3.shown.isEmpty());
}

TEST(ProgramStart, KeepsTheCommandLine)
{
    FreshInstall inst;
    FakePrompter ask;
    ProgramStart start(inst.folders, ask);
    ASSERT_EQ(start.run(QStringLiteral("Vevizu N M"), inst.userData.path()), StartResult::Ready);
    EXPECT_TRUE(start.state().BatchMode);
    EXPECT_TRUE(start.state().BatchPending);
    EXPECT_EQ(start.state().CommandLine, QStringLiteral("Vevizu N M"));
    // run passes the user data folder on to folders(), which did not have it when the start was
    // constructed.
    EXPECT_EQ(start.folders().userDataFolder(), inst.userData.path());
}

TEST(WorkFiles, OnlyTheProgramsOwnPrintDataFilesAreDeleted)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    // Made by the program's own function, so the name is a real one and the test follows if the
    // naming changes.
    const QString leftover = createPrintTempFile(d);
    ASSERT_FALSE(leftover.isEmpty());
    // A ramidoku-cli printing right now holds its print-data file.
    const QString inUse = createPrintTempFile(d);
    // The lock is what protects this file. Its name is of the same kind as that of leftover, which
    // is deleted, so the lock must be held until after the clean-up.
    WorkFileLock held(inUse);
    ASSERT_TRUE(held.isLocked());
    // Near misses: a capital extension, no characters after ZEL, four characters where the link's
    // name below has six, another extension, and a file in a subfolder. A looser pattern would
    // delete the users' own files.
    const QStringList kept
        = {d + QStringLiteral("/old.TMP"), d + QStringLiteral("/notes.tmp"), d + QStringLiteral("/ZEL.tmp"),
           d + QStringLiteral("/ZELA1B2.tmp"),
           // the print data ramidoku-cli handed to the user
           d + QStringLiteral("/ZELa1B2c3.prn"), d + QStringLiteral("/keep.zed"), d + QStringLiteral("/keep.zedb"),
           d + QStringLiteral("/tmp.txt"), d + QStringLiteral("/名札定型/inner.tmp"), inUse};
    QDir().mkpath(d + QStringLiteral("/名札定型"));
    // inUse already exists and is locked, so it is skipped here and not overwritten.
    for (const QString& f : kept)
        if (!QFileInfo::exists(f))
            touch(f);
    // A link with the name of a print-data file is not followed.
    const QString target = d + QStringLiteral("/名札定型/target.txt");
    touch(target);
    ASSERT_TRUE(QFile::link(target, d + QStringLiteral("/ZELq1w2e3.tmp")));

    deleteLeftoverTmpFiles(d);

    EXPECT_FALSE(QFileInfo::exists(leftover));
    for (const QString& f : kept)
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    // Deleting through the link would remove the user's file behind it, so it is the target that
    // is checked.
    EXPECT_TRUE(QFileInfo::exists(target));
}

TEST(WorkFiles, SavesKilledBeforeTheirRenameAreSweptAwayAndNothingElse)
{
    QTemporaryDir dir;
    ProgramFolders folders(dir.path());
    const QString docs = folders.documentFolder();
    QDir().mkpath(docs + QStringLiteral("/一般"));
    QDir().mkpath(folders.settingsFolder());
    // An interrupted save has the full name of the file being saved, then ".~ramidoku-" and six
    // letters or digits. The cases cover the document folder, a folder inside it and the settings
    // folder, since the sweep must reach all three.
    const QStringList gone = {docs + QStringLiteral("/一般/山田.zed.~ramidoku-a1B2c3"),
                              docs + QStringLiteral("/一般/山田.zedb.~ramidoku-Zz9yX8"),
                              docs + QStringLiteral("/LAST_FILE.~ramidoku-q1w2e3"),
                              folders.settingsFolder() + QStringLiteral("/InitParam.zei.~ramidoku-AbCdEf")};
    // Names of the users' own files, which an earlier sweep took for work files.
    const QStringList kept = {docs + QStringLiteral("/一般/山田.zed"),
                              docs + QStringLiteral("/一般/山田.zedb"),
                              docs + QStringLiteral("/一般/D2024-05-01(09-30-05).zed"),
                              docs + QStringLiteral("/一般/名刺.zed.backup"),
                              docs + QStringLiteral("/一般/notes.txt.old123"),
                              docs + QStringLiteral("/一般/photo.jpeg.edited"),
                              docs + QStringLiteral("/logo.png.bitmap"),
                              docs + QStringLiteral("/一般/readme.abcdef"),
                              docs + QStringLiteral("/一般/山田.zed.abc"),
                              folders.settingsFolder() + QStringLiteral("/InitParam.zei.AbCdEf")};
    for (const QString& f : gone + kept)
        touch(f);
    // A work file another process is still writing stays.
    const QString writing = docs + QStringLiteral("/一般/鈴木.zed.~ramidoku-w1r2t3");
    touch(writing);
    // The name fits the pattern exactly, so the lock is the only thing that keeps the file. It
    // must be held while the sweep runs.
    WorkFileLock held(writing);
    ASSERT_TRUE(held.isLocked());

    // A picture-copy folder that is a link to a folder outside: nothing there is touched.
    QTemporaryDir outside;
    const QString foreign = outside.filePath(QStringLiteral("photo.png.~ramidoku-abcdef"));
    touch(foreign);
    // The file behind the link also has a work-file name, so a sweep that entered the linked
    // folder would delete it.
    ASSERT_TRUE(QFile::link(outside.path(), folders.pictureCopyFolder()));
    // Nor is a work-file name that is a link to a file elsewhere.
    const QString linkedFile = outside.filePath(QStringLiteral("mine.txt"));
    touch(linkedFile);
    ASSERT_TRUE(QFile::link(linkedFile, docs + QStringLiteral("/x.zed.~ramidoku-l1n2k3")));

    sweepInterruptedSaves(folders);
    for (const QString& f : gone)
        EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    // foreign and linkedFile are checked at their real paths outside the program folder, where a
    // followed link would have done its damage.
    for (const QString& f : kept + QStringList{writing, foreign, linkedFile})
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
}

TEST(WorkFiles, PrintTempFileIsUniqueEmptyAndStays)
{
    QTemporaryDir dir;
    const QString a = createPrintTempFile(dir.path());
    const QString b = createPrintTempFile(dir.path());
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    // Both files exist at the same time, so the names have to differ even when they are requested
    // right after each other.
    EXPECT_NE(a, b);
    for (const QString& p : {a, b}) {
        const QFileInfo fi(p);
        EXPECT_TRUE(fi.exists());
        // The file is created at once and left empty, which reserves the name until the print data
        // is written.
        EXPECT_EQ(fi.size(), 0);
        EXPECT_TRUE(fi.fileName().startsWith(QStringLiteral("ZEL")));
        EXPECT_EQ(fi.absolutePath(), QDir(dir.path()).absolutePath());
    }
    // The next start sweeps it away with the other leftovers.
    deleteLeftoverTmpFiles(dir.path());
    // No lock is held on the file, which is what lets the clean-up take it. One that is locked
    // stays, as inUse shows above.
    EXPECT_FALSE(QFileInfo::exists(a));
}
