/*
 * Paints a table block in layers, later ones covering earlier ones: background, row fills, column
 * fills, inner rules and outer frame. Positions and sizes are read from the block's lines and
 * multiplied by the view scale, starting at the corner given by the device setup. tableRowStriped
 * decides where the stripe colour replaces a row's own fill. The painter's state is saved first
 * and restored at the end.
 */
#include "canvas/table_renderer.h"

#include "canvas/table_data.h"
#include "charcode/numeric.h"

#include <QLineF>
#include <QRectF>

namespace ramidoku {

// Start 3 and step 2 stripe rows 3, 5, 7 and so on. Refusing a step below 1 also keeps the
// remainder from dividing by zero.
bool tableRowStriped(const TableBlock& t, int row)
{
    if (t.rowFillOn != 1 || t.rowFillStart < 1 || t.rowFillStep < 1)
        return false;
    return row >= t.rowFillStart && (row - t.rowFillStart) % t.rowFillStep == 0;
}

void drawTable(QPainter& p, const LayoutItem& it, const ItemDeviceSetup& d, const ViewState& view)
{
    const TableBlock& t = it.table();
    const double k = view.ViewScale;
    // The smaller value on each axis is the left or top edge, whichever corner comes first.
    const double x0 = std::min(d.X0, d.X1());
    const double y0 = std::min(d.Y0, d.Y1());
    const int columns = std::min<int>(t.colCount, TableBlock::ColumnLines - 1);
    const int rows = std::min<int>(t.rowCount, TableBlock::RowLines - 1);
    const TableExtent extent = tableExtent(t);
    const double width = k * extent.width;
    const double height = k * extent.height;

    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor background = modelColour(t.fillColor);
    p.fillRect(QRectF(x0, y0, width, height), background);

    for (int r = 1; r <= rows; ++r) {
        const TableLine& l = t.rows[r];
        int32_t fill = l.fillColor;
        if (tableRowStriped(t, r))
            fill = t.rowFillColor;
        // A fill equal to the table's own is skipped, as the background already shows it. The
        // height has no fallback to the default here, so placeTableLines must have filled it in.
        if (fill != t.fillColor)
            p.fillRect(QRectF(x0, y0 + k * l.rowPos, width, k * l.rowHeight), modelColour(fill));
    }
    // Columns come after rows, so a column with its own colour covers stripes, while one in the
    // table's colour lets them show.
    for (int c = 1; c <= columns; ++c) {
        const TableLine& l = t.columns[c];
        if (l.fillColor != t.fillColor)
            p.fillRect(QRectF(x0 + k * l.colPos, y0, k * l.colWidth, height), modelColour(l.fillColor));
    }

    if (t.lineWidth >= 1) {
        // A width that comes out as 0 at a small scale still draws, because Qt treats it as a
        // one-pixel pen.
        QPen pen(modelColour(t.lineColor), toInt32(k * t.lineWidth), Qt::SolidLine, Qt::FlatCap);
        p.setPen(pen);
        if (t.hLinesOnly != 1)
            for (int c = 2; c <= columns; ++c) {
                const double x = x0 + k * t.columns[c].colPos;
                p.drawLine(QLineF(x, y0, x, y0 + height));
            }
        for (int r = 2; r <= rows; ++r) {
            const double y = y0 + k * t.rows[r].rowPos;
            p.drawLine(QLineF(x0, y, x0 + width, y));
        }
    }

    // A selected table gets a frame in the selection colour even when its outer line width is 0.
    if (t.outerLineWidth >= 1 || d.asSelected) {
        const QColor colour = d.asSelected ? modelColour(view.SelectionColour) : modelColour(t.outerLineColor);
        QPen pen(colour, toInt32(k * t.outerLineWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The left and right sides stay open in this mode, also while selected.
        if (t.outerHLinesOnly == 1) {
            p.drawLine(QLineF(x0, y0, x0 + width, y0));
            p.drawLine(QLineF(x0, y0 + height, x0 + width, y0 + height));
        } else {
            p.drawRect(QRectF(x0, y0, width, height));
        }
    }
    p.restore();
}

} // namespace ramidoku
