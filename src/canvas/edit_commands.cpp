/*
 * Applies the edit panel's commands to the session's document. Items are addressed by numbers
 * counted from 1, and SelectedItems holds such numbers, so a command that removes or reorders
 * items must also clear or rewrite that list. cmdEdit works on a copy of the document and hands it
 * over only when no item fails the page check, then has a moved or widened table rebuilt.
 * turnTextBlock gathers the characters' wording and passes it to replaceTextBlock, which takes the
 * old items out and has BlockLayout set new ones in their bounds. Item coordinates are tenths of a
 * pane pixel.
 */
#include "canvas/edit_commands.h"

#include "document/document_session.h"

#include "canvas/edit_hints.h"
#include "canvas/picture_files.h"
#include "canvas/table_builder.h"
#include "charcode/numeric.h"
#include "document/code_item.h"
#include "platform/button_captions.h"
#include "text/block_layout.h"
#include "text/template_frames.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace ramidoku {
namespace {

// The start values are inverted so that the first item replaces all four. With an empty selection
// they would stay inverted, so both callers return early when nothing is selected.
struct Bounds {
    int32_t leastX = INT32_MAX, leastY = INT32_MAX, greatestRight = INT32_MIN, greatestBottom = INT32_MIN;
};

Bounds selectionBounds(const LayoutDocument& doc, const QList<int16_t>& sel)
{
    Bounds b;
    for (int16_t i : sel) {
        const LayoutItem& it = doc.item(i);
        b.leastX = std::min(b.leastX, it.x);
        b.leastY = std::min(b.leastY, it.y);
        b.greatestRight = std::max(b.greatestRight, it.x + it.w);
        b.greatestBottom = std::max(b.greatestBottom, it.y + it.h);
    }
    return b;
}

// Picks the items besides characters that cmdEdit checks against the page after an Up or Left
// step. Kinds from 13 up pass by number alone, so a new kind in that range is checked too.
bool isFigureOrFrame(const LayoutItem& it)
{
    return isFigureKind(it.kind) || it.is(ItemKind::TextFrame) || it.kind >= 13;
}

// The page check: the frame must stay on the page. Returns the message of the
// first edge it passes.
std::optional<QString> offPage(const LayoutItem& it, const ViewState& view)
{
    // Item units are tenths of a pixel, hence the divisions below: on a pane 600 pixels high, y
    // 5900 with h 110 ends at 601 and is refused, while h 100 ends at 600 and passes.
    if (it.y <= 0)
        return QStringLiteral("上端が画面からはみ出します。");
    if ((it.y + it.h) / 10.0 > view.PaneHeightPx)
        return QStringLiteral("下端が画面からはみ出します。");
    if (it.x < 1)
        return QStringLiteral("左端が画面からはみ出します。");
    if ((it.x + it.w) / 10.0 > view.PaneWidthPx)
        return QStringLiteral("右端が画面からはみ出します。");
    return std::nullopt;
}

// Scales one character about the corner its block starts from: top left for horizontal text, top
// right for vertical. `b` must be the bounds from before the command, since every character has to
// move relative to the same fixed edges.
void scaleText(LayoutItem& it, int step, const Bounds& b)
{
    const double f = step / 1000.0;
    const int32_t oldW = it.w;
    // The growth comes from the width and is added to both sides, so a square cell stays square.
    // With step 100 a character of 200 by 200 becomes 220 by 220.
    const int32_t grow = toInt32(f * it.w);
    const int32_t newW = std::max(2, it.w + grow);
    const int32_t newH = std::max(2, it.h + grow);
    // Vertical text scales the right edge's distance and then steps back by the new width. With
    // step 100 and the block's right edge at 3000, a character at x 2000, 200 wide, has its right
    // edge moved from 2200 to 2120 and starts at 1900.
    if (it.vertical == 1)
        it.x = toInt32(f * ((it.x + oldW) - b.greatestRight) + (it.x + oldW)) - newW;
    else
        it.x = toInt32(f * (it.x - b.leastX) + it.x);
    it.y = toInt32(f * (it.y - b.leastY) + it.y);
    it.w = newW;
    it.h = newH;
}

// A stored scale of 0 means none was set for this direction, and drawMode stands in for it.
// `which` is 0 for the width and 1 for the height.
int scaleValue(const LayoutItem& it, int which)
{
    const int v = it.shape().scale[which];
    return v == 0 ? it.shape().drawMode : v;
}

// A picture grows on both sides, then takes its image's proportions back, and
// its crop frame follows.
void resizePicture(LayoutItem& it, int step)
{
    const int32_t oldW = it.w, oldH = it.h;
    it.w = std::max(100, it.w + 2 * step);
    it.h = std::max(100, it.h + 2 * step);
    // The longer side is kept and the other computed from the image, the width being kept when
    // both are equal: a 400 by 300 image in a 1200 by 1200 frame ends at 1200 by 900. When the
    // file's size cannot be had, the frame keeps the sides it was grown to.
    if (const std::optional<QSize> image = pictureFileSize(resolvePicturePath(it.text.trimmed()))) {
        if (std::abs(it.w) < std::abs(it.h))
            it.w = toInt32(double(image->width()) * it.h / image->height());
        else
            it.h = toInt32(double(image->height()) * it.w / image->width());
    }
    // The crop extent is in whole pixels while the sides are in tenths, and 2 pixels are held
    // back: scale 100 on a width of 1200 gives 118. It needs the final sides, so it follows the
    // proportion step.
    it.editShape().crop[2] = int16_t(toInt32(scaleValue(it, 0) / 100.0 / 10.0 * it.w - 2));
    it.editShape().crop[3] = int16_t(toInt32(scaleValue(it, 1) / 100.0 / 10.0 * it.h - 2));
    // The crop offset keeps its relative place by growing in the ratio of new to old side. A side
    // that was 0 has no ratio, so its offset is left alone.
    if (oldW != 0)
        it.editShape().crop[0] = int16_t(toInt32(double(it.shape().crop[0]) * it.w / oldW));
    if (oldH != 0)
        it.editShape().crop[1] = int16_t(toInt32(double(it.shape().crop[1]) * it.h / oldH));
}

// Crop frame size (vertical: height) of a clipped picture.
void cropSize(LayoutItem& it, int step, bool vertical)
{
    if (it.shape().clipShape == 0)
        return;
    // Ten step units are one percentage point, so the clamp limits a click to 10 points however
    // large the step option and modifier keys make it.
    step = std::clamp(step, -100, 100);
    const int which = vertical ? 1 : 0;
    const int scale = std::min(100, toInt32(step / 10.0 + scaleValue(it, which)));
    const int32_t side = vertical ? it.h : it.w;
    int extent = toInt32(scale / 100.0 / 10.0 * side - 2);
    // A frame under 3 pixels is refused before anything is written, so the old scale and extent
    // stay together.
    if (extent < 3)
        return;
    const int offset = it.shape().crop[which];
    const double size = side / 10.0;
    // A frame that would pass the picture's far edge is shortened, not moved. On a side of 2000
    // (200 pixels) with offset 100, an extent of 118 is cut to 99.
    if (offset + extent + 1 > size)
        extent = toInt32(size - offset - 1);
    it.editShape().scale[which] = int16_t(scale);
    it.editShape().crop[2 + which] = int16_t(extent);
}

// Moves the crop frame by a tenth of the step, in pixels. A positive step lowers the offset,
// towards the top or left. The offset is held at 0 first and then at the far edge: at 100 percent
// of a 200 pixel side the extent is 198, so the frame can shift by one pixel at most.
void cropMove(LayoutItem& it, int step, bool vertical)
{
    if (it.shape().clipShape == 0)
        return;
    const int which = vertical ? 1 : 0;
    int offset = toInt32(it.shape().crop[which] - step / 10.0);
    if (offset < 0)
        offset = 0;
    const int extent = it.shape().crop[2 + which];
    const double size = (vertical ? it.h : it.w) / 10.0;
    if (offset + extent + 1 > size)
        offset = toInt32(size - extent - 1);
    it.editShape().crop[which] = int16_t(offset);
}

} // namespace

