/*
 * Checks the CP932 encoder, decoder, width rule and single-character codes, first against bytes
 * written out by hand and last against iconv for each UTF-16 unit outside the surrogates. The
 * hand-written bytes matter because a round trip alone would also pass if both directions shared
 * the same mistake. The tests share no state and can run in any order.
 */
#include "charcode/cp932.h"
#include "charcode/kuten.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <iconv.h>

using namespace ramidoku;

TEST(Cp932, EncodesJapaneseAsShiftJis)
{
    const auto r = cp932::encode(QStringLiteral("あA｢ｱ漢ＭＳ 明朝"));
    EXPECT_TRUE(r.ok());
    // Half-width forms take one byte (a2 for ｢, b1 for ｱ), while the full-width Ｍ takes two, 82
    // 6c.
    EXPECT_EQ(r.bytes.toHex(' '), QByteArray("82 a0 41 a2 b1 8a bf 82 6c 82 72 20 96 be 92 a9"));
}

TEST(Cp932, DecodeReversesEncode)
{
    // ～ and － are the full-width forms U+FF5E and U+FF0D, which CP932 maps where other Shift-JIS
    // tables use different characters.
    const QString text = QStringLiteral("株式会社　ラミドク①Ⅲ㈱～－ｶﾀｶﾅ\r\n123");
    const auto r = cp932::encode(text);
    ASSERT_TRUE(r.ok()) << r.unencodable.toStdString();
    EXPECT_EQ(cp932::decode(r.bytes), text);
}

TEST(Cp932, ReportsEachCharacterItCannotHoldOnce)
{
    // U+20BB7 (𠮷, a surrogate pair) and the emoji have no Shift-JIS code.
    const auto r = cp932::encode(QStringLiteral("吉𠮷田😀𠮷"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.unencodable, QStringLiteral("𠮷😀"));
    // A surrogate pair gives one "?", not two, so the length is 2+1+2+1+1 = 7. The second 𠮷 is
    // replaced again but not listed again.
    EXPECT_EQ(r.bytes, QByteArray("\x8b\x67?\x93\x63??", 7));
    EXPECT_FALSE(cp932::canEncode(QStringLiteral("😀")));
    EXPECT_TRUE(cp932::canEncode(QStringLiteral("あいう")));
}

TEST(Cp932, MarksBytesThatAreNotShiftJis)
{
    EXPECT_EQ(cp932::decode(QByteArray("A\x82", 2)), QStringLiteral("A\uFFFD"));
    // The literal is split because a hex escape takes as many hex digits as follow, and B would be
    // read as part of \xff.
    EXPECT_EQ(cp932::decode(QByteArray("\x82\xa0\xff"
                                       "B",
                                       4)),
              QStringLiteral("あ\uFFFDB"));
}

struct WidthCase {
    char16_t ch;
    bool half;
};

class HalfWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(HalfWidthTest, FollowsTheShiftJisCodeLength)
{
    EXPECT_EQ(cp932::isHalfWidth(GetParam().ch), GetParam().half) << int(GetParam().ch);
}

INSTANTIATE_TEST_SUITE_P(Characters, HalfWidthTest,
                         ::testing::Values(WidthCase{u'A', true}, WidthCase{u' ', true}, WidthCase{u'ｱ', true},
                                           WidthCase{u'｡', true}, WidthCase{u'あ', false}, WidthCase{u'　', false},
                                           WidthCase{u'Ａ', false}, WidthCase{u'漢', false}, WidthCase{u'ー', false}),
                         ramidoku::testing::caseNames<WidthCase>([](const WidthCase& c) {
                             return QString(QChar(c.ch));
                         }));

TEST(Cp932, SjisCodeMatchesKutenConversion)
{
    EXPECT_EQ(cp932::sjisCode(u'、'), KutenToSjis(102));
    EXPECT_EQ(cp932::sjisCode(u'亜'), KutenToSjis(1601));
    EXPECT_EQ(cp932::sjisCode(u'A'), 0x41);
    EXPECT_EQ(cp932::sjisCode(u'\u00e9'), int16_t('?')); // é has no code: "?" as Windows gives
}

TEST(Cp932, TableAgreesWithIconvForEveryCodeUnit)
{
    // The encoding table is made at build time; it must say what iconv says now.
    iconv_t cd = iconv_open("CP932", "UTF-16LE");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    // Differences are counted, so a bad table gives one failure with a total instead of thousands
    // of messages.
    int differing = 0;
    for (int u = 0; u < 0x10000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        // Puts the converter back in its initial state, so a unit that failed cannot affect the
        // next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char16_t unit = char16_t(u);
        char* in = reinterpret_cast<char*>(&unit);
        size_t inLeft = 2;
        char out[4];
        char* o = out;
        size_t outLeft = sizeof out;
        const bool ok = iconv(cd, &in, &inLeft, &o, &outLeft) != size_t(-1) && inLeft == 0;
        const QByteArray expected = ok ? QByteArray(out, qsizetype(sizeof out - outLeft)) : QByteArray("?");
        const cp932::EncodeResult got = cp932::encode(QString(QChar(unit)));
        if (got.bytes != expected || got.ok() != ok)
            ++differing;
    }
    iconv_close(cd);
    EXPECT_EQ(differing, 0);
}
