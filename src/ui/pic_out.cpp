/*
 * Renders the page into an image and paints the widget from that image, so a paint event costs
 * only a copy. A resize that changes the size leaves a blank picture in the paper colour until
 * Show_Layout draws again.
 */
#include "ui/pic_out.h"

#include <QPainter>
#include <QResizeEvent>

namespace ramidoku {

PicOut::PicOut(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picOut"));
    // The backing picture covers every pixel; nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    fitPicture();
}

void PicOut::setPaperColour(int32_t colour)
{
    paper_ = modelColour(colour);
    QPalette p = palette();
    p.setColor(QPalette::Window, paper_);
    setPalette(p);
}

void PicOut::fitPicture()
{
    // A pane of 0 by 30 gets a picture of 1 by 30, because a painter cannot draw on an empty
    // image.
    const QSize want = size().expandedTo(QSize(1, 1));
    if (picture_.size() == want)
        return;
    QImage next(want, QImage::Format_RGB32);
    next.fill(paper_);
    picture_ = std::move(next);
}

RepaintResult PicOut::Show_Layout(DocumentSession& s, Prompter* prompter)
{
    // Suppression level 2 leaves the old picture in place and returns a default result.
    if (view_.DrawSuppress == 2)
        return {};
    fitPicture();
    RepaintResult r;
    {
        QPainter p(&picture_);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        r = ramidoku::Show_Layout(p, s, view_, s.grid, prompter);
    }
    update();
    return r;
}

void PicOut::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.drawImage(e->rect(), picture_, e->rect());
}

void PicOut::resizeEvent(QResizeEvent* e)
{
    fitPicture();
    QWidget::resizeEvent(e);
}

} // namespace ramidoku
