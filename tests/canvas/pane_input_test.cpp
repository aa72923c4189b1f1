// Keys on the layout pane and the selection moved by them; the presses that
// move the selection.
#include "canvas/pane_input.h"
#include "support/case_names.h"
#include "support/session_fixture.h"

#include <QKeySequence>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// One key press with its modifiers and the command expected for it. The button and modifiers that
// paneKeyFor also returns are checked through the arrow keys further down.
struct KeyCase {
    int key;
    Qt::KeyboardModifiers mods;
    PaneKeyCommand command;
};

class PaneKeyTest : public ::testing::TestWithParam<KeyCase> {};

} // namespace

TEST_P(PaneKeyTest, KeyAsksForItsCommand)
{
    EXPECT_EQ(paneKeyFor(GetParam().key, GetParam().mods).command, GetParam().command);
}

// Modifiers must match exactly: Shift turns Ctrl+Z into Redo, but Ctrl+Shift+A is no command, and
// an arrow with Alt is left free for other uses.
INSTANTIATE_TEST_SUITE_P(
    Keys, PaneKeyTest,
    ::testing::Values(KeyCase{Qt::Key_Delete, Qt::NoModifier, PaneKeyCommand::Delete},
                      KeyCase{Qt::Key_Z, Qt::ControlModifier, PaneKeyCommand::Undo},
                      KeyCase{Qt::Key_Y, Qt::ControlModifier, PaneKeyCommand::Redo},
                      KeyCase{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, PaneKeyCommand::Redo},
                      KeyCase{Qt::Key_Z, Qt::NoModifier, PaneKeyCommand::None},
                      KeyCase{Qt::Key_Left, Qt::NoModifier, PaneKeyCommand::Move},
                      KeyCase{Qt::Key_Up, Qt::AltModifier, PaneKeyCommand::None},
                      KeyCase{Qt::Key_A, Qt::NoModifier, PaneKeyCommand::None},
                      KeyCase{Qt::Key_A, Qt::ControlModifier, PaneKeyCommand::SelectAll},
                      KeyCase{Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, PaneKeyCommand::None}),
    caseNames<KeyCase>([](const KeyCase& c) {
        // The portable form does not depend on the language of the system, so the test names stay
        // the same everywhere.
        return QKeySequence(QKeyCombination(c.mods, Qt::Key(c.key))).toString(QKeySequence::PortableText);
    }));

struct ArrowFixture : SessionFixture {};

// Follows a key from paneKeyFor into cmdEdit, which gets the button and modifiers found for it.
// Shift multiplies the step by 4 and Ctrl by 8, so 10 becomes 40 or 80. Up is negative because y
// grows downwards.
TEST_F(ArrowFixture, ArrowsMoveTheSelectionByTheEditStepTimesShiftOrCtrl)
{
    // Step option 0 is 10 layout units at normal view.
    struct Arrow {
        int key;
        Qt::KeyboardModifiers mods;
        int dx, dy;
    };
    const Arrow arrows[] = {{Qt::Key_Left, Qt::NoModifier, -10, 0},    {Qt::Key_Right, Qt::NoModifier, 10, 0},
                            {Qt::Key_Up, Qt::NoModifier, 0, -10},      {Qt::Key_Down, Qt::NoModifier, 0, 10},
                            {Qt::Key_Right, Qt::ShiftModifier, 40, 0}, {Qt::Key_Down, Qt::ControlModifier, 0, 80}};
    for (const Arrow& a : arrows) {
        // The item is made anew for each key; otherwise the moves would add up and the expected
        // positions, counted from 1000, would be wrong.
        s.doc.Items = {figureItem(ItemKind::Rectangle, 1000, 1000, 500, 500)};
        s.SelectedItems = {1};
        s.doc.Items[0].selected = 1;
        const PaneKey k = paneKeyFor(a.key, a.mods);
        // A key that is no move has no useful button, so the test stops here before passing it on.
        ASSERT_EQ(k.command, PaneKeyCommand::Move);
        ASSERT_TRUE(cmdEdit(s, view, int(k.button), 0, k.mods));
        EXPECT_EQ(s.doc.item(1).x, 1000 + a.dx) << a.key;
        EXPECT_EQ(s.doc.item(1).y, 1000 + a.dy) << a.key;
    }
}

// The left button needs Alt and nothing else, while the middle button works with or without it. An
// added Shift, or Ctrl with the middle button, stops the move from being armed.
TEST(PaneMovePress, AltOrTheMiddleButtonArmsTheMove)
{
    EXPECT_TRUE(pressArmsMove(Qt::LeftButton, Qt::AltModifier));
    EXPECT_TRUE(pressArmsMove(Qt::MiddleButton, Qt::NoModifier));
    EXPECT_TRUE(pressArmsMove(Qt::MiddleButton, Qt::AltModifier));
    EXPECT_FALSE(pressArmsMove(Qt::LeftButton, Qt::NoModifier));
    EXPECT_FALSE(pressArmsMove(Qt::MiddleButton, Qt::ControlModifier));
    EXPECT_FALSE(pressArmsMove(Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier));
    // The right button gives the cancelled mode, and the two buttons that can arm a move both give
    // Move.
    EXPECT_EQ(armedMoveMode(Qt::MiddleButton), MouseMode::Move);
    EXPECT_EQ(armedMoveMode(Qt::LeftButton), MouseMode::Move);
    EXPECT_EQ(armedMoveMode(Qt::RightButton), MouseMode::MoveCancelled);
}
