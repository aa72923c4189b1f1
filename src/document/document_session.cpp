/*
 * Carries out changes to the page as a whole: appending an item, clearing, rescaling to another
 * pane height, and stepping through the undo history. The document and the text pane hold the
 * wording separately, so recording a step copies pane text into the document and restoring one
 * copies it back. Anything that replaces the document must then go through showRestored, which
 * drops the old selection before repainting. The host is called only for what is on screen.
 */
#include "document/document_session.h"

#include <algorithm>

#include "charcode/numeric.h"
#include "platform/button_captions.h"

#include <new>

namespace ramidoku {

DocumentSession::DocumentSession(Prompter& prompter, TextPane& pane, PageHost& host)
    : prompter_(prompter), pane_(pane), host_(host)
{
    // The engrave settings go in before the copy, so the backup starts out equal to the document
    // even if no takeBackup has run yet.
    doc.Engrave = engrave;
    backup.doc = doc;
}

void DocumentSession::PutTo_Layout()
{
    try {
        // A table gets the highest number in use plus one, so gaps left by removed tables are not
        // refilled: with tables 1 and 4 present the new one becomes 5. The number is written to
        // the buffer first, because the append below copies it.
        if (current.is(ItemKind::Table)) {
            int16_t highest = 0;
            for (const LayoutItem& it : doc.Items)
                if (it.is(ItemKind::Table) && it.table().tableNo > highest)
                    highest = it.table().tableNo;
            if (highest == 32767)
                throw std::overflow_error("table number");
            current.editTable().tableNo = static_cast<int16_t>(highest + 1);
        }
        // Checked before the append, so that the new item's 1-based index, at most 32767, still
        // fits the int16_t entries of the selection list.
        if (doc.Items.size() >= 32767)
            throw std::overflow_error("item count");
        doc.Items.append(current);
        const int16_t n = doc.ItemCount();
        doc.FrameCount = frameCounter;
        doc.LayoutAreaHeight = host_.usablePaneHeight();
        // An item owned by a table stays unselected; any other joins the selection, where list
        // entry and flag must be set together.
        if (doc.Items.last().ownerTable < 0) {
            if (SelectedItems.size() >= 32767)
                throw std::overflow_error("selection count");
            SelectedItems.append(n);
            doc.Items.last().selected = 1;
        }
    } catch (const std::bad_alloc&) {
        prompter_.messageBox(QStringLiteral("PutTo_Layout() でオーバーフローしました。"));
        throw ProgramEnd("PutTo_Layout overflow");
    } catch (const std::overflow_error&) {
        prompter_.messageBox(QStringLiteral("PutTo_Layout() でオーバーフローしました。"));
        throw ProgramEnd("PutTo_Layout overflow");
    }
}

void DocumentSession::Reset_MojiSel()
{
    // Every item's flag is cleared, also flags a loaded file brought without a
    // list. Only items that carry a flag are written, so an item array shared
    // with undo snapshots stays shared when nothing was selected.
    for (qsizetype i = 0; i < doc.Items.size(); ++i)
        if (std::as_const(doc.Items)[i].selected != 0)
            doc.Items[i].selected = 0;
    SelectedItems.clear();
    HitList.clear();
}

void DocumentSession::takeBackup()
{
    backup.doc = doc;
    backup.wording = pane_.text();
    backup.selStart = 0;
    backup.selLength = 0;
}

void DocumentSession::Gamen_Clear(int16_t allClear)
{
    // Must come first: the backup has to hold the items that are about to be removed.
    takeBackup();
    SelectedItems.clear();
    HitList.clear();
    host_.clearPane();
    doc.Items.clear();
    // Reset by hand, since syncFrameCounter leaves the counter alone on a page without items.
    frameCounter = 0;
    doc.FrameCount = 0;
    if (allClear == 1)
        doc.Seal.sealMode = 0;
    host_.returnToNormalView();
    host_.showIdleHint();
    host_.redrawPage();
}

void DocumentSession::rescaleToPane(int32_t paneHeight)
{
    const int32_t stored = doc.LayoutAreaHeight;
    // A stored height of 0 gives no scale to work from, and it would be the divisor below; the
    // items then stay as they are.
    if (stored == 0 || stored == paneHeight)
        return;
    // With a stored height of 400 and a pane of 600, a length of 100 becomes 60000 / 400 = 150. A
    // product beyond 32 bits wraps round before the division.
    auto scale = [&](int32_t v) {
        // The product is formed in 32-bit arithmetic, as the stored files expect.
        const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(v) * static_cast<uint32_t>(paneHeight));
        return toInt32(double(product) / double(stored));
    };
    // Every length in pane units goes with the boxes: a figure's or outline's
    // line width, a picture's crop frame, and a table's grid, rules and
    // character unit, or the grid no longer meets its text and the crop frame
    // shows another part of the picture.
    const double ratio = double(paneHeight) / double(stored);
    auto scale16 = [&](int16_t v) { return toInt16(std::clamp(v * ratio, -32768.0, 32767.0)); };
    for (LayoutItem& it : doc.Items) {
        it.x = scale(it.x);
        it.y = scale(it.y);
        it.w = scale(it.w);
        it.h = scale(it.h);
        if (it.shape().lineWidth != 0)
            it.editShape().lineWidth = scale(it.shape().lineWidth);
        if (it.is(ItemKind::Picture) && it.shape().crop != std::array<int16_t, 4>{}) {
            std::array<int16_t, 4> crop = it.shape().crop;
            for (int16_t& v : crop)
                v = scale16(v);
            it.editShape().crop = crop;
        }
        if (it.is(ItemKind::Table) && &it.table() != &TableBlock::empty()) {
            TableBlock& t = it.editTable();
            t.colWidth = scale16(t.colWidth);
            t.rowHeight = scale16(t.rowHeight);
            t.lineWidth = scale16(t.lineWidth);
            t.outerLineWidth = scale16(t.outerLineWidth);
            t.fontSize = float(t.fontSize * ratio);
            // Positions from the scaled edges, so neighbouring columns and rows
            // still meet without a gap or an overlap.
            const auto scaleLine = [&](TableLine& l) {
                // Both ends are computed before colPos and rowPos are overwritten. At a ratio of
                // 1.5 a column at 10, 10 wide, ends at 30 and gets width 15; its neighbour at 20
                // starts at 30 too.
                const int16_t colEnd = scale16(int16_t(std::clamp(l.colPos + l.colWidth, -32768, 32767)));
                const int16_t rowEnd = scale16(int16_t(std::clamp(l.rowPos + l.rowHeight, -32768, 32767)));
                l.colPos = scale16(l.colPos);
                l.rowPos = scale16(l.rowPos);
                l.colWidth = toInt16(double(colEnd) - l.colPos);
                l.rowHeight = toInt16(double(rowEnd) - l.rowPos);
            };
            std::for_each(t.columns.begin(), t.columns.end(), scaleLine);
            std::for_each(t.rows.begin(), t.rows.end(), scaleLine);
        }
    }
    // From here on the lengths count as measured in the new height, so a second call with it
    // changes nothing.
    doc.LayoutAreaHeight = paneHeight;
}

