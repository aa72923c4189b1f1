/*
 * Fills sheets with copies of tags on an in-memory page and hands each sheet to a print callback.
 * The first tag to arrive settles the paper, the label positions and, without stock, the cell
 * size. Each copy then takes the next label, and a full sheet is flushed only when another copy
 * needs room, so the caller must end with finish() or abandon(). The page, the next label index
 * and the list of tag numbers on the sheet belong together and are reset together.
 */
#include "sheets/tag_sheet.h"

#include "canvas/pane_geometry.h"
#include "document/document_session.h"

#include <utility>

namespace ramidoku {

// The sheet being filled, edited as a page of its own.
struct TagSheetRun::Page {
    explicit Page(Prompter& prompter) : s(prompter, pane, host) {}
    // Declared before the session, which is constructed from references to the pane and the host.
    MemoryTextPane pane;
    PageHost host; // the pane every drawing without a window uses
    DocumentSession s;
};

namespace {

constexpr int32_t kSheetPaneHeight = 640;

CardSheetGeometry cardOn(const CardSheetGeometry& sheet, const LayoutDocument& tag, QSize tagPane)
{
    // Works on a copy, so the run's own geometry keeps the first tag's size, from which the grid
    // is reckoned again for the cut lines.
    CardSheetGeometry g = sheet;
    g.cardWidthMm = tag.PaperWidthMm;
    g.cardHeightMm = tag.PaperHeightMm;
    g.masterPaneWidth = tagPane.width();
    return g;
}

} // namespace

PrinterSetup sheetPrinterSetup(PrinterSetup setup, const LayoutDocument& sheet)
{
    const int32_t w = sheet.PaperWidthMm, h = sheet.PaperHeightMm;
    setup.paperSize = RecVariant::fromInt16(0);
    // The short side always goes in as the width, in tenths of a millimetre, and orientation tells
    // the turn: a 297 x 210 sheet gives 2100, 2970 and 2.
    setup.paperWidth = RecVariant::fromInt16(static_cast<int16_t>(std::min(w, h) * 10));
    setup.paperHeight = RecVariant::fromInt16(static_cast<int16_t>(std::max(w, h) * 10));
    setup.orientation = w > h ? 2 : 1;
    setup.copies = 1;
    return setup;
}

TagSheetRun::TagSheetRun(const TagSheetPlan& plan, const PaperTable& table, Prompter& prompter, PrintSheet printSheet)
    : plan_(plan), table_(table), prompter_(prompter), printSheet_(std::move(printSheet)),
      page_(std::make_unique<Page>(prompter))
{}

// Defined here because the unique_ptr can only delete Page where that type is complete.
TagSheetRun::~TagSheetRun() = default;

bool TagSheetRun::start(const LayoutDocument& tag)
{
    LayoutDocument& doc = page_->s.doc;
    doc.LayoutAreaHeight = kSheetPaneHeight;
    const std::optional<LabelStock>& stock = plan_.settings.stock;
    if (stock) {
        applyStockPaper(doc, table_, *stock);
    } else {
        const int row = plan_.paperRow.value_or(a4SheetRow(tag.PaperWidthMm, tag.PaperHeightMm));
        doc.PaperIndex = static_cast<int16_t>(row);
        doc.PaperWidthMm = table_.row(row).widthMm;
        doc.PaperHeightMm = table_.row(row).heightMm;
    }
    sheet_.sheetWidthMm = doc.PaperWidthMm;
    sheet_.sheetHeightMm = doc.PaperHeightMm;
    sheet_.sheetPaneWidth = headlessPaneSize(kSheetPaneHeight, doc.PaperWidthMm, doc.PaperHeightMm).width();
    sheet_.cardWidthMm = tag.PaperWidthMm;
    sheet_.cardHeightMm = tag.PaperHeightMm;
    if (stock) {
        slots_ = stockLabelSlots(sheet_, *stock);
    } else {
        const CardGrid grid = cardGrid(sheet_, plan_.settings);
        slots_ = gridLabelSlots(sheet_, plan_.settings, grid);
    }
    if (slots_.isEmpty()) {
        error_ = QStringLiteral("原稿のサイズが大き過ぎます。");
        return false;
    }
    // The labels of the first sheet already used; a whole sheet or more used
    // leaves nothing of it, so the tags start on a fresh sheet.
    next_ = plan_.skip > 0 && plan_.skip < slots_.size() ? plan_.skip : 0;
    started_ = true;
    return true;
}

bool TagSheetRun::add(const LayoutDocument& tag, QSize tagPane, int copies, int tagNumber)
{
    // A failed start leaves started_ false, so the next tag tries to set up the sheet afresh.
    if (!started_ && !start(tag))
        return false;
    const std::optional<LabelStock>& stock = plan_.settings.stock;
    // Cells are the first tag's size; labels the stock's.
    const bool fits = stock ? cardFitsStock(*stock, tag.PaperWidthMm, tag.PaperHeightMm)
                            : tag.PaperWidthMm <= sheet_.cardWidthMm && tag.PaperHeightMm <= sheet_.cardHeightMm;
    if (!fits) {
        error_ = QStringLiteral("原稿のサイズが大き過ぎます。");
        return false;
    }
    const CardSheetGeometry g = cardOn(sheet_, tag, tagPane);
    const QPoint offset = stock ? cardOffsetOnLabel(g, *stock) : QPoint();
    // A count of zero or less still places one copy.
    for (int c = 0; c < std::max(1, copies); ++c) {
        // With 10 labels and 12 copies on a fresh sheet, the eleventh copy prints the first sheet
        // and two labels are taken on the next. A failed print does not stop the tag; flush()
        // records it.
        if (next_ >= slots_.size())
            flush();
        if (!placeCardCopy(page_->s, tag.Items, g, slots_[next_] + offset)) {
            error_ = QStringLiteral("配列の作成でエラーが発生しました。");
            return false;
        }
        ++next_;
        used_ = true;
        if (!onSheet_.contains(tagNumber))
            onSheet_.append(tagNumber);
    }
    return true;
}

QList<int> TagSheetRun::takeFailedTags() { return std::exchange(failedTags_, {}); }

bool TagSheetRun::flush()
{
    DocumentSession& s = page_->s;
    bool ok = true;
    if (used_) {
        if (plan_.settings.cutLines) {
            if (plan_.settings.stock)
                layStockCutLines(s, sheet_, *plan_.settings.stock, plan_.settings.lineStyle);
            else
                layGridCutLines(s, sheet_, plan_.settings, cardGrid(sheet_, plan_.settings));
        }
        // The pane has the same fixed height as the one the label positions were reckoned on.
        ok = printSheet_(s.doc, headlessPaneSize(kSheetPaneHeight, s.doc.PaperWidthMm, s.doc.PaperHeightMm));
        ++(ok ? printed_ : failed_);
        // One tag's copies may span several failed sheets, so its number is added only if not yet
        // listed.
        if (!ok)
            for (int t : std::as_const(onSheet_))
                if (!failedTags_.contains(t))
                    failedTags_.append(t);
    }
    // Cleared after a failed print too, so the run goes on with an empty sheet from its first
    // label; the skip applies to the first sheet only.
    onSheet_.clear();
    s.doc.Items.clear();
    next_ = 0;
    used_ = false;
    return ok;
}

// True also when nothing is waiting; failures of earlier sheets show only in the failure count and
// the failed tags.
bool TagSheetRun::finish() { return !used_ || flush(); }

void TagSheetRun::abandon()
{
    if (page_)
        page_->s.doc.Items.clear();
    onSheet_.clear();
    next_ = 0;
    used_ = false;
}

} // namespace ramidoku
