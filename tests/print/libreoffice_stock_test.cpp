// The sheets of LibreOffice's label database: read from the real file, the
// copy the build converts for the package, the catalogue with both sources,
// search by the makers' Japanese names, and the user's own sheet written in
// the template format and read back.
#include "sheets/label_stock.h"
#include "sheets/libreoffice_labels.h"
#include "sheets/stock_template.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ramidoku;

namespace {

// The paths come from the build as macros: the database itself, and the copy converted from it for
// the package.
QString realDatabase() { return QStringLiteral(RAMIDOKU_LIBREOFFICE_LABELS); }
QString convertedCopy() { return QStringLiteral(RAMIDOKU_LIBREOFFICE_STOCK); }
QString ourStockFolder() { return QStringLiteral(RAMIDOKU_SOURCE_DIR "/stock"); }

// Loaded once and kept until the program ends, so pointers from find() and search() can be
// compared between calls. The database and its converted copy describe the same sheets, and though
// both are given here, the counts below expect each sheet once.
const StockCatalogue& bothSources()
{
    static const StockCatalogue c
        = StockCatalogue::load({systemStockFolder(), ourStockFolder()}, {realDatabase(), convertedCopy()}, nullptr);
    return c;
}

// An ASSERT in a helper leaves only the helper, so a test goes on after a failed open, marked as
// failed. The file is closed on return, before a reader opens it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(LibreOfficeLabelsTest, TheJapaneseMakersOfTheRealDatabase)
{
    QList<LabelStock> sheets;
    QStringList warnings;
    QString error;
    // The reader has two ways to tell of trouble: warnings for single sheets left out, and false
    // with an error for a file it cannot use at all.
    ASSERT_TRUE(readLibreOfficeLabels(realDatabase(), sheets, &warnings, &error)) << error.toStdString();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    QMap<QString, int> byMaker;
    // A maker not seen before starts at zero in the map. The size checked below then proves that
    // no maker besides these four came through; together they have 196 + 28 + 24 + 1 = 249 sheets.
    for (const LabelStock& s : std::as_const(sheets))
        ++byMaker[s.maker];
    EXPECT_EQ(byMaker.value(QStringLiteral("A-one")), 196);
    EXPECT_EQ(byMaker.value(QStringLiteral("Hisago")), 28);
    EXPECT_EQ(byMaker.value(QStringLiteral("Sanwa")), 24);
    EXPECT_EQ(byMaker.value(QStringLiteral("Daiso")), 1);
    EXPECT_EQ(byMaker.size(), 4);

    const auto card = std::find_if(sheets.cbegin(), sheets.cend(), [](const LabelStock& s) {
        return s.maker == QLatin1String("A-one") && s.part == QLatin1String("51002");
    });
    // Stops before the iterator is read when there is no such sheet.
    ASSERT_NE(card, sheets.cend());
    EXPECT_EQ(card->description, QStringLiteral("Card(Business) A4 10pcs(2*5) 91*55mm"));
    EXPECT_EQ(card->paperName, QStringLiteral("A4"));
    EXPECT_DOUBLE_EQ(card->labelWidthMm, 91);
    EXPECT_DOUBLE_EQ(card->labelHeightMm, 55);
    ASSERT_EQ(card->layouts.size(), 1);
    const StockLayout& l = card->layouts.first();
    EXPECT_EQ(l.nx, 2);
    EXPECT_EQ(l.ny, 5);
    // In millimetres, though the database writes hundredths of one. The grid is centred on A4: 14
    // + 2 × 91 leaves 14 mm at the right, and 11 + 5 × 55 leaves 11 mm at the bottom.
    EXPECT_DOUBLE_EQ(l.x0, 14);
    EXPECT_DOUBLE_EQ(l.y0, 11);
    EXPECT_DOUBLE_EQ(l.dx, 91);
    EXPECT_DOUBLE_EQ(l.dy, 55);
}

// What the package ships is what the database says, sheet for sheet.
TEST(LibreOfficeLabelsTest, TheConvertedCopyHasEverySheetWithItsFigures)
{
    QList<LabelStock> database;
    ASSERT_TRUE(readLibreOfficeLabels(realDatabase(), database));
    QStringList warnings;
    // No template folders are given, so a sheet found here can only come from the converted copy.
    const StockCatalogue copy = StockCatalogue::load({}, {convertedCopy()}, &warnings);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    // The loop below finds sheets the copy lacks; the equal count finds those it has too many.
    ASSERT_EQ(copy.all().size(), database.size());
    for (const LabelStock& s : std::as_const(database)) {
        const LabelStock* c = copy.find(s.name());
        ASSERT_NE(c, nullptr) << s.name().toStdString();
        EXPECT_EQ(c->description, s.description);
        EXPECT_EQ(c->paperName, s.paperName) << s.name().toStdString();
        // Lengths are compared with a small tolerance because they have been written out as text
        // and read back.
        EXPECT_NEAR(c->paperWidthMm, s.paperWidthMm, 1e-9);
        EXPECT_NEAR(c->paperHeightMm, s.paperHeightMm, 1e-9);
        EXPECT_NEAR(c->labelWidthMm, s.labelWidthMm, 1e-9);
        EXPECT_NEAR(c->labelHeightMm, s.labelHeightMm, 1e-9);
        // Comparing the origins covers the start, the step and the number of labels at once,
        // however the layouts are written.
        EXPECT_EQ(c->labelOrigins(), s.labelOrigins()) << s.name().toStdString();
    }
}

// The measure goes into the middle label of a small database; why is a piece of the warning it has
// to give.
struct BadLabelCase {
    const char* measure;
    const char* why;
};

class LibreOfficeBadLabelTest : public ::testing::TestWithParam<BadLabelCase> {};

// A line that cannot be a sheet is left out and told by file and line; the
// sheets around it stay.
TEST_P(LibreOfficeBadLabelTest, LeftOutAndToldByLine)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("labels.xml"));
    // The measure is a letter, then pitch across and down, label width and height, left and top
    // margin, columns, rows, and paper width and height, with lengths in hundredths of a
    // millimetre: 9100 is 91 mm. The Avery sheet is well formed but not of a Japanese maker, so it
    // is passed over without a warning.
    writeFile(path, QByteArray(R"(<?xml version="1.0"?>
<manufacturers>
<manufacturer name="Avery A4">
  <label id="L0"><name>J8160 Address</name><measure>S;6600;3810;6350;3810;720;1510;3;7;21000;29700</measure></label>
</manufacturer>
<manufacturer name="A-one">
  <label id="L0"><name>11111 Good</name><measure>S;9100;5500;9100;5500;1400;1100;2;5;21000;29700</measure></label>
  <label id="L1">
    <name>22222 Bad</name><measure>)")
                        + GetParam().measure + R"(</measure></label>
  <label id="L2"><name>33333 Good</name><measure>S;9100;5500;9100;5500;1400;1100;2;5;29700;21000</measure></label>
</manufacturer>
</manufacturers>
)");
    QList<LabelStock> sheets;
    QStringList warnings;
    ASSERT_TRUE(readLibreOfficeLabels(path, sheets, &warnings));
    ASSERT_EQ(sheets.size(), 2);
    // The first word of the name in the file is the part, so "11111 Good" is listed as A-one
    // 11111.
    EXPECT_EQ(sheets[0].name(), QStringLiteral("A-one 11111"));
    EXPECT_EQ(sheets[1].name(), QStringLiteral("A-one 33333"));
    // 29700 by 21000 is A4 lying on its side, which does not get the name A4.
    EXPECT_EQ(sheets[1].paperName, QStringLiteral("Other"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("labels.xml:8: A-one 22222: "))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(QString::fromUtf8(GetParam().why))) << warnings[0].toStdString();
}

