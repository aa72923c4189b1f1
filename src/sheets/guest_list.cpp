/*
 * Turns the bytes of a guest list into records that fill the numbered frames of a template.
 * readGuestList chooses between a workbook's sheet, handled by guestListOfSheet, and text, which
 * decodeGuestListText decodes and parseGuestList splits; either way a successful read gives a
 * GuestList whose rows and rowLines run in parallel. mapGuestColumns then ties frame numbers to
 * column indexes, mappingProblem compares them with the template, and guestRecords applies them
 * row by row. Since a mapping holds bare column indexes, it has to be used with the list it was
 * made from. Failures travel as text in the error fields, which callers look at before using the
 * rest.
 */
#include "sheets/guest_list.h"

#include "charcode/cp932.h"

#include <QStringDecoder>

#include <algorithm>

namespace ramidoku {
namespace {

// `why` goes in last, so a percent sign inside it is not taken for a place marker.
QString lineError(int line, const QString& why) { return QStringLiteral("名簿の %1 行目: %2").arg(line).arg(why); }

// Names that say a file is a workbook; its bytes must agree.
bool namedAsWorkbook(const QString& fileName)
{
    for (const char* ext : {".xlsx", ".xlsm", ".ods", ".xls"})
        if (fileName.endsWith(QLatin1String(ext), Qt::CaseInsensitive))
            return true;
    return false;
}

bool isQuantity(const QString& name)
{
    const QString n = name.trimmed();
    return n == QStringLiteral("数量") || n.compare(QStringLiteral("quantity"), Qt::CaseInsensitive) == 0;
}

bool isVoucher(const QString& name)
{
    const QString n = name.trimmed();
    return n == QStringLiteral("伝票番号") || n.compare(QStringLiteral("voucher"), Qt::CaseInsensitive) == 0;
}

// The first column whose trimmed name equals the trimmed `name`, or -1. Case counts here, unlike
// in isQuantity and isVoucher, and of two columns with the same name only the first can be
// reached.
int columnNamed(const QStringList& header, const QString& name)
{
    for (int i = 0; i < header.size(); ++i)
        if (header[i].trimmed() == name.trimmed())
            return i;
    return -1;
}

} // namespace

GuestListRead parseGuestList(const QString& text, bool tabs)
{
    // One pass over the characters with two states, inside quotes and outside. Separators and line
    // breaks end a field or a record only outside quotes; endField and endRecord move the finished
    // text on and reset what belongs to it.
    const QChar separator = tabs ? QChar(u'\t') : QChar(u',');
    GuestListRead result;
    GuestList list;
    QList<QStringList> records;
    QList<int> starts;
    QStringList fields;
    QString field;
    bool quoted = false; // inside quotes
    bool wasQuoted = false; // the field began with a quote
    int line = 1;
    int recordLine = 1;
    int quoteLine = 0;
    auto endField = [&] {
        fields.append(field);
        field.clear();
        wasQuoted = false;
    };
    // Only a record of one empty field is dropped here. A row such as ",," has three fields and
    // stays, so that guestRecords can count it as an empty row.
    auto endRecord = [&] {
        endField();
        // A row of nothing but empty fields is a blank line.
        if (!(fields.size() == 1 && fields[0].isEmpty())) {
            records.append(fields);
            starts.append(recordLine);
        }
        fields.clear();
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                // A doubled quote stands for one quote and does not end the field: "a""b" gives
                // a"b. The extra step of `i` keeps the second quote from being seen as the closing
                // one.
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // In a CR LF pair the CR is dropped and the LF is both counted and kept, so the
                // cell gets one line break and the line count goes up by one.
                if (c == u'\n')
                    ++line;
                // A line break inside quotes is kept as the spreadsheet's cell had it.
                if (!(c == u'\r' && i + 1 < n && text[i + 1] == u'\n'))
                    field += c == u'\r' ? QChar(u'\n') : c;
            }
            continue;
        }
        // A quote opens a quoted field only at the field's start; later it is an ordinary
        // character, so 5" tape keeps its quote. Text after a closing quote is added to the same
        // field: "ab"c gives abc.
        if (c == u'"' && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
            quoteLine = line;
        } else if (c == separator) {
            endField();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            endRecord();
            ++line;
            recordLine = line;
        } else {
            field += c;
        }
    }
    // A quote left open swallows the rest of the text, so the message names the line where it was
    // opened rather than the last one.
    if (quoted) {
        result.error = lineError(quoteLine, QStringLiteral("引用符 (\") が閉じられていません。"));
        return result;
    }
    // The last record may have no line break after it. When the text does end in a break, nothing
    // is pending and no extra record is made.
    if (!field.isEmpty() || !fields.isEmpty() || wasQuoted)
        endRecord();
    if (records.isEmpty()) {
        result.error = QStringLiteral("名簿に見出しの行がありません。");
        return result;
    }
    list.header = records.takeFirst();
    // Dropped together with the header, so that starts[r] remains the line of records[r].
    starts.removeFirst();
    for (qsizetype r = 0; r < records.size(); ++r) {
        QStringList& row = records[r];
        // Empty cells past the header's (a cleared row written as ",,,") are no fields.
        while (row.size() > list.header.size() && row.last().isEmpty())
            row.removeLast();
        // What is still too long has text beyond the header, for example from an unquoted comma
        // inside a cell. The whole list is refused, because the cells after that comma would land
        // in the wrong columns.
        if (row.size() > list.header.size()) {
            result.error
                = lineError(starts[r], QStringLiteral("見出しより項目が多くあります (%1 項目、見出しは %2 項目)。")
                                           .arg(row.size())
                                           .arg(list.header.size()));
            return result;
        }
        // Spreadsheets leave off the empty cells at the end of a row.
        while (row.size() < list.header.size())
            row.append(QString());
    }
    list.rows = records;
    list.rowLines = starts;
    result.list = list;
    return result;
}

