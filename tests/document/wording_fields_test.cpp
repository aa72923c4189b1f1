// The fields a batch fills for each printed copy, and what stays as typed.
#include "document/wording_fields.h"

#include <gtest/gtest.h>

namespace ramidoku {
namespace {

TEST(WordingFields, EachFieldFilledForItsCopyAndTheRestAsTyped)
{
    // The date lies in the seventh year of 令和, and the dates given in single rows sit on the
    // borders between eras, where the first year is written 元年.
    const QDate day(2025, 1, 3);
    const struct {
        const char* wording;
        // Copies count from 0 while the number starts at 1 or at the given start: copy 119 of
        // {連番:0001} is 1 + 119 = 120, padded to the four digits typed. Copy 9999 gives 10000,
        // wider than the padding and not cut. With a step, {連番:100:+2} at copy 3 is 100 + 3 × 2 =
        // 106.
        qint64 copy;
        QDate today;
        const char* filled;
    } cases[] = {
        {"{連番}", 0, day, "1"},
        {"{連番}", 41, day, "42"},
        {"No.{連番:0001}", 0, day, "No.0001"},
        {"No.{連番:0001}", 119, day, "No.0120"},
        {"{連番:0001}", 9999, day, "10000"},
        {"{連番:100:+2}", 3, day, "106"},
        {"{連番:0:+5}", 2, day, "10"},
        {"{日付}", 0, day, "令和7年1月3日"},
        {"{日付}", 0, QDate(2019, 4, 30), "平成31年4月30日"},
        {"{日付}", 0, QDate(2019, 5, 1), "令和元年5月1日"},
        {"{日付}", 0, QDate(1989, 1, 8), "平成元年1月8日"},
        {"{日付:西暦}", 0, day, "2025年1月3日"},
        {"{漢数字:1203}", 0, day, "千二百三"},
        {"{漢数字:0}", 0, day, "〇"},
        {"第{漢数字:12}回　{日付}", 0, day, "第十二回　令和7年1月3日"},
        // Not fields: they stay as they are typed.
        {"{連番:}", 0, day, "{連番:}"},
        {"{連番:abc}", 0, day, "{連番:abc}"},
        {"{連番:0001:2}", 0, day, "{連番:0001:2}"},
        {"{日付:和暦}", 0, day, "{日付:和暦}"},
        {"{漢数字}", 0, day, "{漢数字}"},
        {"{氏名}", 0, day, "{氏名}"},
        {"{{連番}}", 4, day, "{5}"},
        {"{連番:0000000001}", 0, day, "{連番:0000000001}"},
        {"｛連番｝", 0, day, "｛連番｝"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fillFields(QString::fromUtf8(c.wording), {c.copy, c.today}), QString::fromUtf8(c.filled))
            << c.wording;
}

TEST(WordingFields, OnlyANumberChangesFromCopyToCopy)
{
    EXPECT_TRUE(hasCopyFields(QStringLiteral("整理券 {連番:0001}")));
    // A date and a fixed number come out alike on each copy, so they are fields but not copy
    // fields.
    EXPECT_FALSE(hasCopyFields(QStringLiteral("{日付} {漢数字:3}")));
    EXPECT_TRUE(hasFields(QStringLiteral("{日付}")));
    // A malformed field counts as plain text here too, in line with what fillFields leaves as
    // typed.
    EXPECT_FALSE(hasFields(QStringLiteral("{連番:x} {氏名}")));
}

} // namespace
} // namespace ramidoku
