// ramidoku-cli impose: a card master repeated over a sheet from the command
// line, with the same refusals and messages as the window.
#include "cli/cli_run.h"
#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/sample_documents.h"
#include "support/case_names.h"

#include <QFile>
#include <QImage>
#include <QPointF>
#include <algorithm>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

struct ImposeTest : ::testing::Test {
    // Has to stay above the two paths: members are initialised in the order they are declared, and
    // the paths are made from this directory.
    QTemporaryDir tmp;
    QString masterPath = tmp.filePath(QStringLiteral("名刺.zed"));
    QString sheetPath = tmp.filePath(QStringLiteral("シート.zed"));

    // Writes a master of w × h millimetres to masterPath. ASSERT_TRUE leaves just this helper when
    // it fails, so the calling test goes on, already marked as failed.
    void writeMaster(int32_t w, int32_t h, const QList<LayoutItem>& items)
    {
        LayoutDocument d;
        d.VersionText = QStringLiteral("14.00");
        d.Wording = QStringLiteral("山田太郎");
        // A card wider than high gets paper row 0 and any other row 1. That includes the square
        // master and the one of 0 × 0 mm used further down.
        d.PaperIndex = w > h ? 0 : 1;
        d.PaperWidthMm = w;
        d.PaperHeightMm = h;
        d.LayoutAreaHeight = 640;
        d.Items = items;
        ASSERT_TRUE(writeDocumentFile(masterPath, encodeDocument(d).bytes));
    }
    CliRun impose(const QStringList& extra = {})
    {
        // The extra arguments come last, after a complete call. Tests that must leave out the
        // master call runCli themselves.
        return runCli(QStringList{QStringLiteral("impose"), masterPath, QStringLiteral("-o"), sheetPath} + extra);
    }
    static int count(const LayoutDocument& d, ItemKind k)
    {
        return int(std::count_if(d.Items.cbegin(), d.Items.cend(), [&](const LayoutItem& it) { return it.is(k); }));
    }
};

QList<LayoutItem> chars(int n)
{
    QList<LayoutItem> l;
    // Lays the characters out 30 to a row at steps of 300 units: number 31 lands at 300, 300. With
    // n = 0 the list is empty.
    for (int i = 0; i < n; ++i)
        l.append(charItem(QStringLiteral("名"), 300 * (i % 30), 300 * (i / 30)));
    return l;
}

TEST_F(ImposeTest, CardOnA4WithDottedLinesByDefault)
{
    // Two items per card and ten cards, two across and five down. The cut lines run along the
    // edges of the cells, so there are 2 + 1 vertical and 5 + 1 horizontal ones, and 10 + 10 + 9
    // makes the 29 items reported.
    writeMaster(91, 55, {charItem(QStringLiteral("山"), 0, 0), figureItem(ItemKind::Circle, 500, 500, 1000, 1000)});
    const CliRun r = impose();
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const LayoutDocument d = readDocumentFile(sheetPath);
    EXPECT_EQ(d.PaperIndex, 10);
    EXPECT_EQ(d.PaperWidthMm, 210);
    EXPECT_EQ(d.PaperHeightMm, 297);
    EXPECT_EQ(count(d, ItemKind::Char), 10);
    EXPECT_EQ(count(d, ItemKind::Circle), 10);
    EXPECT_EQ(count(d, ItemKind::VLine), 3);
    EXPECT_EQ(count(d, ItemKind::HLine), 6);
    // The last item is a cut line, as the lines follow the copies. Style 2 is the dotted line used
    // by default, against 0 for solid in the next test.
    EXPECT_EQ(d.Items.last().shape().lineStyle, 2);
    EXPECT_EQ(d.Wording, QStringLiteral("山田太郎"));
    // 10 mm of a 210 mm sheet on a 453-pixel pane.
    EXPECT_EQ(d.Items.first().x, 216);
    EXPECT_EQ(d.Items.first().y, 216);
    EXPECT_TRUE(r.out.contains(QStringLiteral("29 items")));
}

