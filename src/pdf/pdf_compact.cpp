/*
 * Rewrites a PDF in less space: equal pictures and equal dictionaries are kept once, drawing
 * groups that recur in page contents become form objects, and small objects go into compressed
 * object streams. writeCompactPdf() first lets Compactor::study() read the file, which fills the
 * object table, the replacement numbers in canon_ and the counts in forms_. Then write() goes
 * through the objects in file order and uses them. Page resources come after the other source
 * objects, since only then are the forms they must list known. When study() refuses the file, it
 * is copied unchanged.
 */
#include "pdf/pdf_compact.h"

#include "pdf/pdf_content.h"
#include "pdf/pdf_reader.h"
#include "pdf/pdf_syntax.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

namespace ramidoku {

namespace {

using namespace pdf;

// What study() notes of a page. `eligible` is cleared by the first check that fails, and the
// content of such a page is copied as it stands.
struct Page {
    int resources = 0; // the canonical object
    int contents = 0;
    float media[4] = {0, 0, 0, 0};
    bool eligible = false;
};

// Which groups have been seen, in a fixed 128 KB whatever the length of the
// run (a filter of 2^20 bits, two to a digest). A group taken for seen that was
// not costs only a form used once.
class SeenOnce {
public:
    // Whether `digest` was seen before; it is seen from now on.
    bool testAndSet(size_t digest)
    {
        // The filter is made at first use, so a file without groups does not pay for it.
        if (bits_.empty())
            bits_.assign(kWords, 0);
        const quint64 h1 = digest, h2 = quint64(digest) * 0x9e3779b97f4a7c15ull;
        bool seen = true;
        // One position comes from the low 20 bits of the digest, the other from bits 40 to 59 of
        // its product. Position 130, for example, is bit 2 of word 2. The digest counts as seen
        // only when both bits were set before.
        for (const quint64 h : {h1 & kMask, (h2 >> 40) & kMask}) {
            quint64& word = bits_[size_t(h >> 6)];
            const quint64 bit = quint64(1) << (h & 63);
            seen = seen && (word & bit) != 0;
            word |= bit;
        }
        return seen;
    }

private:
    static constexpr quint64 kBits = quint64(1) << 20, kMask = kBits - 1;
    static constexpr size_t kWords = size_t(kBits / 64);
    std::vector<quint64> bits_;
};

// A group of drawing operators that may become a form. The first pass fills the counts and the
// box, the second sets `object` and `body` at the first place where the form is put.
struct Form {
    int uses = 0;
    int bodyBytes = 0;
    bool usable = true;
    // The part of the page reachable from the measured places, in the form's space. It starts
    // inside out, so that the first place measured sets all four edges.
    double box[4] = {1e300, 1e300, -1e300, -1e300};
    // 0 until the form has been written.
    int object = 0;
    QByteArray body; // once written: the content, compared at every place it is put
};

// Used once: study(), and write() only when that gave true. Both read the source at offsets found
// by study(), so the file must not change in between.
class Compactor {
public:
    Compactor(QFile& source, QIODevice& out) : src_(source), out_(out) {}

    // Reads the file through: false when it is not one this rewrites.
    bool study();
    // Writes the compacted file: false when a write failed.
    bool write();
    // Counts bytes as they are handed to putOut(), including those still in the buffer.
    qint64 written() const { return written_; }
    int forms() const { return formCount_; }

private:
    QByteArray readAt(qint64 offset, qint64 size);
    bool readObject(int n, bool whole, Value& v, QByteArray& bytes, qint64& dataOffset, qint64& dataLength);
    bool readNumberObject(int n, qint64& v);
    bool readXref();
    bool readBigObject(int n);
    bool bigObjectAsItIs(int n, QByteArray& value);
    // One entry of a resource dictionary: the category it stands in ("/Font"), its name there, and
    // its value already serialized.
    struct Binding {
        QByteArray category, name, value;
    };
    using Names = QHash<QByteArray, Binding>;
    const Names* namesOf(int resources);
    bool walkContent(const QByteArray& content, const Page& page, QByteArray* rewritten);
    QByteArray formKey(const QByteArray& s, const std::vector<ContentToken>& t, int from, int to, int bodyBegin,
                       int bodyEnd, const Page& page, QByteArray& resources);

    // Output.
    void putOut(const QByteArray& bytes);
    void emitStreamObject(int n, Value dict, const QByteArray& data);
    void emitCompressed(int n, QByteArray bytes);
    void flushObjectStream();
    int newObject();

    QFile& src_;
    QIODevice& out_;
    qint64 size_ = 0;
    // Indexed by object number; an offset of 0 marks a number that is free or not in the table.
    std::vector<ObjectRecord> objects_;
    // For each object number, the number of the object that stands for it: itself, or the earlier
    // equal object that is kept. It points straight at a kept object, so one lookup is enough.
    std::vector<int> canon_;
    // The used object numbers, sorted by their place in the file.
    std::vector<int> fileOrder_;
    std::deque<Page> pages_; // no copying as it grows
    std::vector<ContentReader::Item> contents_; // the pages' contents that are read through
    Value trailer_;
    QHash<QByteArray, Form> forms_;
    SeenOnce seenOnce_; // the groups seen so far
    QHash<int, Names> names_; // resources object → name → its category and value
    // The text of a form's resource dictionary and the object it was written as; forms with the
    // same resources share it.
    QHash<QByteArray, int> formResources_;
    std::map<int, std::vector<int>> formsOfResources_; // page resources → the forms its pages use

