/*
 * Fills colour tables that turn a pixel's ring number into a colour. SetRittaiColorTable writes
 * entries 1 to n for one look and leaves the others alone; an id that does not decode, or no
 * rings, changes nothing.
 */
#include "relief/relief_palette.h"

#include "charcode/numeric.h"
#include "document/relief_id.h"
#include "relief/ring_peeling.h"

#include <algorithm>

namespace ramidoku {
namespace {

// Values past either end stick there instead of wrapping round to another colour.
int channelByte(double v) { return std::clamp(toInt32(v), 0, 255); }

} // namespace

ReliefPalette workBitmapPalette()
{
    ReliefPalette t;
    t.fill(qRgb(0, 0, 0));
    for (int i = 1; i <= 240; ++i)
        t[i] = qRgb(170, 0, 0);
    t[252] = qRgb(0, 0, 180);
    t[253] = qRgb(0, 0, 255);
    t[254] = qRgb(0, 255, 255);
    t[255] = qRgb(255, 255, 255);
    return t;
}

void SetRittaiColorTable(ReliefPalette& table, int32_t reliefId, int n, int32_t itemColour)
{
    const std::optional<ReliefLook> look = decodeReliefId(reliefId);
    if (!look || n <= 0)
        return;
    n = std::min(n, MaxReliefRings);
    // Channels in the model's order: red in the low byte.
    const int c[3] = {itemColour & 0xFF, (itemColour >> 8) & 0xFF, (itemColour >> 16) & 0xFF};
    const int slope = look->slope;
    const int brightness = look->brightness;

    if (look->style == int(ReliefStyle::Shaded3D)) {
        // Steep slopes above 89 climb twenty times faster, so the last few
        // values reach from a gentle dome to a sharp ridge.
        const int f = slope < 90 ? slope + 40 : slope + 40 + (slope - 90) * 20;
        // Ring n gains f percent of 255 however many rings there are: slope 60 makes f 100, and
        // with n = 10 each ring adds 25.5.
        const double step = f * 255.0 / n / 100.0;
        for (int k = 1; k <= n; ++k) {
            int v[3];
            for (int i = 0; i < 3; ++i)
                v[i] = channelByte(k * step + c[i] + 2.0 * brightness - 150.0);
            table[k] = qRgb(v[0], v[1], v[2]);
        }
    } else if (look->style == int(ReliefStyle::Blurred)) {
        // From ring m inward the plain item colour holds; slope 50 with 10 rings gives m = 5.
        const int m = std::max(1, toInt32(double(slope) * n / 100.0));
        for (int k = 1; k <= n; ++k) {
            int v[3];
            for (int i = 0; i < 3; ++i) {
                if (k >= m) {
                    v[i] = c[i];
                } else {
                    const int e = std::min(c[i] + brightness + 100, 255);
                    // The lift fades to 0 at m: with m = 5, ring 1 gets 0.64, so a channel of 100
                    // at brightness 0 becomes 164.
                    const double t = double(k - m) * (k - m) / (double(m) * m);
                    v[i] = channelByte((e - c[i]) * t + c[i]);
                }
            }
            table[k] = qRgb(v[0], v[1], v[2]);
        }
    }
}

} // namespace ramidoku
