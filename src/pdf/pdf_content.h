#pragma once
// A page's content stream as the compaction walks it: its tokens, with the
// operators that nest and move the drawing told apart, and the matrices they
// multiply.
#include <QByteArray>

#include <cstdint>
#include <vector>

namespace ramidoku::pdf {

// A token of a content stream.
struct ContentToken {
    int begin, end;
    // The operators that nest and move the drawing are told apart here.
    enum Kind : uint8_t { Number, Operand, Operator, Save, Restore, Concat } kind;
};

bool tokenizeContent(const QByteArray& s, std::vector<ContentToken>& tokens);

// A PDF matrix [a b c d e f], points as rows: p' = p × M.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Matrix operator*(const Matrix& n) const
    {
        return {a * n.a + b * n.c, a * n.b + b * n.d,       c * n.a + d * n.c,
                c * n.b + d * n.d, e * n.a + f * n.c + n.e, e * n.b + f * n.d + n.f};
    }
};

} // namespace ramidoku::pdf