    // For type 1 `field` is the offset in the file. For type 2 it is the number of the object
    // stream, and `index` is the place in it. Type 0 is free, which a number stays until its
    // object is put out.
    struct Entry { // a row of the cross-reference stream, in 8 bytes
        quint64 type : 2 = 0;
        quint64 field : 46 = 0;
        quint64 index : 16 = 0;
    };
    std::vector<Entry> xref_;
    // Objects waiting for the next object stream, with their numbers; their rows in xref_ are
    // filled in when it is written.
    std::vector<std::pair<int, QByteArray>> pending_;
    QByteArray buffer_;
    qint64 written_ = 0;
    bool writeFailed_ = false;
    int formCount_ = 0;
};

QByteArray Compactor::readAt(qint64 offset, qint64 size)
{
    // A range that is not wholly inside the file gives an empty array, and a failed read may give
    // fewer bytes than asked, so callers check the size or let the lexer fail.
    if (offset < 0 || size < 0 || offset + size > size_ || !src_.seek(offset))
        return {};
    return src_.read(size);
}

bool Compactor::readNumberObject(int n, qint64& v)
{
    if (n <= 0 || size_t(n) >= objects_.size() || objects_[size_t(n)].offset == 0)
        return false;
    const ObjectRecord& r = objects_[size_t(n)];
    // For "12 0 obj 3456 endobj" this gives 3456. 256 bytes are ample for an object that is one
    // number, and a number that does not match `n` shows that the table is wrong.
    const QByteArray b = readAt(r.start(), std::min<qint64>(qint64(r.size), 256));
    Lexer lx(b.constData(), b.constData() + b.size());
    qint64 num = 0, gen = 0;
    return lx.unsignedNumber(num) && num == n && lx.unsignedNumber(gen) && lx.keyword("obj") && lx.unsignedNumber(v);
}

// The object `n`: its value, and where a stream's data lies in the file. With
// `whole` false only the start is read when that holds the dictionary.
bool Compactor::readObject(int n, bool whole, Value& v, QByteArray& bytes, qint64& dataOffset, qint64& dataLength)
{
    const ObjectRecord& r = objects_[size_t(n)];
    const qint64 size = qint64(r.size);
    // The first attempt reads at most 64 KB, which spares reading a large picture only for its
    // dictionary. When that does not parse, the second attempt takes the whole object. An object
    // of up to 64 KB, or one asked for whole, is read fully at once, and failing then is final.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool all = whole || attempt == 1 || size <= 65536;
        bytes = readAt(r.start(), all ? size : 65536);
        if (bytes.size() != (all ? size : 65536))
            return false;
        Lexer lx(bytes.constData(), bytes.constData() + bytes.size());
        qint64 num = 0, gen = 1;
        v = Value();
        if (!lx.unsignedNumber(num) || num != n || !lx.unsignedNumber(gen) || gen != 0 || !lx.keyword("obj")
            || !lx.value(v)) {
            if (all)
                return false;
            continue;
        }
        // 0 stays for an object without a stream; study() tells the two kinds apart by it.
        dataOffset = dataLength = 0;
        if (lx.keyword("stream")) {
            const char* p = lx.pos();
            const char* e = bytes.constData() + bytes.size();
            // One line end, with or without a carriage return, belongs to the keyword. Skipping
            // more could eat data bytes that happen to look like line ends.
            if (p < e && *p == '\r')
                ++p;
            if (p < e && *p == '\n')
                ++p;
            // The length is a number in the dictionary or a reference to an object that holds it.
            // Without either, `len` stays -1 and the object is refused.
            const Value* length = v.get("Length");
            qint64 len = -1;
            if (length && length->kind == Value::Token && isNumber(length->text.toStdString()))
                len = length->text.toLongLong();
            else if (length && length->kind == Value::Ref && !readNumberObject(length->ref, len))
                return false;
            dataOffset = r.start() + (p - bytes.constData());
            dataLength = len;
            if (len < 0 || dataOffset + len > r.end())
                return false;
            // "endstream" right behind the data proves the length. Only 64 bytes are read for
            // this, however long the stream is.
            const QByteArray after = readAt(dataOffset + len, std::min<qint64>(r.end() - dataOffset - len, 64));
            Lexer tail(after.constData(), after.constData() + after.size());
            if (!tail.keyword("endstream"))
                return false;
        } else if (!lx.keyword("endobj")) {
            return false;
        }
        return true;
    }
    return false;
}

// A long object that is no stream (the page tree's list of pages) is gone over
// without being kept: false when it is not one, or not read.
bool Compactor::readBigObject(int n)
{
    ObjectRecord& r = objects_[size_t(n)];
    // Tries the first 64 KB and then the whole object. The references are gathered apart and
    // marked only once the value has been read to its end, so a first try that breaks off leaves
    // no marks.
    for (const qint64 size : {std::min<qint64>(r.size, 65536), qint64(r.size)}) {
        const QByteArray bytes = readAt(r.start(), size);
        Lexer lx(bytes.constData(), bytes.constData() + bytes.size());
        qint64 num = 0, gen = 1;
        if (!lx.unsignedNumber(num) || num != n || !lx.unsignedNumber(gen) || gen != 0 || !lx.keyword("obj"))
            return false;
        std::vector<int> refs;
        if (lx.skip([&refs](int ref) { refs.push_back(ref); })) {
            // A stream has its "stream" keyword here instead, so it is refused and the caller
            // reads it with readObject().
            if (!lx.keyword("endobj"))
                return false;
            for (int ref : refs)
                if (ref > 0 && size_t(ref) < objects_.size())
                    objects_[size_t(ref)].referenced = true;
            r.big = true;
            return true;
        }
        if (size == r.size)
            return false;
    }
    return false;
}

// The bytes of a long object as they stand, when none of the objects it names
// has another number now.
bool Compactor::bigObjectAsItIs(int n, QByteArray& value)
{
    const ObjectRecord& r = objects_[size_t(n)];
    const QByteArray bytes = readAt(r.start(), r.size);
    Lexer lx(bytes.constData(), bytes.constData() + bytes.size());
    qint64 num = 0, gen = 0;
    if (!lx.unsignedNumber(num) || !lx.unsignedNumber(gen) || !lx.keyword("obj"))
        return false;
    lx.skipWhite();
    const char* from = lx.pos();
    bool same = true;
    // One reference whose object was merged into another is enough to refuse; write() then parses
    // the object and serializes it with canon_. References beyond the table count as unchanged.
    if (!lx.skip(
            [&](int ref) { same = same && (ref <= 0 || size_t(ref) >= canon_.size() || canon_[size_t(ref)] == ref); })
        || !same)
        return false;
    value = QByteArray(from, lx.pos() - from);
    return true;
}

bool Compactor::readXref()
{
    size_ = src_.size();
    const QByteArray head = readAt(0, std::min<qint64>(size_, 16));
    if (!head.startsWith("%PDF-1."))
        return false;
    // The file's end is searched for the last "startxref" within 1024 bytes.
    const QByteArray tail = readAt(std::max<qint64>(0, size_ - 1024), std::min<qint64>(size_, 1024));
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0)
        return false;
    Lexer lx(tail.constData() + at + 9, tail.constData() + tail.size());
    qint64 xrefAt = 0;
    if (!lx.unsignedNumber(xrefAt) || xrefAt <= 0 || xrefAt >= size_)
        return false;
    // The table is read a line at a time, through a window of the file: it
    // has a line for every object.
    QByteArray window;
    qsizetype used = 0;
    qint64 windowAt = xrefAt; // where the window's first byte is in the file
    // Gives the next line as a view into the window, valid until the next call, which may move the
    // window. False means the end of the file. The next unread byte is at windowAt + used in the
    // file.
    auto nextLine = [&](QByteArrayView& line) {
        qsizetype eol = window.indexOf('\n', used);
        // No line end in what is left: the used part is dropped and up to 64 KB are added behind
        // the rest, so a line cut by the window's edge is put together again.
        if (eol < 0) {
            window.remove(0, used);
            windowAt += used;
            used = 0;
            window += readAt(windowAt + window.size(), std::min<qint64>(size_ - windowAt - window.size(), 1 << 16));
            eol = window.indexOf('\n');
            if (eol < 0)
                eol = window.size();
        }
        line = QByteArrayView(window.constData() + used, eol - used);
        used = std::min(eol + 1, window.size());
        return !line.isEmpty() || eol < window.size();
    };
    QByteArrayView line;
    if (!nextLine(line) || line.trimmed() != "xref")
        return false;
    qint64 trailerAt = 0;
    for (;;) {
        // Noted before each heading is read, because the line that is not a heading of two numbers
        // should be the trailer, and it is parsed again from here.
        trailerAt = windowAt + used;
        if (!nextLine(line))
            return false;
        Lexer h(line.data(), line.data() + line.size());
        qint64 first = 0, count = 0;
        if (!h.unsignedNumber(first) || !h.unsignedNumber(count))
            break;
        // Bounds the memory that a wrong heading could ask for.
        if (first + count > 10'000'000)
            return false;
        if (size_t(first + count) > objects_.size())
            objects_.resize(size_t(first + count));
        for (qint64 i = 0; i < count; ++i) {
            if (!nextLine(line))
                return false;
            Lexer x(line.data(), line.data() + line.size());
            qint64 offset = 0, gen = 0;
            if (!x.unsignedNumber(offset) || !x.unsignedNumber(gen))
                return false;
            if (x.keyword("n")) {
                // Objects are put out with generation 0, so another generation is not supported.
                // An object must also lie before the table, since the sizes below are reckoned
                // from that.
                if (gen != 0 || offset <= 0 || offset >= xrefAt || offset >= (qint64(1) << 40))
                    return false;
                objects_[size_t(first + i)].offset = quint64(offset);
            } else if (!x.keyword("f")) {
                return false;
            }
        }
    }
    window.clear();
    const QByteArray table = readAt(trailerAt, std::min<qint64>(size_ - trailerAt, 1 << 16));
    Lexer x(table.constData(), table.constData() + table.size());
    // An encrypted file, one with earlier tables (Prev) and one with a second table in a stream
    // (XRefStm) are left alone: the single table read here would not tell the whole story.
    if (!x.keyword("trailer") || !x.value(trailer_) || trailer_.kind != Value::Dict || trailer_.get("Encrypt")
        || trailer_.get("Prev") || trailer_.get("XRefStm"))
        return false;
    const Value* root = trailer_.get("Root");
    if (!root || root->kind != Value::Ref)
        return false;
    // Each object ends where the next begins.
    fileOrder_.reserve(
        size_t(std::count_if(objects_.begin(), objects_.end(), [](const ObjectRecord& r) { return r.offset != 0; })));
    for (size_t n = 0; n < objects_.size(); ++n)
        if (objects_[n].offset != 0)
            fileOrder_.push_back(int(n));
    std::sort(fileOrder_.begin(), fileOrder_.end(),
              [this](int a, int b) { return objects_[size_t(a)].start() < objects_[size_t(b)].start(); });
    // With objects at 15, 80 and 300 and the table at 900, the sizes are 65, 220 and 600. A size
    // may include blanks or comments after "endobj". It is kept in 32 bits, so a larger gap is
    // refused.
    for (size_t i = 0; i < fileOrder_.size(); ++i) {
        ObjectRecord& r = objects_[size_t(fileOrder_[i])];
        const qint64 end = i + 1 < fileOrder_.size() ? objects_[size_t(fileOrder_[i + 1])].start() : xrefAt;
        if (end - r.start() > 0xffffffffLL)
            return false;
        r.size = quint32(end - r.start());
    }
    // At first each object stands for itself; study() changes the entries of those it drops.
    canon_.resize(objects_.size());
    for (size_t n = 0; n < canon_.size(); ++n)
        canon_[n] = int(n);
    return true;
}

