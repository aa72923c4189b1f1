#pragma once
// The two tables of the crest catalogue and their files. Both are kept in the
// packed record encoding: a text is a 16-bit little-endian byte count and its
// Shift-JIS bytes, a 16-bit integer two little-endian bytes, no gaps.
//
//   QCRBun.ZEk  301 category records one after the other (no header).
//               Record 0 is the header: its firstCrest is the number of
//               categories in use; records 1..n are the categories.
//   QCRMei.ZEk  an array header (int16 dimension count 1, int32 element count,
//               int32 lower bound 0), then 8401 name records (name, reading).
//               Record 0's name is the number of crests as decimal text.
//
// The writers exist so that catalogues can be made outside the program's own
// distribution (and tests make their own); the program itself only reads.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

namespace ramidoku {

inline constexpr int kCrestCategoryRecords = 301; // indices 0..300
inline constexpr int kCrestNameRecords = 8401; // indices 0..8400
inline constexpr int kCrestMaxCategories = kCrestCategoryRecords - 1;
inline constexpr int kCrestMaxCrests = kCrestNameRecords - 1;

inline const QString kCrestBunruiFileName = QStringLiteral("QCRBun.ZEk");
inline const QString kCrestNameFileName = QStringLiteral("QCRMei.ZEk");

struct CrestCategory {
    QString name;
    QString reading; // kana; also the name of the category's font folder
    int16_t firstCrest = 0; // in record 0: the number of categories in use
    QString row; // one of the eleven row keys
    int16_t firstPage = 0;
    QString fontFile; // base name of the first font file, no extension
    QString face; // face name of the first font
    bool operator==(const CrestCategory&) const = default;
};

struct CrestName {
    QString name;
    QString reading;
    bool operator==(const CrestName&) const = default;
};

// The bytes of a category file: a header saying categories.size(), the given
// categories as records 1.., and empty records up to index 300. Returns an
// empty array when there are more than 300 categories.
QByteArray encodeBunruiTable(const QList<CrestCategory>& categories);

// The bytes of a name file: the array header, record 0 holding names.size() as
// decimal text, the names as records 1.., empty records up to index 8400.
// Returns an empty array when there are more than 8400 names.
QByteArray encodeNameTable(const QList<CrestName>& names);

// Write the files above. False when the table is too large, a text cannot be
// held in Shift-JIS, or the file cannot be written.
bool writeBunruiFile(const QString& path, const QList<CrestCategory>& categories);
bool writeNameFile(const QString& path, const QList<CrestName>& names);

// Read a category file into `table` (resized to 301 empty records first), as
// far as the bytes go: a file cut short leaves the records it no longer
// reaches empty. Returns the number of records read whole.
int decodeBunruiTable(const QByteArray& bytes, std::vector<CrestCategory>& table);

// Read a name file into `table` (resized to 8401 empty records first), as far
// as the bytes go. The element count in the header is not trusted: the table
// always has indices 0..8400. False when the bytes do not start with a
// one-dimension array header; the table is then left empty.
bool decodeNameTable(const QByteArray& bytes, std::vector<CrestName>& table);

// The files are small (tens to hundreds of kilobytes); a damaged file larger
// than this is read only this far instead of being taken into memory whole.
inline constexpr qint64 kCrestTableReadLimit = 16 * 1024 * 1024;

} // namespace ramidoku
