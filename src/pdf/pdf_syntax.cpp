/*
 * Recognises and converts numbers, turns parsed values back into bytes, and runs zlib in both
 * directions. put recurses through arrays and dictionaries into one buffer, and serialized starts
 * it on an empty one. inflateInto works on a z_stream that its caller sets up and resets, whereas
 * deflate needs nothing kept between calls.
 */
#include "pdf/pdf_syntax.h"

#include <charconv>

namespace ramidoku::pdf {

bool isNumber(std::string_view t)
{
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    bool digit = false, point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            digit = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

double toDouble(std::string_view t)
{
    // from_chars takes a minus but no plus, so "+1.5" would otherwise leave v at 0.
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

void put(QByteArray& out, const Value& v, const std::vector<int>& canon)
{
    // A word after a word, or after the empty name "/", needs its space: "/ R"
    // written as "/R" would read back as the name R.
    auto separate = [&out] {
        if (!out.isEmpty() && (isRegular(out.back()) || out.back() == '/'))
            out += ' ';
    };
    switch (v.kind) {
    case Value::Token:
        separate();
        out += v.text;
        break;
    case Value::Name:
    case Value::String:
        out += v.text;
        break;
    case Value::Ref:
        separate();
        // With canon {0, 1, 2, 3, 2} a reference to 4 comes out as "2 0 R"; a number outside canon
        // is written as it is.
        out += QByteArray::number(v.ref >= 0 && size_t(v.ref) < canon.size() ? canon[size_t(v.ref)] : v.ref);
        out += " 0 R";
        break;
    case Value::Array:
        out += '[';
        for (const Value& item : v.items)
            put(out, item, canon);
        out += ']';
        break;
    case Value::Dict:
        out += "<<";
        for (const Value& item : v.items)
            put(out, item, canon);
        out += ">>";
        break;
    }
}

QByteArray serialized(const Value& v, const std::vector<int>& canon)
{
    QByteArray out;
    put(out, v, canon);
    return out;
}

bool inflateInto(z_stream& z, const QByteArray& in, QByteArray& out)
{
    if (out.size() < in.size() * 4)
        out.resize(std::max<qsizetype>(4096, in.size() * 4));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    z.total_out = 0;
    int rc = Z_OK;
    while (rc == Z_OK) {
        // A full buffer doubles and inflating goes on at total_out. With 1000 bytes in, an empty
        // out starts at 4096 and grows to 8192.
        if (z.total_out >= uLong(out.size()))
            out.resize(out.size() * 2);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + z.total_out);
        z.avail_out = uInt(out.size() - qsizetype(z.total_out));
        rc = ::inflate(&z, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            break;
    }
    out.resize(qsizetype(z.total_out));
    // Data that stops before its end mark returns false, although out then holds what could be
    // inflated.
    return rc == Z_STREAM_END;
}

QByteArray deflate(const QByteArray& in)
{
    // compressBound gives the worst case, so compress2 does not run out of room.
    uLongf size = compressBound(uLong(in.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.constData()),
                  uLong(in.size()), 6)
        != Z_OK)
        return {};
    out.resize(qsizetype(size));
    return out;
}

} // namespace ramidoku::pdf
