// Appending items, the selection list, clearing the page and rescaling.
#include "document/document_session.h"
#include "sample_documents.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Notes the page calls by name in the order they arrive. The pane height is only a query and
// leaves no entry in the list.
struct RecordingHost : PageHost {
    QStringList calls;
    int32_t paneHeight = 600;
    void clearPane() override { calls << "clearPane"; }
    void redrawPage() override { calls << "redraw"; }
    void returnToNormalView() override { calls << "normalView"; }
    void showIdleHint() override { calls << "idleHint"; }
    int32_t usablePaneHeight() const override { return paneHeight; }
};

// The session is built from the three members before it, so it must stay declared after them:
// members are constructed in order of declaration and destroyed in reverse.
struct SessionFixture : ::testing::Test {
    FakePrompter prompter;
    MemoryTextPane pane;
    RecordingHost host;
    DocumentSession s{prompter, pane, host};

    void append(const LayoutItem& it)
    {
        // PutTo_Layout takes no argument; it appends whatever current holds, so current has to be
        // filled first.
        s.current = it;
        s.PutTo_Layout();
    }
};

} // namespace

TEST_F(SessionFixture, AppendingSelectsOrdinaryItemsButNotTableCells)
{
    s.frameCounter = 2;
    append(charItem(QStringLiteral("あ"), 0, 0));
    EXPECT_EQ(s.doc.ItemCount(), 1);
    EXPECT_EQ(s.doc.item(1).text, QStringLiteral("あ"));
    EXPECT_EQ(s.doc.item(1).selected, 1);
    EXPECT_EQ(s.doc.FrameCount, 2);
    // The height comes from the host's pane, 600, and is noted with the append; rescaleToPane
    // later uses it as the base of its ratio.
    EXPECT_EQ(s.doc.LayoutAreaHeight, 600);

    LayoutItem cell = charItem(QStringLiteral("い"), 0, 0);
    cell.ownerTable = 3;
    append(cell);
    append(charItem(QStringLiteral("う"), 0, 0));
    // The list holds item numbers counted from 1. Number 2 is the cell, which takes its place on
    // the page but not in the selection.
    EXPECT_EQ(s.SelectedItems, (QList<int16_t>{1, 3}));
    EXPECT_EQ(s.doc.item(2).selected, 0);
}

TEST_F(SessionFixture, NewTableTakesTheNextTableNumber)
{
    // Tables 1 and 4 exist (4 survived after 2 and 3 were deleted).
    s.doc.Items = {tableItem(1), tableItem(4), charItem(QStringLiteral("x"), 0, 0)};
    // The 0 passed in is replaced. Counting the tables would give 3, a number that could later
    // collide with table 4; one past the 4 gives 5.
    append(tableItem(0));
    EXPECT_EQ(s.doc.item(4).table().tableNo, 5);
    // The first table on an empty page is number 1.
    s.Gamen_Clear(0);
    // The 9 is overwritten as well: with no tables left the numbering starts afresh.
    append(tableItem(9));
    EXPECT_EQ(s.doc.item(1).table().tableNo, 1);
}

TEST_F(SessionFixture, AppendPastTheCounterLimitEndsTheProgram)
{
    // 32767 is the largest 16-bit signed value, so one more item would have a number the int16_t
    // selection list cannot hold.
    s.doc.Items.resize(32767);
    s.current = charItem(QStringLiteral("あ"), 0, 0);
    EXPECT_THROW(s.PutTo_Layout(), ProgramEnd);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("PutTo_Layout() でオーバーフローしました。"));
    // The refused item must not stay behind on the page.
    EXPECT_EQ(s.doc.ItemCount(), 32767);
}

TEST_F(SessionFixture, ResetClearsFlagsListAndHits)
{
    append(charItem(QStringLiteral("あ"), 0, 0));
    append(charItem(QStringLiteral("い"), 0, 0));
    s.HitList = {1, 2};
    s.Reset_MojiSel();
    EXPECT_TRUE(s.SelectedItems.isEmpty());
    EXPECT_TRUE(s.HitList.isEmpty());
    EXPECT_EQ(s.doc.item(1).selected, 0);
    EXPECT_EQ(s.doc.item(2).selected, 0);

    // With nothing selected the item array is left alone (still shared).
    const LayoutDocument before = s.doc;
    s.Reset_MojiSel();
    // Since before shares the array, even writing an unchanged flag would detach it and give the
    // session an array of its own.
    EXPECT_TRUE(s.doc.Items.identity() == before.Items.identity());
}

