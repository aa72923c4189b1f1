// Telling a workbook by its bytes, choosing its sheet, and what the three
// readers share: the zip archive under its limits, XML without DTDs, and the
// rows a sheet gathers.
#include "workbook/workbook.h"
#include "workbook/workbook_parts.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <algorithm>

namespace ramidoku::workbook {
namespace {

const QByteArray kZipMagic("PK\x03\x04", 4);
const QByteArray kOleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

} // namespace

void refuse(const QString& message) { throw Refusal{message}; }

void refuseDamaged(const QString& why) { refuse(QStringLiteral("ブックが壊れています（%1）。").arg(why)); }

void refusePassword(const QString& why) { refuse(QStringLiteral("パスワード付きのブックは読めません。%1").arg(why)); }

bool looksLikeWorkbook(const QByteArray& bytes) { return bytes.startsWith(kZipMagic) || bytes.startsWith(kOleMagic); }

QList<SheetName> offeredSheets(const QList<SheetName>& sheets)
{
    QList<SheetName> out;
    std::copy_if(sheets.cbegin(), sheets.cend(), std::back_inserter(out), [](const SheetName& s) { return !s.hidden; });
    std::copy_if(sheets.cbegin(), sheets.cend(), std::back_inserter(out), [](const SheetName& s) { return s.hidden; });
    return out;
}

qsizetype chooseSheet(const QList<SheetName>& sheets, const QString& choice)
{
    if (sheets.isEmpty())
        refuse(QStringLiteral("ブックにシートがありません。"));
    const QList<SheetName> offered = offeredSheets(sheets);
    auto indexOf = [&](const QString& name) {
        for (qsizetype i = 0; i < sheets.size(); ++i)
            if (sheets[i].name == name)
                return i;
        return qsizetype(-1);
    };
    if (choice.isEmpty())
        return indexOf(offered.first().name);
    if (const qsizetype named = indexOf(choice); named >= 0)
        return named;
    bool isNumber = false;
    const int n = choice.trimmed().toInt(&isNumber);
    if (isNumber && n >= 1 && n <= offered.size())
        return indexOf(offered[n - 1].name);
    QStringList names;
    for (const SheetName& s : offered)
        names << s.name;
    refuse(QStringLiteral("ブックに「%1」というシートがありません（シートは%2）。")
               .arg(choice, QStringLiteral("「") + names.join(QStringLiteral("」「")) + QStringLiteral("」")));
}

WorkbookRead readWorkbook(const QByteArray& bytes, const QString& choice)
{
    WorkbookRead out;
    try {
        if (bytes.startsWith(kOleMagic)) {
            out.book = readXls(bytes, choice);
        } else if (bytes.startsWith(kZipMagic)) {
            ZipArchive zip(bytes);
            if (zip.has(QStringLiteral("xl/workbook.xml")))
                out.book = readXlsx(zip, choice);
            else if (zip.has(QStringLiteral("content.xml")))
                out.book = readOds(zip, choice);
            else
                refuse(QStringLiteral(
                    "表計算のブック（.xlsx、.ods、.xls）ではありません（ZIP ファイルですが、シートがありません）。"));
        } else {
            refuse(QStringLiteral("表計算のブック（.xlsx、.ods、.xls）ではありません。"));
        }
    } catch (const Refusal& r) {
        out.book.reset();
        out.error = r.message;
    } catch (const std::bad_alloc&) {
        out.book.reset();
        out.error = QStringLiteral("ブックが大きすぎて読めません。");
    }
    return out;
}

// --- the zip archive ---------------------------------------------------------

ZipArchive::ZipArchive(const QByteArray& bytes)
    : bytes_(bytes), buffer_(&bytes_), zip_(std::make_unique<QuaZip>(&buffer_))
{
    if (!zip_->open(QuaZip::mdUnzip))
        refuseDamaged(QStringLiteral("ZIP として読めません"));
    QuaZipFileInfo64 info;
    for (bool more = zip_->goToFirstFile(); more; more = zip_->goToNextFile()) {
        if (!zip_->getCurrentFileInfo(&info))
            refuseDamaged(QStringLiteral("ZIP の目次が読めません"));
        names_.insert(info.name.toLower(), info.name);
        if (names_.size() > 10000)
            refuseDamaged(QStringLiteral("ZIP の部品が多すぎます"));
    }
    if (zip_->getZipError() != 0)
        refuseDamaged(QStringLiteral("ZIP の目次が読めません"));
}

ZipArchive::~ZipArchive() { zip_->close(); }

bool ZipArchive::has(const QString& name) const { return names_.contains(name.toLower()); }

std::optional<QByteArray> ZipArchive::read(const QString& name)
{
    const auto found = names_.constFind(name.toLower());
    if (found == names_.cend())
        return std::nullopt;
    if (!zip_->setCurrentFile(*found, QuaZip::csSensitive))
        refuseDamaged(QStringLiteral("「%1」が読めません").arg(name));
    QuaZipFileInfo64 info;
    if (!zip_->getCurrentFileInfo(&info))
        refuseDamaged(QStringLiteral("「%1」が読めません").arg(name));
    if (info.flags & 1)
        refusePassword(QStringLiteral("ZIP が暗号化されています。パスワードを外して保存し直して下さい。"));
    QuaZipFile file(zip_.get());
    if (!file.open(QIODevice::ReadOnly))
        refuseDamaged(QStringLiteral("「%1」が読めません").arg(name));
    QByteArray out;
    char chunk[65536];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0) {
            file.close();
            refuseDamaged(QStringLiteral("「%1」が展開できません").arg(name));
        }
        if (n == 0)
            break;
        inflated_ += n;
        if (out.size() + n > kMaxPartBytes || inflated_ > kMaxInflatedBytes) {
            file.close();
            refuse(QStringLiteral("ブックを展開すると大きすぎます（「%1」が %2 MiB を超えます）。ZIP "
                                  "爆弾かもしれないので読みません。")
                       .arg(name)
                       .arg((out.size() + n > kMaxPartBytes ? kMaxPartBytes : kMaxInflatedBytes) >> 20));
        }
        out.append(chunk, qsizetype(n));
    }
    file.close();
    if (file.getZipError() != 0)
        refuseDamaged(QStringLiteral("「%1」の中身が壊れています").arg(name));
    return out;
}

