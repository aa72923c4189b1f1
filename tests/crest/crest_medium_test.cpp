// Finding the crest medium: the explicit crest root, the mount folders, the
// limit of twenty roots, and what start-up makes of the result.
#include "crest_fixture.h"
#include "support/case_names.h"

#include <QDir>
#include <QFile>

namespace ramidoku {
namespace {

using testing::CrestFixture;

// Checks which folder the medium search picks by building real folder trees in a temporary
// directory and comparing paths, then checks what a start leaves in a catalogue with and without a
// medium. This helper makes a folder with its parents and returns its absolute path without a
// closing slash, so expected values add one wherever a medium path is due. The search tests pass
// an explicit root and a list of mount folders, either of which may be empty. The start-up tests
// write the tables before the start, because the start already reads the category table.
QString mk(const QTemporaryDir& dir, const QString& rel)
{
    const QString path = dir.filePath(rel);
    EXPECT_TRUE(QDir().mkpath(path));
    return QDir(path).absolutePath();
}

TEST(CrestMedium, ExplicitRootHoldingMStks)
{
    QTemporaryDir dir;
    mk(dir, QStringLiteral("vol/MStks"));
    EXPECT_EQ(QCR_GetDrivePath(dir.filePath(QStringLiteral("vol")), {}),
              QDir(dir.filePath(QStringLiteral("vol/MStks"))).absolutePath() + u'/');
}

TEST(CrestMedium, ExplicitRootBeingMStks)
{
    QTemporaryDir dir;
    const QString mstks = mk(dir, QStringLiteral("vol/MStks"));
    EXPECT_EQ(QCR_GetDrivePath(mstks, {}), mstks + u'/');
    // A root that already ends in a slash must not come back with two.
    EXPECT_EQ(QCR_GetDrivePath(mstks + u'/', {}), mstks + u'/');
}

TEST(CrestMedium, FolderNameInAnyCase)
{
    QTemporaryDir dir;
    const QString found = mk(dir, QStringLiteral("vol/mstks"));
    // The result carries the spelling found on disk, "mstks", not the one searched for.
    EXPECT_EQ(QCR_GetDrivePath(dir.filePath(QStringLiteral("vol")), {}), found + u'/');
}

TEST(CrestMedium, NothingFound)
{
    QTemporaryDir dir;
    mk(dir, QStringLiteral("vol/Other"));
    mk(dir, QStringLiteral("vol/Other/MStks")); // only the root itself is looked in
    QFile f(dir.filePath(QStringLiteral("vol/MStks.txt")));
    // Opening for writing creates the file, giving the root an entry whose name merely begins with
    // MStks.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(QCR_GetDrivePath(dir.filePath(QStringLiteral("vol")), {}), QString());
    EXPECT_EQ(QCR_GetDrivePath(dir.filePath(QStringLiteral("absent")), {}), QString());
    EXPECT_EQ(QCR_GetDrivePath(QString(), {}), QString());
}

TEST(CrestMedium, PlainFileNamedMStksIsNoMedium)
{
    QTemporaryDir dir;
    mk(dir, QStringLiteral("vol"));
    QFile f(dir.filePath(QStringLiteral("vol/MStks")));
    // The open puts an entry of exactly the right name in place, so a search that compared names
    // without asking for a folder would fail here.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(QCR_GetDrivePath(dir.filePath(QStringLiteral("vol")), {}), QString());
}

TEST(CrestMedium, VolumesUnderMountFolders)
{
    QTemporaryDir dir;
    const QString media = mk(dir, QStringLiteral("media"));
    const QString mnt = mk(dir, QStringLiteral("mnt"));
    const QString userVolume = mk(dir, QStringLiteral("media/someone/CREST/MStks"));
    // This medium sits two levels below mnt, so with the flag false its parent "inner" is not
    // among the roots looked at.
    mk(dir, QStringLiteral("mnt/disk/inner/MStks"));

    // /media/USER/VOLUME is looked at …
    EXPECT_EQ(QCR_GetDrivePath(QString(), {{media, true}}), userVolume + u'/');
    // … but under /mnt only the direct children are volumes.
    EXPECT_EQ(QCR_GetDrivePath(QString(), {{mnt, false}}), QString());
    // Made only after the empty result above was checked, as from here on mnt does hold a volume
    // with a medium.
    const QString direct = mk(dir, QStringLiteral("mnt/usb/MStks"));
    EXPECT_EQ(QCR_GetDrivePath(QString(), {{mnt, false}}), direct + u'/');
    // Mount folders in their order; the explicit root before all of them.
    EXPECT_EQ(QCR_GetDrivePath(QString(), {{mnt, false}, {media, true}}), direct + u'/');
    const QString explicitOne = mk(dir, QStringLiteral("mine/MStks"));
    EXPECT_EQ(QCR_GetDrivePath(dir.filePath(QStringLiteral("mine")), {{mnt, false}, {media, true}}),
              explicitOne + u'/');
}

TEST(CrestMedium, CandidateOrder)
{
    QTemporaryDir dir;
    const QString media = mk(dir, QStringLiteral("media"));
    // b is made before a, and v2 before v1, so the expected order cannot come from the order of
    // creation.
    const QString b = mk(dir, QStringLiteral("media/b"));
    const QString a = mk(dir, QStringLiteral("media/a"));
    const QString a2 = mk(dir, QStringLiteral("media/a/v2"));
    const QString a1 = mk(dir, QStringLiteral("media/a/v1"));
    const QString root = mk(dir, QStringLiteral("root"));
    // Each child is followed by its own children before the next child comes, with names
    // ascending. None of these folders holds MStks: candidates are listed before anything is
    // looked for in them.
    EXPECT_EQ(crestCandidateRoots(root, {{media, true}}), (QStringList{root, a, a1, a2, b}));
    EXPECT_EQ(crestCandidateRoots(QString(), {{media, false}}), (QStringList{a, b}));
}

// Twenty roots are looked at and no more.
struct LimitCase {
    int mediumAt; // index of the mounted folder holding MStks
    bool explicitRoot; // an explicit root without MStks takes a place first
    bool found;
};

class CrestMediumLimit : public ::testing::TestWithParam<LimitCase> {};

// Makes v00 to v24 and puts MStks into one of them. The numbers are padded to two digits so that
// name order is number order; unpadded, v10 would sort before v2 and mediumAt would no longer give
// the place in the list.
TEST_P(CrestMediumLimit, TwentyRoots)
{
    const LimitCase c = GetParam();
    QTemporaryDir dir;
    const QString mnt = mk(dir, QStringLiteral("mnt"));
    for (int i = 0; i < 25; ++i)
        mk(dir, QStringLiteral("mnt/v%1").arg(i, 2, 10, QChar(u'0')));
    const QString medium = mk(dir, QStringLiteral("mnt/v%1/MStks").arg(c.mediumAt, 2, 10, QChar(u'0')));
    const QString root = c.explicitRoot ? mk(dir, QStringLiteral("root")) : QString();
    // The explicit root counts towards the twenty: with it, only v00 to v18 still fit, without it
    // v00 to v19.
    EXPECT_EQ(crestCandidateRoots(root, {{mnt, false}}).size(), 20);
    EXPECT_EQ(QCR_GetDrivePath(root, {{mnt, false}}), c.found ? medium + u'/' : QString());
}

// The pairs sit on either side of the limit. Without an explicit root index 19 is the twentieth
// place and index 20 the first one left out; with one, index 18 is the twentieth and index 19
// drops out.
INSTANTIATE_TEST_SUITE_P(Cases, CrestMediumLimit,
                         ::testing::Values(LimitCase{0, false, true}, LimitCase{19, false, true},
                                           LimitCase{20, false, false}, LimitCase{24, false, false},
                                           LimitCase{18, true, true}, LimitCase{19, true, false}),
                         ramidoku::testing::caseNames<LimitCase>([](const LimitCase& c) {
                             // Index 19 occurs with and without the explicit root, so the suffix
                             // is needed to keep the names distinct, as GoogleTest requires.
                             return QStringLiteral("MediumAt%1%2")
                                 .arg(c.mediumAt)
                                 .arg(c.explicitRoot ? QStringLiteral("AfterExplicitRoot") : QString());
                         }));

TEST(CrestStartUp, MediumFound)
{
    CrestFixture fx;
    fx.writeTables();
    CrestCatalogue cat;
    fx.start(cat, fx.mediumRoot());
    EXPECT_TRUE(cat.available());
    EXPECT_EQ(cat.drivePath(), QDir(fx.mediumRoot()).absolutePath() + QStringLiteral("/MStks/"));
    EXPECT_EQ(cat.categoryCount(), 4);
    EXPECT_EQ(cat.category(3).fontFile, QStringLiteral("KATABA1"));
    // The name table waits for the first crest-name reference.
    EXPECT_FALSE(cat.nameTableRead());
    // The count is held in record 0 of the name table, so it stays 0 until that table is read.
    EXPECT_EQ(cat.crestCount(), 0);
    EXPECT_TRUE(QFileInfo(fx.workFolder()).isDir());
    EXPECT_TRUE(fx.prompter.shown.isEmpty());
}

TEST(CrestStartUp, NoMediumIsNotReported)
{
    CrestFixture fx;
    // The tables do exist on the fixture's medium, so it is the root passed below that leaves the
    // catalogue without one.
    fx.writeTables();
    CrestCatalogue cat;
    fx.start(cat, fx.dir.filePath(QStringLiteral("prog"))); // a folder without MStks
    EXPECT_FALSE(cat.available());
    EXPECT_EQ(cat.drivePath(), QString());
    EXPECT_EQ(cat.categoryCount(), 0);
    EXPECT_FALSE(QFileInfo(fx.workFolder()).exists());
    EXPECT_TRUE(fx.prompter.shown.isEmpty());
    EXPECT_EQ(cat.crestFamilyFor(QStringLiteral("QCR11")), std::nullopt);
}

TEST(CrestStartUp, ClearsTheLoadedFontTable)
{
    CrestFixture fx;
    fx.writeTables();
    CrestCatalogue cat;
    fx.start(cat, fx.mediumRoot());
    cat.setFontOpened(1, 2);
    cat.setFontOpened(300, 9);
    // Font 2 of category 1 is bit 2 of that category's mask: 1 << 2 = 0b100.
    EXPECT_EQ(cat.loadedFontMask(1), 0b100);
    EXPECT_TRUE(cat.isFontOpened(300, 9));
    // The same catalogue object is started again; a fresh one would have an empty table anyway and
    // prove nothing.
    fx.start(cat, fx.mediumRoot());
    EXPECT_EQ(cat.loadedFontMask(1), 0);
    EXPECT_FALSE(cat.isFontOpened(300, 9));
}

TEST(CrestStartUp, ExistingWorkFolderIsKept)
{
    CrestFixture fx;
    fx.writeTables();
    ASSERT_TRUE(QDir().mkpath(fx.workFolder()));
    QFile keep(fx.workFolder() + QStringLiteral("/keep"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    CrestCatalogue cat;
    fx.start(cat, fx.mediumRoot());
    EXPECT_TRUE(QFileInfo::exists(fx.workFolder() + QStringLiteral("/keep")));
}

} // namespace
} // namespace ramidoku
