/*
 * Packs fields into bytes and unpacks them again, keeping the writer's buffer and the reader's
 * window valid on the way. The writer copies fields into room that makeRoom opens at the end of
 * bytes_, and close cuts the array back to its written length before it is copied, moved or handed
 * on. With a sink set, flush passes pieces on, and finish has to be called last or the remainder
 * stays behind. The reader checks each field with need, which calls fill when the window runs
 * short; fill can move the bytes, so a pointer from current() does not outlast the next read.
 */
#include "document/record_codec.h"

#include "charcode/characters.h"
#include "charcode/cp932.h"

#include <algorithm>

namespace ramidoku {

// The byte count comes before the text but is known only after encoding, so the text is encoded
// two bytes further on and the count is filled in behind it.
void RecordWriter::putString(const QString& s)
{
    if (s.isEmpty()) {
        const uint16_t n = 0;
        put(&n, 2);
        return;
    }
    QString unencodable;
    qsizetype size = 0;
    if (mode_ == Mode::Write) {
        // Encoded in place after room for the count, instead of through a
        // buffer of its own.
        const qsizetype most = 2 + 2 * s.size();
        // A UTF-16 unit takes at most two bytes in code page 932. For "A山" this asks for 6 bytes,
        // of which 2 + 3 are used; the sixth stays open for the next field.
        if (end_ - cur_ < most)
            makeRoom(most);
        size = cp932::encodeInto(s, cur_ + 2, unencodable);
        // Text past 65,535 bytes is cut here: cur_ advances only over the counted bytes, and the
        // next field overwrites the rest.
        const uint16_t n = uint16_t(std::min<qsizetype>(size, 0xFFFF));
        std::memcpy(cur_, &n, 2);
        cur_ += 2 + n;
    } else {
        size = cp932::encodedSize(s, &unencodable);
        // The same limit as when writing, so that size() agrees in both modes.
        done_ += 2 + std::min<qsizetype>(size, 0xFFFF);
    }
    if (!unencodable.isEmpty())
        noteUnencodable(unencodable);
    if (size > 0xFFFF)
        overlong_ = true;
}

RecordWriter& RecordWriter::operator=(const RecordWriter& o)
{
    if (this == &o)
        return *this;
    // Ends the source's open room first, otherwise the copy would take unwritten bytes along. The
    // room pointers are not copied, since they point into the source's own array; the copy opens
    // room of its own at its next put.
    o.close();
    close();
    mode_ = o.mode_;
    bytes_ = o.bytes_;
    done_ = o.done_;
    sink_ = o.sink_;
    pieceSize_ = o.pieceSize_;
    sinkFailed_ = o.sinkFailed_;
    unencodable_ = o.unencodable_;
    overlong_ = o.overlong_;
    return *this;
}

RecordWriter& RecordWriter::operator=(RecordWriter&& o) noexcept
{
    if (this == &o)
        return *this;
    // The source's pointers have to be cleared before its array goes, or its next put would write
    // into memory this writer now owns.
    o.close();
    close();
    mode_ = o.mode_;
    bytes_ = std::move(o.bytes_);
    done_ = o.done_;
    sink_ = std::move(o.sink_);
    pieceSize_ = o.pieceSize_;
    sinkFailed_ = o.sinkFailed_;
    unencodable_ = std::move(o.unencodable_);
    overlong_ = o.overlong_;
    return *this;
}

void RecordWriter::makeRoom(qsizetype n)
{
    const qsizetype used = held();
    close();
    const qsizetype need = used + n;
    // Fill what is already allocated before growing, and grow by half again.
    const qsizetype size = std::max({need, bytes_.capacity(), used + used / 2, qsizetype(256)});
    // Resizing may move the array, so the pointers are taken afterwards. With 256 bytes full and 4
    // more wanted, the new size is at least 384.
    bytes_.resize(size);
    begin_ = bytes_.data();
    cur_ = begin_ + used;
    end_ = begin_ + size;
}

// Const because bytes() and copying from a const writer need it; what it changes is mutable. With
// cur_ null no room is open and bytes_ already has its true length. The next put finds zero room
// and calls makeRoom.
void RecordWriter::close() const
{
    if (!cur_)
        return;
    bytes_.resize(cur_ - begin_); // keeps the allocation
    begin_ = cur_ = end_ = nullptr;
}

void RecordWriter::streamTo(Sink sink, qsizetype pieceSize)
{
    sink_ = std::move(sink);
    pieceSize_ = pieceSize;
    // flushIfFull runs between fields, so a piece can overrun pieceSize by its last field; the
    // extra quarter absorbs a modest overrun without growing.
    bytes_.reserve(pieceSize + pieceSize / 4);
}

void RecordWriter::flush()
{
    close();
    if (!sinkFailed_ && !bytes_.isEmpty() && !sink_(bytes_.constData(), bytes_.size()))
        sinkFailed_ = true;
    // Counted even after the sink has failed, so size() stays the record's length; the failure
    // itself shows in the result of finish.
    done_ += bytes_.size();
    bytes_.resize(0); // keeps the piece's memory for the next one
}

bool RecordWriter::finish()
{
    if (sink_)
        flush();
    return !sinkFailed_;
}

void RecordWriter::operator()(const QString& s) { putString(s); }

void RecordWriter::noteUnencodable(const QString& characters)
{
    // Whole characters: a surrogate pair's halves are never listed apart.
    for (const QString& c : chars::split(characters))
        if (!unencodable_.contains(c))
            unencodable_.append(c);
}

void RecordWriter::absorbFindings(const RecordWriter& other)
{
    noteUnencodable(other.unencodable_);
    overlong_ = overlong_ || other.overlong_;
}

// The type goes first because it tells the reader how many bytes follow. Empty and Null have none.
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
    // The type word is already out, so its two bytes are taken back before Empty is written. The
    // reader would refuse an unknown type.
    default:
        // Only the types above ever reach a record; anything else is stored empty.
        unput(2);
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
    raw(a.packedElements.constData(), a.packedElements.size());
}

