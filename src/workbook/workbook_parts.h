#pragma once
// What the three readers of workbook.cpp share: the zip archive with its
// limits on what may be inflated, the XML every part is read through (no DTD,
// no entity), the cells a sheet gathers under the row and column limits, and
// the messages.
#include "workbook/workbook.h"

#include <QBuffer>
#include <QHash>
#include <QXmlStreamReader>

#include <memory>

class QuaZip;

namespace ramidoku::workbook {

// A refusal in the program's words; thrown inside the readers, caught by
// readWorkbook and returned as its error.
struct Refusal {
    QString message;
};

[[noreturn]] void refuse(const QString& message);
[[noreturn]] void refuseDamaged(const QString& why);
[[noreturn]] void refusePassword(const QString& why);

// A buffer that refuses a seek outside its bytes without a warning: a damaged
// zip's directory points anywhere, and the refusal is told once, in our words.
class QuietBuffer : public QBuffer {
public:
    using QBuffer::QBuffer;
    bool seek(qint64 pos) override { return pos >= 0 && pos <= size() && QBuffer::seek(pos); }
};

// The parts of a zip archive, each read whole and counted against the limits.
class ZipArchive {
public:
    explicit ZipArchive(const QByteArray& bytes);
    ~ZipArchive();
    bool has(const QString& name) const;
    // The part's bytes; nothing when there is no such part. Refuses a part
    // that inflates beyond the limits, is encrypted or is damaged.
    std::optional<QByteArray> read(const QString& name);

private:
    QByteArray bytes_;
    QuietBuffer buffer_;
    std::unique_ptr<QuaZip> zip_;
    QHash<QString, QString> names_; // every part, by its name without case
    qint64 inflated_ = 0;
};

// XML of a part: refused when it declares a DTD or uses an entity it does not
// define, and told with the part and line when it is not well formed.
class PartXml : public QXmlStreamReader {
public:
    PartXml(const QByteArray& bytes, QString part);
    // The next token, refusing a DTD, an entity reference or broken XML.
    TokenType next();
    // The text inside the current element, its children's included, refusing as next() does.
    QString elementText();
    void skip();
    const QString& part() const { return part_; }

private:
    QString part_;
};

// Cells as a sheet gathers them: only up to the last cell with text in each
// row, refusing rows and columns beyond the limits.
class SheetBuilder {
public:
    explicit SheetBuilder(QString sheetName) : name_(std::move(sheetName)) {}
    // Puts `cell` at the 0-based row and column `count` times across.
    void put(qint64 row, qint64 column, const Cell& cell, qint64 count = 1);
    // Fills `count` rows alike, from `row` down.
    void repeatRow(qint64 row, const QList<Cell>& cells, qint64 count);
    QList<QList<Cell>> takeRows();

private:
    QString name_;
    QList<QList<Cell>> rows_;
};

// A column letter reference ("B3", "AA10") as 0-based column and row; -1 for a part missing.
std::pair<qint64, qint64> cellReference(QStringView ref);

QString sheetPlace(const QString& sheet, qint64 row);

Workbook readXlsx(ZipArchive& zip, const QString& choice);
Workbook readOds(ZipArchive& zip, const QString& choice);
Workbook readXls(const QByteArray& bytes, const QString& choice);

// The index into `sheets` that `choice` names (see readWorkbook), or refuses.
qsizetype chooseSheet(const QList<SheetName>& sheets, const QString& choice);

} // namespace ramidoku::workbook
