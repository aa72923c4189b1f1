// Numbers, names and page-and-character codes against the sample catalogue of
// crest_fixture.h; every expectation is worked out by hand from its table.
#include "crest_fixture.h"
#include "support/case_names.h"

#include <QFile>

namespace ramidoku {
namespace {

using testing::CrestFixture;

// Base for the suites that need a working catalogue. Tests that care about the steps before the
// name table is read, or about a table written wrongly, build their own fixture and catalogue
// instead.
class CrestCatalogueTest : public ::testing::Test {
protected:
    // Runs before each test: writes both tables into a fresh temporary folder, starts the
    // catalogue on it and reads the names, so `cat` begins with 480 crests. A test that rewrites
    // the name file must call `QCR_ReadNameFile` again to see the change.
    void SetUp() override { fx.startWithTables(cat); }
    // Declared before `cat`, so it is destroyed after it; the temporary folder outlives the
    // catalogue.
    CrestFixture fx;
    CrestCatalogue cat;
};

// ---- crest number → code --------------------------------------------------

struct NumberCase {
    // Counted from 1. The number's offset in its category, o = number - first crest, splits into a
    // pair of pages (o / 62) and a position in that pair (r = o % 62).
    int number;
    const char16_t* code;
};

// Each case runs as a test of its own, with a newly written and read catalogue.
class CrestNumberToCode : public CrestCatalogueTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(CrestNumberToCode, Code)
{
    // Qt compares a null and an empty string as equal, so a case with an empty code accepts
    // either.
    EXPECT_EQ(cat.QCR_GetGyouPageMoji(GetParam().number), QString::fromUtf16(GetParam().code));
}

// Positions 0 to 35 fall on the first page of a pair and 36 to 61 on the second. Crest 118: o =
// 117, pair 1, r = 55, so the page is 1 + 2 + 1 = 4 and the character is the twentieth small
// letter, "t".
INSTANTIATE_TEST_SUITE_P(
    Cases, CrestNumberToCode,
    ::testing::Values(NumberCase{1, u"あ-1-0"}, // first crest: "0" on the first page
                      NumberCase{10, u"あ-1-9"}, NumberCase{11, u"あ-1-A"}, // first crest + 10
                      NumberCase{36, u"あ-1-Z"}, // last of the even page
                      NumberCase{37, u"あ-2-a"}, // first crest + 36: the next page
                      NumberCase{62, u"あ-2-z"}, // last of the pair
                      NumberCase{63, u"あ-3-0"}, // first crest + 62: page first + 2
                      NumberCase{92, u"あ-3-T"}, // o 91: pair 1, r 29
                      NumberCase{118, u"あ-4-t"}, // o 117: pair 1, r 55
                      NumberCase{150, u"あ-5-P"}, // last of category 1: o 149, pair 2, r 25
                      NumberCase{151, u"か-1-0"}, // category 2
                      NumberCase{200, u"か-2-n"}, // o 49
                      NumberCase{201, u"か-3-0"}, // category 3 starts on page 3
                      NumberCase{301, u"は-117-0"}, // category 4
                      NumberCase{400, u"は-120-b"}, // o 99: pair 1, r 37
                      NumberCase{435, u"は-121-A"}, // written, though no code can name it
                      NumberCase{0, u""}, // before the first category
                      NumberCase{-5, u""}),
    ramidoku::testing::caseNames<NumberCase>([](const NumberCase& c) {
        // GoogleTest allows only letters, digits and underscores in a parameter name and wants
        // names to be unique, so the minus sign becomes a word: -5 gives "CrestMinus5".
        return (c.number < 0 ? QStringLiteral("CrestMinus%1") : QStringLiteral("Crest%1")).arg(std::abs(c.number));
    }));

// The catalogue is never started here, so there is no category to hold even crest 1, and the
// answer is an empty string.
TEST(CrestNumberToCodeEmpty, NoCategories)
{
    CrestCatalogue cat;
    EXPECT_EQ(cat.QCR_GetGyouPageMoji(1), QString());
}

// ---- code → font, character, number --------------------------------------

struct CodeCase {
    const char16_t* code;
    const char16_t* font; // empty: not found
    const char16_t* ch;
    // 0 stands for "not found", which cannot clash with a crest because they count from 1.
    int number;
};

class CrestCodeToFont : public CrestCatalogueTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CrestCodeToFont, Font)
{
    const CodeCase c = GetParam();
    // Starting from junk shows that the call overwrites both outputs even when it refuses the
    // code; a value left from before would fail the checks below.
    QString ch = QStringLiteral("junk");
    int number = -1;
    EXPECT_EQ(cat.QCR_GetFontNo(QString::fromUtf16(c.code), ch, number), QString::fromUtf16(c.font));
    EXPECT_EQ(ch, QString::fromUtf16(c.ch));
    EXPECT_EQ(number, c.number);
}

// A refused code returns an empty font, an empty character and number 0 together.
constexpr CodeCase notFound(const char16_t* code) { return {code, u"", u"", 0}; }

// The inverse of the arithmetic above, where the page, not the typed case, settles whether a
// letter is capital or small. "あ4T": page 4 is the second of pair 1, so the offset is 62 + 36 + 19
// = 117, crest 118, and the character comes back as "t". The font name is "QCR", the category
// number and the pair counted from 1, here QCR12.
INSTANTIATE_TEST_SUITE_P(
    Found, CrestCodeToFont,
    ::testing::Values(
        CodeCase{u"あ10", u"QCR11", u"0", 1}, CodeCase{u"あ-1-A", u"QCR11", u"A", 11},
        CodeCase{u"あ15", u"QCR11", u"5", 6}, CodeCase{u"あ0012", u"QCR11", u"2", 3}, // the digits make page 1
        CodeCase{u"あ2a", u"QCR11", u"a", 37}, CodeCase{u"あ2A", u"QCR11", u"a", 37}, // odd page: small letter
        CodeCase{u"あ30", u"QCR12", u"0", 63}, // second pair, font d = 2
        // "あ３T", its hyphenated form and the small t name one crest.
        CodeCase{u"あ３T", u"QCR12", u"T", 92}, CodeCase{u"あ-3-T", u"QCR12", u"T", 92},
        CodeCase{u"あ３t", u"QCR12", u"T", 92}, CodeCase{u"あ3ｔ", u"QCR12", u"T", 92},
        CodeCase{u"あ－３－Ｔ", u"QCR12", u"T", 92}, CodeCase{u"あ 3 T", u"QCR12", u"T", 92},
        CodeCase{u"あ３　Ｔ", u"QCR12", u"T", 92}, CodeCase{u"あ4T", u"QCR12", u"t", 118},
        CodeCase{u"あ５Ｐ", u"QCR13", u"P", 150}, CodeCase{u"か1Z", u"QCR21", u"Z", 186},
        CodeCase{u"か2n", u"QCR21", u"n", 200}, CodeCase{u"か30", u"QCR31", u"0", 201}, // the later category of the row
        CodeCase{u"か4b", u"QCR31", u"b", 238}, CodeCase{u"は117A", u"QCR41", u"A", 311},
        CodeCase{u"は-117-A", u"QCR41", u"A", 311}, // seven characters
        CodeCase{u"は119Z", u"QCR42", u"Z", 398}, CodeCase{u"は120b", u"QCR42", u"b", 400}),
    ramidoku::testing::numberedCaseNames<CodeCase>([](const CodeCase& c) { return QString::fromUtf16(c.code); }));

// A code must land before the next category's first crest. "か2o" gives 36 + 14 = 50, and 151 + 50
// = 201 is where category 3 begins, so category 2 may not claim it.
INSTANTIATE_TEST_SUITE_P(
    NotFound, CrestCodeToFont,
    ::testing::Values(notFound(u""), notFound(u"あ"), notFound(u"あA"), // two characters or fewer
                      notFound(u"は--117-A"), // eight characters
                      notFound(u"あ-1-2-3-A"), notFound(u"ア3T"), notFound(u"A3T"),
                      notFound(u"3あT"), // no row key first
                      notFound(u"他1A"), // a row without categories
                      notFound(u"あ-T"), notFound(u"あTT"), // no page digits
                      notFound(u"あ25"), notFound(u"あ4９"), notFound(u"か40"), // digit on an odd page
                      notFound(u"は121A"), // page 121 is past the book, though category 4 holds it
                      notFound(u"あ1-23A"), // page 123
                      notFound(u"あ0A"), notFound(u"は116A"), // before the row's first category
                      notFound(u"あ3!"), notFound(u"あ3あ"), notFound(u"あ3Ａ!"),
                      notFound(u"あ5Q"), // 151 belongs to the next category
                      notFound(u"か2o"), // 201 likewise
                      notFound(u"か2z")),
    ramidoku::testing::numberedCaseNames<CodeCase>([](const CodeCase& c) { return QString::fromUtf16(c.code); }));

TEST_F(CrestCatalogueTest, CrestNumbersAboveTheCountAreRefused)
{
    // `SetUp` has already read 480 names; this shorter file replaces them on disk, and the read
    // below brings the count down to 400.
    ASSERT_TRUE(writeNameFile(fx.namePath(), testing::sampleNames(400)));
    cat.QCR_ReadNameFile(fx.prompter);
    EXPECT_EQ(cat.crestCount(), 400);
    QString ch;
    int number = -1;
    EXPECT_EQ(cat.QCR_GetFontNo(QStringLiteral("は120b"), ch, number), QStringLiteral("QCR42"));
    EXPECT_EQ(number, 400);
    // "は120c" is offset 62 + 38 = 100, crest 401, one above the count. `ch` and `number` still
    // hold "b" and 400 from the call before, so the next two checks show that a refusal clears
    // them.
    EXPECT_EQ(cat.QCR_GetFontNo(QStringLiteral("は120c"), ch, number), QString());
    EXPECT_EQ(ch, QString());
    EXPECT_EQ(number, 0);
}

// Start-up alone does not read the names, and until they are read a valid code is refused. The
// same code resolves after the read, so the table's absence is the only difference.
TEST(CrestCodeBeforeNames, NothingIsFoundBeforeTheNameTableIsRead)
{
    CrestFixture fx;
    fx.writeTables();
    CrestCatalogue cat;
    fx.start(cat, fx.mediumRoot());
    QString ch;
    int number = -1;
    EXPECT_EQ(cat.QCR_GetFontNo(QStringLiteral("あ10"), ch, number), QString());
    cat.QCR_ReadNameFile(fx.prompter);
    EXPECT_EQ(cat.QCR_GetFontNo(QStringLiteral("あ10"), ch, number), QStringLiteral("QCR11"));
}

// Every code the catalogue writes (on pages up to 120) reads back as its crest.
TEST_F(CrestCatalogueTest, WrittenCodesReadBack)
{
    // Runs over all 480 sample crests, so it crosses every category boundary and both pages of the
    // pairs.
    for (int k = 1; k <= 480; ++k) {
        const QString code = cat.QCR_GetGyouPageMoji(k);
        ASSERT_FALSE(code.isEmpty()) << k;
        QString ch;
        int number = 0;
        const QString font = cat.QCR_GetFontNo(code, ch, number);
        // The middle part between the hyphens: "は-117-0" gives 117.
        const int page = code.section(u'-', 1, 1).toInt();
        // In the sample this concerns crests 425 to 480. Category 4 starts at 301 on page 117, so
        // offset 124 is the first of its third pair, page 121.
        if (page > 120 || code.size() >= 8) {
            EXPECT_EQ(font, QString()) << code.toStdString();
            continue;
        }
        EXPECT_EQ(number, k) << code.toStdString();
        // A written code already carries the letter in the case its page calls for, so the
        // character must return unchanged.
        EXPECT_EQ(ch, code.right(1));
    }
}

// ---- name → number --------------------------------------------------------

TEST_F(CrestCatalogueTest, NamesAreMatchedExactly)
{
    // Matching is on the whole string: an extra space at either end or a mere beginning of a name
    // gives 0, and so does an empty name.
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("徳川葵")), 1);
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("五三桐")), 151);
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("紋480")), 480);
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("重複")), 5); // the first of equal names
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("徳川葵 ")), 0);
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral(" 徳川葵")), 0);
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("徳川")), 0);
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("紋481")), 0);
    EXPECT_EQ(cat.QCR_GetKamonBangou(QString()), 0);
}

