/*
 * Checks the conversion of kuten numbers, row × 100 + cell, to Shift-JIS at the points where the
 * pattern of codes breaks, and the 0 returned for numbers that name no cell.
 */
#include "charcode/kuten.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using ramidoku::KutenToSjis;
using ramidoku::testing::caseNames;

struct KutenCase {
    int32_t kuten;
    uint16_t sjis;
};

class KutenToSjisTest : public ::testing::TestWithParam<KutenCase> {};

TEST_P(KutenToSjisTest, GivesTheShiftJisCode)
{
    // The result is signed, so 0x8141 arrives as -32447 and equals the expected 33089 only after
    // the cast.
    EXPECT_EQ(uint16_t(KutenToSjis(GetParam().kuten)), GetParam().sjis) << GetParam().kuten;
}

// Two rows share a lead byte: 102 in row 1 gives 8141, and row 2 goes on under the same lead from
// 819F to 81FC.
INSTANTIATE_TEST_SUITE_P(
    Rows, KutenToSjisTest,
    ::testing::Values(KutenCase{102, 0x8141}, KutenCase{163, 0x817E}, KutenCase{164, 0x8180}, // the trail byte skips 7F
                      KutenCase{201, 0x819F}, KutenCase{294, 0x81FC}, KutenCase{1601, 0x889F}, KutenCase{6201, 0x9F9F},
                      KutenCase{6301, 0xE040}, // lead jumps from 9F to E0
                      KutenCase{9401, 0xEF9F}, KutenCase{9501, 0xF040}, KutenCase{9994, 0xF29E},
                      KutenCase{101, 0x8140}),
    caseNames<KutenCase>([](const KutenCase& c) { return QStringLiteral("Kuten%1").arg(c.kuten); }));

TEST(KutenToSjis, RefusesNumbersOutsideRowsAndCells)
{
    // 100 and 1000 have cell 0, 195 and 9995 have cell 95, one past the last, and 10101 has a row
    // above 99.
    for (int32_t bad : {0, 100, 1000, 999, 195, 9995, 10101, -102})
        EXPECT_EQ(KutenToSjis(bad), 0) << bad;
}

TEST(KutenToSjis, ComparesWithCodesInTheirSigned16BitForm)
{
    // Callers compare with character codes read as signed 16-bit values.
    EXPECT_LT(KutenToSjis(102), 0);
    EXPECT_EQ(KutenToSjis(102), int16_t(0x8141 - 0x10000));
}
