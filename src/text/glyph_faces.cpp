#include "text/glyph_faces.h"

#include "charcode/characters.h"

#include <QFont>
#include <hb-ot.h>
#include <hb.h>

#include <cmath>

namespace ramidoku {
namespace {

// HarfBuzz reads the font's tables through Qt, so any font Qt can draw —
// installed or registered for this process — can be shaped.
hb_blob_t* referenceTable(hb_face_t*, hb_tag_t tag, void* user)
{
    const QRawFont* raw = static_cast<const QRawFont*>(user);
    // Unpacks the tag from its high byte down: 0x636D6170 becomes "cmap" plus a terminating zero.
    char name[5] = {char((tag >> 24) & 0xFF), char((tag >> 16) & 0xFF), char((tag >> 8) & 0xFF), char(tag & 0xFF), 0};
    auto* data = new QByteArray(raw->fontTable(name));
    if (data->isEmpty()) {
        delete data;
        return nullptr;
    }
    // The blob points into the QByteArray without copying it, so the array stays on the heap until
    // HarfBuzz releases the blob and the callback deletes it.
    return hb_blob_create(data->constData(), unsigned(data->size()), HB_MEMORY_MODE_READONLY, data,
                          [](void* p) { delete static_cast<QByteArray*>(p); });
}

// Metrics that never need the outlines. Only the glyph a substitution gives is
// read from the shaper, never a position, so advances and origins can be
// anything; given by HarfBuzz's own font functions they would make it load the
// font's outline table (glyf or CFF, megabytes for a Japanese font, copied out
// through Qt) on the first vertical character of every face.
hb_font_funcs_t* constantMetrics()
{
    static hb_font_funcs_t* funcs = [] {
        hb_font_funcs_t* f = hb_font_funcs_create();
        const auto advances = [](hb_font_t*, void*, unsigned count, const hb_codepoint_t*, unsigned,
                                 hb_position_t* advance, unsigned stride, void*) {
            for (unsigned i = 0; i < count; ++i)
                *reinterpret_cast<hb_position_t*>(reinterpret_cast<char*>(advance) + size_t(i) * stride) = 0;
        };
        hb_font_funcs_set_glyph_h_advances_func(f, advances, nullptr, nullptr);
        hb_font_funcs_set_glyph_v_advances_func(f, advances, nullptr, nullptr);
        const auto origin
            = [](hb_font_t*, void*, hb_codepoint_t, hb_position_t* x, hb_position_t* y, void*) -> hb_bool_t {
            *x = *y = 0;
            return true;
        };
        hb_font_funcs_set_glyph_h_origin_func(f, origin, nullptr, nullptr);
        hb_font_funcs_set_glyph_v_origin_func(f, origin, nullptr, nullptr);
        hb_font_funcs_set_glyph_extents_func(
            f, [](hb_font_t*, void*, hb_codepoint_t, hb_glyph_extents_t*, void*) -> hb_bool_t { return false; },
            nullptr, nullptr);
        // The character's glyph is the one Qt found, the one that is drawn: the
        // shaper never reads the font's character map (over 100 KB for a
        // Japanese font, copied out through Qt) for it.
        hb_font_funcs_set_nominal_glyph_func(
            f,
            [](hb_font_t*, void* data, hb_codepoint_t unicode, hb_codepoint_t* glyph, void*) -> hb_bool_t {
                const auto* asked = static_cast<const std::pair<char32_t, quint32>*>(data);
                if (unicode != asked->first)
                    return false;
                *glyph = asked->second;
                return true;
            },
            nullptr, nullptr);
        hb_font_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

} // namespace

GlyphFace::GlyphFace(const QString& family) : family_(family)
{
    QFont f(family);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
    f.setPixelSize(1000);
    base_ = QRawFont::fromFont(f);
    if (!base_.isValid())
        return;
    upem_ = base_.unitsPerEm() > 0 ? base_.unitsPerEm() : 1000;
    base_.setPixelSize(upem_);
    ascent_ = base_.ascent();
    descent_ = base_.descent();
    if (ascent_ + descent_ <= 0) {
        ascent_ = upem_ * 0.88;
        descent_ = upem_ * 0.12;
    }
    const QList<quint32> ids = base_.glyphIndexesForString(QStringLiteral("あ"));
    if (!ids.isEmpty() && ids.first() != 0) {
        const QList<QPointF> adv = base_.advancesForGlyphIndexes(ids);
        if (!adv.isEmpty() && adv.first().x() > 0)
            fullAdvance_ = adv.first().x();
    } else {
        fullAdvance_ = upem_;
    }
    hbFace_ = hb_face_create_for_tables(referenceTable, &base_, nullptr);
    hb_face_set_upem(hbFace_, unsigned(upem_));
    // The characters' glyphs and the metrics come from the functions above.
    hb_font_t* parent = hb_font_create(hbFace_);
    hb_ot_font_set_funcs(parent);
    hbFont_ = hb_font_create_sub_font(parent);
    hb_font_destroy(parent);
    hb_font_set_funcs(hbFont_, constantMetrics(), &asked_, nullptr);
}

GlyphFace::~GlyphFace()
{
    if (hbFont_)
        hb_font_destroy(hbFont_);
    if (hbFace_)
        hb_face_destroy(hbFace_);
}

quint32 GlyphFace::verticalForm(char32_t ch, quint32 normal)
{
    if (!hbFont_ || normal == 0)
        return 0;
    asked_ = {ch, normal};
    hb_buffer_t* buf = hb_buffer_create();
    const uint32_t cp = ch;
    hb_buffer_add_utf32(buf, &cp, 1, 0, 1);
    hb_buffer_set_direction(buf, HB_DIRECTION_TTB);
    hb_buffer_set_script(buf, HB_SCRIPT_HIRAGANA);
    hb_buffer_set_language(buf, hb_language_from_string("ja", -1));
    const hb_feature_t vert{HB_TAG('v', 'e', 'r', 't'), 1, 0, unsigned(-1)};
    hb_shape(hbFont_, buf, &vert, 1);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const quint32 g = n == 1 ? info[0].codepoint : 0;
    hb_buffer_destroy(buf);
    return g != normal ? g : 0;
}

GlyphIds GlyphFace::glyphs(char32_t ch)
{
    if (auto it = glyphs_.constFind(ch); it != glyphs_.constEnd())
        return *it;
    GlyphIds ids;
    if (isValid()) {
        const QString s = QString::fromUcs4(&ch, 1);
        const QList<quint32> g = base_.glyphIndexesForString(s);
        ids.normal = g.size() == 1 ? g.first() : 0;
        ids.vertical = verticalForm(ch, ids.normal);
    }
    glyphs_.insert(ch, ids);
    return ids;
}

quint32 GlyphFace::variantGlyph(char32_t base, char32_t selector)
{
    if (!hbFont_)
        return 0;
    // The sequence map (cmap format 14) is read by HarfBuzz's own functions,
    // which the font's metrics functions leave to it.
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_variation_glyph(hbFont_, base, selector, &glyph))
        return 0;
    return quint32(glyph);
}

GlyphIds GlyphFace::glyphs(const QString& character)
{
    const char32_t base = chars::baseOf(character);
    const char32_t selector = chars::selectorOf(character);
    if (selector == 0)
        return glyphs(base);
    if (auto it = sequences_.constFind(character); it != sequences_.constEnd())
        return *it;
    GlyphIds ids;
    if (isValid() && glyphs(base).normal != 0) {
        ids.normal = variantGlyph(base, selector);
        ids.vertical = verticalForm(base, ids.normal);
    }
    sequences_.insert(character, ids);
    return ids;
}

QRawFont GlyphFace::atPixelSize(double pixelSize)
{
    // The rounded size is also the size set: 12.34 gives key 790 and a font of 12.34375 pixels, so
    // nearly equal sizes share an entry.
    const int key = int(std::lround(pixelSize * 64));
    if (auto it = sizes_.constFind(key); it != sizes_.constEnd())
        return *it;
    QRawFont raw = base_;
    raw.setPixelSize(key / 64.0);
    if (sizes_.size() > 256)
        sizes_.clear();
    sizes_.insert(key, raw);
    return raw;
}

QGlyphRun GlyphFace::run(double pixelSize, quint32 glyph)
{
    // The size fills the high 32 bits and the glyph the low: 12 pixels and glyph 5 give 768 << 32
    // | 5.
    const quint64 key = quint64(quint32(std::lround(pixelSize * 64))) << 32 | glyph;
    if (auto it = runs_.constFind(key); it != runs_.constEnd())
        return *it;
    QGlyphRun run;
    run.setRawFont(atPixelSize(pixelSize));
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, 0)});
    if (runs_.size() > 8192)
        runs_.clear();
    runs_.insert(key, run);
    return run;
}

GlyphFace& glyphFace(const QString& family)
{
    // Holding pointers keeps returned references valid when the hash grows and moves its entries.
    static QHash<QString, std::shared_ptr<GlyphFace>> faces;
    auto it = faces.find(family);
    if (it == faces.end())
        it = faces.insert(family, std::make_shared<GlyphFace>(family));
    return **it;
}

} // namespace ramidoku