// The count stored in the file limits the search, not the number of records that follow it. Only
// the count is altered, so the records from 401 on are still present and can be told apart from
// missing ones.
TEST_F(CrestCatalogueTest, NamesBeyondTheCountAreNotLookedAt)
{
    // 480 names in the file, but its count says 400.
    QByteArray bytes = encodeNameTable(testing::sampleNames(480));
    // Guards the offsets patched below: a two-byte length, low byte first, then the count as text.
    // The literal is split because "480" directly after \x00 would be taken as more hex digits,
    // and the size 5 is given because the zero byte would otherwise end the string.
    ASSERT_EQ(bytes.mid(10, 5), QByteArray("\x03\x00"
                                           "480",
                                           5));
    // Three digits replace three digits, so the length field stays right and nothing after it
    // moves.
    bytes.replace(12, 3, "400");
    QFile f(fx.namePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
    // Closing flushes the bytes to disk before the catalogue opens the same file.
    f.close();
    cat.QCR_ReadNameFile(fx.prompter);
    EXPECT_EQ(cat.crestCount(), 400);
    // Record 401 was loaded and can be fetched by number, although the name search two lines down
    // does not reach it.
    EXPECT_EQ(cat.crestName(401).name, QStringLiteral("紋401"));
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("紋400")), 400);
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("紋401")), 0);
}