// Marks the objects named anywhere inside a value, going down through arrays and dictionaries. The
// mark is what saves an object that is also some stream's length from being dropped.
void collectReferences(const Value& v, std::vector<ObjectRecord>& objects)
{
    if (v.kind == Value::Ref) {
        if (v.ref > 0 && size_t(v.ref) < objects.size())
            objects[size_t(v.ref)].referenced = true;
        return;
    }
    for (const Value& item : v.items)
        collectReferences(item, objects);
}

bool Compactor::study()
{
    if (!readXref())
        return false;
    // Serialized value to the first object that has it. Keys are made with canon_ as it stands, so
    // two dictionaries that name equal objects match when those were merged earlier in the file;
    // otherwise both are kept, which costs only space.
    QHash<QByteArray, int> shared;
    struct Picture {
        int object;
        qint64 dataOffset, dataLength;
        QByteArray digest;
    };
    QHash<QByteArray, std::vector<Picture>> pictures;
    const Value* info = trailer_.get("Info");
    int pageCount = 0;
    for (int n : fileOrder_) {
        ObjectRecord& r = objects_[size_t(n)];
        // Long lists are only checked for references. They are not compared with others and not
        // looked at as pages.
        if (r.size > 32768 && readBigObject(n))
            continue;
        Value v;
        QByteArray bytes;
        qint64 dataOffset = 0, dataLength = 0;
        if (!readObject(n, false, v, bytes, dataOffset, dataLength))
            return false;
        r.stream = dataOffset > 0;
        if (r.stream) {
            r.filter = streamFilter(v);
            // The length is noted apart and left out of `rest`, so that it does not count as a
            // reference. emitStreamObject() writes lengths directly, which leaves such an object
            // without a use.
            const Value* length = v.get("Length");
            if (length && length->kind == Value::Ref && length->ref > 0 && size_t(length->ref) < objects_.size())
                objects_[size_t(length->ref)].lengthOnly = true;
            Value rest = v;
            rest.remove("Length");
            collectReferences(rest, objects_);
            const Value* subtype = v.get("Subtype");
            if (subtype && subtype->isName("Image")) {
                // The same picture on every tag is written once. Pictures are
                // compared by their bytes only when their dictionaries and sizes agree.
                QByteArray key = serialized(rest, canon_) + ' ' + QByteArray::number(dataLength);
                std::vector<Picture>& alike = pictures[key];
                Picture self{n, dataOffset, dataLength, {}};
                // Digests are made only when a second picture has the same dictionary and length,
                // and each is kept for later comparisons. A picture that resembles no other is
                // never read for this.
                for (Picture& other : alike) {
                    if (self.digest.isEmpty())
                        self.digest
                            = QCryptographicHash::hash(readAt(dataOffset, dataLength), QCryptographicHash::Sha1);
                    if (other.digest.isEmpty())
                        other.digest = QCryptographicHash::hash(readAt(other.dataOffset, other.dataLength),
                                                                QCryptographicHash::Sha1);
                    if (other.digest == self.digest) {
                        canon_[size_t(n)] = other.object;
                        r.dropped = true;
                        break;
                    }
                }
                // Only pictures that stay are compared with, so canon_ never points at a dropped
                // one.
                if (!r.dropped)
                    alike.push_back(std::move(self));
            }
            continue;
        }
        collectReferences(v, objects_);
        const Value* type = v.get("Type");
        if (type && type->isName("Page")) {
            ++pageCount;
            Page page;
            const Value* resources = v.get("Resources");
            const Value* contents = v.get("Contents");
            const Value* media = v.get("MediaBox");
            // Resources and contents must be references and the media box must stand in the page
            // itself. A page that inherits one of them, or has a list of contents, is written
            // without forms.
            page.eligible = resources && resources->kind == Value::Ref && contents && contents->kind == Value::Ref
                            && media && media->kind == Value::Array && media->items.size() == 4;
            if (page.eligible) {
                page.resources = resources->ref;
                page.contents = contents->ref;
                for (int i = 0; i < 4; ++i) {
                    const Value& m = media->items[size_t(i)];
                    page.eligible = page.eligible && m.kind == Value::Token && isNumber(m.text.toStdString());
                    page.media[i] = page.eligible ? float(toDouble(m.text.toStdString())) : 0;
                }
            }
            pages_.push_back(page);
            continue;
        }
        // A dictionary or array that says nothing about where it stands is the
        // same wherever it is used: the resources every page repeats.
        const bool standsAlone = !(type && (type->isName("Pages") || type->isName("Catalog") || type->isName("Annot")))
                                 && !v.get("Parent") && !(info && info->kind == Value::Ref && info->ref == n)
                                 && (v.kind == Value::Dict || v.kind == Value::Array);
        if (standsAlone) {
            // The first object with a given text stays, and later ones are pointed at it.
            const QByteArray key = serialized(v, canon_);
            if (const auto it = shared.constFind(key); it != shared.constEnd()) {
                canon_[size_t(n)] = it.value();
                r.dropped = true;
            } else {
                shared.insert(key, n);
            }
        }
    }
    // An object that held nothing but a stream's length is not needed any more, unless something
    // else names it.
    for (ObjectRecord& r : objects_)
        if (r.lengthOnly && !r.referenced && !r.stream)
            r.dropped = true;
    // Every page's content, read through for the groups that recur.
    contents_.reserve(pages_.size());
    for (size_t i = 0; i < pages_.size(); ++i) {
        Page& page = pages_[i];
        if (!page.eligible)
            continue;
        // Pages whose equal resources were merged now share one object, and with it the list of
        // forms that write() adds.
        page.resources = canon_[size_t(page.resources)];
        page.eligible = page.contents > 0 && size_t(page.contents) < objects_.size() && page.resources > 0
                        && size_t(page.resources) < objects_.size() && objects_[size_t(page.contents)].stream
                        && objects_[size_t(page.contents)].filter != ObjectRecord::Other
                        && !objects_[size_t(page.resources)].stream && objects_[size_t(page.contents)].contentOfPage < 0
                        && namesOf(page.resources);
        if (!page.eligible)
            continue;
        Value dict;
        QByteArray bytes;
        qint64 dataOffset = 0, dataLength = 0;
        if (!readObject(page.contents, false, dict, bytes, dataOffset, dataLength) || dataLength >= (qint64(1) << 31)) {
            page.eligible = false;
            continue;
        }
        // Links the content back to its page, for write() to find the page when it comes to this
        // object.
        objects_[size_t(page.contents)].contentOfPage = int(i);
        contents_.push_back({dataOffset, quint32(dataLength),
                             objects_[size_t(page.contents)].filter == ObjectRecord::Flate, qint32(i)});
    }
    {
        // next() must be called once for each item and in the order of contents_, also when a page
        // turns out unusable. The first walk only counts groups; a page whose content cannot be
        // read or walked drops out.
        ContentReader reader(src_.fileName(), contents_);
        for (const ContentReader::Item& item : contents_) {
            Page& page = pages_[size_t(item.page)];
            const QByteArray* content = reader.next();
            page.eligible = content && walkContent(*content, page, nullptr);
            if (page.eligible)
                objects_[size_t(page.resources)].pageResources = true;
        }
    }
    // The contents to rewrite, in the order they come in the file.
    std::erase_if(contents_, [this](const ContentReader::Item& item) { return !pages_[size_t(item.page)].eligible; });
    std::stable_sort(contents_.begin(), contents_.end(),
                     [](const ContentReader::Item& a, const ContentReader::Item& b) { return a.offset < b.offset; });
    // A file without a page object is left as it is.
    return pageCount > 0;
}

