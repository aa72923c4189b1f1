/*
 * Repeats a small master page over a larger sheet, in a grid worked out from margins and gaps or
 * on the labels of a bought stock, and adds cut lines. imposeCardSheet keeps the master in the
 * session's backup and lays each run from there, until the sheet is confirmed or
 * returnToCardMaster swaps the master back. CardSheetGeometry ties the steps together: it turns
 * millimetres and master units into sheet units, so it must be filled again when the sheet's paper
 * changes. Items are laid by filling s.current and calling append(), whose failure ends the
 * laying.
 */
#include "sheets/card_imposition.h"

#include "document/document_session.h"

#include "app/number_steps.h"
#include "canvas/pane_geometry.h"
#include "canvas/text_decorations.h"
#include "charcode/numeric.h"
#include "platform/button_captions.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ramidoku {
namespace {

// Clamps before the cast, because converting a double outside the int16_t range is undefined. A
// scaled crop of 40000 becomes 32767.
int16_t toCrop(double v)
{
    const double r = std::clamp(roundHalfEven(v), double(INT16_MIN), double(INT16_MAX));
    return static_cast<int16_t>(r);
}

// A margin or gap in layout units; a value that rounds below one unit is none.
int32_t spaceUnits(double mm, double u)
{
    const int32_t v = toInt32(mm * u);
    // Negative input ends up as 0 here too, so a margin or gap cannot pull the cards back over the
    // sheet's edge or over each other.
    return v < 1 ? 0 : v;
}

// The margins, gaps and card of a grid in sheet layout units.
struct GridUnits {
    // Callers unpack this by position with structured bindings, so the order of the fields must
    // match theirs. The right and bottom margins are absent because they affect the number of
    // copies in cardGrid, not where a copy goes.
    int32_t ML, MT, GX, GY, CW, CH;
};

GridUnits gridUnits(const CardSheetGeometry& g, const CardSheetSettings& st)
{
    const double u = g.unitsPerMm();
    // The horizontal measure serves both directions, as the pane keeps the
    // paper's proportions.
    return {spaceUnits(st.margins[0], u), spaceUnits(st.margins[1], u), spaceUnits(st.gapX, u),
            spaceUnits(st.gapY, u),       toInt32(g.cardWidthMm * u),   toInt32(g.cardHeightMm * u)};
}

// A template for the lines and outlines. Callers assign it to s.current and then fill in x, y, w
// and h, which are not set here.
LayoutItem cutLine(ItemKind kind, CutLineStyle style)
{
    LayoutItem it;
    it.kind = int16_t(kind);
    it.color = 0;
    it.editShape().lineColor = 0;
    it.editShape().lineWidth = 1;
    it.editShape().lineStyle = int16_t(style);
    it.editShape().fillStyle = 1;
    it.editShape().scale = {100, 100};
    it.selected = 0;
    it.ownerTable = -1;
    return it;
}

// Lays s.current on the page. The message is shown here and the callers pass false straight up
// without one of their own, so a failure is reported once.
bool append(DocumentSession& s)
{
    if (Tensya_Layout(s))
        return true;
    s.prompter().messageBox(QStringLiteral("配列の作成でエラーが発生しました。"));
    return false;
}

} // namespace

QString cardMasterHint()
{
    return QStringLiteral("① 名刺の原稿を作成して下さい。\r\n文章、画像、図形 を描画できます。\r\n"
                          "作成後に「名刺作成」メニューの「原稿を配列」をクリックして下さい。");
}

void newCardMaster(DocumentSession& s, const PaperTable& table, bool portrait)
{
    // The row and both sizes must be on the document before applyPaper is handed it, so that the
    // pane is set up for the card and not for the page before.
    const int row = portrait ? kPortraitCardRow : kLandscapeCardRow;
    s.doc.PaperIndex = row;
    s.doc.PaperWidthMm = table.row(row).widthMm;
    s.doc.PaperHeightMm = table.row(row).heightMm;
    s.host().applyPaper(s.doc);
    s.Gamen_Clear(1);
    // A new page: saving it must not write over the document it replaced, and
    // the empty card is a step of its own, so undo comes back to it before it
    // goes back to the page before.
    s.CurrentDocPath.clear();
    s.SaveOp();
}

