#pragma once
// The edit panel's commands on the selection: size and position steps, spacing,
// crop frames, delete, move to back, colour and replacing a text block. Each
// takes the backup first, repaints through the page host and records one undo step.
#include "canvas/selection.h"

#include <optional>
#include "document/document_fwd.h"
#include "paint/view_state.h"
#include "text/text_settings.h"

namespace ramidoku {

struct EditModifiers {
    bool shift = false;
    bool ctrl = false;
    MouseButton button = MouseButton::Left;
};

// The step of the edit buttons: the base of the step option (10, 20, 40, 80,
// 160, 640 layout units) over the view scale, ×4 with Shift, ×8 with Ctrl, at
// least 1, negated by the right button.
int editStep(int stepOption, const ViewState& view, const EditModifiers& mods);

enum class EditButton : int {
    Size = 0,
    Up = 3,
    Left = 4,
    CharSpacing = 5,
    LineSpacing = 6,
    CropHeight = 7,
    CropWidth = 8,
    CropUpDown = 9,
    CropLeftRight = 10
};

// cmdEdit_MouseDown. Returns false when nothing changed (no selection, a refusal
// or a page check that rolled everything back).
// A table that moved or changed its width is rebuilt with `text` so that its
// cells follow.
bool cmdEdit(DocumentSession& s, const ViewState& view, int index, int stepOption, const EditModifiers& mods,
             const TextSettings& text = TextSettings());

// The result of commands that may send the window back to edit mode.
enum class CommandResult { Done, NothingSelected, Refused, Cancelled };

CommandResult cmdDelete(DocumentSession& s);
// Removes every selected item (a table with all its cells) and empties the
// selection, without backup, repaint or undo step; `renumberFrames` lowers the
// numbers of the template frames after a deleted one.
void removeSelectedItems(DocumentSession& s, bool renumberFrames);
CommandResult moveToBack(DocumentSession& s);
CommandResult changeCharColour(DocumentSession& s);

// Replaces the selected text block by `wording` in the block's bounding box, in
// the settings of its first character (which become the current settings).
CommandResult replaceTextBlock(DocumentSession& s, TextSettings& settings, const ViewState& view,
                               const QString& wording, int32_t& currentColour,
                               std::optional<bool> vertical = std::nullopt);
// The selected block set again in its frame the other way (縦書き ↔ 横書き),
// its characters, face, size and colour kept; one undo step. Refused when the
// selection is not characters of one direction or is already that way.
CommandResult turnTextBlock(DocumentSession& s, TextSettings& settings, const ViewState& view, bool vertical,
                            int32_t& currentColour);

// Messages of the replace command's arming step; nothing when it may go on.
std::optional<QString> replaceRefusal(const DocumentSession& s);

} // namespace ramidoku
