#pragma once
// Document files on disk and the save and open commands of the menus.
#include "document/atomic_file.h"
#include "document/document_codec.h"
#include "document/record_codec.h"
#include "document/document_fwd.h"

#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

namespace ramidoku {

// Reads a document file whole. Throws RecordFormatError for a file that is not a
// complete document record, std::runtime_error when it cannot be opened.
LayoutDocument readDocumentFile(const QString& path);

inline bool writeDocumentFile(const QString& path, const QByteArray& bytes, QString* error = nullptr)
{
    return writeFileAtomically(path, bytes, error);
}
// Encodes the document straight into the file, piece by piece.
bool writeDocumentFile(const QString& path, const LayoutDocument& doc, QString* error = nullptr);

enum class SaveMode : int16_t { New = 0, Overwrite = 1, LastFile = 10 };
enum class LoadMode : int16_t { Whole = 0, WordingOnly = 1, LayoutOnly = 2 };

// Menu commands "新規に保存"/"上書保存" and the save before printing. Returns true
// when the file was written.
bool SaveLayout(DocumentSession& s, SaveMode mode);

// Menu commands "読み出し"/"テキストのみ"/"レイアウトのみ". Returns true when a
// document was read. The caller records the undo step afterwards, whatever happened.
bool LoadLayout(DocumentSession& s, LoadMode mode);

// The two halves of a load, for a document whose path is already known (one
// named on the command line): the file read whole, or the missing-file or
// damaged-file message and nothing; then the read document put on the page as
// the current document.
std::optional<LayoutDocument> readDocumentToLoad(DocumentSession& s, const QString& path);
void putLoadedDocument(DocumentSession& s, const QString& path, LayoutDocument loaded, LoadMode mode);

// The file name "LAST_FILE" of the save before printing, and thumbnails.
QString lastFilePath(const DocumentSession& s);
QString thumbnailPath(const QString& documentPath);
int thumbnailSize(const QString& documentPath);

} // namespace ramidoku
