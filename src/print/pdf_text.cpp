#include "print/pdf_text.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>

namespace ramidoku {
namespace {

struct PdfObject {
    int number = 0;
    qsizetype begin = 0;
    qsizetype end = 0;
};

// The objects of a file with one classic cross-reference table, in file order.
std::optional<std::pair<QList<PdfObject>, qsizetype>> objectsOf(const QByteArray& pdf)
{
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0)
        return std::nullopt;
    bool ok = false;
    const qsizetype xref = pdf.mid(start + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= start || !pdf.mid(xref, 4).startsWith("xref"))
        return std::nullopt;
    const QList<QByteArray> lines = pdf.mid(xref, start - xref).split('\n');
    if (lines.size() < 3)
        return std::nullopt;
    const QList<QByteArray> head = lines.at(1).trimmed().split(' ');
    if (head.size() != 2 || head.at(0) != "0")
        return std::nullopt;
    const int count = head.at(1).toInt(&ok);
    if (!ok || count <= 0 || lines.size() < 2 + count)
        return std::nullopt;
    QList<PdfObject> objects;
    for (int i = 1; i < count; ++i) {
        const QByteArray entry = lines.at(2 + i).trimmed();
        if (!entry.endsWith('n'))
            continue;
        const qsizetype at = entry.left(10).toLongLong(&ok);
        if (!ok || at <= 0 || at >= xref)
            return std::nullopt;
        objects.append({i, at, 0});
    }
    std::sort(objects.begin(), objects.end(), [](const PdfObject& a, const PdfObject& b) { return a.begin < b.begin; });
    for (qsizetype i = 0; i < objects.size(); ++i)
        objects[i].end = i + 1 < objects.size() ? objects[i + 1].begin : xref;
    return std::make_pair(objects, xref);
}

QString fromHex(const QByteArray& hex)
{
    QString out;
    for (qsizetype i = 0; i + 3 < hex.size(); i += 4)
        out += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
    return out;
}

QByteArray toHex(const QString& text)
{
    QByteArray out;
    for (QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out;
}

// The engine's map: character code (glyph number) → text.
QMap<int, QString> readCMap(const QByteArray& cmap)
{
    QMap<int, QString> out;
    static const QRegularExpression range(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]*>|\\[[^\\]]*\\])"));
    static const QRegularExpression one(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]*)>"));
    static const QRegularExpression item(QStringLiteral("<([0-9A-Fa-f]*)>"));
    const QString text = QString::fromLatin1(cmap);
    qsizetype at = 0;
    while (true) {
        const qsizetype r = text.indexOf(QStringLiteral("beginbfrange"), at);
        const qsizetype c = text.indexOf(QStringLiteral("beginbfchar"), at);
        if (r < 0 && c < 0)
            break;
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
                if (target.startsWith(u'[')) {
                    int code = lo;
                    for (auto i = item.globalMatch(target); i.hasNext() && code <= hi; ++code)
                        out[code] = fromHex(i.next().captured(1).toLatin1());
                } else {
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
    QList<std::pair<int, QString>> entries;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (!it.value().isEmpty())
            entries.append({it.key(), it.value()});
    // At most 100 entries to a block, as the format asks.
    for (qsizetype i = 0; i < entries.size(); i += 100) {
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
        if (known != map.constEnd() && !known->isEmpty() && glyphOf(face.font, *known) != face.glyphs[i])
            return std::nullopt; // numbered otherwise than noted
        if (known == map.constEnd() || *known != face.texts[i]) {
            map[code] = face.texts[i];
            changed = true;
        }
    }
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
    return parts.size() >= 3 && parts.at(2).startsWith('R') ? parts.at(0).toInt() : 0;
}

} // namespace

QByteArray withTextMaps(const QByteArray& pdf, const PdfTextMap& map)
{
    if (map.faces().isEmpty())
        return pdf;
    const auto parsed = objectsOf(pdf);
    if (!parsed)
        return pdf;
    const auto& [objects, xref] = *parsed;
    QHash<int, qsizetype> byNumber;
    for (qsizetype i = 0; i < objects.size(); ++i)
        byNumber.insert(objects[i].number, i);
    QHash<QByteArray, const PdfTextMap::Face*> faces;
    for (const PdfTextMap::Face& f : map.faces())
        faces.insert(QByteArray(f.postscriptName).replace(' ', ""), &f);

    QHash<int, QByteArray> replaced;
    for (const PdfObject& o : objects) {
        const QByteArray object = QByteArray::fromRawData(pdf.constData() + o.begin, o.end - o.begin);
        if (!object.contains("/Subtype /Type0"))
            continue;
        const QByteArray name = nameAfter(object, "/BaseFont");
        const PdfTextMap::Face* face = faces.value(name.mid(name.indexOf('+') + 1), nullptr);
        const int cmapNumber = referenceAfter(object, "/ToUnicode");
        if (!face || cmapNumber <= 0 || !byNumber.contains(cmapNumber) || replaced.contains(cmapNumber))
            continue;
        const PdfObject& c = objects[byNumber.value(cmapNumber)];
        const QByteArray cmapObject = pdf.mid(c.begin, c.end - c.begin);
        const qsizetype s = cmapObject.indexOf("stream\n");
        const qsizetype e = cmapObject.lastIndexOf("endstream");
        if (s < 0 || e < s || cmapObject.contains("/Filter"))
            continue;
        const std::optional<QByteArray> cmap = mappedCMap(cmapObject.mid(s + 7, e - s - 7), *face);
        if (!cmap)
            continue;
        replaced.insert(cmapNumber, QByteArray::number(cmapNumber) + " 0 obj\n<< /Length " + QByteArray::number(cmap->size())
                                        + " >>\nstream\n" + *cmap + "endstream\nendobj\n");
    }
    if (replaced.isEmpty())
        return pdf;

    // The objects again in their order, with a new table of where each lies.
    QByteArray out;
    out.reserve(pdf.size() + 4096);
    out += pdf.left(objects.isEmpty() ? xref : objects.first().begin);
    QMap<int, qsizetype> offsets;
    for (const PdfObject& o : objects) {
        offsets.insert(o.number, out.size());
        out += replaced.contains(o.number) ? replaced.value(o.number) : pdf.mid(o.begin, o.end - o.begin);
    }
    const qsizetype trailer = pdf.indexOf("trailer", xref);
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (trailer < 0)
        return pdf;
    const QList<QByteArray> lines = pdf.mid(xref, trailer - xref).split('\n');
    const int count = lines.at(1).trimmed().split(' ').value(1).toInt();
    const qsizetype newXref = out.size();
    out += "xref\n0 " + QByteArray::number(count) + "\n0000000000 65535 f \n";
    for (int i = 1; i < count; ++i) {
        if (offsets.contains(i))
            out += QByteArray::number(offsets.value(i)).rightJustified(10, '0') + " 00000 n \n";
        else
            out += "0000000000 65535 f \n";
    }
    out += pdf.mid(trailer, startxref - trailer);
    out += "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
    return out;
}

bool writeTextMaps(const QString& path, const PdfTextMap& map)
{
    if (map.faces().isEmpty())
        return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pdf = f.readAll();
    f.close();
    const QByteArray out = withTextMaps(pdf, map);
    if (out.size() == pdf.size() && out == pdf)
        return true;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(out) == out.size() && f.flush();
}

} // namespace ramidoku
