#include "text/glyph_output.h"

#include "charcode/characters.h"
#include "charcode/cp932.h"
#include "charcode/numeric.h"
#include "paint/paint_styles.h"
#include "paint/pane_units.h"
#include "platform/font_faces.h"
#include "text/glyph_faces.h"
#include "text/pdf_text_map.h"
#include "text/tate_form_chars.h"

#include <QGlyphRun>
#include <array>
#include <QHash>
#include <QPaintEngine>
#include <QPainterPath>
#include <cmath>
#include <memory>

namespace ramidoku {
namespace {

CrestFontResolver& crestResolver()
{
    static CrestFontResolver r;
    return r;
}

char32_t firstCodePoint(const QString& s)
{
    if (s.isEmpty())
        return 0;
    if (s.size() >= 2 && s.at(0).isHighSurrogate() && s.at(1).isLowSurrogate())
        return QChar::surrogateToUcs4(s.at(0), s.at(1));
    return s.at(0).unicode();
}

// The narrow (half-width) form of a character, as crest fonts are addressed:
// full-width letters, digits and signs, katakana and the Japanese punctuation
// that has a narrow form. A voiced kana narrows to its plain kana (the voicing
// mark would be a second character, and a crest face draws one).
QString narrowForm(const QString& s)
{
    static const QString wide = QStringLiteral("。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテ"
                                               "トナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜");
    static const QString narrow = QStringLiteral("｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ");
    QString out;
    for (QChar c : s.normalized(QString::NormalizationForm_D)) {
        const char16_t u = c.unicode();
        if (u == 0x3099 || u == 0x309A)
            continue; // the voicing marks of a decomposed kana
        if (u >= 0xFF01 && u <= 0xFF5E) {
            out += QChar(char16_t(u - 0xFEE0));
        } else if (u == 0x3000) {
            out += QChar(u' ');
        } else if (const qsizetype at = wide.indexOf(c); at >= 0) {
            out += narrow.at(at);
        } else {
            out += c;
        }
    }
    return out;
}

// A fallback face for characters the chosen face lacks: Windows links a face
// with Japanese glyphs in the same way.
QString fallbackFamily(const QString& family)
{
    const QString serif = QStringLiteral("IPAexMincho");
    const QString sans = QStringLiteral("IPAexGothic");
    return family.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive) ? serif : sans;
}

} // namespace

bool crestCatalogueAvailable() { return bool(crestResolver()); }

FaceFamily faceFamilyOf(const QString& fontName, bool catalogue)
{
    if (catalogue && fontName.startsWith(QStringLiteral("QCR")) && fontName.size() >= 5 && fontName.back().isDigit()) {
        bool ok = false;
        const int n = fontName.mid(3, fontName.size() - 4).toInt(&ok);
        if (ok && n >= 0 && n <= 300)
            return FaceFamily::CrestCatalogue;
    }
    if (fontName.startsWith(QStringLiteral("Kamon")))
        return FaceFamily::Kamon;
    if (fontName == QStringLiteral("ZEL家紋") || fontName == QStringLiteral("ZELイラスト"))
        return FaceFamily::SystemCrest;
    return FaceFamily::Ordinary;
}

