// Excel 97–2003 (.xls): a compound file, read by libgsf, holding the workbook
// stream, a run of BIFF8 records. The stream's globals give the sheets (with
// their hidden state), the shared strings (with the readings Excel keeps
// beside typed names), the number formats and the cell styles; each sheet's
// records its cells.
//
// The records are read here rather than through freexl: freexl 1.0.6 trusts
// the lengths and counts a file gives. The fuzz target found it reading past
// its buffer for a format record whose length lies, taking 600 MB for an 8 KB
// file, and leaking on every damaged file; nor does it pass on a cell's
// number format, a formula's result, a sheet's hidden state or the readings.
// Every length here is checked against the record it is read from.
#include "workbook/number_format.h"
#include "workbook/workbook_parts.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>

#include <cstring>

namespace ramidoku::workbook {
namespace {

struct GObjectUnref {
    void operator()(gpointer p) const { g_object_unref(p); }
};
template <typename T> using GsfPtr = std::unique_ptr<T, GObjectUnref>;

void quietLog(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// The bytes of one stream of the compound file, or nothing.
std::optional<QByteArray> oleStream(GsfInfile* ole, const char* name)
{
    GsfPtr<GsfInput> stream(gsf_infile_child_by_name(ole, name));
    if (!stream)
        return std::nullopt;
    const gsf_off_t size = gsf_input_size(stream.get());
    if (size < 0 || size > kMaxPartBytes)
        refuseDamaged(QStringLiteral("「%1」の大きさが読めません").arg(QString::fromLatin1(name)));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (size > 0 && !gsf_input_read(stream.get(), size_t(size), reinterpret_cast<guint8*>(out.data())))
        refuseDamaged(QStringLiteral("「%1」が読めません").arg(QString::fromLatin1(name)));
    return out;
}

quint16 u16(const QByteArray& b, qsizetype at)
{
    return at >= 0 && at + 2 <= b.size() ? quint16(uchar(b[at]) | uchar(b[at + 1]) << 8) : 0;
}

quint32 u32(const QByteArray& b, qsizetype at) { return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16; }

double littleDouble(const QByteArray& b, qsizetype at)
{
    const quint64 bits = quint64(u32(b, at)) | quint64(u32(b, at + 4)) << 32;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// An RK number: a 30-bit integer or the top of a double, perhaps in hundredths.
double rkValue(quint32 rk)
{
    double v;
    if (rk & 2) {
        v = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 1) ? v / 100 : v;
}

struct Record {
    quint16 id;
    QByteArray body;
};

// The records of the stream from `at` on, up to and with the EOF that ends
// the substream; a record cut short by the stream's end is the end.
QList<Record> records(const QByteArray& s, qsizetype at)
{
    QList<Record> out;
    while (at >= 0 && at + 4 <= s.size()) {
        const quint16 id = u16(s, at), length = u16(s, at + 2);
        if (at + 4 + length > s.size())
            break;
        out.append({id, s.mid(at + 4, length)});
        at += 4 + length;
        if (id == 0x000A)
            break;
    }
    return out;
}

// A string whose characters may go on in the records after its own
// (CONTINUE), each part starting with its own flags byte.
class ContinuedReader {
public:
    explicit ContinuedReader(QList<QByteArray> parts) : parts_(std::move(parts)) {}
    bool atEnd() const { return part_ >= parts_.size(); }
    uchar byte()
    {
        next();
        if (atEnd())
            throw Refusal{};
        return uchar(parts_[part_][at_++]);
    }
    quint16 word() { return quint16(byte() | byte() << 8); }
    quint32 dword() { return quint32(word()) | quint32(word()) << 16; }
    void skip(quint64 n)
    {
        while (n > 0) {
            next();
            if (atEnd())
                throw Refusal{};
            const qsizetype step = qsizetype(std::min<quint64>(n, quint64(parts_[part_].size() - at_)));
            at_ += step;
            n -= quint64(step);
        }
    }
    QString characters(qsizetype count, bool wide)
    {
        QString out;
        while (count > 0) {
            if (at_ >= parts_.value(part_).size()) {
                // The characters go on in the next record, after its flags byte.
                ++part_;
                at_ = 0;
                if (atEnd())
                    throw Refusal{};
                wide = byte() & 1;
            }
            const qsizetype left = parts_[part_].size() - at_;
            const qsizetype take = std::min<qsizetype>(count, wide ? left / 2 : left);
            if (take == 0)
                throw Refusal{};
            for (qsizetype k = 0; k < take; ++k) {
                out += wide ? QChar(u16(parts_[part_], at_)) : QChar(uchar(parts_[part_][at_]));
                at_ += wide ? 2 : 1;
            }
            count -= take;
        }
        return out;
    }

private:
    void next()
    {
        while (part_ < parts_.size() && at_ >= parts_[part_].size()) {
            ++part_;
            at_ = 0;
        }
    }
    QList<QByteArray> parts_;
    qsizetype part_ = 0;
    qsizetype at_ = 0;
};

// The reading of a string from its phonetic block (ExtRst): the reading text
// and the runs saying which characters of the string each part reads.
QString readingOf(const QString& text, const QByteArray& ext)
{
    // reserved, size, font and type, then the runs' count, the reading's length and the reading.
    if (ext.size() < 14)
        return QString();
    const quint16 runCount = u16(ext, 8);
    const quint16 length = u16(ext, 12);
    if (14 + qsizetype(length) * 2 + qsizetype(runCount) * 6 > ext.size() || length == 0)
        return QString();
    QString phonetic;
    for (qsizetype k = 0; k < length; ++k)
        phonetic += QChar(u16(ext, 14 + k * 2));
    struct Run {
        qsizetype first, base, baseLength;
    };
    QList<Run> runs;
    for (qsizetype k = 0; k < runCount; ++k) {
        const qsizetype r = 14 + qsizetype(length) * 2 + k * 6;
        runs.append({u16(ext, r), u16(ext, r + 2), u16(ext, r + 4)});
    }
    if (runs.isEmpty())
        return QString();
    QString reading;
    qsizetype at = 0;
    for (qsizetype k = 0; k < runs.size(); ++k) {
        const Run& r = runs[k];
        const qsizetype end = k + 1 < runs.size() ? runs[k + 1].first : phonetic.size();
        if (r.base < at || r.base + r.baseLength > text.size() || r.first > end || end > phonetic.size())
            return QString(); // runs that do not read the string: no reading Excel would show
        reading += QStringView(text).mid(at, r.base - at);
        reading += QStringView(phonetic).mid(r.first, end - r.first);
        at = r.base + r.baseLength;
    }
    return reading + text.mid(at);
}

// The shared strings of the SST record and the CONTINUE records after it.
QList<Cell> sharedStrings(const QList<QByteArray>& parts, qint64 streamSize)
{
    QList<Cell> out;
    if (parts.isEmpty() || parts.first().size() < 8)
        return out;
    const quint32 unique = u32(parts.first(), 4);
    // Each string takes three bytes at least.
    if (unique > quint64(streamSize) / 3)
        refuseDamaged(QStringLiteral("文字列の数が壊れています"));
    QList<QByteArray> rest = parts;
    rest.first() = rest.first().mid(8);
    ContinuedReader in(rest);
    try {
        for (quint32 k = 0; k < unique; ++k) {
            const quint16 chars = in.word();
            const uchar flags = in.byte();
            const quint16 richRuns = (flags & 8) ? in.word() : 0;
            const quint32 extSize = (flags & 4) ? in.dword() : 0;
            Cell cell;
            cell.text = in.characters(chars, flags & 1);
            in.skip(quint64(richRuns) * 4);
            if (extSize > 0) {
                if (extSize > quint64(streamSize))
                    refuseDamaged(QStringLiteral("文字列のふりがなが壊れています"));
                QByteArray ext;
                for (quint32 b = 0; b < extSize; ++b)
                    ext.append(char(in.byte()));
                cell.reading = readingOf(cell.text, ext);
            }
            cell.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            cell.text.replace(u'\r', u'\n');
            out.append(cell);
        }
    } catch (const Refusal& r) {
        if (!r.message.isEmpty())
            throw;
        refuseDamaged(QStringLiteral("共有文字列が途中で終わっています"));
    }
    return out;
}

// A BIFF8 string of `chars` characters at `at` of one record: a flags byte,
// then bytes or UTF-16; nothing when it runs past the record.
std::optional<QString> recordString(const QByteArray& b, qsizetype at, qsizetype chars)
{
    if (at >= b.size())
        return std::nullopt;
    const bool wide = uchar(b[at]) & 1;
    ++at;
    if (at + chars * (wide ? 2 : 1) > b.size())
        return std::nullopt;
    QString out;
    for (qsizetype i = 0; i < chars; ++i)
        out += wide ? QChar(u16(b, at + i * 2)) : QChar(uchar(b[at + i]));
    return out;
}

struct BiffSheet {
    SheetName name;
    quint32 offset = 0;
};

struct Globals {
    bool encrypted = false;
    bool biff8 = false;
    bool date1904 = false;
    QList<BiffSheet> sheets;
    QHash<int, QString> formats; // format id → code
    QList<int> cellStyles; // cell style → format id
    QList<Cell> strings;
};

Globals globals(const QByteArray& s)
{
    Globals g;
    const QList<Record> all = records(s, 0);
    if (all.isEmpty() || all.first().id != 0x0809)
        refuseDamaged(QStringLiteral("ブックの先頭が読めません"));
    g.biff8 = u16(all.first().body, 0) == 0x0600;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Record& r = all[i];
        switch (r.id) {
        case 0x002F:
            g.encrypted = true;
            break; // FILEPASS
        case 0x0022:
            g.date1904 = u16(r.body, 0) != 0;
            break; // DATEMODE
        case 0x0085: // BOUNDSHEET
            if (r.body.size() >= 8 && uchar(r.body[5]) == 0) { // a worksheet, not a chart
                const std::optional<QString> name = recordString(r.body, 7, uchar(r.body[6]));
                if (!name)
                    refuseDamaged(QStringLiteral("シートの名前が読めません"));
                g.sheets.append({{*name, (uchar(r.body[4]) & 3) != 0}, u32(r.body, 0)});
            }
            break;
        case 0x041E: // FORMAT
            if (const std::optional<QString> code = recordString(r.body, 4, u16(r.body, 2)))
                g.formats.insert(u16(r.body, 0), *code);
            break;
        case 0x00E0:
            g.cellStyles.append(u16(r.body, 2));
            break; // XF
        case 0x00FC: { // SST, and its CONTINUE records
            QList<QByteArray> parts{r.body};
            while (i + 1 < all.size() && all[i + 1].id == 0x003C)
                parts.append(all[++i].body);
            g.strings = sharedStrings(parts, s.size());
            break;
        }
        default:
            break;
        }
    }
    return g;
}

} // namespace

Workbook readXls(const QByteArray& bytes, const QString& choice)
{
    // libgsf tells of a damaged file on the error stream (some of it without
    // a log domain); here the refusal says it once, in the program's words.
    static const bool quiet = [] {
        for (const char* domain : {"libgsf", "libgsf:msole", "GLib-GObject", static_cast<const char*>(nullptr)})
            g_log_set_handler(domain,
                              GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE
                                             | G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG),
                              quietLog, nullptr);
        return true;
    }();
    Q_UNUSED(quiet);

