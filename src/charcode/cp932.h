#pragma once
// The one Shift-JIS (code page 932) codec of the program. Every file and every
// device output goes through it, so a character that code page 932 cannot hold is
// found in one place and never dropped without the user being told.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace ramidoku::cp932 {

struct EncodeResult {
    QByteArray bytes;
    QString unencodable; // each character that could not be held, once, in order of appearance
    bool ok() const { return unencodable.isEmpty(); }
};

// Encodes text; a character the code page lacks becomes "?" in the bytes and is
// listed in `unencodable`.
EncodeResult encode(const QString& text);

// Writes the text as a stored record holds it to `out`, which holds at least
// twice as many bytes as the text has UTF-16 units; returns their number. A
// character the code page lacks becomes the geta mark 〓 (81 AC), as Japanese
// systems show a character they lack, and is listed in `unencodable`.
qsizetype encodeInto(const QString& text, char* out, QString& unencodable);

// The number of bytes `encodeInto` would give, without making them; the
// characters it would list are appended to `unencodable` when given.
qsizetype encodedSize(const QString& text, QString* unencodable = nullptr);

// Decodes bytes; a byte sequence that is not code page 932 becomes U+FFFD.
QString decode(const QByteArray& bytes);
QString decode(const char* data, qsizetype size);

// A text file as a Japanese user's files come: UTF-16 with its byte-order mark,
// UTF-8 (with or without one), otherwise code page 932 as Windows writes it.
QString decodeTextFile(const QByteArray& bytes);

// True when every character of the text can be held.
bool canEncode(const QString& text);

// Code of one character in the signed 16-bit form lead × 256 + trail (a
// single-byte character gives its byte). A character the code page lacks gives
// the code of "?" (63), as the Windows conversion does.
int16_t sjisCode(char16_t ch);

// Half-width test: the absolute value of the Shift-JIS code is 255 or less.
inline bool isHalfWidth(char16_t ch)
{
    const int c = sjisCode(ch);
    return (c < 0 ? -c : c) <= 255;
}

} // namespace ramidoku::cp932
