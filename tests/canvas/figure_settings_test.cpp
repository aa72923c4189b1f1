// The figure settings dialog's lists and values, the angle dialog, and restyling
// the selected figures.
#include "canvas/figure_settings.h"
#include "document/document_session.h"
#include "document/sample_documents.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Answers the dialog with a script: cancel, or set the controls to these values.
class ScriptedDialog : public FigureSettingsDialog {
public:
    // Left empty, the dialog acts as cancelled.
    std::optional<ZukeiControls> answer;
    QList<ZukeiControls> opened;
    QList<ZukeiSetMode> modes;

    // Notes how the dialog would have opened, then either leaves the settings untouched and
    // reports a cancel, or writes the scripted controls into them. The note is taken first,
    // otherwise it would show the answer instead of the opening state.
    bool showModal(ShapeStyle& settings, ZukeiSetMode mode) override
    {
        opened << SetZukeiControlFromParam(settings);
        modes << mode;
        if (!answer)
            return false;
        SetZukeiParam(*answer, settings);
        return true;
    }
};

// A figure whose style has recognisable values, so that a copied or restored style can be told
// from the default. Tests call it again to get the expected style.
LayoutItem shapeItem(ItemKind kind)
{
    LayoutItem it;
    it.kind = int16_t(kind);
    it.w = 500;
    it.h = 500;
    it.ownerTable = -1;
    it.editShape().lineColor = 0x123456;
    it.editShape().lineWidth = 15;
    it.editShape().lineStyle = 2;
    it.editShape().fillStyle = 4;
    it.editShape().fillColor = 0x00FF00;
    it.editShape().cornerRadius = 35;
    it.editShape().polyMode = 1;
    return it;
}

// The prompter, pane and host are declared before the session because members are built in that
// order and the session's constructor takes them.
struct ZukeiChangeFixture : ::testing::Test {
    FakePrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s{prompter, pane, host};
    ScriptedDialog dialog;
    // The command loads this from the selection, the dialog edits it, and on OK it is copied to
    // the items.
    ShapeStyle current;

    // Sets both halves of a selection, the item flags and the list of 1-based positions. The first
    // number given is the item whose style the dialog opens with.
    void select(QList<int16_t> items)
    {
        s.Reset_MojiSel();
        for (int16_t n : items) {
            s.doc.item(n).selected = 1;
            s.SelectedItems << n;
        }
    }
};

} // namespace

// The widths come in three runs: 0 to 30 (31 entries), 35 to 100 by fives (14) and 120 to 500 by
// twenties (20). Positions 30, 31, 44 and 45 pin the joins between them.
TEST(FigureSettings, Lists)
{
    const QStringList widths = drawWidthChoices();
    EXPECT_EQ(widths.size(), 31 + 14 + 20);
    EXPECT_EQ(widths.first(), QStringLiteral("0"));
    EXPECT_EQ(widths.at(30), QStringLiteral("30"));
    EXPECT_EQ(widths.at(31), QStringLiteral("35"));
    EXPECT_EQ(widths.at(44), QStringLiteral("100"));
    EXPECT_EQ(widths.at(45), QStringLiteral("120"));
    EXPECT_EQ(widths.last(), QStringLiteral("500"));
    // Order matters: an entry's position is the number kept in lineStyle or fillStyle, so moving
    // an entry would give existing figures another look.
    EXPECT_EQ(drawStyleChoices(), (QStringList{"実線", "鎖線", "点線", "一点鎖線", "二点鎖線"}));
    EXPECT_EQ(fillStyleChoices(),
              (QStringList{"内部全面", "なし", "横線", "縦線", "右下斜線", "右上斜線", "クロス", "網かけ"}));
    const QStringList radii = cornerRadiusChoices();
    EXPECT_EQ(radii.size(), 21);
    EXPECT_EQ(radii.at(1), QStringLiteral("5"));
    EXPECT_EQ(radii.last(), QStringLiteral("100"));
    EXPECT_EQ(enkoQuarterChoices(), (QStringList{"0", "90", "180", "270"}));
    EXPECT_EQ(enkoDegreeChoices().size(), 91);
    EXPECT_EQ(enkoDegreeChoices().last(), QStringLiteral("90"));
}

TEST(FigureSettings, DrawingListKinds)
{
    const ItemKind kinds[]
        = {ItemKind::Rectangle, ItemKind::RoundRect, ItemKind::Circle, ItemKind::Ellipse, ItemKind::Line,
           ItemKind::HLine,     ItemKind::VLine,     ItemKind::Sector, ItemKind::Arc};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(drawingListKind(i), kinds[i]) << i;
}

