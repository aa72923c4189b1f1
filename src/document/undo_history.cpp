#include "document/undo_history.h"

namespace ramidoku {

void UndoHistory::SaveOp(const LayoutDocument& doc)
{
    if (UndoDepth >= UndoCapacity) {
        entries_.remove(1); // the oldest usable entry; entry 0 stays
        UndoDepth = UndoCapacity;
    } else {
        ++UndoDepth;
    }
    entries_.resize(UndoDepth + 1);
    // A copy shares the item array with the page until either changes.
    entries_[UndoDepth] = doc;
    ++recorded_;
}

void UndoHistory::foldLastStep()
{
    if (UndoDepth < 2 || UndoDepth != top())
        return;
    entries_.remove(UndoDepth - 1);
    --UndoDepth;
}

const LayoutDocument& UndoHistory::stepBack()
{
    --UndoDepth;
    return entries_.at(UndoDepth);
}

const LayoutDocument& UndoHistory::stepForward()
{
    ++UndoDepth;
    return entries_.at(UndoDepth);
}

} // namespace ramidoku