// A 91 × 55 card gets the portrait sheet and a 55 × 91 card the landscape one. A square card
// counts as not portrait and gets the portrait sheet.
int a4SheetRow(int32_t cardWidthMm, int32_t cardHeightMm)
{
    return cardWidthMm < cardHeightMm ? kA4LandscapeRow : kA4PortraitRow;
}

QStringList cardSheetSpaceChoices() { return numberSteps(0, 100); }

// The pane has ten layout units to a pixel: a 210 mm sheet shown 420 pixels wide gives 10 × 420 /
// 210 = 20 units per millimetre. The sheet width must not be 0.
double CardSheetGeometry::unitsPerMm() const { return 10.0 * sheetPaneWidth / sheetWidthMm; }

// Keeps a master item's size in millimetres although the two panes show different scales. A 91 mm
// card on a 910 pixel pane, put on a 210 mm sheet at 420 pixels, gives 91 × 420 / (210 × 910) =
// 0.2, so 1000 master units (10 mm) become 200 sheet units (10 mm at 20 units each). The sheet
// width and the master's pane width must both be set first.
double CardSheetGeometry::scale() const
{
    return double(cardWidthMm) * sheetPaneWidth / (double(sheetWidthMm) * masterPaneWidth);
}

// Counts in whole millimetres, with gaps and margins rounded down. A 91 × 55 card on a 210 × 297
// sheet with margins of 10 and no gaps gives floor(190 / 91) = 2 columns and floor(277 / 55) = 5
// rows. With a gap of 5 across, 190 / 96 leaves one column, since the last copy needs its gap as
// well.
CardGrid cardGrid(const CardSheetGeometry& g, const CardSheetSettings& st)
{
    const double across = std::floor(st.gapX) + g.cardWidthMm;
    const double down = std::floor(st.gapY) + g.cardHeightMm;
    // Guards the divisions below; the empty grid returned has no copies and imposeCardSheet
    // refuses it.
    if (across <= 0 || down <= 0)
        return {};
    // Margins wider than the sheet make the quotient negative, which the max below turns into 0.
    const double n = std::floor((g.sheetWidthMm - std::floor(st.margins[0]) - std::floor(st.margins[2])) / across);
    const double m = std::floor((g.sheetHeightMm - std::floor(st.margins[1]) - std::floor(st.margins[3])) / down);
    return {static_cast<int64_t>(std::max(0.0, n)), static_cast<int64_t>(std::max(0.0, m))};
}

// Both directions must be short for a refusal, so room for two cards one way is enough. A 91 × 55
// card is refused on a 180 × 100 sheet (180 < 182 and 100 < 110) but not on a 182 × 100 one.
bool sheetTooSmall(const CardSheetGeometry& g)
{
    return g.sheetHeightMm < 2 * g.cardHeightMm && g.sheetWidthMm < 2 * g.cardWidthMm;
}

bool layCardSheet(DocumentSession& s, const ItemList& master, const CardSheetGeometry& g, const CardSheetSettings& st,
                  const CardGrid& grid)
{
    const auto [ML, MT, GX, GY, CW, CH] = gridUnits(g, st);

    // Room for all copies plus the cut lines: columns + 1 vertical and rows + 1 horizontal ones.
    s.doc.Items.reserve(s.doc.Items.size() + grid.copies() * master.size() + grid.columns + grid.rows + 2);
    for (int64_t c = 0; c < grid.columns; ++c) {
        for (int64_t r = 0; r < grid.rows; ++r) {
            // Half a gap comes before each copy, which centres it in its cell. With CW = 1820, GX
            // = 100 and ML = 200 the copies start at 250 and 2170. The first ends at 2070, so the
            // cut line at 2120 runs through the middle of the gap.
            const QPointF slot(double(c) * CW + double(c) * GX + GX / 2.0 + ML,
                               double(r) * CH + double(r) * GY + GY / 2.0 + MT);
            if (!placeCardCopy(s, master, g, slot))
                return false;
        }
    }
    return !st.cutLines || layGridCutLines(s, g, st, grid);
}

