#pragma once
// Documents carry Windows face names ("ＭＳ 明朝", "ＭＳ Ｐゴシック", "MSゴシック" …).
// Every drawing resolves a face through this one table, so a document from a
// Windows machine draws in real Japanese faces installed here, never in a
// fallback face without Japanese glyphs.
#include <QFont>
#include <QString>
#include <QStringList>

namespace ramidoku {

// The installed family that stands for `faceName` (a leading "@" is ignored).
// An installed family of that name is used as it is.
QString resolveFace(const QString& faceName);

// A font for `faceName` at the given pixel size, resolved through the table.
QFont fontForFace(const QString& faceName, int pixelSize, bool bold = false, bool italic = false);

// The installed families that have a glyph for `ch`, best first for text set in
// `family` (its own style first: a Mincho stays a Mincho where it can), as
// fontconfig sorts them. The same list serves the pane, exports, PDFs and
// printers, so a character drawn from a fallback face is drawn from the same
// face everywhere.
QStringList familiesWithCharacter(const QString& family, char32_t ch);

// True when the family is installed and has Japanese glyphs.
bool isJapaneseFamily(const QString& family);

// The faces the font choices offer: "ＭＳ ゴシック" and "ＭＳ 明朝" first, then the
// installed Japanese families, then the others; "@" names and "System",
// "Terminal", "FixedSys" are left out.
QStringList fontChoiceList();

} // namespace ramidoku
