// Cards and labels over a sheet: how many copies fit, where they and the cut
// lines land, the refusals and their messages, and the way back to the master.
#include "sheets/card_imposition.h"

#include "document/document_session.h"
#include "document/sample_documents.h"
#include "support/case_names.h"
#include "support/fake_prompter.h"

#include <deque>
#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

using Action = CardSheetUi::Action;

// Plays the dialogs of the command from fields a test fills in beforehand. showSettings() takes
// `answers` from the front, so they must be queued in the order in which the command will ask.
struct ScriptedSheetUi : CardSheetUi {
    // Held by reference, so the table has to outlive this object. CardPage sees to that by
    // declaring `table` before `ui`.
    const PaperTable& table;
    SheetAnswer sheet = SheetAnswer::A4;
    std::optional<int> paperRow; // the paper dialog's choice; none = cancelled
    std::deque<Answer> answers; // then "確定"
    // One entry per showing of the settings, in order: false while there is no sheet yet, true
    // once a run has made one.
    QList<bool> shownWithResult;
    int unloads = 0;

    explicit ScriptedSheetUi(const PaperTable& t) : table(t) {}
    SheetAnswer askSheet() override { return sheet; }
    bool choosePaper(DocumentSession& s) override
    {
        // Returning before the document is touched is what makes this a cancelled dialog. On
        // success the row and both its measures are written together, since the tests read all
        // three.
        if (!paperRow)
            return false;
        s.doc.PaperIndex = *paperRow;
        s.doc.PaperWidthMm = table.row(*paperRow).widthMm;
        s.doc.PaperHeightMm = table.row(*paperRow).heightMm;
        return true;
    }
    Answer showSettings(bool resultShown) override
    {
        shownWithResult.append(resultShown);
        // An empty queue confirms, so a test that queues nothing but runs still ends. It also
        // keeps front() from being called on an empty deque, which is undefined.
        if (answers.empty())
            return {Action::Confirm, {}};
        // Copied before pop_front(), which destroys the element that front() refers to.
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void unloadSettings() override { ++unloads; }
    void run(const CardSheetSettings& st = {}) { answers.push_back({Action::Run, st}); }
};

// Keeps each setBusy() value in order, so that a test can compare the whole sequence and not just
// the last state.
struct BusyPrompter : FakePrompter {
    QList<bool> busy;
    void setBusy(bool b) override { busy.append(b); }
};

// A page edited without a window.
struct CardPage {
    BusyPrompter prompter;
    MemoryTextPane pane;
    PageHost host; // the pane of 640 pixels every drawing without a window uses
    // Constructed from the three members above, which must stay declared before it, because
    // members are initialised in the order of their declaration.
    DocumentSession s{prompter, pane, host};
    PaperTable table;
    ScriptedSheetUi ui{table};

    // A master on paper `row` (or of the given size) holding `items`.
    void master(int row, QList<LayoutItem> items, int32_t w = 0, int32_t h = 0)
    {
        s.doc.PaperIndex = row;
        // Width and height fall back to the row's own measure separately: zero means "not given".
        // A test that needs an odd size passes both and uses the row just as a label.
        s.doc.PaperWidthMm = w ? w : table.row(row).widthMm;
        s.doc.PaperHeightMm = h ? h : table.row(row).heightMm;
        s.doc.Items = items;
        s.doc.LayoutAreaHeight = 640;
        pane.setText(QStringLiteral("山田太郎"));
        // Comes after paper, items and text are set. Tests read undo.depth() after master(), so
        // whatever this adds is already in their starting value.
        s.SaveOp();
    }
    CommandResult impose() { return imposeCardSheet(s, ui, table); }

