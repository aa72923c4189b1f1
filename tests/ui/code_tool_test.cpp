// The 「コード」 tool as a user drives it: a frame dragged, frmCode answered, the
// code on the page; a wrong content told and no item; a JAN's check digit
// offered; a double-click to change a code; undo, move and delete like a figure.
#include "canvas/code_symbols.h"
#include "document/code_item.h"
#include "support/fake_prompter.h"
#include "ui/dialogs/frm_code.h"
#include "ui/main_window/pic_out.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QTest>
#include <QTimer>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

class CodeToolTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        makeWindow();
        showAndActivate();
        ask.shown.clear();
    }
    DocumentSession& s() { return w->session(); }

    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(w->picOut(), Qt::LeftButton, {}, from);
        QTest::mouseMove(w->picOut(), (from + to) / 2);
        QTest::mouseMove(w->picOut(), to);
        QTest::mouseRelease(w->picOut(), Qt::LeftButton, {}, to);
        settle();
    }

    // Answers the next frmCode: kind, content, source frame (0: none), then ＯＫ
    // (or 中止); further answers when ＯＫ leaves it open.
    void answerDialog(CodeKind kind, const QString& content, int frame = 0, bool ok = true)
    {
        QTimer::singleShot(0, [=, this] {
            auto* d = qobject_cast<FrmCode*>(QApplication::activeModalWidget());
            if (!d) {
                answerDialog(kind, content, frame, ok); // not up yet
                return;
            }
            d->cboCodeKind()->setCurrentIndex(d->cboCodeKind()->findData(int(kind)));
            d->txtCodeContent()->setText(content);
            d->chkCodeFromFrame()->setChecked(frame > 0);
            if (frame > 0)
                d->spnCodeFrame()->setValue(frame);
            (ok ? d->cmdCodeOk() : d->cmdCancel())->click();
            if (d->isVisible())
                d->cmdCancel()->click();
        });
    }

    void drawCode(CodeKind kind, const QString& content, QPoint from = {40, 40}, QPoint to = {200, 120})
    {
        w->findChild<QRadioButton*>(QStringLiteral("optZukeisyu_6"))->click();
        answerDialog(kind, content);
        drag(from, to);
    }
};

} // namespace

TEST_F(CodeToolTest, ACodeIsDrawnInTheDraggedFrameAndUndoneLikeAFigure)
{
    auto* tool = w->findChild<QRadioButton*>(QStringLiteral("optZukeisyu_6"));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->text(), QStringLiteral("コード"));
    drawCode(CodeKind::Code128, QStringLiteral("RAMIDOKU-0012"));
    ASSERT_EQ(s().doc.ItemCount(), 1);
    const LayoutItem& it = s().doc.item(1);
    EXPECT_TRUE(it.is(ItemKind::Picture));
    const std::optional<CodeSpec> code = codeOf(it);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->kind, CodeKind::Code128);
    EXPECT_EQ(code->content, QStringLiteral("RAMIDOKU-0012"));
    // The frame as dragged (bar codes fill theirs), and a copy for other readers.
    EXPECT_NEAR(it.w, 1600, 20);
    EXPECT_NEAR(it.h, 800, 20);
    EXPECT_TRUE(it.text.startsWith(folders.pictureCopyFolder() + QStringLiteral("/CODE_")));
    EXPECT_TRUE(QFileInfo(it.text).isFile());
    EXPECT_TRUE(ask.shown.isEmpty());

    // One undo step: a second code drawn and undone.
    drawCode(CodeKind::Qr, QStringLiteral("two"), {40, 200}, {120, 280});
    ASSERT_EQ(s().doc.ItemCount(), 2);
    s().undoStep();
    EXPECT_EQ(s().doc.ItemCount(), 1);
    s().redoStep();
    EXPECT_EQ(s().doc.ItemCount(), 2);
}

TEST_F(CodeToolTest, AQrCodeIsSquareInWhateverFrameIsDragged)
{
    drawCode(CodeKind::Qr, QStringLiteral("https://example.jp/受付/0012"), {40, 40}, {240, 120});
    ASSERT_EQ(s().doc.ItemCount(), 1);
    const LayoutItem& it = s().doc.item(1);
    EXPECT_EQ(it.w, it.h);
    EXPECT_NEAR(it.h, 800, 20);
    EXPECT_NEAR(it.x, 400 + (2000 - 800) / 2, 20); // centred in what was dragged
}

