#pragma once
// Names for the cases of a parameterised test, so that a failing case reads as
// what it is rather than as the bytes of its parameter. GoogleTest takes only
// letters, digits and underscores: every other ASCII character becomes "_" and
// every other character its code point ("あ" → "U3042").
#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

namespace ramidoku::testing {

inline std::string caseName(const QString& text)
{
    std::string out;
    const QList<uint> points = text.toUcs4();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const uint c = points.at(i);
        if (c < 128) {
            out += std::isalnum(int(c)) ? char(c) : '_';
            continue;
        }
        char hex[16];
        std::snprintf(hex, sizeof hex, "U%04X", c);
        out += hex;
        // Keep a following digit or letter apart from the code point.
        if (i + 1 < points.size() && points.at(i + 1) < 128 && std::isalnum(int(points.at(i + 1))))
            out += '_';
    }
    return out.empty() ? std::string("Empty") : out;
}

// The usual generator: the case's name from `name(param)`.
template <typename Param, typename NameOf> auto caseNames(NameOf name)
{
    return [name](const ::testing::TestParamInfo<Param>& info) { return caseName(name(info.param)); };
}

// The same, numbered, for cases whose texts differ only in punctuation
// ("あ-3-T" and "あ3-T").
template <typename Param, typename NameOf> auto numberedCaseNames(NameOf name)
{
    return [name](const ::testing::TestParamInfo<Param>& info) {
        return std::to_string(info.index) + '_' + caseName(name(info.param));
    };
}

} // namespace ramidoku::testing