// Captions are looked up one by one, so their order is free, while the tooltips are compared as a
// whole list and must match in order and number. Spaces inside the texts count.
TEST(FigureSettings, CaptionsAndToolTips)
{
    EXPECT_EQ(zukeiSetCaption(ZukeiSetMode::Figure), QStringLiteral("図形設定"));
    EXPECT_EQ(zukeiSetCaption(ZukeiSetMode::InitialSettings), QStringLiteral("画像、図形設定"));
    const QList<ControlText> captions = zukeiSetCaptions();
    EXPECT_TRUE(captions.contains(ControlText{"cboDrawStyle", "線  種"}));
    EXPECT_TRUE(captions.contains(ControlText{"cboDrawWidth", "線  幅"}));
    EXPECT_TRUE(captions.contains(ControlText{"cboFillStyle", "塗つぶし"}));
    EXPECT_TRUE(captions.contains(ControlText{"cmdZukeiEnd", "Ｏ　Ｋ"}));
    EXPECT_TRUE(captions.contains(ControlText{"cmdCancel", "中 止"}));
    EXPECT_TRUE(captions.contains(ControlText{"chkPolyMode", "マウス右ボタンで多角形を閉じる"}));
    EXPECT_EQ(zukeiSetToolTips(), (QList<ControlText>{
                                      {"cboDrawWidth", "線幅を設定 "},
                                      {"cboDrawStyle", "実線、点線を選択。実線以外は線幅が１になる"},
                                      {"cboFillStyle", " 塗り潰しのパターンを選択"},
                                      {"cboKukeiR", "図形種が丸矩形の場合に設定"},
                                  }));
    const QList<ControlText> enko = enkoCaptions();
    EXPECT_TRUE(enko.contains(ControlText{"frmEnko", "扇形、円弧設定"}));
    EXPECT_TRUE(enko.contains(ControlText{"cmdEnkoOk", "実 行"}));
    EXPECT_TRUE(enko.contains(ControlText{"lblStart", "開始角度"}));
    EXPECT_TRUE(enko.contains(ControlText{"lblEnd", "終了角度"}));
}

TEST(FigureSettings, ControlsOpenAtWidthOneAndNoFill)
{
    const ZukeiControls c = SetFormZukeiLoad();
    EXPECT_EQ(c.drawWidth, QStringLiteral("1"));
    EXPECT_EQ(fillStyleChoices().at(c.fillStyle), QStringLiteral("なし"));
}

// The controls carry no clip shape, shadow size or options, so the target gets the same values
// beforehand and the comparison shows that writing the controls back does not reset them.
TEST(FigureSettings, ControlsRoundTripTheStyle)
{
    ShapeStyle s = shapeItem(ItemKind::Rectangle).shape();
    s.clipShape = 3;
    s.shadowSize = 7;
    s.options[0] = QStringLiteral("1");
    const ZukeiControls c = SetZukeiControlFromParam(s);
    EXPECT_EQ(c.drawWidth, QStringLiteral("15"));
    EXPECT_EQ(c.drawStyle, 2);
    EXPECT_EQ(c.drawColour, 0x123456);
    EXPECT_EQ(c.fillStyle, 4);
    EXPECT_EQ(c.fillColour, 0x00FF00);
    EXPECT_EQ(c.cornerRadius, QStringLiteral("35"));
    EXPECT_TRUE(c.polyMode);
    ShapeStyle back;
    back.clipShape = 3;
    back.shadowSize = 7;
    back.options[0] = QStringLiteral("1");
    SetZukeiParam(c, back);
    EXPECT_EQ(back, s); // the picture's fields are left alone

    // A width typed into the box is taken as it stands; text that is no number keeps the field.
    ZukeiControls typed = c;
    typed.drawWidth = QStringLiteral("7");
    // The field still holds 35 from the round trip above, and this text must leave it there.
    typed.cornerRadius = QStringLiteral("abc");
    SetZukeiParam(typed, back);
    EXPECT_EQ(back.lineWidth, 7);
    EXPECT_EQ(back.cornerRadius, 35);

    // Codes no list holds open at the list's first choice (styles) and "なし" (fills).
    ShapeStyle odd;
    // With 5 line styles and 8 fills, 9 and 12 are past the ends of their lists and cannot be used
    // as positions.
    odd.lineStyle = 9;
    odd.fillStyle = 12;
    const ZukeiControls shown = SetZukeiControlFromParam(odd);
    EXPECT_EQ(shown.drawStyle, 0);
    EXPECT_EQ(shown.fillStyle, 1);
}

// Each angle is a quarter plus single degrees, stored in radians: 270 + 90 = 360 and 180 + 1 =
// 181. The sum is not wrapped, so 360 stays a full turn, and an end below the start is kept.
TEST(FigureSettings, AnglesDefaultTo45And135)
{
    LayoutItem it;
    cmdEnkoOk_Click(EnkoValues(), it);
    EXPECT_FLOAT_EQ(it.startAngle(), float(45 * 3.14159265 / 180));
    EXPECT_FLOAT_EQ(it.endAngle(), float(135 * 3.14159265 / 180));
    cmdEnkoOk_Click(EnkoValues{270, 90, 180, 1}, it);
    EXPECT_FLOAT_EQ(it.startAngle(), float(360 * 3.14159265 / 180));
    EXPECT_FLOAT_EQ(it.endAngle(), float(181 * 3.14159265 / 180));
}

