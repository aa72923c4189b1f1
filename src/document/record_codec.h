#pragma once
// The packed record encoding of every data file the program writes: fields in
// declaration order, little-endian, no padding; strings and variants carry their
// code page 932 byte counts; dynamic arrays carry their dimensions.
#include "document/record_types.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace ramidoku {

// A record could not be read whole: the file is truncated, damaged or not a
// record of the expected kind.
class RecordFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RecordWriter {
public:
    // `Measure` writes nothing: it counts the bytes a `Write` would produce and
    // finds the same characters and texts, for sizing or checking a record first.
    enum class Mode { Write, Measure };
    // Receives the bytes of a streamed record in order; false when they could not
    // be taken (the record is then incomplete).
    using Sink = std::function<bool(const char* data, qsizetype size)>;

    RecordWriter() = default;
    explicit RecordWriter(Mode mode) : mode_(mode) {}
    RecordWriter(const RecordWriter& o) { *this = o; }
    RecordWriter& operator=(const RecordWriter& o);
    RecordWriter(RecordWriter&& o) noexcept { *this = std::move(o); }
    RecordWriter& operator=(RecordWriter&& o) noexcept;

    void operator()(const int16_t& v) { put(&v, 2); }
    void operator()(const int32_t& v) { put(&v, 4); }
    void operator()(const float& v) { put(&v, 4); }
    void operator()(const double& v) { put(&v, 8); }
    void operator()(const uint8_t& v) { put(&v, 1); }
    void operator()(const QString& s);
    void operator()(const RecVariant& v);
    void operator()(const VariantArray& a);
    template <typename T, size_t N> void operator()(const std::array<T, N>& a)
    {
        for (const T& e : a)
            (*this)(e);
    }
    template <size_t N> void operator()(const SparseStrings<N>& a)
    {
        for (size_t i = 0; i < N; ++i)
            (*this)(a[i]);
    }
    template <typename T> void operator()(const DynArray<T>& a)
    {
        if (!a.allocated) {
            (*this)(int16_t(0));
            return;
        }
        (*this)(int16_t(1));
        (*this)(int32_t(a.values.size()));
        (*this)(a.lowerBound);
        for (const T& v : a.values)
            (*this)(v);
    }
    void raw(const char* data, qsizetype n) { put(data, n); }
    // Takes over what another writer found (unencodable characters, overlong texts)
    // when its bytes are spliced into this one.
    void absorbFindings(const RecordWriter& other);

    const QByteArray& bytes() const
    {
        close();
        return bytes_;
    }
    QByteArray takeBytes()
    {
        close();
        return std::move(bytes_);
    }
    void reserve(qsizetype n)
    {
        close();
        bytes_.reserve(n);
    }
    Mode mode() const { return mode_; }
    // Bytes written (or counted) so far, streamed ones included.
    qsizetype size() const { return done_ + held(); }

    // Hands the bytes to `sink` in pieces of about `pieceSize` instead of keeping
    // the whole record: a large page is saved without holding its file in memory.
    void streamTo(Sink sink, qsizetype pieceSize);
    // Passes the bytes held so far on when they fill a piece (call between fields).
    void flushIfFull()
    {
        if (sink_ && held() >= pieceSize_)
            flush();
    }
    // Passes on the rest; true when the sink took every byte.
    bool finish();

    // Characters code page 932 cannot hold (written as 〓), each listed once.
    const QString& unencodable() const { return unencodable_; }
    // Lists characters the record could not keep, each once, as if written.
    void noteUnencodable(const QString& characters);
    // True when a string was longer than the 65,535 bytes its count can say.
    bool overlong() const { return overlong_; }

private:
    // Fields are copied straight into room opened at the end of `bytes_` (between
    // `cur_` and `end_`): a record is thousands of small fields, and appending each
    // through QByteArray costs more than the copy itself.
    void put(const void* p, qsizetype n)
    {
        if (mode_ == Mode::Write) {
            if (end_ - cur_ < n)
                makeRoom(n);
            std::memcpy(cur_, p, size_t(n));
            cur_ += n;
        } else {
            done_ += n;
        }
    }
    void unput(qsizetype n)
    {
        if (mode_ == Mode::Write) {
            close();
            bytes_.chop(n);
        } else {
            done_ -= n;
        }
    }
    qsizetype held() const { return cur_ ? cur_ - begin_ : bytes_.size(); }
    void makeRoom(qsizetype n);
    // Cuts `bytes_` back to what was written, ending the open room.
    void close() const;
    void putString(const QString& s);
    void flush();
    Mode mode_ = Mode::Write;
    mutable QByteArray bytes_;
    mutable char* begin_ = nullptr;
    mutable char* cur_ = nullptr;
    mutable char* end_ = nullptr;
    qsizetype done_ = 0; // bytes counted or already streamed
    Sink sink_;
    qsizetype pieceSize_ = 0;
    bool sinkFailed_ = false;
    QString unencodable_;
    bool overlong_ = false;
};