TEST_F(SessionFixture, ClearingThePageKeepsPaperAndPrinterAndTakesTheBackup)
{
    pane.setText(QStringLiteral("文章"));
    s.doc.PaperIndex = 10;
    s.doc.PaperWidthMm = 210;
    s.doc.PaperColour = 0x00DDEEFF;
    s.doc.Printer.deviceName = QStringLiteral("P");
    s.doc.Seal.sealMode = 3;
    s.frameCounter = 4;
    append(charItem(QStringLiteral("あ"), 0, 0));

    // The argument 0 keeps the seal settings, while the 1 used at the end of the test resets them
    // too.
    s.Gamen_Clear(0);
    EXPECT_EQ(s.doc.ItemCount(), 0);
    EXPECT_EQ(s.doc.FrameCount, 0);
    EXPECT_EQ(s.frameCounter, 0);
    EXPECT_TRUE(s.SelectedItems.isEmpty());
    EXPECT_EQ(s.doc.Seal.sealMode, 3);
    EXPECT_EQ(s.doc.PaperIndex, 10);
    EXPECT_EQ(s.doc.PaperWidthMm, 210);
    EXPECT_EQ(s.doc.PaperColour, 0x00DDEEFF);
    EXPECT_EQ(s.doc.Printer.deviceName, QStringLiteral("P"));
    // One item and the wording in the backup show that it was taken before the page was emptied.
    EXPECT_EQ(s.backup.doc.ItemCount(), 1);
    EXPECT_EQ(s.backup.wording, QStringLiteral("文章"));
    // The whole list is compared, so it also shows that the append before the clearing called none
    // of these four.
    EXPECT_EQ(host.calls, (QStringList{"clearPane", "normalView", "idleHint", "redraw"}));

    s.Gamen_Clear(1);
    EXPECT_EQ(s.doc.Seal.sealMode, 0);
}

TEST_F(SessionFixture, RescalingMultipliesBoxesByThePaneRatio)
{
    // The ratio is 600 / 500 = 1.2, so x becomes 1235 × 1.2 = 1482 and y becomes 12.
    LayoutItem it = charItem(QStringLiteral("あ"), 1235, 10);
    it.w = 5; // 6.0
    it.h = 1; // 1.2 -> 1
    s.doc.Items = {it};
    s.doc.LayoutAreaHeight = 500;
    s.rescaleToPane(600);
    EXPECT_EQ(s.doc.item(1).x, 1482);
    EXPECT_EQ(s.doc.item(1).y, 12);
    EXPECT_EQ(s.doc.item(1).w, 6);
    EXPECT_EQ(s.doc.item(1).h, 1);
    EXPECT_EQ(s.doc.LayoutAreaHeight, 600);

    // Halves go to the even neighbour: 5 × 300 / 600 = 2.5 -> 2, 7 × 300 / 600 = 3.5 -> 4.
    s.doc.Items = {charItem(QStringLiteral("あ"), 5, 7)};
    s.doc.LayoutAreaHeight = 600;
    s.rescaleToPane(300);
    EXPECT_EQ(s.doc.item(1).x, 2);
    EXPECT_EQ(s.doc.item(1).y, 4);

    // A height of 0 gives no ratio to scale by, so the boxes stay as they are and the height stays
    // 0 instead of taking 900.
    s.doc.LayoutAreaHeight = 0;
    s.rescaleToPane(900);
    EXPECT_EQ(s.doc.item(1).x, 2);
    EXPECT_EQ(s.doc.LayoutAreaHeight, 0);
}

TEST_F(SessionFixture, ItemIndexIsBoundsChecked)
{
    append(charItem(QStringLiteral("あ"), 0, 0));
    // Item numbers start at 1, so with one item 0 and 2 are the nearest numbers outside the range.
    EXPECT_THROW(s.doc.item(0), std::out_of_range);
    EXPECT_THROW(s.doc.item(2), std::out_of_range);
}
