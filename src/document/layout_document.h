#pragma once
// The one page the program edits: its items in drawing order, its paper and the
// settings records it carries. Items are numbered from 1, as everywhere in the
// program's messages and files.
#include "document/carried_records.h"
#include "document/item_list.h"
#include "document/layout_item.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace ramidoku {

struct LayoutDocument {
    QString VersionText;
    QString Wording;
    // Items(1..ItemCount). Shared between copies until one of them changes, and
    // then only the changed run of items is copied, so an undo step costs little
    // more than the items it changed.
    ItemList Items;
    int32_t PaperIndex = 0;
    int32_t PaperWidthMm = 0;
    int32_t PaperHeightMm = 0;
    int16_t FrameCount = 0;
    PrinterSetup Printer;
    int32_t LayoutAreaHeight = 0;
    EngraveSetup Engrave;
    SealSetup Seal;
    GridSettings Grid;
    int32_t PaperColour = 0xFFFFFF;
    std::array<QString, 6> DocSpare;

    int16_t ItemCount() const { return static_cast<int16_t>(Items.size()); }

    // 1-based access, bounds-checked (throws std::out_of_range).
    const LayoutItem& item(int index) const;
    LayoutItem& item(int index);

    bool operator==(const LayoutDocument&) const = default;
};

} // namespace ramidoku
