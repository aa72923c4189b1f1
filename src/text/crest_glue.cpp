/*
 * Wraps the catalogue in lambdas that hold its raw pointer, so it must outlive them; availability
 * is tested here only when a hook is set up.
 */
#include "text/crest_glue.h"

#include "text/glyph_output.h"

namespace ramidoku {

void useCrestCatalogue(CrestCatalogue* catalogue)
{
    if (!catalogue || !catalogue->available()) {
        setCrestFontResolver({});
        return;
    }
    setCrestFontResolver([catalogue](const QString& fontName) { return catalogue->crestFamilyFor(fontName); });
}

CrestNameResolver crestNameResolver(CrestCatalogue* catalogue, Prompter& prompter)
{
    if (!catalogue || !catalogue->available())
        return {};
    return [catalogue, &prompter](const QString& name) { return catalogue->glyphForCrestName(name, prompter); };
}

} // namespace ramidoku
