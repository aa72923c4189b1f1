#pragma once
// The two number rules every computation of the program follows: a real value
// becomes an integer by rounding to nearest with halves to the even neighbour,
// and integer division truncates toward zero.
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace ramidoku {

// Round half to even. std::nearbyint honours the current rounding mode, which
// this program never changes from the default round-to-nearest-even.
inline double roundHalfEven(double v) { return std::nearbyint(v); }

inline int32_t toInt32(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// A 16-bit conversion that says when the value does not fit, for the counters
// that must report an overflow instead of wrapping.
inline std::optional<int16_t> toInt16Checked(double v)
{
    const double r = std::nearbyint(v);
    if (!(r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max()))
        return std::nullopt;
    return static_cast<int16_t>(r);
}

inline std::optional<int16_t> addInt16Checked(int16_t a, int b)
{
    const int r = int(a) + b;
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(r);
}

// C++ integer division already truncates toward zero; the name documents intent.
template <typename T> constexpr T truncDiv(T a, T b) { return a / b; }

} // namespace ramidoku
