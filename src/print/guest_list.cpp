/*
 * Turns a comma or tab separated guest list into the text commands that fill a template's numbered
 * frames. readGuestList decodes the bytes and picks the separator, parseGuestList splits them into
 * a header and rows, mapGuestColumns ties columns to frames, and guestCommandText writes one block
 * per row. Failures travel in the error member of each result. The mapping holds column positions,
 * so it must be used with the list it was made from; the parser pads short rows to the header's
 * length so that those positions exist in each row.
 */
#include "print/guest_list.h"

#include "charcode/cp932.h"

namespace ramidoku {
namespace {

// The reason is inserted last, so a percent sign in it is not taken for another placeholder.
QString lineError(int line, const QString& why)
{
    return QStringLiteral("名簿の %1 行目: %2").arg(line).arg(why);
}

// The whole trimmed heading must match; a longer heading that merely contains the word is an
// ordinary column.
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

// Spaces around either name are ignored but case counts, and the first of several equal headings
// wins. The result is -1 when there is none.
int columnNamed(const QStringList& header, const QString& name)
{
    for (int i = 0; i < header.size(); ++i)
        if (header[i].trimmed() == name.trimmed())
            return i;
    return -1;
}

} // namespace

// Walks the text once, character by character, because separators and line breaks inside quotes
// belong to the field. The input "a""b",c gives the two fields a"b and c.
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
    // Line on which the current record starts. It differs from the running line once a quoted
    // field contains a break, and it is what messages and default voucher numbers use.
    int recordLine = 1;
    int quoteLine = 0;
    auto endField = [&] {
        fields.append(field);
        field.clear();
        wasQuoted = false;
    };
    // Adds to records and starts together, so that equal indexes mean the same row. A line holding
    // only a separator has two empty fields and is kept.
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
                // A doubled quote stands for one quote character, and the second one is skipped; a
                // single quote ends the quoted part.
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
        // A quote opens quoting only at the start of a field; later in an unquoted field it is an
        // ordinary character, as in 5"x7.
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
    // Reports the line where the quote was opened, since the scan swallowed everything after it up
    // to the end of the text.
    if (quoted) {
        result.error = lineError(quoteLine, QStringLiteral("引用符 (\") が閉じられていません。"));
        return result;
    }
    // Closes a last line that has no line break. Text that ends with a break has nothing pending
    // here and gains no extra row.
    if (!field.isEmpty() || !fields.isEmpty() || wasQuoted)
        endRecord();
    if (records.isEmpty()) {
        result.error = QStringLiteral("名簿に見出しの行がありません。");
        return result;
    }
    list.header = records.takeFirst();
    // The header's line number goes too, or every row would report the line of the row before it.
    starts.removeFirst();
    for (qsizetype r = 0; r < records.size(); ++r) {
        QStringList& row = records[r];
        // Extra fields are an error even when they are empty, because no heading says where they
        // belong.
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

// The extension decides first. For other names the first line decides, and it counts as tab
// separated only if it has a tab and no comma.
GuestListRead readGuestList(const QByteArray& bytes, const QString& fileName)
{
    const QString text = cp932::decodeTextFile(bytes);
    bool tabs = fileName.endsWith(QStringLiteral(".tsv"), Qt::CaseInsensitive) ||
                fileName.endsWith(QStringLiteral(".tab"), Qt::CaseInsensitive);
    if (!tabs && !fileName.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        // Without a line break indexOf gives -1, and left(-1) returns the whole text, so a single
        // line is still examined.
        const QString first = text.left(text.indexOf(u'\n'));
        tabs = first.contains(u'\t') && !first.contains(u',');
    }
    return parseGuestList(text, tabs);
}

// An empty mapText numbers the columns automatically; otherwise it lists pairs such as
// 1=name,2=seat, and frames is not consulted. On an error the mapping returned is incomplete.
GuestMapping mapGuestColumns(const GuestList& list, const QString& mapText, const QList<int>& frames)
{
    GuestMapping m;
    for (int i = 0; i < list.header.size(); ++i) {
        // Only the first quantity and the first voucher column are taken; a second one with such a
        // heading is treated as an ordinary column.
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
            // The number advances even for a frame the template lacks, so filtering does not shift
            // later columns. With the headings quantity, name, seat and the frames list holding
            // only 2, name would be 1 and is left out, and seat goes to frame 2.
            ++frame;
            if (frames.isEmpty() || frames.contains(frame))
                m.frameColumn.insert(frame, i);
        }
    } else {
        for (const QString& pair : mapText.split(u',', Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(u'=');
            bool ok = false;
            // Splitting at the first equals sign lets a column name contain one itself. A missing
            // sign, or nothing before it, leaves ok false and is reported.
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
            m.frameColumn.insert(frame, column);
        }
    }
    for (int i = 0; i < list.header.size(); ++i) {
        if (i == m.quantityColumn || i == m.voucherColumn)
            continue;
        // Collects the headings that reach no frame; a blank heading is shown by its position
        // counted from 1, such as (3).
        if (!std::any_of(m.frameColumn.cbegin(), m.frameColumn.cend(), [i](int c) { return c == i; }))
            m.unused.append(list.header[i].trimmed().isEmpty() ? QStringLiteral("(%1)").arg(i + 1) : list.header[i]);
    }
    return m;
}

// A row with voucher 12, an empty quantity and the template card begins with 12#1$card, continues
// with one |frame|value entry per mapped column and ends with |E|. Without a voucher column the
// row's line number in the list is used.
QString guestCommandText(const GuestList& list, const GuestMapping& mapping, const QString& templateName)
{
    QString out;
    for (qsizetype r = 0; r < list.rows.size(); ++r) {
        const QStringList& row = list.rows[r];
        QString voucher =
            mapping.voucherColumn >= 0 ? row[mapping.voucherColumn].trimmed() : QString::number(list.rowLines[r]);
        // The number sign ends the voucher in the head line, so one inside it is replaced by its
        // full-width form; a break from a quoted cell would split that line and becomes a space.
        voucher.replace(u'#', QChar(0xFF03));
        voucher.replace(u'\n', u' ');
        const QString quantity = mapping.quantityColumn >= 0 ? row[mapping.quantityColumn].trimmed() : QString();
        out += voucher + u'#' + (quantity.isEmpty() ? QStringLiteral("1") : quantity) + u'$' + templateName + u'\n';
        for (auto it = mapping.frameColumn.cbegin(); it != mapping.frameColumn.cend(); ++it) {
            QString value = row.value(it.value());
            // The bar separates the parts of an entry, so a bar in the value becomes its
            // full-width form. Line breaks in the value are kept.
            value.replace(u'|', QChar(0xFF5C));
            out += u'|' + QString::number(it.key()) + u'|' + value + u'\n';
        }
        out += QStringLiteral("|E|\n");
    }
    return out;
}

} // namespace ramidoku
