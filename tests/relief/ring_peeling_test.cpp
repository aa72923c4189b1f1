// Ring numbers from the fast peeling against a plain peeling that takes off one
// ring per pass, on shapes with holes, strokes, thick blocks and random blobs.
#include "relief/ring_peeling.h"
#include "plain_peel.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cmath>
#include <string>
#include <vector>

using namespace ramidoku;

namespace {

struct Grid {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<uint8_t> px;

    Grid(int w, int h, int padding = 3) : width(w), height(h), stride(w + padding), px(size_t(stride) * h, 255) {}
    uint8_t& at(int x, int y) { return px[size_t(y) * stride + x]; }
    uint8_t at(int x, int y) const { return px[size_t(y) * stride + x]; }
    void set(int x, int y) { at(x, y) = 0; }
};

// '#' is the shape, anything else background.
Grid fromArt(const std::vector<std::string>& rows)
{
    Grid g(int(rows.front().size()), int(rows.size()));
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (rows[y][x] == '#')
                g.set(x, y);
    return g;
}

int plainPeel(Grid& g) { return ramidoku::testing::plainPeel(g.px.data(), g.width, g.height, g.stride); }

// Runs both peelings on copies of `g` and compares every byte, padding included.
void expectSameRings(const Grid& g, int expectedN = -1)
{
    Grid slow = g;
    Grid fast = g;
    const int nSlow = plainPeel(slow);
    const int nFast = peelRings(fast.px.data(), fast.width, fast.height, fast.stride);
    EXPECT_EQ(nFast, nSlow);
    if (expectedN >= 0) {
        EXPECT_EQ(nFast, expectedN);
    }
    int mismatches = 0;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.stride; ++x)
            if (fast.at(x, y) != slow.at(x, y) && ++mismatches <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": fast " << int(fast.at(x, y)) << ", plain "
                              << int(slow.at(x, y));
    EXPECT_EQ(mismatches, 0);
}

Grid donut(int size, double outer, double inner)
{
    Grid g(size, size);
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double r = std::hypot(x - c, y - c);
            if (r <= outer && r > inner)
                g.set(x, y);
        }
    return g;
}

} // namespace

TEST(RingPeeling, EmptyBitmapHasNoRings)
{
    Grid g(10, 7);
    EXPECT_EQ(peelRings(g.px.data(), g.width, g.height, g.stride), 0);
    for (uint8_t v : g.px)
        EXPECT_EQ(v, 255);
}

TEST(RingPeeling, OnePixelStrokeIsOneRing)
{
    // A straight stroke, an L and a staircase: every pixel has the outside on
    // one side. (Where two strokes cross, the crossing pixel is ring 2.)
    Grid g(30, 12);
    for (int x = 2; x < 28; ++x)
        g.set(x, 1);
    for (int y = 3; y < 11; ++y)
        g.set(2, y);
    for (int x = 2; x < 12; ++x)
        g.set(x, 10);
    for (int i = 0; i < 8; ++i)
        g.set(15 + i, 3 + i);
    expectSameRings(g, 1);

    Grid cross(9, 9);
    for (int i = 0; i < 9; ++i) {
        cross.set(i, 4);
        cross.set(4, i);
    }
    EXPECT_EQ(peelRings(cross.px.data(), cross.width, cross.height, cross.stride), 2);
    EXPECT_EQ(cross.at(4, 4), 2);
    EXPECT_EQ(cross.at(3, 4), 1);
}

TEST(RingPeeling, SquareRingCountsFromBothEdges)
{
    // A 21 × 21 block with a 7 × 7 hole: the wall is 7 pixels thick, so rings
    // meet in the middle of the wall at 4 from either edge; the corners of the
    // wall, further from the hole, reach 5.
    Grid g(25, 25);
    for (int y = 2; y < 23; ++y)
        for (int x = 2; x < 23; ++x)
            if (!(x >= 9 && x < 16 && y >= 9 && y < 16))
                g.set(x, y);
    Grid copy = g;
    EXPECT_EQ(peelRings(copy.px.data(), copy.width, copy.height, copy.stride), 5);
    EXPECT_EQ(copy.at(2, 12), 1); // outer edge
    EXPECT_EQ(copy.at(8, 12), 1); // edge of the hole
    EXPECT_EQ(copy.at(7, 12), 2);
    EXPECT_EQ(copy.at(5, 12), 4); // middle of the wall
    EXPECT_EQ(copy.at(12, 12), 255);
    EXPECT_EQ(copy.at(6, 6), 5);
    expectSameRings(g, 5);
}

