// The text of the layout parameter view.
#include "document/layout_param_view.h"
#include "sample_documents.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ramidoku;
using namespace ramidoku::testing;

// Compares whole lines, tabs included, so an added, dropped or reordered column fails here. The
// eight lines are a blank, the counts, the selection, another blank, the column titles and three
// items.
TEST(LayoutParamView, ListsCountsSelectionHeaderAndOneLinePerItem)
{
    LayoutDocument d;
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    d.FrameCount = 1;
    LayoutItem a = charItem(QStringLiteral("株"), 100, 200);
    a.selected = 1;
    a.color = 0x0000FF;
    LayoutItem sp = charItem(QStringLiteral("　"), 400, 200);
    LayoutItem fig = fullItem(0);
    d.Items = {a, sp, fig};
    // The selection is given in both places, by the flag on the first item and by the {1} passed
    // here.
    const QStringList lines = layoutParamLines(d, {1});
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QStringLiteral("\t文字数=3,  選択文字数=1,  文字枠数=1,  用紙（横）=210,  用紙（縦）=297"));
    EXPECT_EQ(lines[2], QStringLiteral("\t選択文字； 1,  "));
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(
        lines[4],
        QStringLiteral("  NO\t種類\t文字名\t選択\tx\ty\tW\tH\t縦書\t正体\t行数\tサイズ\t文字間\t行間隔\t行番号\t回転\t"
                       "描画色\t定型枠\t線幅\t線種\tモード\t塗潰\t塗潰色\t初期角\t終了角\tB/I\tNO\t書体\t\t"
                       "    表データ\t表ＮＯ"));
    // The colour 0x0000FF is listed as FF, without leading zeros.
    EXPECT_EQ(
        lines[5],
        QStringLiteral(
            "  1\t0\t株\t1\t100\t200\t300\t300\t0\t0\t自動\t自動\t0\t0\t0\t0\tFF\t0\t0\t0\t0\t0\t0\t0\t0\t0\t1\tＭＳ "
            "明朝\t\t-1\t0"));
    // A full-width space would look like an empty column, so it is listed as SP.
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("  2\t0\tSP\t")));
    // A figure: "ZK", colours in hex, angles in whole degrees (0.5 rad = 28.6°, 3.25 rad = 186.2°).
    EXPECT_EQ(
        lines[7],
        QStringLiteral("  "
                       "3\t8\tZK\t0\t10\t-20\t3000\t4000\t1\t1\t自動0\t-"
                       "1234\t10\t20\t1\t45\tFF8040\t2\t7\t2\t80\t5\t654321\t29\t186\t3\t3\tＭＳ Ｐゴシック\t\t-1\t0"));
}

TEST(LayoutParamView, AnglesNoIntegerCanHoldAreListedAsTheyAre)
{
    // A document from anywhere may hold these; the listing must not turn them
    // into integers (which is undefined) but show them.
    struct Case {
        float radians;
        QString listed;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 3.0e38 radians is about 1.71887e+40 degrees, more than a float can hold, so the conversion
    // has to be done in double. 1000 radians is 57295.78 degrees, which is still rounded to a
    // whole number.
    for (const Case& c :
         {Case{nan, QStringLiteral("nan")}, Case{inf, QStringLiteral("inf")}, Case{-inf, QStringLiteral("-inf")},
          Case{3.0e38f, QStringLiteral("1.71887e+40")}, Case{1000.0f, QStringLiteral("57296")}}) {
        LayoutDocument d;
        LayoutItem arc = fullItem(0);
        arc.setAngles(c.radians, arc.endAngle());
        d.Items = {arc};
        // The document has one item, so the last line is its own. Counted from 0, column 23 is
        // 初期角, the start angle; a column added before it moves this index.
        const QStringList cols = layoutParamLines(d, {}).last().split(u'\t');
        EXPECT_EQ(cols.at(23), c.listed) << c.radians;
    }
}
