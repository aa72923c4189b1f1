// PDF values as a PDF file holds them: read one after another, each written
// back and read again the same.
#include "fuzz_readers.h"

#include "pdf/pdf_syntax.h"

namespace ramidoku::fuzz {

void readPdfSyntax(const uint8_t* data, size_t size)
{
    const char* p = reinterpret_cast<const char*>(data);
    pdf::Lexer lex(p, p + size);
    std::vector<int> canon(16);
    for (int i = 0; i < 16; ++i)
        canon[size_t(i)] = i;
    for (int n = 0; n < 64; ++n) {
        pdf::Value v;
        if (!lex.value(v))
            return;
        const QByteArray written = pdf::serialized(v, canon);
        pdf::Lexer back(written.constData(), written.constData() + written.size());
        pdf::Value w;
        if (!back.value(w) || pdf::serialized(w, canon) != written)
            __builtin_trap();
    }
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readPdfSyntax)
