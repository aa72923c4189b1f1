#pragma once
// The code page 932 encoding table, generated at build time from iconv
// (cp932_table_gen): the Shift-JIS code of every UTF-16 code unit.
#include <cstdint>

namespace ramidoku::cp932::table {

inline constexpr uint16_t kLacking = 0xFFFF; // the code page has no such character

extern const uint8_t kPageOf[256];    // page of each high byte; page 0 lacks everything
extern const uint16_t kPages[][256];

// One byte when the code is 255 or less, else lead × 256 + trail; kLacking when
// the code page lacks the character.
inline uint16_t codeOf(char16_t ch) { return kPages[kPageOf[ch >> 8]][ch & 0xFF]; }

} // namespace ramidoku::cp932::table