namespace {

// Whether `bytes` follow the shape of Shift-JIS (code page 932): single bytes
// 00–7F and A1–DF, pairs of a lead 81–9F or E0–FC and a trail 40–7E or 80–FC.
// The line of the first byte that does not, or 0.
int firstNonSjisLine(const QByteArray& bytes)
{
    int line = 1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uchar(bytes[i]);
        if (b == '\n')
            ++line;
        if (b < 0x80 || (b >= 0xA1 && b <= 0xDF))
            continue;
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        // A lead byte at the very end has no trail; the 0 used for it lies outside both trail
        // ranges, so the file is refused at that line.
        const auto t = i + 1 < bytes.size() ? uchar(bytes[i + 1]) : 0;
        if (!lead || !((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC)))
            return line;
        // The trail byte is stepped over, since it may have a value that could not stand alone or
        // would count as a lead.
        ++i;
    }
    return 0;
}

// The lines that hold bytes that are not UTF-8, from 1.
QList<int> nonUtf8Lines(const QByteArray& bytes)
{
    QList<int> lines;
    int line = 0;
    // Splitting at line feeds cannot cut a character in two, as the bytes of a multi-byte UTF-8
    // character are all 0x80 or above.
    for (const QByteArray& l : bytes.split('\n')) {
        ++line;
        // A new stateless decoder for each line keeps an error in one line from marking the next,
        // and makes a character cut off at the line's end count as an error. The result has to be
        // turned into a QString before hasError is asked, because decode does its work only on
        // that conversion.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(l);
        if (utf8.hasError())
            lines.append(line);
    }
    return lines;
}

} // namespace

