// Excel 2007 and later (.xlsx): the workbook part names the sheets and where
// each lies, the shared strings hold the texts (with the phonetic runs of a
// typed name beside them), the styles the number format of each cell style,
// and the sheet its cells.
#include "workbook/number_format.h"
#include "workbook/workbook_parts.h"

#include <QRegularExpression>

namespace ramidoku::workbook {
namespace {

const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
// Looks up a sheet's relationship id by namespace, since the prefix bound to it is the file
// writer's choice.
const QString kRelations = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// OOXML writes characters XML cannot hold as _xHHHH_ (a carriage return as _x000D_).
QString unescapeOoxml(const QString& text)
{
    if (!text.contains(QStringLiteral("_x")))
        return text;
    // One pass from left to right, so text already decoded is not decoded again: "_x005F_x000D_"
    // gives "_" for its first seven characters, the rest no longer matches, and the result is the
    // literal "_x000D_".
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Copies the stretch between the previous escape and this one. For "a_x000D_b" the match
        // spans 1 to 8: "a" is copied, the carriage return added, and "b" comes from the tail
        // after the loop.
        out += QStringView(text).mid(last, m.capturedStart() - last);
        // Four hex digits make one UTF-16 unit, so a character outside the basic plane arrives as
        // two escapes whose surrogates join up in the output.
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

QString normaliseBreaks(QString text)
{
    // The pair goes first; replacing lone carriage returns before it would turn one CR LF into two
    // line breaks. Callers unescape beforehand, because an escaped carriage return is not yet a
    // character here.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// A string item (<si>, or a cell's <is>): the text of its runs, and the
// reading as Excel's PHONETIC shows it: the phonetic runs over the characters
// they cover, the other characters as they are.
Cell stringItem(PartXml& xml)
{
    QString text;
    struct Run {
        qsizetype start, end;
        QString reading;
    };
    QList<Run> runs;
    // The caller has already read the opening tag, so one element is open. The loop ends on its
    // closing tag, leaving the caller to continue with whatever follows the item.
    int depth = 1;
    while (depth > 0) {
        const auto t = xml.next();
        if (t == QXmlStreamReader::EndElement) {
            --depth;
        } else if (t == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (name == u"t") {
                text += xml.elementText();
            } else if (name == u"rPh") {
                // The run covers the characters from sb up to but not including eb, counted in the
                // unescaped text.
                Run run{xml.attributes().value(QStringLiteral("sb")).toLongLong(),
                        xml.attributes().value(QStringLiteral("eb")).toLongLong(),
                        {}};
                // Collects the text inside the phonetic run here, so its kana are added to the
                // reading and not to the cell's text.
                int d = 1;
                while (d > 0) {
                    const auto u = xml.next();
                    if (u == QXmlStreamReader::StartElement && xml.name() == u"t")
                        run.reading += xml.elementText();
                    else if (u == QXmlStreamReader::StartElement)
                        ++d;
                    else if (u == QXmlStreamReader::EndElement)
                        --d;
                }
                runs.append(run);
            } else if (name == u"phoneticPr" || name == u"rPr") {
                // Skipped whole, closing tag included, so depth stays as it was.
                xml.skip();
            } else {
                ++depth; // <r> and what else wraps the runs
            }
        } else if (t == QXmlStreamReader::EndDocument) {
            refuseDamaged(QStringLiteral("「%1」が途中で終わっています").arg(xml.part()));
        }
    }
    Cell cell;
    cell.text = normaliseBreaks(unescapeOoxml(text));
    if (!runs.isEmpty()) {
        // The reading is built from left to right, so the runs must be in order of their start
        // whatever order the file lists them in.
        std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.start < b.start; });
        // Line breaks are not normalised yet: turning CR LF into one character would shift the
        // offsets the runs refer to.
        const QString base = unescapeOoxml(text);
        QString reading;
        qsizetype at = 0;
        for (const Run& r : std::as_const(runs)) {
            // At this point everything before "at" is already written. With base "山田 太郎" and runs
            // 0-2 "やまだ" and 3-5 "たろう", the first moves "at" to 2, the second copies the space at 2
            // and then its own text, giving "やまだ たろう". A run starting before "at" would repeat
            // characters already covered.
            if (r.start < at || r.end < r.start || r.end > base.size())
                continue; // overlapping or outside the text: not a reading Excel would show
            reading += QStringView(base).mid(at, r.start - at);
            reading += unescapeOoxml(r.reading);
            at = r.end;
        }
        reading += QStringView(base).mid(at);
        cell.reading = normaliseBreaks(reading);
    }
    return cell;
}

QList<Cell> sharedStrings(ZipArchive& zip, const QString& partName)
{
    QList<Cell> out;
    const std::optional<QByteArray> bytes = zip.read(partName);
    // A workbook without this part yields an empty list; a cell that still points into it is
    // refused in readSheet.
    if (!bytes)
        return out;
    PartXml xml(*bytes, partName);
    // Position in the list is the index cells refer to, so an item is appended even when its text
    // is empty.
    while (xml.next() != QXmlStreamReader::EndDocument)
        if (xml.isStartElement() && xml.name() == u"si")
            out.append(stringItem(xml));
    return out;
}

// The number format code of each cell style (the index a cell's s= gives).
QStringList cellFormats(ZipArchive& zip, const QString& partName)
{
    QStringList out;
    const std::optional<QByteArray> bytes = zip.read(partName);
    if (!bytes)
        return out;
    QHash<int, QString> custom;
    PartXml xml(*bytes, partName);
    // xf elements also occur in other lists of the styles part, such as cellStyleXfs. Counting
    // those would shift the index that a cell's s= gives.
    bool inCellXfs = false;
    while (xml.next() != QXmlStreamReader::EndDocument) {
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == u"numFmt") {
                custom.insert(xml.attributes().value(QStringLiteral("numFmtId")).toInt(),
                              xml.attributes().value(QStringLiteral("formatCode")).toString());
            } else if (name == u"cellXfs") {
                inCellXfs = true;
            } else if (name == u"xf" && inCellXfs) {
                const int id = xml.attributes().value(QStringLiteral("numFmtId")).toInt();
                // The file's own code for an id wins over the built-in one. This relies on the
                // numFmt elements coming before cellXfs, as the lookup is made at once.
                out.append(custom.contains(id) ? custom.value(id) : builtInFormatCode(id));
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    return out;
}

// A part's name from a relationship's target, relative to xl/ or absolute.
QString partFromTarget(const QString& target)
{
    // "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both end as
    // "xl/worksheets/sheet1.xml".
    QString path = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
    // "xl/../x" and "./" are folded so the name is the archive's own.
    QStringList parts;
    for (const QString& p : path.split(u'/', Qt::SkipEmptyParts)) {
        // A ".." with nothing left to remove is ignored, so the name cannot climb above the
        // archive's root.
        if (p == QStringLiteral(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (p != QStringLiteral("."))
            parts.append(p);
    }
    return parts.join(u'/');
}

// A sheet as the workbook lists it, with the archive part that holds its cells.
struct SheetEntry {
    SheetName name;
    QString part;
};

Sheet readSheet(ZipArchive& zip, const SheetEntry& entry, const QList<Cell>& strings, const QStringList& formats,
                bool date1904)
{
    const std::optional<QByteArray> bytes = zip.read(entry.part);
    // The bytes are dereferenced below, so refuseDamaged must not return.
    if (!bytes)
        refuseDamaged(QStringLiteral("シート「%1」の部品「%2」がありません").arg(entry.name.name, entry.part));
    Sheet sheet;
    sheet.name = entry.name.name;
    sheet.hidden = entry.name.hidden;
    SheetBuilder rows(sheet.name);
    PartXml xml(*bytes, entry.part);
    // Rows and columns count from zero; -1 means no row element has been met yet.
    qint64 row = -1;
    qint64 nextColumn = 0; // a cell without its reference follows the one before
    while (xml.next() != QXmlStreamReader::EndDocument) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            const qint64 r = xml.attributes().value(QStringLiteral("r")).toLongLong();
            // The file counts from 1, so r="5" becomes 4. A row without a number follows the one
            // before, here 5.
            row = r > 0 ? r - 1 : row + 1;
            nextColumn = 0;
            continue;
        }
        if (xml.name() != u"c")
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        auto [column, cellRow] = cellReference(a.value(QStringLiteral("r")));
        if (row < 0)
            row = 0;
        // The cell's own reference takes precedence over the row element around it.
        if (cellRow >= 0)
            row = cellRow;
        if (column < 0)
            column = nextColumn;
        const QString type = a.value(QStringLiteral("t")).toString();
        const int style = a.value(QStringLiteral("s")).toInt();
        QString value;
        Cell cell;
        bool haveInline = false;
        // Counts the open c element. Its children are consumed whole in the branches below, so the
        // next end tag seen here is the cell's own.
        int depth = 1;
        while (depth > 0) {
            const auto t = xml.next();
            if (t == QXmlStreamReader::StartElement) {
                if (xml.name() == u"v") {
                    value = xml.elementText();
                } else if (xml.name() == u"is") {
                    cell = stringItem(xml);
                    haveInline = true;
                } else {
                    xml.skip(); // the formula itself, extensions
                }
            } else if (t == QXmlStreamReader::EndElement) {
                --depth;
            } else if (t == QXmlStreamReader::EndDocument) {
                refuseDamaged(QStringLiteral("「%1」が途中で終わっています").arg(entry.part));
            }
        }
        // The value is an index into the shared strings. It is checked before use, and the copied
        // cell brings its reading along with its text.
        if (type == u"s") {
            bool ok = false;
            const qsizetype index = value.trimmed().toLongLong(&ok);
            if (!ok || index < 0 || index >= strings.size())
                refuseDamaged(
                    QStringLiteral("%1: 共有文字列 %2 がありません").arg(sheetPlace(sheet.name, row), value.trimmed()));
            cell = strings[index];
        } else if (type == u"inlineStr") {
            // The text normally came from the is element; a cell that has just a v uses that
            // instead.
            if (!haveInline)
                cell.text = normaliseBreaks(unescapeOoxml(value));
        } else if (type == u"str" || type == u"e" || type == u"d") {
            cell.text = normaliseBreaks(unescapeOoxml(value)); // a formula's text, an error (#N/A), a date as written
        } else if (type == u"b") {
            cell.text = value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (!value.trimmed().isEmpty()) {
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            cell.text = ok ? formatNumber(number, formats.value(style), date1904) : value.trimmed();
        }
        // Cells without a value are put too, with empty text.
        rows.put(row, column, cell);
        // Counts on from the column actually used: after a cell at C (2), one without a reference
        // lands in D (3).
        nextColumn = column + 1;
    }
    sheet.rows = rows.takeRows();
    return sheet;
}

} // namespace

// Relationships are read first because the sheet list refers to parts by relationship id. The
// sheet is chosen from the names before any cell is read, and that one sheet's cells are then
// loaded.
Workbook readXlsx(ZipArchive& zip, const QString& choice)
{
    const QString workbookPart = QStringLiteral("xl/workbook.xml");
    QHash<QString, QString> targets; // relationship id → part
    // The usual names, kept when no relationship names another part.
    QString stringsPart = QStringLiteral("xl/sharedStrings.xml");
    QString stylesPart = QStringLiteral("xl/styles.xml");
    if (const std::optional<QByteArray> rels = zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"))) {
        PartXml xml(*rels, QStringLiteral("xl/_rels/workbook.xml.rels"));
        while (xml.next() != QXmlStreamReader::EndDocument) {
            if (!xml.isStartElement() || xml.name() != u"Relationship")
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            const QString part = partFromTarget(a.value(QStringLiteral("Target")).toString());
            const QStringView type = a.value(QStringLiteral("Type"));
            targets.insert(a.value(QStringLiteral("Id")).toString(), part);
            // Compares the end of the type, as its leading part differs between the strict and
            // transitional forms of OOXML.
            if (type.endsWith(u"/sharedStrings"))
                stringsPart = part;
            else if (type.endsWith(u"/styles"))
                stylesPart = part;
        }
    }
    if (zip.has(QStringLiteral("EncryptedPackage")))
        refusePassword(QStringLiteral("パスワードを外して保存し直して下さい。"));

    QList<SheetEntry> entries;
    bool date1904 = false;
    {
        const std::optional<QByteArray> bytes = zip.read(workbookPart);
        PartXml xml(bytes.value_or(QByteArray()), workbookPart);
        while (xml.next() != QXmlStreamReader::EndDocument) {
            if (!xml.isStartElement())
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == u"workbookPr") {
                const QStringView d = a.value(QStringLiteral("date1904"));
                date1904 = d == u"1" || d == u"true";
            } else if (xml.name() == u"fileSharing" && !a.value(QStringLiteral("reservationPassword")).isEmpty()) {
                // Only a request not to write; the sheets read as they are.
            } else if (xml.name() == u"sheet") {
                SheetEntry e;
                e.name.name = a.value(QStringLiteral("name")).toString();
                // A missing state means visible; "hidden" and "veryHidden" both count as hidden.
                e.name.hidden
                    = !a.value(QStringLiteral("state")).isEmpty() && a.value(QStringLiteral("state")) != u"visible";
                QString id = a.value(kRelations, QStringLiteral("id")).toString();
                if (id.isEmpty())
                    id = a.value(QStringLiteral("r:id")).toString();
                e.part = targets.value(id);
                // Without a usable relationship the name is guessed from the position: the second
                // sheet, with one entry stored, becomes sheet2.xml.
                if (e.part.isEmpty())
                    e.part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(entries.size() + 1);
                entries.append(e);
            }
        }
    }
    Workbook book;
    book.format = Format::Xlsx;
    for (const SheetEntry& e : std::as_const(entries))
        book.sheets.append(e.name);
    // The index is used on entries as well, so book.sheets must keep the same order.
    const qsizetype chosen = chooseSheet(book.sheets, choice);
    const QList<Cell> strings = sharedStrings(zip, stringsPart);
    const QStringList formats = cellFormats(zip, stylesPart);
    book.sheet = readSheet(zip, entries[chosen], strings, formats, date1904);
    return book;
}

} // namespace ramidoku::workbook
