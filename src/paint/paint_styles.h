#pragma once
// Pens and brushes from the stored line and fill styles, shared by glyph output
// (outlined characters) and the figure renderer.
#include <QBrush>
#include <QColor>
#include <QPen>
#include <cstdint>

namespace ramidoku {

// Line styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot. Only a solid
// pen keeps its width; every other style draws 1 pixel wide.
QPen penForStyle(const QColor& colour, int width, int16_t lineStyle);

// Fill styles: 0 solid, 1 none, 2..7 horizontal, vertical, forward diagonal,
// backward diagonal, cross and diagonal cross hatches.
QBrush brushForStyle(int16_t fillStyle, const QColor& colour);

} // namespace ramidoku