// Each name a resource dictionary gives, with the category it is in and what it
// names; the forms carry the names they use.
const Compactor::Names* Compactor::namesOf(int resources)
{
    // Kept for each resources object. The pointer leads into the hash, so it should not be held
    // across a call that may insert another entry. Null means the page cannot be rewritten.
    auto it = names_.find(resources);
    if (it != names_.end())
        return &it.value();
    Value v;
    QByteArray bytes;
    qint64 dataOffset = 0, dataLength = 0;
    if (!readObject(resources, false, v, bytes, dataOffset, dataLength) || v.kind != Value::Dict)
        return nullptr;
    Names names;
    // Keys and values alternate in a dictionary's items. A category may itself be a reference,
    // which is read first; one that is no dictionary, such as a ProcSet array, has no names to
    // offer.
    for (size_t i = 0; i + 1 < v.items.size(); i += 2) {
        const Value* category = &v.items[i + 1];
        Value resolved;
        if (category->kind == Value::Ref) {
            if (category->ref <= 0 || size_t(category->ref) >= objects_.size()
                || !readObject(category->ref, false, resolved, bytes, dataOffset, dataLength))
                return nullptr;
            category = &resolved;
        }
        if (category->kind != Value::Dict)
            continue;
        for (size_t j = 0; j + 1 < category->items.size(); j += 2) {
            const QByteArray& name = category->items[j].text;
            // The forms are put under names of their own.
            if (v.items[i].isName("XObject") && name.startsWith("/Fm"))
                return nullptr;
            names.insert(name, {v.items[i].text, name, serialized(category->items[j + 1], canon_)});
        }
    }
    return &names_.insert(resources, std::move(names)).value();
}