    // The sheet's measures as the command works them out for the page now shown.
    CardSheetGeometry geometry(int32_t cardW, int32_t cardH) const
    {
        // Meant to be called after impose(): the sheet's size is read from the paper now shown,
        // while the card's size has to be passed in because the document no longer holds it.
        CardSheetGeometry g;
        g.cardWidthMm = cardW;
        g.cardHeightMm = cardH;
        g.sheetWidthMm = s.doc.PaperWidthMm;
        g.sheetHeightMm = s.doc.PaperHeightMm;
        // A page is 640 pixels high, so its width follows from its proportions. A 91 × 55 card
        // gives 640 / 55 × 91 = 1058.9, so 1059, and a 210 × 297 sheet gives 452.5, so 453. These
        // are the pane widths typed into the tests below.
        g.masterPaneWidth = qRound(640.0 / cardH * cardW);
        g.sheetPaneWidth = qRound(640.0 / g.sheetHeightMm * g.sheetWidthMm);
        return g;
    }
    double mm(int32_t units) const
    {
        // Positions are tenths of a pixel. On portrait A4, 216 units are 21.6 pixels, and 21.6 ×
        // 210 / 453 is 10.0 mm. The same factor serves for heights, although the rounded width
        // makes it differ by about 0.1 % from 297 / 640; the tolerances in the tests leave room
        // for that.
        return units / 10.0 * s.doc.PaperWidthMm / qRound(640.0 / s.doc.PaperHeightMm * s.doc.PaperWidthMm);
    }
    int count(ItemKind k) const
    {
        return int(
            std::count_if(s.doc.Items.cbegin(), s.doc.Items.cend(), [&](const LayoutItem& it) { return it.is(k); }));
    }
};

// CardPage is kept apart from the gtest fixture so that a test can build a second page of its own,
// as the comparison of repeated runs and the parameterised limit test do.
struct CardFixture : ::testing::Test, CardPage {};

QList<LayoutItem> items(int n)
{
    // Characters in one row, 10 units apart, starting at 0. The first one therefore sits at the
    // card's corner, and its place on the sheet shows the margin directly.
    QList<LayoutItem> l;
    for (int i = 0; i < n; ++i)
        l.append(charItem(QStringLiteral("名"), 10 * i, 0));
    return l;
}

// ---- how many fit ----

struct GridCase {
    const char* what;
    int32_t cardW, cardH, sheetW, sheetH;
    double gapX, gapY;
    int64_t columns, rows;
};

class CardGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(CardGridTest, CountsEveryCopyWithOneFullGap)
{
    const GridCase& c = GetParam();
    // The pane widths belong to a 91 × 55 card on portrait A4 and stay the same for each case. The
    // expected counts are worked out from the millimetres alone.
    CardSheetGeometry g{c.cardW, c.cardH, c.sheetW, c.sheetH, 1059, 453};
    CardSheetSettings st;
    st.gapX = c.gapX;
    st.gapY = c.gapY;
    const CardGrid grid = cardGrid(g, st);
    EXPECT_EQ(grid.columns, c.columns) << c.what;
    EXPECT_EQ(grid.rows, c.rows) << c.what;
}

// The default margins leave 190 × 277 mm of portrait A4, and a copy takes its own size plus one
// gap. With 5 mm gaps that is 190 / 96 = 1.98 and 277 / 60 = 4.6, so 1 × 4. A gap of 0.9 has to be
// cut to 0: counted in full, 277 / 55.9 would give 4 rows and not 5. A 200 mm card gives no column
// but still 5 rows, because the two counts do not depend on each other.
INSTANTIATE_TEST_SUITE_P(
    Cards, CardGridTest,
    ::testing::Values(GridCase{"landscape card on A4", 91, 55, 210, 297, 0, 0, 2, 5},
                      GridCase{"portrait card on landscape A4", 55, 91, 297, 210, 0, 0, 5, 2},
                      GridCase{"5 mm gaps", 91, 55, 210, 297, 5, 5, 1, 4},
                      GridCase{"fractions of a millimetre in the gap count as none", 91, 55, 210, 297, 0.9, 0.9, 2, 5},
                      GridCase{"the last copy needs its gap too", 95, 55, 210, 297, 1, 0, 1, 5},
                      GridCase{"a card wider than the space", 200, 55, 210, 297, 0, 0, 0, 5}),
    ramidoku::testing::caseNames<GridCase>([](const GridCase& c) { return QString::fromUtf8(c.what); }));

TEST(CardSheetTest, A4SheetFollowsTheMastersOrientation)
{
    EXPECT_EQ(a4SheetRow(91, 55), kA4PortraitRow);
    EXPECT_EQ(a4SheetRow(55, 91), kA4LandscapeRow);
    // A square master is treated like a landscape one and gets the portrait sheet.
    EXPECT_EQ(a4SheetRow(100, 100), kA4PortraitRow);
}

TEST(CardSheetTest, SheetMustHoldTwoMastersOneWayOrTheOther)
{
    // Two masters side by side or one above the other must fit on the bare sheet, margins not
    // counted. Twice 150 is 300, more than both 210 and 297; twice 148 is 296, which just fits the
    // height.
    EXPECT_TRUE(sheetTooSmall({150, 150, 210, 297, 640, 453}));
    EXPECT_FALSE(sheetTooSmall({150, 148, 210, 297, 640, 453}));
    EXPECT_FALSE(sheetTooSmall({91, 55, 210, 297, 1059, 453}));
}

TEST(CardSheetTest, SettingsStartFromTheDialogsDefaults)
{
    const CardSheetSettings st;
    // ui.run() without an argument queues these same defaults, so the 10 mm positions and the
    // dotted lines expected further down depend on them.
    EXPECT_EQ(st.margins, (std::array<double, 4>{10, 10, 10, 10}));
    EXPECT_EQ(st.gapX, 0);
    EXPECT_EQ(st.gapY, 0);
    EXPECT_TRUE(st.cutLines);
    EXPECT_EQ(st.lineStyle, CutLineStyle::Dotted);
    const QStringList choices = cardSheetSpaceChoices();
    ASSERT_EQ(choices.size(), 101);
    EXPECT_EQ(choices.first(), QStringLiteral("0"));
    EXPECT_EQ(choices.last(), QStringLiteral("100"));
}

// ---- the master ----

TEST_F(CardFixture, CardMasterIsAnEmptyPageOfCardSize)
{
    // Starts from a filled A4 page with its seal switched on, so that each thing the new card has
    // to reset is visibly different beforehand.
    master(10, items(3));
    s.doc.Seal.sealMode = 1;
    newCardMaster(s, table, false);
    EXPECT_EQ(s.doc.PaperIndex, 0);
    EXPECT_EQ(s.doc.PaperWidthMm, 91);
    EXPECT_EQ(s.doc.PaperHeightMm, 55);
    EXPECT_EQ(s.doc.ItemCount(), 0);
    EXPECT_EQ(s.doc.Seal.sealMode, 0);
    newCardMaster(s, table, true);
    EXPECT_EQ(s.doc.PaperIndex, 1);
    EXPECT_EQ(s.doc.PaperWidthMm, 55);
    EXPECT_EQ(s.doc.PaperHeightMm, 91);
    EXPECT_EQ(cardMasterHint(), QStringLiteral("① 名刺の原稿を作成して下さい。\r\n文章、画像、図形 を描画できます。\r\n"
                                               "作成後に「名刺作成」メニューの「原稿を配列」をクリックして下さい。"));
}

TEST_F(CardFixture, ANewCardIsAStepOfItsOwnAndANewDocument)
{
    master(10, items(3));
    s.CurrentDocPath = QStringLiteral("/docs/A4.zed");
    const int before = s.undo.depth();
    newCardMaster(s, table, false);
    EXPECT_TRUE(s.CurrentDocPath.isEmpty());
    EXPECT_EQ(s.undo.depth(), before + 1);
    // The first text on the card, then one undo: the empty card, not the A4 page.
    s.takeBackup();
    s.doc.Items.append(charItem(QStringLiteral("名"), 100, 100));
    s.SaveOp();
    s.undoStep();
    EXPECT_EQ(s.doc.ItemCount(), 0);
    EXPECT_EQ(s.doc.PaperIndex, 0);
    // The second undo takes back the new card itself and brings up the A4 page with its three
    // items, which shows that the card was recorded as a step apart from the text.
    s.undoStep();
    EXPECT_EQ(s.doc.ItemCount(), 3);
    EXPECT_EQ(s.doc.PaperIndex, 10);
}

// ---- arranging ----

TEST_F(CardFixture, LandscapeCardGoesTenTimesOnPortraitA4TenMillimetresIn)
{
    // The 1059 × 640 pixel pane in tenths of a pixel, so the frame's edges are the card's edges
    // and can be measured as such on the sheet.
    LayoutItem frame = figureItem(ItemKind::Rectangle, 0, 0, 10590, 6400); // the whole card
    frame.editShape().lineWidth = 5;
    frame.editShape().cornerRadius = 20;
    master(0, {frame, charItem(QStringLiteral("山"), 1000, 2000)});
    ui.run();
    EXPECT_EQ(impose(), CommandResult::Done);
    EXPECT_EQ(s.doc.PaperIndex, 10);
    EXPECT_EQ(s.doc.PaperWidthMm, 210);
    EXPECT_EQ(s.doc.PaperHeightMm, 297);
    // 2 × 5 copies of two items, then 3 vertical and 6 horizontal lines.
    ASSERT_EQ(s.doc.ItemCount(), 20 + 3 + 6);
    // item() counts from 1 while Items[] counts from 0. Each copy keeps the master's order: item 1
    // is the first frame, item 2 its character, item 3 the second frame.
    const LayoutItem& first = s.doc.item(1);
    EXPECT_NEAR(mm(first.x), 10.0, 0.05);
    EXPECT_NEAR(mm(first.y), 10.0, 0.05);
    EXPECT_NEAR(mm(first.w), 91.0, 0.1);
    EXPECT_NEAR(mm(first.h), 55.0, 0.1);
    EXPECT_EQ(first.shape().lineWidth, 5); // line widths and corners keep their size
    EXPECT_EQ(first.shape().cornerRadius, 20);
    // Column by column: the second copy is below the first, the sixth beside it.
    EXPECT_EQ(s.doc.item(3).x, first.x);
    EXPECT_NEAR(mm(s.doc.item(3).y - first.y), 55.0, 0.05);
    // Five copies of two items fill the first column as items 1 to 10, so item 11 is the frame at
    // the top of the second.
    EXPECT_NEAR(mm(s.doc.item(11).x - first.x), 91.0, 0.05);
    EXPECT_EQ(s.doc.item(11).y, first.y);
    for (const LayoutItem& it : s.doc.Items)
        EXPECT_EQ(it.selected, 0);
    EXPECT_EQ(s.SelCount(), 0);
    // The lines run along the cells, dotted by default and always printed.
    for (int i = 21; i <= 23; ++i) {
        // The lines come after the 20 copied items: one vertical line more than there are columns,
        // then one horizontal line more than there are rows.
        const LayoutItem& v = s.doc.item(i);
        EXPECT_TRUE(v.is(ItemKind::VLine));
        EXPECT_EQ(v.shape().lineStyle, 2);
        EXPECT_EQ(v.shape().lineWidth, 1);
        EXPECT_EQ(v.printMark, 0);
        EXPECT_EQ(v.reliefId, 0);
        EXPECT_EQ(v.y, first.y);
        EXPECT_EQ(v.w, 0);
        EXPECT_NEAR(mm(v.h), 5 * 55.0, 0.1);
    }
    EXPECT_EQ(s.doc.item(21).x, first.x);
    // Without gaps neighbouring cells share an edge, so the middle line lies exactly where the
    // second column starts.
    EXPECT_EQ(s.doc.item(22).x, s.doc.item(11).x);
    for (int i = 24; i <= 29; ++i) {
        const LayoutItem& h = s.doc.item(i);
        EXPECT_TRUE(h.is(ItemKind::HLine));
        EXPECT_EQ(h.x, first.x);
        EXPECT_EQ(h.h, 0);
        EXPECT_NEAR(mm(h.w), 2 * 91.0, 0.1);
    }
    EXPECT_EQ(s.doc.item(25).y, s.doc.item(3).y);
    // Asked once before the run and once with the sheet on view; by then the script is empty and
    // the second showing confirms.
    EXPECT_EQ(ui.shownWithResult, (QList<bool>{false, true}));
    EXPECT_EQ(prompter.shown.size(), 0);
    // The exact sequence is compared, one on and two offs, so an added or dropped setBusy() call
    // fails here.
    EXPECT_EQ(prompter.busy, (QList<bool>{true, false, false}));
    EXPECT_EQ(pane.text(), QStringLiteral("山田太郎"));
}

TEST_F(CardFixture, PortraitCardGoesOnLandscapeA4FiveByTwo)
{
    master(1, items(1));
    ui.run();
    EXPECT_EQ(impose(), CommandResult::Done);
    EXPECT_EQ(s.doc.PaperIndex, 17);
    EXPECT_EQ(s.doc.PaperWidthMm, 297);
    EXPECT_EQ(s.doc.PaperHeightMm, 210);
    // (297 - 20) / 55 gives 5 columns and (210 - 20) / 91 gives 2 rows, hence 10 copies of the one
    // character, 5 + 1 vertical lines and 2 + 1 horizontal ones.
    EXPECT_EQ(count(ItemKind::Char), 10);
    EXPECT_EQ(count(ItemKind::VLine), 6);
    EXPECT_EQ(count(ItemKind::HLine), 3);
}

TEST_F(CardFixture, CopiesSitHalfAGapInsideTheirCellsAndTheLinesOutside)
{
    master(0, {figureItem(ItemKind::Rectangle, 0, 0, 10590, 6400)});
    CardSheetSettings st;
    st.gapX = 5;
    st.gapY = 5;
    ui.run(st);
    impose();
    ASSERT_EQ(count(ItemKind::Rectangle), 1 * 4);
    ASSERT_EQ(count(ItemKind::VLine), 2);
    ASSERT_EQ(count(ItemKind::HLine), 5);
    const LayoutItem& copy = s.doc.item(1);
    // The 10 mm margin plus half of the 5 mm gap. The other half lies beyond the copy, so two
    // neighbours are a whole gap apart, as the last check measures.
    EXPECT_NEAR(mm(copy.x), 12.5, 0.05);
    EXPECT_NEAR(mm(copy.y), 12.5, 0.05);
    const LayoutItem& left = s.doc.item(5);
    const LayoutItem& right = s.doc.item(6);
    const LayoutItem& top = s.doc.item(7);
    EXPECT_NEAR(mm(copy.x - left.x), 2.5, 0.05);
    EXPECT_NEAR(mm(right.x - (copy.x + copy.w)), 2.5, 0.1);
    EXPECT_NEAR(mm(copy.y - top.y), 2.5, 0.05);
    EXPECT_NEAR(mm(s.doc.item(2).y - (copy.y + copy.h)), 5.0, 0.1);
}

TEST_F(CardFixture, CopiesScaleBoxesAndCropButNothingElse)
{
    // One tenth of the card in from the left and the top, so on the sheet the copy has to lie 9.1
    // and 5.5 mm inside its cell.
    LayoutItem pic = figureItem(ItemKind::Picture, 1059, 640, 2118, 1280);
    pic.text = QStringLiteral("/tmp/写真.jpg");
    pic.editShape().crop = {100, 200, 300, 400};
    pic.editShape().pictureFrameWidth = 3;
    pic.selected = 1;
    master(0, {pic});
    CardSheetSettings st;
    st.cutLines = false;
    ui.run(st);
    impose();
    ASSERT_EQ(s.doc.ItemCount(), 10);
    const CardSheetGeometry g = geometry(91, 55);
    // About 55 / 297 = 0.185, because the card's height filled the pane before and is now part of
    // the sheet's. Box and crop are each rounded after scaling, and the expectations round in the
    // same way.
    const double k = g.scale();
    const LayoutItem& c = s.doc.item(1);
    EXPECT_EQ(c.w, qRound(2118 * k));
    EXPECT_EQ(c.h, qRound(1280 * k));
    EXPECT_EQ(c.shape().crop, (std::array<int16_t, 4>{int16_t(qRound(100 * k)), int16_t(qRound(200 * k)),
                                                      int16_t(qRound(300 * k)), int16_t(qRound(400 * k))}));
    EXPECT_EQ(c.shape().pictureFrameWidth, 3);
    EXPECT_EQ(c.text, pic.text);
    EXPECT_EQ(c.selected, 0);
    EXPECT_NEAR(mm(c.x), 10.0 + 9.1, 0.05);
    EXPECT_NEAR(mm(c.y), 10.0 + 5.5, 0.05);
}

TEST_F(CardFixture, SolidLinesOrNone)
{
    master(0, items(1));
    CardSheetSettings solid;
    solid.lineStyle = CutLineStyle::Solid;
    CardSheetSettings none;
    none.cutLines = false;
    ui.run(solid);
    ui.run(none);
    ui.run(solid);
    // Confirm carries settings without lines, yet the sheet keeps the three lines of the last run:
    // settings take effect through Run and not through Confirm.
    ui.answers.push_back({Action::Confirm, none});
    impose();
    EXPECT_EQ(count(ItemKind::VLine), 3);
    for (const LayoutItem& it : s.doc.Items) {
        if (!it.is(ItemKind::Char)) {
            EXPECT_EQ(it.shape().lineStyle, 0);
        }
    }
}

TEST_F(CardFixture, EveryRunStartsAgainFromTheMaster)
{
    master(0, items(2));
    CardSheetSettings wide;
    wide.margins = {20, 20, 20, 20};
    ui.run();
    ui.run(wide);
    impose();
    const ItemList twice = s.doc.Items;

    // A fresh page that was run just once with the wide margins. Equal items prove that the second
    // run took the master and did not impose the first sheet again.
    CardPage once;
    once.master(0, items(2));
    once.ui.run(wide);
    once.impose();
    EXPECT_EQ(twice, once.s.doc.Items);
    EXPECT_NEAR(mm(twice.first().x), 20.0, 0.05);
    EXPECT_EQ(ui.shownWithResult, (QList<bool>{false, true, true}));
}

TEST_F(CardFixture, CancellingTheSettingsBringsTheMasterBack)
{
    master(0, items(3));
    const LayoutDocument before = s.doc;
    const int depth = s.undo.depth();
    ui.run();
    ui.answers.push_back({Action::Cancel, {}});
    EXPECT_EQ(impose(), CommandResult::Cancelled);
    EXPECT_EQ(s.doc.Items, before.Items);
    EXPECT_EQ(s.doc.PaperIndex, 0);
    EXPECT_EQ(s.doc.PaperWidthMm, 91);
    EXPECT_EQ(s.doc.PaperHeightMm, 55);
    // Cancelling exchanges the two pages, so the backup now holds the sheet: 3 × 10 characters and
    // 3 + 6 lines. The exchange also counts as an undo step.
    EXPECT_EQ(s.backup.doc.PaperIndex, 10); // the discarded sheet
    EXPECT_EQ(s.backup.doc.ItemCount(), 3 * 10 + 9);
    EXPECT_EQ(s.undo.depth(), depth + 1);
    EXPECT_GE(ui.unloads, 1);
}

TEST_F(CardFixture, UndoReturnsToTheMaster)
{
    master(0, items(3));
    ui.run();
    impose();
    ASSERT_EQ(s.doc.PaperIndex, 10);
    s.undoStep();
    EXPECT_EQ(s.doc.PaperIndex, 0);
    EXPECT_EQ(s.doc.PaperWidthMm, 91);
    EXPECT_EQ(s.doc.ItemCount(), 3);
    EXPECT_EQ(pane.text(), QStringLiteral("山田太郎"));
}

TEST_F(CardFixture, TooLargeAMasterIsRefusedAndComesBackUnchanged)
{
    // Twice 150 mm is more than either side of A4, so the refusal comes before the settings are
    // shown and the queued run is left unused.
    master(3, items(2), 150, 150);
    const LayoutDocument before = s.doc;
    ui.run();
    EXPECT_EQ(impose(), CommandResult::Refused);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0], (Shown{QStringLiteral("confirm"), QStringLiteral("原稿サイズが大きすぎます。"),
                                        QStringLiteral("OK"), QString()}));
    EXPECT_TRUE(ui.shownWithResult.isEmpty());
    EXPECT_EQ(s.doc.Items, before.Items);
    EXPECT_EQ(s.doc.PaperIndex, 3);
    EXPECT_EQ(s.doc.PaperWidthMm, 150);
    EXPECT_EQ(s.doc.PaperHeightMm, 150);
}