// ---- font name → file and face ---------------------------------------------

struct FontCase {
    const char16_t* font;
    const char16_t* path; // relative to the crest drive path; empty: unknown font
    const char16_t* face;
};

// Looks up fonts in the first category's three files and in the others, then names that must be
// refused.
class CrestFontFile : public CrestCatalogueTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(CrestFontFile, FileAndFace)
{
    // Junk again, so an unknown font has to clear both outputs to pass.
    QString path = QStringLiteral("junk");
    QString face = QStringLiteral("junk");
    cat.QCR_GetFileNameAndShotaiMei(QString::fromUtf16(GetParam().font), path, face);
    EXPECT_EQ(path, QString::fromUtf16(GetParam().path));
    EXPECT_EQ(face, QString::fromUtf16(GetParam().face));
}

// The last digit picks the file and the digits before it the category, so "QCR011" equals "QCR11"
// while "QCR1" has too few digits. The path is row, reading and file name. For QCR42 that is
// は/はなびし with HANABI1, exchanged, yet the face keeps the plain number: Mon Hanabi2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrestFontFile,
    ::testing::Values(FontCase{u"QCR11", u"あ/あおい/AOI1.TTF", u"Mon Aoi1"},
                      FontCase{u"QCR12", u"あ/あおい/AOI2.TTF", u"Mon Aoi2"},
                      FontCase{u"QCR13", u"あ/あおい/AOI3.TTF", u"Mon Aoi3"},
                      FontCase{u"QCR011", u"あ/あおい/AOI1.TTF", u"Mon Aoi1"},
                      FontCase{u"QCR21", u"か/きり/KIRI1.TTF", u"Mon Kiri1"},
                      // The KATABA files are the other way round on the medium.
                      FontCase{u"QCR31", u"か/かたばみ/KATABA2.TTF", u"Mon Kataba1"},
                      FontCase{u"QCR32", u"か/かたばみ/KATABA1.TTF", u"Mon Kataba2"},
                      FontCase{u"QCR33", u"か/かたばみ/KATABA3.TTF", u"Mon Kataba3"},
                      FontCase{u"QCR41", u"は/はなびし/HANABI2.TTF", u"Mon Hanabi1"},
                      FontCase{u"QCR42", u"は/はなびし/HANABI1.TTF", u"Mon Hanabi2"}, FontCase{u"QCR", u"", u""},
                      FontCase{u"QCR1", u"", u""}, FontCase{u"QCR01", u"", u""}, // category 0 is the header
                      FontCase{u"QCR51", u"", u""}, // beyond the categories in use
                      FontCase{u"QCRx1", u"", u""}, FontCase{u"QCR1x", u"", u""}, FontCase{u"QCR-11", u"", u""},
                      FontCase{u"qcr11", u"", u""}, FontCase{u"ABC11", u"", u""}, FontCase{u"QCR1１", u"", u""}),
    ramidoku::testing::caseNames<FontCase>([](const FontCase& c) { return QString::fromUtf16(c.font); }));

