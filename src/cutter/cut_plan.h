#pragma once
// A cutter's corrections over the cut paths: the order the knife takes them
// (every inner contour before the outer one that holds it, letters in reading
// order), the overcut that closes a contour cleanly, the drag knife's offset
// with its loops round corners, the weed box, and the film's placement on the
// cutter (mirror, quarter turn, origin).
#include "cutter/cut_paths.h"

#include <QList>
#include <QPolygon>

namespace ramidoku {

enum class CutOrigin { LowerLeft, LowerRight };

struct CutOptions {
    double overcutMm = 0; // the knife goes on this far past a closed contour's start
    double bladeOffsetMm = 0; // a drag knife's tip trails its axis by this much
    double weedBoxMm = -1; // ≥ 0: a rectangle round the job at this margin, cut last
    bool weedLines = false; // lines across the box in the gaps between letters
    bool mirror = false; // the film is cut from its back
    bool rotate = false; // a quarter turn clockwise, to cut along the roll
    CutOrigin origin = CutOrigin::LowerLeft;
};

struct CutStroke {
    QPolygon points; // the knife lowered at the first point; cutter units, y upwards
    bool closed = false; // a contour (its overcut included), not a single line
    int depth = 0; // 0 for an outer contour, 1 for a hole in it, 2 for an island in that…
        // (-1: a weeding line or the weed box)
};

struct CutJob {
    QList<CutStroke> strokes; // in the order they are cut
    int contours = 0; // closed contours of the page (the weed box not counted)
};

CutJob planCut(const CutPaths& paths, const CutOptions& options, double unitsPerMm);

} // namespace ramidoku
