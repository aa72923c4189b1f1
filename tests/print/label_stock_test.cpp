// Label and card stock read from the installed template files and our own:
// units, label shapes, several layouts, equivalents, papers, the user's own
// files winning, and files that cannot be read.
#include "sheets/label_stock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ramidoku;

namespace {

// Our own sheets, as staged into a program folder by the build.
QString ourStockFolder() { return QStringLiteral(RAMIDOKU_SOURCE_DIR "/stock"); }

// Loaded at the first call and kept until the program ends, so the files are parsed once for all
// tests here. Pointers from find() therefore stay good between calls, and two lookups can be
// compared by pointer. The warnings are not kept; a test that needs them loads its own catalogue.
const StockCatalogue& installed()
{
    static const StockCatalogue c = StockCatalogue::load({systemStockFolder(), ourStockFolder()});
    return c;
}

// ASSERT_TRUE needs a function returning void and leaves only this helper: when the file cannot be
// opened the test is marked as failed but goes on after the call. The QFile closes as it goes out
// of scope, so the bytes are on disk before the catalogue reads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A length as it stands in a template file, and the millimetres it has to come to.
struct LengthCase {
    const char* text;
    double mm;
};

class StockLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(StockLengthTest, EveryUnitTheFilesUse)
{
    const auto v = stockLengthMm(QString::fromUtf8(GetParam().text));
    // Stops here when there is no value, since the next line reads the optional.
    ASSERT_TRUE(v.has_value()) << GetParam().text;
    EXPECT_NEAR(*v, GetParam().mm, 1e-9);
}

// A bare number counts as points, 72 to the inch, so "72" and "72pt" both give 25.4 mm. A pica is
// 12 points, so 6pc is 72 points and again 25.4 mm. Spaces around the text are ignored.
INSTANTIATE_TEST_SUITE_P(Units, StockLengthTest,
                         ::testing::Values(LengthCase{"72", 25.4}, LengthCase{"72pt", 25.4}, LengthCase{"3.2mm", 3.2},
                                           LengthCase{"2cm", 20}, LengthCase{"0.5in", 12.7}, LengthCase{"6pc", 25.4},
                                           LengthCase{" 10mm ", 10}));

TEST(StockLength, NotALength)
{
    // Refused means an empty optional, not zero. The cases are no number at all, a unit without a
    // number, a word, a negative length, an unknown unit, 1e9 inches (25.4 billion mm), and "nan",
    // which Qt's own number parsing would take as a double.
    for (const char* bad : {"", "mm", "ten", "-3mm", "5furlong", "1e9in", "nan"})
        EXPECT_FALSE(stockLengthMm(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(StockCatalogueTest, ReadsEveryInstalledTemplateAndOurs)
{
    QStringList warnings;
    // Loads afresh instead of using installed(), because the warnings of the load are what is
    // looked at. The total is tied to the set of templates installed on the machine: another set
    // changes the 1756 here and in the user stock test below.
    const StockCatalogue c = StockCatalogue::load({systemStockFolder(), ourStockFolder()}, &warnings);
    // 1,756 shipped templates and our five sheets; nothing in them is unreadable.
    EXPECT_EQ(c.all().size(), 1756 + 5);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST(StockCatalogueTest, ARectangularSheetInMillimetres)
{
    const LabelStock* s = installed().find(QStringLiteral("Hisago ELM006"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->shape, LabelStock::Shape::Rectangle);
    EXPECT_EQ(s->paperName, QStringLiteral("A4"));
    EXPECT_DOUBLE_EQ(s->paperWidthMm, 210);
    EXPECT_DOUBLE_EQ(s->paperHeightMm, 297);
    EXPECT_DOUBLE_EQ(s->labelWidthMm, 86.4);
    EXPECT_DOUBLE_EQ(s->labelHeightMm, 50.8);
    // Two across and five down. Across, 18.6 + 2 × 86.4 = 191.4 mm, which leaves the same 18.6 mm
    // at the right edge of the 210 mm sheet.
    EXPECT_EQ(s->count(), 10);
    const QList<QPointF> o = s->labelOrigins();
    ASSERT_EQ(o.size(), 10);
    // Row by row: the second label is beside the first, the third below it.
    EXPECT_NEAR(o[0].x(), 18.6, 1e-9);
    EXPECT_NEAR(o[0].y(), 21.2, 1e-9);
    // The step equals the label width, so the second label starts where the first ends, at 105 mm.
    EXPECT_NEAR(o[1].x(), 18.6 + 86.4, 1e-9);
    EXPECT_NEAR(o[1].y(), 21.2, 1e-9);
    EXPECT_NEAR(o[2].x(), 18.6, 1e-9);
    EXPECT_NEAR(o[2].y(), 21.2 + 50.8, 1e-9);
}

TEST(StockCatalogueTest, ShapesAreTheirBoundingBoxes)
{
    // Whatever the shape, labelWidthMm and labelHeightMm hold the full extent, so a round label
    // has its diameter in both. The Cd row is worked out from a radius of 165.827 points: twice
    // that, times 25.4 / 72, is about 117 mm.
    const struct {
        const char* name;
        LabelStock::Shape shape;
        double w, h;
    } cases[] = {
        {"Hisago GB3019", LabelStock::Shape::Round, 40, 40},
        {"Avery L6015", LabelStock::Shape::Cd, 2 * 165.827 * 25.4 / 72, 2 * 165.827 * 25.4 / 72},
        {"Begalabel V-100", LabelStock::Shape::Ellipse, 38.1, 19.05},
    };
    for (const auto& c : cases) {
        const LabelStock* s = installed().find(QString::fromUtf8(c.name));
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->shape, c.shape) << c.name;
        EXPECT_NEAR(s->labelWidthMm, c.w, 1e-6) << c.name;
        EXPECT_NEAR(s->labelHeightMm, c.h, 1e-6) << c.name;
    }
}

TEST(StockCatalogueTest, SeveralLayoutsOnOneSheetAreOneOrderOfLabels)
{
    // Two CDs in a column and a third between them, further right.
    const LabelStock* s = installed().find(QStringLiteral("DataBecker 0562"));
    ASSERT_NE(s, nullptr);
    // The layouts stay separate in the stock, while count() adds up their labels: two from the
    // column and one from the other layout. The origins then run down the sheet by y, so the label
    // at 90 mm comes between those at 5 and 176. Taking one layout after the other would put it
    // last or first, and cards would be printed in another order.
    EXPECT_EQ(s->layouts.size(), 2);
    EXPECT_EQ(s->count(), 3);
    EXPECT_EQ(s->labelOrigins(), (QList<QPointF>{{5, 5}, {89, 90}, {5, 176}}));
}

TEST(StockCatalogueTest, EquivalentsAndOtherPapers)
{
    const LabelStock* equal = installed().find(QStringLiteral("Avery 3111"));
    const LabelStock* base = installed().find(QStringLiteral("Avery 3274.1"));
    ASSERT_NE(equal, nullptr);
    ASSERT_NE(base, nullptr);
    // An equivalent keeps its own part number while its origins are those of the sheet it stands
    // for.
    EXPECT_EQ(equal->part, QStringLiteral("3111"));
    EXPECT_EQ(equal->labelOrigins(), base->labelOrigins());
    EXPECT_DOUBLE_EQ(equal->labelWidthMm, 63.5);
    EXPECT_EQ(equal->paperName, QStringLiteral("US Letter"));

    const LabelStock* other = installed().find(QStringLiteral("OfficeMax 86112"));
    ASSERT_NE(other, nullptr);
    // The 297 here is in points, not the height of A4 in millimetres: 297 × 25.4 / 72 is 104.775
    // mm, and 450 points are 158.75 mm.
    EXPECT_NEAR(other->paperWidthMm, 297 * 25.4 / 72, 1e-9);
    EXPECT_NEAR(other->paperHeightMm, 450 * 25.4 / 72, 1e-9);

    // A paper of paper-sizes.xml that is neither A4 nor Letter.
    const LabelStock* b4 = installed().find(QStringLiteral("Hisago GB865"));
    ASSERT_NE(b4, nullptr);
    EXPECT_DOUBLE_EQ(b4->paperWidthMm, 250);
    EXPECT_DOUBLE_EQ(b4->paperHeightMm, 353);
}

TEST(StockCatalogueTest, OurJapaneseSheetsAreCentredOnA4)
{
    // Part name, columns, rows and label size in millimetres. Columns times rows give the number
    // before 面 in the name, such as 2 × 5 for 10面.
    const struct {
        const char* part;
        int nx, ny;
        double w, h;
    } sheets[] = {{"A4 名刺 10面 91×55", 2, 5, 91, 55},
                  {"A4 12面 86.4×42.3", 2, 6, 86.4, 42.3},
                  {"A4 18面 70×42.3", 3, 6, 70, 42.3},
                  {"A4 24面 70×33.9", 3, 8, 70, 33.9},
                  {"A4 44面 48.3×25.4", 4, 11, 48.3, 25.4}};
    for (const auto& sh : sheets) {
        const LabelStock* s = installed().find(QString::fromUtf8(sh.part));
        ASSERT_NE(s, nullptr) << sh.part;
        EXPECT_EQ(s->count(), sh.nx * sh.ny) << sh.part;
        const QList<QPointF> o = s->labelOrigins();
        // Relies on the order of the origins: the first label is the top left one and the last the
        // bottom right one, so these two are enough for all four margins.
        const double left = o.first().x(), top = o.first().y();
        // What is left of A4 beyond the last label. For the 91 × 55 sheet the first origin is (14,
        // 11) and the last (105, 231), so right is 210 - 196 = 14 and bottom is 297 - 286 = 11,
        // the same as left and top.
        const double right = 210 - (o.last().x() + sh.w), bottom = 297 - (o.last().y() + sh.h);
        EXPECT_NEAR(left, right, 1e-9) << sh.part;
        EXPECT_NEAR(top, bottom, 1e-9) << sh.part;
        // Neighbours in a row touch, with no gap between them: the step across is exactly the
        // label width.
        EXPECT_NEAR(o[1].x() - o[0].x(), sh.w, 1e-9) << sh.part;
    }
}

TEST(StockCatalogueTest, NamesIgnoreCaseWidthAndSpaces)
{
    const LabelStock* s = installed().find(QStringLiteral("Hisago ELM006"));
    // The second spelling uses full-width letters and an ideographic space, as a Japanese input
    // method types them; the third has spaces at both ends and several in the middle. All must
    // lead to the very same entry, hence the comparison of pointers.
    for (const QString& name : {QStringLiteral("hisago elm006"), QStringLiteral("ＨＩＳＡＧＯ　ＥＬＭ００６"),
                                QStringLiteral("  Hisago   ELM006 ")})
        EXPECT_EQ(installed().find(name), s) << name.toStdString();
    // Our sheets by their part alone, "x" for "×".
    EXPECT_NE(installed().find(QStringLiteral("a4 名刺 10面 91x55")), nullptr);
    // find() wants a whole name: a maker alone, which many sheets share, gives null, and so does
    // an empty name. Matching on a piece of a name is what search() is for.
    EXPECT_EQ(installed().find(QStringLiteral("Hisago")), nullptr);
    EXPECT_EQ(installed().find(QString()), nullptr);
}

TEST(StockCatalogueTest, SearchAndFit)
{
    // Matches a piece of the name whatever its case. The count is a lower bound, and the loop
    // checks that nothing but ELM00 parts came back.
    const QList<const LabelStock*> found = installed().search(QStringLiteral("elm00"));
    EXPECT_GE(found.size(), 9);
    for (const LabelStock* s : found)
        EXPECT_TRUE(s->part.startsWith(QStringLiteral("ELM00"), Qt::CaseInsensitive));
    // A 91 × 55 card, either way round: our business-card sheet.
    for (const auto& [w, h] : {std::pair{91.0, 55.0}, std::pair{55.0, 91.0}, std::pair{90.6, 55.4}}) {
        // A card does not have to match to the last tenth: 90.6 × 55.4 is off by 0.4 mm each way,
        // once under and once over, and still goes on the 91 × 55 sheet. The pair 55 × 91 is the
        // same card turned.
        const QList<const LabelStock*> fit = installed().fitting(w, h);
        ASSERT_FALSE(fit.isEmpty());
        for (const LabelStock* s : fit)
            EXPECT_TRUE(s->fits(w, h));
        // Looks through the whole result, because sheets of other makers may take the same card
        // and the place of ours among them is not fixed.
        EXPECT_TRUE(std::any_of(fit.cbegin(), fit.cend(),
                                [](const LabelStock* s) { return s->part == QStringLiteral("A4 名刺 10面 91×55"); }));
    }
    EXPECT_TRUE(installed().fitting(91.6, 55).isEmpty()
                || std::none_of(installed().fitting(91.6, 55).cbegin(), installed().fitting(91.6, 55).cend(),
                                [](const LabelStock* s) { return s->part == QStringLiteral("A4 名刺 10面 91×55"); }));
}

TEST(StockCatalogueTest, TheUsersOwnStockWinsAndBadFilesAreSkipped)
{
    QTemporaryDir user;
    // ELM006 repeats the name of an installed sheet with other figures. P1 names an unknown paper,
    // P2 has a shape the reader does not know, and P3 asks for three columns without a dx to set
    // them apart. P4 carries its own paper size and so needs no entry among the known papers.
    writeFile(user.filePath(QStringLiteral("mine.xml")), R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Hisago" part="ELM006" size="A4" _description="my own cut">
    <Label-rectangle id="0" width="80mm" height="50mm">
      <Layout nx="2" ny="4" x0="20mm" y0="30mm" dx="90mm" dy="60mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Mine" part="P1" size="Nowhere" _description="a paper nobody knows">
    <Label-rectangle id="0" width="80mm" height="50mm"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle>
  </Template>
  <Template brand="Mine" part="P2" size="A4">
    <Label-path id="0"/>
  </Template>
  <Template brand="Mine" part="P3" size="A4">
    <Label-rectangle id="0" width="80mm" height="50mm"><Layout nx="3" ny="1" x0="0" y0="0"/></Label-rectangle>
  </Template>
  <Template brand="Mine" part="P4" size="Other" width="100mm" height="100mm" _description="on paper of its own">
    <Label-round id="0" radius="1cm"><Layout nx="2" ny="2" x0="1cm" y0="1cm" dx="5cm" dy="5cm"/></Label-round>
  </Template>
</Glabels-templates>
)");
    writeFile(user.filePath(QStringLiteral("broken.xml")), "<Glabels-templates><Template brand=");
    writeFile(user.filePath(QStringLiteral("notes.xml")), "<Something-else/>");
    QStringList warnings;
    // The user's folder stands after the system one, and for a name that both have its sheet is
    // the one kept.
    const StockCatalogue c = StockCatalogue::load({systemStockFolder(), user.path()}, &warnings);
    // Only P4 adds to the count. The user's ELM006 takes the place of the installed one, and P1,
    // P2 and P3 are left out.
    EXPECT_EQ(c.all().size(), 1756 + 1);
    const LabelStock* mine = c.find(QStringLiteral("hisago elm006"));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->description, QStringLiteral("my own cut"));
    // 2 × 4 from the user's file; the installed sheet of this name has 10.
    EXPECT_EQ(mine->count(), 8);
    const LabelStock* own = c.find(QStringLiteral("Mine P4"));
    ASSERT_NE(own, nullptr);
    EXPECT_DOUBLE_EQ(own->paperWidthMm, 100);
    // A radius of 1 cm gives a label 20 mm wide.
    EXPECT_DOUBLE_EQ(own->labelWidthMm, 20);
    // One line each for the unknown paper, the unknown shape, the step missing
    // for three labels and the broken file; the other kind of file says nothing.
    ASSERT_EQ(warnings.size(), 4) << warnings.join(u'\n').toStdString();
    // The files are read in order of name, so broken.xml is told before mine.xml although it was
    // written later. Within mine.xml the warnings follow the order of the templates.
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("broken.xml:")));
    EXPECT_TRUE(warnings[1].contains(QStringLiteral("Mine P1")));
    EXPECT_TRUE(warnings[2].contains(QStringLiteral("Label-path")));
    EXPECT_TRUE(warnings[3].contains(QStringLiteral("Mine P3")));
}

// Stock that would put cards off the paper or overflow the imposition is
// refused with its file and line; a file cut off inside a template leaves that
// stock out whole, as it says, not listed with some of its labels.
TEST(StockCatalogueTest, ImplausibleAndCutOffStockIsRefused)
{
    QTemporaryDir user;
    writeFile(user.filePath(QStringLiteral("odd.xml")), R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Odd" part="BIG" size="A4">
    <Label-rectangle id="0" width="300mm" height="50mm"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle>
  </Template>
  <Template brand="Odd" part="ZERO" size="Other" width="0mm" height="100mm">
    <Label-rectangle id="0" width="10mm" height="10mm"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle>
  </Template>
  <Template brand="Odd" part="HUGE" size="Other" width="2540000mm" height="100mm">
    <Label-rectangle id="0" width="10mm" height="10mm"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle>
  </Template>
  <Template brand="Odd" part="MANY" size="A4">
    <Label-rectangle id="0" width="0.1mm" height="0.1mm"><Layout nx="1000" ny="1000" x0="0" y0="0" dx="0.2mm" dy="0.2mm"/></Label-rectangle>
  </Template>
  <Template brand="Odd" part="FINE" size="A4">
    <Label-rectangle id="0" width="91mm" height="55mm"><Layout nx="2" ny="5" x0="14mm" y0="11mm" dx="91mm" dy="55mm"/></Label-rectangle>
  </Template>
</Glabels-templates>
)");
    // The first layout is complete and describes four labels; the text ends within the second.
    // Keeping what was read so far would list T10 with those four only.
    writeFile(user.filePath(QStringLiteral("truncated.xml")), R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Cut" part="T10" size="A4">
    <Label-rectangle id="0" width="91mm" height="55mm">
      <Layout nx="2" ny="2" x0="14mm" y0="11mm" dx="91mm" dy="55mm"/>
      <Layout nx="2" ny=)");
    QStringList warnings;
    // Only the temporary folder is loaded, so the names collected below are exactly what these two
    // files brought in.
    const StockCatalogue c = StockCatalogue::load({user.path()}, &warnings);
    QStringList names;
    for (const LabelStock& st : c.all())
        names << st.name();
    EXPECT_EQ(names, QStringList{QStringLiteral("Odd FINE")});
    // Joined into one text so that each message is looked for wherever it stands; the order of the
    // warnings does not matter here.
    const QString all = warnings.join(u'\n');
    for (const char* told :
         {"odd.xml:3: Odd BIG: the label is larger than its sheet", "odd.xml:6: Odd ZERO:", "odd.xml:9: Odd HUGE:",
          "odd.xml:12: Odd MANY: 1000000 labels are more than a sheet holds", "truncated.xml:"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(told))) << told << "\n" << all.toStdString();
}

} // namespace
