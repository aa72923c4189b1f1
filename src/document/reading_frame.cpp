#include "document/reading_frame.h"

#include <algorithm>

namespace ramidoku {
namespace {
// The first spare string of a reading frame; the second its frame's number, the third its size.
const QString kReadingMarker = QStringLiteral("RAMIDOKU-READING");
} // namespace

std::optional<ReadingFrame> readingFrameOf(const LayoutItem& frame)
{
    if (!frame.is(ItemKind::TextFrame) || frame.spare()[0] != kReadingMarker)
        return std::nullopt;
    bool ok = false;
    const int base = frame.spare()[1].toInt(&ok);
    if (!ok || base < 1)
        return std::nullopt;
    const int percent = frame.spare()[2].toInt(&ok);
    return ReadingFrame{base, ok ? std::clamp(percent, 20, 100) : kReadingPercent};
}

void markReadingFrame(LayoutItem& frame, int baseFrame, int percent)
{
    frame.editSpare()[0] = kReadingMarker;
    frame.editSpare()[1] = QString::number(baseFrame);
    frame.editSpare()[2] = QString::number(percent);
}

} // namespace ramidoku
