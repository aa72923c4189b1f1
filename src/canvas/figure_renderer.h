#pragma once
// The figure branch of item output: rectangles (also turned), rounded
// rectangles, circles and ellipses, the three kinds of line, sectors and arcs,
// polygons built from runs of vertex items, and flood fills.
#include "canvas/item_renderer.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <functional>

namespace ramidoku {

// What figure drawing keeps from one item to the next within one repaint or
// print pass. The vertices of a polygon are consecutive items; each adds its
// device point here and the last one draws the polygon. A pass starts empty.
struct FigurePass {
    static constexpr int MaxPolygonPoints = 65;
    QList<QPoint> polygon;

    // For painters whose pixels cannot be read back (printers, PDF): draws what
    // the page shows so far, every item before the one being drawn, onto a
    // painter over an image of the device. The flood fill finds its border there.
    // Without it a flood fill on such a device draws nothing.
    std::function<void(QPainter&)> drawBackdrop;
};

// Figure kinds drawn by this branch: 2-9, 11 and the polygon and fill kinds 13-16.
bool isDrawnFigureKind(int16_t kind);

// Draws figure `it` with the tools and frame of the shared set-up. The painter's
// pen and brush are those of `d` on entry; the caller saves and restores.
void drawFigure(QPainter& p, const LayoutItem& it, const ItemDeviceSetup& d, const OutputState& out, FigurePass& pass);

// The pixels of `img` 4-connected to `seed` that are not black (RGB 0): the
// area a flood fill from `seed` covers, as a region in image pixels. Empty when
// the seed lies outside the image or on black.
QRegion floodFillRegion(const QImage& img, QPoint seed);

} // namespace ramidoku
