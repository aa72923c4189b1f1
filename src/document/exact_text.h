#pragma once
// Characters code page 932 cannot hold, stored without loss. The stored text
// keeps its place and shows the geta mark 〓 for each such character, so a
// reader that knows nothing of this shows 〓 (never "?"); what each mark stands
// for is kept in a spare string, which every reader of the format carries
// without using, as codes keep their kind and content:
//
//   an item's spare[5]    "RAMIDOKU-TEXT 1|text:20BB7|data:= 845B+E0102"
//                          "text:" the marks of the item's text (a character,
//                          a picture's path); "data:" those of a table's data
//   the document's DocSpare[5]
//                         "RAMIDOKU-WORDING 1|845B+E0102 20BB7" the marks of the wording
//
// A mark is a character's code points in hex joined by "+", or "=" for a 〓 that
// was written as one (see chars::toGeta). Reading puts the characters back and
// empties the spare string, so a page saved and read back is the page it was;
// a list that no longer fits its text (another program edited it) is dropped
// and the text keeps its 〓.
#include "document/layout_document.h"
#include "document/layout_item.h"

#include <QString>
#include <optional>

namespace ramidoku {

inline constexpr size_t kExactTextSpare = 5;

// The item as it is to be stored when its text or table data needs marks;
// nothing when it is stored as it is. `lost` gets the characters that cannot
// be kept (the spare string is taken by something else): they are stored as 〓.
std::optional<LayoutItem> storedFormOf(const LayoutItem& it, QString& lost);
// Puts the exact characters of an item read from a file back.
void restoreExactText(LayoutItem& it);

// The wording and the document's spare strings as they are to be stored; the
// wording itself when it needs no marks.
struct StoredWording {
    QString wording;
    std::array<QString, 6> spare;
    bool changed = false;
};
StoredWording storedWordingOf(const LayoutDocument& doc, QString& lost);
// Puts the exact wording of a document read from a file back.
void restoreExactWording(LayoutDocument& doc);

} // namespace ramidoku