namespace {

// The face an item's face name draws in: its kind and installed family, and the
// glyph faces themselves. A page repeats a few face names thousands of times, so
// the choice is kept per name; a crest catalogue name is asked each time, as the
// catalogue opens its fonts on demand.
struct FaceChoice {
    FaceFamily kind = FaceFamily::Ordinary;
    QString family;
    GlyphFace* face = nullptr;
    GlyphFace* fallback = nullptr; // for characters the face lacks; found on first need
    // Faces fontconfig found for characters neither has (𠮷, a variation
    // sequence), by character; null when no installed face has it.
    QHash<QString, GlyphFace*> beyond;
};

// The face that draws `character` for an ordinary face choice, and its
// glyphs: the face itself, its IPAex fallback, then the first face fontconfig
// offers that has the character (with a selector: that has the sequence). A
// sequence no face has is drawn as its base character, from the first face
// that has that; `exact` says whether the glyph is the one written.
struct ResolvedGlyph {
    GlyphFace* face = nullptr;
    GlyphIds ids;
    bool exact = false;
};

GlyphFace* beyondFace(FaceChoice& choice, const QString& character)
{
    if (auto it = choice.beyond.constFind(character); it != choice.beyond.constEnd())
        return *it;
    GlyphFace* found = nullptr;
    for (const QString& family : familiesWithCharacter(choice.family, chars::baseOf(character))) {
        GlyphFace& f = glyphFace(family);
        if (f.isValid() && f.glyphs(character).normal != 0) {
            found = &f;
            break;
        }
    }
    choice.beyond.insert(character, found);
    return found;
}

ResolvedGlyph resolveGlyph(FaceChoice& choice, const QString& character)
{
    ResolvedGlyph r{choice.face, choice.face->glyphs(character), true};
    if (r.ids.normal != 0)
        return r;
    if (!choice.fallback)
        choice.fallback = &glyphFace(fallbackFamily(choice.family));
    r.face = choice.fallback;
    r.ids = r.face->glyphs(character);
    if (r.ids.normal != 0)
        return r;
    if (GlyphFace* f = beyondFace(choice, character)) {
        r.face = f;
        r.ids = f->glyphs(character);
        return r;
    }
    r.exact = false;
    const QString base = QString::fromUcs4(std::array<char32_t, 1>{chars::baseOf(character)}.data(), 1);
    if (base != character) {
        for (GlyphFace* f : {choice.face, choice.fallback, beyondFace(choice, base)}) {
            if (f && f->isValid() && f->glyphs(base).normal != 0) {
                r.face = f;
                r.ids = f->glyphs(base);
                return r;
            }
        }
    }
    r.ids = GlyphIds();
    return r;
}

// The one character an item draws.
QString firstCharacter(const QString& text) { return text.left(chars::lengthAt(text, 0)); }

QString familyFor(const QString& fontName, FaceFamily kind)
{
    std::optional<QString> crestFamily;
    if (kind == FaceFamily::CrestCatalogue)
        crestFamily = crestResolver()(fontName);
    return crestFamily && !crestFamily->isEmpty() ? *crestFamily : resolveFace(fontName);
}

struct FaceChoices {
    QHash<QString, std::shared_ptr<FaceChoice>> byName;
    QString lastName;
    FaceChoice* last = nullptr;
};

FaceChoices& faceChoices()
{
    static FaceChoices choices;
    return choices;
}

FaceChoice* cachedFaceChoice(const QString& fontName)
{
    FaceChoices& c = faceChoices();
    if (c.last && fontName == c.lastName)
        return c.last;
    const FaceFamily kind = faceFamilyOf(fontName, crestCatalogueAvailable());
    if (kind == FaceFamily::CrestCatalogue)
        return nullptr;
    std::shared_ptr<FaceChoice>& entry = c.byName[fontName];
    if (!entry) {
        entry = std::make_shared<FaceChoice>();
        entry->kind = kind;
        entry->family = familyFor(fontName, kind);
        entry->face = &glyphFace(entry->family);
    }
    c.lastName = fontName;
    c.last = entry.get();
    return c.last;
}

GlyphPlan planGlyphIn(const LayoutItem& it, const ViewState& view, const OutputState& out, FaceFamily kind,
                      const QString& family)
{
    GlyphPlan g;
    const bool crestLike = kind == FaceFamily::CrestCatalogue || kind == FaceFamily::Kamon;

    // A character beyond the basic plane (𠮷) is a kanji: never half-width,
    // never a vertical form of its own.
    const char32_t first = chars::baseOf(it.text);
    const bool half = chars::isHalfWidth(it.text);
    g.verticalForm = !crestLike && it.vertical == 1 && (half || (first <= 0xFFFF && isTateFormChar(char16_t(first))));
    g.family = family;

    const double k = view.ViewScale;
    g.cw = std::max(2, toInt32(k * it.w / 10.0));
    g.ch = std::max(2, toInt32(k * it.h / 10.0));
    const double xPrime = kind == FaceFamily::CrestCatalogue ? roundHalfEven(it.x - it.h * 72.0 / 1000.0) : it.x;
    g.X = toInt32(deviceX(xPrime, view));
    g.Y = toInt32(deviceY(it.y, view));

    const bool bold = (it.fontStyle & 1) != 0;
    g.italic = (it.fontStyle & 2) != 0;
    g.weight = (bold && kind == FaceFamily::Ordinary) ? 700 : 400;
    g.escapement = 10 * it.rotation + (g.verticalForm ? 2700 : 0) + (out.device() && out.turn180 ? 1800 : 0);
    if (out.device() && out.turn180 && g.verticalForm)
        g.escapement = 10 * it.rotation + 900;

    const bool asSelected = it.selected != 0 && out.onScreen();
    g.colour
        = (asSelected && !view.tableSettingsPanelVisible) ? modelColour(view.SelectionColour) : modelColour(it.color);
    g.text = crestLike ? narrowForm(it.text) : it.text;
    g.drawn = true;
    return g;
}

} // namespace