TEST(CrestFontFileFromTables, NamesWithFolderPartsAreRefused)
{
    // The tables come from the crest medium; a row, reading or font file that
    // climbs out of its folder must not name a file for the program to copy.
    const QList<std::array<QString, 3>> hostile = {
        {QStringLiteral(".."), QStringLiteral("あおい"), QStringLiteral("AOI1")},
        {QStringLiteral("あ"), QStringLiteral("../../etc"), QStringLiteral("AOI1")},
        {QStringLiteral("あ"), QStringLiteral("あおい"), QStringLiteral("../../../etc/passwd")},
        {QStringLiteral("あ"), QStringLiteral("あおい"), QStringLiteral("sub\\AOI1")},
        {QStringLiteral("あ"), QStringLiteral("."), QStringLiteral("AOI1")},
    };
    // The last two sets do not climb: a backslash counts as a separator too, and "." is refused as
    // a folder name even though it stays in place.
    for (const auto& [row, reading, file] : hostile) {
        SCOPED_TRACE(qPrintable(row + u'|' + reading + u'|' + file));
        // A new temporary folder for each set, so no table from an earlier round can be read.
        testing::CrestFixture fx;
        QList<CrestCategory> categories = testing::sampleCategories();
        // Only the first category is spoiled. QCR21 below belongs to the second and must still
        // resolve, so one bad entry does not disable the whole table.
        categories[0].row = row;
        categories[0].reading = reading;
        categories[0].fontFile = file;
        ASSERT_TRUE(writeBunruiFile(fx.bunruiPath(), categories));
        ASSERT_TRUE(writeNameFile(fx.namePath(), testing::sampleNames()));
        CrestCatalogue cat;
        fx.start(cat, fx.mediumRoot());
        QString path = QStringLiteral("junk");
        QString face = QStringLiteral("junk");
        cat.QCR_GetFileNameAndShotaiMei(QStringLiteral("QCR11"), path, face);
        EXPECT_TRUE(path.isEmpty());
        // The other categories are untouched.
        cat.QCR_GetFileNameAndShotaiMei(QStringLiteral("QCR21"), path, face);
        EXPECT_EQ(path, QStringLiteral("か/きり/KIRI1.TTF"));
    }
}