// Shift and Ctrl multiply together: option 2 at view scale 2 gives 40 / 2 = 20, 80 with Shift and
// 640 with both. An option outside 0 to 5 takes the nearest end of the table.
int editStep(int stepOption, const ViewState& view, const EditModifiers& mods)
{
    static const int bases[] = {10, 20, 40, 80, 160, 640};
    const int base = bases[std::clamp(stepOption, 0, 5)];
    int step = toInt32(base / double(view.ViewScale));
    if (mods.shift)
        step *= 4;
    if (mods.ctrl)
        step *= 8;
    // The minimum is applied before the sign, so the right button also moves by at least one unit.
    if (step < 1)
        step = 1;
    return mods.button == MouseButton::Right ? -step : step;
}

// Runs one click of a panel button over the whole selection as a single undo step. The busy state
// is lifted before every message and on every way out after it was set, so a new early return has
// to lift it too.
bool cmdEdit(DocumentSession& s, const ViewState& view, int index, int stepOption, const EditModifiers& mods,
             const TextSettings& text)
{
    Prompter& ask = s.prompter();
    if (s.SelectedItems.isEmpty())
        return false;
    ask.setBusy(true);
    int tables = 0, pictures = 0;
    for (int16_t i : s.SelectedItems) {
        tables += s.doc.item(i).is(ItemKind::Table);
        pictures += isPlainPicture(s.doc.item(i));
    }
    if (tables >= 2 || pictures >= 2) {
        ask.setBusy(false);
        ask.confirmBox(tables >= 2 ? QStringLiteral("複数の表が選択されています。")
                                   : QStringLiteral("複数の画像が選択されています。"),
                       kCaptionOk, QString());
        return false;
    }
    UndoStep undoStep(s);
    const int step = editStep(stepOption, view, mods);
    // Edits go to a copy, so an exception halfway through leaves the session's document as it was.
    LayoutDocument work = s.doc;
    bool tableMoved = false, tableResized = false;
    try {
        // Taken once before the loop, because items changed earlier in it would otherwise shift
        // the anchor for later ones.
        const Bounds b = selectionBounds(work, s.SelectedItems);
        bool firstTable = true;
        for (int16_t i : s.SelectedItems) {
            LayoutItem& it = work.item(i);
            // Table cells are not edited one by one; they get their places when the table is
            // rebuilt after the loop.
            if (it.ownerTable >= 0)
                continue;
            const ItemKind kind = it.itemKind();
            bool check = false;
            switch (EditButton(index)) {
            case EditButton::Size:
                if (kind == ItemKind::Char) {
                    scaleText(it, step, b);
                    check = true;
                } else if (kind == ItemKind::Picture) {
                    resizePicture(it, step);
                } else if (kind == ItemKind::Table) {
                    if (firstTable) {
                        // A table takes only a new width here, and tableResized tells the rebuild
                        // that it changed.
                        it.w = std::max(100, it.w + step);
                        tableResized = true;
                    }
                    firstTable = false;
                } else {
                    it.w = std::max(50, it.w + step);
                    it.h = std::max(50, it.h + step);
                }
                break;
            case EditButton::Up:
                // A right click gives a negative step, so the same button moves the item down.
                it.y -= step;
                tableMoved = tableMoved || kind == ItemKind::Table;
                check = kind == ItemKind::Char || isFigureOrFrame(it);
                break;
            case EditButton::Left:
                it.x -= step;
                tableMoved = tableMoved || kind == ItemKind::Table;
                check = kind == ItemKind::Char || isFigureOrFrame(it);
                break;
            case EditButton::CharSpacing:
                if (kind == ItemKind::Char) {
                    // Spacing widens each character's distance from the block's start and leaves
                    // its size alone. With step 80 and the block starting at 1000, characters at
                    // 1000, 1200 and 1400 go to 1000, 1216 and 1432.
                    if (it.vertical == 1)
                        it.y = toInt32(step / 1000.0 * (it.y - b.leastY) + it.y);
                    else
                        it.x = toInt32(step / 1000.0 * (it.x - b.leastX) + it.x);
                    check = true;
                }
                break;
            case EditButton::LineSpacing:
                if (kind == ItemKind::Char) {
                    // Vertical lines run from right to left, so the distance is measured between
                    // right edges: the rightmost line stays and a positive step pushes the others
                    // left.
                    if (it.vertical == 1)
                        it.x = toInt32(step / 1000.0 * ((it.x + it.w) - b.greatestRight) + it.x);
                    else
                        it.y = toInt32(step / 1000.0 * (it.y - b.leastY) + it.y);
                    check = true;
                }
                break;
            case EditButton::CropHeight:
            case EditButton::CropWidth:
                if (kind == ItemKind::Picture)
                    cropSize(it, step, EditButton(index) == EditButton::CropHeight);
                break;
            case EditButton::CropUpDown:
            case EditButton::CropLeftRight:
                if (kind == ItemKind::Picture)
                    cropMove(it, step, EditButton(index) == EditButton::CropUpDown);
                break;
            default:
                break;
            }
            if (check) {
                if (const auto why = offPage(it, view)) {
                    ask.setBusy(false);
                    ask.confirmBox(*why, kCaptionOk, QString());
                    // All or nothing: the page goes back to the state before the command.
                    s.doc = s.backup.doc;
                    s.host().redrawPage();
                    return false;
                }
            }
        }
    } catch (const std::exception&) {
        ask.setBusy(false);
        ask.confirmBox(QStringLiteral("サイズ、または位置の調整エラーです。"), kCaptionOk, QString());
        return false;
    }
    s.doc = std::move(work);
    // The rebuild works on the session, so it has to come after the edited copy has been handed
    // over.
    if (tableMoved || tableResized)
        rebuildSelectedTables(s, view, text, tableResized);
    s.host().redrawPage();
    undoStep.commit();
    ask.setBusy(false);
    return true;
}

