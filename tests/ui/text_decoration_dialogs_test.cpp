// The decoration dialogs as they open, and the menu entries on the real window.
#include "ui/window_fixture.h"
#include "ui/widgets/colour_label.h"
#include "ui/dialogs/frm_arc_moji.h"
#include "ui/dialogs/frm_kage_moji.h"
#include "ui/dialogs/frm_kaiten.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Opens the text decoration dialogs and triggers the matching menu entries on a real window.
// textChar() builds single characters, and putSelected() makes them the whole document with
// everything selected, the state the menu actions need. The actions then change the session's
// items, which the tests read back. Two ways of answering occur: a dialog that blocks until it is
// closed gets its clicks from a timer queued beforehand, while the rotation dialog stays open
// beside the test and is operated directly.
LayoutItem textChar(int x, int y)
{
    LayoutItem it;
    it.kind = int16_t(ItemKind::Char);
    it.text = QStringLiteral("字");
    it.fontName = QStringLiteral("ＭＳ 明朝");
    it.x = x;
    it.y = y;
    it.w = it.h = 200;
    // An owner of -1 marks a character that belongs to no table.
    it.ownerTable = -1;
    return it;
}

class DecorationWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        makeWindow();
    }
    // Selection is held in two places, the flag on the item and the session's list of numbers.
    // Both are set here, since code that reads one would otherwise disagree with code that reads
    // the other.
    void putSelected(const QList<LayoutItem>& items)
    {
        DocumentSession& s = w->session();
        s.doc.Items = items;
        s.SelectedItems.clear();
        // Items are numbered from 1 up to and including ItemCount(), not from 0.
        for (int i = 1; i <= s.doc.ItemCount(); ++i) {
            s.doc.item(i).selected = 1;
            s.SelectedItems.append(int16_t(i));
        }
    }
    void trigger(const QString& name)
    {
        QAction* a = w->findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        a->trigger();
    }
};

} // namespace

TEST_F(DecorationWindowTest, ArcDialogOpensOnTheQuarterArc)
{
    FrmArcMoji dialog(w.get());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("円弧文字"));
    ASSERT_EQ(dialog.optArcMoji.size(), 8);
    EXPECT_TRUE(dialog.optArcMoji[2]->isChecked());
    EXPECT_EQ(dialog.optArcMoji[5]->objectName(), QStringLiteral("optArcMoji_5"));
    // The comparison allows a difference of a few last digits, so the dialog must use this same
    // shortened value of pi. The full constant differs by about 0.0000000036 and would fail.
    EXPECT_DOUBLE_EQ(dialog.sweep(), 3.14159265 / 2);
    dialog.optArcMoji[4]->setChecked(true);
    // A negative sweep bends the other way: option 4 is a half circle in the opposite direction to
    // option 2's quarter.
    EXPECT_DOUBLE_EQ(dialog.sweep(), -3.14159265);
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->text(), QStringLiteral("実　行"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("中　止"));
    EXPECT_FALSE(dialog.Picture1->pixmap().isNull());
    EXPECT_FALSE(dialog.Picture2->pixmap().isNull());
}

TEST_F(DecorationWindowTest, ShadowDialogKeepsItsChoices)
{
    FrmKageMoji dialog(w.get(), ask);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("影文字設定"));
    EXPECT_EQ(dialog.cboKageSize->count(), 101);
    EXPECT_EQ(dialog.cboKageSize->currentText(), QStringLiteral("5"));
    EXPECT_EQ(dialog.cboKageHoukou->currentText(), QStringLiteral("右下"));
    EXPECT_EQ(dialog.lblKageColor->colour(), 0x9F9F9F);
    // Queued first, because choose() returns only after the dialog has been answered.
    QTimer::singleShot(0, [&] {
        dialog.cboKageSize->setCurrentText(QStringLiteral("12"));
        dialog.cboKageHoukou->setCurrentIndex(6);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdKageOk"))->click();
    });
    const std::optional<ShadowChoice> choice = dialog.choose();
    ASSERT_TRUE(choice);
    // The size comes back as the text of the combo, the direction as its index.
    EXPECT_EQ(choice->size, QStringLiteral("12"));
    EXPECT_EQ(choice->direction, 6);
    QTimer::singleShot(0, [&] { dialog.findChild<QPushButton*>(QStringLiteral("cmdKageCancel"))->click(); });
    // Cancelling returns an empty value even though the fields still hold the choice confirmed
    // before.
    EXPECT_FALSE(dialog.choose());
    EXPECT_EQ(dialog.cancelled, 1);
    // The "12" of the confirmed run is still there after the cancelled one, so the next opening
    // starts from it.
    EXPECT_EQ(dialog.cboKageSize->currentText(), QStringLiteral("12"));
}