// What identifies a group's content: its bytes (by a hash and their length;
// a form is only used where the bytes are the same), and what the resource
// names in it stand for on this page, as the resource dictionary a form of it
// carries.
QByteArray Compactor::formKey(const QByteArray& s, const std::vector<ContentToken>& t, int from, int to, int bodyBegin,
                              int bodyEnd, const Page& page, QByteArray& resources)
{
    // The names were read when study() accepted the page, so the pointer is not null here.
    const Names& names = *namesOf(page.resources);
    std::vector<const Binding*> used;
    for (int i = from; i < to; ++i) {
        const ContentToken& k = t[size_t(i)];
        if (k.kind != ContentToken::Operand || s[k.begin] != '/')
            continue;
        // The name is looked up without copying it; an operand that is no resource name is passed
        // over.
        const auto it = names.constFind(QByteArray::fromRawData(s.constData() + k.begin, k.end - k.begin));
        if (it != names.constEnd() && std::find(used.begin(), used.end(), &it.value()) == used.end())
            used.push_back(&it.value());
    }
    // Sorted, so that two groups with the same resources get the same text in whatever order they
    // use them. The result looks like <</Font<</F1 12 0 R>>/XObject<</Im3 7 0 R>>>>.
    std::sort(used.begin(), used.end(), [](const Binding* a, const Binding* b) {
        return a->category != b->category ? a->category < b->category : a->name < b->name;
    });
    resources = "<<";
    for (size_t i = 0; i < used.size(); ++i) {
        if (i == 0 || used[i]->category != used[i - 1]->category) {
            if (i > 0)
                resources += ">>";
            resources += used[i]->category;
            resources += "<<";
        }
        resources += used[i]->name;
        // Without the blank, "/F1" and "12 0 R" would run together into the name "/F112". A value
        // that starts with a delimiter needs none.
        if (!used[i]->value.isEmpty() && isRegular(used[i]->value.front()))
            resources += ' ';
        resources += used[i]->value;
    }
    resources += used.empty() ? ">>" : ">>>>";
    // The body goes in by hash and length only, which keeps the key short. Two bodies could share
    // a key, so walkContent() compares the bytes before it uses a form.
    const size_t hash = qHashBits(s.constData() + bodyBegin, size_t(bodyEnd - bodyBegin), 0x5bd1e995);
    const qint32 length = bodyEnd - bodyBegin;
    QByteArray key(reinterpret_cast<const char*>(&hash), sizeof hash);
    key.append(reinterpret_cast<const char*>(&length), sizeof length);
    key += resources;
    return key;
}

