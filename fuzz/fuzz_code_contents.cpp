// A code as a document or a template frame hands it over: the kind and its
// content in an item's spare strings, read back, checked as the code dialog
// checks what is typed, and encoded at the item's proportions.
#include "fuzz_gui_entry.h"

#include "canvas/code_symbols.h"
#include "document/code_item.h"
#include "document/layout_item.h"

#include <QStringList>

namespace ramidoku::fuzz {

void readCodeContents(const uint8_t* data, size_t size)
{
    // Up to four lines: the marker, the kind, the content, the source frame.
    const QStringList lines = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');
    LayoutItem it;
    it.kind = int16_t(ItemKind::Picture);
    it.w = 3000;
    it.h = 1200;
    for (int i = 0; i < 4 && i < lines.size(); ++i)
        it.editSpare()[i] = lines[i];
    if (const std::optional<CodeSpec> code = codeOf(it)) {
        const CodeCheck check = checkCodeContent(code->kind, code->content);
        QString why;
        if (const std::optional<CodeSymbol> symbol
            = encodeCode(code->kind, check.ok() ? check.content : code->content, 0.4, &why))
            (void)standardCodeScale(*symbol, QRectF(0, 0, 300, 120), 11.8);
    }
    // The same content typed into the dialog for every kind.
    const QString content = lines.value(lines.size() > 2 ? 2 : 0);
    for (const char* keyword : {"qr", "jan13", "jan8", "code128", "nw7", "itf", "postal"})
        if (const std::optional<CodeKind> kind = codeKindFromKeyword(QString::fromLatin1(keyword)))
            (void)checkCodeContent(*kind, content.left(4000));
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_GUI_ENTRY(ramidoku::fuzz::readCodeContents)
