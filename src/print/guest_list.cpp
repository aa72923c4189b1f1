/*
 * Turns a spreadsheet export of guests into records for printing name tags. readGuestList decodes
 * the bytes and picks the separator, and parseGuestList splits the text into a header and rows of
 * equal width, with the line each row started on. mapGuestColumns then decides which column feeds
 * which frame, mappingProblem checks that choice against the template, and guestRecords builds one
 * record per usable row. Structural errors give an error text and no list, while a bad quantity
 * costs only its own row.
 */
#include "print/guest_list.h"

#include "charcode/cp932.h"

#include <algorithm>

namespace ramidoku {
namespace {

QString lineError(int line, const QString& why)
{
    return QStringLiteral("名簿の %1 行目: %2").arg(line).arg(why);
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

// Compares trimmed names, with case counting. The first match wins when two headings are alike; -1
// means none.
int columnNamed(const QStringList& header, const QString& name)
{
    for (int i = 0; i < header.size(); ++i)
        if (header[i].trimmed() == name.trimmed())
            return i;
    return -1;
}

} // namespace

// Reads the text one character at a time, with `quoted` telling whether separators and line breaks
// are data. `starts` runs parallel to `records`, and an entry must be added or removed in both
// together.
GuestListRead parseGuestList(const QString& text, bool tabs)
{
    const QChar separator = tabs ? QChar(u'\t') : QChar(u',');
    GuestListRead result;
    GuestList list;
    QList<QStringList> records;
    QList<int> starts;
    QStringList fields;
    QString field;
    bool quoted = false;      // inside quotes
    bool wasQuoted = false;   // the field began with a quote
    int line = 1;
    int recordLine = 1;
    int quoteLine = 0;
    auto endField = [&] {
        fields.append(field);
        field.clear();
        wasQuoted = false;
    };
    auto endRecord = [&] {
        endField();
        // A row of nothing but empty fields is a blank line.
        if (!(fields.size() == 1 && fields[0].isEmpty())) {
            // A line such as ",," has three fields and is kept here; guestRecords later counts it
            // as an empty row.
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
                // Two quotes in a row inside quotes stand for one: "a ""b""" is read as a "b". A
                // single one closes the quoted part, and text after it up to the separator is
                // still added to the field.
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                // A line break inside quotes is kept as the spreadsheet's cell had it.
                if (!(c == u'\r' && i + 1 < n && text[i + 1] == u'\n'))
                    field += c == u'\r' ? QChar(u'\n') : c;
            }
            continue;
        }
        // A quote opens a quoted part only at the start of a field; later in the field it is an
        // ordinary character, as in 5"x.
        if (c == u'"' && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
            quoteLine = line;
        } else if (c == separator) {
            endField();
        } else if (c == u'\n' || c == u'\r') {
            // CR LF counts as one line end; taken as two, it would push the line numbers in
            // messages too far.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            endRecord();
            ++line;
            recordLine = line;
        } else {
            field += c;
        }
    }
    if (quoted) {
        // Names the line where the quote was opened, since the text runs on to the end of the file
        // from there.
        result.error = lineError(quoteLine, QStringLiteral("引用符 (\") が閉じられていません。"));
        return result;
    }
    // The last line may lack a line break. Text in `field`, earlier fields ("a," ends in an empty
    // one) or an opened quote show that a record is still pending.
    if (!field.isEmpty() || !fields.isEmpty() || wasQuoted)
        endRecord();
    if (records.isEmpty()) {
        result.error = QStringLiteral("名簿に見出しの行がありません。");
        return result;
    }
    list.header = records.takeFirst();
    starts.removeFirst();
    // Brings each row to the header's width, so that column numbers taken from the header fit all
    // rows. With three headings, "a" gains two empty cells and "a,b,c,," loses two, but "a,b,c,,d"
    // is an error because a filled cell has no heading.
    for (qsizetype r = 0; r < records.size(); ++r) {
        QStringList& row = records[r];
        // Empty cells past the header's (a cleared row written as ",,,") are no fields.
        while (row.size() > list.header.size() && row.last().isEmpty())
            row.removeLast();
        if (row.size() > list.header.size()) {
            result.error = lineError(starts[r], QStringLiteral("見出しより項目が多くあります (%1 項目、見出しは %2 項目)。")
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

GuestListRead readGuestList(const QByteArray& bytes, const QString& fileName)
{
    const QString text = cp932::decodeTextFile(bytes);
    bool tabs = fileName.endsWith(QStringLiteral(".tsv"), Qt::CaseInsensitive) ||
                fileName.endsWith(QStringLiteral(".tab"), Qt::CaseInsensitive);
    if (!tabs && !fileName.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        // Other file names are judged by their first line: tabs only if it has a tab and no comma.
        // Without a line break indexOf gives -1, and left(-1) returns the whole text.
        const QString first = text.left(text.indexOf(u'\n'));
        tabs = first.contains(u'\t') && !first.contains(u',');
    }
    return parseGuestList(text, tabs);
}

GuestMapping mapGuestColumns(const GuestList& list, const QString& mapText, const QList<int>& frames)
{
    GuestMapping m;
    for (int i = 0; i < list.header.size(); ++i) {
        // Only the first quantity and the first voucher heading are set apart; a second one is
        // treated as an ordinary column.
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
            // Counted before the filter, so a frame missing from `frames` still uses up its
            // number. Headings Name, quantity, Company, Table become frames 1, 2 and 3; with
            // frames 1 and 3 given, Table stays at 3 and Company is reported as unused.
            ++frame;
            if (frames.isEmpty() || frames.contains(frame))
                m.frameColumn.insert(frame, i);
        }
    } else {
        for (const QString& pair : mapText.split(u',', Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(u'=');
            bool ok = false;
            // Splits at the first "=", so a column name may contain one itself. A missing number
            // or missing "=" leaves `ok` false and is reported below.
            const int frame = eq > 0 ? pair.left(eq).trimmed().toInt(&ok) : 0;
            if (!ok || frame < 1 || frame > 999) {
                m.error = QStringLiteral("\"%1\" is not FRAME=COLUMN").arg(pair.trimmed());
                return m;
            }
            const QString name = pair.mid(eq + 1);
            const int column = columnNamed(list.header, name);
            if (column < 0) {
                m.error = QStringLiteral("the list has no column \"%1\" (its columns: %2)")
                              .arg(name.trimmed(), list.header.join(QStringLiteral(", ")));
                return m;
            }
            // A later pair for the same frame replaces the earlier one without notice here;
            // mappingProblem finds that from the text.
            m.frameColumn.insert(frame, column);
        }
    }
    for (int i = 0; i < list.header.size(); ++i) {
        if (i == m.quantityColumn || i == m.voucherColumn)
            continue;
        // Columns that feed no frame are reported by heading, or by their position from 1, as in
        // "(3)", when the heading is blank.
        if (!std::any_of(m.frameColumn.cbegin(), m.frameColumn.cend(), [i](int c) { return c == i; }))
            m.unused.append(list.header[i].trimmed().isEmpty() ? QStringLiteral("(%1)").arg(i + 1) : list.header[i]);
    }
    return m;
}

std::optional<int16_t> tagQuantity(const QString& text)
{
    QString digits = text.trimmed();
    if (digits.isEmpty())
        return int16_t(1);
    // Full-width digits, as Japanese input methods produce, are turned into ASCII ones, so "１２" is
    // read as 12.
    for (QChar& c : digits)
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19))
            c = QChar(u'0' + (c.unicode() - 0xFF10));
    // Four digits at most keep both toInt and the int16_t result from overflowing. Leading zeros
    // count: "0012" is 12, "00012" is refused.
    if (digits.size() > 4)
        return std::nullopt;
    // Checked by hand because toInt would also accept a sign, as in "+5".
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int n = digits.toInt();
    if (n < 1 || n > kMaxTagCopies)
        return std::nullopt;
    return int16_t(n);
}

GuestRecords guestRecords(const GuestList& list, const GuestMapping& mapping, const QString& templateName)
{
    GuestRecords out;
    out.records.reserve(list.rows.size());
    for (qsizetype r = 0; r < list.rows.size(); ++r) {
        const QStringList& row = list.rows[r];
        const int line = list.rowLines.value(r);
        // Must come before the quantity is read: an empty quantity means 1, so a blank row would
        // otherwise print a blank tag.
        if (std::all_of(row.cbegin(), row.cend(), [](const QString& cell) { return cell.trimmed().isEmpty(); })) {
            ++out.emptyRows;
            continue;
        }
        const QString quantityText = mapping.quantityColumn >= 0 ? row.value(mapping.quantityColumn) : QString();
        const std::optional<int16_t> quantity = tagQuantity(quantityText);
        if (!quantity) {
            ++out.refused;
            out.problems.append(lineError(line, QStringLiteral("数量「%1」は 1 から %2 までの数で指定して下さい。この名札は印刷されません。")
                                                    .arg(quantityText.trimmed())
                                                    .arg(kMaxTagCopies)));
            continue;
        }
        BatchRecord record;
        record.info.lineNumber = line;
        // Without a voucher column the line number stands in. With one, an empty cell stays empty.
        record.info.header.voucher =
            mapping.voucherColumn >= 0 ? row.value(mapping.voucherColumn).trimmed() : QString::number(line);
        record.info.header.quantity = *quantity;
        record.info.header.templateName = templateName;
        for (auto it = mapping.frameColumn.cbegin(); it != mapping.frameColumn.cend(); ++it)
            record.frames.insert(it.key(), row.value(it.value()));
        out.records.append(std::move(record));
    }
    return out;
}

// Returns the first kind of problem found, or an empty string. The text is read again because the
// mapping keeps one column per frame and no longer shows repeats; it is expected to have passed
// mapGuestColumns, so the numbers are not checked again.
QString mappingProblem(const QString& mapText, const GuestMapping& mapping, const QList<int>& templateFrames)
{
    QList<int> seen, twice;
    for (const QString& pair : mapText.split(u',', Qt::SkipEmptyParts)) {
        const int frame = pair.left(pair.indexOf(u'=')).trimmed().toInt();
        // `twice` takes a frame once however often it recurs: "1=A,1=B,1=C" reports frame 1 a
        // single time.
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
    // Collects all frames the template lacks, so that one message names them together.
    for (auto it = mapping.frameColumn.cbegin(); it != mapping.frameColumn.cend(); ++it)
        if (!templateFrames.contains(it.key()))
            missing << QString::number(it.key());
    if (!missing.isEmpty()) {
        QStringList has;
        for (int f : templateFrames)
            has << QString::number(f);
        return QStringLiteral("the template has no frame %1 (its frames: %2)")
            .arg(missing.join(QStringLiteral(", ")), has.isEmpty() ? QStringLiteral("none") : has.join(QStringLiteral(", ")));
    }
    return QString();
}

} // namespace ramidoku
