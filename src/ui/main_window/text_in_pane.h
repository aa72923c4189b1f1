#pragma once
// The text pane `txtIn`. Commands see its wording the way the document stores it:
// lines end in CR LF and positions count both characters of a line break, so
// positions saved with a document or taken from the wording mean the same here.
#include "platform/text_pane.h"

#include <QPlainTextEdit>

namespace ramidoku {

class TextInPane : public QPlainTextEdit, public TextPane {
    Q_OBJECT
public:
    explicit TextInPane(QWidget* parent = nullptr);

    QString text() const override;
    void setText(const QString& text) override;
    int selectionStart() const override;
    int selectionLength() const override;
    void setSelection(int start, int length) override;
    void focusAt(int position) override;

Q_SIGNALS:
    // A mouse button was let go over the text, after the selection was made.
    void mouseUp(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int toWording(int editorPosition) const;
    int toEditor(int wordingPosition) const;
};

} // namespace ramidoku
