#pragma once
// Characters as a reader sees them. A name may hold a character beyond the
// basic plane (𠮷, two UTF-16 units) or a base character with a variation
// selector (葛 + U+E0102, the form its owner writes); each is one character:
// one item on the page, one cell of a line, one step of the caret. Everything
// that walks wording character by character walks it through here.
//
// The same place keeps the stored form of such characters: code page 932 has
// no place for them, so a stored text shows the geta mark 〓 (U+3013) in their
// place, as Japanese systems show a character they lack, and a list beside it
// says what each mark stands for.
#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ramidoku::chars {

inline constexpr char16_t kGeta = u'\u3013';

// U+FE00–FE0F and the supplement U+E0100–E01EF.
inline bool isVariationSelector(char32_t c) { return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF); }

// The number of UTF-16 units of the character that begins at `at`: its code
// point and any variation selectors after it.
qsizetype lengthAt(const QString& text, qsizetype at);

// The start of the character that holds UTF-16 position `at` (a position
// inside a surrogate pair or before a selector moves back to its character),
// and the end of that character (`at` itself when it is a boundary).
qsizetype characterStart(const QString& text, qsizetype at);
qsizetype characterEnd(const QString& text, qsizetype at);

// The text split into its characters.
QStringList split(const QString& text);
// The number of characters of the text.
qsizetype count(const QString& text);

// The character's own code point (its base, without the selector).
char32_t baseOf(const QString& character);
// The variation selector of a character; 0 when it has none.
char32_t selectorOf(const QString& character);

// Half-width test of one character: its base's Shift-JIS code is 255 or less.
// A character the code page lacks would test as its "?" and take half a cell;
// from the CJK radicals on (kana, kanji such as 鷗, everything beyond the basic
// plane) it is a full-width character and takes a full cell.
bool isHalfWidth(char32_t c);
bool isHalfWidth(const QString& character);

// True when code page 932 holds the character exactly (a base with a selector
// never is: the code page has no selectors).
bool fitsCodePage(const QString& character);

// Text with each character code page 932 cannot hold replaced by 〓, and the
// list of what every 〓 of the stored text stands for: a character's code
// points in hex joined by "+" ("20BB7", "845B+E0102"), or "=" for a 〓 that
// was written as one. Empty `marks` when the text needed no replacement.
struct GetaText {
    QString stored;
    QString marks;
};
GetaText toGeta(const QString& text);
// The text again from its stored form and its list; nothing when the list
// does not fit the text (a reader that knows nothing of the list changed it).
std::optional<QString> fromGeta(const QString& stored, const QString& marks);

// A run of 2 to 4 half-width letters, digits or signs set upright side by side
// in one cell of vertical text (縦中横: 「12」 of 12月).
bool isTateChuYokoRun(const QString& text);

// Stand-ins for code that looks at wording one UTF-16 unit at a time (the
// line breaking and cell counting of a text block): every character longer
// than one unit becomes one unit of the private use area that the text does
// not use, and comes back when the character is placed.
class Folding {
public:
    // The text with its long characters replaced; remembered for `unfold`.
    // `runAt`, when given, tells the length of a run that starting at a
    // position is to be one unit too (a 縦中横 run); 0 or 1 for none.
    QString fold(const QString& text, const std::function<qsizetype(const QString&, qsizetype)>& runAt = {});
    // The character a unit stands for (the unit itself when it stands for none).
    QString unfold(QChar unit) const;
    QString unfold(const QString& text) const;
    bool isStandIn(QChar unit) const { return standIns_.contains(unit.unicode()); }
    bool isEmpty() const { return standIns_.isEmpty(); }

private:
    QHash<char16_t, QString> standIns_;
    QHash<QString, char16_t> byCharacter_;
};

} // namespace ramidoku::chars
