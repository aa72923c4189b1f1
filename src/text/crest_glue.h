#pragma once
// Connects the crest catalogue to the text: glyph output draws "QCR" fonts with
// the catalogue's registered faces, and wording's "<:name>" references resolve
// through its name table.
#include "crest/crest_catalogue.h"
#include "text/block_layout.h"

namespace ramidoku {

// Glyph output uses `catalogue` from now on when it is available; pass nullptr
// (or an unavailable catalogue) to draw "QCR" names as ordinary faces.
void useCrestCatalogue(CrestCatalogue* catalogue);

// The resolver a block layout uses for "<:name>" references; empty when the
// catalogue is unavailable, so such wording is set literally.
CrestNameResolver crestNameResolver(CrestCatalogue* catalogue, Prompter& prompter);

} // namespace ramidoku