TEST_F(ImposeTest, SheetMarginsGapsAndSolidLines)
{
    writeMaster(91, 55, {charItem(QStringLiteral("山"), 0, 0)});
    // 297 − 10 = 287 mm across holds 3 cells of 93; 210 − 10 = 200 mm down, 3 of 57.
    const CliRun r = impose({QStringLiteral("--sheet"), QStringLiteral("17"), QStringLiteral("--margins"),
                             QStringLiteral("5,5,5,5"), QStringLiteral("--gaps"), QStringLiteral("2,2"),
                             QStringLiteral("--cut-lines"), QStringLiteral("solid")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const LayoutDocument d = readDocumentFile(sheetPath);
    EXPECT_EQ(d.PaperIndex, 17);
    EXPECT_EQ(count(d, ItemKind::Char), 9);
    // Three cells need four lines each way. The gaps of 2 mm do not double the lines between
    // neighbouring cells, which would give six.
    EXPECT_EQ(count(d, ItemKind::VLine), 4);
    EXPECT_EQ(count(d, ItemKind::HLine), 4);
    EXPECT_EQ(d.Items.last().shape().lineStyle, 0);
}

TEST_F(ImposeTest, NoCutLines)
{
    writeMaster(55, 91, {charItem(QStringLiteral("山"), 0, 0)});
    const CliRun r = impose(
        {QStringLiteral("--cut-lines"), QStringLiteral("none"), QStringLiteral("--sheet"), QStringLiteral("a4")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const LayoutDocument d = readDocumentFile(sheetPath);
    // The name a4 ends up as row 17 here, the sheet lying on its side. It holds this upright card
    // five across and two down, ten copies, where an upright sheet with the same 10 mm margins has
    // room for nine.
    EXPECT_EQ(d.PaperIndex, 17);
    EXPECT_EQ(d.ItemCount(), 10);
}

TEST_F(ImposeTest, ManyItemsAreWarnedAbout)
{
    writeMaster(91, 55, chars(400));
    const CliRun r = impose();
    ASSERT_EQ(r.status, 0);
    // The warning goes to the error output although the status is 0 and the sheet is written: 400
    // items on ten cards, and 9 cut lines.
    EXPECT_TRUE(r.err.contains(QStringLiteral("文字数が多く実行時間が長くかかります。")));
    EXPECT_EQ(readDocumentFile(sheetPath).ItemCount(), 4000 + 9);
}

TEST_F(ImposeTest, AMasterWithoutAPaperSizeSaysSo)
{
    // Once refused as a master "too large" for the sheet.
    writeMaster(0, 0, chars(1));
    const CliRun r = impose();
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("the master has no paper size (0 × 0 mm)"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("大き過ぎ"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(sheetPath));
}

struct Refusal {
    // Describes the case in failure messages and also supplies the name of the test.
    const char* what;
    int32_t w, h;
    bool table;
    int items;
    QStringList args;
    // The text expected in the error output, the same wording that the window shows.
    QString message;
};

// Adds the parameter through WithParamInterface, because ImposeTest already derives from
// ::testing::Test and TestWithParam would bring in that base a second time.
class ImposeRefusalTest : public ImposeTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ImposeRefusalTest, RefusesWithTheMessageAndWritesNothing)
{
    const Refusal& c = GetParam();
    QList<LayoutItem> items = chars(c.items);
    // The table comes on top of the characters, so the master would be accepted without it.
    if (c.table)
        items.append(tableItem(1));
    writeMaster(c.w, c.h, items);
    const CliRun r = impose(c.args);
    EXPECT_EQ(r.status, 2) << c.what;
    EXPECT_TRUE(r.err.contains(c.message)) << c.what << ": " << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(sheetPath)) << c.what;
}

// The square master of 150 mm is more than half of both 210 and 297 mm. Margins of 60 mm left and
// right leave 210 − 120 = 90 mm, one too few for a card of 91. Cards of 50 × 27 mm fit three
// across and ten down, so 400 items would become 12,000.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ImposeRefusalTest,
    ::testing::Values(Refusal{"a master larger than half the sheet both ways",
                              150,
                              150,
                              false,
                              2,
                              {},
                              QStringLiteral("原稿サイズが大きすぎます。")},
                      Refusal{"margins that leave no room",
                              91,
                              55,
                              false,
                              2,
                              {QStringLiteral("--margins"), QStringLiteral("60,10,60,10")},
                              QStringLiteral("原稿のサイズが大き過ぎます。")},
                      Refusal{"30 copies of 400 items",
                              50,
                              27,
                              false,
                              400,
                              {},
                              QStringLiteral("文字数が多過ぎます。原稿をチェックして下さい。")},
                      Refusal{
                          "a table on the master",
                          91,
                          55,
                          true,
                          1,
                          {},
                          QStringLiteral("名刺の原稿に「表」は描画できません。 文章、画像、図形 が使用できます。")}),
    ramidoku::testing::caseNames<Refusal>([](const Refusal& c) { return QString::fromUtf8(c.what); }));

TEST_F(ImposeTest, BadArgumentsAreUsageErrors)
{
    writeMaster(91, 55, chars(1));
    // The master is in order, so the arguments alone are at fault: a sheet row that does not
    // exist, three margins in place of four, a gap above the limit, an unknown line kind and an
    // unknown option.
    for (const QStringList& args : {QStringList{QStringLiteral("--sheet"), QStringLiteral("36")},
                                    QStringList{QStringLiteral("--margins"), QStringLiteral("1,2,3")},
                                    QStringList{QStringLiteral("--gaps"), QStringLiteral("1,101")},
                                    QStringList{QStringLiteral("--cut-lines"), QStringLiteral("dashed")},
                                    QStringList{QStringLiteral("--what")}}) {
        const CliRun r = impose(args);
        EXPECT_EQ(r.status, 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: impose")));
    }
    // A master that does not exist gives 2 and not 1, because the command line itself is well
    // formed.
    EXPECT_EQ(
        runCli({QStringLiteral("impose"), tmp.filePath(QStringLiteral("無い.zed")), QStringLiteral("-o"), sheetPath})
            .status,
        2);
}

} // namespace

// ---- bought stock ----

TEST_F(ImposeTest, OnStockOneCopyCentredOnEachLabelWithoutCutLines)
{
    writeMaster(86, 42, {charItem(QStringLiteral("山"), 0, 0)});
    // The name is typed without its maker, with a small a and a plain x, while the report names
    // the stock in full with a capital A and a ×. The search has to bridge these differences.
    const CliRun r = impose({QStringLiteral("--stock"), QStringLiteral("a4 12面 86.4x42.3")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const LayoutDocument d = readDocumentFile(sheetPath);
    EXPECT_EQ(d.PaperWidthMm, 210);
    EXPECT_EQ(d.PaperHeightMm, 297);
    EXPECT_EQ(count(d, ItemKind::Char), 12);
    EXPECT_EQ(count(d, ItemKind::VLine), 0);
    // 18.6 mm in and 0.2 mm of the label to spare: 18.8 mm of a 210 mm sheet on a 453-pixel pane.
    EXPECT_NEAR(d.Items.first().x / 4530.0 * 210, 18.8, 0.1);
    // Layout units are the same length down as across, so the height is converted with the width's
    // scale too. The label is 42.3 mm high and the card 42, which leaves 0.15 mm above it.
    EXPECT_NEAR(d.Items.first().y / 4530.0 * 210, 21.6 + 0.15, 0.1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("汎用 A4 12面 86.4×42.3"))) << r.out.toStdString();
}

TEST_F(ImposeTest, StockRefusals)
{
    writeMaster(91, 55, {charItem(QStringLiteral("山"), 0, 0)});
    // A stock gives its own margins and gaps.
    CliRun r = impose({QStringLiteral("--stock"), QStringLiteral("A4 名刺 10面 91×55"), QStringLiteral("--gaps"),
                       QStringLiteral("1,1")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--stock gives the sheet")));
    r = impose({QStringLiteral("--stock"), QStringLiteral("Nobody 123")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("no stock named \"Nobody 123\"")));
    // A part two makers have: both named, none chosen.
    r = impose({QStringLiteral("--stock"), QStringLiteral("32015")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("\"32015\" is a part of Avery 32015, Zweckform 32015")))
        << r.err.toStdString();
    // An empty name must get a message of its own and not be searched for, as it could match any
    // stock.
    r = impose({QStringLiteral("--stock"), QString()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--stock needs a stock's maker and part"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(sheetPath));
    // A card larger than the labels.
    r = impose({QStringLiteral("--stock"), QStringLiteral("Hisago ELM006")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("原稿のサイズが大き過ぎます。")));
    EXPECT_FALSE(QFileInfo::exists(sheetPath));
}

TEST_F(ImposeTest, StockListingSearchAndFit)
{
    CliRun r = runCli({QStringLiteral("stock")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The output ends with a line break, which would otherwise add an empty last entry and spoil
    // the count.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // glabels-data, our five sheets, and LibreOffice's Japanese sheets less the
    // eight Hisago sheets glabels-data has too.
    EXPECT_EQ(lines.size(), 1756 + 5 + 249 - 8);
    // The summary goes to the error output, so standard output holds nothing but one tab-separated
    // line per stock and can be passed on to other programs.
    EXPECT_TRUE(r.err.endsWith(QStringLiteral("2002 of 2002 stock listed\n"))) << r.err.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Hisago\tELM006\tRectangular labels\t86.4 × 50.8 mm\t10\tA4")));

    // The words are typed in small letters and still find the part; the other numbers in the list
    // must not match, since the output is compared as a whole.
    r = runCli({QStringLiteral("stock"), QStringLiteral("--search"), QStringLiteral("avery 5160")});
    EXPECT_EQ(r.out, QStringLiteral("Avery\t5160\tAddress Labels\t66.67 × 25.4 mm\t30\tUS Letter\n"));

    // The master is upright and empty. The search goes by the size of its paper, and it also finds
    // stock whose labels lie the other way round.
    writeMaster(55, 91, {});
    r = runCli({QStringLiteral("stock"), QStringLiteral("--fits"), masterPath});
    ASSERT_EQ(r.status, 0);
    // Our sheet, and A-one's (sorted first by its maker's name).
    EXPECT_TRUE(r.out.contains(QStringLiteral("\n汎用\tA4 名刺 10面 91×55\t"))) << r.out.toStdString();
    EXPECT_TRUE(
        r.out.startsWith(QStringLiteral("A-one\t51002\tCard(Business) A4 10pcs(2*5) 91*55mm\t91 × 55 mm\t10\tA4\n")))
        << r.out.toStdString();
    for (const QString& line : r.out.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.contains(QStringLiteral("91 × 55 mm")) || line.contains(QStringLiteral("55 × 91 mm")))
            << line.toStdString();
}

// ---- LibreOffice's sheets ----

namespace {

struct LibreOfficeCase {
    const char* what;
    // With a null pointer SetUp leaves the environment alone; any other value is put into the
    // variable before the test runs.
    const char* database; // $RAMIDOKU_LIBREOFFICE_LABELS; nullptr: the installed one
};

class ImposeLibreOfficeStockTest : public ImposeTest, public ::testing::WithParamInterface<LibreOfficeCase> {
protected:
    void SetUp() override
    {
        if (GetParam().database)
            qputenv("RAMIDOKU_LIBREOFFICE_LABELS", GetParam().database);
    }
    // The variable belongs to the whole test process, so it is removed after each case. Otherwise
    // the tests that run later would look for their stock in the wrong place.
    void TearDown() override { qunsetenv("RAMIDOKU_LIBREOFFICE_LABELS"); }
};

} // namespace

// A-one 51002 as its maker gives it: ten 91 × 55 cards, the first 14 mm in and
// 11 mm down, at a pitch of 91 × 55 mm; from LibreOffice's database, and from
// the copy we ship when no LibreOffice is there.
TEST_P(ImposeLibreOfficeStockTest, TenCardsAtTheMakersPlaces)
{
    writeMaster(91, 55, {charItem(QStringLiteral("山"), 0, 0)});
    const CliRun r = impose({QStringLiteral("--stock"), QStringLiteral("A-one 51002")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("on A-one 51002 (210 × 297 mm)"))) << r.out.toStdString();
    const LayoutDocument d = readDocumentFile(sheetPath);
    // ASSERT, because the loop below reads ten entries of placed by index.
    ASSERT_EQ(count(d, ItemKind::Char), 10);
    // A 210 mm sheet on a 453-pixel pane: 4530 layout units across.
    QList<QPointF> placed;
    for (const LayoutItem& it : d.Items)
        if (it.is(ItemKind::Char))
            placed.append(QPointF(it.x / 4530.0 * 210, it.y / 4530.0 * 210));
    // Sorts the cards by row and then by column, so the test does not depend on the order in which
    // the copies were made. Comparing y exactly works because cards of one row are converted from
    // the same whole number of units.
    std::sort(placed.begin(), placed.end(),
              [](QPointF a, QPointF b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    for (int i = 0; i < 10; ++i) {
        // Card 3, for example, is the second of the second row and belongs at 14 + 91 = 105 mm
        // across and 11 + 55 = 66 mm down.
        EXPECT_NEAR(placed[i].x(), 14 + (i % 2) * 91, 0.1) << i;
        EXPECT_NEAR(placed[i].y(), 11 + (i / 2) * 55, 0.1) << i;
    }
    const CliRun listed = runCli({QStringLiteral("stock"), QStringLiteral("--search"), QStringLiteral("エーワン")});
    EXPECT_EQ(listed.out.count(u'\n'), 196);
    EXPECT_TRUE(listed.err.startsWith(QStringLiteral("196 of 2002 stock listed"))) << listed.err.toStdString();
}

// The three sources must lead to the same places and the same number of stocks. The names use
// underscores because a test name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sources, ImposeLibreOfficeStockTest,
                         ::testing::Values(LibreOfficeCase{"installed", nullptr}, LibreOfficeCase{"none_installed", ""},
                                           LibreOfficeCase{"elsewhere_and_missing", "/nonexistent/labels.xml"}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- the alignment page ----

namespace {

struct AlignmentCase {
    const char* stock;
    int labels;
    // The corner of the first label, the step from one label to the next, and the size of a label.
    // The step is larger than the size where there is a gap between labels.
    double x0, y0, dx, dy, w, h; // the stock's figures, in millimetres
    int columns;
};

class AlignmentPageTest : public ImposeTest, public ::testing::WithParamInterface<AlignmentCase> {};

} // namespace

// Every label's outline where the stock puts it, and a cross at its centre;
// and drawn there: a 100 dpi PNG of the page is dark on each outline's edges
// and light just inside them.
TEST_P(AlignmentPageTest, OutlinesAndCrossesWhereTheStockSays)
{
    const AlignmentCase& c = GetParam();
    // Calls runCli directly, since impose() would pass a master, which --test-page does not
    // accept.
    const CliRun r = runCli({QStringLiteral("impose"), QStringLiteral("--stock"), QString::fromUtf8(c.stock),
                             QStringLiteral("--test-page"), QStringLiteral("-o"), sheetPath});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("%1 label outlines").arg(c.labels))) << r.out.toStdString();
    const LayoutDocument d = readDocumentFile(sheetPath);
    ASSERT_EQ(count(d, ItemKind::Rectangle), c.labels);
    EXPECT_EQ(count(d, ItemKind::HLine), c.labels);
    EXPECT_EQ(count(d, ItemKind::VLine), c.labels);
    const double unitsPerMm = 4530.0 / 210;
    int outline = 0;
    for (const LayoutItem& it : d.Items) {
        if (it.is(ItemKind::Rectangle)) {
            // The outlines are expected row by row: with two columns, outline 3 is in column 1 of
            // row 1, both counted from 0.
            const int i = outline % c.columns, j = outline / c.columns;
            EXPECT_NEAR(it.x / unitsPerMm, c.x0 + i * c.dx, 0.1) << outline;
            EXPECT_NEAR(it.y / unitsPerMm, c.y0 + j * c.dy, 0.1) << outline;
            EXPECT_NEAR(it.w / unitsPerMm, c.w, 0.1);
            EXPECT_NEAR(it.h / unitsPerMm, c.h, 0.1);
            ++outline;
        } else if (it.is(ItemKind::HLine)) {
            // The cross of the label just outlined, centred on it.
            const int k = outline - 1, i = k % c.columns, j = k / c.columns;
            EXPECT_NEAR((it.x + it.w / 2.0) / unitsPerMm, c.x0 + i * c.dx + c.w / 2, 0.1);
            EXPECT_NEAR(it.y / unitsPerMm, c.y0 + j * c.dy + c.h / 2, 0.1);
        }
    }

    const QString png = tmp.filePath(QStringLiteral("page.png"));
    const CliRun e = runCli({QStringLiteral("export"), sheetPath, QStringLiteral("--png"), png, QStringLiteral("--dpi"),
                             QStringLiteral("100")});
    ASSERT_EQ(e.status, 0) << e.err.toStdString();
    QImage page(png);
    ASSERT_FALSE(page.isNull());
    // Pixels per millimetre, taken from the picture's real width: at 100 dpi about 827 / 210 =
    // 3.9.
    const double px = page.width() / 210.0;
    // Looks at the pixel and its eight neighbours, as rounding can put a thin line one pixel to
    // the side. qBound keeps the search inside the picture for lines close to the edge.
    auto darkNear = [&](double xMm, double yMm) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (qGray(page.pixel(qBound(0, int(xMm * px) + dx, page.width() - 1),
                                     qBound(0, int(yMm * px) + dy, page.height() - 1)))
                    < 128)
                    return true;
        return false;
    };
    // Reads one pixel without limits, so the point must lie on the page. A value above 200 rules
    // out the soft edge of a line as well as the line itself.
    auto light = [&](double xMm, double yMm) { return qGray(page.pixel(int(xMm * px), int(yMm * px))) > 200; };
    // A label of the second row is used because its place depends on the step down as well as on
    // the first corner.
    const double left = c.x0, top = c.y0 + c.dy; // the second row's first label
    EXPECT_TRUE(darkNear(left, top + c.h / 3));
    EXPECT_TRUE(darkNear(left + c.w, top + c.h / 3));
    EXPECT_TRUE(darkNear(left + c.w / 3, top));
    EXPECT_TRUE(darkNear(left + c.w / 3, top + c.h));
    EXPECT_TRUE(darkNear(left + c.w / 2, top + c.h / 2));
    // Two millimetres are about 8 pixels, well clear of the outline. Measuring at a third of the
    // height or width also keeps clear of the cross in the middle.
    EXPECT_TRUE(light(left + 2, top + c.h / 3));
    EXPECT_TRUE(light(left + c.w / 3, top + 2));
}

// In the first two stocks the labels touch. The third has a step of 92.7 mm for labels 90.2 mm
// wide, so an outline drawn as wide as the step would be found out there.
INSTANTIATE_TEST_SUITE_P(Stock, AlignmentPageTest,
                         ::testing::Values(AlignmentCase{"A-one 51002", 10, 14, 11, 91, 55, 91, 55, 2},
                                           AlignmentCase{"Hisago ELM006", 10, 18.6, 21.2, 86.4, 50.8, 86.4, 50.8, 2},
                                           AlignmentCase{"A-one 28171", 12, 16.5, 20, 92.7, 42.3, 90.2, 42.3, 2}));

TEST_F(ImposeTest, AnAlignmentPageNeedsAStockAndNoMaster)
{
    // The master really exists, so the second case is refused because a document was given and not
    // because it could not be read.
    writeMaster(91, 55, {});
    const struct {
        QStringList args;
        const char* why;
    } cases[] = {
        {{QStringLiteral("--test-page"), QStringLiteral("-o"), sheetPath}, "--test-page needs --stock and -o"},
        {{QStringLiteral("--test-page"), QStringLiteral("--stock"), QStringLiteral("A-one 51002"), masterPath,
          QStringLiteral("-o"), sheetPath},
         "--test-page takes no master document"},
        {{QStringLiteral("--test-page"), QStringLiteral("--stock"), QStringLiteral("A-one 51002"),
          QStringLiteral("--cut-lines"), QStringLiteral("solid"), QStringLiteral("-o"), sheetPath},
         "give only --stock"},
        {{QStringLiteral("--test-page"), QStringLiteral("--stock"), QStringLiteral("Nobody 1"), QStringLiteral("-o"),
          sheetPath},
         "no stock named \"Nobody 1\""},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(QStringList{QStringLiteral("impose")} + c.args);
        EXPECT_EQ(r.status, 1) << c.why;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.why))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(sheetPath));
    }
}

// --offset moves the whole sheet for a printer that puts pages off; the
// alignment page with it.
TEST_F(ImposeTest, AnOffsetMovesEveryCopyAndOutline)
{
    writeMaster(91, 55, {charItem(QStringLiteral("山"), 0, 0)});
    // The expected places are the first label's corner at 14, 11 mm with the offset added: 14 +
    // 1.5 and 11 − 1 for the copies, 14 − 2 and 11 + 0.5 for the outlines. Positive values move
    // right and down.
    const struct {
        QStringList args;
        ItemKind kind;
        double x, y; // the first item, in millimetres
    } cases[] = {
        {{QStringLiteral("impose"), masterPath, QStringLiteral("--stock"), QStringLiteral("A-one 51002"),
          QStringLiteral("--offset"), QStringLiteral("1.5,-1")},
         ItemKind::Char,
         15.5,
         10},
        {{QStringLiteral("impose"), QStringLiteral("--stock"), QStringLiteral("A-one 51002"),
          QStringLiteral("--test-page"), QStringLiteral("--offset"), QStringLiteral("-2,0.5")},
         ItemKind::Rectangle,
         12,
         11.5},
    };
    for (const auto& c : cases) {
        // Both cases write to the same sheet, and the status is checked before reading, so the
        // second cannot pass on the first one's file.
        const CliRun r = runCli(c.args + QStringList{QStringLiteral("-o"), sheetPath});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const LayoutDocument d = readDocumentFile(sheetPath);
        ASSERT_FALSE(d.Items.isEmpty());
        EXPECT_TRUE(d.Items.first().is(c.kind));
        EXPECT_NEAR(d.Items.first().x / 4530.0 * 210, c.x, 0.1);
        EXPECT_NEAR(d.Items.first().y / 4530.0 * 210, c.y, 0.1);
    }
    // 60 mm is beyond the limit of 50 either way, so it is refused as a usage error and not cut
    // back to 50.
    const CliRun bad = impose(
        {QStringLiteral("--stock"), QStringLiteral("A-one 51002"), QStringLiteral("--offset"), QStringLiteral("60,0")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--offset needs X,Y in millimetres within ±50")))
        << bad.err.toStdString();
}
