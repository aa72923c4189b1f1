// Excel 97–2003 (.xls): freexl reads the cells (texts, numbers, and dates it
// recognises), but it keeps neither a sheet's hidden state nor a cell's number
// format, and a date comes out as 2025-01-03 whatever the sheet shows. So the
// workbook stream, taken from the compound file by libgsf, is walked once more
// for those records alone: each sheet's state, the formats, the cell styles,
// and the style of every numeric cell.
#include "workbook/number_format.h"
#include "workbook/workbook_parts.h"

#include <QDate>
#include <QTemporaryFile>
#include <QTime>

#include <freexl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include <cstring>

namespace ramidoku::workbook {
namespace {

struct GObjectUnref {
    void operator()(gpointer p) const { g_object_unref(p); }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, GObjectUnref>;

void quietLog(const gchar*, GLogLevelFlags, const gchar*, gpointer)
{
}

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
    return at + 2 <= b.size() ? quint16(uchar(b[at]) | uchar(b[at + 1]) << 8) : 0;
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16;
}

// A BIFF8 string of `chars` characters at `at`: a flags byte, then bytes or UTF-16.
QString biffString(const QByteArray& b, qsizetype at, qsizetype chars)
{
    if (at >= b.size())
        return QString();
    const bool wide = uchar(b[at]) & 1;
    ++at;
    QString out;
    for (qsizetype i = 0; i < chars && at < b.size(); ++i) {
        if (wide) {
            out += QChar(u16(b, at));
            at += 2;
        } else {
            out += QChar(uchar(b[at]));
            ++at;
        }
    }
    return out;
}

struct BiffSheet {
    SheetName name;
    quint32 offset = 0;
};

// What the workbook stream says that freexl does not pass on.
struct BiffFacts {
    bool encrypted = false;
    bool date1904 = false;
    bool biff8 = false;
    QList<BiffSheet> sheets;
    QHash<int, QString> formats;  // format id → code
    QList<int> cellStyles;        // cell style → format id
    quint32 uniqueStrings = 0;    // what the shared string table says it holds
};

BiffFacts workbookFacts(const QByteArray& s)
{
    BiffFacts f;
    qsizetype at = 0;
    bool first = true;
    while (at + 4 <= s.size()) {
        const quint16 id = u16(s, at), length = u16(s, at + 2);
        const QByteArray body = s.mid(at + 4, length);
        at += 4 + length;
        if (first) {
            f.biff8 = id == 0x0809 && u16(body, 0) == 0x0600;
            first = false;
        }
        switch (id) {
        case 0x002F: f.encrypted = true; break;       // FILEPASS
        case 0x0022: f.date1904 = u16(body, 0) != 0; break;  // DATEMODE
        case 0x0085:                                   // BOUNDSHEET
            if (f.biff8 && body.size() >= 8 && uchar(body[5]) == 0)  // a worksheet, not a chart
                f.sheets.append({{biffString(body, 7, uchar(body[6])), (uchar(body[4]) & 3) != 0}, u32(body, 0)});
            break;
        case 0x041E:                                   // FORMAT
            if (f.biff8 && body.size() >= 5)
                f.formats.insert(u16(body, 0), biffString(body, 4, u16(body, 2)));
            break;
        case 0x00E0:                                   // XF
            if (f.biff8)
                f.cellStyles.append(u16(body, 2));
            break;
        case 0x00FC:                                   // SST
            f.uniqueStrings = u32(body, 4);
            break;
        case 0x000A:                                   // EOF of the globals
            return f;
        default: break;
        }
    }
    return f;
}

// A formula's result as the file keeps it (freexl passes formulas over).
struct FormulaResult {
    bool number = false;
    double value = 0;
    QString text;
};

double littleDouble(const QByteArray& b, qsizetype at)
{
    quint64 bits = quint64(u32(b, at)) | quint64(u32(b, at + 4)) << 32;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// The style of every numeric cell of the sheet whose BOF is at `offset`, and
// the kept result of every formula.
struct SheetRecords {
    QHash<quint32, quint16> styles;
    QHash<quint32, FormulaResult> formulas;
};

quint32 cellKey(quint32 row, quint32 column)
{
    return row << 8 | (column & 0xFF);
}

SheetRecords sheetRecords(const QByteArray& s, quint32 offset)
{
    SheetRecords out;
    qsizetype at = offset;
    qint64 stringFor = -1;  // the formula whose text the next STRING record holds
    while (at + 4 <= s.size()) {
        const quint16 id = u16(s, at), length = u16(s, at + 2);
        const QByteArray body = s.mid(at + 4, length);
        at += 4 + length;
        if (id == 0x000A)
            break;
        if ((id == 0x0203 || id == 0x027E || id == 0x0006) && body.size() >= 6) {  // NUMBER, RK, FORMULA
            const quint32 key = cellKey(u16(body, 0), u16(body, 2));
            out.styles.insert(key, u16(body, 4));
            if (id == 0x0006 && body.size() >= 14) {
                FormulaResult r;
                if (u16(body, 12) != 0xFFFF) {
                    r.number = true;
                    r.value = littleDouble(body, 6);
                } else if (uchar(body[6]) == 0) {
                    stringFor = key;
                } else if (uchar(body[6]) == 1) {
                    r.text = uchar(body[8]) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                } else if (uchar(body[6]) == 2) {
                    static const QHash<int, QString> errors{{0x00, QStringLiteral("#NULL!")}, {0x07, QStringLiteral("#DIV/0!")},
                                                            {0x0F, QStringLiteral("#VALUE!")}, {0x17, QStringLiteral("#REF!")},
                                                            {0x1D, QStringLiteral("#NAME?")}, {0x24, QStringLiteral("#NUM!")},
                                                            {0x2A, QStringLiteral("#N/A")}};
                    r.text = errors.value(uchar(body[8]), QStringLiteral("#N/A"));
                }
                out.formulas.insert(key, r);
            }
        } else if (id == 0x0207 && stringFor >= 0 && body.size() >= 3) {  // STRING: a formula's text
            out.formulas[quint32(stringFor)].text = biffString(body, 2, u16(body, 0));
            stringFor = -1;
        } else if (id == 0x00BD && body.size() >= 6) {  // MULRK: a run of (style, RK) pairs
            const quint16 row = u16(body, 0), firstColumn = u16(body, 2);
            for (qsizetype k = 0; 4 + k * 6 + 6 <= body.size(); ++k)
                out.styles.insert(cellKey(row, firstColumn + quint32(k)), u16(body, 4 + k * 6));
        }
    }
    return out;
}

// Whether every string freexl copies out of a record fits inside the record:
// it copies as many characters as the record says it has.
bool stringsFit(const QByteArray& s)
{
    qsizetype at = 0;
    auto fits = [](const QByteArray& body, qsizetype lengthAt, int lengthBytes) {
        if (body.size() < lengthAt + lengthBytes + 1)
            return false;
        const qsizetype chars = lengthBytes == 1 ? uchar(body[lengthAt]) : u16(body, lengthAt);
        const bool wide = uchar(body[lengthAt + lengthBytes]) & 1;
        return lengthAt + lengthBytes + 1 + chars * (wide ? 2 : 1) <= body.size();
    };
    while (at + 4 <= s.size()) {
        const quint16 id = u16(s, at), length = u16(s, at + 2);
        const QByteArray body = s.mid(at + 4, length);
        at += 4 + length;
        if ((id == 0x041E && !fits(body, 2, 2))     // FORMAT
            || (id == 0x0085 && !fits(body, 6, 1))  // BOUNDSHEET
            || (id == 0x0204 && !fits(body, 6, 2))) // LABEL
            return false;
    }
    return true;
}

// Whether the sheet at `offset` claims no more rows and columns than a BIFF8
// sheet has: freexl makes room for all of them before reading a cell.
bool dimensionsFit(const QByteArray& s, quint32 offset)
{
    qsizetype at = offset;
    while (at + 4 <= s.size()) {
        const quint16 id = u16(s, at), length = u16(s, at + 2);
        const QByteArray body = s.mid(at + 4, length);
        at += 4 + length;
        if (id == 0x000A)
            break;
        if (id == 0x0200)  // DIMENSION: first and last-plus-one row (32 bits), column (16 bits)
            return u32(body, 4) <= 65536 && u16(body, 10) <= 256 && u32(body, 0) <= u32(body, 4);
    }
    return true;
}

// The workbook stream alone in a compound file libgsf writes. freexl reads
// the container of a file without doubting it (a root entry that claims 4 GB
// is 4 GB of memory; a broken sector chain is read past its end), so it is
// only ever given a container that libgsf read and wrote again.
QByteArray soundCompoundFile(const QByteArray& workbookStream)
{
    GsfPtr<GsfOutput> sink(gsf_output_memory_new());
    GsfPtr<GsfOutfile> ole(gsf_outfile_msole_new(sink.get()));
    if (!ole)
        refuse(QStringLiteral("ブックを読む準備ができません。"));
    {
        GsfPtr<GsfOutput> stream(gsf_outfile_new_child(ole.get(), "Workbook", FALSE));
        if (!stream || !gsf_output_write(stream.get(), size_t(workbookStream.size()),
                                         reinterpret_cast<const guint8*>(workbookStream.constData()))
            || !gsf_output_close(stream.get()))
            refuse(QStringLiteral("ブックを読む準備ができません。"));
    }
    gsf_output_close(GSF_OUTPUT(ole.get()));
    auto* memory = GSF_OUTPUT_MEMORY(sink.get());
    return QByteArray(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(memory)), qsizetype(gsf_output_size(sink.get())));
}

// freexl's date, date-time or time as Excel's serial day count.
double serialOf(const QString& text, int type)
{
    double serial = 0;
    QString timePart;
    if (type == FREEXL_CELL_TIME) {
        timePart = text;
    } else {
        const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            return -1;
        qint64 days = QDate(1899, 12, 30).daysTo(date);
        if (days < 61)
            days -= 1;  // before Excel's 1900-02-29
        serial = double(days);
        timePart = text.mid(11);
    }
    if (!timePart.isEmpty()) {
        const QTime t = QTime::fromString(timePart.left(8), QStringLiteral("HH:mm:ss"));
        if (t.isValid())
            serial += t.msecsSinceStartOfDay() / 86400000.0;
    }
    return serial;
}

struct FreexlHandle {
    const void* handle = nullptr;
    ~FreexlHandle()
    {
        if (handle)
            freexl_close(handle);
    }
};

} // namespace

Workbook readXls(const QByteArray& bytes, const QString& choice)
{
    static const bool quiet = [] {
        for (const char* domain : {"libgsf", "libgsf:msole", "GLib-GObject", "GLib"})
            g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_MASK), quietLog, nullptr);
        return true;
    }();
    Q_UNUSED(quiet);

    GsfPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.constData()), bytes.size(), FALSE));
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
        refuse(QStringLiteral("表計算のブック（.xlsx、.ods、.xls）ではありません（Word などの別の種類のファイルです）。"));
    const BiffFacts facts = workbookFacts(*stream);
    if (facts.encrypted)
        refusePassword(QStringLiteral("Excel でパスワードを外して保存し直して下さい。"));
    // Excel 97 and later write BIFF8; the older forms are not read (nor would
    // their strings be checked below).
    if (!facts.biff8)
        refuse(QStringLiteral("Excel 95 以前の形式のブックは読めません。Excel 97–2003 か .xlsx の形式で保存し直して下さい。"));
    // freexl believes the counts it is given; each string takes three bytes at least.
    if (facts.uniqueStrings > quint64(stream->size()) / 3)
        refuseDamaged(QStringLiteral("文字列の数が壊れています"));
    if (!stringsFit(*stream))
        refuseDamaged(QStringLiteral("文字列がレコードからはみ出しています"));
    for (const BiffSheet& sheet : facts.sheets)
        if (!dimensionsFit(*stream, sheet.offset))
            refuseDamaged(QStringLiteral("シート「%1」の大きさが壊れています").arg(sheet.name.name));

    // freexl reads from a file only.
    const QByteArray sound = soundCompoundFile(*stream);
    QTemporaryFile file;
    if (!file.open() || file.write(sound) != sound.size() || !file.flush())
        refuse(QStringLiteral("ブックを一時フォルダーに写せません（%1）。").arg(file.errorString()));
    FreexlHandle xl;
    const int opened = freexl_open(QFile::encodeName(file.fileName()).constData(), &xl.handle);
    if (opened != FREEXL_OK) {
        if (opened == FREEXL_BIFF_WORKBOOK_NOT_FOUND)
            refuse(QStringLiteral("表計算のブック（.xlsx、.ods、.xls）ではありません（Word などの別の種類のファイルです）。"));
        refuseDamaged(QStringLiteral("Excel 97–2003 のブックとして読めません"));
    }
    unsigned int info = 0;
    if (freexl_get_info(xl.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info != FREEXL_BIFF_PLAIN)
        refusePassword(QStringLiteral("Excel でパスワードを外して保存し直して下さい。"));

    Workbook book;
    book.format = Format::Xls;
    unsigned int count = 0;
    freexl_get_info(xl.handle, FREEXL_BIFF_SHEET_COUNT, &count);
    QList<int> facts_of;  // freexl's sheet → the stream's BOUNDSHEET, by name
    for (unsigned int i = 0; i < count && i < 4096; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xl.handle, quint16(i), &name) != FREEXL_OK || !name)
            refuseDamaged(QStringLiteral("シートの名前が読めません"));
        SheetName sheet{QString::fromUtf8(name), false};
        int match = -1;
        for (qsizetype k = 0; k < facts.sheets.size() && match < 0; ++k)
            if (facts.sheets[k].name.name == sheet.name && !facts_of.contains(int(k)))
                match = int(k);
        if (match >= 0)
            sheet.hidden = facts.sheets[match].name.hidden;
        facts_of.append(match);
        book.sheets.append(sheet);
    }
    const qsizetype chosen = chooseSheet(book.sheets, choice);
    book.sheet.name = book.sheets[chosen].name;
    book.sheet.hidden = book.sheets[chosen].hidden;
    if (freexl_select_active_worksheet(xl.handle, quint16(chosen)) != FREEXL_OK)
        refuseDamaged(QStringLiteral("シート「%1」が読めません").arg(book.sheet.name));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(xl.handle, &rows, &columns) != FREEXL_OK)
        refuseDamaged(QStringLiteral("シート「%1」の大きさが読めません").arg(book.sheet.name));
    const SheetRecords records =
        facts_of[chosen] >= 0 ? sheetRecords(*stream, facts.sheets[facts_of[chosen]].offset) : SheetRecords();
    auto formatOf = [&](unsigned int row, unsigned int column) {
        const auto found = records.styles.constFind(cellKey(row, column));
        if (found == records.styles.cend())
            return QString();
        const int id = facts.cellStyles.value(*found, 0);
        return facts.formats.contains(id) ? facts.formats.value(id) : builtInFormatCode(id);
    };

    SheetBuilder sheet(book.sheet.name);
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned int c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(xl.handle, r, quint16(c), &value) != FREEXL_OK)
                refuseDamaged(QStringLiteral("%1 が読めません").arg(sheetPlace(book.sheet.name, r)));
            Cell cell;
            if (const auto formula = records.formulas.constFind(cellKey(r, c)); formula != records.formulas.cend()) {
                cell.text = formula->number ? formatNumber(formula->value, formatOf(r, c), facts.date1904) : formula->text;
                sheet.put(r, c, cell);
                continue;
            }
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell.text = formatNumber(double(value.value.int_value), formatOf(r, c), false);
                break;
            case FREEXL_CELL_DOUBLE:
                cell.text = formatNumber(value.value.double_value, formatOf(r, c), false);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell.text = QString::fromUtf8(value.value.text_value);
                cell.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                cell.text.replace(u'\r', u'\n');
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: {
                const QString text = QString::fromUtf8(value.value.text_value);
                const double serial = serialOf(text, value.type);
                QString code = formatOf(r, c);
                if (code.isEmpty() || !isDateFormat(code))
                    code = builtInFormatCode(value.type == FREEXL_CELL_DATE ? 14 : value.type == FREEXL_CELL_TIME ? 21 : 22);
                cell.text = serial >= 0 ? formatNumber(serial, code, false) : text;
                break;
            }
            default: break;
            }
            sheet.put(r, c, cell);
        }
    }
    book.sheet.rows = sheet.takeRows();
    return book;
}

} // namespace ramidoku::workbook
