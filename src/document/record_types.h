#pragma once
// Value types shared by every record the program stores: the variant of the
// packed record encoding and never-allocated dynamic arrays of variants.
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

namespace ramidoku {

// A variant field of the packed record encoding. Type codes follow the file
// format: 0 empty, 1 null, 2 int16, 3 int32, 4 single, 5 double, 6 currency,
// 7 date, 8 string, 11 boolean, 17 byte.
struct RecVariant {
    enum Type : int16_t {
        Empty = 0,
        Null = 1,
        Int16 = 2,
        Int32 = 3,
        Single = 4,
        Double = 5,
        Currency = 6,
        Date = 7,
        String = 8,
        Boolean = 11,
        Byte = 17
    };
    int16_t type = Empty;
    int64_t intValue = 0; // int16, int32, currency (raw 64-bit), boolean (-1/0), byte
    double realValue = 0.0; // single, double, date
    QString text; // string

    static RecVariant fromString(const QString& s)
    {
        RecVariant v;
        v.type = String;
        v.text = s;
        return v;
    }
    static RecVariant fromInt16(int16_t i)
    {
        RecVariant v;
        v.type = Int16;
        v.intValue = i;
        return v;
    }
    bool isEmpty() const { return type == Empty; }
    // The value as text, the way the program shows a variant in lists.
    QString toDisplayString() const;
    bool operator==(const RecVariant&) const = default;
};

// N strings that are almost always empty, held as one pointer until one of them
// is set: every item carries a dozen such strings, and a page thousands of
// items. Copies share the strings until one of them changes a string.
template <size_t N> class SparseStrings {
public:
    SparseStrings() = default;
    SparseStrings(std::initializer_list<QString> values) { *this = values; }
    SparseStrings& operator=(std::initializer_list<QString> values)
    {
        std::array<QString, N> all;
        size_t i = 0;
        for (const QString& v : values)
            if (i < N)
                all[i++] = v;
        assign(all);
        return *this;
    }

    static constexpr size_t size() { return N; }
    const QString& operator[](size_t i) const
    {
        static const QString none;
        return d_ ? (*d_)[i] : none;
    }
    // A string to change; the strings are made (or unshared) first.
    QString& operator[](size_t i)
    {
        if (!d_)
            d_ = std::make_shared<std::array<QString, N>>();
        else if (d_.use_count() > 1)
            d_ = std::make_shared<std::array<QString, N>>(*d_);
        return (*d_)[i];
    }
    // Takes all N strings at once; nothing is held while they are all empty.
    void assign(const std::array<QString, N>& values)
    {
        bool any = false;
        for (const QString& v : values)
            any = any || !v.isEmpty();
        d_ = any ? std::make_shared<std::array<QString, N>>(values) : nullptr;
    }
    bool operator==(const SparseStrings& o) const
    {
        if (d_ == o.d_)
            return true;
        for (size_t i = 0; i < N; ++i)
            if ((*this)[i] != o[i])
                return false;
        return true;
    }

private:
    std::shared_ptr<std::array<QString, N>> d_;
};

// A dynamic array of variants. The program never allocates one, but a file may
// carry one; it is kept whole so that it is written back as it was read. The
// elements stay in their stored form: an empty variant takes two bytes on disk
// but a RecVariant takes fifty, and a table may claim millions of empty cells.
struct VariantArray {
    struct Dim {
        int32_t count = 0;
        int32_t lowerBound = 0;
        bool operator==(const Dim&) const = default;
    };
    QList<Dim> dims; // empty = never allocated
    QByteArray packedElements; // the elements exactly as the record stores them
    bool operator==(const VariantArray&) const = default;

    // The elements decoded, and replaced (both in record_codec.cpp).
    QList<RecVariant> elements() const;
    void setElements(const QList<RecVariant>& values);
};

// A one-dimensional dynamic array of a plain type (int32, string). Not allocated
// is a state of its own: it is written as zero dimensions.
template <typename T> struct DynArray {
    bool allocated = false;
    int32_t lowerBound = 0;
    QList<T> values;
    bool operator==(const DynArray&) const = default;

    static DynArray of(QList<T> v, int32_t lower = 0)
    {
        DynArray a;
        a.allocated = true;
        a.lowerBound = lower;
        a.values = std::move(v);
        return a;
    }
};

} // namespace ramidoku