// Draws one line more than there are cells in each direction, hence the <= in both loops. Two
// columns with CW = 1820, GX = 100 and ML = 200 get lines at 200, 2120 and 4040. The template is
// set once per direction, and each turn overwrites all four position and size fields.
bool layGridCutLines(DocumentSession& s, const CardSheetGeometry& g, const CardSheetSettings& st, const CardGrid& grid)
{
    const auto [ML, MT, GX, GY, CW, CH] = gridUnits(g, st);
    const int64_t n = grid.columns;
    const int64_t m = grid.rows;
    s.current = cutLine(ItemKind::VLine, st.lineStyle);
    for (int64_t i = 0; i <= n; ++i) {
        s.current.x = toInt32(double(i) * CW + ML + double(i) * GX);
        s.current.y = MT;
        s.current.w = 0;
        s.current.h = toInt32(double(m) * CH + double(m) * GY);
        if (!append(s))
            return false;
    }
    s.current = cutLine(ItemKind::HLine, st.lineStyle);
    for (int64_t i = 0; i <= m; ++i) {
        s.current.x = ML;
        s.current.y = toInt32(double(i) * CH + MT + double(i) * GY);
        s.current.w = toInt32(double(n) * CW + double(n) * GX);
        s.current.h = 0;
        if (!append(s))
            return false;
    }
    return true;
}

// Uses the slot formula of layCardSheet, and the two must stay in step. The order differs: here
// the second slot is the next column of the first row, while layCardSheet places its second copy
// in the next row of the first column.
QList<QPoint> gridLabelSlots(const CardSheetGeometry& g, const CardSheetSettings& st, const CardGrid& grid)
{
    const auto [ML, MT, GX, GY, CW, CH] = gridUnits(g, st);
    QList<QPoint> slots;
    for (int64_t r = 0; r < grid.rows; ++r)
        for (int64_t c = 0; c < grid.columns; ++c)
            slots.append(QPoint(toInt32(double(c) * CW + double(c) * GX + GX / 2.0 + ML),
                                toInt32(double(r) * CH + double(r) * GY + GY / 2.0 + MT)));
    return slots;
}

// The first row in table order that matches wins. Width is compared with width, so a 297 × 210
// sheet does not match a 210 × 297 row. A width of 210.4 mm matches 210, while 210.6 does not.
int stockPaperRow(const PaperTable& table, const LabelStock& stock)
{
    for (int row = 0; row < PaperTable::Listed; ++row) {
        const PaperRow& r = table.row(row);
        if (!PaperTable::isUserRow(row) && std::abs(r.widthMm - stock.paperWidthMm) <= 0.5
            && std::abs(r.heightMm - stock.paperHeightMm) <= 0.5)
            return row;
    }
    return PaperTable::FirstUserRow;
}

void applyStockPaper(LayoutDocument& doc, const PaperTable& table, const LabelStock& stock)
{
    doc.PaperIndex = static_cast<int16_t>(stockPaperRow(table, stock));
    // The size comes from the stock and not from the row found, so it also holds when
    // stockPaperRow falls back to the free-size row.
    doc.PaperWidthMm = toInt32(stock.paperWidthMm);
    doc.PaperHeightMm = toInt32(stock.paperHeightMm);
}

// The card is not turned to make it fit: 55 × 91 fails on a 91 × 55 label. A 91 mm card still
// passes on a label 90.5 mm wide.
bool cardFitsStock(const LabelStock& stock, double cardWidthMm, double cardHeightMm)
{
    return cardWidthMm <= stock.labelWidthMm + 0.5 && cardHeightMm <= stock.labelHeightMm + 0.5;
}