// Goes through a page's content. Without `rewritten` it counts each group and
// the part of the page it can reach; with it, it writes the content with each
// group that is worth a form put in as one.
bool Compactor::walkContent(const QByteArray& s, const Page& page, QByteArray* rewritten)
{
    std::vector<ContentToken> t;
    if (!tokenizeContent(s, t))
        return false;
    const int n = int(t.size());
    auto is = [&t](int i, ContentToken::Kind kind) { return t[size_t(i)].kind == kind; };
    auto number = [&](int i) {
        return toDouble(
            std::string_view(s.constData() + t[size_t(i)].begin, size_t(t[size_t(i)].end - t[size_t(i)].begin)));
    };
    auto matrixAt = [&](int i) {
        return Matrix{number(i), number(i + 1), number(i + 2), number(i + 3), number(i + 4), number(i + 5)};
    };
    // For each "q" the index of its "Q". Content where they do not pair up is refused, so later
    // code can rely on a partner and on a non-empty stack.
    std::vector<int> match(size_t(n), -1), open;
    for (int i = 0; i < n; ++i) {
        if (is(i, ContentToken::Save)) {
            open.push_back(i);
        } else if (is(i, ContentToken::Restore)) {
            if (open.empty())
                return false;
            match[size_t(open.back())] = i;
            open.pop_back();
        }
    }
    if (!open.empty())
        return false;
    std::vector<Matrix> saved;
    Matrix ctm;
    // All of the page that the group at `i` can reach, in the group's own space:
    // the media box an inch larger, so that a form's own edge lies well outside
    // what any viewer or printer shows.
    auto reachOf = [&](int i, double box[4]) {
        // Tokens i + 1 to i + 6 are the group's matrix, applied before what is in force outside
        // it.
        const Matrix m = matrixAt(i + 1) * ctm;
        const double det = m.a * m.d - m.b * m.c;
        // A matrix that squeezes the group to a line or a point cannot be inverted.
        if (!std::isfinite(det) || std::abs(det) < 1e-12)
            return false;
        box[0] = box[1] = 1e300;
        box[2] = box[3] = -1e300;
        const double x[2] = {std::min(page.media[0], page.media[2]) - 72, std::max(page.media[0], page.media[2]) + 72};
        const double y[2] = {std::min(page.media[1], page.media[3]) - 72, std::max(page.media[1], page.media[3]) + 72};
        // Maps the four corners back through the inverse and takes the box around them, which also
        // holds for turned groups. With the matrix 2 0 0 2 100 50 alone and a page of 595 by 842,
        // x runs from (-72 - 100) / 2 = -86 to (667 - 100) / 2 = 283.5.
        for (double px : x) {
            for (double py : y) {
                const double u = px - m.e, v = py - m.f;
                const double fx = (u * m.d - v * m.c) / det, fy = (v * m.a - u * m.b) / det;
                box[0] = std::min(box[0], fx);
                box[1] = std::min(box[1], fy);
                box[2] = std::max(box[2], fx);
                box[3] = std::max(box[3], fy);
            }
        }
        return true;
    };
    // A form clips to its box, so it may be put only where the reach lies inside. This matters
    // most for a group's first place, which was not measured.
    auto covers = [&](const Form& f, int i) {
        double box[4];
        return reachOf(i, box) && box[0] >= f.box[0] && box[1] >= f.box[1] && box[2] <= f.box[2] && box[3] <= f.box[3];
    };
    // How far the input has been taken over into `rewritten`.
    int copied = 0;
    for (int i = 0; i < n; ++i) {
        // Relies on the order of the token kinds: the ones handled below must come after Operator.
        if (t[size_t(i)].kind <= ContentToken::Operator)
            continue;
        if (is(i, ContentToken::Save)) {
            // A group is "q", six numbers and "cm", up to the matching "Q". The body starts after
            // "cm", so the same drawing at different places has the same body.
            const bool group = i + 7 < n && is(i + 7, ContentToken::Concat)
                               && std::all_of(t.begin() + i + 1, t.begin() + i + 7,
                                              [](const ContentToken& k) { return k.kind == ContentToken::Number; });
            const int j = match[size_t(i)];
            const int bodyBegin = group ? t[size_t(i + 7)].end : 0;
            const int bodyEnd = t[size_t(j)].begin;
            if (group && bodyEnd - bodyBegin >= 48 && bodyEnd - bodyBegin <= (1 << 20)) {
                QByteArray resources;
                const QByteArray key = formKey(s, t, i + 8, j, bodyBegin, bodyEnd, page, resources);
                if (!rewritten) {
                    auto it = forms_.find(key);
                    if (it == forms_.end()) {
                        // A group seen for the first time is remembered by a
                        // digest only: most never recur (a tag's own number),
                        // and a long run would keep an entry for each. Its
                        // place is not measured; the second pass puts the form
                        // only where its box covers the place.
                        if (!seenOnce_.testAndSet(qHashBits(key.constData(), size_t(key.size()), 0x9e3779b9))) {
                            // Does what the end of this branch does: the walk goes on inside the
                            // group, so groups within it are counted too.
                            saved.push_back(ctm);
                            continue;
                        }
                        it = forms_.insert(key, Form());
                        // Stands for the first sighting, which only the filter knew; the increment
                        // below makes it 2.
                        it->uses = 1;
                    }
                    Form& f = it.value();
                    ++f.uses;
                    // The length is part of the key, so it is the same at each place.
                    f.bodyBytes = bodyEnd - bodyBegin;
                    double reach[4];
                    if (!reachOf(i, reach)) {
                        f.usable = false;
                    } else {
                        f.box[0] = std::min(f.box[0], reach[0]);
                        f.box[1] = std::min(f.box[1], reach[1]);
                        f.box[2] = std::max(f.box[2], reach[2]);
                        f.box[3] = std::max(f.box[3], reach[3]);
                        // The edges are written as 64-bit whole numbers later, so values that are
                        // infinite, undefined or beyond 1e12 rule the form out.
                        if (!std::isfinite(f.box[0] + f.box[1] + f.box[2] + f.box[3])
                            || std::max(
                                   {std::abs(f.box[0]), std::abs(f.box[1]), std::abs(f.box[2]), std::abs(f.box[3])})
                                   > 1e12)
                            f.usable = false;
                    }
                } else if (auto it = forms_.find(key);
                           it != forms_.end() && it->usable && it->uses >= 2
                           && qint64(it->uses) * (it->bodyBytes - 16) > it->bodyBytes + 200
                           && (!it->object
                               || it->body == QByteArrayView(s.constData() + bodyBegin, bodyEnd - bodyBegin))
                           && covers(it.value(), i)) {
                    Form& f = it.value();
                    // The first place writes the form at once, before the content that calls it,
                    // and later places only refer to its number.
                    if (!f.object) {
                        f.object = newObject();
                        ++formCount_;
                        f.body = s.mid(bodyBegin, bodyEnd - bodyBegin);
                        // A new entry is 0, which no object has here, so 0 means the dictionary is
                        // still to be written.
                        int& resourcesObject = formResources_[resources];
                        if (!resourcesObject) {
                            resourcesObject = newObject();
                            emitCompressed(resourcesObject, resources);
                        }
                        Value dict;
                        dict.kind = Value::Dict;
                        auto add = [&dict](const char* k, Value v) {
                            dict.items.push_back(Value::name(k));
                            dict.items.push_back(std::move(v));
                        };
                        add("/Type", Value::name("/XObject"));
                        add("/Subtype", Value::name("/Form"));
                        Value box;
                        box.kind = Value::Array;
                        for (int k = 0; k < 4; ++k) {
                            // Rounded outwards and one unit more: -86 becomes -87 and 283.5
                            // becomes 285. The content then stays inside despite rounding.
                            const double edge = k < 2 ? std::floor(f.box[k]) - 1 : std::ceil(f.box[k]) + 1;
                            box.items.push_back(Value::token(QByteArray::number(qint64(edge))));
                        }
                        add("/BBox", std::move(box));
                        add("/Resources", Value::reference(resourcesObject));
                        add("/Filter", Value::name("/FlateDecode"));
                        emitStreamObject(f.object, std::move(dict), deflate(f.body));
                        formsOfResources_[page.resources].push_back(f.object);
                    } else {
                        // The form exists, but this page's resources may not list it yet; it must
                        // be there once.
                        std::vector<int>& list = formsOfResources_[page.resources];
                        if (std::find(list.begin(), list.end(), f.object) == list.end())
                            list.push_back(f.object);
                    }
                    // Keeps the group's matrix in the page and replaces only the body, giving for
                    // example "q 2 0 0 2 100 50 cm /Fm57 Do Q". The form has no matrix of its own,
                    // so its content falls where the body did.
                    rewritten->append(s.constData() + copied, t[size_t(i)].begin - copied);
                    rewritten->append("q ");
                    rewritten->append(s.constData() + t[size_t(i + 1)].begin,
                                      t[size_t(i + 7)].end - t[size_t(i + 1)].begin);
                    rewritten->append(" /Fm");
                    rewritten->append(QByteArray::number(f.object));
                    rewritten->append(" Do Q");
                    copied = t[size_t(j)].end;
                    // Jumps to the "Q". The group would have restored the matrix there, so neither
                    // `ctm` nor `saved` needs a change, and groups inside the body are not
                    // replaced a second time.
                    i = j;
                    continue;
                }
            }
            saved.push_back(ctm);
        } else if (is(i, ContentToken::Restore)) {
            ctm = saved.back();
            saved.pop_back();
        } else if (is(i, ContentToken::Concat)) {
            if (i < 6 || !std::all_of(t.begin() + i - 6, t.begin() + i, [](const ContentToken& k) {
                    return k.kind == ContentToken::Number;
                }))
                return false;
            // The new matrix goes on the left, as "cm" acts before the matrix already in force.
            ctm = matrixAt(i - 6) * ctm;
        }
    }
    if (rewritten)
        rewritten->append(s.constData() + copied, s.size() - copied);
    return true;
}

