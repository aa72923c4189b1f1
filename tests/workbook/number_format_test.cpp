// Numbers through Excel's number formats as Japanese Excel shows them.
#include "workbook/number_format.h"

#include <gtest/gtest.h>

using namespace ramidoku::workbook;

namespace {

// One row of the table: `value` shown through the format `code` must give `text`. `name` ends the
// test's name, so gtest wants it unique and made of letters, digits and underscores.
struct Shown {
    const char* name;
    double value;
    const char* code;
    const char* text;
};

class NumberFormatTest : public ::testing::TestWithParam<Shown> {};

TEST_P(NumberFormatTest, ShowsTheNumberAsExcelDoes)
{
    const Shown& c = GetParam();
    EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.code)), QString::fromUtf8(c.text));
}

// Dates are day numbers: 45660 is 2025/1/3, a Friday, and 2025 - 2018 = 7 gives 令和7年. 43585 and
// 43586 lie on either side of the change of era. Excel counts a 29 February 1900 as day 60, so 59
// and 60 are both tried. An empty code acts like General. 0.0430555556 of a day is 62 minutes, so
// mm after h means minutes: 1:02. 2.5 must become 3, where rounding to even would give 2.
INSTANTIATE_TEST_SUITE_P(
    Formats, NumberFormatTest,
    ::testing::Values(
        Shown{"GeneralInteger", 10000, "General", "10000"},
        Shown{"GeneralLarge", 12345678901, "General", "12345678901"},
        Shown{"GeneralDecimal", 1234.5, "General", "1234.5"}, Shown{"GeneralSum", 0.1 + 0.2, "", "0.3"},
        Shown{"GeneralNegative", -42, "General", "-42"}, Shown{"Thousands", 1234567.891, "#,##0", "1,234,568"},
        Shown{"Decimals", 2.5, "0.00", "2.50"}, Shown{"HalfUp", 2.5, "0", "3"},
        Shown{"Percent", 0.125, "0.0%", "12.5%"}, Shown{"Yen", -1500, "\"¥\"#,##0;\"¥\"\\-#,##0", "¥-1,500"},
        Shown{"Postcode", 1000001, "000-0000", "100-0001"}, Shown{"Suffix", 3, "0\"名\"", "3名"},
        Shown{"Scientific", 12345, "0.00E+00", "1.23E+04"}, Shown{"JapaneseShortDate", 45660, "yyyy/m/d", "2025/1/3"},
        Shown{"EraLong", 45660, "[$-411]ggge\"年\"m\"月\"d\"日\";@", "令和7年1月3日"},
        Shown{"EraLibreOffice", 45660, "[$-1030411]ggge\\年m\\月d\\日", "令和7年1月3日"},
        Shown{"EraLastDayOfHeisei", 43585, "[$-411]ggge\"年\"m\"月\"d\"日\"", "平成31年4月30日"},
        Shown{"EraFirstDayOfReiwa", 43586, "[$-411]ggge\"年\"m\"月\"d\"日\"", "令和1年5月1日"},
        Shown{"EraShowa", 23000, "[$-411]ge.m.d", "S37.12.20"},
        Shown{"EraFirstCharacter", 45660, "[$-411]gge\"年\"", "令7年"},
        Shown{"EraTwoDigits", 45660, "[$-411]ggg ee/mm/dd", "令和 07/01/03"},
        Shown{"Weekday", 45660, "m\"月\"d\"日\"(aaa)", "1月3日(金)"}, Shown{"WeekdayLong", 45660, "aaaa", "金曜日"},
        Shown{"KanjiDate", 45660.5, "yyyy\"年\"m\"月\"d\"日\" h\"時\"mm\"分\"", "2025年1月3日 12時00分"},
        Shown{"TimeAmPm", 0.75, "h:mm AM/PM", "6:00 PM"}, Shown{"MinutesAfterHours", 0.0430555556, "h:mm", "1:02"},
        Shown{"Excel1900LeapDay", 60, "yyyy/m/d", "1900/2/29"}, Shown{"BeforeTheLeapDay", 59, "yyyy/m/d", "1900/2/28"},
        Shown{"NegativeDate", -1, "yyyy/m/d", "#######"}, Shown{"TextSection", 5, "0;-0;0;@", "5"},
        Shown{"ZeroSection", 0, "0;-0;\"なし\"", "なし"}),
    [](const ::testing::TestParamInfo<Shown>& i) { return std::string(i.param.name); });

// Workbooks can name a built-in format by its number alone, so the number must lead to the
// Japanese form. Code 3 is the counterexample, a format that must not pass for a date.
TEST(NumberFormatTest, BuiltInJapaneseDatesAreDates)
{
    EXPECT_EQ(builtInFormatCode(14), QStringLiteral("yyyy/m/d"));
    EXPECT_TRUE(isDateFormat(builtInFormatCode(28)));
    EXPECT_FALSE(isDateFormat(builtInFormatCode(3)));
    EXPECT_EQ(formatNumber(45660, builtInFormatCode(28)), QStringLiteral("令和7年1月3日"));
}

} // namespace
