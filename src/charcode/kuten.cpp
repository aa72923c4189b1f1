#include "charcode/kuten.h"

namespace ramidoku {

int16_t KutenToSjis(int32_t KutenCode)
{
    if (KutenCode < 101 || KutenCode > 9994)
        return 0;
    // Four digits split 2 + 2, three digits 1 + 2: either way row and cell are
    // the hundreds and the remainder.
    const int row = KutenCode / 100;
    const int cell = KutenCode % 100;
    if (cell < 1 || cell > 94)
        return 0;
    int trail;
    if (row % 2 == 1) {
        trail = cell + 0x3F;
        if (trail >= 0x7F)
            ++trail;
    } else {
        trail = cell + 0x9E;
    }
    const int q = (row - 1) / 2;
    const int lead = row <= 62 ? 0x81 + q : 0xC1 + q;
    return static_cast<int16_t>(static_cast<uint16_t>(lead * 256 + trail));
}

} // namespace ramidoku
