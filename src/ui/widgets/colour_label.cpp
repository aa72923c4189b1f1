/*
 * Shows a colour as a label's background and lets a left click replace it through the prompter.
 * Clicks and the constructor both end in setColour, which keeps the stored value and the palette
 * in step.
 */
#include "ui/widgets/colour_label.h"

#include "paint/view_state.h"
#include "platform/prompter.h"

#include <QMouseEvent>

namespace ramidoku {

ColourLabel::ColourLabel(const QString& text, Prompter* prompter, QWidget* parent)
    : QLabel(text, parent), prompter_(prompter)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setMinimumHeight(22);
    setCursor(Qt::PointingHandCursor);
    setColour(0);
}

void ColourLabel::setColour(int32_t colour)
{
    // Drops the top byte, so colour() stays within 0 to 0xFFFFFF.
    colour_ = colour & 0xFFFFFF;
    const QColor c = modelColour(colour_);
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    // The caption stays readable on dark and light colours alike.
    p.setColor(QPalette::WindowText, c.lightness() < 128 ? Qt::white : Qt::black);
    setPalette(p);
}

void ColourLabel::chooseColour()
{
    if (!prompter_)
        return;
    // No value means no choice was made, and the old colour stays.
    if (const auto chosen = prompter_->chooseColour(colour_))
        setColour(*chosen);
}

void ColourLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // Releasing the button outside the label does not open the dialog.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        chooseColour();
    QLabel::mouseReleaseEvent(e);
}

} // namespace ramidoku
