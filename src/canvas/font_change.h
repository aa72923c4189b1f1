#pragma once
// "書体変更": the selected characters and template frames take a face, bold and
// italic chosen in the font dialog, and later text layout uses them too.
#include "canvas/edit_commands.h"

#include <optional>

namespace ramidoku {

struct FontChoice {
    QString font;
    bool bold = false;
    bool italic = false;
};

// The dialog as the command sees it: nothing when it was left with "中止".
class FontDialog {
public:
    virtual ~FontDialog() = default;
    virtual std::optional<FontChoice> choose() = 0;
};

// Applies a choice to the selected items in selection order: characters and
// template frames change face and style; other kinds, and items without a face
// name, are left as they are. Returns the number changed.
int applyFontChoice(LayoutDocument& doc, const QList<int16_t>& selected, const FontChoice& choice);

// The whole command: the message without a selection, the backup, the dialog,
// and a repaint and undo step whichever button closed it. The choice made (if
// any) is returned so the main window's text settings can take it.
std::optional<FontChoice> cmdFontChange_Click(DocumentSession& s, FontDialog& dialog, CommandResult& result);

} // namespace ramidoku
