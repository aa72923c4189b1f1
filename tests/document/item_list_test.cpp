/*
 * Checks ItemList against a plain QList given the same edits, and checks how copies share their
 * storage. numbered() puts one integer into an item and numbers() reads it back from either
 * container, so a whole list's order compares as a QList<int>. The sharing tests rely on
 * identity(), which is equal after a copy or const reads and differs once one side is edited.
 */
#include "document/item_list.h"

#include <gtest/gtest.h>

#include <QList>
#include <random>

using namespace ramidoku;

namespace {

LayoutItem numbered(int n)
{
    LayoutItem it;
    it.x = n;
    it.text = QString::number(n);
    return it;
}

QList<int> numbers(const ItemList& items)
{
    QList<int> out;
    for (const LayoutItem& it : items)
        out.append(it.x);
    return out;
}

QList<int> numbers(const QList<LayoutItem>& items)
{
    QList<int> out;
    for (const LayoutItem& it : items)
        out.append(it.x);
    return out;
}

} // namespace

// Random edits of every kind, near and across the run boundaries, against a
// plain list doing the same.
TEST(ItemList, KeepsOrderThroughEditsAcrossRuns)
{
    // The fixed seed draws the same edits on every run, so a failure repeats at the reported step.
    std::mt19937 random(12);
    ItemList items;
    QList<LayoutItem> model;
    int next = 0;
    for (int step = 0; step < 3000; ++step) {
        const int op = int(random() % 8);
        const qsizetype n = model.size();
        // Ranges over 0 to n inclusive: n is a valid place to insert but holds no item, hence the
        // at < n guards below.
        const qsizetype at = n == 0 ? 0 : qsizetype(random() % (n + 1));
        switch (op) {
        case 0:
        case 1:
        case 2:
            items.append(numbered(next));
            // Only the second call advances next, so both lists receive the same number.
            model.append(numbered(next++));
            break;
        case 3:
            items.insert(at, numbered(next));
            model.insert(at, numbered(next++));
            break;
        case 4:
            if (at < n) {
                // Removes 0 to 69 items, clamped to the end: with n = 100 and at = 95, at most 5.
                const qsizetype count = std::min<qsizetype>(n - at, qsizetype(random() % 70));
                items.remove(at, count);
                model.remove(at, count);
            }
            break;
        case 5:
            if (at < n) {
                items[at].x = next;
                model[at].x = next++;
            }
            break;
        case 6: {
            const qsizetype size = qsizetype(random() % 200);
            items.resize(size);
            model.resize(size);
            break;
        }
        case 7:
            items.prepend(numbered(next));
            model.prepend(numbered(next++));
            break;
        }
        ASSERT_EQ(items.size(), model.size()) << "step " << step;
        ASSERT_EQ(numbers(items), numbers(model)) << "step " << step;
    }
    EXPECT_EQ(numbers(items.toList()), numbers(model));
    EXPECT_EQ(ItemList(model), items);
}

TEST(ItemList, ACopyKeepsItsItemsWhenTheOtherChanges)
{
    ItemList page;
    for (int i = 0; i < 1000; ++i)
        page.append(numbered(i));
    const ItemList step = page;
    EXPECT_EQ(step.identity(), page.identity());

    page[700].x = -1;
    page.append(numbered(1000));
    page.removeAt(3);
    for (LayoutItem& it : page)
        it.y = 5;

    EXPECT_NE(step.identity(), page.identity());
    ASSERT_EQ(step.size(), 1000);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(step.at(i).x, i);
        ASSERT_EQ(step.at(i).y, 0);
    }
    // Removing item 3 moved everything after it down by one, so 699 is now at 698 and the -1
    // written at 700 is at 699.
    EXPECT_EQ(page.at(699 - 1).x, 699);
    EXPECT_EQ(page.at(700 - 1).x, -1);
    EXPECT_EQ(page.last().x, 1000);
    EXPECT_FALSE(step == page);
}

TEST(ItemList, ReadingDoesNotUnshare)
{
    ItemList page(300, numbered(1));
    const ItemList step = page;
    int sum = 0;
    for (const LayoutItem& it : std::as_const(page))
        sum += it.x;
    // The const operator[] is needed here, as a writable access may separate the copies. The 300
    // ones plus these two reads give 302.
    sum += std::as_const(page)[250].x + page.at(299).x;
    EXPECT_EQ(sum, 302);
    EXPECT_EQ(step.identity(), page.identity());
}