    GsfPtr<GsfInput> input(
        gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.constData()), bytes.size(), FALSE));
    GError* error = nullptr;
    GsfPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &error));
    if (error)
        g_error_free(error);
    if (!ole)
        refuseDamaged(QStringLiteral("OLE の複合ファイルとして読めません"));
    {
        GsfPtr<GsfInput> encrypted(gsf_infile_child_by_name(ole.get(), "EncryptedPackage"));
        if (encrypted)
            refusePassword(QStringLiteral("Excel でパスワードを外して保存し直して下さい。"));
    }
    std::optional<QByteArray> stream = oleStream(ole.get(), "Workbook");
    if (!stream)
        stream = oleStream(ole.get(), "Book");
    if (!stream)
        refuse(
            QStringLiteral("表計算のブック（.xlsx、.ods、.xls）ではありません（Word などの別の種類のファイルです）。"));

    // FILEPASS comes before anything else that matters; an encrypted stream's
    // other records are noise.
    for (const Record& r : records(*stream, 0))
        if (r.id == 0x002F)
            refusePassword(QStringLiteral("Excel でパスワードを外して保存し直して下さい。"));
    const Globals g = globals(*stream);
    // Excel 97 and later write BIFF8; the older forms are not read.
    if (!g.biff8)
        refuse(QStringLiteral(
            "Excel 95 以前の形式のブックは読めません。Excel 97–2003 か .xlsx の形式で保存し直して下さい。"));

    Workbook book;
    book.format = Format::Xls;
    for (const BiffSheet& s : g.sheets)
        book.sheets.append(s.name);
    const qsizetype chosen = chooseSheet(book.sheets, choice);
    book.sheet.name = book.sheets[chosen].name;
    book.sheet.hidden = book.sheets[chosen].hidden;

    auto formatOf = [&](quint16 style) {
        const int id = g.cellStyles.value(style, 0);
        return g.formats.contains(id) ? g.formats.value(id) : builtInFormatCode(id);
    };
    SheetBuilder rows(book.sheet.name);
    auto number = [&](quint16 row, quint16 column, quint16 style, double value) {
        rows.put(row, column, {formatNumber(value, formatOf(style), g.date1904), {}});
    };
    const QList<Record> sheet = records(*stream, g.sheets[chosen].offset);
    if (sheet.isEmpty() || sheet.first().id != 0x0809)
        refuseDamaged(QStringLiteral("シート「%1」が見つかりません").arg(book.sheet.name));
    qint64 formulaAwaitingText = -1; // row << 16 | column of a formula whose text comes next
    for (const Record& r : sheet) {
        const QByteArray& b = r.body;
        const quint16 row = u16(b, 0), column = u16(b, 2), style = u16(b, 4);
        switch (r.id) {
        case 0x00FD: // LABELSST
            if (b.size() >= 10) {
                const quint32 index = u32(b, 6);
                if (index >= quint32(g.strings.size()))
                    refuseDamaged(QStringLiteral("%1: 共有文字列 %2 がありません")
                                      .arg(sheetPlace(book.sheet.name, row))
                                      .arg(index));
                rows.put(row, column, g.strings[index]);
            }
            break;
        case 0x0204: // LABEL
            if (b.size() >= 9) {
                const std::optional<QString> text = recordString(b, 8, u16(b, 6));
                if (!text)
                    refuseDamaged(QStringLiteral("%1の文字列が壊れています").arg(sheetPlace(book.sheet.name, row)));
                QString t = *text;
                t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                rows.put(row, column, {t.replace(u'\r', u'\n'), {}});
            }
            break;
        case 0x0203: // NUMBER
            if (b.size() >= 14)
                number(row, column, style, littleDouble(b, 6));
            break;
        case 0x027E: // RK
            if (b.size() >= 10)
                number(row, column, style, rkValue(u32(b, 6)));
            break;
        case 0x00BD: // MULRK: (style, RK) pairs from the first column on
            for (qsizetype k = 0; 4 + k * 6 + 6 <= b.size(); ++k)
                number(row, quint16(column + k), u16(b, 4 + k * 6), rkValue(u32(b, 4 + k * 6 + 2)));
            break;
        case 0x0205: // BOOLERR
            if (b.size() >= 8) {
                static const QHash<int, QString> errors{
                    {0x00, QStringLiteral("#NULL!")},  {0x07, QStringLiteral("#DIV/0!")},
                    {0x0F, QStringLiteral("#VALUE!")}, {0x17, QStringLiteral("#REF!")},
                    {0x1D, QStringLiteral("#NAME?")},  {0x24, QStringLiteral("#NUM!")},
                    {0x2A, QStringLiteral("#N/A")}};
                const uchar v = uchar(b[6]);
                rows.put(row, column,
                         {uchar(b[7]) ? errors.value(v, QStringLiteral("#N/A"))
                                      : (v ? QStringLiteral("TRUE") : QStringLiteral("FALSE")),
                          {}});
            }
            break;
        case 0x0006: // FORMULA: the result the file keeps
            if (b.size() >= 14) {
                if (u16(b, 12) != 0xFFFF) {
                    number(row, column, style, littleDouble(b, 6));
                } else if (uchar(b[6]) == 0) {
                    formulaAwaitingText = qint64(row) << 16 | column;
                } else if (uchar(b[6]) == 1) {
                    rows.put(row, column, {uchar(b[8]) ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), {}});
                } else if (uchar(b[6]) == 2) {
                    rows.put(row, column, {QStringLiteral("#N/A"), {}});
                }
            }
            break;
        case 0x0207: // STRING: the text of the formula before
            if (formulaAwaitingText >= 0) {
                if (const std::optional<QString> text = recordString(b, 2, u16(b, 0)))
                    rows.put(formulaAwaitingText >> 16, formulaAwaitingText & 0xFFFF, {*text, {}});
                formulaAwaitingText = -1;
            }
            break;
        default:
            break;
        }
    }
    book.sheet.rows = rows.takeRows();
    return book;
}

} // namespace ramidoku::workbook
