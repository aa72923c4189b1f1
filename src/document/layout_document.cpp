/*
 * Turns 1-based item numbers into list positions: with 3 items, numbers 1 to 3 reach positions 0
 * to 2, while 0 and 4 throw.
 */
#include "document/layout_document.h"

#include <stdexcept>
#include <string>

namespace ramidoku {

const LayoutItem& LayoutDocument::item(int index) const
{
    if (index < 1 || index > Items.size())
        throw std::out_of_range("item index " + std::to_string(index));
    return Items[index - 1];
}

// Copies a shared run even if the caller only reads.
LayoutItem& LayoutDocument::item(int index)
{
    if (index < 1 || index > Items.size())
        throw std::out_of_range("item index " + std::to_string(index));
    return Items[index - 1];
}

} // namespace ramidoku