TEST_F(CardFixture, MarginsThatLeaveNoRoomEndTheCommandWithoutAnUndoStep)
{
    master(0, items(2));
    const int depth = s.undo.depth();
    CardSheetSettings st;
    // The first and third margins take 200 of the 210 mm of width. The 10 mm left cannot hold a 91
    // mm card, so there is no column.
    st.margins = {100, 10, 100, 10};
    ui.run(st);
    EXPECT_EQ(impose(), CommandResult::Refused);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].kind, QStringLiteral("message"));
    EXPECT_EQ(prompter.shown[0].message, QStringLiteral("原稿のサイズが大き過ぎます。"));
    EXPECT_EQ(s.doc.PaperIndex, 0);
    EXPECT_EQ(s.doc.ItemCount(), 2);
    EXPECT_EQ(s.undo.depth(), depth);
    EXPECT_EQ(ui.unloads, 1);
}

struct CountCase {
    const char* what;
    int32_t cardW, cardH;
    int copies;
    bool warned;
    bool refused;
};

class ItemLimitTest : public ::testing::TestWithParam<CountCase> {};

// The limits apply to the items copied, 400 times the number of copies: 2000 passes quietly, 4000
// and 6000 warn, 12000 is refused without the warning being shown first.
TEST_P(ItemLimitTest, FourHundredItemsWarnPastThreeThousandAndStopPastTenThousand)
{
    const CountCase& c = GetParam();
    CardPage f;
    f.master(3, items(400), c.cardW, c.cardH);
    f.ui.run();
    const CommandResult r = f.impose();
    const Shown warning{QStringLiteral("confirm"), QStringLiteral("文字数が多く実行時間が長くかかります。"),
                        QStringLiteral("OK"), QString()};
    const Shown refusal{
        QStringLiteral("message"), QStringLiteral("文字数が多過ぎます。原稿をチェックして下さい。"), {}, {}};
    EXPECT_EQ(f.prompter.shown.contains(warning), c.warned) << c.what;
    EXPECT_EQ(f.prompter.shown.contains(refusal), c.refused) << c.what;
    if (c.refused) {
        EXPECT_EQ(r, CommandResult::Refused);
        EXPECT_EQ(f.s.doc.ItemCount(), 400);
        EXPECT_EQ(f.s.doc.PaperWidthMm, c.cardW);
    } else {
        EXPECT_EQ(r, CommandResult::Done);
        EXPECT_EQ(f.count(ItemKind::Char), 400 * c.copies) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, ItemLimitTest,
                         ::testing::Values(CountCase{"2 × 5 copies", 91, 55, 10, true, false},
                                           CountCase{"3 × 5 copies", 63, 55, 15, true, false},
                                           CountCase{"3 × 10 copies", 50, 27, 30, false, true},
                                           CountCase{"1 × 5 copies", 100, 55, 5, false, false}),
                         ramidoku::testing::caseNames<CountCase>([](const CountCase& c) {
                             return QString::fromUtf8(c.what).replace(QStringLiteral(" × "), QStringLiteral("x"));
                         }));

TEST_F(CardFixture, ATableCannotBeOnACardMaster)
{
    master(0, {charItem(QStringLiteral("山"), 0, 0), tableItem(1)});
    const LayoutDocument before = s.doc;
    const int depth = s.undo.depth();
    EXPECT_EQ(impose(), CommandResult::Refused);
    ASSERT_EQ(prompter.shown.size(), 1);
    // The comparison is exact, and this message has a full-width ＯＫ on its button where the size
    // message has a half-width one.
    EXPECT_EQ(prompter.shown[0],
              (Shown{QStringLiteral("confirm"),
                     QStringLiteral("名刺の原稿に「表」は描画できません。\r\n文章、画像、図形 が使用できます。"),
                     QStringLiteral("ＯＫ"), QString()}));
    EXPECT_EQ(s.doc.Items, before.Items);
    EXPECT_EQ(s.doc.PaperIndex, 0);
    EXPECT_EQ(s.undo.depth(), depth);
    EXPECT_TRUE(ui.shownWithResult.isEmpty());
}

TEST_F(CardFixture, CancellingTheQuestionChangesNothing)
{
    master(0, items(2));
    // A selection is held twice, as a flag on the item and as a 1-based number in SelectedItems,
    // so both are set.
    s.doc.Items[0].selected = 1;
    s.SelectedItems = {1};
    ui.sheet = CardSheetUi::SheetAnswer::Cancel;
    EXPECT_EQ(impose(), CommandResult::Cancelled);
    EXPECT_EQ(s.SelCount(), 1);
    EXPECT_EQ(s.doc.PaperIndex, 0);
    EXPECT_TRUE(ui.shownWithResult.isEmpty());
}

TEST_F(CardFixture, OtherPaperFromThePaperDialog)
{
    master(0, items(1));
    ui.sheet = CardSheetUi::SheetAnswer::Ask;
    ui.paperRow = 17; // Ａ４(横): 297 ÷ 91 = 3 columns, 190 ÷ 55 = 3 rows
    ui.run();
    EXPECT_EQ(impose(), CommandResult::Done);
    EXPECT_EQ(s.doc.PaperIndex, 17);
    EXPECT_EQ(count(ItemKind::Char), 9);
}

TEST_F(CardFixture, CancellingThePaperDialogBringsTheMasterBackWithAnUndoStep)
{
    master(0, items(2));
    const int depth = s.undo.depth();
    // paperRow stays empty, which makes choosePaper() return false. The queued run is never asked
    // for, but the way back to the master still adds one undo step.
    ui.sheet = CardSheetUi::SheetAnswer::Ask;
    ui.run();
    EXPECT_EQ(impose(), CommandResult::Cancelled);
    EXPECT_EQ(s.doc.PaperIndex, 0);
    EXPECT_EQ(s.doc.PaperWidthMm, 91);
    EXPECT_EQ(s.doc.ItemCount(), 2);
    EXPECT_TRUE(ui.shownWithResult.isEmpty());
    EXPECT_EQ(s.undo.depth(), depth + 1);
}

TEST_F(CardFixture, ReturningToTheMasterRestoresItsSelection)
{
    master(0, items(3));
    ui.run();
    impose();
    // After imposing, the master waits in the backup. Flagging its second item there has to come
    // back as number 2 in SelectedItems, so the list is rebuilt from the flags.
    s.backup.doc.Items[1].selected = 1;
    returnToCardMaster(s);
    EXPECT_EQ(s.doc.PaperIndex, 0);
    EXPECT_EQ(s.SelectedItems, (QList<int16_t>{2}));
    EXPECT_EQ(s.backup.doc.PaperIndex, 10);
}

} // namespace