// --- XML of a part -------------------------------------------------------------

PartXml::PartXml(const QByteArray& bytes, QString part) : QXmlStreamReader(bytes), part_(std::move(part)) {}

QXmlStreamReader::TokenType PartXml::next()
{
    const TokenType t = readNext();
    if (t == DTD || t == EntityReference)
        refuse(QStringLiteral("ブックの「%1」に DTD（文書型宣言）か実体参照があります。このようなブックは読みません。")
                   .arg(part_));
    if (t == Invalid || hasError()) {
        if (error() == PrematureEndOfDocumentError || error() == NotWellFormedError || error() == CustomError)
            refuseDamaged(QStringLiteral("「%1」の %2 行目: %3").arg(part_).arg(lineNumber()).arg(errorString()));
        refuseDamaged(QStringLiteral("「%1」が XML として読めません").arg(part_));
    }
    return t;
}

QString PartXml::elementText()
{
    QString text;
    int depth = 1;
    while (depth > 0) {
        const TokenType t = next();
        if (t == StartElement)
            ++depth;
        else if (t == EndElement)
            --depth;
        else if (t == Characters)
            text += QStringView(this->text());
        else if (t == EndDocument)
            refuseDamaged(QStringLiteral("「%1」が途中で終わっています").arg(part_));
    }
    return text;
}

void PartXml::skip()
{
    int depth = 1;
    while (depth > 0) {
        const TokenType t = next();
        if (t == StartElement)
            ++depth;
        else if (t == EndElement)
            --depth;
        else if (t == EndDocument)
            refuseDamaged(QStringLiteral("「%1」が途中で終わっています").arg(part_));
    }
}

// --- rows of a sheet -----------------------------------------------------------

QString sheetPlace(const QString& sheet, qint64 row)
{
    return QStringLiteral("シート「%1」の %2 行目").arg(sheet).arg(row + 1);
}

void SheetBuilder::put(qint64 row, qint64 column, const Cell& cell, qint64 count)
{
    if (cell.text.isEmpty() && cell.reading.isEmpty())
        return;
    if (row >= kMaxSheetRows)
        refuse(QStringLiteral("シート「%1」の行が多すぎます（%2 行目にも書かれています。名簿は %3 行までです）。")
                   .arg(name_)
                   .arg(row + 1)
                   .arg(kMaxSheetRows));
    if (column + count > kMaxSheetColumns)
        refuse(QStringLiteral("%1: 列が多すぎます（%2 列目にも書かれています。名札に使えるのは %3 列までです）。")
                   .arg(sheetPlace(name_, row))
                   .arg(std::max(column, qint64(kMaxSheetColumns)) + 1)
                   .arg(kMaxSheetColumns));
    while (rows_.size() <= row)
        rows_.append(QList<Cell>());
    QList<Cell>& cells = rows_[row];
    while (cells.size() < column + count)
        cells.append(Cell());
    for (qint64 k = 0; k < count; ++k)
        cells[column + k] = cell;
}

void SheetBuilder::repeatRow(qint64 row, const QList<Cell>& cells, qint64 count)
{
    for (qint64 r = 0; r < count; ++r)
        for (qsizetype c = 0; c < cells.size(); ++c)
            put(row + r, c, cells[c]);
}

QList<QList<Cell>> SheetBuilder::takeRows() { return std::move(rows_); }

std::pair<qint64, qint64> cellReference(QStringView ref)
{
    qint64 column = 0, row = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 0x80 && i < 4) {
        column = column * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    while (i < ref.size() && ref[i] == u'$')
        ++i;
    const qsizetype digits = i;
    while (i < ref.size() && ref[i].isDigit() && ref[i].unicode() < 0x80 && i - digits < 8) {
        row = row * 10 + (ref[i].unicode() - u'0');
        ++i;
    }
    return {column > 0 ? column - 1 : -1, row > 0 && i == ref.size() ? row - 1 : -1};
}

} // namespace ramidoku::workbook