QList<QPoint> stockLabelSlots(const CardSheetGeometry& g, const LabelStock& stock)
{
    const double u = g.unitsPerMm();
    QList<QPoint> slots;
    for (const QPointF& o : stock.labelOrigins())
        slots.append(QPoint(toInt32(o.x() * u), toInt32(o.y() * u)));
    return slots;
}

// A label of 95 mm and a card of 91 mm leave 2 mm on each side, or 40 units at 20 per millimetre.
// The offset turns slightly negative for a card that cardFitsStock let through although it is a
// little larger than the label.
QPoint cardOffsetOnLabel(const CardSheetGeometry& g, const LabelStock& stock)
{
    const double u = g.unitsPerMm();
    return QPoint(toInt32((stock.labelWidthMm - g.cardWidthMm) / 2 * u),
                  toInt32((stock.labelHeightMm - g.cardHeightMm) / 2 * u));
}

// Each item is copied whole into s.current, then its place, size and crop are scaled. `master`
// must not be the page's own list, because the page grows while this loop walks it. With a scale
// of 0.2 and a slot at 250, an item at x = 1000 lands at 450.
bool placeCardCopy(DocumentSession& s, const ItemList& master, const CardSheetGeometry& g, QPointF slot)
{
    const double k = g.scale();
    for (const LayoutItem& it : master) {
        LayoutItem& b = s.current;
        b = it;
        b.x = toInt32(it.x * k + slot.x());
        b.y = toInt32(it.y * k + slot.y());
        b.w = toInt32(it.w * k);
        b.h = toInt32(it.h * k);
        // An all-zero crop stays zero at any scale, so editShape() is left uncalled for it.
        if (b.shape().crop != std::array<int16_t, 4>{})
            for (int16_t& v : b.editShape().crop)
                v = toCrop(v * k);
        // A selection in the master must not show up in the copies.
        b.selected = 0;
        if (!append(s))
            return false;
    }
    return true;
}

bool layStockCutLines(DocumentSession& s, const CardSheetGeometry& g, const LabelStock& stock, CutLineStyle style)
{
    const double u = g.unitsPerMm();
    // Labels that touch share an edge: it is drawn once.
    auto addOnce = [](QList<double>& at, double v) {
        for (double a : std::as_const(at))
            if (std::abs(a - v) < 0.05)
                return;
        at.append(v);
    };
    // Edges are collected per layout, so sharing is found among the labels of one layout. Two 91
    // mm labels with x0 = 14 and dx = 91 have edges at 14, 105, 105 and 196, which makes three
    // lines. With dx = 95 no edges meet and there are four.
    for (const StockLayout& l : stock.layouts) {
        QList<double> xs, ys;
        for (int i = 0; i < l.nx; ++i) {
            addOnce(xs, l.x0 + i * l.dx);
            addOnce(xs, l.x0 + i * l.dx + stock.labelWidthMm);
        }
        for (int j = 0; j < l.ny; ++j) {
            addOnce(ys, l.y0 + j * l.dy);
            addOnce(ys, l.y0 + j * l.dy + stock.labelHeightMm);
        }
        // The lines span the whole block from the first label to the far edge of the last, and so
        // cross the gaps between labels.
        const double left = l.x0, right = l.x0 + (l.nx - 1) * l.dx + stock.labelWidthMm;
        const double top = l.y0, bottom = l.y0 + (l.ny - 1) * l.dy + stock.labelHeightMm;
        s.current = cutLine(ItemKind::VLine, style);
        for (double x : std::as_const(xs)) {
            s.current.x = toInt32(x * u);
            s.current.y = toInt32(top * u);
            s.current.w = 0;
            s.current.h = toInt32((bottom - top) * u);
            if (!append(s))
                return false;
        }
        s.current = cutLine(ItemKind::HLine, style);
        for (double y : std::as_const(ys)) {
            s.current.x = toInt32(left * u);
            s.current.y = toInt32(y * u);
            s.current.w = toInt32((right - left) * u);
            s.current.h = 0;
            if (!append(s))
                return false;
        }
    }
    return true;
}

