/*
 * Cuts a content stream into tokens that are byte ranges into it, so the stream must stay
 * unchanged while they are used. One pass sorts each token's first byte by charClasses: regular
 * runs become numbers or operators, delimiters open operands, and white space and comments leave
 * no token. An unclosed string, a stray closing delimiter or inline image data returns false, and
 * the tokens pushed before that stay in the vector.
 */
#include "pdf/pdf_content.h"

#include "pdf/pdf_syntax.h"

namespace ramidoku::pdf {

// Tokens are appended without clearing the vector first. "q 1 0 0 1 5 5 cm" gives Save at 0 to 1,
// six Numbers and Concat at 14 to 16.
bool tokenizeContent(const QByteArray& s, std::vector<ContentToken>& tokens)
{
    tokens.reserve(size_t(s.size() / 5));
    const char* const b = s.constData();
    const char* const e = b + s.size();
    const char* p = b;
    while (p < e) {
        const uint8_t cls = charClasses[uint8_t(*p)];
        if (cls == White) {
            ++p;
            continue;
        }
        const char* start = p;
        ContentToken::Kind kind = ContentToken::Operand;
        if (cls == Regular) {
            // A number is digits with at most one point, and a sign first.
            bool digit = false, point = false, number = true;
            if (*p == '+' || *p == '-')
                ++p;
            for (; p < e && charClasses[uint8_t(*p)] == Regular; ++p) {
                if (*p >= '0' && *p <= '9')
                    digit = true;
                else if (*p == '.' && !point)
                    point = true;
                else
                    number = false;
            }
            const qsizetype len = p - start;
            // "-.5" is a number; "-" has no digit and "1.2.3" a second point, so both end up as
            // Operator.
            if (number && digit)
                kind = ContentToken::Number;
            else if (len == 1 && *start == 'q')
                kind = ContentToken::Save;
            else if (len == 1 && *start == 'Q')
                kind = ContentToken::Restore;
            else if (len == 2 && start[0] == 'c' && start[1] == 'm')
                kind = ContentToken::Concat;
            else if (len == 2 && ((start[0] == 'B' && start[1] == 'I') || (start[0] == 'I' && start[1] == 'D')))
                return false; // inline image data is not tokens
            else
                kind = ContentToken::Operator;
        } else {
            const char c = *p;
            if (c == '%') {
                while (p < e && *p != '\n' && *p != '\r')
                    ++p;
                continue;
            }
            if (c == '(') {
                int depth = 0;
                // The opening parenthesis itself raises depth to 1, so "(a(b)c)" runs 1, 2, 1, 0.
                // The byte after a backslash is jumped over, or "\)" would close the string.
                for (;;) {
                    if (p >= e)
                        return false;
                    const char d = *p++;
                    if (d == '\\')
                        ++p;
                    else if (d == '(')
                        ++depth;
                    else if (d == ')' && --depth == 0)
                        break;
                }
            } else if (c == '<' || c == '>') {
                if (p + 1 < e && p[1] == c) {
                    p += 2;
                } else if (c == '<') {
                    while (p < e && *p != '>')
                        ++p;
                    if (p >= e)
                        return false;
                    ++p;
                } else {
                    return false;
                }
            } else if (c == '[' || c == ']' || c == '{' || c == '}') {
                ++p;
            } else if (c == '/') {
                ++p;
                while (p < e && charClasses[uint8_t(*p)] == Regular)
                    ++p;
            } else {
                return false; // a stray ')'
            }
        }
        tokens.push_back({int(start - b), int(p - b), kind});
    }
    return true;
}

} // namespace ramidoku::pdf
