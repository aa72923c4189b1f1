#pragma once
// What commands read and write of the text pane (`txtIn`). The window backs it by
// its text widget; headless use and tests keep the text in memory.
#include <QString>

namespace ramidoku {

class TextPane {
public:
    virtual ~TextPane() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual int selectionStart() const = 0;
    virtual int selectionLength() const = 0;
    virtual void setSelection(int start, int length) = 0;
    // Gives the pane the input focus with the caret at `position`.
    virtual void focusAt(int position) { setSelection(position, 0); }
};

class MemoryTextPane : public TextPane {
public:
    QString text() const override { return text_; }
    void setText(const QString& text) override
    {
        text_ = text;
        start_ = length_ = 0;
    }
    int selectionStart() const override { return start_; }
    int selectionLength() const override { return length_; }
    void setSelection(int start, int length) override
    {
        start_ = qBound(0, start, int(text_.size()));
        length_ = qBound(0, length, int(text_.size()) - start_);
    }

private:
    QString text_;
    int start_ = 0;
    int length_ = 0;
};

} // namespace ramidoku
