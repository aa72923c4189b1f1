#pragma once
// The two number rules every computation of the program follows: a real value
// becomes an integer by rounding to nearest with halves to the even neighbour,
// and integer division truncates toward zero.
//
// A real value reaching a 16- or 32-bit integer is converted here and nowhere
// else, so that a value that does not fit (NaN, an infinity, a huge number from
// a damaged file) always gives a defined result:
//  - toInt32Checked/toInt16Checked say "does not fit" with an empty optional;
//  - toInt32OrThrow/toInt16OrThrow throw NumericOverflow, for a computation
//    that gives up on the whole job;
//  - toInt32/toInt16 hold the value to the type's range (NaN gives 0), for
//    values bounded by the page where a wild one must still not be undefined.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

namespace ramidoku {

// Round half to even. std::nearbyint honours the current rounding mode, which
// this program never changes from the default round-to-nearest-even.
inline double roundHalfEven(double v) { return std::nearbyint(v); }

namespace numeric_detail {

template <typename Int> std::optional<Int> toIntChecked(double v)
{
    const double r = std::nearbyint(v);
    // NaN fails both comparisons; both ends are exact in a double.
    if (!(r >= double(std::numeric_limits<Int>::min()) && r <= double(std::numeric_limits<Int>::max())))
        return std::nullopt;
    return static_cast<Int>(r);
}

template <typename Int> Int toIntHeld(double v)
{
    if (std::isnan(v))
        return 0;
    const double r = std::nearbyint(v);
    if (r <= double(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (r >= double(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(r);
}

} // namespace numeric_detail

struct NumericOverflow : std::overflow_error {
    NumericOverflow() : std::overflow_error("value out of integer range") {}
};

inline std::optional<int32_t> toInt32Checked(double v) { return numeric_detail::toIntChecked<int32_t>(v); }
inline std::optional<int16_t> toInt16Checked(double v) { return numeric_detail::toIntChecked<int16_t>(v); }

inline int32_t toInt32OrThrow(double v)
{
    if (const auto r = toInt32Checked(v))
        return *r;
    throw NumericOverflow();
}

inline int16_t toInt16OrThrow(double v)
{
    if (const auto r = toInt16Checked(v))
        return *r;
    throw NumericOverflow();
}

inline int32_t toInt32(double v) { return numeric_detail::toIntHeld<int32_t>(v); }
inline int16_t toInt16(double v) { return numeric_detail::toIntHeld<int16_t>(v); }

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
