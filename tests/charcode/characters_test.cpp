#include "charcode/characters.h"
#include "charcode/cp932.h"
#include "support/beyond_code_page.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

class NamesAsWritten : public ::testing::TestWithParam<BeyondName> {};

TEST_P(NamesAsWritten, SplitIntoTheCharactersAReaderCounts)
{
    const BeyondName& n = GetParam();
    const QStringList parts = chars::split(n.name);
    EXPECT_EQ(parts.size(), n.characters);
    EXPECT_EQ(chars::count(n.name), n.characters);
    EXPECT_EQ(parts.join(QString()), n.name);
    for (const QString& c : parts) {
        EXPECT_FALSE(chars::isHalfWidth(c)) << c.toStdString();
        EXPECT_FALSE(QChar::isLowSurrogate(c.at(0).unicode())) << "a character begins inside a pair";
    }
}

TEST_P(NamesAsWritten, StoredFormShowsGetaAndComesBackExactly)
{
    const BeyondName& n = GetParam();
    const chars::GetaText g = chars::toGeta(n.name);
    EXPECT_TRUE(cp932::canEncode(g.stored)) << g.stored.toStdString();
    EXPECT_EQ(chars::count(g.stored), n.characters);
    EXPECT_EQ(g.marks.isEmpty(), n.inCodePage);
    EXPECT_EQ(g.stored == n.name, n.inCodePage);
    EXPECT_FALSE(g.stored.contains(u'?'));
    EXPECT_EQ(chars::fromGeta(g.stored, g.marks), n.name);
}

INSTANTIATE_TEST_SUITE_P(Characters, NamesAsWritten, ::testing::ValuesIn(beyondCodePageNames()),
                         [](const auto& info) { return caseName(info.param.name); });

TEST(Characters, VariationSequencesAndPairsAreOneCharacter)
{
    const QString kuzu = kuzuKanji();
    EXPECT_EQ(chars::baseOf(kuzu), U'葛');
    EXPECT_EQ(chars::selectorOf(kuzu), U'\U000E0102');
    EXPECT_EQ(chars::lengthAt(kuzu + QStringLiteral("城"), 0), 3);
    EXPECT_EQ(chars::baseOf(QStringLiteral("𠮷")), U'\U00020BB7');
    EXPECT_EQ(chars::selectorOf(QStringLiteral("𠮷")), 0u);
    // The standardised selectors of the basic plane join as well.
    EXPECT_EQ(chars::count(QStringLiteral("神\uFE00社")), 2);
    // Kanji-sized whatever their plane; ASCII and half-width kana stay half.
    EXPECT_FALSE(chars::isHalfWidth(QStringLiteral("𠮷")));
    EXPECT_TRUE(chars::isHalfWidth(QStringLiteral("A")));
    EXPECT_TRUE(chars::isHalfWidth(QStringLiteral("ｱ")));
}

TEST(Characters, GetaMarksKeepTheirOrderAndTheWrittenGeta)
{
    // A 〓 typed as such stays one, and the list says so.
    const QString text = QStringLiteral("〓𠮷") + kuzuKanji() + QStringLiteral("鷗");
    const chars::GetaText g = chars::toGeta(text);
    EXPECT_EQ(g.stored, QStringLiteral("〓〓〓〓"));
    EXPECT_EQ(g.marks, QStringLiteral("= 20BB7 845B+E0102 9DD7"));
    EXPECT_EQ(chars::fromGeta(g.stored, g.marks), text);
    // A list that no longer fits the text (another program took a 〓 away)
    // gives nothing rather than the wrong characters.
    EXPECT_EQ(chars::fromGeta(QStringLiteral("〓〓〓"), g.marks), std::nullopt);
    EXPECT_EQ(chars::fromGeta(QStringLiteral("〓"), QStringLiteral("ZZZ")), std::nullopt);
    EXPECT_EQ(chars::fromGeta(QStringLiteral("〓"), QStringLiteral("110000")), std::nullopt);
    // A surrogate cut from its partner comes back as it was.
    for (const QString& cut :
         {QString(QChar(u'\xD842')), QString(QChar(u'\xDFB7')), QStringLiteral("a") + QChar(u'\xD842')}) {
        const chars::GetaText c = chars::toGeta(cut);
        EXPECT_EQ(chars::fromGeta(c.stored, c.marks), cut) << c.marks.toStdString();
    }
    // Text the code page holds needs no list.
    EXPECT_EQ(chars::toGeta(QStringLiteral("山田〓")).marks, QString());
}

TEST(Characters, FoldingGivesOneUnitPerCharacterAndBack)
{
    const QString name = QStringLiteral("𠮷田") + kuzuKanji() + QStringLiteral("𠮷\uE000");
    chars::Folding f;
    const QString folded = f.fold(name);
    EXPECT_EQ(folded.size(), 5);
    // The same character gets the same stand-in; the private-use character the
    // text already holds is not taken for one.
    EXPECT_EQ(folded.at(0), folded.at(3));
    EXPECT_NE(folded.at(0), folded.at(2));
    EXPECT_EQ(folded.at(4), QChar(u'\uE000'));
    EXPECT_FALSE(f.isStandIn(folded.at(4)));
    EXPECT_NE(folded.at(0), QChar(u'\uE000'));
    EXPECT_EQ(f.unfold(folded), name);
    EXPECT_EQ(f.unfold(folded.at(2)), kuzuKanji());
    // Stand-ins are full-width to the cell count, as the kanji they stand for.
    for (QChar c : folded.left(4))
        EXPECT_FALSE(cp932::isHalfWidth(c.unicode())) << int(c.unicode());
}

TEST(Characters, BoundariesNeverCutACharacter)
{
    const QString text = QStringLiteral("a𠮷") + kuzuKanji() + QStringLiteral("b");
    // a | 𠮷 (1-2) | 葛 + selector (3-5) | b
    const QList<std::pair<qsizetype, qsizetype>> starts
        = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 3}, {6, 6}, {7, 7}};
    for (const auto& [at, start] : starts)
        EXPECT_EQ(chars::characterStart(text, at), start) << at;
    const QList<std::pair<qsizetype, qsizetype>> ends
        = {{0, 0}, {1, 1}, {2, 3}, {3, 3}, {4, 6}, {5, 6}, {6, 6}, {7, 7}};
    for (const auto& [at, end] : ends)
        EXPECT_EQ(chars::characterEnd(text, at), end) << at;
}
