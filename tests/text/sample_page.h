#pragma once
// A page of set characters in the shapes glyph output must handle: horizontal
// and vertical lines, vertical punctuation, small kana and brackets, half-width
// letters, faces, bold and italic, rotation, outlines and a condensed box.
#include "charcode/characters.h"
#include "document/layout_document.h"

namespace ramidoku::testing {

inline LayoutItem glyphItem(const QString& ch, int x, int y, int w, int h, bool vertical,
                            const QString& face = QStringLiteral("ＭＳ 明朝"))
{
    LayoutItem it;
    it.kind = int16_t(ItemKind::Char);
    it.text = ch;
    it.fontName = face;
    it.x = x;
    it.y = y;
    it.w = w;
    it.h = h;
    it.vertical = vertical ? 1 : 0;
    it.upright = 1;
    it.ownerTable = -1;
    return it;
}

// Sets `text` in a line from (x, y) with square cells of `size` layout units;
// half-width characters advance half a cell.
inline void setLine(LayoutDocument& d, const QString& text, int x, int y, int size, bool vertical,
                    const QString& face = QStringLiteral("ＭＳ 明朝"), int16_t style = 0)
{
    int half = 0;
    for (const QString& c : chars::split(text)) {
        const char32_t u = chars::baseOf(c);
        const bool narrow = u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F);
        const int along = half * size / 2;
        if (c != QStringLiteral(" ")) {
            LayoutItem it
                = glyphItem(c, vertical ? x : x + along, vertical ? y + along : y, size, size, vertical, face);
            it.fontStyle = style;
            d.Items.append(it);
        }
        half += narrow ? 1 : 2;
    }
}

inline LayoutDocument samplePage()
{
    LayoutDocument d;
    d.PaperIndex = 10;
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    d.LayoutAreaHeight = 600;
    d.PaperColour = 0xFFFFFF;
    // Horizontal lines in three faces, bold and italic, a half-width run.
    setLine(d, QStringLiteral("株式会社ラミドク、「看板」。"), 200, 200, 200, false);
    setLine(d, QStringLiteral("ゴシック体 Gothic 123"), 200, 450, 200, false, QStringLiteral("ＭＳ ゴシック"));
    setLine(d, QStringLiteral("太字と斜体"), 200, 700, 250, false, QStringLiteral("ＭＳ Ｐゴシック"), 1);
    setLine(d, QStringLiteral("斜体ですAb"), 1600, 700, 250, false, QStringLiteral("ＭＳ 明朝"), 2);
    // Vertical columns, right to left: punctuation, brackets, long vowel, small kana, letters.
    setLine(d, QStringLiteral("縦書き、「ラーメン」。"), 3700, 1100, 300, true);
    setLine(d, QStringLiteral("ちょっと…待って！"), 3300, 1100, 300, true, QStringLiteral("ＭＳ ゴシック"));
    setLine(d, QStringLiteral("ABC横向き（注）"), 2900, 1100, 300, true);
    // Rotated characters and an outlined one.
    LayoutItem r1 = glyphItem(QStringLiteral("回"), 300, 1200, 500, 500, false);
    r1.rotation = 30;
    LayoutItem r2 = glyphItem(QStringLiteral("転"), 900, 1200, 500, 500, false);
    r2.rotation = -90;
    LayoutItem outline = glyphItem(QStringLiteral("袋"), 1500, 1200, 600, 600, false, QStringLiteral("ＭＳ ゴシック"));
    outline.outlined = 1;
    outline.editShape().lineColor = 0x000000;
    outline.editShape().lineWidth = 10;
    outline.editShape().fillStyle = 0;
    outline.editShape().fillColor = 0x00FFFF; // yellow
    // A condensed box (正体 off): tall narrow cells.
    d.Items << r1 << r2 << outline;
    int x = 300;
    for (QChar c : QStringLiteral("長体文字")) {
        d.Items << glyphItem(QString(c), x, 2000, 250, 500, false);
        x += 260;
    }
    LayoutItem red = glyphItem(QStringLiteral("赤"), 1500, 2000, 500, 500, false);
    red.color = 0x0000FF;
    d.Items << red;
    return d;
}

} // namespace ramidoku::testing
