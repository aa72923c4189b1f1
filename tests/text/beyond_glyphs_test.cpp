// Characters the document's face lacks (𠮷, variation sequences) are drawn
// from a face that has them, and the glyph drawn is the one HarfBuzz gives for
// that face and sequence: each cell is compared with a reference drawn from
// the glyph id that HarfBuzz finds in the font file itself.
#include "charcode/characters.h"
#include "sample_page.h"
#include "support/beyond_code_page.h"
#include "support/case_names.h"
#include "text/glyph_output.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <fontconfig/fontconfig.h>
#include <hb.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

QString fontFileOf(const QString& family)
{
    FcInit();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = QString::fromUtf8(reinterpret_cast<const char*>(path));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// The glyph HarfBuzz shapes for the character from the font file, with its
// selector where it has one.
quint32 harfBuzzGlyph(const QString& file, const QString& character)
{
    hb_blob_t* blob = hb_blob_create_from_file(file.toUtf8().constData());
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    hb_buffer_t* buf = hb_buffer_create();
    const QList<uint> points = character.toUcs4();
    hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(points.constData()), int(points.size()), 0, -1);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(font, buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const quint32 glyph = n >= 1 ? info[0].codepoint : 0;
    hb_buffer_destroy(buf);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return glyph;
}

constexpr int kCell = 240;

QImage blank()
{
    QImage img(kCell, kCell, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The character as the program draws it, in a cell of kCell pixels.
QImage drawn(const QString& character, const QString& face = QStringLiteral("ＭＳ 明朝"))
{
    QImage img = blank();
    QPainter p(&img);
    ViewState v;
    Write_Char(p, glyphItem(character, 0, 0, kCell * 10, kCell * 10, false, face), v, OutputState());
    return img;
}

// The glyph drawn straight from the file: its em fills the cell's height from
// ascent to descent, as a face's cell does.
QImage reference(const QString& file, quint32 glyph)
{
    QImage img = blank();
    QRawFont raw(file, 1000);
    const double upem = raw.unitsPerEm();
    raw.setPixelSize(upem);
    const double cellHeight = raw.ascent() + raw.descent();
    const double pixelSize = kCell * upem / cellHeight;
    raw.setPixelSize(pixelSize);
    const double advance
        = raw.advancesForGlyphIndexes({raw.glyphIndexesForString(QStringLiteral("あ")).value(0)}).value(0).x();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0, raw.ascent());
    if (advance > 0)
        p.scale(kCell / advance, 1.0);
    p.fillPath(raw.pathForGlyph(glyph), Qt::black);
    return img;
}

// Share of the inked pixels of either image where the two disagree.
double difference(const QImage& a, const QImage& b)
{
    int ink = 0, differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool ia = qGray(a.pixel(x, y)) < 128, ib = qGray(b.pixel(x, y)) < 128;
            ink += ia || ib;
            differ += ia != ib;
        }
    return ink ? double(differ) / ink : 1.0;
}

class BeyondGlyphs : public ::testing::TestWithParam<QString> {};

TEST_P(BeyondGlyphs, DrawnFromAFaceThatHasItAsHarfBuzzShapesIt)
{
    const QString character = GetParam();
    const LayoutItem it = glyphItem(character, 0, 0, kCell * 10, kCell * 10, false);
    EXPECT_EQ(undrawnCharacter(it), std::nullopt);
    const QString family = drawingFamily(it);
    ASSERT_FALSE(family.isEmpty());
    const QString file = fontFileOf(family);
    ASSERT_FALSE(file.isEmpty()) << family.toStdString();
    const quint32 glyph = harfBuzzGlyph(file, character);
    ASSERT_NE(glyph, 0u) << family.toStdString() << " has no glyph for " << character.toStdString();
    const QImage img = drawn(character);
    EXPECT_LT(difference(img, reference(file, glyph)), 0.03) << family.toStdString();
}

QList<QString> charactersBeyond()
{
    QList<QString> out;
    for (const BeyondName& n : beyondCodePageNames())
        for (const QString& c : chars::split(n.name))
            if (c != QStringLiteral("　") && !out.contains(c))
                out.append(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Names, BeyondGlyphs, ::testing::ValuesIn(charactersBeyond()),
                         [](const auto& info) { return caseName(info.param); });

} // namespace

TEST(BeyondGlyphsFaces, TheVariantIsNotItsBase)
{
    // 葛 with U+E0102 is a glyph of its own in the face that has the sequence;
    // the same face draws the plain 葛 otherwise.
    const LayoutItem variant = glyphItem(kuzuKanji(), 0, 0, kCell * 10, kCell * 10, false);
    const QString family = drawingFamily(variant);
    ASSERT_FALSE(family.isEmpty());
    const QString file = fontFileOf(family);
    EXPECT_NE(harfBuzzGlyph(file, kuzuKanji()), harfBuzzGlyph(file, QStringLiteral("葛")));
    EXPECT_GT(difference(drawn(kuzuKanji()), drawn(QStringLiteral("葛"), family)), 0.05);
    // 𠮷 comes from another face than the document's, 吉 from the document's own.
    const LayoutItem yoshi = glyphItem(QStringLiteral("𠮷"), 0, 0, 100, 100, false);
    const LayoutItem kichi = glyphItem(QStringLiteral("吉"), 0, 0, 100, 100, false);
    EXPECT_NE(drawingFamily(yoshi), drawingFamily(kichi));
    EXPECT_GT(difference(drawn(QStringLiteral("𠮷")), drawn(QStringLiteral("吉"))), 0.02);
}

TEST(BeyondGlyphsFaces, ACharacterNoFaceHasIsNamed)
{
    // U+10FFFD (a private-use character of the last plane) is in no face.
    const QString none = QString::fromUcs4(U"\U0010FFFD", 1);
    EXPECT_EQ(undrawnCharacter(glyphItem(none, 0, 0, 100, 100, false)), none);
    // A selector no face knows for its base: the base is drawn, but the
    // character is not drawn as written.
    const QString odd = QStringLiteral("山") + QString::fromUcs4(U"\U000E01EE", 1);
    EXPECT_EQ(undrawnCharacter(glyphItem(odd, 0, 0, 100, 100, false)), odd);
    EXPECT_GT(difference(drawn(odd), blank()), 0.5);
    // Spaces and plain characters are drawn.
    EXPECT_EQ(undrawnCharacter(glyphItem(QStringLiteral("　"), 0, 0, 100, 100, false)), std::nullopt);
    EXPECT_EQ(undrawnCharacter(glyphItem(QStringLiteral("山"), 0, 0, 100, 100, false)), std::nullopt);
}

TEST(BeyondGlyphsFaces, OutlinedBoldAndVerticalDrawTheFallbackGlyph)
{
    // The same face that draws 𠮷 plainly draws its outline, its bold and its
    // vertical cell: each inks its cell, none is blank.
    for (const QString& c : {QStringLiteral("𠮷"), kuzuKanji()}) {
        SCOPED_TRACE(c.toStdString());
        LayoutItem outlined = glyphItem(c, 0, 0, kCell * 10, kCell * 10, false);
        outlined.outlined = 1;
        LayoutItem bold = glyphItem(c, 0, 0, kCell * 10, kCell * 10, false);
        bold.fontStyle = 1;
        const LayoutItem vertical = glyphItem(c, 0, 0, kCell * 10, kCell * 10, true);
        for (const LayoutItem& it : {outlined, bold, vertical}) {
            QImage img = blank();
            QPainter p(&img);
            Write_Char(p, it, ViewState(), OutputState());
            p.end();
            EXPECT_GT(difference(img, blank()), 0.5);
        }
        // Down the page a kanji stays upright: the same ink as across.
        QImage down = blank();
        {
            QPainter p(&down);
            Write_Char(p, vertical, ViewState(), OutputState());
        }
        EXPECT_LT(difference(down, drawn(c)), 0.03);
    }
}
