/*
 * Gives the fonts of a finished PDF new ToUnicode maps and rebuilds the rest of the file behind
 * the first one changed. Both public functions wrap their input in a PdfSource and hand it to
 * newTail, which finds the objects through tableOf, matches fonts to the noted faces by name and
 * lets mappedCMap merge the notes into the engine's map. The outcome is an offset and the bytes
 * that belong from there on: withTextMaps joins them to the old start, writeTextMaps overwrites
 * the file's end. The table is looked for at the very end, so the PDF must be complete first, as
 * PdfPages::finish sees to by ending the painter and flushing.
 */
#include "print/pdf_text.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>

namespace ramidoku {
namespace {

// A half-open byte range: `end` is where the next object in the file begins, or the table for the
// last one, so ranges copied one after another leave no gap.
struct PdfObject {
    int number = 0;
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Where the bytes of a PDF are read from: a file is read only where it is
// needed (its table, its fonts at the end), never whole, as a batch's file of
// ten thousand tags is large.
class PdfSource {
public:
    virtual ~PdfSource() = default;
    virtual qint64 size() const = 0;
    virtual QByteArray read(qint64 at, qint64 n) = 0;
};

// Keeps a reference, so the array must outlive the source.
class BytesSource : public PdfSource {
public:
    explicit BytesSource(const QByteArray& b) : b_(b) {}
    qint64 size() const override { return b_.size(); }
    QByteArray read(qint64 at, qint64 n) override { return b_.mid(at, n); }

private:
    const QByteArray& b_;
};

// Reading moves the position of the shared QFile, so whoever writes to it afterwards must seek
// first. A failed seek reads as empty bytes, which the parsing then rejects or passes over.
class FileSource : public PdfSource {
public:
    explicit FileSource(QFile& f) : f_(f) {}
    qint64 size() const override { return f_.size(); }
    QByteArray read(qint64 at, qint64 n) override { return f_.seek(at) ? f_.read(n) : QByteArray(); }

private:
    QFile& f_;
};

struct Table {
    QList<PdfObject> objects; // in file order
    qsizetype xref = 0;
    // Counts entry 0 as well, so object numbers run from 1 to count - 1; `objects` can be shorter,
    // as free entries are left out.
    int count = 0;
    QByteArray trailer; // from "trailer" up to "startxref"
};

// The objects of a file with one classic cross-reference table, in file order.
std::optional<Table> tableOf(PdfSource& src)
{
    const qint64 size = src.size();
    const QByteArray tail = src.read(std::max<qint64>(0, size - 64), 64);
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    // From "startxref\n12345\n%%EOF\n" the 9 letters of the keyword are skipped, and the first
    // line of what remains after trimming gives 12345.
    const qint64 xref = tail.mid(at + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= size)
        return std::nullopt;
    const QByteArray rest = src.read(xref, size - xref);
    if (!rest.startsWith("xref"))
        return std::nullopt;
    const qsizetype trailer = rest.indexOf("trailer");
    const qsizetype startxref = rest.lastIndexOf("startxref");
    if (trailer < 0 || startxref < trailer)
        return std::nullopt;
    const QList<QByteArray> lines = rest.left(trailer).split('\n');
    if (lines.size() < 3)
        return std::nullopt;
    const QList<QByteArray> head = lines.at(1).trimmed().split(' ');
    if (head.size() != 2 || head.at(0) != "0")
        return std::nullopt;
    Table t;
    t.xref = xref;
    t.count = head.at(1).toInt(&ok);
    t.trailer = rest.mid(trailer, startxref - trailer);
    if (!ok || t.count <= 0 || lines.size() < 2 + t.count)
        return std::nullopt;
    for (int i = 1; i < t.count; ++i) {
        // An entry such as "0000000015 00000 n" is an object in use at byte 15; one ending in "f"
        // is free and has no bytes to find.
        const QByteArray entry = lines.at(2 + i).trimmed();
        if (!entry.endsWith('n'))
            continue;
        const qsizetype offset = entry.left(10).toLongLong(&ok);
        if (!ok || offset <= 0 || offset >= xref)
            return std::nullopt;
        t.objects.append({i, offset, 0});
    }
    // Objects need not lie in the order of their numbers, and the table gives no lengths. With
    // begins 15 and 200 and the table at 900, sorting lets the ends be derived as 200 and 900.
    std::sort(t.objects.begin(), t.objects.end(),
              [](const PdfObject& a, const PdfObject& b) { return a.begin < b.begin; });
    for (qsizetype i = 0; i < t.objects.size(); ++i)
        t.objects[i].end = i + 1 < t.objects.size() ? t.objects[i + 1].begin : xref;
    return t;
}

QString fromHex(const QByteArray& hex)
{
    // Four digits make one UTF-16 unit, so a character beyond the first plane comes as a surrogate
    // pair: D842DFB7 becomes the two units of 𠮷. Left-over digits short of four are dropped.
    QString out;
    for (qsizetype i = 0; i + 3 < hex.size(); i += 4)
        out += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
    return out;
}

QByteArray toHex(const QString& text)
{
    // Every unit is padded to four digits, "A" giving 0041, since the digits are split again by
    // fours when read.
    QByteArray out;
    for (QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out;
}

// The engine's map: character code (glyph number) → text.
QMap<int, QString> readCMap(const QByteArray& cmap)
{
    QMap<int, QString> out;
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]*>|\\[[^\\]]*\\])"));
    static const QRegularExpression one(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]*)>"));
    static const QRegularExpression item(QStringLiteral("<([0-9A-Fa-f]*)>"));
    const QString text = QString::fromLatin1(cmap);
    qsizetype at = 0;
    while (true) {
        const qsizetype r = text.indexOf(QStringLiteral("beginbfrange"), at);
        const qsizetype c = text.indexOf(QStringLiteral("beginbfchar"), at);
        if (r < 0 && c < 0)
            break;
        // Blocks of both kinds can alternate, so the nearer one is taken next; a code given twice
        // keeps its later text.
        const bool isRange = r >= 0 && (c < 0 || r < c);
        const qsizetype from = isRange ? r : c;
        const qsizetype to = text.indexOf(isRange ? QStringLiteral("endbfrange") : QStringLiteral("endbfchar"), from);
        if (to < 0)
            break;
        const QString block = text.mid(from, to - from);
        if (isRange) {
            for (auto m = range.globalMatch(block); m.hasNext();) {
                const auto g = m.next();
                const int lo = g.captured(1).toInt(nullptr, 16), hi = g.captured(2).toInt(nullptr, 16);
                const QString target = g.captured(3);
                // A bracketed target lists one text per code; the shorter of the list and the code
                // range ends the loop.
                if (target.startsWith(u'[')) {
                    int code = lo;
                    for (auto i = item.globalMatch(target); i.hasNext() && code <= hi; ++code)
                        out[code] = fromHex(i.next().captured(1).toLatin1());
                } else {
                    // A single target counts upward in its last UTF-16 unit: <0005> <0007> <0041>
                    // gives 5 → A, 6 → B, 7 → C. The limit of 65536 codes keeps a damaged range
                    // from running on.
                    QString base = fromHex(target.mid(1, target.size() - 2).toLatin1());
                    for (int code = lo; code <= hi && code - lo < 65536; ++code) {
                        out[code] = base;
                        if (!base.isEmpty())
                            base.back() = QChar(char16_t(base.back().unicode() + 1));
                    }
                }
            }
        } else {
            for (auto m = one.globalMatch(block); m.hasNext();) {
                const auto g = m.next();
                out[g.captured(1).toInt(nullptr, 16)] = fromHex(g.captured(2).toLatin1());
            }
        }
        // The search resumes at the end keyword, which matches neither begin keyword, so each
        // round moves forward.
        at = to;
    }
    return out;
}

