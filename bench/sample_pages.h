#pragma once
// Large pages for the benchmarks: characters as the text layout leaves them.
#include "document/layout_document.h"

namespace ramidoku::bench {

inline LayoutDocument characterPage(int items)
{
    LayoutDocument d;
    d.VersionText = QStringLiteral("14.00");
    for (int i = 0; i < items; ++i) {
        LayoutItem it;
        it.kind = 0;
        it.text = QString(QChar(0x4E00 + i % 2000));
        it.fontName = QStringLiteral("ＭＳ 明朝");
        it.x = i * 10;
        it.y = i;
        it.w = it.h = 300;
        it.ownerTable = -1;
        it.setLineCountSpec(RecVariant::fromString(QStringLiteral("自動")));
        it.setSizeSpec(RecVariant::fromString(QStringLiteral("自動")));
        d.Items.append(it);
    }
    return d;
}

} // namespace ramidoku::bench