void DocumentSession::SaveOp()
{
    try {
        doc.Wording = pane_.text();
        undo.SaveOp(doc);
    } catch (const std::exception&) {
        // Unlike a failure in PutTo_Layout, this one is only reported and the program carries on.
        prompter_.messageBox(QStringLiteral("SaveOp() でオーバーフロー。"));
    }
}

void DocumentSession::showRestored()
{
    Reset_MojiSel();
    host_.closeTablePanel();
    host_.applyPaper(doc);
    host_.setPaperBackground(doc.PaperColour);
    syncFrameCounter();
    host_.redrawPage();
    host_.showIdleHint();
    host_.resetToolState();
}

void DocumentSession::undoStep()
{
    // In the magnified view the command merely returns to the normal view; the history does not
    // move.
    if (host_.isMagnified()) {
        host_.returnToNormalView();
        host_.showIdleHint();
        return;
    }
    if (!undo.canUndo()) {
        prompter_.confirmBox(QStringLiteral("これ以上は戻せません。"), kCaptionOk, QString());
    } else {
        doc = undo.stepBack();
        pane_.setText(doc.Wording);
    }
    // Also reached when there was nothing to undo, so the selection is cleared and the page
    // repainted in that case as well.
    showRestored();
}

void DocumentSession::redoStep()
{
    if (host_.isMagnified()) {
        host_.returnToNormalView();
        host_.showIdleHint();
        return;
    }
    if (!undo.canRedo()) {
        prompter_.confirmBox(QStringLiteral("最新です。"), kCaptionOk, QString());
    } else {
        doc = undo.stepForward();
        pane_.setText(doc.Wording);
    }
    showRestored();
}

void DocumentSession::newLayout()
{
    doc.PaperColour = 0xFFFFFF;
    host_.setPaperBackground(doc.PaperColour);
    Gamen_Clear(0);
    host_.closeTablePanel();
    CurrentDocPath.clear();
    // Recorded after the clearing, so the step holds the empty page, together with the pane's
    // text, which is left untouched.
    SaveOp();
    // Comes last because Gamen_Clear has put up the idle hint.
    host_.clearHint();
}

} // namespace ramidoku