void setCrestFontResolver(CrestFontResolver resolver)
{
    crestResolver() = std::move(resolver);
    // Whether a name belongs to the catalogue may have changed with it.
    faceChoices() = FaceChoices();
}

GlyphPlan planGlyph(const LayoutItem& it, const ViewState& view, const OutputState& out)
{
    if (it.text.isEmpty() || it.text == QStringLiteral("^"))
        return GlyphPlan();
    const FaceFamily kind = faceFamilyOf(it.fontName, crestCatalogueAvailable());
    return planGlyphIn(it, view, out, kind, familyFor(it.fontName, kind));
}

GlyphRunBatch::GlyphRunBatch(QPainter& p) : p_(p)
{
    const QPaintEngine* engine = p.paintEngine();
    active_ = engine && engine->type() == QPaintEngine::Pdf;
}

bool GlyphRunBatch::add(const QRawFont& font, quint32 glyph, const QColor& colour, const QTransform& deviceTransform)
{
    if (!active_ || deviceTransform.type() > QTransform::TxShear)
        return false;
    const QTransform& t = deviceTransform;
    if (!glyphs_.isEmpty()
        && (font != font_ || colour != colour_ || t.m11() != first_.m11() || t.m12() != first_.m12()
            || t.m21() != first_.m21() || t.m22() != first_.m22()))
        flush();
    if (glyphs_.isEmpty()) {
        bool invertible = false;
        const QTransform inverse = QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0).inverted(&invertible);
        if (!invertible)
            return false;
        font_ = font;
        colour_ = colour;
        first_ = t;
        inverseLinear_ = inverse;
    }
    // Where this character's origin lies in the first one's glyph space.
    glyphs_.append(glyph);
    positions_.append(inverseLinear_.map(QPointF(t.dx() - first_.dx(), t.dy() - first_.dy())));
    return true;
}

