/*
 * Makes random text for the window under test. randomWording() builds one to four lines from
 * kWords, some opened by a frame marker, and randomValue() gives a single field entry from either
 * list or an overlong run of one character. Both draw only from the Random they are given, so the
 * order of the draws decides what a seed produces.
 */
#include "monkey_texts.h"

namespace monkey {
namespace {

const QStringList kWords{QStringLiteral("山田太郎"), QStringLiteral("株式会社ラミドク"), QStringLiteral("東西印刷工業"),
                         QStringLiteral("佐藤　花子"), QStringLiteral("御中"), QStringLiteral("「特売」"),
                         QStringLiteral("ー"), QStringLiteral("、。"), QStringLiteral("ABC123"),
                         QStringLiteral("１２３"), QStringLiteral("〒100-0013"), QStringLiteral("<:丸に三つ柏>"),
                         QStringLiteral("[:ＭＳ 明朝:字]"), QStringLiteral("（株）"), QStringLiteral("ﾊﾝｶｸ"),
                         QStringLiteral("\t"), QStringLiteral(" "), QStringLiteral("😀"), QStringLiteral("髙"),
                         QStringLiteral("①"), QStringLiteral("〜"), QStringLiteral("縦書き"),
                         // Names beyond the code page: a pair, variation sequences, a kanji it lacks.
                         QStringLiteral("𠮷田"), QStringLiteral("葛\U000E0102城"), QStringLiteral("辻\U000E0100本"),
                         QStringLiteral("森鷗外"), QStringLiteral("〓")};

// Besides ordinary entries these sit on number limits: 32767 is the largest signed 16-bit value
// and 2147483648 is one past the largest signed 32-bit one.
const QStringList kValues{QString(),
                          QStringLiteral("0"),
                          QStringLiteral("1"),
                          QStringLiteral("-1"),
                          QStringLiteral("5"),
                          QStringLiteral("10"),
                          QStringLiteral("100"),
                          QStringLiteral("255"),
                          QStringLiteral("32767"),
                          QStringLiteral("99999"),
                          QStringLiteral("2147483648"),
                          QStringLiteral("3.5"),
                          QStringLiteral("abc"),
                          QStringLiteral("自動"),
                          QStringLiteral("１２"),
                          QStringLiteral("1,2,3,4"),
                          QStringLiteral("10,10,10,10"),
                          QStringLiteral("2,2"),
                          QStringLiteral("4901234567894"),
                          QStringLiteral("RAMIDOKU-0012"),
                          QStringLiteral("100-0013 1-3-2-503"),
                          QStringLiteral("山田太郎"),
                          QStringLiteral("😀"),
                          QStringLiteral(" "),
                          QStringLiteral("../x"),
                          QStringLiteral("a/b")};

} // namespace

QString randomWording(Random& r)
{
    QString text;
    const int lines = r.between(1, 4);
    for (int l = 0; l < lines; ++l) {
        if (r.chance(0.15))
            text += QStringLiteral("|%1|").arg(r.between(1, 4));
        const int words = r.between(1, 6);
        for (int i = 0; i < words; ++i)
            text += r.pick(kWords);
        // The break goes between lines only, so the text does not end in an empty line.
        if (l + 1 < lines)
            text += QStringLiteral("\r\n");
    }
    // The copies join without a break: the last line of one runs on into the first of the next. At
    // most 4 × 6 words × 120 gives 2880 words.
    if (r.chance(0.03))
        text = text.repeated(r.between(20, 120)); // far more than a frame holds
    // Added after the repeating, so the closing marker comes last and is not multiplied.
    if (r.chance(0.05))
        text += QStringLiteral("\r\n|E|");
    return text;
}

QString randomValue(Random& r)
{
    if (r.chance(0.05))
        return QString(r.between(300, 3000), u'字');
    // Reached in 95 % of calls, so words make up 19 % of the values and kValues 76 %.
    if (r.chance(0.2))
        return r.pick(kWords);
    return r.pick(kValues);
}

} // namespace monkey
