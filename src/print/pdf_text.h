#pragma once
// The text of a PDF as it was written: each embedded face's map from glyphs to
// characters (its ToUnicode map) is written again from what every glyph was
// drawn for (text/pdf_text_map.h), so copying, searching and `pdftotext` give
// 山田 rather than the radicals ⼭⽥, every 、 and 。 of a vertical sign, 𠮷 and
// the variation sequence 葛󠄂. A face whose glyphs the notes cannot be matched
// with (the engine's own map disagrees with them) keeps the engine's map.
#include "text/pdf_text_map.h"

#include <QByteArray>
#include <QString>

namespace ramidoku {

// The PDF `pdf`, as QPdfWriter writes it (one cross-reference table), with its
// text maps written from `map`; the bytes as they are when there is nothing to
// change or the file is not one this understands.
QByteArray withTextMaps(const QByteArray& pdf, const PdfTextMap& map);

// The same for the file at `path`, rewritten in place; false when it could not
// be read or written.
bool writeTextMaps(const QString& path, const PdfTextMap& map);

} // namespace ramidoku
