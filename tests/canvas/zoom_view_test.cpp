// The magnified view: scale, origin, the pane's size and the scroll ranges.
#include "canvas/zoom_view.h"

#include <gtest/gtest.h>

using namespace ramidoku;

namespace {

// A 210 by 297 mm page drawn 600 pixels high is 600 × 210 / 297 = 424.24 pixels wide, held as 424.
ViewState a4Pane()
{
    ViewState v;
    v.PaneAvailHeight = 600;
    v.PaneHeightPx = 600;
    v.PaneWidthPx = 424; // 210 x 297 mm
    return v;
}

} // namespace

TEST(ZoomView, AWideRangeFillsTheAvailableWidth)
{
    ViewState v = a4Pane();
    // 600 / 150 = 4 is less than 600 / 100 = 6, so the width sets the scale. The 590-pixel pane
    // then shows 147.5 page pixels, which leaves 452.5 to scroll.
    const ZoomLayout z = magnifyView(v, QRect(100, 200, 150, 100));
    EXPECT_EQ(v.ZoomActive, 1);
    EXPECT_FLOAT_EQ(v.ViewScale, 4.0f);
    EXPECT_EQ(v.ViewOrigin, QPoint(100, 200));
    // Width: the available height; height: the page scaled, capped at avail - 10.
    EXPECT_EQ(z.pane, QSize(600, 590));
    EXPECT_EQ(z.scrollMax, QSize(424 - 150, 452)); // 452.5 rounds to the even neighbour
}

TEST(ZoomView, ATallRangeFillsTheAvailableHeight)
{
    ViewState v = a4Pane();
    // Here the height decides: 600 / 300 = 2. The pane shows 300 by 295 page pixels, leaving 124
    // and 305.
    const ZoomLayout z = magnifyView(v, QRect(0, 0, 50, 300));
    EXPECT_FLOAT_EQ(v.ViewScale, 2.0f);
    EXPECT_EQ(z.pane, QSize(600, 590));
    EXPECT_EQ(z.scrollMax, QSize(124, 305));
}

TEST(ZoomView, ATinyRangeBecomesTheSquareAtTheCorner)
{
    ViewState v = a4Pane();
    // A side of 3 is too small to magnify; the square that replaces it is 424 wide, the page's
    // width.
    magnifyView(v, QRect(300, 300, 3, 40));
    EXPECT_EQ(v.ViewOrigin, QPoint(0, 0));
    EXPECT_FLOAT_EQ(v.ViewScale, 600.0f / 424.0f);
}

TEST(ZoomView, TheOriginStaysWithinTheScrollRanges)
{
    ViewState v = a4Pane();
    // At scale 30 the ranges end at 404 and 580, so the corner 410, 590 is pulled back.
    const ZoomLayout z = magnifyView(v, QRect(410, 590, 20, 10));
    EXPECT_EQ(z.scrollMax, QSize(404, 580));
    EXPECT_EQ(v.ViewOrigin, QPoint(404, 580));
    scrollViewTo(v, z.scrollMax, -5, 3);
    EXPECT_EQ(v.ViewOrigin, QPoint(0, 3));
}

TEST(ZoomView, NormalViewResetsScaleOriginAndFlag)
{
    ViewState v = a4Pane();
    magnifyView(v, QRect(10, 10, 100, 100));
    setNormalView(v);
    EXPECT_EQ(v.ZoomActive, 0);
    EXPECT_FLOAT_EQ(v.ViewScale, 1.0f);
    EXPECT_EQ(v.ViewOrigin, QPoint(0, 0));
}
