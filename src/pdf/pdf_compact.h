#pragma once
// A PDF as QPdfWriter writes it, made smaller without changing a mark on the
// page.
//
// The PDF engine writes every character of every page out in full: a bold name
// is its glyph plus the glyph's whole outline as a path, again on each of a
// thousand name tags, and each page carries five objects of its own. Here the
// file is rewritten once it is complete:
//   - a group the page draws as "q <matrix> cm … Q" whose content recurs (a
//     character with its outline, a logo) goes once into a form XObject, and
//     each place only puts it there ("q <matrix> cm /Fm Do Q"); the form's box
//     covers all of the page it can reach, so nothing is cut;
//   - identical dictionaries and images are written once;
//   - the small objects go into compressed object streams, with a
//     cross-reference stream (PDF 1.5).
// Content is moved, never redrawn: every operator and number on the page stays
// as the engine wrote it.
#include <QIODevice>
#include <QString>

namespace ramidoku {

struct PdfCompaction {
    bool compacted = false; // false: the file was copied as it is
    qint64 bytesIn = 0;
    qint64 bytesOut = 0;
    int forms = 0;
};

// Writes the PDF in the file `sourcePath` to `out`, compacted when it is a file
// this understands (a PDF 1.4 with a plain cross-reference table, as QPdfWriter
// writes), otherwise as it is. False when the source could not be read or `out`
// did not take a write.
bool writeCompactPdf(const QString& sourcePath, QIODevice& out, PdfCompaction* result = nullptr);

} // namespace ramidoku