QByteArray writeCMap(const QMap<int, QString>& map)
{
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Texts that are empty get no entry. A list is needed because each block states its count
    // before its entries.
    QList<std::pair<int, QString>> entries;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (!it.value().isEmpty())
            entries.append({it.key(), it.value()});
    // At most 100 entries to a block, as the format asks.
    for (qsizetype i = 0; i < entries.size(); i += 100) {
        // 250 entries make blocks of 100, 100 and 50.
        const qsizetype n = std::min<qsizetype>(100, entries.size() - i);
        out += QByteArray::number(n) + " beginbfchar\n";
        for (qsizetype k = i; k < i + n; ++k)
            out += '<' + QByteArray::number(entries[k].first, 16).rightJustified(4, '0').toUpper() + "> <"
                   + toHex(entries[k].second) + ">\n";
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

// The glyph the face gives for the text, as the engine looked it up.
quint32 glyphOf(const QRawFont& font, const QString& text)
{
    // A text giving no glyph or several yields 0, which mappedCMap takes as a disagreement unless
    // glyph 0 itself was noted.
    const QList<quint32> g = font.glyphIndexesForString(text);
    return g.size() == 1 ? g.first() : 0;
}

// The face's new map, or nothing when the notes do not fit the engine's map.
std::optional<QByteArray> mappedCMap(const QByteArray& engineMap, const PdfTextMap::Face& face)
{
    QMap<int, QString> map = readCMap(engineMap);
    bool changed = false;
    for (qsizetype i = 0; i < face.glyphs.size(); ++i) {
        const int code = int(i + 1); // 0 is the face's missing glyph
        const auto known = map.constFind(code);
        // The notes count glyphs in order, so glyphs[4] should be code 5. The engine's text for
        // code 5 may differ from the noted one, ⼭ against 山, as long as the face draws it with the
        // noted glyph; a different glyph means the numbering is off, and the whole face is given
        // up rather than mislabelled. Codes without an engine text cannot be checked and take the
        // note.
        if (known != map.constEnd() && !known->isEmpty() && glyphOf(face.font, *known) != face.glyphs[i])
            return std::nullopt; // numbered otherwise than noted
        if (known == map.constEnd() || *known != face.texts[i]) {
            map[code] = face.texts[i];
            changed = true;
        }
    }
    // Codes without a note keep the engine's text, so an unchanged map needs no new object.
    if (!changed)
        return std::nullopt;
    return writeCMap(map);
}

QByteArray nameAfter(const QByteArray& object, const QByteArray& key)
{
    const qsizetype at = object.indexOf(key);
    if (at < 0)
        return QByteArray();
    qsizetype i = at + key.size();
    while (i < object.size() && (object[i] == ' ' || object[i] == '\n' || object[i] == '\r'))
        ++i;
    // Only a name directly after the key counts; a missing key or another kind of value gives an
    // empty result.
    if (i >= object.size() || object[i] != '/')
        return QByteArray();
    const qsizetype from = ++i;
    while (i < object.size() && !QByteArrayView(" \r\n/<>[]()").contains(object[i]))
        ++i;
    return object.mid(from, i - from);
}

int referenceAfter(const QByteArray& object, const QByteArray& key)
{
    const qsizetype at = object.indexOf(key);
    if (at < 0)
        return 0;
    const QList<QByteArray> parts = object.mid(at + key.size(), 32).simplified().split(' ');
    // "/ToUnicode 12 0 R" gives 12. The R may be joined to what follows, as in "R>>", hence
    // startsWith. 0 means no reference, as object 0 is never in use.
    return parts.size() >= 3 && parts.at(2).startsWith('R') ? parts.at(0).toInt() : 0;
}

} // namespace

namespace {

// The file from its first changed object on: the objects with the new text
// maps, a new table and the trailer; nothing when nothing changes.
struct NewTail {
    qsizetype from = 0;
    QByteArray bytes;
};

bool isPageObject(const QByteArray& object)
{
    const qsizetype at = object.indexOf("/Type /Page");
    if (at < 0)
        return false;
    // "/Type /Page" is 11 characters long; a letter right after it, as in "/Type /Pages", means
    // the page tree and not a page.
    const qsizetype after = at + 11;
    return after >= object.size() || !QChar::isLetter(uchar(object.at(after)));
}

std::optional<NewTail> newTail(PdfSource& src, const PdfTextMap& map)
{
    if (map.faces().isEmpty())
        return std::nullopt;
    const std::optional<Table> table = tableOf(src);
    if (!table)
        return std::nullopt;
    const QList<PdfObject>& objects = table->objects;
    QHash<int, qsizetype> byNumber;
    for (qsizetype i = 0; i < objects.size(); ++i)
        byNumber.insert(objects[i].number, i);
    // Keyed without spaces, to compare with the names in the file; of two faces with the same name
    // the later one is kept.
    QHash<QByteArray, const PdfTextMap::Face*> faces;
    for (const PdfTextMap::Face& f : map.faces())
        faces.insert(QByteArray(f.postscriptName).replace(' ', ""), &f);

    // The engine writes its fonts after the last page: they are looked for from
    // the end back to it.
    QHash<int, QByteArray> replaced;
    for (qsizetype k = objects.size() - 1; k >= 0; --k) {
        const PdfObject& o = objects[k];
        if (o.end - o.begin > 16384)
            continue; // a stream of glyphs or pictures, not a font's dictionary
        const QByteArray object = src.read(o.begin, o.end - o.begin);
        if (isPageObject(object))
            break;
        if (!object.contains("/Subtype /Type0"))
            continue;
        const QByteArray name = nameAfter(object, "/BaseFont");
        // An embedded subset's name carries a tag, so "ABCDEF+Name" is looked up as "Name".
        // Without a "+" indexOf gives -1, and the name is used from position 0.
        const PdfTextMap::Face* face = faces.value(name.mid(name.indexOf('+') + 1), nullptr);
        const int cmapNumber = referenceAfter(object, "/ToUnicode");
        // Fonts can share one map object; it is replaced once, by the font met first from the end.
        if (!face || cmapNumber <= 0 || !byNumber.contains(cmapNumber) || replaced.contains(cmapNumber))
            continue;
        const PdfObject& c = objects[byNumber.value(cmapNumber)];
        const QByteArray cmapObject = src.read(c.begin, c.end - c.begin);
        const qsizetype s = cmapObject.indexOf("stream\n");
        const qsizetype e = cmapObject.lastIndexOf("endstream");
        // A stream with a filter is not plain text and cannot be parsed here, so its font keeps
        // the engine's map.
        if (s < 0 || e < s || cmapObject.contains("/Filter"))
            continue;
        const std::optional<QByteArray> cmap = mappedCMap(cmapObject.mid(s + 7, e - s - 7), *face);
        if (!cmap)
            continue;
        // The object keeps its number, so the font's reference to it stays valid; the length must
        // match the new map's bytes exactly.
        replaced.insert(cmapNumber, QByteArray::number(cmapNumber) + " 0 obj\n<< /Length "
                                        + QByteArray::number(cmap->size()) + " >>\nstream\n" + *cmap
                                        + "endstream\nendobj\n");
    }
    if (replaced.isEmpty())
        return std::nullopt;

    NewTail t;
    t.from = table->xref;
    for (const PdfObject& o : objects)
        if (replaced.contains(o.number))
            t.from = std::min(t.from, o.begin);
    // Objects before the first changed one keep their places.
    QMap<int, qsizetype> offsets;
    for (const PdfObject& o : objects) {
        if (o.begin < t.from) {
            offsets.insert(o.number, o.begin);
            continue;
        }
        // Objects from the first changed one on are laid out anew. With objects at 100, 300 and
        // 500, the table at 700 and the one at 300 growing from 200 to 260 bytes, the places
        // become 100, 300 and 560 and the table moves to 760.
        offsets.insert(o.number, t.from + t.bytes.size());
        t.bytes += replaced.contains(o.number) ? replaced.value(o.number) : src.read(o.begin, o.end - o.begin);
    }
    const qsizetype newXref = t.from + t.bytes.size();
    t.bytes += "xref\n0 " + QByteArray::number(table->count) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, with the space before the line end, as readers find
    // entry i by its position. Numbers not in use stay as free entries for the same reason.
    for (int i = 1; i < table->count; ++i) {
        if (offsets.contains(i))
            t.bytes += QByteArray::number(offsets.value(i)).rightJustified(10, '0') + " 00000 n \n";
        else
            t.bytes += "0000000000 65535 f \n";
    }
    // The old trailer still holds, since neither the object numbers nor their count have changed.
    t.bytes += table->trailer;
    t.bytes += "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
    return t;
}

} // namespace

QByteArray withTextMaps(const QByteArray& pdf, const PdfTextMap& map)
{
    BytesSource src(pdf);
    const std::optional<NewTail> t = newTail(src, map);
    return t ? pdf.left(t->from) + t->bytes : pdf;
}

bool writeTextMaps(const QString& path, const PdfTextMap& map)
{
    if (map.faces().isEmpty())
        return true;
    // Rewritten in place from the first changed object on: the file keeps its
    // name and its lock, and only its end is read and written.
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    FileSource src(f);
    const std::optional<NewTail> t = newTail(src, map);
    // Nothing to change counts as success, and the file is not touched.
    if (!t)
        return true;
    // The new end is already whole in memory, so overwriting the bytes it was read from loses
    // nothing. The resize matters when it is shorter than the old one: otherwise the old
    // "startxref" would remain last in the file and point to a table that is gone.
    return f.seek(t->from) && f.write(t->bytes) == t->bytes.size() && f.resize(t->from + t->bytes.size()) && f.flush();
}

} // namespace ramidoku
