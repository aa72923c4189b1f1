#include "relief/ring_peeling.h"

#include <algorithm>

namespace ramidoku {
namespace {

// Distances saturate at 255, one past the last ring, so a byte holds them all
// and "deeper than ring 254" needs no separate mark.
inline uint8_t stepFrom(uint8_t d) { return d == 255 ? 255 : uint8_t(d + 1); }

} // namespace

int peelRings(uint8_t* px, int width, int height, std::ptrdiff_t stride)
{
    if (width <= 0 || height <= 0)
        return 0;

    // Distance 0 for background, "infinitely deep" for the shape.
    for (int y = 0; y < height; ++y) {
        uint8_t* row = px + y * stride;
        for (int x = 0; x < width; ++x)
            row[x] = row[x] == 0 ? 255 : 0;
    }

    // Top-left to bottom-right: the nearest edge above or to the left. The first
    // row and column border the outside of the bitmap, distance 0.
    for (int y = 0; y < height; ++y) {
        uint8_t* row = px + y * stride;
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        uint8_t left = 0;
        for (int x = 0; x < width; ++x) {
            uint8_t d = row[x];
            if (d != 0) {
                d = std::min(d, stepFrom(left));
                d = std::min(d, stepFrom(up ? up[x] : 0));
                row[x] = d;
            }
            left = d;
        }
    }
    // Bottom-right to top-left: the nearest edge below or to the right.
    int deepest = 0;
    for (int y = height - 1; y >= 0; --y) {
        uint8_t* row = px + y * stride;
        const uint8_t* down = y + 1 < height ? row + stride : nullptr;
        uint8_t right = 0;
        for (int x = width - 1; x >= 0; --x) {
            uint8_t d = row[x];
            if (d != 0) {
                d = std::min(d, stepFrom(right));
                d = std::min(d, stepFrom(down ? down[x] : 0));
                row[x] = d;
                deepest = std::max<int>(deepest, d);
            }
            right = d;
        }
    }

    // Back to the bitmap's values: background 255, rings 1 … 254, and 0 for the
    // pixels no ring reached.
    for (int y = 0; y < height; ++y) {
        uint8_t* row = px + y * stride;
        for (int x = 0; x < width; ++x) {
            const uint8_t d = row[x];
            row[x] = d == 0 ? 255 : (d > MaxReliefRings ? 0 : d);
        }
    }
    return std::min(deepest, MaxReliefRings);
}

} // namespace ramidoku