GuestListText decodeGuestListText(const QByteArray& bytes)
{
    GuestListText out;
    // The UTF-16 marks come before the test for zero bytes, which ordinary UTF-16 text would also
    // meet.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        out.text = cp932::decodeTextFile(bytes);
        return out;
    }
    // Files of another kind, told as such rather than read as guests.
    if (bytes.startsWith("%PDF")) {
        out.error = QStringLiteral("名簿ではなく PDF ファイルです。");
        return out;
    }
    if (bytes.startsWith("PK\x03\x04") || bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        out.error = QStringLiteral("表計算のファイル（Excel、LibreOffice）です。CSV で保存した名簿を選んで下さい。");
        return out;
    }
    if (bytes.contains('\0')) {
        // UTF-16 without its mark: every other byte of its Latin and CJK
        // letters is zero on one side.
        const QByteArray head = bytes.left(4096);
        // Zeros are counted separately at even and odd offsets: a Latin letter in little-endian
        // UTF-16 has its zero second, at an odd offset, and in big-endian first.
        qsizetype evenZeros = 0, oddZeros = 0;
        for (qsizetype i = 0; i < head.size(); ++i)
            (i % 2 ? oddZeros : evenZeros) += head[i] == '\0';
        const qsizetype pairs = head.size() / 2;
        // One side must be zero in more than a quarter of the pairs and the other have less than a
        // tenth as many zeros. "a,b" and a line feed in little-endian are 8 bytes: 4 pairs, 4 odd
        // zeros, no even ones, so 4 > 1 and 0 < 4 hold. Binary data with zeros on both sides fails
        // the second test.
        if (head.size() % 2 == 0 && (oddZeros > pairs / 4 || evenZeros > pairs / 4)
            && std::min(oddZeros, evenZeros) * 10 < std::max(oddZeros, evenZeros)) {
            QStringDecoder utf16(oddZeros > evenZeros ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
            out.text = utf16.decode(bytes);
            // A guess that does not decode cleanly falls through to the refusal, which replaces
            // the text already put in `out` with an error for the caller to heed.
            if (!utf16.hasError())
                return out;
        }
        out.error = QStringLiteral("名簿がテキストではありません（別の種類のファイルです）。");
        return out;
    }
    // Plain ASCII has no bad lines either, so it takes the UTF-8 way as well.
    const QList<int> bad = nonUtf8Lines(bytes);
    if (bad.isEmpty()) {
        out.text = cp932::decodeTextFile(bytes);
        return out;
    }
    const int sjisBad = firstNonSjisLine(bytes);
    // Mostly UTF-8 (it has characters only UTF-8 writes so) with a few lines
    // broken: UTF-8, those lines told. Otherwise Shift-JIS, when it is that.
    QStringDecoder probe(QStringDecoder::Utf8);
    const QString asUtf8 = probe.decode(bytes);
    qsizetype multiByte = 0;
    // Replacement characters are left out of the count because the decoder writes them for broken
    // bytes; what remains are characters the bytes really encode in UTF-8.
    for (QChar c : asUtf8)
        multiByte += c.unicode() >= 0x80 && c != QChar(QChar::ReplacementCharacter);
    // At most one line in twenty may be broken. With 39 line feeds the file counts as 40 lines: 2
    // bad lines give 40 <= 40 and pass, 3 give 60 and do not.
    const bool mostlyUtf8 = multiByte > 0 && bad.size() * 20 <= bytes.count('\n') + 1;
    if (mostlyUtf8 || sjisBad > 0) {
        // With no multi-byte character that UTF-8 could read, the line told is the first that
        // breaks Shift-JIS; otherwise, just below, it is the first that breaks UTF-8.
        if (!mostlyUtf8 && sjisBad > 0 && multiByte == 0) {
            out.error = lineError(sjisBad, QStringLiteral("UTF-8 としても Shift-JIS としても読めない文字があります。"));
            return out;
        }
        if (!mostlyUtf8) {
            out.error
                = lineError(bad.first(), QStringLiteral("UTF-8 としても Shift-JIS としても読めない文字があります。"));
            return out;
        }
        out.text = asUtf8;
        // A mark left at the front would become part of the first header name, and that column
        // could then not be found by name.
        if (out.text.startsWith(QChar(0xFEFF)))
            out.text.remove(0, 1);
        for (int line : bad)
            out.warnings.append(lineError(line, QStringLiteral("UTF-8 として読めない文字を「\uFFFD」にしました。")));
        return out;
    }
    // Reached only when the bytes are not mostly UTF-8 and firstNonSjisLine found nothing against
    // Shift-JIS.
    out.text = cp932::decode(bytes);
    return out;
}

QString guestRowPlace(const GuestList& list, int line) { return listRowPlace(list.sheet, line); }

QString readingColumnName(const QString& header) { return header.trimmed() + QStringLiteral("（ふりがな）"); }

GuestListRead guestListOfSheet(const workbook::Sheet& sheet)
{
    GuestListRead out;
    if (sheet.rows.isEmpty()
        || std::all_of(sheet.rows.first().cbegin(), sheet.rows.first().cend(),
                       [](const workbook::Cell& c) { return c.text.trimmed().isEmpty(); })) {
        out.error = QStringLiteral("シート「%1」の 1 行目に見出しがありません。").arg(sheet.name);
        return out;
    }
    // Rows may differ in length. The widest one sets the width, and value() gives an empty cell
    // past a row's end, so the rows below come out equally long.
    qsizetype width = 0;
    for (const QList<workbook::Cell>& row : sheet.rows)
        width = std::max(width, row.size());
    // The columns whose cells carry a reading get a column of readings each,
    // after the sheet's own.
    QList<qsizetype> readingColumns;
    // The search starts at the second row, so a reading on a header cell alone makes no extra
    // column. With three columns and readings in the second, the list gets a fourth column holding
    // them.
    for (qsizetype c = 0; c < width; ++c)
        for (qsizetype r = 1; r < sheet.rows.size(); ++r)
            if (!sheet.rows[r].value(c).reading.isEmpty()) {
                readingColumns.append(c);
                break;
            }
    GuestList list;
    list.sheet = sheet.name;
    for (qsizetype c = 0; c < width; ++c)
        list.header.append(sheet.rows.first().value(c).text);
    for (qsizetype c : readingColumns)
        list.header.append(readingColumnName(list.header[c]));
    for (qsizetype r = 1; r < sheet.rows.size(); ++r) {
        QStringList cells;
        for (qsizetype c = 0; c < width; ++c)
            cells.append(sheet.rows[r].value(c).text);
        for (qsizetype c : readingColumns)
            cells.append(sheet.rows[r].value(c).reading);
        list.rows.append(cells);
        // `r` counts from 0 and sheet rows from 1, so the first guest, at r = 1, is on row 2.
        list.rowLines.append(int(r + 1));
    }
    out.list = list;
    return out;
}

