#pragma once
// Item output: draws the item held in the current-item buffer onto a painter —
// the pane, a printer page or a relief bitmap. Characters go to glyph output;
// every other kind gets the shared pen, brush and device frame set-up here and
// then its own branch.
#include "paint/paint_styles.h"
#include "paint/view_state.h"
#include "document/layout_item.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

namespace ramidoku {

struct FigurePass;

// What the non-text branches share: the device frame and the tools.
struct ItemDeviceSetup {
    int X0 = 0, Y0 = 0, Wd = 0, Hd = 0;
    int X1() const { return X0 + Wd; }
    int Y1() const { return Y0 + Hd; }
    int markerSize = 0;
    QColor penColour;
    bool asSelected = false; // the pen took the selection colour
    QPen pen;
    QBrush brush;
};

// The set-up of the non-text renderer. Scales the item's crop values by the view
// scale in `current`, as the picture branch expects.
ItemDeviceSetup setUpItemDevice(LayoutItem& current, const ViewState& view, const OutputState& out);

// A template frame drawn straight from the page (it only reads the item); shown
// as selected when `selected`.
void drawTemplateFrame(QPainter& p, const LayoutItem& it, bool selected, const ViewState& view, const OutputState& out);

// Draws `current` (a copy; the branches may change its fields). `pass` carries
// what figures keep from item to item within one repaint or print (the points of
// a polygon being drawn); without it the item is drawn as if it began a pass.
void MojiZukei_Out(QPainter& p, LayoutItem& current, const ViewState& view, const OutputState& out,
                   FigurePass* pass = nullptr);

// The red hatched box that marks items carrying a relief look on the pane.
void drawReliefMark(QPainter& p, const LayoutItem& item, const ViewState& view, const OutputState& out);

} // namespace ramidoku
