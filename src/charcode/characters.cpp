/*
 * Walks UTF-16 text in whole characters and builds two reversible substitutions on that walk.
 * lengthAt decides where a character ends, and the splitting, counting and caret functions, toGeta
 * and fold step by it. toGeta and fromGeta trade characters code page 932 lacks for geta marks
 * plus a list, and depend on the marks and list entries staying in the same order. Folding trades
 * long characters for single units and keeps the pairs in the object, so unfold must be called on
 * the object that did the fold.
 */
#include "charcode/characters.h"

#include "charcode/cp932.h"

namespace ramidoku::chars {
namespace {

constexpr char16_t kLastStandIn = 0xE757;

// `at` must lie inside the text. A surrogate without its partner comes back as its own value with
// a length of one unit, so broken text can still be walked.
char32_t codePointAt(const QString& text, qsizetype at, qsizetype* units = nullptr)
{
    const QChar c = text.at(at);
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
        if (units)
            *units = 2;
        return QChar::surrogateToUcs4(c, text.at(at + 1));
    }
    if (units)
        *units = 1;
    return c.unicode();
}

} // namespace

// 葛 with U+E0102 gives 3: one unit for the base, two for the selector. Inside the text the result
// is at least 1, which the loops stepping by it need in order to end; outside it is 0.
qsizetype lengthAt(const QString& text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return 0;
    qsizetype units = 1;
    codePointAt(text, at, &units);
    qsizetype end = at + units;
    while (end < text.size()) {
        qsizetype n = 1;
        if (!isVariationSelector(codePointAt(text, end, &n)))
            break;
        end += n;
    }
    return end - at;
}

// Walks from the beginning of the text, so the cost grows with its length. In "a𠮷b" position 2
// falls inside the pair, which spans 1 to 3, and gives 1. A position past the end gives the text's
// length.
qsizetype characterStart(const QString& text, qsizetype at)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype n = lengthAt(text, i);
        if (i + n > at)
            return std::min(i, at);
        i += n;
    }
    return std::min(at, text.size());
}

// Steps over whole characters until `at` is reached or passed: in "a𠮷b" position 2 gives 3, while
// position 1 is a boundary and stays 1.
qsizetype characterEnd(const QString& text, qsizetype at)
{
    qsizetype i = 0;
    while (i < text.size() && i < at)
        i += lengthAt(text, i);
    return std::max(i, std::min(at, text.size()));
}

QStringList split(const QString& text)
{
    QStringList out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = lengthAt(text, i);
        out.append(text.mid(i, n));
        i += n;
    }
    return out;
}

qsizetype count(const QString& text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); i += lengthAt(text, i))
        ++n;
    return n;
}

char32_t baseOf(const QString& character) { return character.isEmpty() ? 0 : codePointAt(character, 0); }

char32_t selectorOf(const QString& character)
{
    if (character.isEmpty())
        return 0;
    qsizetype units = 1;
    codePointAt(character, 0, &units);
    // Just the code point directly after the base is looked at, so of several selectors the first
    // is reported.
    if (units >= character.size())
        return 0;
    const char32_t c = codePointAt(character, units);
    return isVariationSelector(c) ? c : 0;
}

bool isHalfWidth(char32_t c)
{
    if (c > 0xFFFF)
        return false;
    const char16_t u = char16_t(c);
    const int code = cp932::sjisCode(u);
    // A "?" code for a character from U+2E80 on means the code page lacks it. Lone surrogates are
    // left out of this case and go on to the plain code test.
    if (code == '?' && u >= 0x2E80 && !QChar::isSurrogate(u))
        return false; // lacking, not a real "?"
    // The code can be negative, so its size is compared: one-byte codes reach 255, two-byte codes
    // lie above.
    return (code < 0 ? -code : code) <= 255;
}

bool isHalfWidth(const QString& character) { return isHalfWidth(baseOf(character)); }

// The length test turns away surrogate pairs and bases with a selector before the code page is
// asked.
bool fitsCodePage(const QString& character) { return character.size() == 1 && cp932::canEncode(character); }

