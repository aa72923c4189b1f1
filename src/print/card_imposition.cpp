/*
 * Lays copies of a small card out in a grid on a larger sheet, with optional cut lines.
 * imposeCardSheet drives it: it measures the card, switches the document to the sheet's paper,
 * then loops over the settings form, where cardGrid counts the cards and layCardSheet places them.
 * The master stays in the session's backup meanwhile, so each run starts from it and
 * returnToCardMaster can swap it back. Pane widths depend on the document's current paper, so they
 * must be measured before and after the switch.
 */
#include "print/card_imposition.h"

#include "document/document_session.h"

#include "app/init_dialog.h"
#include "canvas/pane_geometry.h"
#include "canvas/text_decorations.h"
#include "charcode/numeric.h"
#include "platform/button_captions.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ramidoku {
namespace {

int16_t toCrop(double v)
{
    // Clamped before the cast, because converting a double outside the int16_t range is undefined:
    // 40000 becomes 32767.
    const double r = std::clamp(roundHalfEven(v), double(INT16_MIN), double(INT16_MAX));
    return static_cast<int16_t>(r);
}

// A margin or gap in layout units; a value that rounds below one unit is none.
int32_t spaceUnits(double mm, double u)
{
    // Negative input also ends up as 0, so a margin or gap cannot pull cards past the sheet's left
    // or top edge.
    const int32_t v = toInt32(mm * u);
    return v < 1 ? 0 : v;
}

// Makes a cut line with no position or length; layCardSheet fills those in for each line it adds.
LayoutItem cutLine(ItemKind kind, CutLineStyle style)
{
    LayoutItem it;
    it.kind = int16_t(kind);
    it.color = 0;
    it.shape.lineColor = 0;
    it.shape.lineWidth = 1;
    it.shape.lineStyle = int16_t(style);
    it.shape.fillStyle = 1;
    it.shape.scale = {100, 100};
    it.selected = 0;
    it.ownerTable = -1;
    return it;
}

// Adds the item held in s.current, so the caller fills that first. On failure the user has already
// been told, and the caller just has to stop.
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
    // Index, width and height come from the same table row and must be set before applyPaper,
    // which reads them from the document.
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

int a4SheetRow(int32_t cardWidthMm, int32_t cardHeightMm)
{
    // An upright card goes on a landscape sheet and a wide one on a portrait sheet: 55 x 91 gives
    // landscape, 91 x 55 portrait. A square card counts as wide.
    return cardWidthMm < cardHeightMm ? kA4LandscapeRow : kA4PortraitRow;
}

QStringList cardSheetSpaceChoices() { return numberSteps(0, 100); }

double CardSheetGeometry::unitsPerMm() const { return 10.0 * sheetPaneWidth / sheetWidthMm; }

double CardSheetGeometry::scale() const
{
    // The sheet's pane units per mm divided by the master's, which turns master coordinates into
    // sheet coordinates. A 91 mm card on a 210 mm sheet, with panes 800 and 500 wide, gives 91 *
    // 500 / (210 * 800), about 0.27.
    return double(cardWidthMm) * sheetPaneWidth / (double(sheetWidthMm) * masterPaneWidth);
}

CardGrid cardGrid(const CardSheetGeometry& g, const CardSheetSettings& st)
{
    // Each card takes its own size plus one gap, and fractions of a millimetre in gaps and margins
    // are dropped. A 91 x 55 card on 210 x 297 with margins of 10 and no gap gives floor(190 / 91)
    // = 2 columns and floor(277 / 55) = 5 rows. Margins wider than the sheet give 0, not a
    // negative count.
    const double across = std::floor(st.gapX) + g.cardWidthMm;
    const double down = std::floor(st.gapY) + g.cardHeightMm;
    if (across <= 0 || down <= 0)
        return {};
    const double n = std::floor((g.sheetWidthMm - std::floor(st.margins[0]) - std::floor(st.margins[2])) / across);
    const double m = std::floor((g.sheetHeightMm - std::floor(st.margins[1]) - std::floor(st.margins[3])) / down);
    return {static_cast<int64_t>(std::max(0.0, n)), static_cast<int64_t>(std::max(0.0, m))};
}

bool sheetTooSmall(const CardSheetGeometry& g)
{
    // Room for two cards in one direction is enough; margins and gaps are not considered yet. A
    // 182 x 257 card on a 297 x 210 sheet is too large, since 210 < 514 and 297 < 364.
    return g.sheetHeightMm < 2 * g.cardHeightMm && g.sheetWidthMm < 2 * g.cardWidthMm;
}

// Copies the master column by column through s.current, then adds the cut lines. The master must
// not be s.doc.Items itself, since that list grows while the master is being read. On false, the
// items added so far stay in the document.
bool layCardSheet(DocumentSession& s, const ItemList& master, const CardSheetGeometry& g,
                  const CardSheetSettings& st, const CardGrid& grid)
{
    const double u = g.unitsPerMm();
    const double k = g.scale();
    const int32_t ML = spaceUnits(st.margins[0], u);
    const int32_t MT = spaceUnits(st.margins[1], u);
    const int32_t GX = spaceUnits(st.gapX, u);
    const int32_t GY = spaceUnits(st.gapY, u);
    // The horizontal measure serves both directions, as the pane keeps the
    // paper's proportions.
    const int32_t CW = toInt32(g.cardWidthMm * u);
    // Both sizes are whole units before they are multiplied, so cards and cut lines share the same
    // pitch and do not drift apart across the sheet.
    const int32_t CH = toInt32(g.cardHeightMm * u);

    // The extra 2 is for the cut lines: n columns have n + 1 vertical lines, m rows m + 1
    // horizontal ones.
    s.doc.Items.reserve(s.doc.Items.size() + grid.copies() * master.size() + grid.columns + grid.rows + 2);
    for (int64_t c = 0; c < grid.columns; ++c) {
        for (int64_t r = 0; r < grid.rows; ++r) {
            for (const LayoutItem& it : master) {
                LayoutItem& b = s.current;
                b = it;
                // Half a gap goes before each card, which puts the cut lines in the middle of the
                // gaps. With CW 2167, GX 48 and ML 238, the second card starts at 2167 + 48 + 24 +
                // 238 = 2477, and the line before it is at 2453; the first card ends at 2429.
                b.x = toInt32((it.x * k + double(c) * CW) + double(c) * GX + GX / 2.0 + ML);
                b.y = toInt32((it.y * k + double(r) * CH) + double(r) * GY + GY / 2.0 + MT);
                b.w = toInt32(it.w * k);
                b.h = toInt32(it.h * k);
                for (int16_t& v : b.shape.crop)
                    v = toCrop(v * k);
                // The master's items may have been selected when they were put aside; the copies
                // must not inherit that.
                b.selected = 0;
                if (!append(s))
                    return false;
            }
        }
    }
    if (!st.cutLines)
        return true;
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

int32_t CardSheetUi::paneWidth(DocumentSession& s)
{
    // Reads the paper from s.doc, so the result is for whichever paper the document has at the
    // moment of the call.
    return headlessPaneSize(s.host().usablePaneHeight(), s.doc.PaperWidthMm, s.doc.PaperHeightMm).width();
}

// Swaps the sheet and the backup, so the sheet is kept in the backup afterwards. In a magnified
// view it only leaves that view, and the documents stay as they are.
void returnToCardMaster(DocumentSession& s)
{
    PageHost& host = s.host();
    if (host.isMagnified()) {
        host.returnToNormalView();
        return;
    }
    // A paper width of 0 marks a backup that holds no page; filling it from the current document
    // keeps the swap from bringing in an empty one.
    if (s.backup.doc.PaperWidthMm == 0)
        s.backup.doc = s.doc;
    s.doc.Wording = s.pane().text();
    std::swap(s.doc, s.backup.doc);
    // The selection list belongs to the page just swapped out, so it is rebuilt from the items'
    // own flags. Item numbers start at 1.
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
    // Tables are refused before the undo step opens and before the pane is cleared, so the master
    // is left in place.
    for (const LayoutItem& it : std::as_const(s.doc.Items)) {
        if (it.is(ItemKind::Table)) {
            s.prompter().confirmBox(QStringLiteral("名刺の原稿に「表」は描画できません。\r\n文章、画像、図形 が使用できます。"),
                                    kCaptionOk, QString());
            return CommandResult::Refused;
        }
    }
    PageHost& host = s.host();
    host.showIdleHint();
    CardSheetGeometry g;
    // Measured while the document still has the card's paper. Size and paper row are noted too,
    // because the backup needs them back once the document has changed to the sheet.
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
    s.Gamen_Clear(1);
    // The master now lives only in the backup, which keeps its own paper.
    s.backup.doc.PaperIndex = masterRow;
    s.backup.doc.PaperWidthMm = g.cardWidthMm;
    s.backup.doc.PaperHeightMm = g.cardHeightMm;

    CommandResult result = CommandResult::Done;
    // Shared way out; it returns `result` as it stands when called, so that must be set first.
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

    // This refers to the backup's list, not to a copy. After returnToCardMaster the same reference
    // names the sheet's items, so the paths that call it must leave the loop without using
    // `master` again.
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
        if (answer.action == CardSheetUi::Action::Confirm)
            break;

        const CardGrid grid = cardGrid(g, answer.settings);
        // The margins and gaps can rule out even one card: a 91 mm card on a 210 mm sheet with
        // side margins of 60 gives floor(90 / 91) = 0 columns.
        if (grid.columns < 1 || grid.rows < 1) {
            returnToCardMaster(s);
            ui.unloadSettings();
            s.prompter().messageBox(QStringLiteral("原稿のサイズが大き過ぎます。"));
            return CommandResult::Refused;
        }
        // Cut lines are not counted: 10 cards of 12 items make 120. Above the limit the command
        // ends with the master restored; above the warning level it goes on once the box is
        // closed.
        const int64_t total = grid.copies() * master.size();
        if (total > kCardSheetItemLimit) {
            s.prompter().messageBox(QStringLiteral("文字数が多過ぎます。原稿をチェックして下さい。"));
            returnToCardMaster(s);
            result = CommandResult::Refused;
            break;
        }
        if (total > kCardSheetItemWarning)
            s.prompter().confirmBox(QStringLiteral("文字数が多く実行時間が長くかかります。"), kCaptionOkHalfWidth, QString());

        // Every "実行" starts again from the master in the backup, not from the
        // sheet shown before.
        s.SelectedItems.clear();
        s.HitList.clear();
        host.clearPane();
        s.doc.Items.clear();
        s.frameCounter = 0;
        s.doc.FrameCount = 0;
        host.showIdleHint();

        // Thousands of copies take longest to paint, so the busy pointer stays
        // until the sheet is on the pane.
        s.prompter().setBusy(true);
        if (!layCardSheet(s, master, g, answer.settings, grid)) {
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
