#include "document/relief_id.h"

namespace ramidoku {

std::optional<ReliefLook> decodeReliefId(int32_t id)
{
    if (!hasReliefLook(id))
        return std::nullopt;
    // Split arithmetically rather than by characters: a stored value is an
    // integer, and the fields always sit at the same decimal places.
    ReliefLook look;
    look.style = static_cast<int>(id / 10000000);
    look.slope = static_cast<int>(id / 100000 % 100);
    look.brightness = static_cast<int>(id / 100 % 1000);
    look.resolution = reliefResolution(id);
    return look;
}

int32_t encodeReliefId(const ReliefLook& l)
{
    return l.style * 10000000 + l.slope * 100000 + l.brightness * 100 + l.resolution;
}

} // namespace ramidoku