TEST_F(DecorationWindowTest, RotationFromTheMenuActsWhenTheDialogIsConfirmed)
{
    putSelected({textChar(1000, 1000), textChar(1200, 1000)});
    trigger(QStringLiteral("mnuKaiten"));
    auto* dialog = w->findChild<FrmKaiten*>(QStringLiteral("frmKaiten"));
    ASSERT_NE(dialog, nullptr);
    // Because the dialog is not modal, the trigger returns while it is open, and the test can go
    // on without a timer.
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->cboKaitenKaku->currentText(), QStringLiteral("30"));
    EXPECT_TRUE(dialog->optKaitenHoukou1->isChecked());
    dialog->cboKaitenKaku->setCurrentText(QStringLiteral("45"));
    dialog->findChild<QPushButton*>(QStringLiteral("cmdKaitenOk"))->click();
    settle();
    // The first direction option gives negative angles: 45 is stored as -45, on both selected
    // characters.
    EXPECT_EQ(w->session().doc.item(1).rotation, -45);
    EXPECT_EQ(w->session().doc.item(2).rotation, -45);
    // Confirming also disposes of the dialog; after the pending events have run, the window no
    // longer has it as a child.
    EXPECT_EQ(w->findChild<FrmKaiten*>(QStringLiteral("frmKaiten")), nullptr);
}

TEST_F(DecorationWindowTest, MenuEntriesAskForText)
{
    struct Case {
        const char* action;
        QString message;
    };
    // Nothing is selected in this test, so each entry has to stop with its own message instead of
    // opening its dialog.
    const QList<Case> cases = {
        {"mnuArcLayout", QStringLiteral("円弧状に配列する文字列を選択して下さい。")},
        {"mnuKageMoji", QStringLiteral("影を付ける文字列を選択して下さい。")},
        {"mnuKazariwaku_2", QStringLiteral("白抜きにする文字列を選択して下さい。")},
        {"mnuKaiten", QStringLiteral("回転する文字を選択して下さい。")},
        {"mnuFukuroMoji", QStringLiteral("輪郭文字（袋文字）にする文字を選択して下さい。")},
    };
    for (const Case& c : cases) {
        // Emptied in each round, so a size of 1 means that this one action gave exactly one
        // message.
        ask.shown.clear();
        trigger(QString::fromLatin1(c.action));
        ASSERT_EQ(ask.shown.size(), 1) << c.action;
        EXPECT_EQ(ask.shown[0], (Shown{QStringLiteral("confirm"), c.message, QStringLiteral("ＯＫ"), QString()}));
    }
}

TEST_F(DecorationWindowTest, WhiteOutLeavesItsHint)
{
    putSelected({textChar(1000, 1000)});
    trigger(QStringLiteral("mnuKazariwaku_2"));
    // One character went in and two items are there afterwards: the action adds an item to the
    // text.
    EXPECT_EQ(w->session().doc.ItemCount(), 2);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblHintMsg"))->text(), whiteOutHint());
}

TEST_F(DecorationWindowTest, OutlineWithoutChangingTheLine)
{
    putSelected({textChar(1000, 1000)});
    // Button 0 declines to change the line. The outline is applied all the same, as the next
    // checks show.
    ask.confirmAnswers = {0};
    trigger(QStringLiteral("mnuFukuroMoji"));
    EXPECT_EQ(w->session().doc.item(1).outlined, 1);
    // Without a choice of its own, the outline takes the line settings from the window's current
    // figure style.
    EXPECT_EQ(w->session().doc.item(1).shape(), w->figureStyle());
    EXPECT_EQ(ask.lastMessage(), QStringLiteral("輪郭線の太さや色を変更しますか。"));
}
