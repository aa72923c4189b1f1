#pragma once
// The relief look of an item, packed into its `reliefId` as eight decimal digits:
// style (1), slope (2), brightness (3), resolution in dots per millimetre (2).
#include <cstdint>
#include <optional>

namespace ramidoku {

enum class ReliefStyle : int { Shaded3D = 1, Blurred = 2 }; // "立体文字", "ぼかし文字"

struct ReliefLook {
    int style = 0; // 1 "立体文字", 2 "ぼかし文字"; other digits are carried as they are
    int slope = 0; // 1–99
    int brightness = 0; // 0–100
    int resolution = 0; // dots per millimetre, 1–99
    bool operator==(const ReliefLook&) const = default;
};

// True when the item carries a relief look and is rendered as an image for print.
inline bool hasReliefLook(int32_t reliefId) { return reliefId > 9999; }

// Nothing for 0 and every value up to 9,999 (no relief look).
std::optional<ReliefLook> decodeReliefId(int32_t reliefId);
int32_t encodeReliefId(const ReliefLook& look);

// The resolution is always the last two decimal digits, whatever the others say.
inline int reliefResolution(int32_t reliefId) { return static_cast<int>(reliefId % 100); }

} // namespace ramidoku