// ---------------------------------------------------------------- output

int Compactor::newObject()
{
    // The number is the row in xref_. write() sizes the table for the source's numbers first, so
    // new objects come after them.
    xref_.emplace_back();
    return int(xref_.size() - 1);
}

void Compactor::putOut(const QByteArray& bytes)
{
    buffer_ += bytes;
    // Advances at once and not when the buffer is written, so written_ is the offset of the next
    // byte put out.
    written_ += bytes.size();
    if (buffer_.size() >= (1 << 18)) {
        // A failure is remembered and later pieces are not written; write() looks at the flag as
        // it goes and at the end.
        writeFailed_ = writeFailed_ || out_.write(buffer_) != buffer_.size();
        buffer_.clear();
    }
}

void Compactor::emitStreamObject(int n, Value dict, const QByteArray& data)
{
    // A length taken from the source may be a reference or no longer fit the data, so it is
    // replaced by the plain number.
    dict.remove("Length");
    dict.items.push_back(Value::name("/Length"));
    dict.items.push_back(Value::token(QByteArray::number(data.size())));
    // Must be taken before anything of the object is put out.
    xref_[size_t(n)] = {1, quint64(written_), 0};
    QByteArray head = QByteArray::number(n) + " 0 obj\n";
    put(head, dict, canon_);
    head += "\nstream\n";
    putOut(head);
    putOut(data);
    putOut(QByteArrayLiteral("\nendstream\nendobj\n"));
}

void Compactor::emitCompressed(int n, QByteArray bytes)
{
    pending_.emplace_back(n, std::move(bytes));
    // Full at 200 objects; the last, shorter stream is flushed by write().
    if (pending_.size() >= 200)
        flushObjectStream();
}

void Compactor::flushObjectStream()
{
    if (pending_.empty())
        return;
    // The stream needs its number first, because the rows of the objects in it refer to it.
    const int stream = newObject();
    QByteArray offsets, bodies;
    for (size_t i = 0; i < pending_.size(); ++i) {
        // The stream opens with pairs of object number and offset, counted from /First. When
        // object 12 takes 86 bytes and object 15 follows, the pairs are "12 0 15 87 ", the line
        // end making the 87.
        offsets += QByteArray::number(pending_[i].first) + ' ' + QByteArray::number(bodies.size()) + ' ';
        bodies += pending_[i].second;
        bodies += '\n';
        xref_[size_t(pending_[i].first)] = {2, quint64(stream), quint16(i)};
    }
    Value dict;
    dict.kind = Value::Dict;
    dict.items = {Value::name("/Type"),   Value::name("/ObjStm"),
                  Value::name("/N"),      Value::token(QByteArray::number(qsizetype(pending_.size()))),
                  Value::name("/First"),  Value::token(QByteArray::number(offsets.size())),
                  Value::name("/Filter"), Value::name("/FlateDecode")};
    pending_.clear();
    emitStreamObject(stream, std::move(dict), deflate(offsets + bodies));
}

