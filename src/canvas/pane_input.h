#pragma once
// The keys of the layout pane, and the presses that move the selection: what a
// key or press asks for, as the edit panel's buttons and the menus would do it.
#include "canvas/edit_commands.h"
#include "canvas/pane_gestures.h"

#include <Qt>

namespace ramidoku {

enum class PaneKeyCommand { None, Delete, Undo, Redo, Move, SelectAll };

struct PaneKey {
    PaneKeyCommand command = PaneKeyCommand::None;
    // For Move: the edit button (Up or Left) and its modifiers; the right button
    // runs it the other way (down, right), Shift ×4 and Ctrl ×8 as on the panel.
    EditButton button = EditButton::Up;
    EditModifiers mods;
};

// Delete deletes the selection; Ctrl+Z undoes and Ctrl+Y (or Ctrl+Shift+Z)
// redoes a page step; Ctrl+A selects everything on the page; the arrow keys
// move the selection by the edit step.
PaneKey paneKeyFor(int key, Qt::KeyboardModifiers modifiers);

// A press that arms the move of the selection to the release point: Alt alone
// with a button, or the middle button alone (most window managers take Alt-drag
// to move the window, so the middle button offers the same move).
bool pressArmsMove(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
// The mode such a press starts: a move, or with the right button one already
// called off.
MouseMode armedMoveMode(Qt::MouseButton button);

} // namespace ramidoku
