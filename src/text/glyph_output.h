#pragma once
// Glyph output: draws one character item — the right face, size, weight,
// slant, rotation, colour and outline, the vertical form in vertical writing —
// onto the pane, a printer page or a relief bitmap.
#include "paint/view_state.h"
#include "document/layout_document.h"
#include "document/layout_item.h"

#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>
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
    QString family; // installed family used
    QString text; // the character drawn
    bool verticalForm = false; // the face's vertical form is used
    bool turned = false; // drawn lying on its side (a quarter turn clockwise)
    int cw = 0, ch = 0; // cell size, device pixels
    int X = 0, Y = 0; // reference point (cell's top-left before rotation)
    int escapement = 0; // tenths of a degree, as the page would state it
    int weight = 400;
    bool italic = false;
    QColor colour;
};

GlyphPlan planGlyph(const LayoutItem& it, const ViewState& view, const OutputState& out);

// Characters that follow one another in one face, size and colour, turned and
// stretched alike, go to a PDF (a PDF file or a printer's job) as one run of
// glyphs: the engine writes a character drawn on its own as 130 bytes of state
// and text operators, one within a run as 25. Other devices draw every
// character as it comes, and so does a PDF when no batch is given.
class GlyphRunBatch {
public:
    explicit GlyphRunBatch(QPainter& p);
    ~GlyphRunBatch() { flush(); }
    GlyphRunBatch(const GlyphRunBatch&) = delete;
    GlyphRunBatch& operator=(const GlyphRunBatch&) = delete;

    // Draws the characters held. Anything else drawn on the painter comes after.
    void flush();
    // Holds `glyph`, to be drawn with the painter's transform `deviceTransform`;
    // false when the painter draws every character as it comes.
    bool add(const QRawFont& font, quint32 glyph, const QColor& colour, const QTransform& deviceTransform);

private:
    QPainter& p_;
    bool active_ = false;
    QRawFont font_;
    QColor colour_;
    QTransform first_; // the first character's whole transform
    QTransform inverseLinear_; // its turn, slant and stretch undone
    QList<quint32> glyphs_;
    QList<QPointF> positions_; // in the first character's glyph space
};

// The character of a character item that no installed face draws as written
// (none has it, or none has its variation sequence); nothing when it is drawn
// as written, and for crests, spaces and items that are not characters.
std::optional<QString> undrawnCharacter(const LayoutItem& it);
// Every character of a page that no installed face draws as written, by item
// number (from 1, as the item listing counts), each item once.
struct UndrawnCharacter {
    int item = 0;
    QString character;
    QString line; // the characters set on its line with it, to find it by
};
QList<UndrawnCharacter> undrawnCharacters(const LayoutDocument& doc);
// "U+20BB7", "U+845B U+E0102": how a character is named where it cannot be shown.
QString codePointNames(const QString& character);

// The installed family a character item's glyph is drawn from (its own face,
// or the fallback that has the character).
QString drawingFamily(const LayoutItem& it);

// The outline of the glyph Write_Char draws for the character item `it`, in
// device coordinates through the same placement: face, size, vertical form,
// rotation, slant and stretch. A synthetic bold is the glyph united with the
// stroke that thickens it; an outlined character is its outer edge, the glyph
// with the line round it. Empty for an item that draws no glyph.
QPainterPath glyphOutline(const LayoutItem& it, const ViewState& view, const OutputState& out);

// Write_Char: draws the character item `it`; with `batch`, a plain character
// may wait in it to be drawn with its neighbours.
void Write_Char(QPainter& p, const LayoutItem& it, const ViewState& view, const OutputState& out,
                GlyphRunBatch* batch = nullptr);

} // namespace ramidoku