// ---- on bought stock ----

namespace {

LabelStock businessCardStock()
{
    const StockCatalogue c = StockCatalogue::load({QStringLiteral(RAMIDOKU_SOURCE_DIR "/stock")});
    const LabelStock* s = c.find(QStringLiteral("A4 名刺 10面 91×55"));
    // Returned as a copy because the pointer leads into the local catalogue. A name that is not
    // found gives a default LabelStock, which the check for 10 labels would catch.
    return s ? *s : LabelStock();
}

CardSheetSettings onStock(LabelStock stock, bool cutLines = false)
{
    CardSheetSettings st;
    st.stock = std::move(stock);
    st.cutLines = cutLines;
    return st;
}

} // namespace

TEST_F(CardFixture, OnStockEachCopySitsOnItsLabel)
{
    const LabelStock stock = businessCardStock();
    ASSERT_EQ(stock.count(), 10);
    master(0, {figureItem(ItemKind::Rectangle, 0, 0, 10590, 6400), charItem(QStringLiteral("山"), 1000, 2000)});
    ui.run(onStock(stock));
    EXPECT_EQ(impose(), CommandResult::Done);
    EXPECT_EQ(s.doc.PaperIndex, kA4PortraitRow);
    ASSERT_EQ(s.doc.ItemCount(), 20); // no cut lines: the stock comes cut
    const QList<QPointF> labels = stock.labelOrigins();
    for (int k = 0; k < 10; ++k) {
        // Two items a copy, so the frame of copy k is item 2k + 1. This also requires the copies
        // to follow the order of labelOrigins().
        const LayoutItem& frame = s.doc.item(2 * k + 1);
        EXPECT_NEAR(mm(frame.x), labels[k].x(), 0.1) << k;
        EXPECT_NEAR(mm(frame.y), labels[k].y(), 0.1) << k;
        EXPECT_NEAR(mm(frame.w), 91.0, 0.1);
        EXPECT_NEAR(mm(frame.h), 55.0, 0.1);
    }
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(CardFixture, OnStockASmallerCardIsCentredAndCutLinesFollowTheLabels)
{
    const LabelStock stock = businessCardStock();
    master(3, {figureItem(ItemKind::Rectangle, 0, 0, 10000, 6400)}, 81, 45);
    ui.run(onStock(stock, true));
    EXPECT_EQ(impose(), CommandResult::Done);
    // 10 copies, then 3 vertical lines and 6 horizontal ones along the labels.
    ASSERT_EQ(s.doc.ItemCount(), 10 + 3 + 6);
    // The first label begins at 14, 11 mm. Centring an 81 × 45 card on 91 × 55 adds (91 - 81) / 2
    // = 5 and (55 - 45) / 2 = 5.
    EXPECT_NEAR(mm(s.doc.item(1).x), 14 + 5, 0.1);
    EXPECT_NEAR(mm(s.doc.item(1).y), 11 + 5, 0.1);
    EXPECT_EQ(count(ItemKind::VLine), 3);
    EXPECT_EQ(count(ItemKind::HLine), 6);
    EXPECT_NEAR(mm(s.doc.item(11).x), 14, 0.1);
    EXPECT_NEAR(mm(s.doc.item(11).h), 275, 0.1);
}

TEST_F(CardFixture, OnStockALargerCardIsRefusedAndComesBack)
{
    // One millimetre wider than the label is enough for the refusal.
    master(3, items(2), 92, 55);
    const LayoutDocument before = s.doc;
    ui.run(onStock(businessCardStock()));
    EXPECT_EQ(impose(), CommandResult::Refused);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].message, QStringLiteral("原稿のサイズが大き過ぎます。"));
    EXPECT_EQ(s.doc.Items, before.Items);
    EXPECT_EQ(s.doc.PaperWidthMm, 92);
}
