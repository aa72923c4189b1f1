/*
 * Checks the conversions from double to 32-bit and 16-bit integers, and the rounding to even. One
 * table of values drives the three parameterised tests, so the checked, throwing and range-holding
 * conversions are held to the same idea of what fits.
 */
#include "charcode/numeric.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using namespace ramidoku;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One input with its expected results. An empty optional stands for both an empty checked result
// and a throw, while the held fields always have a number because that conversion never refuses.
struct ConversionCase {
    const char* name;
    double value;
    std::optional<int32_t> int32; // empty: does not fit
    std::optional<int16_t> int16;
    int32_t heldInt32; // what the range-holding conversion gives
    int16_t heldInt16;
};

class ConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, CheckedConversionSaysWhenTheValueDoesNotFit)
{
    EXPECT_EQ(toInt32Checked(GetParam().value), GetParam().int32);
    EXPECT_EQ(toInt16Checked(GetParam().value), GetParam().int16);
}

TEST_P(ConversionTest, ThrowingConversionGivesUpOnlyWhenTheValueDoesNotFit)
{
    const ConversionCase& c = GetParam();
    // The optional decides which branch is tested, so a throw is expected exactly where the
    // checked conversion gives nothing.
    if (c.int32)
        EXPECT_EQ(toInt32OrThrow(c.value), *c.int32);
    else
        EXPECT_THROW(toInt32OrThrow(c.value), NumericOverflow);
    if (c.int16)
        EXPECT_EQ(toInt16OrThrow(c.value), *c.int16);
    else
        EXPECT_THROW(toInt16OrThrow(c.value), NumericOverflow);
}

TEST_P(ConversionTest, HeldConversionStaysInRange)
{
    // Values out of range stop at the nearest limit: -32769.0 is held as -32768 in 16 bits but
    // stays -32769 in 32.
    EXPECT_EQ(toInt32(GetParam().value), GetParam().heldInt32);
    EXPECT_EQ(toInt16(GetParam().value), GetParam().heldInt16);
}

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();

// Rounding comes before the range check. 32767.4 rounds to 32767 and fits 16 bits, but 32767.5 is
// a half whose even neighbour is 32768, so it does not fit and is held at 32767. NaN has no
// nearest limit and is held as 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ConversionTest,
    ::testing::Values(
        // Halves go to the even neighbour, both signs.
        ConversionCase{"HalfDownToEven", 2.5, 2, 2, 2, 2}, ConversionCase{"HalfUpToEven", 3.5, 4, 4, 4, 4},
        ConversionCase{"NegativeHalf", -2.5, -2, -2, -2, -2}, ConversionCase{"NearlyHalf", 2.4999, 2, 2, 2, 2},
        ConversionCase{"Int16Top", 32767.4, 32767, 32767, 32767, 32767},
        ConversionCase{"Int16TopHalfRoundsOut", 32767.5, 32768, std::nullopt, 32768, 32767},
        ConversionCase{"Int16Bottom", -32768.0, -32768, -32768, -32768, -32768},
        ConversionCase{"BelowInt16", -32769.0, -32769, std::nullopt, -32769, -32768},
        ConversionCase{"Int32Top", 2147483647.0, kMax32, std::nullopt, kMax32, 32767},
        ConversionCase{"AboveInt32", 2147483648.0, std::nullopt, std::nullopt, kMax32, 32767},
        ConversionCase{"Int32Bottom", -2147483648.0, kMin32, std::nullopt, kMin32, -32768},
        ConversionCase{"BelowInt32", -2147483649.0, std::nullopt, std::nullopt, kMin32, -32768},
        ConversionCase{"Huge", 1e300, std::nullopt, std::nullopt, kMax32, 32767},
        ConversionCase{"Infinity", kInf, std::nullopt, std::nullopt, kMax32, 32767},
        ConversionCase{"MinusInfinity", -kInf, std::nullopt, std::nullopt, kMin32, -32768},
        ConversionCase{"NaN", kNaN, std::nullopt, std::nullopt, 0, 0}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour)
{
    // 0.5 tells this rule from rounding halves away from zero, which would give 1; 1.5 gives 2
    // under both.
    EXPECT_EQ(roundHalfEven(0.5), 0.0);
    EXPECT_EQ(roundHalfEven(1.5), 2.0);
    EXPECT_EQ(roundHalfEven(-1.5), -2.0);
    EXPECT_EQ(roundHalfEven(1.2), 1.0);
}

} // namespace