class RecordReader {
public:
    // Gives the next bytes of a streamed record into `into` (at most `max`): the
    // count, 0 at the end.
    using Source = std::function<qsizetype(char* into, qsizetype max)>;

    RecordReader(const char* data, qsizetype size) : p_(data), end_(data + size), begin_(data) {}
    explicit RecordReader(const QByteArray& b) : RecordReader(b.constData(), b.size()) {}
    // Reads a record of about `expectedSize` bytes from `source` through a window
    // of `window` bytes that is used again and again, instead of holding the whole
    // file: a large document is read without first allocating its size.
    RecordReader(Source source, qsizetype expectedSize, qsizetype window);

    void operator()(int16_t& v) { get(&v, 2); }
    void operator()(int32_t& v) { get(&v, 4); }
    void operator()(float& v) { get(&v, 4); }
    void operator()(double& v) { get(&v, 8); }
    void operator()(uint8_t& v) { get(&v, 1); }
    void operator()(QString& s);
    void operator()(RecVariant& v);
    void operator()(VariantArray& a);
    template <typename T, size_t N> void operator()(std::array<T, N>& a)
    {
        for (T& e : a)
            (*this)(e);
    }
    template <size_t N> void operator()(SparseStrings<N>& a)
    {
        std::array<QString, N> all;
        for (QString& v : all)
            (*this)(v);
        a.assign(all);
    }
    template <typename T> void operator()(DynArray<T>& a)
    {
        QList<VariantArray::Dim> dims;
        // Every element takes at least two bytes (a string's count), four for int32.
        const qsizetype n = arrayHeader(dims, 1, std::is_same_v<T, int32_t> ? 4 : 2);
        a.allocated = !dims.isEmpty();
        a.lowerBound = a.allocated ? dims[0].lowerBound : 0;
        a.values.resize(n);
        for (T& v : a.values)
            (*this)(v);
    }

    // Reads a dynamic array header of at most `maxDims` dimensions; returns the
    // element count (product), refusing counts that the remaining bytes cannot
    // hold at `minElementSize` bytes each.
    qsizetype arrayHeader(QList<VariantArray::Dim>& dims, int maxDims, qsizetype minElementSize);

    // Bytes left in the record (for a streamed one, as far as its expected size says).
    qsizetype remaining() const { return end_ - p_ + unread_; }
    // Bytes read so far.
    qsizetype position() const { return pulled_ + (p_ - begin_); }
    // The bytes read since `from` (a position at or after the last keepFrom()).
    QByteArray bytesSince(qsizetype from) const { return QByteArray(begin_ + (from - pulled_), position() - from); }
    // A streamed reader keeps the bytes from the current position on in its
    // window until the next call, so that bytesSince() can give them back.
    void keepFrom() { kept_ = position(); }
    // Makes up to `n` bytes readable at current() (fewer only at the end).
    qsizetype available(qsizetype n)
    {
        if (end_ - p_ < n)
            fill(n);
        return std::min<qsizetype>(n, end_ - p_);
    }
    const char* current() const { return p_; }
    void skip(qsizetype n)
    {
        need(n);
        p_ += n;
    }

private:
    QString decodeString(const char* data, qsizetype size);

    void need(qsizetype n)
    {
        if (n < 0)
            throw RecordFormatError("record ends early");
        if (end_ - p_ < n) {
            fill(n);
            if (end_ - p_ < n)
                throw RecordFormatError("record ends early");
        }
    }
    void get(void* out, qsizetype n)
    {
        need(n);
        std::memcpy(out, p_, size_t(n));
        p_ += n;
    }
    // Moves the kept bytes to the front of the window and reads more after them,
    // until `n` bytes follow the current position or the source ends.
    void fill(qsizetype n);

    const char* p_;
    const char* end_;
    const char* begin_;
    // Streaming only.
    Source source_;
    QByteArray window_;
    qsizetype pulled_ = 0; // stream position of begin_
    qsizetype kept_ = -1; // stream position from which bytes stay in the window; -1: none
    qsizetype unread_ = 0; // expected bytes not yet taken from the source
    // The short strings read so far, by their bytes: a page's items repeat the
    // same font names and characters, and share one string each instead of
    // each taking memory of its own.
    QHash<QByteArray, QString> strings_;
};

} // namespace ramidoku
