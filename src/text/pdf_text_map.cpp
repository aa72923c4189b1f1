/*
 * Remembers which characters the drawn glyphs stand for, grouped by the PostScript name read from
 * each font's name table. A PdfTextRecording registers its map under a paint device, and
 * Write_Char finds that map through its painter's device and records into it. The recording has to
 * exist while the page is drawn, since glyphs drawn outside its lifetime are not kept.
 */
#include "text/pdf_text_map.h"

#include <QtEndian>

namespace ramidoku {
namespace {

QHash<const QPaintDevice*, PdfTextMap*>& recordings()
{
    static QHash<const QPaintDevice*, PdfTextMap*> r;
    return r;
}

} // namespace

QByteArray postscriptNameOf(const QRawFont& font)
{
    const QByteArray name = font.fontTable("name");
    if (name.size() < 6)
        return QByteArray();
    // A read past the table's end gives -1, so a truncated table yields a negative count or length
    // and its records are passed over.
    const auto u16 = [&](qsizetype at) -> int {
        return at + 2 <= name.size() ? qFromBigEndian<quint16>(name.constData() + at) : -1;
    };
    const int count = u16(2);
    const int strings = u16(4);
    QByteArray mac;
    for (int i = 0; i < count; ++i) {
        // Records of 12 bytes follow a 6-byte header: record 2 starts at 30 and its length is at
        // 38.
        const qsizetype r = 6 + qsizetype(i) * 12;
        const int platform = u16(r), id = u16(r + 6), length = u16(r + 8), offset = u16(r + 10);
        if (id != 6 || length <= 0 || strings + offset + length > name.size())
            continue;
        const QByteArray raw = name.mid(strings + offset, length);
        if (platform == 3 || platform == 0) {
            QByteArray out;
            // Keeps the low byte of each big-endian UTF-16 unit, so 00 41 becomes "A"; this suits
            // ASCII names only.
            for (qsizetype k = 0; k + 1 < raw.size(); k += 2)
                out.append(raw.at(k + 1));
            return out;
        }
        if (platform == 1)
            mac = raw;
    }
    // The single-byte name serves only when no Unicode record was found; empty means no name at
    // all.
    return mac;
}

void PdfTextMap::record(const QRawFont& font, quint32 glyph, const QString& text)
{
    // Past 65,535 pixels Qt draws with a stand-in engine of empty boxes that has
    // no family to file the glyph under (and fails when asked for one): a
    // code's caption on a page magnified that far.
    if (!font.isValid() || font.pixelSize() <= 0 || font.pixelSize() >= 65535)
        return;
    const QString key = font.familyName() + u'\n' + font.styleName();
    auto named = names_.constFind(key);
    // An empty name is stored too, so a font without one has its table read only once.
    if (named == names_.constEnd())
        named = names_.insert(key, postscriptNameOf(font));
    if (named->isEmpty())
        return;
    Face& face = faces_[*named];
    if (face.postscriptName.isEmpty()) {
        face.postscriptName = *named;
        face.font = font;
    }
    // The first text recorded for a glyph stays; `index` holds its position in both `glyphs` and
    // `texts`, which grow together.
    if (face.index.contains(glyph))
        return;
    face.index.insert(glyph, face.glyphs.size());
    face.glyphs.append(glyph);
    face.texts.append(text);
}

PdfTextMap* PdfTextMap::of(const QPainter& p)
{
    const QHash<const QPaintDevice*, PdfTextMap*>& r = recordings();
    if (r.isEmpty())
        return nullptr;
    return r.value(p.device(), nullptr);
}

PdfTextRecording::PdfTextRecording(const QPaintDevice* device, bool outlinesAsText) : device_(device)
{
    map_.outlinesAsText = outlinesAsText;
    // The registry borrows a pointer to this object's own map, so the destructor must take it out.
    recordings().insert(device_, &map_);
}

PdfTextRecording::~PdfTextRecording() { recordings().remove(device_); }

} // namespace ramidoku
