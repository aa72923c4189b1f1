// The main window's pane on screen: its place and size for the paper and the
// window, the paper label, and the magnified view with its scroll bars.
#include "ui/main_window/frm_zel.h"
#include "ui/main_window/frm_zel_p.h"

#include "canvas/pane_geometry.h"
#include "canvas/zoom_view.h"
#include "ui/main_window/pic_out.h"

#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QSignalBlocker>

namespace ramidoku {
namespace {

// The margin the window keeps right of the pane: 200 twips.
constexpr int kRightMarginTwips = 200;
// The screen's right edge the pane keeps clear of: 1500 twips.
constexpr int kScreenMarginTwips = 1500;
constexpr int kTwipsPerPixel = 15;

} // namespace

void FrmZel::Form_resize()
{
    // Until the window has been placed once, its size means nothing yet.
    if (!d_->state.Activated)
        return;
    const QSize before = d_->picOut->size();
    Get_LayoutArea();
    if (d_->picOut->size() != before)
        redrawPage();
}

void FrmZel::Get_LayoutArea()
{
    QWidget* client = centralWidget();
    if (!client)
        return;
    if (QLayout* l = client->layout())
        l->activate();
    const QPoint spot = d_->paneSpot->pos();
    PaneGeometryInput in;
    in.formClientHeight = client->height();
    in.paneLeft = spot.x();
    in.paneTop = spot.y();
    in.maxRightPx = (d_->screenWidthTwips - kScreenMarginTwips) / kTwipsPerPixel;
    in.paperWidthMm = d_->session->doc.PaperWidthMm;
    in.paperHeightMm = d_->session->doc.PaperHeightMm;
    const auto g = computePaneGeometry(in);
    if (!g)
        return;
    ViewState& v = view();
    applyPaneGeometry(v, *g);
    if (v.ZoomActive)
        return; // the magnified pane keeps its place until the normal view returns
    d_->picOut->setGeometry(spot.x(), spot.y(), g->width, g->height);
    d_->picOut->raise();
    // The window is as wide as the pane (or the drawing buttons) and a margin.
    const int paneRight = client->mapTo(this, QPoint(spot.x() + g->width, 0)).x();
    const int buttonsRight = d_->fraLayoutSelect->mapTo(this, QPoint(d_->fraLayoutSelect->width(), 0)).x();
    const int width = std::max(paneRight, buttonsRight) + kRightMarginTwips / kTwipsPerPixel;
    if (isVisible() && width != this->width() && !isMaximized() && !isFullScreen())
        resize(width, height());
}

void FrmZel::SetNormalDisp()
{
    ViewState& v = view();
    setNormalView(v);
    d_->hsbH->hide();
    d_->vsbV->hide();
    d_->lblHintMsg->setEnabled(true);
    setEditingEnabled(true);
    // A zoom pick that was armed ends with the normal view.
    if (d_->mouseMode == MouseMode::ZoomPick)
        d_->mouseMode = MouseMode::Edit;
    Get_LayoutArea();
}

void FrmZel::cmdNormalDisp_Click()
{
    SetNormalDisp();
    redrawPage();
}

void FrmZel::magnify(const QRect& range)
{
    ViewState& v = view();
    const ZoomLayout z = magnifyView(v, range);
    QWidget* client = centralWidget();
    const int barWidth = d_->vsbV->sizeHint().width();
    const int barHeight = d_->hsbH->sizeHint().height();
    const int x = std::max(0, client->width() - barWidth - z.pane.width());
    const int y = d_->paneSpot->pos().y();
    d_->picOut->setGeometry(x, y, z.pane.width(), z.pane.height());
    {
        const QSignalBlocker quietH(d_->hsbH);
        const QSignalBlocker quietV(d_->vsbV);
        d_->hsbH->setRange(0, z.scrollMax.width());
        d_->vsbV->setRange(0, z.scrollMax.height());
        d_->hsbH->setValue(v.ViewOrigin.x());
        d_->vsbV->setValue(v.ViewOrigin.y());
    }
    d_->hsbH->setGeometry(x, y + z.pane.height(), z.pane.width(), barHeight);
    d_->vsbV->setGeometry(x + z.pane.width(), y, barWidth, z.pane.height());
    d_->hsbH->show();
    d_->vsbV->show();
    d_->picOut->raise();
    d_->hsbH->raise();
    d_->vsbV->raise();
    redrawPage();
    // After the repaint, which shows the panel of the selection with its own hint.
    d_->lblHintMsg->setText(QStringLiteral("拡大表示を元に戻すには、画面をクリックします。"));
    d_->lblHintMsg->setEnabled(false);
}

void FrmZel::scrollTo(int x, int y)
{
    ViewState& v = view();
    if (!v.ZoomActive)
        return;
    scrollViewTo(v, QSize(d_->hsbH->maximum(), d_->vsbV->maximum()), x, y);
    redrawPage();
}

void FrmZel::Show_YousiSize()
{
    const LayoutDocument& d = d_->session->doc;
    d_->lblCurYousiSize->setText(d_->paper.label(d.PaperIndex, d.PaperWidthMm, d.PaperHeightMm));
    Get_LayoutArea();
}

} // namespace ramidoku
