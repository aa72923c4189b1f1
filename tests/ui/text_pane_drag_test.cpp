// A drag inside the selected wording of the text pane selects; it never moves text.
#include "ui/main_window/text_in_pane.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace ramidoku;

namespace {

// The centre of the caret in viewport coordinates, as `mouse` needs it. The cursor is a separate
// one, so the pane's own selection stays as it is.
QPoint pointOf(TextInPane& pane, int position)
{
    QTextCursor c(pane.document());
    c.setPosition(position);
    return pane.cursorRect(c).center();
}

// `held` is what is still down after the event, so the release passes no button. sendEvent
// delivers at once, in the order of the calls.
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(TextInPaneDrag, ADragInsideTheSelectionSelectsInsteadOfMovingText)
{
    TextInPane pane;
    pane.resize(400, 200);
    pane.show();
    pane.setText(QStringLiteral("株式会社ラミドク"));
    pane.selectAll();
    EXPECT_FALSE(pane.acceptDrops());

    QWidget* v = pane.viewport();
    // The press must land inside the selection: just right of the caret between the first and
    // second character.
    const QPoint from = pointOf(pane, 1) + QPoint(2, 0);
    const QPoint to = pointOf(pane, 6) + QPoint(2, 0);
    mouse(v, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i)
        mouse(v, QEvent::MouseMove, from + (to - from) * i / 5, Qt::LeftButton);
    mouse(v, QEvent::MouseButtonRelease, to, Qt::NoButton);
    QApplication::processEvents();

    EXPECT_EQ(pane.text(), QStringLiteral("株式会社ラミドク"));
    EXPECT_TRUE(pane.textCursor().hasSelection());
    // Only part of the line is selected, so the drag replaced what selectAll had selected.
    EXPECT_NE(pane.textCursor().selectedText(), QStringLiteral("株式会社ラミドク"));
}
