#pragma once
// The slow, obviously right peeling the fast one is measured against: one ring
// per pass, every shape pixel with a side neighbour outside what is left taking
// the ring number, all at once.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ramidoku::testing {

inline int plainPeel(uint8_t* px, int width, int height, std::ptrdiff_t stride)
{
    auto at = [&](int x, int y) -> uint8_t& { return px[y * stride + x]; };
    auto inShape = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height && at(x, y) == 0; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y) != 0)
                at(x, y) = 255;
    int n = 0;
    for (int k = 1; k <= 254; ++k) {
        std::vector<std::pair<int, int>> edge;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) == 0
                    && (!inShape(x - 1, y) || !inShape(x + 1, y) || !inShape(x, y - 1) || !inShape(x, y + 1)))
                    edge.emplace_back(x, y);
        if (edge.empty())
            break;
        for (auto [x, y] : edge)
            at(x, y) = uint8_t(k);
        n = k;
    }
    return n;
}

} // namespace ramidoku::testing
