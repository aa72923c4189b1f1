/*
 * Tests a character's Shift-JIS code against a fixed set written as row × 100 + cell, which the
 * first call converts and sorts and every later call searches.
 */
#include "text/tate_form_chars.h"

#include "charcode/cp932.h"
#include "charcode/kuten.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ramidoku {
namespace {

std::vector<uint16_t> buildCodes()
{
    std::vector<int32_t> kuten;
    auto range = [&](int from, int to) {
        for (int k = from; k <= to; ++k)
            kuten.push_back(k);
    };
    range(102, 105); // 、。，．
    range(117, 118); // ￣＿
    range(128, 130); // ー―‐
    range(133, 137); // ～∥｜…‥
    range(142, 159); // brackets
    kuten.push_back(165); // ＝
    range(210, 214); // 〒→←↑↓
    // Cells of row 4: 400 + 35 gives 435, row 4 cell 35, which is っ. The next list uses the same
    // cells in row 5 and adds 85 and 86.
    for (int c : {1, 3, 5, 7, 9, 35, 67, 69, 71, 78})
        kuten.push_back(400 + c); // small hiragana
    for (int c : {1, 3, 5, 7, 9, 35, 67, 69, 71, 78, 85, 86})
        kuten.push_back(500 + c); // small katakana, ヵヶ
    range(801, 832); // box drawing
    range(1332, 1347); // square unit symbols
    std::vector<uint16_t> codes;
    for (int32_t k : kuten)
        codes.push_back(uint16_t(KutenToSjis(k)));
    // The binary search in isTateFormChar needs ascending codes, whatever order the groups above
    // are listed in.
    std::sort(codes.begin(), codes.end());
    return codes;
}

} // namespace

bool isTateFormChar(char16_t ch)
{
    static const std::vector<uint16_t> codes = buildCodes();
    const uint16_t code = uint16_t(cp932::sjisCode(ch));
    if (code >= 0x879F)
        return false;
    return std::binary_search(codes.begin(), codes.end(), code);
}

} // namespace ramidoku
