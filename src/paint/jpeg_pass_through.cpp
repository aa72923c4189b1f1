#include "paint/jpeg_pass_through.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <vector>

namespace ramidoku {
namespace {

// The first pixels of every stand-in, unlike any picture a page draws at
// 8 × 1 pixels; the last three carry the file's number.
constexpr QRgb kMarker[5] = {qRgb(0x52, 0x41, 0x4D), qRgb(0x49, 0x44, 0x4F), qRgb(0x4B, 0x55, 0x4A),
                             qRgb(0x50, 0x45, 0x47), qRgb(0x13, 0x57, 0x9B)};
// Five marker pixels and three with the number make 8, so standInBytes() must give exactly 3 * 8 =
// 24 bytes.
constexpr int kStandInWidth = 8;

struct JpegFacts {
    int width = 0, height = 0, components = 0;
};

// The frame header of a JPEG file: its size and colour components, when it is
// one a PDF reader decodes as we do.
std::optional<JpegFacts> jpegFacts(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    uchar head[2];
    if (f.read(reinterpret_cast<char*>(head), 2) != 2 || head[0] != 0xFF || head[1] != 0xD8)
        return std::nullopt;
    // Goes from segment to segment; the limit ends the search when no frame header turns up among
    // the first 1000.
    for (int markers = 0; markers < 1000; ++markers) {
        uchar m[4];
        if (f.read(reinterpret_cast<char*>(m), 2) != 2 || m[0] != 0xFF)
            return std::nullopt;
        // More 0xFF bytes may stand before a marker as filling; the first other byte is its kind.
        while (m[1] == 0xFF)
            if (!f.getChar(reinterpret_cast<char*>(&m[1])))
                return std::nullopt;
        if (m[1] == 0xD9 || m[1] == 0xDA)
            return std::nullopt; // no frame header before the scan
        if (f.read(reinterpret_cast<char*>(m + 2), 2) != 2)
            return std::nullopt;
        // Big-endian, and it counts its own two bytes: less than 2 is impossible, and the seek at
        // the end of the loop skips length - 2.
        const int length = (m[2] << 8) | m[3];
        if (length < 2)
            return std::nullopt;
        const uchar kind = m[1];
        // Baseline, extended sequential and progressive Huffman frames; the
        // rest (lossless, arithmetic, hierarchical) stay drawn as pixels.
        if (kind == 0xC0 || kind == 0xC1 || kind == 0xC2) {
            // Sample precision, height, width, components. The bytes 08 04 38 07 80 03 mean 8
            // bits, height 0x0438 = 1080, width 0x0780 = 1920 and 3 components; note that the
            // height comes first.
            uchar sof[6];
            if (f.read(reinterpret_cast<char*>(sof), 6) != 6)
                return std::nullopt;
            if (sof[0] != 8)
                return std::nullopt;
            JpegFacts facts{(sof[3] << 8) | sof[4], (sof[1] << 8) | sof[2], sof[5]};
            if (facts.components != 1 && facts.components != 3)
                return std::nullopt;
            return facts;
        }
        // The frame kinds that are refused. 0xC4, 0xC8 and 0xCC lie in the same range but do not
        // start a frame (0xC4 holds Huffman tables), so they are skipped like any other segment.
        if ((kind >= 0xC3 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC))
            return std::nullopt;
        if (!f.seek(f.pos() + length - 2))
            return std::nullopt;
    }
    return std::nullopt;
}

QByteArray standInBytes(int serial)
{
    QByteArray b;
    for (QRgb c : kMarker)
        b += char(qRed(c)), b += char(qGreen(c)), b += char(qBlue(c));
    b += char(0x01), b += char((serial >> 16) & 0xFF), b += char((serial >> 8) & 0xFF);
    b += char(serial & 0xFF), b += char(0x02), b += char(0x03);
    b += char(0x04), b += char(0x05), b += char(0x06);
    return b;
}

// A whole-number value after `key` in a dictionary; an indirect reference
// ("N 0 R") gives its object number in `object`.
std::optional<qint64> numberAfter(const QByteArray& dict, const char* key, qint64* object = nullptr)
{
    const qsizetype at = dict.indexOf(key);
    if (at < 0)
        return std::nullopt;
    // For "/Length 12 0 R" the rest is "12 0 R": the digits give 12, and the "0 R" after them
    // makes 12 an object number. The return value is 12 either way, so a caller that allows
    // references must look at `object` first.
    const QByteArray rest = dict.mid(at + qsizetype(qstrlen(key))).trimmed();
    qsizetype i = 0;
    while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9')
        ++i;
    if (i == 0)
        return std::nullopt;
    const qint64 n = rest.left(i).toLongLong();
    const QByteArray after = rest.mid(i).trimmed();
    if (object) {
        *object = -1;
        if (after.startsWith("0 R"))
            *object = n;
    }
    return n;
}

struct Xref {
    qint64 at = 0; // where the table begins
    qint64 first = 0; // the number of its first object
    std::vector<qint64> offsets; // of each object, -1 when free
    qsizetype entriesAt = 0; // where its entries begin
};

std::optional<Xref> readXref(const QByteArray& pdf)
{
    // The last "startxref" counts, and the number on the line after it must lead to the word
    // "xref".
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0)
        return std::nullopt;
    Xref x;
    bool ok = false;
    x.at = pdf.mid(start + 9, 32).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || x.at <= 0 || x.at >= pdf.size() || !pdf.mid(x.at).startsWith("xref"))
        return std::nullopt;
    // Without a line end indexOf() gives -1 and `line` becomes 0, which the check below refuses
    // together with a heading that is not two numbers.
    qsizetype line = pdf.indexOf('\n', x.at) + 1;
    const qsizetype lineEnd = pdf.indexOf('\n', line);
    const QList<QByteArray> head = pdf.mid(line, lineEnd - line).trimmed().split(' ');
    if (line <= 0 || lineEnd < 0 || head.size() != 2)
        return std::nullopt;
    x.first = head[0].toLongLong();
    const qint64 count = head[1].toLongLong(&ok);
    if (!ok || count <= 0)
        return std::nullopt;
    x.entriesAt = lineEnd + 1;
    // One table of 20-byte entries is what our PDF writer makes; anything else
    // is left alone.
    if (x.entriesAt + 20 * count > pdf.size()
        || pdf.mid(x.entriesAt + 20 * count).trimmed().startsWith("trailer") == false)
        return std::nullopt;
    // An entry such as "0000000123 00000 n " with its line end is 20 bytes: ten digits of offset,
    // five of generation, and at index 17 the letter that tells a used entry from a free one.
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray e = pdf.mid(x.entriesAt + 20 * i, 20);
        const qint64 offset = e.left(10).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        x.offsets.push_back(e.at(17) == 'n' ? offset : -1);
    }
    return x;
}

