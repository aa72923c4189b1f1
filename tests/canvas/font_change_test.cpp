// "書体変更": which items take the chosen face, and the undo step it leaves.
#include "canvas/font_change.h"
#include "document/sample_documents.h"
#include "support/session_fixture.h"

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

struct ScriptedFontDialog : FontDialog {
    std::optional<FontChoice> answer;
    int shown = 0;
    std::optional<FontChoice> choose() override
    {
        ++shown;
        return answer;
    }
};

struct FontFixture : SessionFixture {
    ScriptedFontDialog dialog;
    // Sets the flag on the item and adds its 1-based number to SelectedItems, so that both records
    // of the selection agree. It appends without clearing, so a second call would list each item
    // twice.
    void selectAll()
    {
        for (int i = 1; i <= s.doc.ItemCount(); ++i) {
            s.doc.item(i).selected = 1;
            s.SelectedItems.append(int16_t(i));
        }
    }
};

} // namespace

TEST_F(FontFixture, CharactersAndFramesTakeTheFaceOthersKeepTheirs)
{
    LayoutItem frame = figureItem(ItemKind::TextFrame, 0, 0, 100, 100);
    frame.fontName = QStringLiteral("ＭＳ 明朝");
    LayoutItem rect = figureItem(ItemKind::Rectangle, 0, 0, 100, 100);
    rect.fontName = QStringLiteral("ＭＳ 明朝");
    // A character with no face name: it is selected like the rest, yet its name must still be
    // empty afterwards.
    LayoutItem unnamed = charItem(QStringLiteral("無"), 0, 0);
    unnamed.fontName.clear();
    s.doc.Items = {charItem(QStringLiteral("字"), 0, 0), frame, rect, unnamed};
    selectAll();
    dialog.answer = FontChoice{QStringLiteral("ＭＳ ゴシック"), true, true};
    CommandResult r;
    const auto choice = cmdFontChange_Click(s, dialog, r);
    ASSERT_TRUE(choice);
    EXPECT_EQ(r, CommandResult::Done);
    EXPECT_EQ(s.doc.item(1).fontName, QStringLiteral("ＭＳ ゴシック"));
    // The two true flags of the choice arrive together as the single value 3.
    EXPECT_EQ(s.doc.item(1).fontStyle, 3);
    EXPECT_EQ(s.doc.item(2).fontName, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(s.doc.item(3).fontName, QStringLiteral("ＭＳ 明朝"));
    EXPECT_TRUE(s.doc.item(4).fontName.isEmpty());
    EXPECT_EQ(s.undo.depth(), 1);
    // The backup holds the face from before the change, which is what an undo needs.
    EXPECT_EQ(s.backup.doc.item(1).fontName, QStringLiteral("ＭＳ 明朝"));
}

TEST_F(FontFixture, CancelStillRecordsTheStepAndNothingSelectedAsks)
{
    CommandResult r;
    // The document is still empty here, so the command must return before it reaches the dialog.
    EXPECT_FALSE(cmdFontChange_Click(s, dialog, r));
    EXPECT_EQ(r, CommandResult::NothingSelected);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("文字が選択されていません。"));
    EXPECT_EQ(dialog.shown, 0);

    s.doc.Items = {charItem(QStringLiteral("字"), 0, 0)};
    selectAll();
    // No answer was scripted, so this is a cancel: the face stays, but one undo step is left.
    EXPECT_FALSE(cmdFontChange_Click(s, dialog, r));
    EXPECT_EQ(r, CommandResult::Cancelled);
    EXPECT_EQ(s.doc.item(1).fontName, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(s.undo.depth(), 1);
}