void removeSelectedItems(DocumentSession& s, bool renumberFrames)
{
    // A set, because a cell may be selected along with its table and must count once.
    QSet<int16_t> doomed(s.SelectedItems.begin(), s.SelectedItems.end());
    for (int16_t i : s.SelectedItems) {
        const LayoutItem& it = s.doc.item(i);
        if (!it.is(ItemKind::Table))
            continue;
        // A table goes with all its cells.
        for (int k = 1; k <= s.doc.ItemCount(); ++k)
            if (s.doc.item(k).ownerTable == it.table().tableNo)
                doomed.insert(int16_t(k));
    }
    // The numbers in `doomed` are positions in the present list, so this must run before the list
    // is replaced.
    if (renumberFrames)
        lowerFrameNumbers(s, QList<int16_t>(doomed.begin(), doomed.end()));
    ItemList kept;
    kept.reserve(s.doc.Items.size() - doomed.size());
    for (int k = 1; k <= s.doc.ItemCount(); ++k)
        if (!doomed.contains(int16_t(k)))
            kept.append(s.doc.item(k));
    s.doc.Items = kept;
    // Both lists hold item numbers that no longer match the shortened document.
    s.SelectedItems.clear();
    s.HitList.clear();
}

CommandResult cmdDelete(DocumentSession& s)
{
    if (s.SelectedItems.isEmpty())
        return CommandResult::NothingSelected;
    UndoStep undoStep(s);
    removeSelectedItems(s, true);
    s.host().redrawPage();
    undoStep.commit();
    s.host().clearHint();
    return CommandResult::Done;
}

