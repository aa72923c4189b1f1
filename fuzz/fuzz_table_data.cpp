// Table data, as typed or pasted into "表データ" and as a document stores it:
// check and clean it in both delimiter families, then build the table from it on
// a page with automatic sizing, as "表作成" does.
#include "fuzz_gui_entry.h"

#include "canvas/table_builder.h"
#include "document/document_session.h"
#include "support/fake_prompter.h"

namespace ramidoku::fuzz {

void readTableData(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    // The first byte picks the delimiter family; the rest is the text.
    const int16_t family = int16_t(1 + (data[0] & 1));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    testing::FakePrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s{prompter, pane, host};
    ViewState view;
    view.PaneWidthPx = 400;
    view.PaneHeightPx = 600;
    TextSettings settings;

    const TableDataCheck c = checkTableData(text, family, prompter);
    if (c.verdict != TableDataVerdict::Accepted)
        return;
    LayoutItem frame;
    frame.x = 1000;
    frame.y = 1000;
    frame.w = 2000;
    frame.h = 1000;
    const std::optional<int16_t> index
        = createTable(s, frame, TableStyleRecord::defaults(), c.cleaned, family, c.rows, c.columns, view, settings);
    if (index)
        tableExtent(s.doc.item(*index).table());
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_GUI_ENTRY(ramidoku::fuzz::readTableData)
