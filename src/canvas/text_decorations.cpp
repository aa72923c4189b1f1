/*
 * Reworks the selected characters of the page: bends them along an arc, gives them a shadow,
 * outlines them, sets them white on a box or turns them. The menu commands start with
 * Check_SelMoji and leave the document alone when no free-standing text is selected. The selection
 * holds item numbers, and new items pass through the session's one current-item buffer, so a
 * command that adds items overwrites that buffer. Shadow, outline and box run inside an UndoStep
 * and commit it last. Arc and rotation call takeBackup before they move anything. Positions and
 * sizes are in tenths of a pane pixel.
 */
#include "canvas/text_decorations.h"

#include "canvas/edit_commands.h"
#include "canvas/selection.h"
#include "document/document_session.h"

#include "charcode/numeric.h"
#include "platform/button_captions.h"

#include <QSet>
#include <cmath>
#include <limits>

namespace ramidoku {

namespace {

void say(DocumentSession& s, const QString& message) { s.prompter().confirmBox(message, kCaptionOk, QString()); }

// A message asking for another selection, and the idle hint after it.
void askForSelection(DocumentSession& s, const QString& message)
{
    say(s, message);
    s.host().showIdleHint();
}

bool isPolygonVertex(const LayoutItem& it) { return it.kind >= 13 && it.kind <= 15; }

// Counts from 0 to `last` inclusive, so an entry's list position equals its value: 100 gives 101
// entries.
QStringList numberChoices(int last)
{
    QStringList l;
    for (int v = 0; v <= last; ++v)
        l << QString::number(v);
    return l;
}

} // namespace

// A character inside a table (ownerTable 0 or more) counts as an other item, not as text. A
// selection of table characters alone therefore gives 0, the same as an empty one, and the
// commands refuse it.
int16_t Check_SelMoji(const DocumentSession& s)
{
    if (s.SelCount() < 1)
        return 0;
    bool text = false;
    bool other = false;
    for (int16_t i : s.SelectedItems) {
        const LayoutItem& it = s.doc.item(i);
        if (!it.is(ItemKind::Char))
            other = true;
        else if (it.ownerTable < 0)
            text = true;
        else
            other = true;
    }
    if (!text)
        return 0;
    return other ? 3 : 1;
}

// Tests top, bottom, left, right in that order and stops at the first hit. The sums are widened to
// 64 bits so that a far-off position cannot overflow. With a pane 600 pixels high the limit is
// 6000: y 5700 with h 300 passes, y 5701 does not. The smallest position allowed is 1, not 0.
std::optional<QString> paneOverflow(const LayoutItem& it, const ViewState& view)
{
    if (it.y < 1)
        return QStringLiteral("上端が画面からはみ出します。");
    if (int64_t(it.y) + it.h > 10 * int64_t(view.PaneHeightPx))
        return QStringLiteral("下端が画面からはみ出します。");
    if (it.x < 1)
        return QStringLiteral("左端が画面からはみ出します。");
    if (int64_t(it.x) + it.w > 10 * int64_t(view.PaneWidthPx))
        return QStringLiteral("右端が画面からはみ出します。");
    return std::nullopt;
}

// The sense is that of an overflow test: true means the item does not fit and the user has been
// told.
bool Check_InPane(DocumentSession& s, const ViewState& view, const LayoutItem& it)
{
    const std::optional<QString> message = paneOverflow(it, view);
    if (!message)
        return false;
    say(s, *message);
    return true;
}

bool Tensya_Layout(DocumentSession& s)
{
    // Item numbers are int16_t, so the list stops at 32767 items. Both limits are tested before
    // anything is changed, so a refusal leaves document and selection as they were.
    if (s.doc.Items.size() >= std::numeric_limits<int16_t>::max())
        return false;
    if (s.current.selected == 1 && s.SelectedItems.size() >= std::numeric_limits<int16_t>::max())
        return false;
    s.doc.Items.append(s.current);
    s.doc.FrameCount = s.frameCounter;
    s.doc.LayoutAreaHeight = s.host().usablePaneHeight();
    // Item numbers start at 1, so the count after the append is the number of the item just added.
    // Read before the append, it would name the item in front of it.
    if (s.current.selected == 1)
        s.SelectedItems.append(s.doc.ItemCount());
    return true;
}

void Delete_SelectedMoji(DocumentSession& s, bool replaceFrame)
{
    Q_UNUSED(replaceFrame);
    removeSelectedItems(s, false);
}

// ---- Arc ----

double arcSweep(int option)
{
    // Options 0 to 3 are 180, 135, 90 and 45 degrees; 4 to 7 are the same angles negative, which
    // bends the arc the other way. An unknown option gets the 90 degrees of kArcDefaultOption.
    switch (option) {
    case 0:
        return kArcPi;
    case 1:
        return kArcPi * 3 / 4;
    case 2:
        return kArcPi / 2;
    case 3:
        return kArcPi / 4;
    case 4:
        return -kArcPi;
    case 5:
        return -kArcPi * 3 / 4;
    case 6:
        return -kArcPi / 2;
    case 7:
        return -kArcPi / 4;
    default:
        return kArcPi / 2;
    }
}

bool ArcMoji(DocumentSession& s, const ViewState& view, double sweep)
{
    const double theta = sweep;
    const int n = s.SelCount();
    if (n < 1)
        return true;
    s.takeBackup();
    const LayoutRange b = selectedItemsBox(s).value_or(LayoutRange{});
    const double W = b.x1 - b.x0;
    const double H = b.y1 - b.y0;
    // The first selected item, taken before the sort, decides the writing direction for the whole
    // selection.
    const bool vertical = s.doc.item(s.SelectedItems.first()).vertical == 1;

    // A stable bubble sort along the writing direction.
    auto key = [&](int16_t i) { return vertical ? s.doc.item(i).y : s.doc.item(i).x; };
    // A reference, so the sort reorders the session's own selection. That order stays afterwards,
    // even when the arc is refused and the document is put back.
    QList<int16_t>& list = s.SelectedItems;
    for (int pass = 0; pass < n - 1; ++pass)
        for (int k = 0; k < n - 1 - pass; ++k)
            if (key(list[k]) > key(list[k + 1]))
                std::swap(list[k], list[k + 1]);
    const LayoutItem c1 = s.doc.item(list[0]);
    const LayoutItem c2 = n > 1 ? s.doc.item(list[1]) : c1;

    // The chord L is the box length plus one gap g, measured between the first two characters, so
    // half a gap lies beyond each end. Three characters 300 wide with gaps of 50 give W 1000 and L
    // 1050; a sweep of 90 degrees then makes R about 742. A negative sweep makes R negative, which
    // puts the centre on the other side of the line.
    double R = 0, Cx = 0, Cy = 0;
    if (!vertical) {
        const double g = double(c2.x) - c1.x - c1.w;
        const double L = W + g;
        const double left = toInt32(b.x0 - g / 2);
        const double Y = toInt32(H / 2 + b.y0);
        R = toInt32((L / 2) / std::cos((kArcPi - theta) / 2));
        Cx = toInt32(L / 2 + left);
        Cy = toInt32(R * std::sin((kArcPi - theta) / 2) + Y);
    } else {
        const double g = double(c2.y) - c1.y - c1.h;
        const double L = H + g;
        const double top = toInt32(b.y0 - g / 2);
        const double X = toInt32(b.x0 + W / 2);
        R = toInt32((L / 2) / std::sin(theta / 2));
        Cx = toInt32(X - R * std::cos(theta / 2));
        Cy = toInt32(L / 2 + top);
    }

    // Characters are moved one by one and tested as they go, so a later one may fail after earlier
    // ones have moved. This copy brings them all back.
    const LayoutDocument saved = s.doc;
    for (int k = 1; k <= n; ++k) {
        LayoutItem& it = s.doc.item(list[k - 1]);
        if (!vertical) {
            // The sweep is cut into n equal parts and each character sits in the middle of its
            // part. For three characters and 90 degrees, a is 120, 90 and 60 degrees from left to
            // right, and the rotations are about 30, 0 and -30.
            const double a = (kArcPi - theta) / 2 + theta - (2 * k - 1) * theta / (2 * n);
            it.x = toInt32(R * std::cos(a) + Cx - it.w / 2.0);
            it.y = toInt32(Cy - R * std::sin(a) - H / 2);
            it.rotation = toInt16(a * 180 / kArcPi - 90);
        } else {
            // Measured from the horizontal through the centre, top to bottom: the same three
            // characters in a column get 30, 0 and -30 degrees, which serve directly as their
            // rotation.
            const double a = theta / 2 - (2 * k - 1) * theta / (2 * n);
            it.x = toInt32(R * std::cos(a) + Cx - W / 2);
            it.y = toInt32(Cy - R * std::sin(a) - it.h / 2.0);
            it.rotation = toInt16(a * 180 / kArcPi);
        }
        if (Check_InPane(s, view, it)) {
            s.doc = saved;
            return false;
        }
    }
    s.host().redrawPage();
    return true;
}

CommandResult mnuArcLayout_Click(DocumentSession& s, const ViewState& view, ArcDialog& dialog)
{
    const int16_t cls = Check_SelMoji(s);
    // The arc alone insists on text only; the other commands accept a mixed selection as long as
    // it holds some text.
    if (cls == 3) {
        askForSelection(s, QStringLiteral("文字だけを選択して下さい。"));
        return CommandResult::Refused;
    }
    if (cls == 0) {
        askForSelection(s, QStringLiteral("円弧状に配列する文字列を選択して下さい。"));
        return CommandResult::NothingSelected;
    }
    if (s.SelCount() <= 1) {
        askForSelection(s, QStringLiteral("２文字以上を選択して下さい。"));
        return CommandResult::Refused;
    }
    // Records that the dialog called back, not that the arc fitted: a run refused for leaving the
    // pane still ends as Done.
    bool ran = false;
    dialog.showModal([&](double sweep) {
        ran = true;
        ArcMoji(s, view, sweep);
    });
    s.SaveOp();
    return ran ? CommandResult::Done : CommandResult::Cancelled;
}

// ---- Shadow ----

QStringList shadowSizeChoices() { return numberChoices(100); }

// The list position is the index into the direction tables of mnuKageMoji_Click, so the order here
// and there must stay the same.
QStringList shadowDirectionChoices()
{
    return {QStringLiteral("上"), QStringLiteral("右上"), QStringLiteral("右"), QStringLiteral("右下"),
            QStringLiteral("下"), QStringLiteral("左下"), QStringLiteral("左"), QStringLiteral("左上")};
}

CommandResult mnuKageMoji_Click(DocumentSession& s, ShadowDialog& dialog)
{
    if (Check_SelMoji(s) == 0) {
        askForSelection(s, QStringLiteral("影を付ける文字列を選択して下さい。"));
        return CommandResult::NothingSelected;
    }
    const std::optional<ShadowChoice> choice = dialog.choose();
    if (!choice)
        return CommandResult::Cancelled;
    bool isNumber = false;
    const double size = choice->size.trimmed().toDouble(&isNumber);
    // A typed size far past the list's 0 to 100 would throw the characters off
    // any page, past what a box can hold: refused as a size that is not one.
    if (!isNumber || !std::isfinite(size) || std::abs(size) > kMaxShadowSize || choice->direction < 0
        || choice->direction > 7)
        return CommandResult::Refused;

    // Steps for the eight directions, clockwise from straight up; y grows downwards, so up is -1.
    // Position 3, lower right, is (1, 1). A diagonal moves the full distance on both axes.
    static constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    UndoStep undoStep(s);
    const QList<int16_t> selection = s.SelectedItems;
    for (int16_t i : selection) {
        // The copy appended at the end keeps the look and place of the character, while the
        // original is moved and recoloured as the shadow. With its flag at 0 the copy stays out of
        // the selection.
        s.current = s.doc.item(i);
        s.current.selected = 0;
        if (!Tensya_Layout(s)) {
            s.prompter().messageBox(QStringLiteral("文字数が既定値を越えたためエラーが発生しました。"));
            return CommandResult::Refused;
        }
        // Fetched after the append, which can move the items in memory and leave an earlier
        // reference dangling.
        LayoutItem& it = s.doc.item(i);
        // The size is a percentage of the item's width: 5 on a width of 400 shifts by 20. For the
        // kinds isPolygonVertex picks, it is counted in pixels instead, so 5 shifts by 50.
        const int32_t d = isPolygonVertex(it) ? toInt32(size * 10) : toInt32(size * it.w / 100);
        it.x += kDx[choice->direction] * d;
        it.y += kDy[choice->direction] * d;
        it.color = choice->colour;
        it.editShape().lineColor = choice->colour;
        it.editShape().fillColor = choice->colour;
    }
    s.host().redrawPage();
    undoStep.commit();
    return CommandResult::Done;
}

// ---- Outline ----

CommandResult mnuFukuroMoji_Click(DocumentSession& s, ShapeStyle& currentFigure, FigureSettingsDialog& dialog,
                                  const std::function<void(int index)>& drawItem)
{
    if (Check_SelMoji(s) == 0) {
        askForSelection(s, QStringLiteral("輪郭文字（袋文字）にする文字を選択して下さい。"));
        return CommandResult::NothingSelected;
    }
    UndoStep undoStep(s);
    // Other items in a mixed selection are outlined too, each with the current figure settings.
    for (int16_t i : s.SelectedItems) {
        LayoutItem& it = s.doc.item(i);
        it.outlined = 1;
        it.setShape(currentFigure);
    }
    s.host().redrawPage();
    undoStep.commit();
    // Asked after the commit, so declining keeps the outline, and the answer does not change the
    // result.
    if (s.prompter().confirmBox(QStringLiteral("輪郭線の太さや色を変更しますか。"), kCaptionYes, kCaptionNo) == 1)
        cmdZukeiChange_Click(s, currentFigure, dialog, drawItem);
    return CommandResult::Done;
}

// ---- White-out box ----

QString whiteOutHint()
{
    return QStringLiteral("背景のカラーなどを変更できます。") + QStringLiteral("\r\n")
           + QStringLiteral("枠の角をクリックして選択し、「図形詳細設定」ボタンを押して下さい");
}

CommandResult mnuKazariwaku_Click(DocumentSession& s, const ShapeStyle& currentFigure)
{
    if (Check_SelMoji(s) == 0) {
        askForSelection(s, QStringLiteral("白抜きにする文字列を選択して下さい。"));
        return CommandResult::NothingSelected;
    }
    UndoStep undoStep(s);
    const LayoutItem& first = s.doc.item(s.SelectedItems.first());
    LayoutItem& box = s.current;
    box.kind = int16_t(ItemKind::Rectangle);
    box.editShape().lineWidth = 0;
    box.editShape().lineStyle = 0;
    box.editShape().drawMode = 100;
    box.editShape().fillStyle = 0;
    box.editShape().fillColor = 0;
    box.color = first.color;
    // The box follows the turn of a single item; around several it stays upright.
    box.rotation = s.SelCount() == 1 ? first.rotation : int16_t(0);
    box.ownerTable = -1;

    const QList<int16_t> originals = s.SelectedItems;
    const LayoutRange b = selectedItemsBox(s).value_or(LayoutRange{});
    const int32_t m = currentFigure.lineWidth;
    // The margin on each side is the line width plus 50, so the size grows by twice that. With a
    // line width of 10, a range 1000 wide gives a box 1120 wide.
    box.x = b.x0 - m - 50;
    box.y = b.y0 - m - 50;
    box.w = (b.x1 - b.x0) + 2 * m + 100;
    box.h = (b.y1 - b.y0) + 2 * m + 100;

    s.Reset_MojiSel();
    s.current.selected = 1;
    // The box is put in before the white copies, so it precedes them in the layout.
    s.PutTo_Layout();
    for (int16_t i : originals) {
        const LayoutItem item = s.doc.item(i);
        s.current = item;
        s.current.color = 0xFFFFFF;
        if (item.is(ItemKind::Picture) && item.tinted == 1)
            s.current.editShape().fillColor = item.color;
        s.PutTo_Layout();
    }
    // Deletion works on the selection, so the originals are selected again for it. They can go
    // only now, since the copies are read from them.
    s.SelectedItems = originals;
    Delete_SelectedMoji(s, false);
    s.Reset_MojiSel();

    s.host().redrawPage();
    undoStep.commit();
    s.host().showIdleHint();
    return CommandResult::Done;
}

// ---- Rotation ----

QStringList rotationAngleChoices() { return numberChoices(180); }

CommandResult mnuKaiten_Click(DocumentSession& s)
{
    if (Check_SelMoji(s) == 0) {
        askForSelection(s, QStringLiteral("回転する文字を選択して下さい。"));
        return CommandResult::NothingSelected;
    }
    // The backup is taken here because cmdKaitenOk_Click takes none; it relies on this command
    // having run first.
    s.takeBackup();
    return CommandResult::Done;
}

bool cmdKaitenOk_Click(DocumentSession& s, const QString& angleText, bool clockwise)
{
    // The angle replaces the old rotation and is not added to it: "30" clockwise sets -30 however
    // the item stood. Range and finiteness are tested before the loop, so either every selected
    // item turns or none does.
    const double a = leadingNumber(angleText);
    const std::optional<int16_t> angle = toInt16Checked(clockwise ? -a : a);
    if (!angle || !std::isfinite(a))
        return false;
    for (int16_t i : s.SelectedItems)
        s.doc.item(i).rotation = *angle;
    s.host().redrawPage();
    return true;
}

} // namespace ramidoku
