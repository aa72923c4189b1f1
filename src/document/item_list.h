#pragma once
// The items of a page in drawing order, kept in runs of 64. Copies share the runs
// until one of them changes, and a change copies only the run it touches: an
// undo step that moves one character of a 5,000-item page copies 64 items and
// the short list of runs, not the page.
#include "document/layout_item.h"

#include <QList>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <type_traits>

namespace ramidoku {

class ItemList {
    using Run = QList<LayoutItem>;

public:
    static constexpr int RunShift = 6;
    static constexpr qsizetype RunLength = qsizetype(1) << RunShift;

    using value_type = LayoutItem;
    using size_type = qsizetype;
    using difference_type = qsizetype;
    using reference = LayoutItem&;
    using const_reference = const LayoutItem&;

    template <bool Const> class Iterator {
        using RunPtr = std::conditional_t<Const, const Run*, Run*>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = LayoutItem;
        using difference_type = qsizetype;
        using pointer = std::conditional_t<Const, const LayoutItem*, LayoutItem*>;
        using reference = std::conditional_t<Const, const LayoutItem&, LayoutItem&>;

        Iterator() = default;
        Iterator(RunPtr runs, qsizetype i) : runs_(runs), i_(i) {}
        // A writable position reads as a read-only one.
        operator Iterator<true>() const requires(!Const) { return Iterator<true>(runs_, i_); }

        reference operator*() const
        {
            // Runs behind a writable position were made the list's own by begin().
            if constexpr (Const)
                return runs_[i_ >> RunShift].at(i_ & (RunLength - 1));
            else
                return runs_[i_ >> RunShift].data()[i_ & (RunLength - 1)];
        }
        pointer operator->() const { return &**this; }
        reference operator[](qsizetype n) const { return *(*this + n); }

        Iterator& operator++()
        {
            ++i_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator t = *this;
            ++i_;
            return t;
        }
        Iterator& operator--()
        {
            --i_;
            return *this;
        }
        Iterator operator--(int)
        {
            Iterator t = *this;
            --i_;
            return t;
        }
        Iterator& operator+=(qsizetype n)
        {
            i_ += n;
            return *this;
        }
        Iterator& operator-=(qsizetype n)
        {
            i_ -= n;
            return *this;
        }
        friend Iterator operator+(Iterator a, qsizetype n) { return a += n; }
        friend Iterator operator+(qsizetype n, Iterator a) { return a += n; }
        friend Iterator operator-(Iterator a, qsizetype n) { return a -= n; }
        friend qsizetype operator-(const Iterator& a, const Iterator& b) { return a.i_ - b.i_; }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.i_ <=> b.i_; }

    private:
        RunPtr runs_ = nullptr;
        qsizetype i_ = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    ItemList() = default;
    // Pages are often put together as a plain list first.
    ItemList(const QList<LayoutItem>& items);
    ItemList(std::initializer_list<LayoutItem> items);
    ItemList(qsizetype count, const LayoutItem& value);

    qsizetype size() const { return size_; }
    qsizetype count() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    bool empty() const { return size_ == 0; }

    const LayoutItem& at(qsizetype i) const
    {
        Q_ASSERT(i >= 0 && i < size_);
        return runs_.at(i >> RunShift).at(i & (RunLength - 1));
    }
    const LayoutItem& operator[](qsizetype i) const { return at(i); }
    // Makes the item's run (and the list of runs) this list's own first.
    LayoutItem& operator[](qsizetype i)
    {
        Q_ASSERT(i >= 0 && i < size_);
        return runs_[i >> RunShift][i & (RunLength - 1)];
    }
    const LayoutItem& first() const { return at(0); }
    LayoutItem& first() { return (*this)[0]; }
    const LayoutItem& last() const { return at(size_ - 1); }
    LayoutItem& last() { return (*this)[size_ - 1]; }
    const LayoutItem& front() const { return first(); }
    const LayoutItem& back() const { return last(); }

    void append(const LayoutItem& item)
    {
        lastRunWithRoom().append(item);
        ++size_;
    }
    void append(LayoutItem&& item)
    {
        lastRunWithRoom().append(std::move(item));
        ++size_;
    }
    void push_back(const LayoutItem& item) { append(item); }
    ItemList& operator<<(const LayoutItem& item)
    {
        append(item);
        return *this;
    }
    ItemList& operator+=(const LayoutItem& item)
    {
        append(item);
        return *this;
    }
    void prepend(const LayoutItem& item) { insert(0, item); }
    void insert(qsizetype i, const LayoutItem& item);
    void removeAt(qsizetype i) { remove(i, 1); }
    void remove(qsizetype i, qsizetype n = 1);
    void removeLast() { truncate(size_ - 1); }
    void resize(qsizetype n);
    void truncate(qsizetype n);
    void reserve(qsizetype n) { runs_.reserve((n + RunLength - 1) >> RunShift); }
    void clear()
    {
        runs_.clear();
        size_ = 0;
    }

    const_iterator begin() const { return const_iterator(runs_.constData(), 0); }
    const_iterator end() const { return const_iterator(runs_.constData(), size_); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    iterator begin();
    iterator end();

    QList<LayoutItem> toList() const;

    // Stays the same while neither this list nor a copy sharing it changes, so
    // two states of a page can be told apart without comparing items.
    const void* identity() const { return runs_.constData(); }

    bool operator==(const ItemList& other) const;

private:
    Run& lastRunWithRoom();

    QList<Run> runs_;
    qsizetype size_ = 0;
};

} // namespace ramidoku

Q_DECLARE_TYPEINFO(ramidoku::ItemList, Q_RELOCATABLE_TYPE);