GetaText toGeta(const QString& text)
{
    GetaText out;
    // Text that fits whole is returned without marks even when it contains 〓 itself. fromGeta
    // would give nothing for such a pair, as it wants one mark for each 〓, so empty marks mean the
    // stored text is already the text.
    if (cp932::canEncode(text))
        return {text, QString()};
    QStringList marks;
    out.stored.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = lengthAt(text, i);
        const QString c = text.mid(i, n);
        i += n;
        // Once a list is needed, a genuine 〓 must have its entry too, or the later marks would
        // shift: "〓𠮷" is stored as "〓〓" with the marks "= 20BB7".
        if (c == QChar(kGeta)) {
            out.stored += c;
            marks.append(QStringLiteral("="));
        } else if (fitsCodePage(c)) {
            out.stored += c;
        } else {
            out.stored += QChar(kGeta);
            // Walked unit by unit: a surrogate without its partner (cut off by a
            // selection) is kept as it is, where toUcs4() would make it U+FFFD.
            QStringList points;
            for (qsizetype k = 0; k < c.size();) {
                qsizetype units = 1;
                const char32_t cp = codePointAt(c, k, &units);
                points.append(QString::number(uint(cp), 16).toUpper());
                k += units;
            }
            marks.append(points.join(u'+'));
        }
    }
    out.marks = marks.join(u' ');
    return out;
}

std::optional<QString> fromGeta(const QString& stored, const QString& marks)
{
    const QStringList list = marks.split(u' ', Qt::SkipEmptyParts);
    // The counts must agree before the walk starts; this is also what keeps list.at() below within
    // the list.
    if (stored.count(QChar(kGeta)) != list.size())
        return std::nullopt;
    QString out;
    out.reserve(stored.size() + list.size());
    qsizetype next = 0;
    for (QChar c : stored) {
        if (c != QChar(kGeta)) {
            out += c;
            continue;
        }
        const QString& mark = list.at(next++);
        if (mark == QStringLiteral("=")) {
            out += c;
            continue;
        }
        QString character;
        for (const QString& hex : mark.split(u'+')) {
            bool ok = false;
            const uint cp = hex.toUInt(&ok, 16);
            // One bad code point, be it not hex, zero or past U+10FFFF, rejects the whole text
            // rather than returning it partly restored.
            if (!ok || cp == 0 || cp > 0x10FFFF)
                return std::nullopt;
            if (cp <= 0xFFFF) {
                character += QChar(char16_t(cp)); // a lone surrogate comes back as it was
            } else {
                const char32_t c32 = cp;
                character += QString::fromUcs4(&c32, 1);
            }
        }
        out += character;
    }
    return out;
}

bool isTateChuYokoRun(const QString& text)
{
    if (text.size() < 2 || text.size() > 4)
        return false;
    // The range runs from "!" to "~", so a space breaks a run, and so do half-width katakana.
    for (QChar c : text)
        if (c.unicode() < 0x21 || c.unicode() > 0x7E)
            return false;
    return true;
}

QString Folding::fold(const QString& text, const std::function<qsizetype(const QString&, qsizetype)>& runAt)
{
    QString out;
    out.reserve(text.size());
    // Stand-ins come from code page 932's user-defined area (U+E000–E757), so
    // the line breaking takes each for a full-width character, as the kanji
    // and variant forms they stand for are.
    char16_t next = 0xE000;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype run = runAt ? runAt(text, i) : 0;
        const qsizetype n = run >= 2 ? run : lengthAt(text, i);
        if (n == 1) {
            out += text.at(i++);
            continue;
        }
        const QString c = text.mid(i, n);
        i += n;
        auto known = byCharacter_.constFind(c);
        if (known == byCharacter_.constEnd()) {
            // A stand-in the text itself does not use, so no character of the
            // wording is taken for another.
            while (next <= kLastStandIn && (text.contains(QChar(next)) || standIns_.contains(next)))
                ++next;
            if (next > kLastStandIn) {
                out += c; // more different long characters than stand-ins: left as they are
                continue;
            }
            standIns_.insert(next, c);
            known = byCharacter_.insert(c, next);
        }
        out += QChar(*known);
    }
    return out;
}

QString Folding::unfold(QChar unit) const
{
    // A unit not in the table comes back unchanged, which covers ordinary characters and private
    // use characters the text held itself.
    const auto it = standIns_.constFind(unit.unicode());
    return it != standIns_.constEnd() ? *it : QString(unit);
}

QString Folding::unfold(const QString& text) const
{
    if (standIns_.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out += unfold(c);
    return out;
}

} // namespace ramidoku::chars