GuestListRead readGuestList(const QByteArray& bytes, const QString& fileName, const QString& worksheet)
{
    // The bytes decide before the name does: a workbook called list.csv is still read as a
    // workbook. Only after that is a workbook's name on other bytes, or a sheet asked of a text
    // list, refused.
    if (workbook::looksLikeWorkbook(bytes)) {
        const workbook::WorkbookRead book = workbook::readWorkbook(bytes, worksheet);
        if (!book.book) {
            GuestListRead refused;
            refused.error = book.error;
            return refused;
        }
        GuestListRead read = guestListOfSheet(book.book->sheet);
        read.sheets = workbook::offeredSheets(book.book->sheets);
        return read;
    }
    if (namedAsWorkbook(fileName)) {
        GuestListRead refused;
        refused.error = QStringLiteral("名前は表計算のブック（%1）ですが、中身はブックではありません。")
                            .arg(fileName.mid(fileName.lastIndexOf(u'.')));
        return refused;
    }
    if (!worksheet.isEmpty()) {
        GuestListRead refused;
        refused.error = QStringLiteral("シートを選べるのは表計算のブック（.xlsx、.ods、.xls）だけです。");
        return refused;
    }
    const GuestListText decoded = decodeGuestListText(bytes);
    if (!decoded.error.isEmpty()) {
        GuestListRead refused;
        refused.error = decoded.error;
        return refused;
    }
    const QString& text = decoded.text;
    bool tabs = fileName.endsWith(QStringLiteral(".tsv"), Qt::CaseInsensitive)
                || fileName.endsWith(QStringLiteral(".tab"), Qt::CaseInsensitive);
    if (!tabs && !fileName.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        // Without a line feed indexOf gives -1, and left(-1) is the whole text, so a list of just
        // a header is judged too. A first line with both a tab and a comma is split at commas.
        const QString first = text.left(text.indexOf(u'\n'));
        tabs = first.contains(u'\t') && !first.contains(u',');
    }
    GuestListRead read = parseGuestList(text, tabs);
    // Set even when parsing failed, so the lines with unreadable bytes are told along with the
    // parse error.
    read.warnings = decoded.warnings;
    return read;
}

