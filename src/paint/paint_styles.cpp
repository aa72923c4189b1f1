/*
 * Turns stored style numbers into Qt pens and brushes; numbers outside the known range give a
 * solid pen or no fill.
 */
#include "paint/paint_styles.h"

#include <algorithm>

namespace ramidoku {

QPen penForStyle(const QColor& colour, int width, int16_t lineStyle)
{
    static const Qt::PenStyle styles[]
        = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    const Qt::PenStyle style = (lineStyle >= 0 && lineStyle <= 4) ? styles[lineStyle] : Qt::SolidLine;
    // Only a solid pen keeps its width; every other style draws 1 pixel wide.
    const int w = style == Qt::SolidLine ? std::max(0, width) : 1;
    // A pen of width 0 or 1 is cosmetic: it stays one pixel wide whatever the painter's scale. A
    // dashed pen of width 5 gets w = 1 and is cosmetic too, while a solid one of width 5 grows
    // with the scale.
    QPen pen(colour, w <= 1 ? (w == 0 ? 0 : 1) : w, style, Qt::SquareCap, Qt::MiterJoin);
    if (w <= 1)
        pen.setCosmetic(true);
    return pen;
}

QBrush brushForStyle(int16_t fillStyle, const QColor& colour)
{
    switch (fillStyle) {
    case 0:
        return QBrush(colour, Qt::SolidPattern);
    case 1:
        return QBrush(Qt::NoBrush);
    case 2:
        return QBrush(colour, Qt::HorPattern);
    case 3:
        return QBrush(colour, Qt::VerPattern);
    case 4:
        return QBrush(colour, Qt::FDiagPattern);
    case 5:
        return QBrush(colour, Qt::BDiagPattern);
    case 6:
        return QBrush(colour, Qt::CrossPattern);
    case 7:
        return QBrush(colour, Qt::DiagCrossPattern);
    default:
        return QBrush(Qt::NoBrush);
    }
}

} // namespace ramidoku
