/*
 * Turns UTF-16 text into code page 932 bytes by table lookup, and bytes back into text through
 * iconv. The three functions that produce or count bytes share one walk, encodeWith, and differ in
 * what they do with each byte and which substitute they ask for. Decoding runs on a descriptor
 * kept per thread and reset before use. Reading a text file tries the Unicode forms first and
 * falls back to that same decoder.
 */
#include "charcode/cp932.h"

#include "charcode/cp932_table.h"

#include <QStringDecoder>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace ramidoku::cp932 {
namespace {

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        // iconv_open reports failure as -1, not null. Throwing here also keeps the destructor from
        // running, so iconv_close never sees that value.
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert between CP932 and UTF-16LE");
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    iconv_t get() const { return cd_; }
    void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t cd_;
};

// Conversion descriptors keep state, so each thread gets its own.
Iconv& decoder()
{
    thread_local Iconv cd("UTF-16LE", "CP932");
    return cd;
}

// Walks the text as the encoder writes it: `emit` gets each output byte, and each
// character the code page does not hold is listed once in `unencodable` (and
// written as one "?").
template <typename Emit> void encodeWith(const QString& text, QString& unencodable, Emit emit, bool geta = false)
{
    const char16_t* u = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = u[i];
        const uint16_t c = table::codeOf(ch);
        // The size of the code decides the byte count: あ (U+3042) is 0x82A0 and goes out as 82,
        // then A0.
        if (c <= 0xFF) {
            emit(char(c));
        } else if (c != table::kLacking) {
            emit(char(c >> 8));
            emit(char(c & 0xFF));
        } else {
            QString bad{QChar(ch)};
            // The table has no entry for surrogates, so a pair arrives here by its high half.
            // Taking both halves gives one listed character and one substitute instead of two.
            if (QChar::isHighSurrogate(ch) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
                bad.append(QChar(u[i + 1]));
                ++i;
            }
            if (!unencodable.contains(bad))
                unencodable.append(bad);
            if (geta) {
                emit(char(0x81)); // 〓
                emit(char(0xAC));
            } else {
                emit('?');
            }
        }
    }
}

} // namespace

EncodeResult encode(const QString& text)
{
    EncodeResult r;
    if (text.isEmpty())
        return r;
    // Two bytes per UTF-16 unit is the upper limit, since no unit emits more.
    r.bytes.reserve(text.size() * 2);
    encodeWith(text, r.unencodable, [&](char c) { r.bytes.append(c); });
    return r;
}

qsizetype encodeInto(const QString& text, char* out, QString& unencodable)
{
    char* o = out;
    encodeWith(
        text, unencodable, [&](char c) { *o++ = c; }, true);
    return o - out;
}

qsizetype encodedSize(const QString& text, QString* unencodable)
{
    QString lacking;
    qsizetype size = 0;
    // Must ask for the same substitute as encodeInto: the geta mark counts two bytes where "?"
    // would count one.
    encodeWith(
        text, lacking, [&](char) { ++size; }, true);
    if (unencodable)
        *unencodable += lacking;
    return size;
}

bool canEncode(const QString& text)
{
    // Goes unit by unit, so a surrogate pair gives false; empty text gives true.
    for (QChar c : text)
        if (table::codeOf(c.unicode()) == table::kLacking)
            return false;
    return true;
}

QString decode(const char* data, qsizetype size)
{
    QString out;
    if (size <= 0)
        return out;
    out.reserve(size);
    Iconv& cd = decoder();
    cd.reset();
    char* in = const_cast<char*>(data);
    size_t inLeft = size_t(size);
    std::array<char16_t, 512> buf;
    while (inLeft > 0) {
        char* o = reinterpret_cast<char*>(buf.data());
        size_t outLeft = buf.size() * 2;
        // iconv moves `in` and `inLeft` past what it converted, so the next turn resumes there.
        // Units produced before an error are still appended below.
        const size_t rc = iconv(cd.get(), &in, &inLeft, &o, &outLeft);
        const size_t produced = (buf.size() * 2 - outLeft) / 2;
        out.append(reinterpret_cast<const QChar*>(buf.data()), qsizetype(produced));
        if (rc == size_t(-1)) {
            // Only the output buffer is full; the rest of the input follows in the next turn.
            if (errno == E2BIG)
                continue;
            // An invalid or cut-off sequence: mark it and step over one byte.
            out.append(QChar(0xFFFD));
            ++in;
            --inLeft;
            cd.reset();
        }
    }
    return out;
}

QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }

int16_t sjisCode(char16_t ch)
{
    const uint16_t c = table::codeOf(ch);
    // Codes from 0x8000 up turn negative: 0x82A0 (33440) becomes -32096.
    return c != table::kLacking ? int16_t(c) : int16_t('?');
}

QString decodeTextFile(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return utf16.decode(bytes.mid(2));
    }
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // later call, so the fallback below sees it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace ramidoku::cp932