// Four of the five items are selected: two figures and an outlined character must take the new
// style, the plain character must not, and the circle shows that unselected items are left out.
TEST_F(ZukeiChangeFixture, OkRestylesTheSelectedFiguresAndOutlinedTextInOneUndoStep)
{
    LayoutItem plain = charItem(QStringLiteral("字"), 0, 0);
    LayoutItem outlined = charItem(QStringLiteral("袋"), 0, 0);
    outlined.outlined = 1;
    LayoutItem other = shapeItem(ItemKind::Ellipse);
    // A colour of its own, to show that undo restores each item's former look and not one common
    // style.
    other.editShape().lineColor = 0x999999;
    s.doc.Items = {shapeItem(ItemKind::Rectangle), plain, outlined, other, shapeItem(ItemKind::Circle)};
    s.SaveOp();
    select({1, 2, 3, 4});

    ZukeiControls answer = SetFormZukeiLoad();
    answer.drawWidth = QStringLiteral("40");
    answer.drawStyle = 0;
    answer.drawColour = 0x0000FF;
    answer.fillStyle = 0;
    answer.fillColour = 0xFFFFFF;
    answer.cornerRadius = QStringLiteral("50");
    answer.polyMode = true;
    dialog.answer = answer;
    // Collects the callback's arguments; the single entry expected below means one call for the
    // whole change, not one per item.
    QList<int> drawn;
    ASSERT_TRUE(cmdZukeiChange_Click(s, current, dialog, [&](int i) { drawn << i; }));

    // The dialog opened on the first selected item's style, in figure mode.
    ASSERT_EQ(dialog.opened.size(), 1);
    EXPECT_EQ(dialog.opened.first(), SetZukeiControlFromParam(shapeItem(ItemKind::Rectangle).shape()));
    EXPECT_EQ(dialog.modes.first(), ZukeiSetMode::Figure);

    EXPECT_EQ(current.lineWidth, 40);
    EXPECT_EQ(current.lineColor, 0x0000FF);
    EXPECT_EQ(current.fillStyle, 0);
    EXPECT_EQ(current.cornerRadius, 50);
    EXPECT_EQ(s.doc.item(1).shape(), current);
    EXPECT_EQ(s.doc.item(2).shape(), ShapeStyle()); // plain text is skipped
    EXPECT_EQ(s.doc.item(3).shape(), current); // outlined text takes the style
    EXPECT_EQ(s.doc.item(4).shape(), current);
    EXPECT_EQ(s.doc.item(5).shape(), shapeItem(ItemKind::Circle).shape()); // not selected
    EXPECT_EQ(drawn, QList<int>{0});
    EXPECT_TRUE(prompter.shown.isEmpty());

    // The backup holds the page before the change, and one undo brings it back.
    EXPECT_EQ(s.backup.doc.item(4).shape().lineColor, 0x999999);
    s.undoStep();
    EXPECT_EQ(s.doc.item(1).shape(), shapeItem(ItemKind::Rectangle).shape());
    EXPECT_EQ(s.doc.item(4).shape().lineColor, 0x999999);
}

// Cancel protects the page and the undo history but not the settings, which are loaded from the
// selected figure before the dialog opens and stay loaded.
TEST_F(ZukeiChangeFixture, CancelChangesNothingOnThePage)
{
    s.doc.Items = {shapeItem(ItemKind::Rectangle), shapeItem(ItemKind::Circle)};
    s.SaveOp();
    select({2});
    const LayoutDocument before = s.doc;
    const int16_t depth = s.undo.depth();
    // A width no figure here has, so the last check can tell loaded settings from untouched ones.
    current.lineWidth = 99;
    EXPECT_FALSE(cmdZukeiChange_Click(s, current, dialog));
    EXPECT_EQ(s.doc.Items, before.Items);
    EXPECT_EQ(s.undo.depth(), depth);
    // The settings were loaded from the selected figure when the dialog opened.
    EXPECT_EQ(current, shapeItem(ItemKind::Circle).shape());
}

// The command stops before the dialog opens. Comparing the whole message list also rules out a
// second message.
TEST_F(ZukeiChangeFixture, NothingSelected)
{
    s.doc.Items = {shapeItem(ItemKind::Rectangle)};
    EXPECT_FALSE(cmdZukeiChange_Click(s, current, dialog));
    EXPECT_TRUE(dialog.opened.isEmpty());
    EXPECT_EQ(prompter.shown, (QList<Shown>{{"confirm", "図形が選択されていません。", "ＯＫ", ""}}));
}
