#pragma once
// Layout units are tenths of a pixel of the normal (unmagnified) pane; the pane
// shows them magnified by ViewScale from ViewOrigin, a point of the normal pane.
// Every change between pane pixels and layout units goes through here, so that
// a drag, a hit test and the drawing agree to the last bit.
#include "paint/view_state.h"

namespace ramidoku {

// A pane point (device pixels) in layout units, unrounded.
inline double layoutX(double x, const ViewState& v) { return x * 10.0 / v.ViewScale + v.ViewOrigin.x() * 10.0; }
inline double layoutY(double y, const ViewState& v) { return y * 10.0 / v.ViewScale + v.ViewOrigin.y() * 10.0; }

// A layout coordinate in pane device pixels, unrounded.
inline double deviceX(double x, const ViewState& v)
{
    return v.ViewScale * x / 10.0 - double(v.ViewScale) * v.ViewOrigin.x();
}
inline double deviceY(double y, const ViewState& v)
{
    return v.ViewScale * y / 10.0 - double(v.ViewScale) * v.ViewOrigin.y();
}

} // namespace ramidoku