// settings.stock must hold a value, as it is dereferenced without a test. All labels have one
// size, so a single centring offset serves every slot.
bool layStockSheet(DocumentSession& s, const ItemList& master, const CardSheetGeometry& g,
                   const CardSheetSettings& settings)
{
    const LabelStock& stock = *settings.stock;
    const QPoint offset = cardOffsetOnLabel(g, stock);
    const QList<QPoint> slots = stockLabelSlots(g, stock);
    s.doc.Items.reserve(s.doc.Items.size() + slots.size() * master.size());
    for (const QPoint& slot : slots)
        if (!placeCardCopy(s, master, g, slot + offset))
            return false;
    return !settings.cutLines || layStockCutLines(s, g, stock, settings.lineStyle);
}

bool layStockAlignmentPage(DocumentSession& s, const CardSheetGeometry& g, const LabelStock& stock)
{
    const double u = g.unitsPerMm();
    // Arms of 5 mm each way, shorter on a label too small for them.
    const double arm = std::min({5.0, stock.labelWidthMm / 4, stock.labelHeightMm / 4});
    for (const QPointF& o : stock.labelOrigins()) {
        s.current = cutLine(ItemKind::Rectangle, CutLineStyle::Solid);
        s.current.x = toInt32(o.x() * u);
        s.current.y = toInt32(o.y() * u);
        s.current.w = toInt32(stock.labelWidthMm * u);
        s.current.h = toInt32(stock.labelHeightMm * u);
        if (!append(s))
            return false;
        const double cx = o.x() + stock.labelWidthMm / 2, cy = o.y() + stock.labelHeightMm / 2;
        s.current = cutLine(ItemKind::HLine, CutLineStyle::Solid);
        s.current.x = toInt32((cx - arm) * u);
        s.current.y = toInt32(cy * u);
        s.current.w = toInt32(2 * arm * u);
        s.current.h = 0;
        if (!append(s))
            return false;
        s.current = cutLine(ItemKind::VLine, CutLineStyle::Solid);
        s.current.x = toInt32(cx * u);
        s.current.y = toInt32((cy - arm) * u);
        s.current.w = 0;
        s.current.h = toInt32(2 * arm * u);
        if (!append(s))
            return false;
    }
    return true;
}

bool makeStockAlignmentPage(DocumentSession& s, const PaperTable& table, const LabelStock& stock,
                            const std::function<int32_t(DocumentSession&)>& paneWidth)
{
    UndoStep undoStep(s);
    s.host().clearPane();
    s.Gamen_Clear(1);
    applyStockPaper(s.doc, table, stock);
    s.host().applyPaper(s.doc);
    // The card's fields stay 0 because the alignment page uses unitsPerMm() alone; scale() would
    // have no master pane width to divide by.
    CardSheetGeometry g;
    g.sheetWidthMm = s.doc.PaperWidthMm;
    g.sheetHeightMm = s.doc.PaperHeightMm;
    // Must follow applyPaper, since the callback gives the width of the pane as it stands for the
    // stock's paper.
    g.sheetPaneWidth = paneWidth(s);
    const bool laid = layStockAlignmentPage(s, g, stock);
    // Committed whether or not all items were laid, so a partly laid page can be undone as well.
    undoStep.commit();
    return laid;
}

void moveSheetItems(LayoutDocument& doc, double unitsPerMm, double acrossMm, double downMm)
{
    // The shift is rounded once, so all items move by the same amount and keep their distances:
    // 1.5 mm at 20 units per millimetre is 30 units. Negative values move left and up.
    const int32_t dx = toInt32(acrossMm * unitsPerMm), dy = toInt32(downMm * unitsPerMm);
    for (LayoutItem& it : doc.Items) {
        it.x = toInt32(double(it.x) + dx);
        it.y = toInt32(double(it.y) + dy);
    }
}

int32_t CardSheetUi::paneWidth(DocumentSession& s)
{
    return headlessPaneSize(s.host().usablePaneHeight(), s.doc.PaperWidthMm, s.doc.PaperHeightMm).width();
}

