// The main window's pane on screen: its place and size for the paper and the
// window, the paper label, and the magnified view with its scroll bars.
#include "ui/main_window/frm_zel.h"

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
    if (!state_.Activated)
        return;
    const QSize before = picOut_->size();
    Get_LayoutArea();
    if (picOut_->size() != before)
        redrawPage();
}

void FrmZel::Get_LayoutArea()
{
    QWidget* client = centralWidget();
    if (!client)
        return;
    if (QLayout* l = client->layout())
        l->activate();
    const QPoint spot = paneSpot_->pos();
    PaneGeometryInput in;
    in.formClientHeight = client->height();
    in.paneLeft = spot.x();
    in.paneTop = spot.y();
    in.maxRightPx = (screenWidthTwips_ - kScreenMarginTwips) / kTwipsPerPixel;
    in.paperWidthMm = session_->doc.PaperWidthMm;
    in.paperHeightMm = session_->doc.PaperHeightMm;
    const auto g = computePaneGeometry(in);
    if (!g)
        return;
    ViewState& v = view();
    applyPaneGeometry(v, *g);
    if (v.ZoomActive)
        return; // the magnified pane keeps its place until the normal view returns
    picOut_->setGeometry(spot.x(), spot.y(), g->width, g->height);
    picOut_->raise();
    // The window is as wide as the pane (or the drawing buttons) and a margin.
    const int paneRight = client->mapTo(this, QPoint(spot.x() + g->width, 0)).x();
    const int buttonsRight = fraLayoutSelect_->mapTo(this, QPoint(fraLayoutSelect_->width(), 0)).x();
    const int width = std::max(paneRight, buttonsRight) + kRightMarginTwips / kTwipsPerPixel;
    if (isVisible() && width != this->width() && !isMaximized() && !isFullScreen())
        resize(width, height());
}

void FrmZel::SetNormalDisp()
{
    ViewState& v = view();
    setNormalView(v);
    hsbH_->hide();
    vsbV_->hide();
    lblHintMsg_->setEnabled(true);
    setEditingEnabled(true);
    // A zoom pick that was armed ends with the normal view.
    if (mouseMode_ == MouseMode::ZoomPick)
        mouseMode_ = MouseMode::Edit;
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
    const int barWidth = vsbV_->sizeHint().width();
    const int barHeight = hsbH_->sizeHint().height();
    const int x = std::max(0, client->width() - barWidth - z.pane.width());
    const int y = paneSpot_->pos().y();
    picOut_->setGeometry(x, y, z.pane.width(), z.pane.height());
    {
        const QSignalBlocker quietH(hsbH_);
        const QSignalBlocker quietV(vsbV_);
        hsbH_->setRange(0, z.scrollMax.width());
        vsbV_->setRange(0, z.scrollMax.height());
        hsbH_->setValue(v.ViewOrigin.x());
        vsbV_->setValue(v.ViewOrigin.y());
    }
    hsbH_->setGeometry(x, y + z.pane.height(), z.pane.width(), barHeight);
    vsbV_->setGeometry(x + z.pane.width(), y, barWidth, z.pane.height());
    hsbH_->show();
    vsbV_->show();
    picOut_->raise();
    hsbH_->raise();
    vsbV_->raise();
    redrawPage();
    // After the repaint, which shows the panel of the selection with its own hint.
    lblHintMsg_->setText(QStringLiteral("拡大表示を元に戻すには、画面をクリックします。"));
    lblHintMsg_->setEnabled(false);
}

void FrmZel::scrollTo(int x, int y)
{
    ViewState& v = view();
    if (!v.ZoomActive)
        return;
    scrollViewTo(v, QSize(hsbH_->maximum(), vsbV_->maximum()), x, y);
    redrawPage();
}

void FrmZel::Show_YousiSize()
{
    const LayoutDocument& d = session_->doc;
    lblCurYousiSize_->setText(paper_.label(d.PaperIndex, d.PaperWidthMm, d.PaperHeightMm));
    Get_LayoutArea();
}

} // namespace ramidoku