void GlyphRunBatch::flush()
{
    if (glyphs_.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(font_);
    run.setGlyphIndexes(glyphs_);
    run.setPositions(positions_);
    const QTransform before = p_.transform();
    p_.setTransform(first_);
    p_.setPen(colour_);
    p_.drawGlyphRun(QPointF(0, 0), run);
    p_.setTransform(before);
    glyphs_.clear();
    positions_.clear();
}

std::optional<QString> undrawnCharacter(const LayoutItem& it)
{
    if (!it.is(ItemKind::Char) || it.text.isEmpty() || it.text == QStringLiteral("^"))
        return std::nullopt;
    const QString character = firstCharacter(it.text);
    if (character.size() == 1 && (character.at(0).isSpace() || character.at(0).category() == QChar::Other_Control))
        return std::nullopt;
    FaceChoice* choice = cachedFaceChoice(it.fontName);
    if (!choice || choice->kind != FaceFamily::Ordinary)
        return std::nullopt; // crests and illustrations are drawn from their own faces
    if (!choice->face->isValid())
        return character;
    const ResolvedGlyph r = resolveGlyph(*choice, character);
    if (r.ids.normal != 0 && r.exact)
        return std::nullopt;
    return character;
}

namespace {

// The characters placed on one line with item `i`: its neighbours in the item
// array that share its line (the same top across, the same left down).
QString lineOf(const LayoutDocument& doc, qsizetype i)
{
    const LayoutItem& at = doc.Items[i];
    const auto sameLine = [&](const LayoutItem& o) {
        return o.is(ItemKind::Char) && o.vertical == at.vertical && o.ownerTable == at.ownerTable
               && (at.vertical == 1 ? o.x == at.x : o.y == at.y);
    };
    qsizetype first = i, last = i;
    while (first > 0 && sameLine(doc.Items[first - 1]))
        --first;
    while (last + 1 < doc.Items.size() && sameLine(doc.Items[last + 1]))
        ++last;
    QString line;
    for (qsizetype k = first; k <= last; ++k)
        line += doc.Items[k].text;
    return line;
}

} // namespace

QList<UndrawnCharacter> undrawnCharacters(const LayoutDocument& doc)
{
    QList<UndrawnCharacter> out;
    for (qsizetype i = 0; i < doc.Items.size(); ++i)
        if (const std::optional<QString> c = undrawnCharacter(doc.Items[i]))
            out.append({int(i + 1), *c, lineOf(doc, i)});
    return out;
}

QString codePointNames(const QString& character)
{
    QStringList names;
    for (char32_t c : character.toUcs4())
        names.append(QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper());
    return names.join(u' ');
}

QString drawingFamily(const LayoutItem& it)
{
    FaceChoice* choice = cachedFaceChoice(it.fontName);
    if (!choice || choice->kind != FaceFamily::Ordinary || it.text.isEmpty())
        return choice ? choice->family : QString();
    const ResolvedGlyph r = resolveGlyph(*choice, firstCharacter(it.text));
    return r.face ? r.face->family() : QString();
}

namespace {

// Where Write_Char puts a character's glyph: the face and glyph, the pixel
// size, and the transform from glyph space to the device.
struct PlacedGlyph {
    GlyphFace* face = nullptr;
    quint32 glyph = 0;
    double pixelSize = 0;
    QTransform toDevice;
    GlyphPlan plan;
    bool crestLike = false;
};

std::optional<PlacedGlyph> placeGlyph(const LayoutItem& it, const ViewState& view, const OutputState& out)
{
    FaceChoice* choice = cachedFaceChoice(it.fontName);
    FaceChoice uncached;
    if (!choice) {
        uncached.kind = faceFamilyOf(it.fontName, crestCatalogueAvailable());
        uncached.family = familyFor(it.fontName, uncached.kind);
        uncached.face = &glyphFace(uncached.family);
        choice = &uncached;
    }
    const FaceFamily kind = choice->kind;
    GlyphPlan g = planGlyphIn(it, view, out, kind, choice->family);
    const bool crestLike = kind == FaceFamily::CrestCatalogue || kind == FaceFamily::Kamon;
    const char32_t cp = firstCodePoint(g.text);

    GlyphFace* face = choice->face;
    GlyphIds ids;
    if (crestLike) {
        ids = face->glyphs(cp);
    } else {
        const ResolvedGlyph r = resolveGlyph(*choice, firstCharacter(g.text));
        face = r.face;
        ids = r.ids;
    }
    if (!face || !face->isValid() || ids.normal == 0)
        return std::nullopt;

    // The glyph is placed in a cell of its own text direction: `cellW` is the
    // advance of a full-width character, `cellH` the height. Upright text uses
    // the item's cell; a character turned on its side swaps the two.
    quint32 glyph = ids.normal;
    bool turned = false;
    if (g.verticalForm) {
        if (ids.vertical != 0 && !chars::isHalfWidth(cp))
            glyph = ids.vertical; // drawn upright: the vertical form sits in the cell as printed
        else
            turned = true; // half-width letters, or a face without that form, lie on their side
    }
    g.turned = turned;
    const double cellW = turned ? g.ch : g.cw;
    const double cellH = turned ? g.cw : g.ch;

    // Pixel size that makes the face's cell height the cell's height; the width
    // then follows the cell as a condensed or extended face would.
    const double pixelSize = cellH * face->unitsPerEm() / face->cellHeight();
    const double scaleToPx = pixelSize / face->unitsPerEm();
    double sx = crestLike ? 1.0 : cellW / (face->fullAdvance() * scaleToPx);
    if (std::abs(sx - 1.0) < 0.004)
        sx = 1.0;
    const double baseline = face->ascent() * scaleToPx;

    // Cell coordinates → device: rotation about the cell's centre, the quarter
    // turn of a character on its side, the half turn of an upside-down print.
    QTransform cell;
    const double cx = g.X + g.cw / 2.0, cy = g.Y + g.ch / 2.0;
    if (out.device() && out.turn180) {
        const double W = out.deviceWidth * out.printScale / 100.0;
        const double H = out.deviceHeight * out.printScale / 100.0;
        cell = QTransform().translate(W, H).rotate(180);
    }
    QTransform local;
    local.translate(cx, cy);
    local.rotate(-it.rotation);
    local.translate(-cx, -cy);
    if (turned) {
        local.translate(g.X + g.cw, g.Y);
        local.rotate(90);
    } else {
        local.translate(g.X, g.Y);
    }
    QTransform glyphSpace;
    glyphSpace.translate(0, baseline);
    if (g.italic)
        glyphSpace.shear(-0.2, 0);
    glyphSpace.scale(sx, 1.0);
    return PlacedGlyph{face, glyph, pixelSize, glyphSpace * local * cell, g, crestLike};
}

// The stroke that thickens a face without a bold of its own, in glyph space.
QPen syntheticBoldPen(const QColor& colour, double pixelSize)
{
    QPen pen(colour, pixelSize * 0.035);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

template <typename Each> bool forEachTateChuYokoPart(const LayoutItem& it, Each each)
{
    if (it.vertical != 1 || !chars::isTateChuYokoRun(it.text))
        return false;
    // 縦中横: the run stands upright, its characters side by side in the
    // cell, condensed to share its width (two half-width characters just
    // fill it), each a character of its own.
    const int n = int(it.text.size());
    const double share = double(it.w) / n;
    LayoutItem part = it;
    part.vertical = 0;
    part.w = toInt32(it.w * 2.0 / n);
    for (int k = 0; k < n; ++k) {
        part.text = it.text.mid(k, 1);
        part.x = toInt32(it.x + k * share);
        each(part);
    }
    return true;
}

} // namespace

QPainterPath glyphOutline(const LayoutItem& it, const ViewState& view, const OutputState& out)
{
    QPainterPath outline;
    if (it.text.isEmpty() || it.text == QStringLiteral("^"))
        return outline;
    if (forEachTateChuYokoPart(it, [&](const LayoutItem& part) { outline.addPath(glyphOutline(part, view, out)); }))
        return outline.simplified();
    const std::optional<PlacedGlyph> placed = placeGlyph(it, view, out);
    if (!placed)
        return outline;
    QPainterPath path = placed->face->atPixelSize(placed->pixelSize).pathForGlyph(placed->glyph);
    if (placed->plan.weight == 700 && it.outlined != 1) {
        const QPen pen = syntheticBoldPen(Qt::black, placed->pixelSize);
        QPainterPathStroker stroker(pen);
        path = path.united(stroker.createStroke(path));
    }
    path = placed->toDevice.map(path);
    if (it.outlined == 1) {
        // An outlined character's outer edge: the glyph with the line drawn
        // round it, the line's width given in device pixels.
        int width = toInt32(view.ViewScale * it.shape().lineWidth / 5.0);
        if (width < 1 || it.shape().lineStyle != 0)
            width = 1;
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        stroker.setCapStyle(Qt::SquareCap);
        stroker.setJoinStyle(Qt::MiterJoin);
        path = path.united(stroker.createStroke(path));
    }
    return path.simplified();
}

void Write_Char(QPainter& p, const LayoutItem& it, const ViewState& view, const OutputState& out, GlyphRunBatch* batch)
{
    if (it.text.isEmpty() || it.text == QStringLiteral("^"))
        return;
    if (forEachTateChuYokoPart(it, [&](const LayoutItem& part) { Write_Char(p, part, view, out, batch); }))
        return;
    const std::optional<PlacedGlyph> placed = placeGlyph(it, view, out);
    if (!placed)
        return;
    GlyphFace* face = placed->face;
    const quint32 glyph = placed->glyph;
    const double pixelSize = placed->pixelSize;
    const QTransform& toDevice = placed->toDevice;
    const GlyphPlan& g = placed->plan;
    const bool crestLike = placed->crestLike;
    const bool bold = g.weight == 700;

    // Only the transform changes for good; putting it back costs far less than
    // saving and restoring the painter's whole state per character. The pen is
    // left at the character's colour: every item sets the pen it draws with, and
    // the next character of the same colour then needs no change of pen.
    // A PDF's text is the item's characters, whatever glyph stands for them.
    PdfTextMap* textMap = PdfTextMap::of(p);
    if (textMap && (it.outlined != 1 || textMap->outlinesAsText))
        textMap->record(face->atPixelSize(pixelSize), glyph, crestLike ? it.text : firstCharacter(it.text));
    const QTransform before = p.transform();
    if (batch) {
        if (it.outlined != 1 && !bold
            && batch->add(face->run(pixelSize, glyph).rawFont(), glyph, g.colour, toDevice * before))
            return;
        batch->flush();
    }
    p.setTransform(toDevice, true);
    if (it.outlined == 1) {
        QPainterPath path = face->atPixelSize(pixelSize).pathForGlyph(glyph);
        if (it.shape().fillStyle != 1)
            p.fillPath(path, brushForStyle(it.shape().fillStyle, modelColour(it.shape().fillColor)));
        const bool asSelected = it.selected != 0 && out.onScreen();
        const QColor lineColour = asSelected ? modelColour(view.SelectionColour) : modelColour(it.shape().lineColor);
        int width = toInt32(view.ViewScale * it.shape().lineWidth / 5.0);
        if (width < 1 || it.shape().lineStyle != 0)
            width = 1;
        // The pen is given in device pixels whatever the glyph's own scale.
        QPen pen = penForStyle(lineColour, width, it.shape().lineStyle);
        pen.setCosmetic(true);
        pen.setWidthF(width);
        p.strokePath(path, pen);
        if (textMap && textMap->outlinesAsText) {
            // An outline is a path, which a PDF reader cannot read as text: the
            // glyph goes under it unseen, so the sign is searched and copied
            // as it reads.
            p.setPen(QColor(0, 0, 0, 0));
            p.drawGlyphRun(QPointF(0, 0), face->run(pixelSize, glyph));
        }
    } else {
        const QGlyphRun& run = face->run(pixelSize, glyph);
        p.setPen(g.colour);
        p.drawGlyphRun(QPointF(0, 0), run);
        if (bold) {
            // The faces have no bold of their own: thicken the strokes, as a
            // synthesised bold does.
            p.strokePath(run.rawFont().pathForGlyph(glyph), syntheticBoldPen(g.colour, pixelSize));
        }
    }
    p.setTransform(before);
}

} // namespace ramidoku
