#pragma once
#include "document/layout_item.h"

#include <optional>

namespace ramidoku {

// The reading's size, in per cent of the characters it reads.
inline constexpr int kReadingPercent = 50;

// A frame that holds the reading (furigana) of another frame: filled, its
// wording goes over that frame's characters at `percent` of their size instead
// of into its own box. Kept in the frame's spare strings, which a reader that
// knows nothing of them carries along (and then fills the frame as any other).
struct ReadingFrame {
    int baseFrame = 0;
    int percent = kReadingPercent;
};
std::optional<ReadingFrame> readingFrameOf(const LayoutItem& frame);
void markReadingFrame(LayoutItem& frame, int baseFrame, int percent = kReadingPercent);

} // namespace ramidoku
