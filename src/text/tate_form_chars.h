#pragma once
// The characters that vertical writing draws in their vertical form:
// punctuation, brackets, dashes, small kana, arrows, box-drawing pieces and
// square unit symbols, kept as JIS row-cell positions.
#include <cstdint>

namespace ramidoku {

// True when the character's Shift-JIS code is one of the set. Codes from 879F
// hex on are never in it.
bool isTateFormChar(char16_t ch);

} // namespace ramidoku
