#pragma once
// Faces as glyph output uses them: the real font behind a face name, its
// metrics in font units, glyph lookups with their vertical forms (the OpenType
// `vert` feature, read with HarfBuzz) and raw fonts at the sizes drawn.
// Everything is cached for the life of the program: a repaint of thousands of
// characters asks for the same few faces again and again.
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <memory>
#include <utility>

struct hb_face_t;
struct hb_font_t;

namespace ramidoku {

struct GlyphIds {
    quint32 normal = 0; // 0 = the face has no glyph for the character
    quint32 vertical = 0; // the `vert` form; 0 when the face has none
};

class GlyphFace {
public:
    explicit GlyphFace(const QString& family);
    ~GlyphFace();
    GlyphFace(const GlyphFace&) = delete;
    GlyphFace& operator=(const GlyphFace&) = delete;

    bool isValid() const { return base_.isValid(); }
    const QString& family() const { return family_; }
    double unitsPerEm() const { return upem_; }
    double ascent() const { return ascent_; } // font units
    double descent() const { return descent_; } // font units, positive
    double cellHeight() const { return ascent_ + descent_; }
    // Advance of a full-width character ("あ"), font units.
    double fullAdvance() const { return fullAdvance_; }

    GlyphIds glyphs(char32_t ch);
    // The glyphs of one character as a reader sees it: with a variation
    // selector, the variant glyph the face's map of sequences gives (through
    // HarfBuzz), and none when the face lacks that sequence.
    GlyphIds glyphs(const QString& character);
    // The raw font at `pixelSize`; kept for the sizes in use.
    QRawFont atPixelSize(double pixelSize);
    // One glyph at `pixelSize` placed at the origin, ready to draw; kept, as a
    // page draws the same characters at the same sizes again and again.
    QGlyphRun run(double pixelSize, quint32 glyph);

private:
    quint32 verticalForm(char32_t ch, quint32 normal);
    quint32 variantGlyph(char32_t base, char32_t selector);

    QString family_;
    QRawFont base_;
    double upem_ = 1000, ascent_ = 880, descent_ = 120, fullAdvance_ = 1000;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    std::pair<char32_t, quint32> asked_{0, 0}; // the character being shaped and Qt's glyph for it
    QHash<char32_t, GlyphIds> glyphs_;
    QHash<QString, GlyphIds> sequences_;
    QHash<int, QRawFont> sizes_; // keyed by pixel size in 1/64 pixels
    QHash<quint64, QGlyphRun> runs_; // keyed by pixel size in 1/64 pixels and glyph
};

// The face for an installed family (already resolved from a document's face
// name). Never null; an unusable family gives an invalid face.
GlyphFace& glyphFace(const QString& family);

} // namespace ramidoku
