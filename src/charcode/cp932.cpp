#include "charcode/cp932.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <mutex>
#include <stdexcept>

namespace ramidoku::cp932 {
namespace {

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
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

// Conversion descriptors keep state, so each thread gets its own pair.
Iconv& encoder()
{
    thread_local Iconv cd("CP932", "UTF-16LE");
    return cd;
}
Iconv& decoder()
{
    thread_local Iconv cd("UTF-16LE", "CP932");
    return cd;
}

// Encodes one UTF-16 unit sequence (one character, maybe a surrogate pair);
// returns the number of bytes written to out (0 when unencodable).
int encodeOne(const char16_t* units, int count, char out[4])
{
    Iconv& cd = encoder();
    cd.reset();
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(units));
    size_t inLeft = size_t(count) * 2;
    char* o = out;
    size_t outLeft = 4;
    if (iconv(cd.get(), &in, &inLeft, &o, &outLeft) == size_t(-1) || inLeft != 0)
        return 0;
    return int(4 - outLeft);
}

struct CodeTable {
    std::array<int16_t, 65536> code{};
    std::array<uint8_t, 65536> length{}; // 0 = unencodable, 1 or 2 bytes
};

const CodeTable& table()
{
    static CodeTable* t = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        auto* tab = new CodeTable;
        for (int u = 0; u < 65536; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF)
                continue;
            const char16_t ch = char16_t(u);
            char buf[4];
            const int n = encodeOne(&ch, 1, buf);
            if (n == 1) {
                tab->length[u] = 1;
                tab->code[u] = int16_t(uint8_t(buf[0]));
            } else if (n == 2) {
                tab->length[u] = 2;
                tab->code[u] = int16_t(uint16_t(uint8_t(buf[0]) << 8 | uint8_t(buf[1])));
            }
        }
        t = tab;
    });
    return *t;
}

// Walks the text as the encoder writes it: `emit` gets each output byte, `lacks`
// each character the code page does not hold (then written as one "?").
template <typename Emit>
void encodeWith(const QString& text, QString& unencodable, Emit emit)
{
    const CodeTable& tab = table();
    const char16_t* u = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = u[i];
        const uint8_t len = tab.length[ch];
        if (len == 1) {
            emit(char(tab.code[ch]));
        } else if (len == 2) {
            const uint16_t c = uint16_t(tab.code[ch]);
            emit(char(c >> 8));
            emit(char(c & 0xFF));
        } else {
            QString bad{QChar(ch)};
            if (QChar::isHighSurrogate(ch) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
                bad.append(QChar(u[i + 1]));
                ++i;
            }
            if (!unencodable.contains(bad))
                unencodable.append(bad);
            emit('?');
        }
    }
}

} // namespace

EncodeResult encode(const QString& text)
{
    EncodeResult r;
    if (text.isEmpty())
        return r;
    r.bytes.reserve(text.size() * 2);
    encodeWith(text, r.unencodable, [&](char c) { r.bytes.append(c); });
    return r;
}

qsizetype encodeInto(const QString& text, char* out, QString& unencodable)
{
    char* o = out;
    encodeWith(text, unencodable, [&](char c) { *o++ = c; });
    return o - out;
}

qsizetype encodedSize(const QString& text, QString* unencodable)
{
    QString lacking;
    qsizetype size = 0;
    encodeWith(text, lacking, [&](char) { ++size; });
    if (unencodable)
        *unencodable += lacking;
    return size;
}

bool canEncode(const QString& text)
{
    const CodeTable& tab = table();
    for (QChar c : text)
        if (tab.length[c.unicode()] == 0)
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
        const size_t rc = iconv(cd.get(), &in, &inLeft, &o, &outLeft);
        const size_t produced = (buf.size() * 2 - outLeft) / 2;
        out.append(reinterpret_cast<const QChar*>(buf.data()), qsizetype(produced));
        if (rc == size_t(-1)) {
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
    const CodeTable& tab = table();
    return tab.length[ch] ? tab.code[ch] : int16_t('?');
}

} // namespace ramidoku::cp932