TEST(RingPeeling, DonutMatchesPlainPeeling)
{
    expectSameRings(donut(81, 38.0, 14.0));
    expectSameRings(donut(64, 31.5, 3.0));
}

TEST(RingPeeling, LetterLikeShapesMatchPlainPeeling)
{
    // A "B" with two counters, an "A" with a raised hole and open legs, and "回"
    // with a hole inside a hole.
    const Grid b = fromArt({
        "..................",
        ".###########......",
        ".############.....",
        ".####.....#####...",
        ".####......####...",
        ".####.....#####...",
        ".#############....",
        ".##############...",
        ".####.......####..",
        ".####........###..",
        ".####.......####..",
        ".###############..",
        ".#############....",
        "..................",
    });
    const Grid a = fromArt({
        "........###.........",
        ".......#####........",
        "......#######.......",
        ".....####.####......",
        "....####...####.....",
        "...####.....####....",
        "..###############...",
        "..################..",
        ".####.........####..",
        "####...........####.",
        "###.............####",
    });
    const Grid kai = fromArt({
        "######################",
        "######################",
        "##..................##",
        "##..##############..##",
        "##..##############..##",
        "##..###........###..##",
        "##..###........###..##",
        "##..###........###..##",
        "##..##############..##",
        "##..##############..##",
        "##..................##",
        "######################",
        "######################",
    });
    expectSameRings(b);
    expectSameRings(a);
    expectSameRings(kai);
}

TEST(RingPeeling, ShapeTouchingTheBitmapEdgeStartsAtRingOne)
{
    Grid g(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            g.set(x, y);
    Grid copy = g;
    EXPECT_EQ(peelRings(copy.px.data(), copy.width, copy.height, copy.stride), 6);
    EXPECT_EQ(copy.at(0, 5), 1);
    EXPECT_EQ(copy.at(11, 11), 1);
    EXPECT_EQ(copy.at(5, 5), 6);
    expectSameRings(g, 6);
}

TEST(RingPeeling, StopsAfterRing254AndLeavesTheCoreAtZero)
{
    Grid g(540, 540);
    for (int y = 10; y < 530; ++y)
        for (int x = 10; x < 530; ++x)
            g.set(x, y);
    Grid copy = g;
    EXPECT_EQ(peelRings(copy.px.data(), copy.width, copy.height, copy.stride), 254);
    EXPECT_EQ(copy.at(10 + 253, 270), 254);
    EXPECT_EQ(copy.at(10 + 254, 270), 0);
    EXPECT_EQ(copy.at(270, 270), 0);
    expectSameRings(g, 254);
}

TEST(RingPeeling, RandomBlobsWithHolesMatchPlainPeeling)
{
    QRandomGenerator rng(7171);
    for (int round = 0; round < 30; ++round) {
        const int w = 20 + rng.bounded(60), h = 20 + rng.bounded(60);
        Grid g(w, h, rng.bounded(4));
        // Overlapping discs, then smaller discs punched out as holes.
        for (int i = 0; i < 6; ++i) {
            const int cx = rng.bounded(w), cy = rng.bounded(h), r = 2 + rng.bounded(14);
            for (int y = std::max(0, cy - r); y < std::min(h, cy + r + 1); ++y)
                for (int x = std::max(0, cx - r); x < std::min(w, cx + r + 1); ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                        g.set(x, y);
        }
        for (int i = 0; i < 5; ++i) {
            const int cx = rng.bounded(w), cy = rng.bounded(h), r = 1 + rng.bounded(5);
            for (int y = std::max(0, cy - r); y < std::min(h, cy + r + 1); ++y)
                for (int x = std::max(0, cx - r); x < std::min(w, cx + r + 1); ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                        g.at(x, y) = 255;
        }
        // Noise: single pixels in and out.
        for (int i = 0; i < w * h / 20; ++i)
            g.at(rng.bounded(w), rng.bounded(h)) = rng.bounded(2) ? 0 : 255;
        SCOPED_TRACE(round);
        expectSameRings(g);
    }
}
