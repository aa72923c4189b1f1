/*
 * Converts a figure's style to and from the values a settings dialog shows, supplies the dialogs'
 * lists and texts, and applies an accepted style to the selection. SetZukeiControlFromParam turns
 * a ShapeStyle into ZukeiControls and SetZukeiParam writes them back. Positions in the line and
 * fill style lists are the stored codes themselves, so reordering a list changes what existing
 * figures mean. cmdZukeiChange_Click gets the new style from the dialog and writes it to the items
 * within one undo step.
 */
#include "canvas/figure_settings.h"

#include "document/document_session.h"
#include "platform/button_captions.h"

#include <array>
#include <optional>

namespace ramidoku {

// `step` must be above zero, or the loop does not end properly. `to` appears only when the steps
// land on it, and `from` above `to` gives an empty list.
QStringList numbers(int from, int to, int step)
{
    QStringList l;
    for (int v = from; v <= to; v += step)
        l << QString::number(v);
    return l;
}

namespace {

// The same shortened value as in the figure renderer, which adds its rotation, converted with it,
// to the angles stored here.
constexpr double Pi = 3.14159265;

// The whole number a list box holds; nothing when its text is not one.
std::optional<int32_t> wholeNumber(const QString& text)
{
    // Blanks around the number are accepted, so " 12 " gives 12; an empty text, "2.5" or a number
    // too large for an int gives nothing.
    bool ok = false;
    const int32_t v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int32_t>(v) : std::nullopt;
}

bool takesFigureStyle(const LayoutItem& it) { return !it.is(ItemKind::Char) || it.outlined == 1; }

} // namespace

ItemKind drawingListKind(int position)
{
    static constexpr std::array<ItemKind, 9> kinds
        = {ItemKind::Rectangle, ItemKind::RoundRect, ItemKind::Circle, ItemKind::Ellipse, ItemKind::Line,
           ItemKind::HLine,     ItemKind::VLine,     ItemKind::Sector, ItemKind::Arc};
    // Any position outside 0 to 8, such as the -1 of a list with no choice, falls back to a
    // rectangle.
    return position >= 0 && position < int(kinds.size()) ? kinds[size_t(position)] : ItemKind::Rectangle;
}

// The ranges give 31 + 14 + 20 = 65 entries. From position 31 on, which holds 35, position and
// width differ, so the width is carried as text and not as a position.
QStringList drawWidthChoices() { return numbers(0, 30, 1) + numbers(35, 100, 5) + numbers(120, 500, 20); }

QStringList drawStyleChoices()
{
    return {QStringLiteral("実線"), QStringLiteral("鎖線"), QStringLiteral("点線"), QStringLiteral("一点鎖線"),
            QStringLiteral("二点鎖線")};
}

QStringList fillStyleChoices()
{
    return {QStringLiteral("内部全面"), QStringLiteral("なし"),     QStringLiteral("横線"),   QStringLiteral("縦線"),
            QStringLiteral("右下斜線"), QStringLiteral("右上斜線"), QStringLiteral("クロス"), QStringLiteral("網かけ")};
}

QStringList cornerRadiusChoices() { return numbers(0, 100, 5); }

QString zukeiSetCaption(ZukeiSetMode mode)
{
    switch (mode) {
    case ZukeiSetMode::InitialSettings:
        return QStringLiteral("画像、図形設定");
    case ZukeiSetMode::Picture:
        return QStringLiteral("写真 画像設定");
    case ZukeiSetMode::Figure:
        break;
    }
    return QStringLiteral("図形設定");
}

ZukeiControls SetFormZukeiLoad() { return ZukeiControls(); }

ZukeiControls SetZukeiControlFromParam(const ShapeStyle& s)
{
    ZukeiControls c = SetFormZukeiLoad();
    c.drawWidth = QString::number(s.lineWidth);
    // A code outside the list leaves the default in place: line style 7 shows as 0, and
    // SetZukeiParam would then store 0.
    if (s.lineStyle >= 0 && s.lineStyle < drawStyleChoices().size())
        c.drawStyle = s.lineStyle;
    c.drawColour = s.lineColor;
    if (s.fillStyle >= 0 && s.fillStyle < fillStyleChoices().size())
        c.fillStyle = s.fillStyle;
    c.fillColour = s.fillColor;
    c.cornerRadius = QString::number(s.cornerRadius);
    c.polyMode = s.polyMode != 0;
    return c;
}

void SetZukeiParam(const ZukeiControls& c, ShapeStyle& s)
{
    // Parsed before assigning, so an unreadable width keeps the old one while the remaining
    // controls are still stored.
    if (const auto w = wholeNumber(c.drawWidth))
        s.lineWidth = *w;
    s.lineStyle = int16_t(c.drawStyle);
    s.lineColor = c.drawColour;
    s.fillStyle = int16_t(c.fillStyle);
    s.fillColor = c.fillColour;
    if (const auto r = wholeNumber(c.cornerRadius))
        s.cornerRadius = *r;
    s.polyMode = c.polyMode ? 1 : 0;
}

// The first entry with exactly this name wins.
QString textOfControl(const QList<ControlText>& list, const QString& control)
{
    for (const ControlText& c : list)
        if (c.control == control)
            return c.text;
    return {};
}

QList<ControlText> zukeiSetCaptions()
{
    return {
        {QStringLiteral("fraZukeiSettei"), QStringLiteral("図形の設定")},
        {QStringLiteral("cboDrawStyle"), QStringLiteral("線  種")},
        {QStringLiteral("cboDrawWidth"), QStringLiteral("線  幅")},
        {QStringLiteral("lblDrawColor"), QStringLiteral("線の色")},
        {QStringLiteral("cboFillStyle"), QStringLiteral("塗つぶし")},
        {QStringLiteral("lblFillColor"), QStringLiteral("塗つぶしの色")},
        {QStringLiteral("cboKukeiR"), QStringLiteral("丸矩形の角の半径")},
        {QStringLiteral("chkPolyMode"), QStringLiteral("マウス右ボタンで多角形を閉じる")},
        {QStringLiteral("cmdZukeiEnd"), QStringLiteral("Ｏ　Ｋ")},
        {QStringLiteral("cmdCancel"), QStringLiteral("中 止")},
    };
}

QList<ControlText> zukeiSetToolTips()
{
    return {
        {QStringLiteral("cboDrawWidth"), QStringLiteral("線幅を設定 ")},
        {QStringLiteral("cboDrawStyle"), QStringLiteral("実線、点線を選択。実線以外は線幅が１になる")},
        {QStringLiteral("cboFillStyle"), QStringLiteral(" 塗り潰しのパターンを選択")},
        {QStringLiteral("cboKukeiR"), QStringLiteral("図形種が丸矩形の場合に設定")},
    };
}

QStringList enkoQuarterChoices() { return numbers(0, 270, 90); }
QStringList enkoDegreeChoices() { return numbers(0, 90, 1); }

QList<ControlText> enkoCaptions()
{
    return {
        {QStringLiteral("frmEnko"), QStringLiteral("扇形、円弧設定")},
        {QStringLiteral("lblStart"), QStringLiteral("開始角度")},
        {QStringLiteral("lblEnd"), QStringLiteral("終了角度")},
        {QStringLiteral("lblStartPlus"), QStringLiteral("＋")},
        {QStringLiteral("lblEndPlus"), QStringLiteral("＋")},
        {QStringLiteral("cmdEnkoOk"), QStringLiteral("実 行")},
        {QStringLiteral("cmdCancel"), QStringLiteral("中 止")},
    };
}

void cmdEnkoOk_Click(const EnkoValues& v, LayoutItem& current)
{
    // Quarter and degrees are added before the conversion: 90 + 45 = 135 degrees becomes about
    // 2.356 radians. The sum is not wrapped, so 270 + 90 is stored as a full turn.
    current.setAngles(float((v.startA + v.startB) * Pi / 180.0), float((v.endA + v.endB) * Pi / 180.0));
}

bool cmdZukeiChange_Click(DocumentSession& s, ShapeStyle& currentFigure, FigureSettingsDialog& dialog,
                          const std::function<void(int index)>& drawItem)
{
    // The button sits on the figure panel, which shows only with a selection; a
    // caller without one still gets the word the picture panel uses.
    const auto valid = [&](int16_t n) { return n >= 1 && n <= s.doc.Items.size(); };
    if (s.SelectedItems.isEmpty() || !valid(s.SelectedItems.first())) {
        s.prompter().confirmBox(QStringLiteral("図形が選択されていません。"), kCaptionOk, QString());
        return false;
    }
    // Selected numbers count from 1, while Items and drawItem count from 0.
    const int first = s.SelectedItems.first() - 1;
    currentFigure = s.doc.Items.at(first).shape();
    // The dialog edits a copy. After a cancel the items are unchanged, but currentFigure already
    // holds the first item's style.
    ShapeStyle chosen = currentFigure;
    if (!dialog.showModal(chosen, ZukeiSetMode::Figure))
        return false;
    currentFigure = chosen;

    // Opened only after the dialog is accepted and before the first item changes, so a cancel
    // leaves no step.
    UndoStep undoStep(s);
    for (int16_t n : std::as_const(s.SelectedItems)) {
        if (!valid(n))
            continue;
        LayoutItem& it = s.doc.Items[n - 1];
        if (takesFigureStyle(it))
            it.setShape(currentFigure);
    }
    if (drawItem)
        drawItem(first);
    else
        s.host().redrawPage();
    undoStep.commit();
    return true;
}

} // namespace ramidoku