// Each digit in the base becomes `d`: "A1B22" with 3 gives "A3B33". The exchange of 1 and 2
// depends on the base name, not on the result: KATABA1 with 1 gives KATABA2, but KATABA2 with 1 is
// plain replacement and gives KATABA1. It is case-sensitive, and file 3 is left out of it.
TEST(CrestFontNaming, FileNames)
{
    struct Case {
        const char* base;
        int d;
        const char* expected;
    };
    const Case cases[] = {
        {"AOI1", 1, "AOI1"},         {"AOI1", 2, "AOI2"},       {"A1B22", 3, "A3B33"},     {"NODIGIT", 2, "NODIGIT"},
        {"KATABA1", 1, "KATABA2"},   {"KATABA1", 2, "KATABA1"}, {"KATABA2", 1, "KATABA1"}, {"KATABA1", 3, "KATABA3"},
        {"KARIGA1", 1, "KARIGA2"},   {"KARIGA1", 2, "KARIGA1"}, {"HANABI1", 1, "HANABI2"}, {"HANABI1", 2, "HANABI1"},
        {"KATABA1X", 1, "KATABA1X"}, // only whole names change places
        {"kataba1", 1, "kataba1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(crestFontFileName(QString::fromLatin1(c.base), c.d), QString::fromLatin1(c.expected))
            << c.base << " " << c.d;
}

// Here only the last character is replaced, whatever it is: a full-width "１" becomes "3" and the
// lone "X" becomes "5". An empty name has nothing to replace and stays empty.
TEST(CrestFontNaming, FaceNames)
{
    EXPECT_EQ(crestFontFaceName(QStringLiteral("Mon Aoi1"), 1), QStringLiteral("Mon Aoi1"));
    EXPECT_EQ(crestFontFaceName(QStringLiteral("Mon Aoi1"), 2), QStringLiteral("Mon Aoi2"));
    EXPECT_EQ(crestFontFaceName(QStringLiteral("紋典葵１"), 3), QStringLiteral("紋典葵3"));
    EXPECT_EQ(crestFontFaceName(QStringLiteral("X"), 5), QStringLiteral("5"));
    EXPECT_EQ(crestFontFaceName(QString(), 2), QString());
}

// The 62 positions of a pair: digits 0 to 9, capitals 10 to 35, small letters 36 to 61. The checks
// sit on both ends of each range, and on the first value outside it at either side, which gives an
// empty string.
TEST(CrestFontNaming, PositionCharacters)
{
    EXPECT_EQ(crestPositionChar(0), QStringLiteral("0"));
    EXPECT_EQ(crestPositionChar(9), QStringLiteral("9"));
    EXPECT_EQ(crestPositionChar(10), QStringLiteral("A"));
    EXPECT_EQ(crestPositionChar(35), QStringLiteral("Z"));
    EXPECT_EQ(crestPositionChar(36), QStringLiteral("a"));
    EXPECT_EQ(crestPositionChar(61), QStringLiteral("z"));
    EXPECT_EQ(crestPositionChar(62), QString());
    EXPECT_EQ(crestPositionChar(-1), QString());
}

// The order of the keys is checked along with their set.
TEST(CrestFontNaming, RowKeys) { EXPECT_EQ(crestRowKeys().join(QString()), QStringLiteral("あかさたなはまやらわ他")); }

} // namespace
} // namespace ramidoku

