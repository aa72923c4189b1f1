// Opening crest fonts: a free TrueType font from the system stands in for a
// crest font on a fake medium.
#include "crest_fixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>

namespace ramidoku {
namespace {

using testing::CrestFixture;

// Checks how the catalogue turns a font name such as QCR11 into a registered font family. The
// fixture puts copies of one system font at two crest font paths and then runs start-up. From
// there a test resolves a name to a path and a face, opens the path into a work copy and asks for
// the family by face, while crestFamilyFor goes the whole way in one call. The catalogue keeps
// registrations and opened marks between calls, so the order of steps within a test matters.
QString systemTrueTypeFont()
{
    const QStringList candidates = {
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
        QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"),
        QStringLiteral("/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf"),
    };
    // The first path that exists wins; with none of them installed the result is empty and SetUp
    // skips the test.
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile())
            return path;
    return {};
}

// Returns an empty array when the file cannot be opened. A real SHA-256 value has 32 bytes, so an
// unreadable copy cannot match a readable source.
QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class CrestFonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        source = systemTrueTypeFont();
        // The skip leaves SetUp at once and the test body does not run, so the tests may rely on
        // both font files being in place.
        if (source.isEmpty())
            GTEST_SKIP() << "no TrueType font installed";
        // On the medium the extension and even the name may be in another case.
        put(QStringLiteral("あ/あおい/AOI1.ttf"));
        put(QStringLiteral("か/きり/kiri1.TTF"));
        fx.startWithTables(cat);
    }

    // Copies the system font to a path relative to the MStks folder, creating the folders on the
    // way. A failed assertion leaves this helper, not SetUp.
    void put(const QString& rel)
    {
        const QString target = fx.drivePath() + rel;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        ASSERT_TRUE(QFile::copy(source, target));
    }

    QString source;
    // Declared before the catalogue, so the catalogue is destroyed first, while the temporary
    // folder still exists.
    CrestFixture fx;
    CrestCatalogue cat;
};

TEST_F(CrestFonts, OpeningRegistersTheFaceForDrawing)
{
    QString path;
    QString face;
    // The first digit picks the category and the second the font within it: QCR11 gives AOI1 and
    // QCR21 gives KIRI1. The path is relative to the medium and built from the table, so it ends
    // in .TTF although the file on disk ends in .ttf.
    cat.QCR_GetFileNameAndShotaiMei(QStringLiteral("QCR11"), path, face);
    ASSERT_EQ(path, QStringLiteral("あ/あおい/AOI1.TTF"));
    ASSERT_EQ(face, QStringLiteral("Mon Aoi1"));
    // Resolving the name registers nothing yet; an unregistered face gives an empty string.
    EXPECT_EQ(cat.registeredFamilyFor(face), QString());

    cat.QCR_OpenKamonFont(path, QStringLiteral("11"));

    // The work copy is named from the font number passed in, "z" + "11" + ".zes".
    const QString copy = fx.workFolder() + QStringLiteral("/z11.zes");
    ASSERT_TRUE(QFileInfo(copy).isFile());
    EXPECT_EQ(digest(copy), digest(source));
    EXPECT_EQ(cat.registeredFileFor(face), QFileInfo(copy).absoluteFilePath());

    const QString family = cat.registeredFamilyFor(face);
    ASSERT_FALSE(family.isEmpty());
    // The font calls itself by its own name, not the catalogue's face name.
    EXPECT_NE(family, face);
    EXPECT_TRUE(QFontDatabase::families().contains(family));

    // QRawFont loads the copy straight from its path, so this holds for the file itself, without
    // font matching or substitution.
    QRawFont raw(cat.registeredFileFor(face), 24);
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName(), family);
    EXPECT_TRUE(raw.supportsCharacter(QChar(u'A')));
    // Glyph index 0 stands for a missing glyph, so a real letter must give another value.
    EXPECT_NE(raw.glyphIndexesForString(QStringLiteral("A")).value(0), 0u);

    QFont font(family);
    font.setPixelSize(24);
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(u'A')));
    EXPECT_TRUE(fx.prompter.shown.isEmpty());
}

TEST_F(CrestFonts, FileNameInAnotherCase)
{
    QString path;
    QString face;
    cat.QCR_GetFileNameAndShotaiMei(QStringLiteral("QCR21"), path, face);
    ASSERT_EQ(path, QStringLiteral("か/きり/KIRI1.TTF"));
    // The table says KIRI1.TTF but the medium holds kiri1.TTF, so on a case-sensitive file system
    // the copy appears only if the lookup ignores case.
    cat.QCR_OpenKamonFont(path, QStringLiteral("21"));
    EXPECT_TRUE(QFileInfo(fx.workFolder() + QStringLiteral("/z21.zes")).isFile());
    EXPECT_FALSE(cat.registeredFamilyFor(QStringLiteral("Mon Kiri1")).isEmpty());
}

