#pragma once
// The bounded history of page snapshots behind "元に戻す" and "やり直す".
// Entry 0 is the empty start and is never restored; at most ten usable entries.
#include "document/layout_document.h"

#include <QList>
#include <cstdint>

namespace ramidoku {

class UndoHistory {
public:
    static constexpr int16_t UndoCapacity = 10;

    UndoHistory() { entries_.append(LayoutDocument()); }

    // Records `doc` as the newest entry, dropping the redo entries above the
    // current one and the oldest usable entry when the history is full.
    void SaveOp(const LayoutDocument& doc);

    bool canUndo() const { return UndoDepth >= 2; }
    bool canRedo() const { return UndoDepth > 0 && UndoDepth < top(); }
    // Steps back or forward and returns the entry to restore.
    const LayoutDocument& stepBack();
    const LayoutDocument& stepForward();

    // The newest entry takes the place of the one before it, so two steps undo
    // as one (a run of arrow-key nudges); nothing when there is no step before.
    void foldLastStep();
    // How many entries were ever recorded: a step taken shows as a change.
    qint64 recorded() const { return recorded_; }

    int16_t depth() const { return UndoDepth; }
    int16_t top() const { return static_cast<int16_t>(entries_.size() - 1); }
    const LayoutDocument& entry(int index) const { return entries_.at(index); }

private:
    QList<LayoutDocument> entries_;
    int16_t UndoDepth = 0;
    qint64 recorded_ = 0;
};

} // namespace ramidoku