namespace ramidoku {
namespace {

using testing::CrestFixture;

// Goes from name to font and character in one call, and shows that the first lookup reads the name
// table by itself; the flag is false after start-up and true afterwards.
TEST(CrestNameReference, NameToFontAndCharacter)
{
    CrestFixture fx;
    fx.writeTables();
    CrestCatalogue cat;
    fx.start(cat, fx.mediumRoot());
    EXPECT_FALSE(cat.nameTableRead());

    EXPECT_EQ(cat.glyphForCrestName(QStringLiteral("徳川葵"), fx.prompter),
              (CrestGlyph{QStringLiteral("QCR11"), QStringLiteral("0"), 1}));
    EXPECT_TRUE(cat.nameTableRead());
    EXPECT_EQ(cat.glyphForCrestName(QStringLiteral("丸に三つ葵"), fx.prompter),
              (CrestGlyph{QStringLiteral("QCR11"), QStringLiteral("1"), 2}));
    EXPECT_EQ(cat.glyphForCrestName(QStringLiteral("五三桐"), fx.prompter),
              (CrestGlyph{QStringLiteral("QCR21"), QStringLiteral("0"), 151}));
    // 紋92 is offset 91 in category 1: pair 1, position 29, hence the second font and "T".
    EXPECT_EQ(cat.glyphForCrestName(QStringLiteral("紋92"), fx.prompter),
              (CrestGlyph{QStringLiteral("QCR12"), QStringLiteral("T"), 92}));
    EXPECT_EQ(cat.glyphForCrestName(QStringLiteral("紋400"), fx.prompter),
              (CrestGlyph{QStringLiteral("QCR42"), QStringLiteral("b"), 400}));
    // Named, but printed on page 121, which no code reaches.
    EXPECT_EQ(cat.glyphForCrestName(QStringLiteral("紋435"), fx.prompter), std::nullopt);
    EXPECT_EQ(cat.glyphForCrestName(QStringLiteral("徳川葵 "), fx.prompter), std::nullopt);
    // Neither a name that is unknown nor a crest that no code reaches is worth a message; both
    // just return nothing.
    EXPECT_TRUE(fx.prompter.shown.isEmpty());
}

TEST(CrestNameReference, MissingNameFileIsReportedOnce)
{
    CrestFixture fx;
    fx.writeTables();
    // Removed before start-up, while the category table stays, so the catalogue itself is
    // available and only the names are missing.
    QFile::remove(fx.namePath());
    CrestCatalogue cat;
    fx.start(cat, fx.mediumRoot());
    EXPECT_EQ(cat.glyphForCrestName(QStringLiteral("徳川葵"), fx.prompter), std::nullopt);
    EXPECT_EQ(cat.glyphForCrestName(QStringLiteral("五三桐"), fx.prompter), std::nullopt);
    // Two failed lookups but one message: a caller may resolve many names in a row without
    // prompting again for each.
    ASSERT_EQ(fx.prompter.shown.size(), 1);
    EXPECT_EQ(fx.prompter.lastMessage(), QStringLiteral("使用不可"));
}

TEST(CrestNameReference, UnavailableCatalogueResolvesNothing)
{
    CrestFixture fx;
    fx.writeTables();
    CrestCatalogue cat;
    // The program folder has "ZELFont" but no "MStks", so it does not serve as a crest medium.
    // Both tables are in place, yet the lookup neither reads the names nor shows a message.
    fx.start(cat, fx.programFolder());
    EXPECT_EQ(cat.glyphForCrestName(QStringLiteral("徳川葵"), fx.prompter), std::nullopt);
    EXPECT_FALSE(cat.nameTableRead());
    EXPECT_TRUE(fx.prompter.shown.isEmpty());
}

} // namespace
} // namespace ramidoku
