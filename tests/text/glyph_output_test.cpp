// Glyph output: the decisions for each character and where its ink lands.
#include "canvas/page_renderer.h"
#include "document/document_codec.h"
#include "document/document_file.h"
#include "sample_page.h"
#include "text/glyph_faces.h"
#include "text/glyph_output.h"
#include "text/tate_form_chars.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Bounding box of the pixels that are not paper white.
QRect inkBox(const QImage& img)
{
    // A default QRect is null, and uniting it with the first ink pixel gives just that pixel, so a
    // blank image comes back as an empty box with width 0. Faint smoothing at a glyph's edge, grey
    // 160 or lighter, does not widen the box.
    QRect box;
    for (int y = 0; y < img.height(); ++y) {
        // The cast reads four bytes per pixel, so the image must be in a 32-bit format such as the
        // Format_RGB32 that drawOne uses.
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qGray(line[x]) < 160)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

// One item drawn on a 200 × 200 pane at scale 1.
QImage drawOne(const LayoutItem& it, float scale = 1.0f)
{
    // The pane grows with the view scale, so the same layout area stays visible: scale 2 gives 400
    // × 400 pixels. At scale 1 ten layout units make one pixel, so an item at 500 starts at pixel
    // 50.
    QImage img(int(200 * scale), int(200 * scale), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    ViewState v;
    v.ViewScale = scale;
    Write_Char(p, it, v, OutputState());
    return img;
}

} // namespace

// The first loop demands membership of each listed form. The second mixes characters outside the
// table with ー, which is in it. "A" must be absent here although a vertical "A" is turned in
// DecisionsPerCharacter, so that turn cannot come from this table.
TEST(TateFormChars, HoldsTheVerticalFormsAndNothingFrom879FOn)
{
    for (QChar c :
         QStringLiteral("、。，．￣＿ー―‐～∥｜…‥（）〔〕［］｛｝〈〉《》「」『』【】＝→←↑↓〓ぁぃぅぇぉっゃゅょゎァィゥ"
                        "ェォッャュョヮヵヶ─│┌┐┘└├┬┤┴┼━┃┏┓┛┗┣┳┫┻╋┠┯┨┷┿┝┰┥┸╂㍉㌔㌢㍍㌘㌧㌃㌶㍑㍗㌍㌦㌣㌫㍊㌻"))
        EXPECT_TRUE(isTateFormChar(c.unicode())) << QString(c).toStdString();
    // Row 2 cells 10 to 14 are → ← ↑ ↓ 〓; the postal mark 〒 (cell 9) is not among them.
    for (QChar c : QStringLiteral("あ漢Aア・！？〒ー"))
        EXPECT_EQ(isTateFormChar(c.unicode()), c == u'ー') << QString(c).toStdString();
}

TEST(GlyphPlan, DecisionsPerCharacter)
{
    struct Case {
        const char* what;
        QString ch;
        QString face;
        int16_t vertical;
        // Bit 1 is bold and bit 2 is italic, so 3 asks for both.
        int16_t style;
        bool verticalForm;
        // Tenths of a degree, counted anticlockwise: 2700 is 270°, which looks like a quarter turn
        // clockwise.
        int escapement;
        int weight;
    };
    // The two crest rows ask for bold yet expect weight 400. The Kamon1 row also sets vertical and
    // still expects no turn, while its italic bit must survive.
    const Case cases[] = {
        {"vertical kanji stays upright", QStringLiteral("漢"), QStringLiteral("ＭＳ 明朝"), 1, 0, false, 0, 400},
        {"vertical full stop", QStringLiteral("。"), QStringLiteral("ＭＳ 明朝"), 1, 0, true, 2700, 400},
        {"vertical long vowel", QStringLiteral("ー"), QStringLiteral("ＭＳ 明朝"), 1, 0, true, 2700, 400},
        {"vertical half-width letter", QStringLiteral("A"), QStringLiteral("ＭＳ 明朝"), 1, 0, true, 2700, 400},
        {"horizontal full stop", QStringLiteral("。"), QStringLiteral("ＭＳ 明朝"), 0, 0, false, 0, 400},
        {"bold", QStringLiteral("字"), QStringLiteral("ＭＳ ゴシック"), 0, 1, false, 0, 700},
        {"bold crest face", QStringLiteral("阿"), QStringLiteral("ZEL家紋"), 0, 1, false, 0, 400},
        {"Kamon never vertical", QStringLiteral("A"), QStringLiteral("Kamon1"), 1, 3, false, 0, 400},
    };
    for (const Case& c : cases) {
        LayoutItem it = glyphItem(c.ch, 100, 100, 300, 300, c.vertical, c.face);
        it.fontStyle = c.style;
        const GlyphPlan g = planGlyph(it, ViewState(), OutputState());
        EXPECT_TRUE(g.drawn) << c.what;
        EXPECT_EQ(g.verticalForm, c.verticalForm) << c.what;
        EXPECT_EQ(g.escapement, c.escapement) << c.what;
        EXPECT_EQ(g.weight, c.weight) << c.what;
        EXPECT_EQ(g.italic, (c.style & 2) != 0) << c.what;
    }
}

// In a crest face the character is swapped for its half-width form before drawing. ガ would narrow
// to ｶ plus a separate voicing mark, and only the ｶ is kept; 漢 has no narrow form and passes
// through unchanged.
TEST(GlyphPlan, CrestFacesDrawTheNarrowForm)
{
    struct Case {
        QString ch;
        QString drawn;
    };
    for (const Case& c :
         {Case{QStringLiteral("Ａ"), QStringLiteral("A")}, Case{QStringLiteral("ア"), QStringLiteral("ｱ")},
          Case{QStringLiteral("ガ"), QStringLiteral("ｶ")}, Case{QStringLiteral("ー"), QStringLiteral("ｰ")},
          Case{QStringLiteral("漢"), QStringLiteral("漢")}}) {
        const GlyphPlan g
            = planGlyph(glyphItem(c.ch, 0, 0, 100, 100, false, QStringLiteral("Kamon3")), ViewState(), OutputState());
        EXPECT_EQ(g.text, c.drawn) << c.ch.toStdString();
    }
    // Ordinary faces draw the character as it is.
    EXPECT_EQ(planGlyph(glyphItem(QStringLiteral("Ａ"), 0, 0, 100, 100, false), ViewState(), OutputState()).text,
              QStringLiteral("Ａ"));
}

TEST(GlyphPlan, CellReferencePointAndColours)
{
    // At scale 1 this box is 0.5 × 0.3 pixels, which would vanish without the minimum cell of 2 ×
    // 2 pixels checked below.
    LayoutItem tiny = glyphItem(QStringLiteral("小"), 15, 25, 5, 3, false);
    GlyphPlan g = planGlyph(tiny, ViewState(), OutputState());
    EXPECT_EQ(g.cw, 2);
    EXPECT_EQ(g.ch, 2);
    EXPECT_EQ(g.X, 2); // 1.5 rounds to even
    EXPECT_EQ(g.Y, 2); // 2.5 rounds to even

    ViewState zoom;
    zoom.ViewScale = 4;
    // The origin is in unscaled pane pixels and is subtracted before magnifying: x = (300 / 10 -
    // 10) * 4 = 80 and y = (500 / 10 - 20) * 4 = 120. The size ignores the origin: 200 / 10 * 4 =
    // 80.
    zoom.ViewOrigin = QPoint(10, 20);
    LayoutItem it = glyphItem(QStringLiteral("字"), 300, 500, 200, 100, false);
    it.color = 0x00FF00;
    it.selected = 1;
    // Stored colours keep red in the low byte, so 0x0000FF is red and must come out as QColor(255,
    // 0, 0).
    zoom.SelectionColour = 0x0000FF;
    g = planGlyph(it, zoom, OutputState());
    EXPECT_EQ(QRect(g.X, g.Y, g.cw, g.ch), QRect(80, 120, 80, 40));
    EXPECT_EQ(g.colour, QColor(255, 0, 0)); // selected: the selection colour
    // While the table settings panel is showing, a selected item keeps its own colour.
    zoom.tableSettingsPanelVisible = true;
    EXPECT_EQ(planGlyph(it, zoom, OutputState()).colour, QColor(0, 255, 0));
    OutputState printer;
    printer.target = OutputTarget::Device;
    // The panel flag is cleared again so that only the device target can explain the item's own
    // colour in the next check.
    zoom.tableSettingsPanelVisible = false;
    EXPECT_EQ(planGlyph(it, zoom, printer).colour, QColor(0, 255, 0)); // printed in its own colour

    printer.turn180 = true;
    EXPECT_EQ(planGlyph(it, ViewState(), printer).escapement, 1800);
    LayoutItem v = glyphItem(QStringLiteral("。"), 0, 0, 100, 100, true);
    // The half turn is added to the vertical turn and wrapped at a full circle: 2700 + 1800 =
    // 4500, less 3600 leaves 900.
    EXPECT_EQ(planGlyph(v, ViewState(), printer).escapement, 900);

    // A lone "^" is a marker that takes up an item but must leave no ink.
    LayoutItem marker = glyphItem(QStringLiteral("^"), 0, 0, 100, 100, false);
    EXPECT_FALSE(planGlyph(marker, ViewState(), OutputState()).drawn);
}

TEST(GlyphInk, FullWidthCharacterFillsItsCell)
{
    // A 100 × 100 pixel cell at (50, 50).
    const QRect ink = inkBox(
        drawOne(glyphItem(QStringLiteral("国"), 500, 500, 1000, 1000, false, QStringLiteral("ＭＳ ゴシック"))));
    EXPECT_TRUE(QRect(50, 50, 100, 100).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // Containment alone would pass for a tiny glyph, so the ink must also span over three quarters
    // of the 100-pixel cell each way.
    EXPECT_GT(ink.width(), 75);
    EXPECT_GT(ink.height(), 75);
}

TEST(GlyphInk, ACondensedBoxStretchesTheGlyph)
{
    const QRect square = inkBox(
        drawOne(glyphItem(QStringLiteral("国"), 500, 500, 1000, 1000, false, QStringLiteral("ＭＳ ゴシック"))));
    const QRect narrow
        = inkBox(drawOne(glyphItem(QStringLiteral("国"), 500, 500, 500, 1000, false, QStringLiteral("ＭＳ ゴシック"))));
    // Doubling the narrow width doubles its rounding error too, hence a wider tolerance than for
    // the height.
    EXPECT_NEAR(narrow.width() * 2, square.width(), 4);
    EXPECT_NEAR(narrow.height(), square.height(), 2);
}

TEST(GlyphInk, VerticalPunctuationSitsUpperRight)
{
    struct Case {
        QString ch;
        bool vertical;
        bool right;
        bool top;
    };
    for (const Case& c : {Case{QStringLiteral("、"), false, false, false}, Case{QStringLiteral("、"), true, true, true},
                          Case{QStringLiteral("。"), true, true, true}, Case{QStringLiteral("っ"), true, true, true}}) {
        const QRect ink = inkBox(drawOne(glyphItem(c.ch, 500, 500, 1000, 1000, c.vertical)));
        // Stop here if nothing was drawn, since the centre of an empty box means nothing.
        ASSERT_FALSE(ink.isEmpty());
        // The cell covers pixels 50 to 150, so 100 is its middle on both axes.
        const QPoint centre = ink.center();
        EXPECT_EQ(centre.x() > 100, c.right) << c.ch.toStdString() << " vertical " << c.vertical;
        // For the small っ only the shift to the right is checked; its top value in the table goes
        // unused.
        if (c.ch != QStringLiteral("っ")) {
            EXPECT_EQ(centre.y() < 100, c.top) << c.ch.toStdString() << " vertical " << c.vertical;
        }
    }
}

TEST(GlyphInk, VerticalLongVowelAndBracketTurn)
{
    const QRect hz = inkBox(drawOne(glyphItem(QStringLiteral("ー"), 500, 500, 1000, 1000, false)));
    const QRect vt = inkBox(drawOne(glyphItem(QStringLiteral("ー"), 500, 500, 1000, 1000, true)));
    EXPECT_GT(hz.width(), hz.height() * 3);
    EXPECT_GT(vt.height(), vt.width() * 3);
    const QRect bracket = inkBox(drawOne(glyphItem(QStringLiteral("（"), 500, 500, 1000, 1000, true)));
    EXPECT_GT(bracket.width(), bracket.height()); // lies across the column
}

TEST(GlyphInk, HalfWidthLetterInVerticalLiesOnItsSide)
{
    // Upright, "I" is tall and thin; turned a quarter clockwise it lies across the
    // column in the first half of the cell.
    const QRect up
        = inkBox(drawOne(glyphItem(QStringLiteral("I"), 500, 500, 1000, 1000, false, QStringLiteral("ＭＳ ゴシック"))));
    const QRect side
        = inkBox(drawOne(glyphItem(QStringLiteral("I"), 500, 500, 1000, 1000, true, QStringLiteral("ＭＳ ゴシック"))));
    EXPECT_GT(up.height(), up.width() * 2);
    EXPECT_GT(side.width(), side.height() * 2);
    EXPECT_LT(side.bottom(), 100); // the upper half of the cell
    EXPECT_LT(up.right(), 100); // horizontally: the left half
}

TEST(GlyphInk, RotationTurnsAboutTheCellCentre)
{
    LayoutItem it = glyphItem(QStringLiteral("一"), 500, 500, 1000, 1000, false, QStringLiteral("ＭＳ ゴシック"));
    const QRect flat = inkBox(drawOne(it));
    it.rotation = 90; // a quarter turn anticlockwise: the stroke stands
    const QRect turned = inkBox(drawOne(it));
    EXPECT_GT(flat.width(), flat.height() * 4);
    EXPECT_GT(turned.height(), turned.width() * 4);
    // The cell's centre is 50 + 100 / 2 = 100. Turning about a corner or the baseline would carry
    // the stroke well away from it; the 8 pixels allow for the stroke not being centred exactly in
    // the face.
    EXPECT_NEAR(turned.center().x(), 100, 8);
    EXPECT_NEAR(turned.center().y(), 100, 8);
}

TEST(GlyphInk, OutlinedCharacterIsFilledAndStroked)
{
    LayoutItem it = glyphItem(QStringLiteral("■"), 500, 500, 1000, 1000, false, QStringLiteral("ＭＳ ゴシック"));
    it.outlined = 1;
    it.editShape().lineColor = 0x000000;
    it.editShape().lineWidth = 10;
    // Fill style 0 paints the inside with fillColor, and style 1 leaves it open so the paper shows
    // through.
    it.editShape().fillStyle = 0;
    it.editShape().fillColor = 0x0000FF;
    const QImage filled = drawOne(it);
    const QRect ink = inkBox(filled);
    EXPECT_EQ(filled.pixelColor(ink.center()), QColor(255, 0, 0));
    it.editShape().fillStyle = 1;
    const QImage hollow = drawOne(it);
    EXPECT_EQ(hollow.pixelColor(ink.center()), QColor(255, 255, 255));
    // One pixel in from the left edge of the ink lies on the outline, which must still be dark
    // when the fill is off.
    EXPECT_LT(qGray(hollow.pixel(ink.left() + 1, ink.center().y())), 100);
}

TEST(GlyphInk, MagnifiedViewScalesTheCell)
{
    // The cell starts at pixel 10 and is 50 wide at scale 1, then starts at 20 and is 100 wide at
    // scale 2, so position and size must both double.
    const QRect at1 = inkBox(drawOne(glyphItem(QStringLiteral("国"), 100, 100, 500, 500, false)));
    const QRect at2 = inkBox(drawOne(glyphItem(QStringLiteral("国"), 100, 100, 500, 500, false), 2.0f));
    EXPECT_NEAR(at2.width(), 2 * at1.width(), 3);
    EXPECT_NEAR(at2.left(), 2 * at1.left(), 3);
}

TEST(GlyphInk, UnknownWindowsFacesDrawInJapaneseFaces)
{
    // The null name is passed explicitly, so glyphItem's default face does not replace it. All
    // three names must still give a wide 漢, and a blank result fails with width 0.
    for (const QString& face : {QStringLiteral("HG正楷書体-PRO"), QStringLiteral("存在しない書体"), QString()}) {
        const QRect ink = inkBox(drawOne(glyphItem(QStringLiteral("漢"), 500, 500, 1000, 1000, false, face)));
        EXPECT_GT(ink.width(), 60) << face.toStdString();
    }
}

TEST(GlyphSamplePage, StoredPageDrawsEveryCharacterInsideItsCell)
{
    // The page kept under tests/data is the sample page; drawing it puts ink in
    // every character's cell and nowhere else.
    QFile stored(QStringLiteral(RAMIDOKU_TEST_DATA "/glyph_sample.zed"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const LayoutDocument doc = decodeDocument(stored.readAll());
    // The stored file must equal what samplePage() builds, so any change to that function or its
    // helpers needs the file written again.
    EXPECT_EQ(doc, samplePage());

    const QImage page = renderPageImage(doc, 72); // pane 424 × 600 → 595 × 842
    // Pixels per pane unit, about 842 / 600 = 1.403. Layout units are tenths of a pane unit, so x
    // = 200 lands near pixel 28.
    const double k = page.height() / 600.0;
    QImage cells(page.size(), QImage::Format_RGB32);
    cells.fill(Qt::white);
    for (const LayoutItem& it : doc.Items) {
        // Rotated items may reach past their cell by up to half its diagonal.
        const double grow = it.rotation ? (std::sqrt(2.0) - 1) / 2 * it.w : 0;
        // Two pixels are added on every side for rounding and smoothing, which is why the size
        // grows by 4.
        const QRectF cell((it.x - grow) * k / 10 - 2, (it.y - grow) * k / 10 - 2, (it.w + 2 * grow) * k / 10 + 4,
                          (it.h + 2 * grow) * k / 10 + 4);
        // The temporary painter ends with this statement, so cells is free to be read or painted
        // again afterwards.
        QPainter(&cells).fillRect(cell, Qt::black);
        const QImage part = page.copy(cell.toAlignedRect());
        // setLine makes no item for a space, so every item on the page is expected to show ink.
        EXPECT_FALSE(inkBox(part).isEmpty()) << it.text.toStdString();
    }
    // Counts dark page pixels outside the blackened cells, using the same 160 threshold as inkBox
    // so both checks agree on what ink is.
    int stray = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 160 && cells.pixel(x, y) != qRgb(0, 0, 0))
                ++stray;
    EXPECT_EQ(stray, 0);
}
