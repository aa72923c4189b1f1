/*
 * Checks two small widgets on their own: the message box with one or two buttons, and the text
 * pane whose positions count CR and LF. The box is tested both unopened, through setUp(), and
 * open, through ask(), which blocks until a button is clicked. A click therefore has to be queued
 * with a zero timer before ask() is called.
 */
#include "ui/widgets/frm_msg.h"
#include "ui/main_window/text_in_pane.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ramidoku;

// The same box is set up twice, since a button hidden for an empty caption has to come back with
// the next caption.
TEST(FrmMsg, EmptyButtonTextHidesTheButton)
{
    FrmMsg box;
    box.setUp(QStringLiteral("これ以上は戻せません。"), QStringLiteral("ＯＫ"), QString());
    EXPECT_EQ(box.lblMsg()->text(), QStringLiteral("これ以上は戻せません。"));
    EXPECT_EQ(box.cmdOk()->text(), QStringLiteral("ＯＫ"));
    // isHidden() reads the button's own flag; isVisible() would be false for both buttons while
    // the box is not open.
    EXPECT_FALSE(box.cmdOk()->isHidden());
    EXPECT_TRUE(box.cmdCancel()->isHidden());

    box.setUp(QStringLiteral("終了しますか？"), QStringLiteral("はい"), QStringLiteral("いいえ"));
    EXPECT_FALSE(box.cmdCancel()->isHidden());
    EXPECT_EQ(box.cmdCancel()->text(), QStringLiteral("いいえ"));
    EXPECT_EQ(box.objectName(), QStringLiteral("frmMsg"));
    EXPECT_EQ(box.lblMsg()->objectName(), QStringLiteral("lblMsg"));
    EXPECT_EQ(box.cmdOk()->objectName(), QStringLiteral("cmdOk"));
    EXPECT_EQ(box.cmdCancel()->objectName(), QStringLiteral("cmdCancel"));
}

TEST(FrmMsg, AnswersOneForTheFirstButtonZeroForTheSecond)
{
    for (const bool first : {true, false}) {
        FrmMsg box;
        QTimer::singleShot(0, &box, [&] { (first ? box.cmdOk() : box.cmdCancel())->click(); });
        EXPECT_EQ(box.ask(QStringLiteral("終了しますか？"), QStringLiteral("はい"), QStringLiteral("いいえ")),
                  first ? 1 : 0);
    }
}

TEST(FrmMsg, NormalPointerWhileOpenBusyPointerAfterwards)
{
    // Stands for a command at work: ask() has to lift this pointer while the box is open and put
    // it back on return.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    FrmMsg box;
    bool overriddenWhileOpen = true;
    QTimer::singleShot(0, &box, [&] {
        overriddenWhileOpen = QGuiApplication::overrideCursor() != nullptr;
        box.cmdOk()->click();
    });
    box.ask(QStringLiteral("x"), QStringLiteral("ＯＫ"), QString());
    EXPECT_FALSE(overriddenWhileOpen);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// In 山田\r\n太郎\r\n the characters sit at 山 0, 田 1, CR 2, LF 3, 太 4, 郎 5, CR 6, LF 7. So 太郎 is (4,
// 2), and a length of 100 from 1 is cut to 8 - 1 = 7.
TEST(TextInPane, WordingHasCrLfLineEndsAndPositionsCountThem)
{
    TextInPane pane;
    pane.setText(QStringLiteral("山田\r\n太郎\r\n"));
    EXPECT_EQ(pane.text(), QStringLiteral("山田\r\n太郎\r\n"));
    pane.setSelection(4, 2);
    EXPECT_EQ(pane.textCursor().selectedText(), QStringLiteral("太郎"));
    EXPECT_EQ(pane.selectionStart(), 4);
    EXPECT_EQ(pane.selectionLength(), 2);
    pane.setSelection(0, 6);
    EXPECT_EQ(pane.selectionLength(), 6);
    pane.setSelection(1, 100);
    EXPECT_EQ(pane.selectionStart(), 1);
    EXPECT_EQ(pane.selectionLength(), 7);
}