struct Replacement {
    qint64 from = 0, to = 0; // the object's bytes in the old file
    int file = 0;
    int object = 0;
};

} // namespace

QByteArray JpegPassThrough::drawingBytes(const QByteArray& jpeg)
{
    // Reads past the end give 0, which is neither a marker nor a fill byte, so the loops below
    // stop there.
    const auto at = [&](qsizetype i) { return i < jpeg.size() ? uchar(jpeg[i]) : 0; };
    if (at(0) != 0xFF || at(1) != 0xD8)
        return QByteArray();
    QByteArray out("\xFF\xD8", 2);
    qsizetype i = 2;
    // Copies segment by segment. The result is returned only at the end marker; a file that breaks
    // off before it gives an empty array.
    while (i + 1 < jpeg.size()) {
        if (at(i) != 0xFF)
            return QByteArray();
        while (at(i + 1) == 0xFF) // fill bytes before a marker
            ++i;
        const uchar kind = at(i + 1);
        if (kind == 0xD9) {
            out.append("\xFF\xD9", 2);
            return out; // whatever follows the end is not the picture
        }
        if (kind == 0x00)
            return QByteArray(); // a stuffed zero is no marker: not laid out as a JPEG
        if (kind == 0x01 || (kind >= 0xD0 && kind <= 0xD7)) {
            i += 2; // a marker without a length
            continue;
        }
        const qsizetype length = (qsizetype(at(i + 2)) << 8) | at(i + 3);
        if (length < 2 || i + 2 + length > jpeg.size())
            return QByteArray();
        // The two marker bytes are not part of the length: FF E1 00 10 at `i` has length 16 and
        // ends at i + 18.
        const qsizetype end = i + 2 + length;
        const bool app = kind >= 0xE0 && kind <= 0xEF;
        // The name of an application block stands after marker and length; 12 bytes are enough for
        // the longest one compared, "ICC_PROFILE".
        const QByteArray id = jpeg.mid(i + 4, std::min<qsizetype>(length - 2, 12));
        // JFIF (APP0), the colour profile (APP2 "ICC_PROFILE") and Adobe's
        // colour transform (APP14) say how the samples decode; the rest of the
        // application blocks and the comments do not.
        const bool keep = !app ? kind != 0xFE
                               : (kind == 0xE0 && id.startsWith("JFIF"))
                                     || (kind == 0xE2 && id.startsWith("ICC_PROFILE"))
                                     || (kind == 0xEE && id.startsWith("Adobe"));
        if (keep)
            out.append(jpeg.constData() + i, end - i);
        i = end;
        if (kind == 0xDA) {
            // The scan's coded data runs to the next marker: a run of 0xFF
            // bytes followed by a stuffed zero or a restart is still data.
            qsizetype j = i;
            while (j + 1 < jpeg.size()) {
                if (at(j) != 0xFF) {
                    ++j;
                    continue;
                }
                qsizetype k = j;
                // `k` goes to the last 0xFF of the run, and the byte after it decides whether the
                // run is data.
                while (k + 1 < jpeg.size() && at(k + 1) == 0xFF)
                    ++k;
                const uchar next = at(k + 1);
                if (k + 1 < jpeg.size() && (next == 0x00 || (next >= 0xD0 && next <= 0xD7))) {
                    j = k + 2;
                    continue;
                }
                // `j` is at the start of a real marker. The outer loop goes on from there, so the
                // tables and further scans of a progressive file are copied as well.
                break;
            }
            out.append(jpeg.constData() + i, j - i);
            i = j;
        }
    }
    return QByteArray();
}

