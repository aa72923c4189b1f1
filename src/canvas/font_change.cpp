/*
 * Gives the selected text items a new font name and a bold and italic setting. The command turns
 * away an empty selection with a message, otherwise asks the dialog and passes a choice to
 * applyFontChoice between opening and committing the undo step. Its result tells the caller
 * whether nothing was selected, the dialog was cancelled or a choice was made.
 */
#include "canvas/font_change.h"
#include "document/document_session.h"
#include "platform/button_captions.h"

namespace ramidoku {

int applyFontChoice(LayoutDocument& doc, const QList<int16_t>& selected, const FontChoice& choice)
{
    int changed = 0;
    for (int16_t i : selected) {
        LayoutItem& it = doc.item(i);
        // An item without a face name stands for a reserved face and keeps it.
        if (it.fontName.isEmpty())
            continue;
        if (!it.is(ItemKind::Char) && !it.is(ItemKind::TextFrame))
            continue;
        it.fontName = choice.font;
        // Bold counts 1 and italic 2, so both together give 3 and plain gives 0.
        it.fontStyle = int16_t(2 * (choice.italic ? 1 : 0) + (choice.bold ? 1 : 0));
        ++changed;
    }
    return changed;
}

std::optional<FontChoice> cmdFontChange_Click(DocumentSession& s, FontDialog& dialog, CommandResult& result)
{
    if (s.SelectedItems.isEmpty()) {
        s.prompter().confirmBox(QStringLiteral("文字が選択されていません。"), kCaptionOk, QString());
        result = CommandResult::NothingSelected;
        return std::nullopt;
    }
    UndoStep undoStep(s);
    const std::optional<FontChoice> choice = dialog.choose();
    if (choice)
        applyFontChoice(s.doc, s.SelectedItems, *choice);
    s.host().redrawPage();
    undoStep.commit();
    result = choice ? CommandResult::Done : CommandResult::Cancelled;
    return choice;
}

} // namespace ramidoku
