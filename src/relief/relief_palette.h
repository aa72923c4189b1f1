#pragma once
// The colour table of a relief image: the work bitmap's fixed colours, and the
// ring colours that give the image its look.
#include <QRgb>
#include <array>
#include <cstdint>

namespace ramidoku {

using ReliefPalette = std::array<QRgb, 256>;

// The work bitmap's table before any ring colour is set: 0 black (the shape),
// 1–240 dark red, 241–251 black, 252 dark blue, 253 blue, 254 cyan, 255 white
// (the background).
ReliefPalette workBitmapPalette();

// Fills entries 1 … n from the item colour (0x00BBGGRR) for the relief look in
// `reliefId`: "立体文字" lightens ring by ring toward the inside, "ぼかし文字"
// fades from a lighter edge to the item colour. Other entries are left alone, as
// is the whole table for n = 0 or a style the program does not know.
void SetRittaiColorTable(ReliefPalette& table, int32_t reliefId, int n, int32_t itemColour);

} // namespace ramidoku