TEST_F(CodeToolTest, AContentTheCodeCannotHoldIsToldAndMakesNoItem)
{
    struct Case {
        CodeKind kind;
        const char* content;
        const char* message;
    };
    const Case cases[] = {
        {CodeKind::Jan13, "49A1234567894", "JAN-13 のコードは数字だけで書いてください。"},
        {CodeKind::Postal, "123-45", "郵便番号は 7 けたの数字で書いてください（例：100-0013 1-3-2-503）。"},
        {CodeKind::Itf, "12345", "ITF のコードは偶数けたの数字です。"},
        {CodeKind::Code128, "受付", "Code 128 に使える文字は半角の英数字と記号です。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        ask.shown.clear();
        drawCode(c.kind, QString::fromUtf8(c.content));
        EXPECT_EQ(s().doc.ItemCount(), 0);
        ASSERT_FALSE(ask.shown.isEmpty());
        EXPECT_EQ(ask.shown.first().message, QString::fromUtf8(c.message));
    }
    // Too much for any QR code.
    ask.shown.clear();
    drawCode(CodeKind::Qr, QString(8000, u'A'));
    EXPECT_EQ(s().doc.ItemCount(), 0);
    ASSERT_FALSE(ask.shown.isEmpty());
    EXPECT_TRUE(ask.shown.first().message.startsWith(QStringLiteral("QRコード に入れるには内容が長すぎます")))
        << ask.shown.first().message.toStdString();
}

TEST_F(CodeToolTest, AJanWithAWrongCheckDigitIsOfferedTheRightNumber)
{
    ask.confirmAnswers = {1}; // はい
    // A frame within the JAN's magnifications, so the check digit is all that is said.
    drawCode(CodeKind::Jan13, QStringLiteral("4901234567890"), {40, 40}, {150, 90});
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(ask.shown.first().message, QStringLiteral("JAN-13 のチェックデジットが正しくありません。"
                                                        "正しい番号は「4901234567894」です。\r\nこの番号にしますか？"));
    EXPECT_EQ(ask.shown.first().first, QStringLiteral("はい"));
    EXPECT_EQ(ask.shown.first().second, QStringLiteral("いいえ"));
    ASSERT_EQ(s().doc.ItemCount(), 1);
    EXPECT_EQ(codeOf(s().doc.item(1))->content, QStringLiteral("4901234567894"));

    // いいえ leaves the dialog to be corrected; here it is then left.
    ask.shown.clear();
    ask.confirmAnswers = {0};
    drawCode(CodeKind::Jan8, QStringLiteral("49012340"), {40, 200}, {200, 280});
    EXPECT_EQ(s().doc.ItemCount(), 1);
}

TEST_F(CodeToolTest, ADoubleClickChangesACodeAsOneStep)
{
    drawCode(CodeKind::Code128, QStringLiteral("A-1"));
    ASSERT_EQ(s().doc.ItemCount(), 1);
    const int depth = s().undo.depth();
    answerDialog(CodeKind::Qr, QStringLiteral("A-2"), 3);
    // As the window system sends it: a click, then the second press as a
    // double-click, then its release.
    const QPoint on(120, 80);
    drag(on, on);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(on), w->picOut()->mapToGlobal(QPointF(on)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->picOut(), &doubleClick);
    QTest::mouseRelease(w->picOut(), Qt::LeftButton, {}, on);
    settle();
    ASSERT_EQ(s().doc.ItemCount(), 1);
    const std::optional<CodeSpec> code = codeOf(s().doc.item(1));
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->kind, CodeKind::Qr);
    EXPECT_EQ(code->content, QStringLiteral("A-2"));
    EXPECT_EQ(code->sourceFrame, 3);
    EXPECT_EQ(s().doc.item(1).w, s().doc.item(1).h); // a QR code became square
    EXPECT_EQ(s().undo.depth(), depth + 1);
    s().undoStep();
    EXPECT_EQ(codeOf(s().doc.item(1))->content, QStringLiteral("A-1"));
}

TEST_F(CodeToolTest, CodesAreSelectedMovedAndDeletedWithOtherItems)
{
    drawCode(CodeKind::Qr, QStringLiteral("one"), {40, 40}, {120, 120});
    drawCode(CodeKind::Qr, QStringLiteral("two"), {160, 40}, {240, 120});
    ASSERT_EQ(s().doc.ItemCount(), 2);
    // Both chosen at once: no "画像は単独で選択して下さい。", as for pictures.
    ask.shown.clear();
    w->findChild<QRadioButton*>(QStringLiteral("optZukeisyu_5"))->click();
    w->picOut()->setFocus();
    QTest::keyClick(w->picOut(), Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(s().SelectedItems.size(), 2);
    for (const Shown& m : ask.shown)
        EXPECT_NE(m.message, QStringLiteral("画像は単独で選択して下さい。"));
    // The edit panel's "上" moves both up; two codes are not "複数の画像".
    const int32_t y1 = s().doc.item(1).y, y2 = s().doc.item(2).y;
    auto* up = w->findChild<QPushButton*>(QStringLiteral("cmdEdit_3"));
    ASSERT_NE(up, nullptr);
    QTest::mousePress(up, Qt::LeftButton);
    QTest::mouseRelease(up, Qt::LeftButton);
    settle();
    EXPECT_LT(s().doc.item(1).y, y1);
    EXPECT_EQ(s().doc.item(1).y - y1, s().doc.item(2).y - y2);
    for (const Shown& m : ask.shown)
        EXPECT_NE(m.message, QStringLiteral("複数の画像が選択されています。"));
    QTest::keyClick(w->picOut(), Qt::Key_Delete);
    settle();
    EXPECT_EQ(s().doc.ItemCount(), 0);
}