CommandResult moveToBack(DocumentSession& s)
{
    if (s.SelectedItems.isEmpty()) {
        s.prompter().confirmBox(QStringLiteral("最背後に移動する画像、図形を選択して下さい。"), kCaptionOk, QString());
        return CommandResult::NothingSelected;
    }
    if (s.SelectedItems.size() > 1) {
        s.prompter().confirmBox(QStringLiteral("複数が選択されています。最背後に同時に移動できるのは１つだけです。"),
                                kCaptionOk, QString());
        return CommandResult::Refused;
    }
    UndoStep undoStep(s);
    const int16_t index = s.SelectedItems.first();
    // A copy, since the entry is removed from the list before it is put back in front.
    const LayoutItem it = s.doc.item(index);
    s.doc.Items.remove(index - 1);
    s.doc.Items.prepend(it);
    // The item is now number 1, and those that stood before it have each moved up by one, so the
    // selection is rewritten.
    s.SelectedItems[0] = 1;
    s.host().redrawPage();
    undoStep.commit();
    return CommandResult::Done;
}

CommandResult changeCharColour(DocumentSession& s)
{
    if (s.SelectedItems.isEmpty()) {
        s.prompter().confirmBox(QStringLiteral("色を変更する文字が選択されていません。"), kCaptionOk, QString());
        return CommandResult::NothingSelected;
    }
    // The chooser opens on the first item's colour; cancelling returns before any item is touched.
    const auto colour = s.prompter().chooseColour(s.doc.item(s.SelectedItems.first()).color);
    if (!colour)
        return CommandResult::Cancelled;
    for (int16_t i : s.SelectedItems)
        s.doc.item(i).color = *colour;
    s.Reset_MojiSel();
    s.host().redrawPage();
    s.SaveOp();
    return CommandResult::Done;
}

