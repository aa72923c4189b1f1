/*
 * Keeps the drawn page in an off-screen image, so a paint event only copies pixels and lays the
 * drag band over them. Page and item drawing change the image and then request a repaint; the band
 * is never written into it, so moving the band needs no page redraw. After a change of size the
 * image is blank paper until the page is drawn again.
 */
#include "ui/main_window/pic_out.h"

#include "canvas/item_renderer.h"
#include "document/document_session.h"

#include <QMouseEvent>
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
    // The existing picture is not refilled here; fitPicture uses the new colour when it next makes
    // one.
    paper_ = modelColour(colour);
    QPalette p = palette();
    p.setColor(QPalette::Window, paper_);
    setPalette(p);
}

void PicOut::fitPicture()
{
    // At least 1 x 1, because a QImage without area is null and cannot be painted on: a pane of 0
    // x 30 gets a picture of 1 x 30.
    const QSize want = size().expandedTo(QSize(1, 1));
    if (picture_.size() == want)
        return;
    QImage next(want, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    next.fill(paper_);
    picture_ = std::move(next);
}

RepaintResult PicOut::drawPage(DocumentSession& s, Prompter* prompter)
{
    if (view_.DrawSuppress == DrawNothing)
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

void PicOut::drawItem(const LayoutItem& item)
{
    // Stricter than drawPage, which stops only at DrawNothing.
    if (view_.DrawSuppress != DrawAll)
        return;
    fitPicture();
    {
        QPainter p(&picture_);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        LayoutItem current = item;
        MojiZukei_Out(p, current, view_, OutputState());
    }
    update();
}

void PicOut::setRubberBand(const std::optional<RubberBand>& band)
{
    if (band == band_)
        return;
    // The old area must be requested before band_ is overwritten, or the old band would stay on
    // screen.
    if (band_)
        update(bandArea(*band_));
    band_ = band;
    if (band_)
        update(bandArea(*band_));
}

QRect PicOut::bandArea(const RubberBand& band) const
{
    return QRect(band.a, band.b).normalized().adjusted(-2, -2, 2, 2);
}

void PicOut::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.drawImage(e->rect(), picture_, e->rect());
    if (!band_)
        return;
    // The band inverts what lies under it, so it shows on any paper and over any
    // item, and disappears with the next copy of the picture.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // White has every colour bit set, so the XOR turns white paper black.
    QPen pen(Qt::white);
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // drawRect reaches one pixel beyond the rectangle's width and height. For corners at x 10 and
    // 30 the width is 21, and taking one off puts the right edge on 30.
    if (band_->line)
        p.drawLine(band_->a, band_->b);
    else
        p.drawRect(QRect(band_->a, band_->b).normalized().adjusted(0, 0, -1, -1));
}

void PicOut::resizeEvent(QResizeEvent* e)
{
    fitPicture();
    QWidget::resizeEvent(e);
}

void PicOut::mousePressEvent(QMouseEvent* e)
{
    // Cleared before the signal, so a receiver asking pressWasDoubleClick() gets the answer for
    // this press.
    doubleClick_ = false;
    Q_EMIT mousePressed(e->button(), e->modifiers(), e->position());
    e->accept();
}

void PicOut::mouseMoveEvent(QMouseEvent* e)
{
    Q_EMIT mouseMoved(e->buttons(), e->modifiers(), e->position());
    e->accept();
}

void PicOut::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double-click is a press like any other; the release
    // after it may then do more with it.
    doubleClick_ = true;
    Q_EMIT mousePressed(e->button(), e->modifiers(), e->position());
    e->accept();
}

void PicOut::mouseReleaseEvent(QMouseEvent* e)
{
    Q_EMIT mouseReleased(e->button(), e->modifiers(), e->position());
    e->accept();
}

} // namespace ramidoku
