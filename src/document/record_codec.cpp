#include "document/record_codec.h"

#include "charcode/cp932.h"

namespace ramidoku {

void RecordWriter::putString(const QString& s)
{
    if (s.isEmpty()) {
        const uint16_t n = 0;
        put(&n, 2);
        return;
    }
    cp932::EncodeResult enc = cp932::encode(s);
    for (QChar c : enc.unencodable)
        if (!unencodable_.contains(c))
            unencodable_.append(c);
    if (enc.bytes.size() > 0xFFFF) {
        overlong_ = true;
        enc.bytes.truncate(0xFFFF);
    }
    const uint16_t n = uint16_t(enc.bytes.size());
    put(&n, 2);
    bytes_.append(enc.bytes);
}

void RecordWriter::operator()(const QString& s) { putString(s); }

void RecordWriter::absorbFindings(const RecordWriter& other)
{
    for (QChar c : other.unencodable_)
        if (!unencodable_.contains(c))
            unencodable_.append(c);
    overlong_ = overlong_ || other.overlong_;
}

void RecordWriter::operator()(const RecVariant& v)
{
    (*this)(v.type);
    switch (v.type) {
    case RecVariant::Empty:
    case RecVariant::Null:
        break;
    case RecVariant::Int16:
    case RecVariant::Boolean: {
        const int16_t i = int16_t(v.intValue);
        (*this)(i);
        break;
    }
    case RecVariant::Int32: {
        const int32_t i = int32_t(v.intValue);
        (*this)(i);
        break;
    }
    case RecVariant::Single: {
        const float f = float(v.realValue);
        (*this)(f);
        break;
    }
    case RecVariant::Double:
    case RecVariant::Date:
        (*this)(v.realValue);
        break;
    case RecVariant::Currency: {
        const int64_t c = v.intValue;
        put(&c, 8);
        break;
    }
    case RecVariant::Byte: {
        const uint8_t b = uint8_t(v.intValue);
        (*this)(b);
        break;
    }
    case RecVariant::String:
        putString(v.text);
        break;
    default:
        // Only the types above ever reach a record; anything else is stored empty.
        bytes_.chop(2);
        (*this)(int16_t(RecVariant::Empty));
        break;
    }
}

void RecordWriter::operator()(const VariantArray& a)
{
    const int16_t d = int16_t(a.dims.size());
    (*this)(d);
    for (const auto& dim : a.dims) {
        (*this)(dim.count);
        (*this)(dim.lowerBound);
    }
    for (const RecVariant& v : a.elements)
        (*this)(v);
}

void RecordReader::operator()(QString& s)
{
    uint16_t n = 0;
    get(&n, 2);
    need(n);
    s = n ? cp932::decode(p_, n) : QString();
    p_ += n;
}

void RecordReader::operator()(RecVariant& v)
{
    v = RecVariant();
    (*this)(v.type);
    switch (v.type) {
    case RecVariant::Empty:
    case RecVariant::Null:
        break;
    case RecVariant::Int16:
    case RecVariant::Boolean: {
        int16_t i;
        (*this)(i);
        v.intValue = i;
        break;
    }
    case RecVariant::Int32: {
        int32_t i;
        (*this)(i);
        v.intValue = i;
        break;
    }
    case RecVariant::Single: {
        float f;
        (*this)(f);
        v.realValue = f;
        break;
    }
    case RecVariant::Double:
    case RecVariant::Date:
        (*this)(v.realValue);
        break;
    case RecVariant::Currency:
        get(&v.intValue, 8);
        break;
    case RecVariant::Byte: {
        uint8_t b;
        (*this)(b);
        v.intValue = b;
        break;
    }
    case RecVariant::String:
        (*this)(v.text);
        break;
    default:
        throw RecordFormatError("unknown variant type");
    }
}

qsizetype RecordReader::arrayHeader(QList<VariantArray::Dim>& dims, int maxDims, qsizetype minElementSize)
{
    int16_t d = 0;
    (*this)(d);
    if (d < 0 || d > maxDims)
        throw RecordFormatError("bad array dimensions");
    dims.clear();
    qsizetype total = d ? 1 : 0;
    for (int i = 0; i < d; ++i) {
        VariantArray::Dim dim;
        (*this)(dim.count);
        (*this)(dim.lowerBound);
        if (dim.count < 0)
            throw RecordFormatError("bad array count");
        dims.append(dim);
        total *= dim.count;
        // Every element takes at least minElementSize bytes, so a count the rest of
        // the file cannot hold is damage, not a reason to allocate.
        if (total > 0 && total > remaining() / minElementSize)
            throw RecordFormatError("array larger than the file");
    }
    return total;
}

void RecordReader::operator()(VariantArray& a)
{
    a = VariantArray();
    const qsizetype n = arrayHeader(a.dims, 60, 2);
    a.elements.resize(n);
    for (RecVariant& v : a.elements)
        (*this)(v);
}

} // namespace ramidoku
