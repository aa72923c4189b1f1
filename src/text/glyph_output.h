#pragma once
// Glyph output: draws one character item — the right face, size, weight,
// slant, rotation, colour and outline, the vertical form in vertical writing —
// onto the pane, a printer page or a relief bitmap.
#include "paint/view_state.h"
#include "document/layout_item.h"

#include <QPainter>
#include <QString>
#include <functional>
#include <optional>

namespace ramidoku {

// Families of face names, each drawn its own way.
enum class FaceFamily { Ordinary, CrestCatalogue, Kamon, SystemCrest };
FaceFamily faceFamilyOf(const QString& fontName, bool crestCatalogueAvailable);

// Resolves a crest catalogue font name ("QCR" + font number + digit) to the
// installed family that draws it, opening the font on first use. Returns
// nothing when the catalogue does not know the font.
using CrestFontResolver = std::function<std::optional<QString>(const QString& fontName)>;
void setCrestFontResolver(CrestFontResolver resolver);
bool crestCatalogueAvailable();

// What Write_Char decided for an item, for drawing and for tests.
struct GlyphPlan {
    bool drawn = false;
    QString family;         // installed family used
    QString text;           // the character drawn
    bool verticalForm = false;  // the face's vertical form is used
    bool turned = false;    // drawn lying on its side (a quarter turn clockwise)
    int cw = 0, ch = 0;     // cell size, device pixels
    int X = 0, Y = 0;       // reference point (cell's top-left before rotation)
    int escapement = 0;     // tenths of a degree, as the page would state it
    int weight = 400;
    bool italic = false;
    QColor colour;
};

GlyphPlan planGlyph(const LayoutItem& it, const ViewState& view, const OutputState& out);

// Write_Char: draws the character item `it`.
void Write_Char(QPainter& p, const LayoutItem& it, const ViewState& view, const OutputState& out);

} // namespace ramidoku
