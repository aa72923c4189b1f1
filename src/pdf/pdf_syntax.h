/*
 * Reads PDF objects out of memory and holds the byte table that decides where tokens end. A Lexer
 * walks a byte range it does not own: value() builds a tree of Value nodes, while skip() goes over
 * the same syntax and only reports references. Values can then be searched, edited and handed to
 * put or serialized, which renumber references through a table. Each Lexer call moves one shared
 * position, so calls must follow the order of the bytes, and after a failure the position can be
 * anywhere up to where reading stopped.
 */
#pragma once
// The PDF syntax the compaction reads and writes: what each byte is, numbers,
// the values of objects (kept as written), a lexer over them, writing a value
// back with the fewest spaces, and the Flate coding of streams.
#include <QByteArray>

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace ramidoku::pdf {

// What each byte is to the PDF syntax: white space, a delimiter or a regular
// character of a name, number or operator.
enum CharClass : uint8_t { Regular, White, Delimiter };
// The array starts at zero, which is Regular, so a byte not listed below, such as 200, counts as
// part of a name or word.
inline constexpr std::array<uint8_t, 256> charClasses = [] {
    std::array<uint8_t, 256> c{};
    for (unsigned char w : {0, 9, 10, 12, 13, 32})
        c[w] = White;
    for (unsigned char d : {'(', ')', '<', '>', '[', ']', '{', '}', '/', '%'})
        c[d] = Delimiter;
    return c;
}();
// Without the cast, bytes from 128 up would be negative indexes where char is signed.
inline bool isWhite(char c) { return charClasses[uint8_t(c)] == White; }
inline bool isRegular(char c) { return charClasses[uint8_t(c)] == Regular; }

bool isNumber(std::string_view t);

double toDouble(std::string_view t);

// ---------------------------------------------------------------- objects

// A PDF value as written: numbers, names and strings keep their bytes exactly.
struct Value {
    enum Kind : uint8_t { Token, Name, String, Array, Dict, Ref } kind = Token;
    QByteArray text; // Token, Name (with its '/'), String (with its delimiters)
    int ref = 0; // Ref
    std::vector<Value> items; // Array; Dict as key, value, key, value…

    // The key comes without its slash: "Filter" matches the seven bytes "/Filter". The first match
    // wins, null means absent or not a dictionary, and the pointer does not outlast a change to
    // items.
    const Value* get(std::string_view key) const
    {
        if (kind != Dict)
            return nullptr;
        for (size_t i = 0; i + 1 < items.size(); i += 2) {
            const QByteArray& k = items[i].text;
            if (size_t(k.size()) == key.size() + 1 && std::memcmp(k.constData() + 1, key.data(), key.size()) == 0)
                return &items[i + 1];
        }
        return nullptr;
    }
    // Takes out key and value together, so that items stays in pairs; only the first match goes.
    void remove(std::string_view key)
    {
        for (size_t i = 0; i + 1 < items.size(); i += 2) {
            const QByteArray& k = items[i].text;
            if (size_t(k.size()) == key.size() + 1 && std::memcmp(k.constData() + 1, key.data(), key.size()) == 0) {
                items.erase(items.begin() + qsizetype(i), items.begin() + qsizetype(i) + 2);
                return;
            }
        }
    }
    bool isName(std::string_view n) const
    {
        return kind == Name && size_t(text.size()) == n.size() + 1
               && std::memcmp(text.constData() + 1, n.data(), n.size()) == 0;
    }
    static Value token(const QByteArray& t)
    {
        Value v;
        v.text = t;
        return v;
    }
    // Unlike get and isName, this takes the name with its slash, as text stores it.
    static Value name(const QByteArray& n)
    {
        Value v;
        v.kind = Name;
        v.text = n;
        return v;
    }
    static Value reference(int n)
    {
        Value v;
        v.kind = Ref;
        v.ref = n;
        return v;
    }
};

class Lexer {
public:
    // Only the pointers are kept, so the bytes must outlive the Lexer; the Values it fills hold
    // their own copies.
    Lexer(const char* p, const char* e) : p_(p), end_(e) {}

    const char* pos() const { return p_; }
    void skipWhite()
    {
        while (p_ < end_) {
            if (isWhite(*p_)) {
                ++p_;
            } else if (*p_ == '%') {
                while (p_ < end_ && *p_ != '\n' && *p_ != '\r')
                    ++p_;
            } else {
                break;
            }
        }
    }
    // Matches the next word whole: "R" fits "R]" but not "RG". On failure only white space and
    // comments have been passed.
    bool keyword(std::string_view k)
    {
        skipWhite();
        if (size_t(end_ - p_) < k.size() || std::memcmp(p_, k.data(), k.size()) != 0)
            return false;
        const char* after = p_ + k.size();
        if (after < end_ && isRegular(*after))
            return false;
        p_ = after;
        return true;
    }
    // The position may have moved even when this returns false, so a caller that is only trying
    // must go back itself. "12.5" is refused, since a regular byte follows the digits.
    bool unsignedNumber(qint64& v)
    {
        skipWhite();
        const char* s = p_;
        v = 0;
        // Eighteen digits always fit in a qint64; a nineteenth stays unread and, being regular,
        // makes the call fail.
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9' && p_ - s < 18)
            v = v * 10 + (*p_++ - '0');
        return p_ > s && (p_ == end_ || !isRegular(*p_));
    }
    // v must come in fresh, since the items of an array or dictionary are added to those it has.
    bool value(Value& v, int depth = 0)
    {
        skipWhite();
        // Bounds the recursion: the outermost value is depth 0, and anything nested deeper than 64
        // fails.
        if (p_ >= end_ || depth > 64)
            return false;
        const char* s = p_;
        const char c = *p_;
        if (c == '/') {
            ++p_;
            while (p_ < end_ && isRegular(*p_))
                ++p_;
            v.kind = Value::Name;
            v.text = QByteArray(s, p_ - s);
            return true;
        }
        if (c == '(') {
            if (!literalString())
                return false;
            v.kind = Value::String;
            v.text = QByteArray(s, p_ - s);
            return true;
        }
        if (c == '<' && p_ + 1 < end_ && p_[1] == '<') {
            p_ += 2;
            v.kind = Value::Dict;
            for (;;) {
                skipWhite();
                if (p_ + 1 < end_ && p_[0] == '>' && p_[1] == '>') {
                    p_ += 2;
                    return true;
                }
                Value key, item;
                // Keys must be names: get and remove step over the first byte as the slash.
                if (!value(key, depth + 1) || key.kind != Value::Name || !value(item, depth + 1))
                    return false;
                v.items.push_back(std::move(key));
                v.items.push_back(std::move(item));
            }
        }
        if (c == '<') {
            while (p_ < end_ && *p_ != '>')
                ++p_;
            if (p_ >= end_)
                return false;
            ++p_;
            v.kind = Value::String;
            v.text = QByteArray(s, p_ - s);
            return true;
        }
        if (c == '[') {
            ++p_;
            v.kind = Value::Array;
            for (;;) {
                skipWhite();
                if (p_ < end_ && *p_ == ']') {
                    ++p_;
                    return true;
                }
                Value item;
                if (!value(item, depth + 1))
                    return false;
                v.items.push_back(std::move(item));
            }
        }
        if (!isRegular(c))
            return false;
        while (p_ < end_ && isRegular(*p_))
            ++p_;
        const std::string_view t(s, size_t(p_ - s));
        v.kind = Value::Token;
        v.text = QByteArray(s, p_ - s);
        // The limit of nine digits keeps an object number within an int.
        if (std::all_of(t.begin(), t.end(), [](char d) { return d >= '0' && d <= '9'; }) && t.size() < 10) {
            // "N G R" is a reference.
            const char* back = p_;
            qint64 generation = 0;
            if (unsignedNumber(generation) && keyword("R")) {
                v.kind = Value::Ref;
                v.ref = v.text.toInt();
                v.text.clear();
                return true;
            }
            // In "[12 0 5]" the 5 is not an R, so reading goes back to just after 12, which stays
            // a token, and the 0 is read again as the next item.
            p_ = back;
        }
        return true;
    }

    // Goes over a value without keeping it, telling each reference it holds.
    template <class OnRef> bool skip(OnRef&& onRef, int depth = 0)
    {
        // References told to onRef before a failure are not taken back, so false can follow calls
        // already made.
        skipWhite();
        if (p_ >= end_ || depth > 64)
            return false;
        const char c = *p_;
        if (c == '/') {
            for (++p_; p_ < end_ && isRegular(*p_);)
                ++p_;
            return true;
        }
        if (c == '(')
            return literalString();
        if (c == '<' && p_ + 1 < end_ && p_[1] == '<') {
            for (p_ += 2;;) {
                skipWhite();
                if (p_ + 1 < end_ && p_[0] == '>' && p_[1] == '>') {
                    p_ += 2;
                    return true;
                }
                // The slash is tested here because skip() leaves no kind to check afterwards; the
                // two calls take the key, then its value.
                if (p_ >= end_ || *p_ != '/' || !skip(onRef, depth + 1) || !skip(onRef, depth + 1))
                    return false;
            }
        }
        if (c == '<') {
            while (p_ < end_ && *p_ != '>')
                ++p_;
            return p_ < end_ && ++p_;
        }
        if (c == '[') {
            for (++p_;;) {
                skipWhite();
                if (p_ < end_ && *p_ == ']') {
                    ++p_;
                    return true;
                }
                if (!skip(onRef, depth + 1))
                    return false;
            }
        }
        if (!isRegular(c))
            return false;
        const char* s = p_;
        qint64 n = 0;
        bool digits = true;
        for (; p_ < end_ && isRegular(*p_); ++p_) {
            // The ninth digit has p_ - s equal to 8 and passes; a tenth clears digits, the same
            // limit as in value().
            digits = digits && *p_ >= '0' && *p_ <= '9' && p_ - s < 9;
            n = n * 10 + (*p_ - '0');
        }
        if (digits) {
            const char* back = p_;
            qint64 generation = 0;
            if (unsignedNumber(generation) && keyword("R")) {
                onRef(int(n));
                return true;
            }
            p_ = back;
        }
        return true;
    }

private:
    // Starts on the opening parenthesis, which brings depth to 1. A string that does not close
    // uses up the input and returns false.
    bool literalString()
    {
        int depth = 0;
        while (p_ < end_) {
            const char c = *p_++;
            if (c == '\\') {
                if (p_ < end_)
                    ++p_;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                return true;
            }
        }
        return false;
    }

    const char* p_;
    const char* end_;
};

// Writes a value with the fewest spaces; references go through `canon`.
void put(QByteArray& out, const Value& v, const std::vector<int>& canon);

// Values alike in bytes and order give the same result, even when their references differ, as long
// as canon maps those to one number.
QByteArray serialized(const Value& v, const std::vector<int>& canon);

// ---------------------------------------------------------------- streams

// Inflates `in` into `out` with a stream made ready for it; `out` keeps the
// room it had.
bool inflateInto(z_stream& z, const QByteArray& in, QByteArray& out);

// An empty result means failure, since even empty input compresses to a few bytes of zlib framing.
QByteArray deflate(const QByteArray& in);

} // namespace ramidoku::pdf
