#pragma once
// Ring peeling: every pixel of the shape gets its distance from the shape's edge,
// counted in rings — 1 on the edge, 2 on the edge of what is left once ring 1 is
// taken off, and so on, from the outer edge and from the edge of every hole alike.
//
// A pixel is on the edge of the remaining shape when one of its four side
// neighbours is not part of it (the area outside the bitmap is not part of any
// shape). The ring number is then the city-block distance to the nearest pixel
// outside the shape, which two sweeps over the bitmap find exactly, however many
// rings there are.
#include <cstddef>
#include <cstdint>

namespace ramidoku {

// The deepest ring written; a shape thicker than that keeps value 0 inside.
inline constexpr int MaxReliefRings = 254;

// `pixels` holds `height` rows of `stride` bytes, the first `width` of each in
// use. Pixels of value 0 are the shape; every other value is background and is
// set to 255. Shape pixels get their ring number 1 … 254; pixels deeper than
// ring 254 keep 0. Returns the ring count n (0 when there is no shape).
int peelRings(uint8_t* pixels, int width, int height, std::ptrdiff_t stride);

} // namespace ramidoku