TEST_F(CrestFonts, MissingFontFileIsPassedOverSilently)
{
    QString path;
    QString face;
    // The name still resolves to the face Mon Aoi2, since that needs the table and not the font
    // file; the later opening finds no file to copy.
    cat.QCR_GetFileNameAndShotaiMei(QStringLiteral("QCR12"), path, face);
    cat.QCR_OpenKamonFont(path, QStringLiteral("12"));
    EXPECT_FALSE(QFileInfo::exists(fx.workFolder() + QStringLiteral("/z12.zes")));
    EXPECT_EQ(cat.registeredFamilyFor(QStringLiteral("Mon Aoi2")), QString());
    EXPECT_TRUE(fx.prompter.shown.isEmpty());
}

TEST_F(CrestFonts, FontNumberMustBeDigits)
{
    // The font path is a valid one, so the number alone must cause the refusal. It becomes part of
    // the copy's file name, and separators in it would lead to another folder.
    cat.QCR_OpenKamonFont(QStringLiteral("あ/あおい/AOI1.TTF"), QStringLiteral("../x1"));
    EXPECT_TRUE(QDir(fx.workFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(fx.programFolder()).entryList({QStringLiteral("*.zes")}, QDir::Files).isEmpty());
}

TEST_F(CrestFonts, OpeningTwiceKeepsTheFirstRegistration)
{
    QString path;
    QString face;
    cat.QCR_GetFileNameAndShotaiMei(QStringLiteral("QCR11"), path, face);
    cat.QCR_OpenKamonFont(path, QStringLiteral("11"));
    const QString family = cat.registeredFamilyFor(face);
    const int before = QFontDatabase::families().size();
    cat.QCR_OpenKamonFont(path, QStringLiteral("11"));
    EXPECT_EQ(cat.registeredFamilyFor(face), family);
    EXPECT_EQ(QFontDatabase::families().size(), before);
}

TEST_F(CrestFonts, GlyphOutputOpensEachFontOnce)
{
    EXPECT_FALSE(cat.isFontOpened(1, 1));
    const std::optional<QString> family = cat.crestFamilyFor(QStringLiteral("QCR11"));
    ASSERT_TRUE(family.has_value());
    EXPECT_EQ(*family, cat.registeredFamilyFor(QStringLiteral("Mon Aoi1")));
    EXPECT_TRUE(cat.isFontOpened(1, 1));
    // Bit n of the mask stands for font n of the category, so font 1 alone gives 0b10.
    EXPECT_EQ(cat.loadedFontMask(1), 0b10);

    // Once marked, the medium is not looked at again.
    const QString copy = fx.workFolder() + QStringLiteral("/z11.zes");
    // The font is still on the medium, so a second opening would write the copy again; its absence
    // below shows that the mark alone was enough.
    ASSERT_TRUE(QFile::remove(copy));
    EXPECT_EQ(cat.crestFamilyFor(QStringLiteral("QCR11")), family);
    EXPECT_FALSE(QFileInfo::exists(copy));

    // A font missing on the medium: the face name is drawn with whatever the
    // font system substitutes, and it is not tried again.
    EXPECT_EQ(cat.crestFamilyFor(QStringLiteral("QCR12")), QStringLiteral("Mon Aoi2"));
    EXPECT_TRUE(cat.isFontOpened(1, 2));
    // Font 2 is marked although its file is missing: bits 1 and 2 together give 0b110.
    EXPECT_EQ(cat.loadedFontMask(1), 0b110);

    // Fonts the catalogue does not know.
    EXPECT_EQ(cat.crestFamilyFor(QStringLiteral("QCR51")), std::nullopt);
    EXPECT_EQ(cat.crestFamilyFor(QStringLiteral("ＭＳ 明朝")), std::nullopt);
    // The sample tables end at category 4, and a refused name must leave no mark behind.
    EXPECT_EQ(cat.loadedFontMask(5), 0);
}

TEST_F(CrestFonts, AllCloseKeepsFontsUsable)
{
    const std::optional<QString> family = cat.crestFamilyFor(QStringLiteral("QCR11"));
    ASSERT_TRUE(family.has_value());
    // Closing must not unregister the font, or text already using the family would lose its face.
    cat.QCR_AllCloseKamon();
    EXPECT_TRUE(QFontDatabase::families().contains(*family));
    EXPECT_EQ(cat.registeredFamilyFor(QStringLiteral("Mon Aoi1")), *family);
}

} // namespace
} // namespace ramidoku
