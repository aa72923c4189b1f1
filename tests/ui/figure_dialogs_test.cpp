// The figure settings dialog and the angle dialog as widgets: their controls,
// captions, tips, and what OK and cancel hand back.
#include "ui/widgets/colour_label.h"
#include "document/document_session.h"
#include "support/fake_prompter.h"
#include "ui/dialogs/frm_enko.h"
#include "ui/dialogs/frm_zukei_set.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// A style with a distinct value in the fields the dialog shows, so that a control wired to the
// wrong field is noticed.
ShapeStyle someStyle()
{
    ShapeStyle s;
    s.lineColor = 0x123456;
    s.lineWidth = 37; // not on the list
    s.lineStyle = 3;
    s.fillStyle = 6;
    s.fillColor = 0x00FF00;
    s.cornerRadius = 20;
    s.polyMode = 1;
    s.clipShape = 2;
    return s;
}

} // namespace

// Reads the controls of a dialog that is built but not opened; therefore hidden controls are told
// by isHidden(), not by isVisible().
TEST(FrmZukeiSet, ControlsShowTheSettings)
{
    FakePrompter prompter;
    FrmZukeiSet dlg(someStyle(), ZukeiSetMode::Figure, prompter, true);
    EXPECT_EQ(dlg.objectName(), QStringLiteral("frmZukeiSet"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("図形設定"));
    EXPECT_EQ(dlg.lblZukeiTitle()->text(), QStringLiteral("図形の設定"));
    EXPECT_EQ(dlg.cboDrawWidth()->count(), 65);
    // A width missing from the list still has to be shown as it is, not rounded to a neighbouring
    // entry.
    EXPECT_EQ(dlg.cboDrawWidth()->currentText(), QStringLiteral("37"));
    // The style numbers pick the entries: line style 3 shows 一点鎖線 and fill style 6 shows クロス.
    EXPECT_EQ(dlg.cboDrawStyle()->currentText(), QStringLiteral("一点鎖線"));
    EXPECT_EQ(dlg.cboFillStyle()->currentText(), QStringLiteral("クロス"));
    EXPECT_EQ(dlg.cboKukeiR()->currentText(), QStringLiteral("20"));
    EXPECT_EQ(dlg.lblDrawColor()->colour(), 0x123456);
    EXPECT_EQ(dlg.lblDrawColor()->text(), QStringLiteral("線の色"));
    EXPECT_EQ(dlg.lblFillColor()->text(), QStringLiteral("塗つぶしの色"));
    EXPECT_TRUE(dlg.chkPolyMode()->isChecked());
    // The check box carries polyMode through the dialog although the user cannot see it.
    EXPECT_TRUE(dlg.chkPolyMode()->isHidden());
    EXPECT_EQ(dlg.cmdZukeiEnd()->text(), QStringLiteral("Ｏ　Ｋ"));
    EXPECT_EQ(dlg.cmdCancel()->text(), QStringLiteral("中 止"));
    EXPECT_FALSE(dlg.cmdCancel()->isHidden());
    EXPECT_EQ(dlg.cboDrawStyle()->toolTip(), QStringLiteral("実線、点線を選択。実線以外は線幅が１になる"));
    EXPECT_EQ(dlg.cboDrawWidth()->toolTip(), QStringLiteral("線幅を設定 "));
    EXPECT_EQ(dlg.cboFillStyle()->toolTip(), QStringLiteral(" 塗り潰しのパターンを選択"));
    EXPECT_EQ(dlg.cboKukeiR()->toolTip(), QStringLiteral("図形種が丸矩形の場合に設定"));
    // The caption labels are looked for by their text among the child labels, so their order and
    // object names do not matter here.
    QStringList captions;
    for (const QLabel* l : dlg.findChildren<QLabel*>())
        captions << l->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("線  種")));
    EXPECT_TRUE(captions.contains(QStringLiteral("線  幅")));
    EXPECT_TRUE(captions.contains(QStringLiteral("塗つぶし")));
    EXPECT_TRUE(captions.contains(QStringLiteral("丸矩形の角の半径")));

    // The last argument decides whether tool tips are set at all.
    FrmZukeiSet quiet(someStyle(), ZukeiSetMode::Figure, prompter, false);
    EXPECT_TRUE(quiet.cboDrawWidth()->toolTip().isEmpty());
}

TEST(FrmZukeiSet, InitialSettingsModeHasNoCancel)
{
    FakePrompter prompter;
    FrmZukeiSet dlg(ShapeStyle(), ZukeiSetMode::InitialSettings, prompter, false);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("画像、図形設定"));
    EXPECT_TRUE(dlg.cmdCancel()->isHidden());
}

