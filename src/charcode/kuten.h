#pragma once
#include <cstdint>

namespace ramidoku {

// Row-cell (区点) number 100 × row + cell to the Shift-JIS code lead × 256 + trail,
// returned in the signed 16-bit form in which character codes are compared.
// Numbers outside 101..9994 or with a cell outside 1..94 give 0.
int16_t KutenToSjis(int32_t KutenCode);

} // namespace ramidoku
