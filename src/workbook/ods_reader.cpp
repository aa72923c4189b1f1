// LibreOffice's .ods: content.xml holds every sheet, each cell with the text
// the sheet shows (its paragraphs), so a number or date needs no format of
// ours. Runs of alike rows and cells are written once with a repeat count, and
// a merged cell hides the cells it covers.
#include "workbook/workbook_parts.h"

namespace ramidoku::workbook {
namespace {

// Elements and attributes are matched by these namespaces and not by a prefix such as table:,
// because XML leaves the choice of prefix to each document.
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");

bool is(const PartXml& xml, const QString& ns, QStringView name)
{
    return xml.namespaceUri() == ns && xml.name() == name;
}

qint64 repeatCount(const PartXml& xml, const QString& attribute)
{
    // A missing or unreadable attribute converts to 0 and counts as 1, so each row or cell moves
    // the position on by at least one.
    const qint64 n = xml.attributes().value(kTable, attribute).toLongLong();
    return n >= 1 ? n : 1;
}

// The text of a paragraph: its characters, spaces (<text:s text:c="3"/>),
// tabs and line breaks, through spans and links; notes are not the cell's text.
void paragraphText(PartXml& xml, QString& out)
{
    // The reader stands at the paragraph's start tag and is left at its end tag. depth counts the
    // elements still open. skip() also reads the skipped element's end, so those branches must
    // leave depth alone.
    int depth = 1;
    while (depth > 0) {
        const auto t = xml.next();
        if (t == QXmlStreamReader::Characters) {
            out += QStringView(xml.text());
        } else if (t == QXmlStreamReader::StartElement) {
            if (is(xml, kText, u"s")) {
                // Without a count the conversion gives 0, raised to the one space the element
                // stands for. The upper limit keeps an absurd count from filling the memory.
                const qint64 n
                    = std::clamp<qint64>(xml.attributes().value(kText, QStringLiteral("c")).toLongLong(), 1, 1000);
                out += QString(qsizetype(n), u' ');
                xml.skip();
            } else if (is(xml, kText, u"tab")) {
                out += u'\t';
                xml.skip();
            } else if (is(xml, kText, u"line-break")) {
                out += u'\n';
                xml.skip();
            } else if (is(xml, kText, u"note") || is(xml, kOffice, u"annotation")) {
                xml.skip();
            } else {
                // Spans, links and other elements are entered, so their characters join the
                // paragraph's text. Their end tags bring depth down again.
                ++depth;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        } else if (t == QXmlStreamReader::EndDocument) {
            refuseDamaged(QStringLiteral("「content.xml」が途中で終わっています"));
        }
    }
}

// A cell's text: its paragraphs, one line each; without any, the value the
// cell keeps.
Cell cellText(PartXml& xml, bool covered)
{
    // Copied before the loop, because next() replaces the reader's current attributes and the
    // value is needed once the content has been read.
    const QXmlStreamAttributes a = xml.attributes();
    QStringList paragraphs;
    bool anyParagraph = false;
    int depth = 1;
    while (depth > 0) {
        const auto t = xml.next();
        if (t == QXmlStreamReader::StartElement) {
            if (is(xml, kText, u"p") || is(xml, kText, u"h")) {
                QString p;
                paragraphText(xml, p);
                paragraphs.append(p);
                anyParagraph = true;
            } else {
                xml.skip(); // notes, pictures, a table inside the cell
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        } else if (t == QXmlStreamReader::EndDocument) {
            refuseDamaged(QStringLiteral("「content.xml」が途中で終わっています"));
        }
    }
    Cell cell;
    // Tested after the loop and not before, so that the reader has passed the whole element and
    // the caller goes on at the next cell.
    if (covered)
        return cell; // hidden under the merged cell that covers it
    // Paragraphs win over the stored value, since they hold what the sheet shows. An empty
    // paragraph counts as well and leaves the cell empty.
    if (anyParagraph) {
        cell.text = paragraphs.join(u'\n');
    } else {
        // Dates and times are given as the file writes them, 2025-01-03 for instance, and true
        // becomes TRUE. Types not named here, such as float, percentage and currency, use
        // office:value. A cell without a type stays empty.
        const QStringView type = a.value(kOffice, QStringLiteral("value-type"));
        if (type == u"string")
            cell.text = a.value(kOffice, QStringLiteral("string-value")).toString();
        else if (type == u"date")
            cell.text = a.value(kOffice, QStringLiteral("date-value")).toString();
        else if (type == u"time")
            cell.text = a.value(kOffice, QStringLiteral("time-value")).toString();
        else if (type == u"boolean")
            cell.text = a.value(kOffice, QStringLiteral("boolean-value")).toString().toUpper();
        else if (!type.isEmpty())
            cell.text = a.value(kOffice, QStringLiteral("value")).toString();
    }
    return cell;
}

// Cells that repeat side by side are kept as one entry: column is the first one's position,
// counted from 0, and count how many follow on from there, itself included.
struct Span {
    qint64 column;
    qint64 count;
    Cell cell;
};

// One row's cells as runs of alike cells with text (empty ones only move the column).
QList<Span> rowCells(PartXml& xml)
{
    QList<Span> spans;
    qint64 column = 0;
    int depth = 1;
    while (depth > 0) {
        const auto t = xml.next();
        if (t == QXmlStreamReader::StartElement) {
            const bool covered = is(xml, kTable, u"covered-table-cell");
            if (covered || is(xml, kTable, u"table-cell")) {
                // Read before cellText, which moves the reader past the cell and its attributes.
                const qint64 repeat = repeatCount(xml, QStringLiteral("number-columns-repeated"));
                const Cell cell = cellText(xml, covered);
                // Empty cells are not stored, so a row's long empty tail costs one addition. The
                // column still moves on, which keeps later cells in place.
                if (!cell.text.isEmpty())
                    spans.append({column, repeat, cell});
                column += repeat;
                if (column > (qint64(1) << 40))
                    refuseDamaged(QStringLiteral("「content.xml」の列の数が読めません"));
            } else {
                xml.skip();
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        } else if (t == QXmlStreamReader::EndDocument) {
            refuseDamaged(QStringLiteral("「content.xml」が途中で終わっています"));
        }
    }
    return spans;
}

// The rows of the table the reader stands at, through row groups and header rows.
void tableRows(PartXml& xml, SheetBuilder& rows, qint64& row)
{
    // One counter serves nested groups as well: entering a group raises it, its end tag lowers it,
    // and the table's own end tag brings it to 0. The row number runs on through the groups.
    int depth = 1;
    while (depth > 0) {
        const auto t = xml.next();
        if (t == QXmlStreamReader::StartElement) {
            if (is(xml, kTable, u"table-row")) {
                const qint64 repeat = repeatCount(xml, QStringLiteral("number-rows-repeated"));
                const QList<Span> spans = rowCells(xml);
                // An empty row never enters the loop, however often it repeats, so a sheet's long
                // blank end is passed in one step. A row with text is put once per repeat: row 4
                // repeated three times fills rows 4, 5 and 6.
                for (qint64 r = 0; r < repeat && !spans.isEmpty(); ++r)
                    for (const Span& s : spans)
                        rows.put(row + r, s.column, s.cell, s.count);
                row += repeat;
                if (row > (qint64(1) << 40))
                    refuseDamaged(QStringLiteral("「content.xml」の行の数が読めません"));
            } else if (is(xml, kTable, u"table-row-group") || is(xml, kTable, u"table-header-rows")
                       || is(xml, kTable, u"table-rows")) {
                ++depth;
            } else {
                xml.skip(); // columns, shapes, named ranges
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        } else if (t == QXmlStreamReader::EndDocument) {
            refuseDamaged(QStringLiteral("「content.xml」が途中で終わっています"));
        }
    }
}

} // namespace

Workbook readOds(ZipArchive& zip, const QString& choice)
{
    const QString part = QStringLiteral("content.xml");
    // Looked at before the content, because an encrypted content.xml is not readable XML and would
    // seem damaged instead of asking for the password to be removed.
    if (zip.has(QStringLiteral("META-INF/manifest.xml"))) {
        // An encrypted part is declared in the manifest with its key's derivation.
        const std::optional<QByteArray> manifest = zip.read(QStringLiteral("META-INF/manifest.xml"));
        PartXml xml(manifest.value_or(QByteArray()), QStringLiteral("META-INF/manifest.xml"));
        while (xml.next() != QXmlStreamReader::EndDocument)
            if (xml.isStartElement() && xml.name() == u"encryption-data")
                refusePassword(QStringLiteral("LibreOffice でパスワードを外して保存し直して下さい。"));
    }
    const std::optional<QByteArray> content = zip.read(part);
    // The lines below use *content without another test, so they rely on refuseDamaged not
    // returning.
    if (!content)
        refuseDamaged(QStringLiteral("「content.xml」がありません"));

    Workbook book;
    book.format = Format::Ods;
    // First the sheets' names and which are hidden (a table style with display="false").
    {
        // A table names its style, and the style says whether it is shown. Both are collected
        // during the pass and matched after it, so their order in the file does not matter.
        QList<QString> hiddenStyles;
        QList<QString> styleOfSheet;
        PartXml xml(*content, part);
        QString style;
        while (xml.next() != QXmlStreamReader::EndDocument) {
            if (!xml.isStartElement())
                continue;
            if (is(xml, kStyle, u"style")) {
                // Remembers the latest style's name, because the table-properties element inside
                // it does not repeat it.
                style = xml.attributes().value(kStyle, QStringLiteral("name")).toString();
            } else if (is(xml, kStyle, u"table-properties")) {
                if (xml.attributes().value(kTable, QStringLiteral("display")) == u"false")
                    hiddenStyles.append(style);
            } else if (is(xml, kTable, u"table")) {
                book.sheets.append({xml.attributes().value(kTable, QStringLiteral("name")).toString(), false});
                // Kept in step with book.sheets: entry i of both lists belongs to the same sheet.
                styleOfSheet.append(xml.attributes().value(kTable, QStringLiteral("style-name")).toString());
                // Passing over the content leaves a table inside a cell out of the list of sheets.
                xml.skip();
            }
        }
        for (qsizetype i = 0; i < book.sheets.size(); ++i)
            book.sheets[i].hidden = hiddenStyles.contains(styleOfSheet[i]);
    }
    const qsizetype chosen = chooseSheet(book.sheets, choice);
    book.sheet.name = book.sheets[chosen].name;
    book.sheet.hidden = book.sheets[chosen].hidden;
    // The reader goes forward only and the first one is at the end, so the rows need a second pass
    // with a fresh one.
    PartXml xml(*content, part);
    qsizetype table = -1;
    while (xml.next() != QXmlStreamReader::EndDocument) {
        if (!xml.isStartElement() || !is(xml, kTable, u"table"))
            continue;
        // Tables are counted as in the first pass, with the content of the others skipped, so that
        // the number agrees with the position in book.sheets.
        if (++table != chosen) {
            xml.skip();
            continue;
        }
        SheetBuilder rows(book.sheet.name);
        qint64 row = 0;
        tableRows(xml, rows, row);
        book.sheet.rows = rows.takeRows();
        break;
    }
    return book;
}

} // namespace ramidoku::workbook