void RecordReader::operator()(QString& s)
{
    uint16_t n = 0;
    get(&n, 2);
    // Has to come before p_ is used, as it may refill the window and move p_.
    need(n);
    s = n ? decodeString(p_, n) : QString();
    p_ += n;
}

QString RecordReader::decodeString(const char* data, qsizetype size)
{
    if (size > 32)
        return cp932::decode(data, size);
    // fromRawData looks the bytes up without copying them. The key inserted below is a real copy,
    // because the window under data is overwritten later.
    const auto it = strings_.constFind(QByteArray::fromRawData(data, size));
    if (it != strings_.constEnd())
        return it.value();
    QString s = cp932::decode(data, size);
    if (strings_.size() < 512)
        strings_.insert(QByteArray(data, size), s);
    return s;
}

void RecordReader::operator()(RecVariant& v)
{
    // Clears what an earlier value left behind; the array reader below reuses one variant for all
    // its elements.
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
    // Reading cannot skip an unknown type, as nothing says how long its value is.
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
    // The product is taken in a type no crafted count can overflow.
    uint64_t total = d ? 1 : 0;
    for (int i = 0; i < d; ++i) {
        VariantArray::Dim dim;
        (*this)(dim.count);
        (*this)(dim.lowerBound);
        if (dim.count < 0)
            throw RecordFormatError("bad array count");
        dims.append(dim);
        // Counts of 3 and 4 give 12 elements, which at 2 bytes each need 24 remaining bytes to
        // pass the check below. A count of 0 gives an array with dimensions but no elements.
        if (__builtin_mul_overflow(total, uint64_t(dim.count), &total))
            throw RecordFormatError("array larger than the file");
    }
    // Every element takes at least minElementSize bytes, so a count the rest of
    // the file cannot hold is damage, not a reason to allocate.
    if (total > uint64_t(remaining()) / uint64_t(minElementSize))
        throw RecordFormatError("array larger than the file");
    return qsizetype(total);
}

void RecordReader::operator()(VariantArray& a)
{
    a = VariantArray();
    const qsizetype n = arrayHeader(a.dims, 60, 2);
    // Each element is read to find where it ends and to refuse damage now, but
    // only its stored bytes are kept.
    const qsizetype start = position();
    const qsizetype keptBefore = kept_;
    // An outer keepFrom() may still need earlier bytes, so the smaller position wins; the caller's
    // own value is put back at the end.
    kept_ = kept_ < 0 ? start : std::min(kept_, start);
    RecVariant v;
    for (qsizetype i = 0; i < n; ++i)
        (*this)(v);
    a.packedElements = bytesSince(start);
    kept_ = keptBefore;
}

RecordReader::RecordReader(Source source, qsizetype expectedSize, qsizetype window)
    : p_(nullptr), end_(nullptr), begin_(nullptr), source_(std::move(source)),
      unread_(std::max<qsizetype>(0, expectedSize))
{
    window_.resize(std::max<qsizetype>(window, 64));
    // All three pointers are equal, an empty window, so the first read calls fill.
    begin_ = p_ = end_ = window_.constData();
}

void RecordReader::fill(qsizetype n)
{
    if (!source_)
        return;
    // Keep the bytes from the kept position (or the current one, if later) on.
    const qsizetype keepFrom = kept_ < 0 ? position() : std::max(pulled_, std::min(kept_, position()));
    // With the current position at 60 of 64 bytes, 8 wanted and nothing kept, drop is 60, held 4
    // and offset 0. With bytes kept from 50 on, drop is 50, held 14 and offset 10.
    const qsizetype drop = keepFrom - pulled_;
    const qsizetype held = (end_ - begin_) - drop;
    const qsizetype offset = p_ - begin_ - drop;
    const qsizetype want = offset + n;
    if (want > window_.size())
        window_.resize(std::max(want, window_.size() * 2)); // a field larger than the window
    // Taken after the resize, which may reallocate; the positions above are offsets for that
    // reason.
    char* base = window_.data();
    if (drop > 0 && held > 0)
        std::memmove(base, base + drop, size_t(held));
    pulled_ += drop;
    begin_ = base;
    p_ = base + offset;
    end_ = base + held;
    // A source may give fewer bytes than asked for, so it is called until n are there or it ends.
    while (end_ - p_ < n) {
        const qsizetype got = source_(base + (end_ - base), window_.size() - (end_ - base));
        if (got <= 0)
            break;
        end_ += got;
        unread_ = std::max<qsizetype>(0, unread_ - got);
    }
    if (end_ - p_ < n)
        unread_ = 0; // the source ended before the size it was expected to have
}

QList<RecVariant> VariantArray::elements() const
{
    QList<RecVariant> out;
    RecordReader r(packedElements);
    while (r.remaining() > 0) {
        RecVariant v;
        r(v);
        out.append(std::move(v));
    }
    return out;
}

// Replaces the packed bytes only. The product of dims has to match the number of values, since the
// reader takes exactly that many elements.
void VariantArray::setElements(const QList<RecVariant>& values)
{
    RecordWriter w;
    for (const RecVariant& v : values)
        w(v);
    packedElements = w.takeBytes();
}

} // namespace ramidoku
