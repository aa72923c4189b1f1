// The PDF syntax the compaction reads and writes: each value read as written,
// written back with the fewest spaces, and what is not a whole value refused.
#include "pdf/pdf_syntax.h"

#include <gtest/gtest.h>

namespace ramidoku::pdf {
namespace {

// Every object keeps its number.
std::vector<int> sameNumbers()
{
    // The index is the number an object has in the input and the value the number written out. 64
    // entries cover the references below, the highest of which is 12.
    std::vector<int> canon(64);
    for (int i = 0; i < int(canon.size()); ++i)
        canon[size_t(i)] = i;
    return canon;
}

TEST(PdfSyntax, ValuesAreReadAsWrittenAndWrittenBackTight)
{
    const std::vector<int> canon = sameNumbers();
    const struct {
        const char* name;
        QByteArray in;
        Value::Kind kind;
        QByteArray out; // serialized
        // Stays 0 for values that hold no others. A dictionary counts keys and values separately
        // and a reference as one item, so /Type /Page /Parent 3 0 R /Rotate 0 makes 6.
        size_t items = 0;
    } cases[] = {
        {"integer", "42", Value::Token, "42"},
        {"real keeps its bytes", "-.50", Value::Token, "-.50"},
        {"keyword", "true", Value::Token, "true"},
        {"name", "/Type", Value::Name, "/Type"},
        {"name with an escape", "/A#20B", Value::Name, "/A#20B"},
        {"literal string with nesting and escapes", "(a (b) \\) c)", Value::String, "(a (b) \\) c)"},
        {"hex string", "<48 65>", Value::String, "<48 65>"},
        {"reference", "12 0 R", Value::Ref, "12 0 R"},
        {"array of numbers", "[ 0  0 595 842 ]", Value::Array, "[0 0 595 842]", 4},
        {"array of names needs no spaces", "[/A /B /C]", Value::Array, "[/A/B/C]", 3},
        {"dictionary", "<< /Type /Page /Parent 3 0 R /Rotate 0 >>", Value::Dict, "<</Type/Page/Parent 3 0 R/Rotate 0>>",
         6},
        {"comment skipped", "% note\n[1 2]", Value::Array, "[1 2]", 2},
        {"nested", "<</K [<</S (x)>> 1]>>", Value::Dict, "<</K[<</S(x)>>1]>>", 2},
        {"the empty name keeps its space before a word", "<< / R / 5 0 R >>", Value::Dict, "<</ R/ 5 0 R>>", 4},
    };
    for (const auto& c : cases) {
        Lexer lex(c.in.constData(), c.in.constData() + c.in.size());
        Value v;
        // The checks after this read v, so a failed parse ends the test here instead of comparing
        // an unfilled value.
        ASSERT_TRUE(lex.value(v)) << c.name;
        EXPECT_EQ(v.kind, c.kind) << c.name;
        EXPECT_EQ(v.items.size(), c.items) << c.name;
        EXPECT_EQ(serialized(v, canon), c.out) << c.name;
        // What is written reads back as the same value.
        const QByteArray again = serialized(v, canon);
        // The bytes are compared again after a second pass, so a space dropped where two words
        // need it would show up as a different value.
        Lexer back(again.constData(), again.constData() + again.size());
        Value w;
        ASSERT_TRUE(back.value(w)) << c.name;
        EXPECT_EQ(serialized(w, canon), again) << c.name;
    }
}

TEST(PdfSyntax, WhatIsNotAWholeValueIsRefused)
{
    // Each of the 200 brackets is closed, so the nesting depth is the only thing left to refuse.
    const QByteArray deep = QByteArray(200, '[') + QByteArray(200, ']');
    const struct {
        const char* name;
        QByteArray in;
    } cases[] = {
        {"nothing", ""},
        {"only white space", " \r\n\t"},
        {"string never closed", "(abc"},
        {"hex string never closed", "<4142"},
        {"array never closed", "[1 2"},
        {"dictionary never closed", "<</A 1"},
        {"dictionary key not a name", "<<1 2>>"},
        {"a delimiter alone", ")"},
        {"nested deeper than any page", deep},
    };
    for (const auto& c : cases) {
        Lexer lex(c.in.constData(), c.in.constData() + c.in.size());
        Value v;
        EXPECT_FALSE(lex.value(v)) << c.name;
    }
}

TEST(PdfSyntax, ReferencesAreRenumberedAndStreamsRoundTrip)
{
    std::vector<int> canon = sameNumbers();
    // Object 7 is written as 3 while 8 keeps its number, which shows that each reference is looked
    // up by itself.
    canon[7] = 3;
    const QByteArray in = "[7 0 R 8 0 R]";
    Lexer lex(in.constData(), in.constData() + in.size());
    Value v;
    ASSERT_TRUE(lex.value(v));
    EXPECT_EQ(serialized(v, canon), QByteArray("[3 0 R 8 0 R]"));

    // Fifty equal lines give deflate enough repetition for the packed size to be smaller; the
    // UTF-8 bytes in the string check that 8-bit data survives.
    const QByteArray content = QByteArray("q 1 0 0 1 10 10 cm /F1 12 Tf (あ) Tj Q\n").repeated(50);
    const QByteArray packed = deflate(content);
    EXPECT_LT(packed.size(), content.size());
    z_stream z{};
    // inflateInto() works on a stream its caller has initialised, and the caller also ends it.
    ASSERT_EQ(inflateInit(&z), Z_OK);
    QByteArray out;
    ASSERT_TRUE(inflateInto(z, packed, out));
    inflateEnd(&z);
    EXPECT_EQ(out, content);
}

} // namespace
} // namespace ramidoku::pdf
