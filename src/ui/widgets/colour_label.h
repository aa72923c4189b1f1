#pragma once
// A label that shows a colour as its background and opens the colour dialog
// when clicked (the grid and selection colours of the settings dialogs).
#include <QLabel>

namespace ramidoku {

class Prompter;

class ColourLabel : public QLabel {
    Q_OBJECT
public:
    ColourLabel(const QString& text, Prompter* prompter, QWidget* parent = nullptr);

    // Model colours, 0x00BBGGRR.
    int32_t colour() const { return colour_; }
    void setColour(int32_t colour);

    // Opens the colour dialog with the current colour; a choice becomes the colour.
    void chooseColour();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Prompter* prompter_;
    int32_t colour_ = 0;
};

} // namespace ramidoku