bool Compactor::write()
{
    // Room for the forms and object streams to come as well.
    xref_.reserve(objects_.size() + objects_.size() / 64 + forms_.size() * 2 + 64);
    // Source objects keep their numbers. Those that are dropped keep an empty row, which marks
    // them free.
    xref_.resize(objects_.size());
    // Object streams are of PDF 1.5; a newer file keeps its version.
    const QByteArray head = readAt(0, 8);
    // "%PDF-1.4" becomes "%PDF-1.5", while "%PDF-1.7" stays.
    putOut(head.size() == 8 && head[7] > '5' && head[7] <= '9' ? head : QByteArrayLiteral("%PDF-1.5"));
    // A comment line of bytes above 127 tells other programs that the file is binary.
    putOut(QByteArrayLiteral("\n%\xe2\xe3\xcf\xd3\n"));
    // The contents that are rewritten come in the file in the order of
    // contents_, and the reader reads them ahead in that order.
    auto isContent = [this](int n) {
        const ObjectRecord& r = objects_[size_t(n)];
        return !r.dropped && r.contentOfPage >= 0 && pages_[size_t(r.contentOfPage)].eligible;
    };
    ContentReader reader(src_.fileName(), contents_);
    for (int n : fileOrder_) {
        const ObjectRecord& r = objects_[size_t(n)];
        if (r.dropped || r.pageResources)
            continue;
        if (r.big) {
            QByteArray value;
            // The quick way for long lists; when a reference has changed, the object is parsed and
            // serialized below.
            if (bigObjectAsItIs(n, value)) {
                emitCompressed(n, std::move(value));
                continue;
            }
        }
        Value v;
        QByteArray bytes;
        qint64 dataOffset = 0, dataLength = 0;
        // A stream is read whole here, as its data is copied out of `bytes`.
        if (!readObject(n, r.stream, v, bytes, dataOffset, dataLength))
            return false;
        if (!r.stream) {
            emitCompressed(n, serialized(v, canon_));
            continue;
        }
        QByteArray data = bytes.mid(dataOffset - r.start(), dataLength);
        QByteArray rewritten;
        // Takes one item for each content object, in step with contents_. If it cannot be read,
        // the source's data is copied with its own filter.
        const QByteArray* content = isContent(n) ? reader.next() : nullptr;
        if (content && walkContent(*content, pages_[size_t(r.contentOfPage)], &rewritten)) {
            data = deflate(rewritten);
            // The new data is compressed here whatever the source used, so the filter has to say
            // so.
            v.remove("Filter");
            v.items.push_back(Value::name("/Filter"));
            v.items.push_back(Value::name("/FlateDecode"));
        }
        emitStreamObject(n, std::move(v), data);
        if (writeFailed_)
            return false;
    }
    // The pages' resources, now with the forms they place.
    for (int n : fileOrder_) {
        const ObjectRecord& r = objects_[size_t(n)];
        if (r.dropped || !r.pageResources)
            continue;
        Value v;
        QByteArray bytes;
        qint64 dataOffset = 0, dataLength = 0;
        if (!readObject(n, false, v, bytes, dataOffset, dataLength))
            return false;
        // Listed under the canonical resources object, which is the one that remains in the file.
        auto it = formsOfResources_.find(n);
        if (it != formsOfResources_.end()) {
            Value xobjects;
            xobjects.kind = Value::Dict;
            // The existing pictures are taken over into a dictionary inside these resources and
            // the forms are added to it. An XObject dictionary that is an object of its own is
            // left unchanged, as other resources may name it.
            if (const Value* old = v.get("XObject")) {
                if (old->kind == Value::Ref) {
                    QByteArray b;
                    if (!readObject(old->ref, false, xobjects, b, dataOffset, dataLength)
                        || xobjects.kind != Value::Dict)
                        return false;
                } else {
                    xobjects = *old;
                }
                v.remove("XObject");
            }
            for (int form : it->second) {
                xobjects.items.push_back(Value::name("/Fm" + QByteArray::number(form)));
                xobjects.items.push_back(Value::reference(form));
            }
            v.items.push_back(Value::name("/XObject"));
            v.items.push_back(std::move(xobjects));
        }
        emitCompressed(n, serialized(v, canon_));
    }
    // Must come before the table is made: the last pending objects have no rows until then, and
    // the stream itself needs one.
    flushObjectStream();
    // The cross-reference stream.
    const int xrefObject = newObject();
    // The table's own row is packed into the table, so nothing may be put out between here and its
    // emitStreamObject() call.
    const qint64 xrefAt = written_;
    xref_[size_t(xrefObject)] = {1, quint64(xrefAt), 0};
    // The offsets written are not above xrefAt, so below 4 GB four bytes hold them. A row is then
    // 1 + 4 + 2 = 7 bytes: offset 0x12345 of type 1 gives 01 00 01 23 45 00 00.
    const int width = xrefAt < (qint64(1) << 32) ? 4 : 8;
    // A row for every object: compressed as they are made, a piece at a time.
    z_stream z{};
    QByteArray rows, packed;
    bool zipped = deflateInit(&z, 6) == Z_OK;
    auto pack = [&](int flush) {
        z.next_in = reinterpret_cast<Bytef*>(rows.data());
        z.avail_in = uInt(rows.size());
        int rc = Z_OK;
        // Grows the output by 64 KB and cuts it back to what was used, until the input is consumed
        // and, when finishing, until zlib reports the end of the stream.
        do {
            const qsizetype before = packed.size();
            packed.resize(before + (1 << 16));
            z.next_out = reinterpret_cast<Bytef*>(packed.data() + before);
            z.avail_out = 1 << 16;
            // The leading colons choose zlib's function, not the deflate() that packs byte arrays
            // elsewhere here.
            rc = ::deflate(&z, flush);
            packed.resize(before + (1 << 16) - qsizetype(z.avail_out));
        } while (rc == Z_OK && (z.avail_in > 0 || z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END)));
        // Z_BUF_ERROR only says that there was nothing left to do, which happens when the round
        // before filled the output exactly.
        zipped = zipped && (rc == Z_OK || rc == Z_STREAM_END || rc == Z_BUF_ERROR);
        rows.clear();
    };
    for (size_t n = 0; n < xref_.size(); ++n) {
        // Row 0 is the head of the free list, with generation 65535 as the format has it.
        const Entry e = n == 0 ? Entry{0, 0, 65535} : xref_[n];
        rows += char(e.type);
        for (int k = width - 1; k >= 0; --k)
            rows += char((e.field >> (8 * k)) & 0xff);
        rows += char(e.index >> 8);
        rows += char(e.index & 0xff);
        if (rows.size() >= (1 << 16) && zipped)
            pack(Z_NO_FLUSH);
    }
    if (zipped)
        pack(Z_FINISH);
    deflateEnd(&z);
    if (!zipped)
        return false;
    Value dict;
    dict.kind = Value::Dict;
    // /Size is one more than the highest number. It includes this stream, which got its number
    // before the rows were made.
    dict.items = {Value::name("/Type"), Value::name("/XRef"), Value::name("/Size"),
                  Value::token(QByteArray::number(qsizetype(xref_.size())))};
    Value w;
    w.kind = Value::Array;
    w.items = {Value::token("1"), Value::token(QByteArray::number(width)), Value::token("2")};
    dict.items.push_back(Value::name("/W"));
    dict.items.push_back(std::move(w));
    // Only these entries of the old trailer are carried over; the others described the old table.
    for (const char* key : {"Root", "Info", "ID"}) {
        if (const Value* v = trailer_.get(key)) {
            dict.items.push_back(Value::name(QByteArray("/") + key));
            dict.items.push_back(*v);
        }
    }
    dict.items.push_back(Value::name("/Filter"));
    dict.items.push_back(Value::name("/FlateDecode"));
    emitStreamObject(xrefObject, std::move(dict), packed);
    putOut("startxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n");
    // What is left in the buffer goes out last, so a failure here still counts.
    if (!buffer_.isEmpty())
        writeFailed_ = writeFailed_ || out_.write(buffer_) != buffer_.size();
    buffer_.clear();
    return !writeFailed_;
}

} // namespace

// False may come after part of the output was written, so the caller has to discard what is in
// `out`. `result` may be null and is set only on success.
bool writeCompactPdf(const QString& sourcePath, QIODevice& out, PdfCompaction* result)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    PdfCompaction r;
    r.bytesIn = source.size();
    {
        Compactor c(source, out);
        // study() writes nothing, so when it refuses, the copy below still starts at the beginning
        // of the output.
        if (c.study()) {
            if (!c.write())
                return false;
            r.compacted = true;
            r.bytesOut = c.written();
            r.forms = c.forms();
        }
    }
    if (!r.compacted) {
        // study() has moved the read position.
        if (!source.seek(0))
            return false;
        while (!source.atEnd()) {
            const QByteArray piece = source.read(1 << 20);
            if (piece.isEmpty() || out.write(piece) != piece.size())
                return false;
            r.bytesOut += piece.size();
        }
    }
    if (result)
        *result = r;
    return true;
}

} // namespace ramidoku