std::optional<QString> replaceRefusal(const DocumentSession& s)
{
    if (s.SelectedItems.isEmpty())
        return QStringLiteral("レイアウト欄で、置換される文章を選択して下さい。");
    for (int16_t i : s.SelectedItems)
        if (s.doc.item(i).ownerTable >= 1)
            return QStringLiteral("表データの文字置換はできません。");
    return std::nullopt;
}

CommandResult turnTextBlock(DocumentSession& s, TextSettings& settings, const ViewState& view, bool vertical,
                            int32_t& currentColour)
{
    if (s.SelectedItems.isEmpty())
        return CommandResult::NothingSelected;
    QString wording;
    for (int16_t i : s.SelectedItems) {
        const LayoutItem& it = s.doc.item(i);
        if (!it.is(ItemKind::Char) || it.ownerTable >= 0)
            return CommandResult::Refused;
        // Items holding "^" add nothing to the wording, so a selection made only of them is
        // refused as empty below.
        if (it.text != QStringLiteral("^"))
            wording += it.text;
    }
    if (wording.isEmpty() || (s.doc.item(s.SelectedItems.first()).vertical == 1) == vertical)
        return CommandResult::Refused;
    return replaceTextBlock(s, settings, view, wording, currentColour, vertical);
}

CommandResult replaceTextBlock(DocumentSession& s, TextSettings& settings, const ViewState& view,
                               const QString& wording, int32_t& currentColour, std::optional<bool> vertical)
{
    if (s.SelectedItems.isEmpty())
        return CommandResult::NothingSelected;
    UndoStep undoStep(s);
    // A copy, because the item is removed below while its outline setting is still needed at the
    // end.
    const LayoutItem first = s.doc.item(s.SelectedItems.first());
    settings.font = first.fontName;
    settings.bold = (first.fontStyle & 1) != 0;
    settings.italic = (first.fontStyle & 2) != 0;
    currentColour = first.color;
    settings.charSpacingText = QString::number(first.charSpacing);
    settings.lineSpacingText = QString::number(first.lineSpacing);
    settings.vertical = vertical.value_or(first.vertical == 1);
    settings.sizeText = first.sizeSpec().isEmpty() ? QStringLiteral("自動") : first.sizeSpec().toDisplayString();

    // The old block's frame has to be measured while its items still exist.
    const Bounds b = selectionBounds(s.doc, s.SelectedItems);
    QSet<int16_t> doomed(s.SelectedItems.begin(), s.SelectedItems.end());
    ItemList kept;
    for (int k = 1; k <= s.doc.ItemCount(); ++k)
        if (!doomed.contains(int16_t(k)))
            kept.append(s.doc.item(k));
    s.doc.Items = kept;
    s.SelectedItems.clear();

    // The block is set in layout units, as if the view were not magnified.
    ViewState normal = view;
    normal.ViewScale = 1;
    normal.ViewOrigin = QPoint(0, 0);
    BlockLayout layout(s, settings, normal);
    // Items past this count are the ones the layout added, and only they take over the old block's
    // outline setting.
    const int before = s.doc.ItemCount();
    QString w = wording, align = QStringLiteral("Left");
    layout.Bunsyou_Layout(w, {b.leastX, b.leastY, b.greatestRight, b.greatestBottom}, false, kFreeText, align,
                          currentColour, kBoldFromSettings);
    for (int k = before + 1; k <= s.doc.ItemCount(); ++k)
        s.doc.item(k).outlined = first.outlined;
    s.host().redrawPage();
    undoStep.commit();
    return CommandResult::Done;
}

} // namespace ramidoku
