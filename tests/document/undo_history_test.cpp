// Undo, redo and "新規作成" as the user walks the history.
#include "document/document_session.h"
#include "sample_documents.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

const QString kNoMore = QStringLiteral("これ以上は戻せません。");
const QString kNewest = QStringLiteral("最新です。");

// Magnification is a plain flag that a test sets by hand and returnToNormalView clears; redraws
// are counted so that a refused step can be seen to redraw too.
struct MagnifiableHost : PageHost {
    bool magnified = false;
    int redraws = 0;
    bool isMagnified() const override { return magnified; }
    void returnToNormalView() override { magnified = false; }
    void redrawPage() override { ++redraws; }
};

struct UndoFixture : ::testing::Test {
    FakePrompter prompter;
    MemoryTextPane pane;
    MagnifiableHost host;
    DocumentSession s{prompter, pane, host};

    // One edit: a character "edit N" appended and the wording changed to match.
    void edit(int n)
    {
        // The number is text, x and y at once, so lastX alone tells which edit the page shows.
        s.current = charItem(QString::number(n), n, n);
        s.PutTo_Layout();
        pane.setText(QStringLiteral("edit %1").arg(n));
        // The snapshot comes last because it has to cover both the new item and the new wording;
        // taken earlier, an undo would bring back a mismatched pair.
        s.SaveOp();
    }
    // An empty page gives 0, which no edit uses, as edits are numbered from 1.
    int lastX() const { return s.doc.ItemCount() ? s.doc.item(s.doc.ItemCount()).x : 0; }
    int messagesOf(const QString& text) const
    {
        int n = 0;
        for (const Shown& m : prompter.shown)
            n += m.message == text;
        return n;
    }
};

} // namespace

TEST_F(UndoFixture, FirstEditCannotBeUndone)
{
    edit(1);
    EXPECT_EQ(s.undo.depth(), 1);
    s.undoStep();
    ASSERT_EQ(prompter.shown.size(), 1);
    // The empty last field means the message has a single button: it informs and asks nothing.
    EXPECT_EQ(prompter.shown[0], (Shown{"confirm", kNoMore, QStringLiteral("ＯＫ"), QString()}));
    EXPECT_EQ(lastX(), 1);
    EXPECT_EQ(host.redraws, 1); // informs, and the page is redrawn unchanged
}

TEST_F(UndoFixture, ElevenEditsKeepTheLastTenAndNineStepsBack)
{
    for (int i = 1; i <= 11; ++i)
        edit(i);
    EXPECT_EQ(s.undo.depth(), 10);
    // Edit 1 has dropped out, so entries 1 to 10 hold edits 2 to 11. Entry 0 stays an empty page
    // and is not a state that undo reaches here.
    EXPECT_EQ(s.undo.entry(1).Items.last().x, 2);
    EXPECT_EQ(s.undo.entry(10).Items.last().x, 11);
    EXPECT_EQ(s.undo.entry(0).ItemCount(), 0);
    // Nine of the ten steps go back, from edit 11 to edit 2; the tenth is refused, which gives the
    // single message.
    for (int i = 0; i < 10; ++i)
        s.undoStep();
    EXPECT_EQ(messagesOf(kNoMore), 1);
    EXPECT_EQ(lastX(), 2);
    EXPECT_EQ(pane.text(), QStringLiteral("edit 2"));
}

TEST_F(UndoFixture, EditAfterUndoDropsTheRedoEntries)
{
    for (int i = 1; i <= 4; ++i)
        edit(i);
    s.undoStep();
    s.undoStep();
    EXPECT_EQ(lastX(), 2);
    s.redoStep();
    EXPECT_EQ(lastX(), 3);
    EXPECT_EQ(pane.text(), QStringLiteral("edit 3"));
    s.undoStep();
    // The page stands at entry 2 here, so this edit becomes entry 3 and edits 3 and 4 can no
    // longer be redone.
    edit(9);
    s.redoStep();
    EXPECT_EQ(messagesOf(kNewest), 1);
    EXPECT_EQ(lastX(), 9);
    EXPECT_EQ(s.undo.top(), 3);
}

TEST_F(UndoFixture, RedoBeforeAnyEditIsRefused)
{
    s.redoStep();
    EXPECT_EQ(messagesOf(kNewest), 1);
}

TEST_F(UndoFixture, UndoWhileMagnifiedOnlyReturnsToNormalView)
{
    edit(1);
    edit(2);
    host.magnified = true;
    // This step is spent on leaving the magnified view: the page stays at edit 2 and no message
    // appears. Only the next one goes back in the history.
    s.undoStep();
    EXPECT_FALSE(host.magnified);
    EXPECT_EQ(lastX(), 2);
    EXPECT_TRUE(prompter.shown.isEmpty());
    s.undoStep();
    EXPECT_EQ(lastX(), 1);
}

TEST_F(UndoFixture, UndoRestoresWordingAndClearsSelection)
{
    edit(1);
    edit(2);
    // Both appended characters are still selected, so the 0 after the undo comes from the undo
    // itself.
    EXPECT_EQ(s.SelCount(), 2);
    s.undoStep();
    EXPECT_EQ(pane.text(), QStringLiteral("edit 1"));
    EXPECT_EQ(s.SelCount(), 0);
    EXPECT_EQ(s.doc.item(1).selected, 0);
}

TEST_F(UndoFixture, NewLayoutClearsPageKeepsPaperAndWording)
{
    s.doc.PaperIndex = 7;
    s.doc.PaperColour = 0x00123456;
    s.CurrentDocPath = QStringLiteral("/x/y.zed");
    edit(1);
    s.newLayout();
    EXPECT_EQ(s.doc.ItemCount(), 0);
    // The paper colour returns to white although the paper size index is kept.
    EXPECT_EQ(s.doc.PaperColour, 0xFFFFFF);
    EXPECT_EQ(s.doc.PaperIndex, 7);
    EXPECT_TRUE(s.CurrentDocPath.isEmpty());
    EXPECT_EQ(pane.text(), QStringLiteral("edit 1"));
    // Clearing is recorded as a step of its own, so one undo brings the cleared page back.
    EXPECT_EQ(s.undo.depth(), 2);
    s.undoStep();
    EXPECT_EQ(lastX(), 1);
}

TEST_F(UndoFixture, SnapshotsOfALargePageShareUnchangedItems)
{
    // Ten snapshots of a 5,000-item page, each after moving one item.
    for (int i = 0; i < 5000; ++i)
        s.doc.Items.append(charItem(QStringLiteral("字"), i, i));
    // Pass i moves item i and then saves, so entry n has the first n items moved and the rest as
    // they were.
    for (int i = 0; i < 10; ++i) {
        s.doc.Items[i].x += 1;
        s.SaveOp();
    }
    // Ten full copies of the table blocks alone would be 5,000 × 3.7 kB × 10.
    EXPECT_FALSE(s.doc.Items[0].hasOwnTable());
    // Item 2 moves in the third pass from 2 to 3. Entry 2 must still show the old position, or the
    // sharing would have let a later edit change an earlier snapshot.
    EXPECT_EQ(s.undo.entry(3).Items[2].x, 3);
    EXPECT_EQ(s.undo.entry(2).Items[2].x, 2);
}
