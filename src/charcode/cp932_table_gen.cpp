// Build tool: writes the code page 932 encoding table as a C++ source, asking
// iconv for every UTF-16 code unit once, at build time. The program then starts
// without 65,536 conversions, and the table comes from the same iconv as the
// rest of the codec, never from a hand-written list.
//
// Layout: 256 pages of 256 code units; a page without any encodable character
// is page 0 (all unencodable). Each entry is the Shift-JIS code (one byte: its
// value; two bytes: lead × 256 + trail), or 0xFFFF when the code page lacks it.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iconv.h>
#include <map>
#include <vector>

namespace {

constexpr uint16_t kLacking = 0xFFFF;

uint16_t encodeOne(iconv_t cd, char16_t ch)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char16_t unit = ch;
    char* in = reinterpret_cast<char*>(&unit);
    size_t inLeft = 2;
    char out[4];
    char* o = out;
    size_t outLeft = sizeof out;
    if (iconv(cd, &in, &inLeft, &o, &outLeft) == size_t(-1) || inLeft != 0)
        return kLacking;
    const size_t n = sizeof out - outLeft;
    if (n == 1)
        return uint8_t(out[0]);
    if (n == 2)
        return uint16_t(uint8_t(out[0]) << 8 | uint8_t(out[1]));
    return kLacking;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cp932_table_gen OUTPUT.cpp\n");
        return 1;
    }
    iconv_t cd = iconv_open("CP932", "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "cp932_table_gen: iconv cannot convert UTF-16LE to CP932\n");
        return 1;
    }
    std::vector<std::vector<uint16_t>> pages{std::vector<uint16_t>(256, kLacking)};
    std::vector<int> pageOf(256, 0);
    for (int high = 0; high < 256; ++high) {
        std::vector<uint16_t> page(256, kLacking);
        bool any = false;
        for (int low = 0; low < 256; ++low) {
            const int u = high << 8 | low;
            if (u >= 0xD800 && u <= 0xDFFF)
                continue; // half of a pair is never a character of its own
            page[size_t(low)] = encodeOne(cd, char16_t(u));
            any = any || page[size_t(low)] != kLacking;
        }
        if (any) {
            pageOf[size_t(high)] = int(pages.size());
            pages.push_back(page);
        }
    }
    iconv_close(cd);

    FILE* f = std::fopen(argv[1], "w");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(f, "// Generated at build time by cp932_table_gen from iconv; do not edit.\n");
    std::fprintf(f, "#include \"charcode/cp932_table.h\"\n\nnamespace ramidoku::cp932::table {\n\n");
    std::fprintf(f, "const uint8_t kPageOf[256] = {");
    for (int i = 0; i < 256; ++i)
        std::fprintf(f, "%s%d", i == 0 ? "\n    " : i % 32 ? ", " : ",\n    ", pageOf[size_t(i)]);
    std::fprintf(f, "\n};\n\nconst uint16_t kPages[%zu][256] = {\n", pages.size());
    for (const auto& page : pages) {
        std::fprintf(f, "    {");
        for (int i = 0; i < 256; ++i)
            std::fprintf(f, "%s0x%04X", i == 0 ? "\n        " : i % 16 ? ", " : ",\n        ", page[size_t(i)]);
        std::fprintf(f, "\n    },\n");
    }
    std::fprintf(f, "};\n\n} // namespace ramidoku::cp932::table\n");
    if (std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