bool JpegPassThrough::embeddable(const QString& path, QSize size)
{
    const std::optional<JpegFacts> f = jpegFacts(path);
    return f && f->width == size.width() && f->height == size.height();
}

QImage JpegPassThrough::standIn(const QString& path)
{
    const auto found = standIns_.constFind(path);
    if (found != standIns_.constEnd())
        return *found;
    // The serial is the path's place in files_, so entries must keep their places for as long as a
    // PDF drawn with them waits for embedInto().
    const int serial = int(files_.size());
    files_.append(path);
    const QByteArray b = standInBytes(serial);
    QImage img(kStandInWidth, 1, QImage::Format_RGB32);
    for (int x = 0; x < kStandInWidth; ++x)
        img.setPixel(x, 0, qRgb(uchar(b[3 * x]), uchar(b[3 * x + 1]), uchar(b[3 * x + 2])));
    standIns_.insert(path, img);
    return img;
}

bool JpegPassThrough::embedInto(const QString& pdfPath) const
{
    if (files_.isEmpty())
        return true;
    QFile in(pdfPath);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pdf = in.readAll();
    in.close();
    const std::optional<Xref> xref = readXref(pdf);
    if (!xref)
        return false;
    // The offset of an object by its number, or -1 when the table does not cover it or has it as
    // free.
    const auto objectAt = [&](qint64 number) -> qint64 {
        const qint64 i = number - xref->first;
        return i >= 0 && i < qint64(xref->offsets.size()) ? xref->offsets[size_t(i)] : -1;
    };

    std::vector<Replacement> replacements;
    std::vector<bool> found(size_t(files_.size()), false);
    for (size_t i = 0; i < xref->offsets.size(); ++i) {
        const qint64 at = xref->offsets[i];
        if (at < 0)
            continue;
        // A stream object has the end of its dictionary before the next " obj" line. When another
        // object begins first, the ">>" found belongs to that one and this object has no stream.
        const qsizetype dictEnd = pdf.indexOf(">>\nstream\n", at);
        const qsizetype nextObject = pdf.indexOf(" obj\n", pdf.indexOf("obj", at) + 3);
        if (dictEnd < 0 || (nextObject >= 0 && nextObject < dictEnd))
            continue;
        const QByteArray dict = pdf.mid(at, dictEnd - at);
        if (!dict.contains("/Subtype /Image") || numberAfter(dict, "/Width") != kStandInWidth
            || numberAfter(dict, "/Height") != 1 || dict.contains("Mask"))
            continue;
        qint64 lengthObject = -1;
        std::optional<qint64> length = numberAfter(dict, "/Length", &lengthObject);
        // The length may stand in an object of its own; then the number read so far was that
        // object's number, and the real length is the first line after its "obj".
        if (length && lengthObject >= 0) {
            const qint64 lengthAt = objectAt(lengthObject);
            if (lengthAt < 0)
                return false;
            const qsizetype body = pdf.indexOf("obj", lengthAt) + 3;
            length = pdf.mid(body, 24).trimmed().split('\n').value(0).trimmed().toLongLong();
        }
        // The 10 is the length of ">>", line end, "stream", line end, so the data begins at
        // dictEnd + 10.
        if (!length || *length <= 0 || dictEnd + 10 + *length > pdf.size())
            return false;
        QByteArray data = pdf.mid(dictEnd + 10, *length);
        if (dict.contains("/FlateDecode")) {
            // qUncompress() wants the unpacked size in front as four big-endian bytes, here 00 00
            // 00 18 for 24. Data that does not unpack comes back empty and fails the size test
            // below.
            const qint64 expected = 3 * kStandInWidth;
            QByteArray sized(4, 0);
            sized[0] = char((expected >> 24) & 0xFF), sized[1] = char((expected >> 16) & 0xFF);
            sized[2] = char((expected >> 8) & 0xFF), sized[3] = char(expected & 0xFF);
            data = qUncompress(sized + data);
        } else if (dict.contains("/Filter")) {
            continue;
        }
        if (data.size() != 3 * kStandInWidth || !data.startsWith(standInBytes(0).left(15)))
            continue;
        const int serial = (uchar(data[16]) << 16) | (uchar(data[17]) << 8) | uchar(data[18]);
        // The whole 24 bytes must agree, not only the marker, so that a chance likeness is not
        // replaced.
        if (serial < 0 || serial >= files_.size() || standInBytes(serial) != data)
            continue;
        const qsizetype end = pdf.indexOf("endobj", dictEnd + 10 + *length);
        if (end < 0)
            return false;
        // The line ends after "endobj" go with the object, so `to` is where the next object
        // begins, the offset from which the shift has to apply.
        qsizetype afterEnd = end + 6;
        while (afterEnd < pdf.size() && (pdf[afterEnd] == '\n' || pdf[afterEnd] == '\r'))
            ++afterEnd;
        replacements.push_back({at, afterEnd, serial, int(xref->first + qint64(i))});
        found[size_t(serial)] = true;
    }
    // Every stand-in drawn must be found, or the page would show one.
    if (std::find(found.begin(), found.end(), false) != found.end())
        return false;
    // The old file is copied forwards in one go, while object numbers need not follow the order in
    // the file.
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.from < b.from; });

    // QSaveFile writes beside the target and takes its place only at commit(), so each early
    // return below leaves the PDF untouched.
    QSaveFile out(pdfPath);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    std::vector<std::pair<qint64, qint64>> shifts; // (old offset from which, added bytes)
    qint64 written = 0;
    qint64 copied = 0;
    const auto put = [&](const QByteArray& b) {
        written += b.size();
        return out.write(b) == b.size();
    };
    qint64 added = 0;
    for (const Replacement& r : replacements) {
        if (!put(pdf.mid(copied, r.from - copied)))
            return false;
        QFile jpeg(files_.at(r.file));
        const std::optional<JpegFacts> facts = jpegFacts(files_.at(r.file));
        if (!facts || !jpeg.open(QIODevice::ReadOnly))
            return false;
        // What the print shop gets is the picture, not where it was taken.
        const QByteArray drawing = drawingBytes(jpeg.readAll());
        if (drawing.isEmpty())
            return false;
        const qint64 bytes = drawing.size();
        // The object keeps its number, so the pages that name it need no change. The length is
        // written directly, even where the old one was a reference.
        const QByteArray head = QByteArray::number(r.object) + " 0 obj\n<<\n/Type /XObject\n/Subtype /Image\n/Width "
                                + QByteArray::number(facts->width) + "\n/Height " + QByteArray::number(facts->height)
                                + "\n/BitsPerComponent 8\n/ColorSpace "
                                + (facts->components == 1 ? "/DeviceGray" : "/DeviceRGB")
                                + "\n/Filter /DCTDecode\n/Length " + QByteArray::number(bytes) + "\n>>\nstream\n";
        if (!put(head))
            return false;
        if (!put(drawing))
            return false;
        if (!put("\nendstream\nendobj\n"))
            return false;
        // 18 is the length of "\nendstream\nendobj\n" as put above. `added` is the running total:
        // 400 old bytes replaced by 100200 add 99800 for everything from r.to on.
        const qint64 newSize = head.size() + bytes + 18;
        added += newSize - (r.to - r.from);
        shifts.push_back({r.to, added});
        copied = r.to;
    }
    // The totals are cumulative and ascend by offset, so the last one that applies wins. With
    // shifts (500, 1000) and (900, 2500), offset 700 becomes 1700 and 900 becomes 3400. A replaced
    // object's own start moves only by what was added before it.
    const auto shifted = [&](qint64 offset) {
        qint64 by = 0;
        for (const auto& [from, total] : shifts)
            if (offset >= from)
                by = total;
        return offset + by;
    };
    if (!put(pdf.mid(copied, xref->entriesAt - copied)))
        return false;
    QByteArray entries;
    entries.reserve(qsizetype(20 * xref->offsets.size()));
    for (size_t i = 0; i < xref->offsets.size(); ++i) {
        // Only the ten digits change, padded with zeros, so an entry stays 20 bytes and the table
        // keeps its size. Free entries are copied as they are.
        QByteArray e = pdf.mid(xref->entriesAt + qsizetype(20 * i), 20);
        if (xref->offsets[i] >= 0)
            e.replace(0, 10, QByteArray::number(shifted(xref->offsets[i])).rightJustified(10, '0'));
        entries += e;
    }
    if (!put(entries))
        return false;
    const qsizetype tail = xref->entriesAt + qsizetype(20 * xref->offsets.size());
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (!put(pdf.mid(tail, startxref - tail)))
        return false;
    // The table itself has moved by the sum of all replacements, as it comes after the objects.
    if (!put("startxref\n" + QByteArray::number(shifted(xref->at)) + "\n%%EOF\n"))
        return false;
    return out.commit();
}

} // namespace ramidoku