// The letter counts among the 11 figures, so the first case, which lacks the paper height, has 10.
// In the case of 40000 the label is 400 mm wide on paper of 210 mm. Each of the others spoils one
// thing: the kind, a length, a count of columns, or the paper width.
INSTANTIATE_TEST_SUITE_P(
    Lines, LibreOfficeBadLabelTest,
    ::testing::Values(BadLabelCase{"S;9100;5500;9100;5500;1400;1100;2;5;21000", "10 figures where 11"},
                      BadLabelCase{"C;4064;1270;3810;953;1270;0;5;1;22606;1270", "a continuous roll"},
                      BadLabelCase{"X;9100;5500;9100;5500;1400;1100;2;5;21000;29700", "neither S nor C"},
                      BadLabelCase{"S;9100;5500;nine;5500;1400;1100;2;5;21000;29700", "\"nine\" is not a length"},
                      BadLabelCase{"S;9100;5500;9100;5500;1400;1100;0;5;21000;29700", "0 × 5 labels is not a grid"},
                      BadLabelCase{"S;9100;5500;9100;5500;1400;1100;2.5;5;21000;29700", "not a grid"},
                      BadLabelCase{"S;9100;5500;40000;5500;1400;1100;2;5;21000;29700", "larger than its sheet"},
                      BadLabelCase{"S;9100;5500;9100;5500;1400;1100;2;5;0;29700", "not a sheet a printer takes"}));

