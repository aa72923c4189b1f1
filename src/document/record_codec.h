#pragma once
// The packed record encoding of every data file the program writes: fields in
// declaration order, little-endian, no padding; strings and variants carry their
// code page 932 byte counts; dynamic arrays carry their dimensions.
#include "document/record_types.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <cstring>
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
    void raw(const char* data, qsizetype n) { bytes_.append(data, n); }
    // Takes over what another writer found (unencodable characters, overlong texts)
    // when its bytes are spliced into this one.
    void absorbFindings(const RecordWriter& other);

    const QByteArray& bytes() const { return bytes_; }
    QByteArray takeBytes() { return std::move(bytes_); }
    void reserve(qsizetype n) { bytes_.reserve(n); }
    qsizetype size() const { return bytes_.size(); }

    // Characters code page 932 cannot hold (written as "?"), each listed once.
    const QString& unencodable() const { return unencodable_; }
    // True when a string was longer than the 65,535 bytes its count can say.
    bool overlong() const { return overlong_; }

private:
    void put(const void* p, qsizetype n) { bytes_.append(static_cast<const char*>(p), n); }
    void putString(const QString& s);
    QByteArray bytes_;
    QString unencodable_;
    bool overlong_ = false;
};

class RecordReader {
public:
    RecordReader(const char* data, qsizetype size) : p_(data), end_(data + size), begin_(data) {}
    explicit RecordReader(const QByteArray& b) : RecordReader(b.constData(), b.size()) {}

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

    qsizetype remaining() const { return end_ - p_; }
    qsizetype position() const { return p_ - begin_; }
    const char* current() const { return p_; }
    void skip(qsizetype n)
    {
        need(n);
        p_ += n;
    }

private:
    void need(qsizetype n) const
    {
        if (n < 0 || end_ - p_ < n)
            throw RecordFormatError("record ends early");
    }
    void get(void* out, qsizetype n)
    {
        need(n);
        std::memcpy(out, p_, size_t(n));
        p_ += n;
    }
    const char* p_;
    const char* end_;
    const char* begin_;
};

} // namespace ramidoku
