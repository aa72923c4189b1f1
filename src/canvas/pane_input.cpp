/*
 * Decides what a key or a mouse press on the pane asks for and returns it as plain values, leaving
 * the page untouched. armedMoveMode expects a press that pressArmsMove has accepted.
 */
#include "canvas/pane_input.h"

namespace ramidoku {

PaneKey paneKeyFor(int key, Qt::KeyboardModifiers modifiers)
{
    PaneKey k;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool alt = modifiers & Qt::AltModifier;
    // Any combination with Alt gives no command, arrow keys included.
    if (alt)
        return k;
    switch (key) {
    case Qt::Key_Delete:
        if (!ctrl && !shift)
            k.command = PaneKeyCommand::Delete;
        return k;
    case Qt::Key_Z:
        if (ctrl)
            k.command = shift ? PaneKeyCommand::Redo : PaneKeyCommand::Undo;
        return k;
    case Qt::Key_A:
        if (ctrl && !shift)
            k.command = PaneKeyCommand::SelectAll;
        return k;
    case Qt::Key_Y:
        if (ctrl && !shift)
            k.command = PaneKeyCommand::Redo;
        return k;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        k.command = PaneKeyCommand::Move;
        // Opposite directions share one button: Ctrl+Down becomes Up with the right mouse button
        // and ctrl set.
        k.button = key == Qt::Key_Up || key == Qt::Key_Down ? EditButton::Up : EditButton::Left;
        k.mods.shift = shift;
        k.mods.ctrl = ctrl;
        k.mods.button = key == Qt::Key_Down || key == Qt::Key_Right ? MouseButton::Right : MouseButton::Left;
        return k;
    default:
        return k;
    }
}

bool pressArmsMove(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Other flags, such as the keypad's, are masked off so that they cannot upset the exact
    // comparisons below.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held == Qt::AltModifier)
        return true;
    return button == Qt::MiddleButton && held == Qt::NoModifier;
}

MouseMode armedMoveMode(Qt::MouseButton button)
{
    return button == Qt::RightButton ? MouseMode::MoveCancelled : MouseMode::Move;
}

} // namespace ramidoku