TEST(LibreOfficeLabelsTest, AFileThatIsNoDatabaseIsRefusedByName)
{
    QTemporaryDir tmp;
    struct {
        const char* name;
        QByteArray bytes;
        const char* why;
    } cases[] = {
        {"templates.xml", "<Glabels-templates/>", "not a label database"},
        {"cut.xml", "<manufacturers><manufacturer name=\"A-one\"><label>", "labels.xml"},
    };
    for (const auto& c : cases) {
        const QString path = tmp.filePath(QString::fromUtf8(c.name));
        writeFile(path, c.bytes);
        QList<LabelStock> sheets;
        QString error;
        EXPECT_FALSE(readLibreOfficeLabels(path, sheets, nullptr, &error)) << c.name;
        // The message begins with the bare file name, not with the path of the folder.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.name) + u':')) << error.toStdString();
        // A refused file leaves the list empty, so a caller does not get part of its sheets.
        EXPECT_TRUE(sheets.isEmpty());
    }
    QList<LabelStock> sheets;
    QString error;
    EXPECT_FALSE(readLibreOfficeLabels(tmp.filePath(QStringLiteral("none.xml")), sheets, nullptr, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none.xml: cannot be read"))) << error.toStdString();
}

// glabels-data and LibreOffice both describe eight Hisago sheets: each is
// listed once, as glabels-data has it (its corners), and the twenty others are
// added.
TEST(LibreOfficeLabelsTest, ASheetBothSourcesDescribeIsListedOnce)
{
    const StockCatalogue& c = bothSources();
    // 1756 installed templates, our 5 and the 249 of the database, less the 8 that both sources
    // have, make 2002.
    EXPECT_EQ(c.all().size(), 1756 + 5 + 249 - 8);
    QStringList names;
    // Compared by key and not by the name as written, so that two spellings of one sheet would
    // count as a duplicate. If removing duplicates leaves the number as it was, no sheet is listed
    // twice.
    for (const LabelStock& s : c.all())
        names.append(stockKey(s.name()));
    names.removeDuplicates();
    EXPECT_EQ(names.size(), c.all().size());
    const LabelStock* both = c.find(QStringLiteral("Hisago OP866"));
    ASSERT_NE(both, nullptr);
    // The file a sheet was read from shows which of the two sources was kept.
    EXPECT_TRUE(both->sourceFile.endsWith(QStringLiteral("hisago-templates.xml"))) << both->sourceFile.toStdString();
    const LabelStock* onlyThere = c.find(QStringLiteral("HISAGO BM102S"));
    ASSERT_NE(onlyThere, nullptr);
    // The lookup was in capitals, but the maker keeps the spelling of the catalogue.
    EXPECT_EQ(onlyThere->maker, QStringLiteral("Hisago"));
}

// What is typed, how many sheets it must find, and the name of the first of them, which also fixes
// the order of the result.
struct SearchCase {
    const char* text;
    int found;
    const char* first;
};

class StockSearchByJapaneseNameTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(StockSearchByJapaneseNameTest, FindsTheMaker)
{
    const QList<const LabelStock*> found = bothSources().search(QString::fromUtf8(GetParam().text));
    // No case expects zero, so once this holds there is a first sheet to look at below.
    ASSERT_EQ(found.size(), GetParam().found) << GetParam().text;
    EXPECT_EQ(found.first()->name(), QString::fromUtf8(GetParam().first));
}

// Full-width and half-width katakana and the Latin name all lead to the same 196 sheets. ヒサゴ finds
// 208 installed sheets and the 20 that only the database has; サンワ finds one more than the
// database's 24. With two words both must match, which brings エーワン down to the one part.
INSTANTIATE_TEST_SUITE_P(
    Makers, StockSearchByJapaneseNameTest,
    ::testing::Values(SearchCase{"エーワン", 196, "A-one 28171"}, SearchCase{"ｴｰﾜﾝ", 196, "A-one 28171"},
                      SearchCase{"a-one", 196, "A-one 28171"}, SearchCase{"ヒサゴ", 208 + 20, "Hisago A4TL"},
                      SearchCase{"サンワ", 25, "Sanwa JP-MC10A"}, SearchCase{"ダイソー", 1, "Daiso No.136"},
                      SearchCase{"51002", 1, "A-one 51002"}, SearchCase{"エーワン 51002", 1, "A-one 51002"}));

TEST(LibreOfficeLabelsTest, APartAloneFindsItsSheet)
{
    // A part without its maker is enough here; the full name, in small letters and with two
    // spaces, gives the same entry.
    const LabelStock* s = bothSources().find(QStringLiteral("51002"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), QStringLiteral("A-one 51002"));
    EXPECT_EQ(bothSources().find(QStringLiteral("a-one  51002")), s);
}

// ---- the user's own sheet ----

namespace {

// A sheet without faults, from which the cases below each change one thing. The layout is columns,
// rows, left, top, then the steps across and down: 17 + 90 + 86 ends at 193 mm of 210, and 22.5 +
// 3 × 64 + 54 ends at 268.5 mm of 297.
LabelStock usersSheet()
{
    LabelStock s;
    s.maker = QStringLiteral("自社");
    s.part = QStringLiteral("名札 8面");
    s.description = QStringLiteral("会議用の名札");
    s.paperName = QStringLiteral("A4");
    s.paperWidthMm = 210;
    s.paperHeightMm = 297;
    s.labelWidthMm = 86;
    s.labelHeightMm = 54;
    s.layouts = {StockLayout{2, 4, 17, 22.5, 90, 64}};
    return s;
}

} // namespace

TEST(UserStockTest, SavedInTheTemplateFormatAndReadBack)
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("LayoutData/用紙定義"));
    QString error;
    // Neither LayoutData nor the folder within it exists yet, so saving has to create both.
    ASSERT_TRUE(saveUserStock(folder, usersSheet(), &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/user-自社_名札_8面.xml")));
    QStringList warnings;
    // Only LayoutData is passed; loadFor has to find the 用紙定義 folder within it by itself.
    const StockCatalogue c = StockCatalogue::loadFor(tmp.filePath(QStringLiteral("LayoutData")), QString(), &warnings);
    const LabelStock* s = c.find(QStringLiteral("自社 名札 8面"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->description, QStringLiteral("会議用の名札"));
    EXPECT_EQ(s->paperName, QStringLiteral("A4"));
    EXPECT_EQ(s->labelSizeText(), QStringLiteral("86 × 54 mm"));
    const QList<QPointF> o = s->labelOrigins();
    ASSERT_EQ(o.size(), 8);
    // Label 1 is the second of the first row, at 17 + 90 = 107 mm. Label 7 is the last, three
    // steps of 64 mm further down, at 214.5 mm.
    EXPECT_EQ(o[1], QPointF(107, 22.5));
    EXPECT_EQ(o[7], QPointF(107, 22.5 + 3 * 64));

    // Saved again with other figures: the one file, the new figures.
    LabelStock changed = usersSheet();
    // The file is named after maker and part, with the spaces made underscores. A new top margin
    // leaves that name as it was, so the second save replaces the first file instead of adding
    // one.
    changed.layouts.first().y0 = 20;
    ASSERT_TRUE(saveUserStock(folder, changed, &error));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
    const StockCatalogue again = StockCatalogue::load({folder});
    EXPECT_EQ(again.find(QStringLiteral("自社 名札 8面"))->labelOrigins().first(), QPointF(17, 20));
}

// The change is a plain function pointer, so the lambdas given for it must capture nothing.
struct UserSheetCase {
    const char* what;
    void (*change)(LabelStock&);
    const char* message;
};

class UserStockRefusalTest : public ::testing::TestWithParam<UserSheetCase> {};

TEST_P(UserStockRefusalTest, RefusedWithItsReasonAndNothingWritten)
{
    LabelStock s = usersSheet();
    GetParam().change(s);
    // The check alone and the save must give the same message, so a sheet is refused for the same
    // reason whichever of them is asked.
    EXPECT_EQ(userStockProblem(s), QString::fromUtf8(GetParam().message));
    QTemporaryDir tmp;
    QString error;
    EXPECT_FALSE(saveUserStock(tmp.path(), s, &error));
    EXPECT_EQ(error, QString::fromUtf8(GetParam().message));
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
}

// Only the first problem is told. Paper of zero width would also leave the labels over its edge,
// yet the message asks for the paper size, so that comes before the edges. The amounts are worked
// out from the last label: 35 + 90 + 86 = 211 is 1.0 mm over 210, and five rows end at 22.5 + 4 ×
// 64 + 54 = 332.5, which is 35.5 mm over 297.
INSTANTIATE_TEST_SUITE_P(
    Sheets, UserStockRefusalTest,
    ::testing::Values(UserSheetCase{"no maker", [](LabelStock& s) { s.maker = QStringLiteral(" "); },
                                    "メーカー名と品番を入力してください。"},
                      UserSheetCase{"no label height", [](LabelStock& s) { s.labelHeightMm = 0; },
                                    "ラベルの幅と高さを入力してください。"},
                      UserSheetCase{"no columns", [](LabelStock& s) { s.layouts.first().nx = 0; },
                                    "列数と行数は 1 以上にしてください。"},
                      UserSheetCase{"overlapping across", [](LabelStock& s) { s.layouts.first().dx = 85.9; },
                                    "横のピッチ (85.9 mm) がラベルの幅 (86 mm) より小さく、ラベルが重なります。"},
                      UserSheetCase{"overlapping down", [](LabelStock& s) { s.layouts.first().dy = 50; },
                                    "縦のピッチ (50 mm) がラベルの高さ (54 mm) より小さく、ラベルが重なります。"},
                      UserSheetCase{"off the right edge", [](LabelStock& s) { s.layouts.first().x0 = 35; },
                                    "右端のラベルが用紙の幅 (210 mm) を 1.0 mm はみ出します。"},
                      UserSheetCase{"off the bottom edge", [](LabelStock& s) { s.layouts.first().ny = 5; },
                                    "下端のラベルが用紙の高さ (297 mm) を 35.5 mm はみ出します。"},
                      UserSheetCase{"no paper", [](LabelStock& s) { s.paperWidthMm = 0; },
                                    "用紙の大きさを指定してください。"}));

// Labels that just touch, and a single column whose pitch nothing uses, are a sheet.
TEST(UserStockTest, TouchingLabelsAndOneColumnAreASheet)
{
    LabelStock s = usersSheet();
    // The steps equal the label size. Only a smaller step counts as overlapping.
    s.layouts.first() = StockLayout{2, 4, 19, 22.5, 86, 54};
    EXPECT_EQ(userStockProblem(s), QString());
    // With one row and one column there is no second label, so a pitch of 0 is not held against
    // the label size. The label covers the whole of A4 and ends exactly on its edges, which is not
    // over them.
    s.layouts.first() = StockLayout{1, 1, 0, 0, 0, 0};
    s.labelWidthMm = 210;
    s.labelHeightMm = 297;
    EXPECT_EQ(userStockProblem(s), QString());
}
