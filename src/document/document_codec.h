#pragma once
// The layout document file: the whole LayoutDocument as one packed record.
#include "document/layout_document.h"
#include "document/record_codec.h"

#include <QByteArray>
#include <QString>

namespace ramidoku {

struct EncodedDocument {
    QByteArray bytes;
    QString unencodable; // characters written as 〓 with no room to keep them beside it
    bool overlong = false; // a text longer than 65,535 bytes was cut to fit its count
};

EncodedDocument encodeDocument(const LayoutDocument& doc);

// What encoding the document would report, and its size in bytes, found
// without encoding it.
struct DocumentFindings {
    QString unencodable;
    bool overlong = false;
    qsizetype size = 0;
};
DocumentFindings scanDocument(const LayoutDocument& doc);

// Encodes the document in pieces handed to `sink` as they are made; the bytes
// are those of `encodeDocument`. False when the sink refused a piece.
bool encodeDocumentTo(const LayoutDocument& doc, const RecordWriter::Sink& sink);
inline constexpr qsizetype kStreamPieceBytes = 256 * 1024;
// The window a document file is read through.
inline constexpr qsizetype kReadWindowBytes = 256 * 1024;

// Reads a document record from the start of `bytes`; bytes after the record are
// ignored. Throws RecordFormatError when the record cannot be read whole.
LayoutDocument decodeDocument(const QByteArray& bytes);
// The same from a reader, which may be streaming the file.
LayoutDocument decodeDocument(RecordReader& r);

// Size in the file of one item whose strings, variants and arrays are all empty.
inline constexpr int kEmptyItemBytes = 3866;
inline constexpr int kEmptyTableBlockBytes = 3724;
inline constexpr int kTableLineBytes = 32;
inline constexpr int kEmptyDocumentBytes = 236;

} // namespace ramidoku
