#include "ui/main_window/text_in_pane.h"

#include "charcode/characters.h"

#include <QMouseEvent>
#include <QTextCursor>

namespace ramidoku {

TextInPane::TextInPane(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("txtIn"));
    // Japanese input is on from the start.
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A drag in the wording only selects: dropping text, from here or elsewhere,
    // never moves or inserts wording behind the user's back.
    setAcceptDrops(false);
}

void TextInPane::mousePressEvent(QMouseEvent* e)
{
    // A press inside the selection would start dragging the selected text; it
    // starts a new selection instead, as everywhere else in the pane.
    if (e->button() == Qt::LeftButton && textCursor().hasSelection()) {
        QTextCursor c = textCursor();
        const int at = cursorForPosition(e->position().toPoint()).position();
        if (at >= c.selectionStart() && at <= c.selectionEnd()) {
            c.clearSelection();
            setTextCursor(c);
        }
    }
    QPlainTextEdit::mousePressEvent(e);
}

QString TextInPane::text() const
{
    QString t = toPlainText();
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

void TextInPane::setText(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    setPlainText(t);
}

int TextInPane::toWording(int editorPosition) const
{
    const QString plain = toPlainText();
    const int p = qBound(0, editorPosition, int(plain.size()));
    return p + int(QStringView(plain).left(p).count(u'\n'));
}

int TextInPane::toEditor(int wordingPosition) const
{
    const QString plain = toPlainText();
    int w = 0;
    int e = 0;
    while (e < plain.size() && w < wordingPosition) {
        w += plain.at(e) == u'\n' ? 2 : 1;
        ++e;
    }
    return e;
}

int TextInPane::selectionStart() const { return toWording(textCursor().selectionStart()); }

int TextInPane::selectionLength() const
{
    const QTextCursor c = textCursor();
    return toWording(c.selectionEnd()) - toWording(c.selectionStart());
}

void TextInPane::setSelection(int start, int length)
{
    // Whole characters only: a selection never cuts 𠮷 from its other half or
    // 葛 from its selector, as the caret never does.
    const QString plain = toPlainText();
    const int from = int(chars::characterStart(plain, toEditor(qMax(0, start))));
    const int to = qMax(from, int(chars::characterEnd(plain, toEditor(qMax(0, start) + qMax(0, length)))));
    QTextCursor c = textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TextInPane::mouseReleaseEvent(QMouseEvent* e)
{
    const Qt::MouseButton button = e->button();
    QPlainTextEdit::mouseReleaseEvent(e);
    Q_EMIT mouseUp(button);
}

void TextInPane::focusAt(int position)
{
    setFocus(Qt::OtherFocusReason);
    setSelection(position, 0);
}

} // namespace ramidoku