// Exchanges the page and the backup, so a second call would bring the sheet back; imposeCardSheet
// leaves its loop or returns after each call. In a magnified view it goes back to the normal view
// and exchanges nothing.
void returnToCardMaster(DocumentSession& s)
{
    PageHost& host = s.host();
    if (host.isMagnified()) {
        host.returnToNormalView();
        return;
    }
    // A paper width of 0 marks a backup without a page. Copying the current document into it first
    // lets the exchange below bring back the same page instead of an empty one.
    if (s.backup.doc.PaperWidthMm == 0)
        s.backup.doc = s.doc;
    // The pane's text has to go into the document before the exchange, or it would be lost to the
    // page that is leaving.
    s.doc.Wording = s.pane().text();
    std::swap(s.doc, s.backup.doc);
    // The list still holds the sheet's item numbers, so it is rebuilt from the selected flags of
    // the returned items, counted from 1.
    s.SelectedItems.clear();
    for (int i = 1; i <= s.doc.ItemCount(); ++i)
        if (s.doc.item(i).selected == 1)
            s.SelectedItems.append(int16_t(i));
    s.pane().setSelection(s.backup.selStart, s.backup.selLength);
    if (s.backup.selLength > 0)
        host.showIdleHint();
    // Re-applying the paper also sizes the pane for it, so one call serves both
    // the paper row and the pane whether or not the sizes differ.
    host.applyPaper(s.doc);
    s.syncFrameCounter();
    host.redrawPage();
}

