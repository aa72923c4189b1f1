#include "canvas/selection.h"

#include "document/document_session.h"

#include "canvas/edit_hints.h"
#include "canvas/table_data.h"
#include "charcode/numeric.h"
#include "paint/pane_units.h"
#include "platform/button_captions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace ramidoku {
namespace {

bool isFreeText(const LayoutItem& it) { return it.is(ItemKind::Char) && it.ownerTable < 0; }

void select(DocumentSession& s, int16_t index)
{
    s.doc.item(index).selected = 1;
    s.SelectedItems.append(index);
}

void keepOnly(DocumentSession& s, const QList<int16_t>& keep)
{
    // One mark per item instead of a search of the kept list for every selected
    // item: a drag across a full page deselects thousands at once.
    std::vector<bool> kept(size_t(s.doc.ItemCount()) + 1, false);
    for (int16_t i : keep)
        if (i >= 0 && i < int(kept.size()))
            kept[size_t(i)] = true;
    for (int16_t i : s.SelectedItems)
        if (i < 0 || i >= int(kept.size()) || !kept[size_t(i)])
            s.doc.item(i).selected = 0;
    s.SelectedItems = keep;
}

} // namespace

LayoutRange selectionBox(const LayoutItem& it)
{
    const auto& c = it.shape().crop;
    if (it.is(ItemKind::Picture) && it.shape().clipShape != 0 && c[2] != 0 && c[3] != 0) {
        // A clipped picture is where its crop frame shows it; the crop frame is
        // in pane pixels inside the picture, layout units are tenths of them.
        const int32_t x0 = std::min(it.x, it.x + it.w), y0 = std::min(it.y, it.y + it.h);
        return {x0 + c[0] * 10, y0 + c[1] * 10, x0 + (c[0] + c[2]) * 10, y0 + (c[1] + c[3]) * 10};
    }
    if (it.is(ItemKind::Table)) {
        // A table covers its columns and rows, whatever frame it was drawn in.
        const TableExtent e = tableExtent(it.table());
        const int32_t x = std::min(it.x, it.x + it.w), y = std::min(it.y, it.y + it.h);
        return {x, y, x + 10 * e.width, y + 10 * e.height};
    }
    const int32_t xa = it.x, xb = it.x + it.w, ya = it.y, yb = it.y + it.h;
    return {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
}

bool boxHit(const LayoutRange& b, const LayoutRange& r)
{
    return b.x0 <= r.x1 && b.x1 >= r.x0 && b.y0 <= r.y1 && b.y1 >= r.y0;
}

bool lineCrossesRange(const LayoutItem& it, const LayoutRange& r)
{
    const double x0 = it.x, y0 = it.y;
    const double w = it.w == 0 ? 1 : it.w;
    const double h = it.h == 0 ? 1 : it.h;
    const double x1 = x0 + w, y1 = y0 + h;
    // The line's box must overlap the range strictly.
    if (!(std::min(x0, x1) < r.x1 && std::max(x0, x1) > r.x0 && std::min(y0, y1) < r.y1 && std::max(y0, y1) > r.y0))
        return false;
    auto yAt = [&](double x) { return y0 + (x - x0) * h / w; };
    auto xAt = [&](double y) { return x0 + (y - y0) * w / h; };
    auto within = [](double v, double a, double b) { return v > a && v < b; };
    auto onSegmentX = [&](double x) { return x >= std::min(x0, x1) && x <= std::max(x0, x1); };
    auto onSegmentY = [&](double y) { return y >= std::min(y0, y1) && y <= std::max(y0, y1); };
    for (double ex : {double(r.x0), double(r.x1)})
        if (onSegmentX(ex) && within(yAt(ex), r.y0, r.y1))
            return true;
    for (double ey : {double(r.y0), double(r.y1)})
        if (onSegmentY(ey) && within(xAt(ey), r.x0, r.x1))
            return true;
    return false;
}

bool itemHit(const LayoutItem& it, const LayoutRange& range)
{
    if (it.is(ItemKind::Line))
        return lineCrossesRange(it, range);
    return boxHit(selectionBox(it), range);
}

std::optional<LayoutRange> selectedItemsBox(const DocumentSession& s)
{
    std::optional<LayoutRange> box;
    for (int16_t i : s.SelectedItems) {
        if (i < 1 || i > s.doc.ItemCount())
            continue;
        const LayoutItem& it = s.doc.item(i);
        if (!box) {
            box = LayoutRange{it.x, it.y, it.x + it.w, it.y + it.h};
            continue;
        }
        box->x0 = std::min(box->x0, it.x);
        box->y0 = std::min(box->y0, it.y);
        box->x1 = std::max(box->x1, it.x + it.w);
        box->y1 = std::max(box->y1, it.y + it.h);
    }
    return box;
}

void selectRange(DocumentSession& s, const ViewState& view, QPoint start, QPoint end, MouseButton button, bool adding)
{
    if (adding && button == MouseButton::Left) {
        // The range is judged as a plain drag would judge it (ten small items at
        // most, text first, three layers), and what it takes joins the selection.
        const QList<int16_t> before = s.SelectedItems;
        selectRange(s, view, start, end, button, false);
        QList<int16_t> merged = before;
        std::vector<bool> in(size_t(s.doc.ItemCount()) + 1, false);
        for (int16_t i : before)
            if (i >= 1 && i <= s.doc.ItemCount())
                in[size_t(i)] = true;
        for (int16_t i : s.SelectedItems)
            if (!in[size_t(i)])
                merged.append(i);
        s.Reset_MojiSel();
        for (int16_t i : merged)
            if (i >= 1 && i <= s.doc.ItemCount())
                select(s, i);
        return;
    }
    Prompter& ask = s.prompter();
    try {
        const QPoint a(std::min(start.x(), end.x()), std::min(start.y(), end.y()));
        const QPoint b(std::max(start.x(), end.x()), std::max(start.y(), end.y()));
        const LayoutRange range{toInt16OrThrow(layoutX(a.x(), view)), toInt16OrThrow(layoutY(a.y(), view)),
                                toInt16OrThrow(layoutX(b.x(), view)), toInt16OrThrow(layoutY(b.y(), view))};
        if (button == MouseButton::Left) {
            s.Reset_MojiSel();
            QList<int16_t> small;
            QList<int16_t> added;
            const double paneW = 0.9 * 10 * view.PaneWidthPx;
            const double paneH = 0.9 * 10 * view.PaneHeightPx;
            for (int i = 1; i <= s.doc.ItemCount(); ++i) {
                const LayoutItem& it = s.doc.item(i);
                if (it.selected || it.ownerTable >= 0 || !itemHit(it, range))
                    continue;
                const bool isSmall = view.ViewScale * std::abs(it.w) < paneW && view.ViewScale * std::abs(it.h) < paneH;
                if (isSmall) {
                    if (small.size() == 10)
                        break; // the eleventh small item ends the search
                    small.append(int16_t(i));
                }
                select(s, int16_t(i));
                added.append(int16_t(i));
            }
            // A page-sized item is not caught together with the items inside it.
            if (!small.isEmpty() && small.size() != added.size())
                keepOnly(s, small);
        } else {
            QList<int16_t> keep;
            for (int16_t i : s.SelectedItems)
                if (!itemHit(s.doc.item(i), range))
                    keep.append(i);
            keepOnly(s, keep);
        }

        // Text first: free characters win over everything else in the range.
        QList<int16_t> text;
        for (int16_t i : s.SelectedItems)
            if (isFreeText(s.doc.item(i)))
                text.append(i);
        if (!text.isEmpty()) {
            keepOnly(s, text);
            return;
        }

        const QList<int16_t> sel = s.SelectedItems;
        if (sel.size() == 2) {
            const LayoutItem& a = s.doc.item(sel[0]);
            const LayoutItem& b = s.doc.item(sel[1]);
            keepOnly(s, {b.w < a.w ? sel[1] : sel[0]});
        } else if (sel.size() == 3) {
            const LayoutItem& a = s.doc.item(sel[0]);
            const LayoutItem& b = s.doc.item(sel[1]);
            const int16_t firstTwo = a.w < b.w ? sel[0] : sel[1];
            const int16_t winner = s.doc.item(sel[2]).w < s.doc.item(firstTwo).w ? sel[2] : firstTwo;
            keepOnly(s, {winner});
        } else if (sel.size() >= 4) {
            s.Reset_MojiSel();
            ask.confirmBox(QStringLiteral("図形の選択数、または図形の重なりが多すぎます。（最大３層）"), kCaptionOk,
                           QString());
            return;
        }
        if (s.SelectedItems.size() == 1) {
            const int16_t only = s.SelectedItems.first();
            const LayoutItem& it = s.doc.item(only);
            if (view.ViewScale * std::abs(it.w) > 0.95 * 10 * view.PaneWidthPx
                && view.ViewScale * std::abs(it.h) > 0.95 * 10 * view.PaneHeightPx) {
                if (ask.confirmBox(QStringLiteral("全体の画像が選択されます。よろしいですか。"), kCaptionYes,
                                   QStringLiteral("選択を解除"))
                    != 1) {
                    s.Reset_MojiSel();
                    return;
                }
            }
            if (it.is(ItemKind::Table) && button == MouseButton::Left) {
                s.Reset_MojiSel();
                select(s, only);
            }
        }
    } catch (const NumericOverflow&) {
        ask.confirmBox(QStringLiteral("範囲選択エラーです。"), kCaptionOk, QString());
    }
}

void selectAll(DocumentSession& s)
{
    s.Reset_MojiSel();
    for (int i = 1; i <= s.doc.ItemCount(); ++i)
        if (s.doc.item(i).ownerTable < 0)
            select(s, int16_t(i));
}

namespace {

// What a block gives all its characters when it is set and no later edit of
// single characters changes (colour and font are changed per selection, so a
// block may carry several).
bool setTogether(const LayoutItem& a, const LayoutItem& b)
{
    return isFreeText(a) && isFreeText(b) && a.vertical == b.vertical && a.upright == b.upright
           && a.sizeSpec() == b.sizeSpec() && a.charSpacing == b.charSpacing && a.lineSpacing == b.lineSpacing;
}

// The next character of a line sits on the same line as the one before it,
// however widely a short line was spread.
bool sameLine(const LayoutItem& a, const LayoutItem& b)
{
    return a.vertical ? (a.x == b.x && a.w == b.w) : (a.y == b.y && a.h == b.h);
}

// A character of the next line lies within two character sizes of the block
// (the widest line spacing is one character).
bool besideBlock(const LayoutRange& block, const LayoutItem& it)
{
    const LayoutRange b = selectionBox(it);
    const int32_t reach = 2 * std::max(std::abs(it.w), std::abs(it.h));
    const LayoutRange grown{block.x0 - reach, block.y0 - reach, block.x1 + reach, block.y1 + reach};
    return boxHit(b, grown);
}

void grow(LayoutRange& r, const LayoutItem& it)
{
    const LayoutRange b = selectionBox(it);
    r = {std::min(r.x0, b.x0), std::min(r.y0, b.y0), std::max(r.x1, b.x1), std::max(r.y1, b.y1)};
}

} // namespace

QList<int16_t> textBlockOf(const LayoutDocument& doc, int16_t index)
{
    if (index < 1 || index > doc.ItemCount() || !isFreeText(doc.item(index)))
        return {};
    LayoutRange block = selectionBox(doc.item(index));
    int first = index;
    int last = index;
    // Each end of the run is compared with its own neighbour, so the block may
    // be widened both ways without going round again.
    while (first > 1) {
        const LayoutItem& next = doc.item(first - 1);
        const LayoutItem& edge = doc.item(first);
        if (!setTogether(next, edge) || !(sameLine(next, edge) || besideBlock(block, next)))
            break;
        grow(block, next);
        --first;
    }
    while (last < doc.ItemCount()) {
        const LayoutItem& next = doc.item(last + 1);
        const LayoutItem& edge = doc.item(last);
        if (!setTogether(next, edge) || !(sameLine(next, edge) || besideBlock(block, next)))
            break;
        grow(block, next);
        ++last;
    }
    QList<int16_t> out;
    for (int i = first; i <= last; ++i)
        out.append(int16_t(i));
    return out;
}

bool widenToTextBlocks(DocumentSession& s)
{
    const QList<int16_t> before = s.SelectedItems;
    std::vector<bool> in(size_t(s.doc.ItemCount()) + 1, false);
    for (int16_t i : before)
        if (i >= 1 && i <= s.doc.ItemCount())
            in[size_t(i)] = true;
    bool grew = false;
    for (int16_t i : before) {
        for (int16_t j : textBlockOf(s.doc, i)) {
            if (in[size_t(j)])
                continue;
            in[size_t(j)] = true;
            select(s, j);
            grew = true;
        }
    }
    return grew;
}

QPoint snapToGrid(QPoint p, const ViewState& view, int pitch)
{
    if (pitch <= 0)
        return p;
    const double k = view.ViewScale;
    const int pz = std::max(1, toInt32(pitch * k));
    const int offx = toInt32(k * (pitch - (view.ViewOrigin.x() % pitch)));
    const int offy = toInt32(k * (pitch - (view.ViewOrigin.y() % pitch)));
    return QPoint(offx + pz * toInt32(double(p.x() - offx) / pz), offy + pz * toInt32(double(p.y() - offy) / pz));
}

} // namespace ramidoku
