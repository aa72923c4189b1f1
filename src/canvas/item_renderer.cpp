#include "canvas/item_renderer.h"

#include "canvas/code_renderer.h"
#include "canvas/figure_renderer.h"
#include "canvas/picture_renderer.h"
#include "canvas/table_renderer.h"

#include "charcode/numeric.h"
#include "document/code_item.h"
#include "paint/pane_units.h"
#include "platform/font_faces.h"
#include "text/glyph_output.h"

#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QTextLayout>

#include <cmath>
#include <optional>

namespace ramidoku {
namespace {

// The glyphs of a frame number, set once per number with the baseline at the
// origin: shaping the same digits again on every repaint of a page of frames
// costs more than drawing them.
const QList<QGlyphRun>& frameNumberGlyphs(int16_t number, const QFont& font)
{
    // Frames are numbered from 1 up, so the numbers index a list; a number below
    // 0 only comes from a damaged file and has a place of its own.
    static QList<std::optional<QList<QGlyphRun>>> shaped;
    static QHash<int16_t, std::optional<QList<QGlyphRun>>> negative;
    if (number >= shaped.size())
        shaped.resize(qsizetype(number) + 1);
    std::optional<QList<QGlyphRun>>& it = number >= 0 ? shaped[number] : negative[number];
    if (!it) {
        QTextLayout layout(QString::number(number), font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        QList<QGlyphRun> runs = layout.glyphRuns();
        for (QGlyphRun& run : runs) {
            QList<QPointF> at = run.positions();
            for (QPointF& pos : at)
                pos.ry() -= line.ascent();
            run.setPositions(at);
        }
        it = std::move(runs);
    }
    return *it;
}

// Whether an opaque picture drawn by the painter lands on the device pixel for
// pixel, as an opaque fill of the same place would.
bool copiesPixels(const QPainter& p)
{
    const QPaintEngine* engine = p.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster && p.worldTransform().type() == QTransform::TxNone
           && p.compositionMode() == QPainter::CompositionMode_SourceOver && p.opacity() == 1.0;
}

// A small frame as one picture: the outline's colour around the ground. A page
// of frames shows few sizes, and one picture costs one call instead of two.
const QImage& smallFrameTile(QSize size, QRgb outline, QRgb ground)
{
    struct Key {
        QSize size;
        QRgb outline;
        bool operator==(const Key&) const = default;
    };
    static QList<std::pair<Key, QImage>> tiles;
    const Key key{size, outline};
    for (const auto& [k, tile] : tiles)
        if (k == key)
            return tile;
    if (tiles.size() >= 32)
        tiles.removeFirst();
    // Two pixels of outline on every side: one outside the frame, one inside.
    QImage tile(size, QImage::Format_RGB32);
    tile.fill(outline);
    for (int y = 2; y < size.height() - 2; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 2; x < size.width() - 2; ++x)
            line[x] = ground | 0xFF000000u;
    }
    tiles.append({key, tile});
    return tiles.last().second;
}

// The numbered frame placeholder of a template frame. Of the painter's state it
// changes only the pen, as a character does; every item sets its own.
void drawFramePlaceholder(QPainter& p, const LayoutItem& it, const ItemDeviceSetup& d, const OutputState& out)
{
    // A 2-pixel outline on a pale yellow ground, drawn as filled strips: a stroked
    // wide pen costs far more, and a page of frames repaints on every edit.
    const QRect r = QRect(QPoint(d.X0, d.Y0), QPoint(d.X1(), d.Y1())).normalized();
    const QColor ground(255, 255, 239);
    if (qint64(r.width()) * r.height() <= 4096) {
        // A small frame costs its calls more than its pixels: the outline's
        // colour over the whole, then the ground inside it (the colours are
        // opaque, so the pixels are those of the strips below).
        const QRect whole(r.left() - 1, r.top() - 1, r.width() + 2, r.height() + 2);
        if (copiesPixels(p) && d.penColour.alpha() == 255) {
            p.drawImage(whole.topLeft(), smallFrameTile(whole.size(), d.penColour.rgb(), ground.rgb()));
        } else {
            p.fillRect(whole, d.penColour);
            const QRect inside = r.adjusted(1, 1, -1, -1);
            if (inside.isValid())
                p.fillRect(inside, ground);
        }
    } else {
        p.fillRect(r, ground);
        p.fillRect(QRect(r.left() - 1, r.top() - 1, r.width() + 2, 2), d.penColour);
        p.fillRect(QRect(r.left() - 1, r.bottom(), r.width() + 2, 2), d.penColour);
        p.fillRect(QRect(r.left() - 1, r.top() - 1, 2, r.height() + 2), d.penColour);
        p.fillRect(QRect(r.right(), r.top() - 1, 2, r.height() + 2), d.penColour);
    }
    if (out.onScreen()) {
        // One font for every frame number; a page may hold many frames. The glyph
        // runs carry it, so the painter's own font is left alone.
        static const QFont font = [] {
            QFont f = fontForFace(QStringLiteral("MSゴシック"), 19, true);
            f.setPointSize(14);
            return f;
        }();
        static const int ascent = QFontMetrics(font).ascent();
        static const QPen red(QColor(255, 0, 0));
        p.setPen(red);
        const QPoint baseline(d.X0, d.Y0 + ascent);
        for (const QGlyphRun& run : frameNumberGlyphs(it.frameNo, font))
            p.drawGlyphRun(baseline, run);
    }
}

// Where the item lies on the device.
void placeOnDevice(ItemDeviceSetup& d, const LayoutItem& it, const ViewState& view, const OutputState& out)
{
    const double k = view.ViewScale;
    if (out.device() && out.mirror) {
        d.X0 = toInt32(out.deviceWidth * out.printScale / 100.0 - deviceX(it.x, view));
        d.Y0 = toInt32(out.deviceHeight * out.printScale / 100.0 - deviceY(it.y, view));
        d.Wd = -toInt32(k * it.w / 10.0);
        d.Hd = -toInt32(k * it.h / 10.0);
    } else {
        d.X0 = toInt32(deviceX(it.x, view));
        d.Y0 = toInt32(deviceY(it.y, view));
        d.Wd = toInt32(k * it.w / 10.0);
        d.Hd = toInt32(k * it.h / 10.0);
    }
}

} // namespace

ItemDeviceSetup setUpItemDevice(LayoutItem& it, const ViewState& view, const OutputState& out)
{
    ItemDeviceSetup d;
    const double k = view.ViewScale;
    d.markerSize = toInt32(k * 3);

    const bool selected = it.selected != 0;
    d.asSelected = selected && !view.tableSettingsPanelVisible;
    d.penColour = d.asSelected ? modelColour(view.SelectionColour) : modelColour(it.shape().lineColor);
    const int lineWidth = it.shape().lineWidth;
    if (lineWidth >= 1 || it.shape().fillStyle == 1) {
        d.pen = penForStyle(d.penColour, toInt32(k * lineWidth / 5.0), it.shape().lineStyle);
    } else {
        // A filled figure without a line width shows no separate outline.
        d.pen = penForStyle(modelColour(it.shape().fillColor), 1, 0);
    }
    if (out.onScreen() && selected) {
        d.pen.setCosmetic(false);
        d.pen.setWidth(2);
    }
    d.brush = brushForStyle(it.shape().fillStyle, modelColour(it.shape().fillColor));

    placeOnDevice(d, it, view, out);
    // Most items have no crop frame: their shared details stay shared.
    if (!(out.device() && out.mirror) && it.shape().crop != std::array<int16_t, 4>{})
        for (int16_t& c : it.editShape().crop)
            c = toInt16(k * c);
    return d;
}

void drawTemplateFrame(QPainter& p, const LayoutItem& it, bool selected, const ViewState& view, const OutputState& out)
{
    ItemDeviceSetup d;
    d.asSelected = selected && !view.tableSettingsPanelVisible;
    d.penColour = d.asSelected ? modelColour(view.SelectionColour) : modelColour(it.shape().lineColor);
    placeOnDevice(d, it, view, out);
    drawFramePlaceholder(p, it, d, out);
}

void MojiZukei_Out(QPainter& p, LayoutItem& it, const ViewState& view, const OutputState& out, FigurePass* pass)
{
    if (view.DrawSuppress != DrawAll)
        return;
    if (it.is(ItemKind::Char)) {
        Write_Char(p, it, view, out);
        return;
    }
    if (it.is(ItemKind::TextFrame)) {
        drawTemplateFrame(p, it, it.selected != 0, view, out);
        return;
    }
    p.save();
    p.setBackgroundMode(Qt::TransparentMode);
    const ItemDeviceSetup d = setUpItemDevice(it, view, out);
    p.setPen(d.pen);
    p.setBrush(d.brush);
    switch (it.itemKind()) {
    case ItemKind::Picture:
        if (isCodeItem(it))
            drawCodeItem(p, it, d, view, out);
        else
            drawPicture(p, it, d, view, out);
        break;
    case ItemKind::Table:
        drawTable(p, it, d, view);
        break;
    default:
        if (isDrawnFigureKind(it.kind)) {
            FigurePass alone;
            drawFigure(p, it, d, out, pass ? *pass : alone);
        }
        break;
    }
    p.restore();
}

void drawReliefMark(QPainter& p, const LayoutItem& it, const ViewState& view, const OutputState& out)
{
    if (it.reliefId <= 10000000 || view.ZoomActive)
        return;
    LayoutItem copy = it;
    const ItemDeviceSetup d = setUpItemDevice(copy, view, out);
    p.save();
    QPen pen(QColor(255, 0, 0), 1, Qt::DotLine);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(QBrush(QColor(255, 0, 0), it.reliefId <= 20000000 ? Qt::FDiagPattern : Qt::BDiagPattern));
    p.drawRect(QRect(QPoint(d.X0, d.Y0), QPoint(d.X1(), d.Y1())).normalized());
    p.restore();
}

} // namespace ramidoku
