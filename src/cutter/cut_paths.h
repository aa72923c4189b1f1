#pragma once
// The cut paths of a page: for every character the outline of the glyph the
// page prints, for every figure the outline of the shape it prints, united
// where they touch, as closed contours in device units.
#include "document/layout_document.h"
#include "paint/view_state.h"

#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>

namespace ramidoku {

struct CutContour {
    QPolygonF points; // closed: the last point is the first again
    int item = -1; // index of the item it mostly belongs to (reading order)
};

struct CutPaths {
    QList<CutContour> contours; // united, flattened; device units, y downwards
    QSizeF page; // the page in device units
    int characters = 0; // character items outlined
    int figures = 0; // figures outlined
    QStringList notCut; // what prints but is not cut ("picture 3", "table 5")
    QStringList noOutline; // characters whose face gives no outline
};

// The page drawn at `unitsPerMm` device units a millimetre, as the export of
// the page at that resolution draws it. Curves are flattened to within half a
// device unit.
CutPaths cutPathsOf(const LayoutDocument& doc, double unitsPerMm);

// The outline of one character or figure item in device units as the page at
// the view and output state draws it; empty for items that print nothing that
// could be cut.
QPainterPath itemOutline(const LayoutItem& it, const ViewState& view, const OutputState& out);

} // namespace ramidoku