GuestMapping mapGuestColumns(const GuestList& list, const QString& mapText, const QList<int>& frames)
{
    GuestMapping m;
    for (int i = 0; i < list.header.size(); ++i) {
        // Only the first column of each kind is taken; a second one named 数量 is treated like any
        // other column and can fill a frame.
        if (m.quantityColumn < 0 && isQuantity(list.header[i]))
            m.quantityColumn = i;
        else if (m.voucherColumn < 0 && isVoucher(list.header[i]))
            m.voucherColumn = i;
    }
    if (mapText.trimmed().isEmpty()) {
        int frame = 0;
        for (int i = 0; i < list.header.size(); ++i) {
            if (i == m.quantityColumn || i == m.voucherColumn)
                continue;
            // The number goes up before `frames` is consulted, so leaving out a frame does not
            // shift the others. For the header 会社名, 数量, 氏名, frame 1 takes column 0 and frame 2
            // column 2; with `frames` holding only 2, frame 2 still takes column 2.
            ++frame;
            if (frames.isEmpty() || frames.contains(frame))
                m.frameColumn.insert(frame, i);
        }
    } else {
        for (const QString& pair : mapText.split(u',', Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(u'=');
            bool ok = false;
            const int frame = eq > 0 ? pair.left(eq).trimmed().toInt(&ok) : 0;
            if (!ok || frame < 1 || frame > 999) {
                m.error = QStringLiteral("\"%1\" is not FRAME=COLUMN").arg(pair.trimmed());
                return m;
            }
            // The split is at the first equals sign, so a column name may contain others: 1=A=B
            // asks for the column A=B.
            const QString name = pair.mid(eq + 1);
            const int column = columnNamed(list.header, name);
            if (column < 0) {
                m.error = QStringLiteral("the list has no column \"%1\" (its columns: %2)")
                              .arg(name.trimmed(), list.header.join(QStringLiteral(", ")));
                return m;
            }
            // A frame given twice keeps its last column here, and the repeat is no error in this
            // method; mappingProblem reports it.
            m.frameColumn.insert(frame, column);
        }
    }
    for (int i = 0; i < list.header.size(); ++i) {
        if (i == m.quantityColumn || i == m.voucherColumn)
            continue;
        // A column with a blank header is told by its position from 1, such as (3).
        if (!std::any_of(m.frameColumn.cbegin(), m.frameColumn.cend(), [i](int c) { return c == i; }))
            m.unused.append(list.header[i].trimmed().isEmpty() ? QStringLiteral("(%1)").arg(i + 1) : list.header[i]);
    }
    return m;
}

GuestRecords guestRecords(const GuestList& list, const GuestMapping& mapping, const QString& templateName)
{
    GuestRecords out;
    out.records.reserve(list.rows.size());
    for (qsizetype r = 0; r < list.rows.size(); ++r) {
        const QStringList& row = list.rows[r];
        const int line = list.rowLines.value(r);
        // Tested before the quantity, so a cleared row counts as empty and not as a refused guest.
        if (std::all_of(row.cbegin(), row.cend(), [](const QString& cell) { return cell.trimmed().isEmpty(); })) {
            ++out.emptyRows;
            continue;
        }
        // Without a quantity column tagQuantity is given an empty text, just as for an empty cell,
        // and decides what that means.
        const QString quantityText = mapping.quantityColumn >= 0 ? row.value(mapping.quantityColumn) : QString();
        const std::optional<int16_t> quantity = tagQuantity(quantityText);
        if (!quantity) {
            ++out.refused;
            out.problems.append(
                guestRowPlace(list, line) + QStringLiteral(": ")
                + QStringLiteral("数量「%1」は 1 から %2 までの数で指定して下さい。この名札は印刷されません。")
                      .arg(quantityText.trimmed())
                      .arg(kMaxTagCopies));
            continue;
        }
        BatchRecord record;
        record.info.lineNumber = line;
        record.info.sheet = list.sheet;
        // Without a voucher column a guest is named by its place in the list,
        // 1 for the first guest (the messages keep the file's line).
        record.info.header.voucher
            = mapping.voucherColumn >= 0 ? row.value(mapping.voucherColumn).trimmed() : QString::number(r + 1);
        record.info.header.quantity = *quantity;
        record.info.header.templateName = templateName;
        // The cell goes in untrimmed, unlike the voucher above; only the mapped columns are
        // copied.
        for (auto it = mapping.frameColumn.cbegin(); it != mapping.frameColumn.cend(); ++it)
            record.frames.insert(it.key(), row.value(it.value()));
        out.records.append(std::move(record));
    }
    return out;
}

QString mappingProblem(const QString& mapText, const GuestMapping& mapping, const QList<int>& templateFrames)
{
    // The text is split again because the map in `mapping` keeps one column for each frame and no
    // longer shows a repeat. `twice` names a frame once however often it recurs: 1=a,1=b,1=c gives
    // just 1.
    QList<int> seen, twice;
    for (const QString& pair : mapText.split(u',', Qt::SkipEmptyParts)) {
        const int frame = pair.left(pair.indexOf(u'=')).trimmed().toInt();
        if (seen.contains(frame) && !twice.contains(frame))
            twice.append(frame);
        seen.append(frame);
    }
    if (!twice.isEmpty()) {
        QStringList names;
        for (int f : twice)
            names << QString::number(f);
        return QStringLiteral("frame %1 is mapped twice").arg(names.join(QStringLiteral(", ")));
    }
    QStringList missing;
    for (auto it = mapping.frameColumn.cbegin(); it != mapping.frameColumn.cend(); ++it)
        if (!templateFrames.contains(it.key()))
            missing << QString::number(it.key());
    if (!missing.isEmpty()) {
        QStringList has;
        for (int f : templateFrames)
            has << QString::number(f);
        return QStringLiteral("the template has no frame %1 (its frames: %2)")
            .arg(missing.join(QStringLiteral(", ")),
                 has.isEmpty() ? QStringLiteral("none") : has.join(QStringLiteral(", ")));
    }
    return QString();
}

} // namespace ramidoku