CommandResult imposeCardSheet(DocumentSession& s, CardSheetUi& ui, const PaperTable& table)
{
    const CardSheetUi::SheetAnswer sheet = ui.askSheet();
    if (sheet == CardSheetUi::SheetAnswer::Cancel)
        return CommandResult::Cancelled;
    s.pane().setSelection(s.pane().selectionStart(), 0);
    s.Reset_MojiSel();
    // Tables are refused before the undo step starts and the page is cleared, so the master stays
    // as it is.
    for (const LayoutItem& it : std::as_const(s.doc.Items)) {
        if (it.is(ItemKind::Table)) {
            s.prompter().confirmBox(
                QStringLiteral("名刺の原稿に「表」は描画できません。\r\n文章、画像、図形 が使用できます。"), kCaptionOk,
                QString());
            return CommandResult::Refused;
        }
    }
    PageHost& host = s.host();
    host.showIdleHint();
    CardSheetGeometry g;
    // The master's pane width has to be read while the card's paper is still in place; scale()
    // depends on it.
    g.masterPaneWidth = ui.paneWidth(s);
    g.cardWidthMm = s.doc.PaperWidthMm;
    g.cardHeightMm = s.doc.PaperHeightMm;
    const int masterRow = s.doc.PaperIndex;

    UndoStep undoStep(s);
    host.clearPane();
    bool paperChosen = true;
    if (sheet == CardSheetUi::SheetAnswer::A4) {
        const int row = a4SheetRow(g.cardWidthMm, g.cardHeightMm);
        s.doc.PaperIndex = row;
        s.doc.PaperWidthMm = table.row(row).widthMm;
        s.doc.PaperHeightMm = table.row(row).heightMm;
    } else {
        paperChosen = ui.choosePaper(s);
    }
    host.applyPaper(s.doc);
    g.sheetPaneWidth = ui.paneWidth(s);
    g.sheetWidthMm = s.doc.PaperWidthMm;
    g.sheetHeightMm = s.doc.PaperHeightMm;
    // s.doc already carries the sheet's paper at this point, so the master's row and size, noted
    // earlier, are written to the backup afterwards.
    s.Gamen_Clear(1);
    // The master now lives only in the backup, which keeps its own paper.
    s.backup.doc.PaperIndex = masterRow;
    s.backup.doc.PaperWidthMm = g.cardWidthMm;
    s.backup.doc.PaperHeightMm = g.cardHeightMm;

    CommandResult result = CommandResult::Done;
    // The shared way out. It captures `result` by reference, so the value must be set before the
    // call, and it turns off the busy pointer that a failed run leaves on.
    auto finish = [&] {
        ui.unloadSettings();
        s.prompter().setBusy(false);
        host.showIdleHint();
        undoStep.commit();
        return result;
    };
    if (!paperChosen) {
        returnToCardMaster(s);
        result = CommandResult::Cancelled;
        return finish();
    }
    if (sheetTooSmall(g)) {
        s.prompter().confirmBox(QStringLiteral("原稿サイズが大きすぎます。"), kCaptionOkHalfWidth, QString());
        returnToCardMaster(s);
        result = CommandResult::Refused;
        return finish();
    }

    // A reference into the backup: after returnToCardMaster it names the sheet's items, so it must
    // not be read as the master from then on.
    const ItemList& master = s.backup.doc.Items;
    bool resultShown = false;
    for (;;) {
        const CardSheetUi::Answer answer = ui.showSettings(resultShown);
        host.clearHint();
        if (answer.action == CardSheetUi::Action::Cancel) {
            returnToCardMaster(s);
            result = CommandResult::Cancelled;
            break;
        }
        // Confirming keeps the sheet of the last run; settings changed since then are not laid.
        if (answer.action == CardSheetUi::Action::Confirm)
            break;

        const std::optional<LabelStock>& stock = answer.settings.stock;
        if (stock) {
            applyStockPaper(s.doc, table, *stock);
            host.applyPaper(s.doc);
            g.sheetPaneWidth = ui.paneWidth(s);
            g.sheetWidthMm = s.doc.PaperWidthMm;
            g.sheetHeightMm = s.doc.PaperHeightMm;
        }
        // Stock counts as one row with a column per label, so copies() and the checks below work
        // for both kinds of sheet.
        const CardGrid grid = stock ? CardGrid{stock->count(), 1} : cardGrid(g, answer.settings);
        if (grid.columns < 1 || grid.rows < 1 || (stock && !cardFitsStock(*stock, g.cardWidthMm, g.cardHeightMm))) {
            returnToCardMaster(s);
            ui.unloadSettings();
            s.prompter().messageBox(QStringLiteral("原稿のサイズが大き過ぎます。"));
            return CommandResult::Refused;
        }
        // Cut lines are not counted. Ten copies of 1000 items make exactly 10000 and pass, while
        // 1001 items make 10010 and are refused. Above 3000 the box informs and the run goes on
        // whatever the answer.
        const int64_t total = grid.copies() * master.size();
        if (total > kCardSheetItemLimit) {
            s.prompter().messageBox(QStringLiteral("文字数が多過ぎます。原稿をチェックして下さい。"));
            returnToCardMaster(s);
            result = CommandResult::Refused;
            break;
        }
        if (total > kCardSheetItemWarning)
            s.prompter().confirmBox(QStringLiteral("文字数が多く実行時間が長くかかります。"), kCaptionOkHalfWidth,
                                    QString());

        // Every "実行" starts again from the master in the backup, not from the
        // sheet shown before.
        s.SelectedItems.clear();
        s.HitList.clear();
        host.clearPane();
        s.doc.Items.clear();
        // Both frame counts restart with the emptied page, so a second run does not carry on from
        // the first.
        s.frameCounter = 0;
        s.doc.FrameCount = 0;
        host.showIdleHint();

        // Thousands of copies take longest to paint, so the busy pointer stays
        // until the sheet is on the pane.
        s.prompter().setBusy(true);
        const bool laid
            = stock ? layStockSheet(s, master, g, answer.settings) : layCardSheet(s, master, g, answer.settings, grid);
        // The items laid so far stay on the page and the master is not put back.
        if (!laid) {
            result = CommandResult::Refused;
            break;
        }
        host.redrawPage();
        s.prompter().setBusy(false);
        resultShown = true;
    }
    return finish();
}

} // namespace ramidoku
