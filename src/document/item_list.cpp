/*
 * Stores and edits the items in runs of 64, where position i lies in run i >> 6 at place i & 63.
 * That holds only while every run but the last is full and no run is empty, so each edit here
 * restores this packing. Writes touch as few runs as they can, since a touched run stops being
 * shared with copies.
 */
#include "document/item_list.h"

#include <algorithm>
#include <utility>

namespace ramidoku {

ItemList::ItemList(const QList<LayoutItem>& items)
{
    reserve(items.size());
    for (const LayoutItem& item : items)
        append(item);
}

ItemList::ItemList(std::initializer_list<LayoutItem> items)
{
    reserve(qsizetype(items.size()));
    for (const LayoutItem& item : items)
        append(item);
}

ItemList::ItemList(qsizetype count, const LayoutItem& value)
{
    reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        append(value);
}

ItemList::Run& ItemList::lastRunWithRoom()
{
    // At 0, 64 or 128 items there is no run with room left, so a new one is opened. size_ is
    // unchanged here; the caller must add the item and count it.
    if ((size_ & (RunLength - 1)) == 0) {
        // Every run but the last is full, so an item's run follows from its number.
        Run run;
        run.reserve(RunLength);
        runs_.append(std::move(run));
    }
    return runs_.last();
}

void ItemList::insert(qsizetype i, const LayoutItem& item)
{
    Q_ASSERT(i >= 0 && i <= size_);
    if (i == size_) {
        append(item);
        return;
    }
    // Each run from the place on takes the item pushed out of the run before it.
    LayoutItem carried = item;
    // Inserting at 70 of 130 items starts at place 6 of run 1; its last item moves to the front of
    // run 2, which has room.
    qsizetype at = i & (RunLength - 1);
    for (qsizetype k = i >> RunShift; k < runs_.size(); ++k, at = 0) {
        Run& run = runs_[k];
        run.insert(at, std::move(carried));
        if (run.size() <= RunLength) {
            ++size_;
            return;
        }
        carried = run.takeLast();
    }
    // Every run was full, so size_ is still a multiple of 64 and append opens a new run.
    append(std::move(carried));
}

void ItemList::remove(qsizetype i, qsizetype n)
{
    Q_ASSERT(i >= 0 && n >= 0 && i + n <= size_);
    if (n <= 0)
        return;
    const qsizetype oldSize = size_;
    if (i + n == oldSize) {
        truncate(i);
        return;
    }
    // The items behind the gap are copied out before truncate drops them, then packed again from i
    // on. Runs wholly before i stay shared.
    QList<LayoutItem> tail;
    tail.reserve(oldSize - i - n);
    for (qsizetype j = i + n; j < oldSize; ++j)
        tail.append(at(j));
    truncate(i);
    for (LayoutItem& item : tail)
        append(std::move(item));
}

void ItemList::truncate(qsizetype n)
{
    Q_ASSERT(n >= 0);
    if (n >= size_)
        return;
    // Rounds up: 70 items need 2 runs, the last cut to 6. For 128 the remainder is 0 and the last
    // run stays full.
    runs_.resize((n + RunLength - 1) >> RunShift);
    if (const qsizetype inLast = n & (RunLength - 1); inLast != 0)
        runs_.last().resize(inLast);
    size_ = n;
}

void ItemList::resize(qsizetype n)
{
    if (n <= size_) {
        truncate(n);
        return;
    }
    reserve(n);
    while (size_ < n) {
        Run& run = lastRunWithRoom();
        // Growing from 60 to 150 adds 4, then 64, then 22 default items.
        const qsizetype add = std::min(n - size_, RunLength - run.size());
        run.resize(run.size() + add);
        size_ += add;
    }
}

ItemList::iterator ItemList::begin()
{
    // Iterators write straight into the runs, so all of them are made this list's own first, even
    // for a loop that only reads.
    for (Run& run : runs_)
        run.detach();
    return iterator(runs_.data(), 0);
}

ItemList::iterator ItemList::end()
{
    for (Run& run : runs_)
        run.detach();
    return iterator(runs_.data(), size_);
}

QList<LayoutItem> ItemList::toList() const
{
    QList<LayoutItem> items;
    items.reserve(size_);
    for (const Run& run : runs_)
        items.append(run);
    return items;
}

bool ItemList::operator==(const ItemList& other) const
{
    // Equal sizes mean equally many runs of equal lengths, so k is valid in both lists.
    if (size_ != other.size_)
        return false;
    for (qsizetype k = 0; k < runs_.size(); ++k) {
        // Runs still shared with a copy hold the same items.
        if (runs_.at(k).constData() != other.runs_.at(k).constData() && runs_.at(k) != other.runs_.at(k))
            return false;
    }
    return true;
}

} // namespace ramidoku