// Goes through showFrmZukeiSet() twice with the same style: OK writes the controls into it, cancel
// has to leave it as the first run made it.
TEST(FrmZukeiSet, OkStoresTheControlsCancelKeepsTheSettings)
{
    FakePrompter prompter;
    // The answer handed out when chooseColour() asks for a colour; it has to be queued before the
    // dialog opens.
    prompter.colourAnswers = {0x0000FF};
    ShapeStyle s = someStyle();
    // showFrmZukeiSet() blocks in a modal loop, so the clicks are queued first and run inside that
    // loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<FrmZukeiSet*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->cboDrawWidth()->setCurrentText(QStringLiteral("120"));
        dlg->cboFillStyle()->setCurrentIndex(0);
        dlg->lblDrawColor()->chooseColour();
        dlg->cmdZukeiEnd()->click();
    });
    ASSERT_TRUE(showFrmZukeiSet(nullptr, s, ZukeiSetMode::Figure, prompter, false));
    EXPECT_EQ(s.lineWidth, 120);
    EXPECT_EQ(s.fillStyle, 0);
    EXPECT_EQ(s.lineColor, 0x0000FF);
    // Line style, polyMode and clipShape were not touched in the dialog and come back as they went
    // in.
    EXPECT_EQ(s.lineStyle, 3);
    EXPECT_EQ(s.polyMode, 1);
    EXPECT_EQ(s.clipShape, 2);

    const ShapeStyle before = s;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<FrmZukeiSet*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // A real change comes before the cancel; without it an unchanged style would prove
        // nothing.
        dlg->cboDrawWidth()->setCurrentText(QStringLiteral("5"));
        dlg->cmdCancel()->click();
        // The dialog can still be read after the click: the modal loop returns to its caller only
        // when this function is done.
        EXPECT_TRUE(dlg->cancelled());
    });
    EXPECT_FALSE(showFrmZukeiSet(nullptr, s, ZukeiSetMode::Figure, prompter, false));
    EXPECT_EQ(s, before);
}

// Both directions are tried on one dialog, because the corner frame has to return when a figure
// follows outlined text.
TEST(FrmZukeiSet, OutlinedTextHidesTheTitleAndTheCorner)
{
    FakePrompter prompter;
    FrmZukeiSet dlg(ShapeStyle(), ZukeiSetMode::Figure, prompter, false);
    dlg.hideFigureOnlyControls(true);
    EXPECT_TRUE(dlg.lblZukeiTitle()->isHidden());
    EXPECT_TRUE(dlg.fraMaruKukei()->isHidden());
    dlg.hideFigureOnlyControls(false);
    EXPECT_FALSE(dlg.fraMaruKukei()->isHidden());
}

// An angle is the sum of two lists. A new item shows 0 + 45 = 45 degrees for the start and 90 + 45
// = 135 for the end.
TEST(FrmEnko, ListsDefaultsAndAngles)
{
    LayoutItem it;
    {
        FrmEnko dlg(it);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("扇形、円弧設定"));
        EXPECT_EQ(dlg.cboStartA()->count(), 4);
        EXPECT_EQ(dlg.cboStartB()->count(), 91);
        EXPECT_EQ(dlg.cboStartA()->currentText(), QStringLiteral("0"));
        EXPECT_EQ(dlg.cboStartB()->currentText(), QStringLiteral("45"));
        EXPECT_EQ(dlg.cboEndA()->currentText(), QStringLiteral("90"));
        EXPECT_EQ(dlg.cboEndB()->currentText(), QStringLiteral("45"));
        EXPECT_EQ(dlg.cmdEnkoOk()->text(), QStringLiteral("実 行"));
        EXPECT_EQ(dlg.cmdCancel()->text(), QStringLiteral("中 止"));
        QStringList captions;
        for (const QLabel* l : dlg.findChildren<QLabel*>())
            captions << l->text();
        EXPECT_TRUE(captions.contains(QStringLiteral("開始角度")));
        EXPECT_TRUE(captions.contains(QStringLiteral("終了角度")));
        // One plus sign stands between the two lists of the start angle, one between those of the
        // end angle.
        EXPECT_EQ(captions.count(QStringLiteral("＋")), 2);
    }

    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<FrmEnko*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // Only the end is changed, to 180 + 10 = 190 degrees; the start keeps the 45 the dialog
        // opened with.
        dlg->cboEndA()->setCurrentText(QStringLiteral("180"));
        dlg->cboEndB()->setCurrentText(QStringLiteral("10"));
        dlg->cmdEnkoOk()->click();
    });
    ASSERT_TRUE(showFrmEnko(nullptr, it));
    // The item holds radians: 45 degrees is about 0.785 and 190 degrees about 3.316. The float
    // comparison allows for rounding.
    EXPECT_FLOAT_EQ(it.startAngle(), float(45 * 3.14159265 / 180));
    EXPECT_FLOAT_EQ(it.endAngle(), float(190 * 3.14159265 / 180));

    LayoutItem other;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<FrmEnko*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->cmdCancel()->click();
        EXPECT_TRUE(dlg->cancelled());
    });
    EXPECT_FALSE(showFrmEnko(nullptr, other));
    // The 45 degrees shown as the default must not reach the item on cancel; its start angle stays
    // at 0.
    EXPECT_EQ(other.startAngle(), 0.0f);
}
