// The relief look's encoding, the colour tables, the ".RBM" bytes, the size
// question and whole renders of character items into image files.
#include "relief/rbm_file.h"
#include "document/relief_id.h"
#include "relief/relief_image.h"
#include "relief/relief_palette.h"
#include "relief/relief_print.h"
#include "relief/ring_peeling.h"
#include "support/fake_prompter.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

const QString kSizeText = QStringLiteral("文字サイズ、または分解能が大き過ぎます。分解能を小さくして下さい。");

// ---------------------------------------------------------------- reliefId

struct DecodeCase {
    // The decimal digits split 1|2|3|2 into style, slope, brightness and resolution. 15007516
    // reads 1|50|075|16, and 10000 reads 0|00|100|00 with its leading zeros dropped.
    int32_t id;
    std::optional<ReliefLook> look;
};

class ReliefIdDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ReliefIdDecoding, SplitsOneTwoThreeTwo)
{
    const DecodeCase& c = GetParam();
    EXPECT_EQ(decodeReliefId(c.id), c.look);
    // Ids without a look have nothing to encode. For the rest the round trip must restore the same
    // integer, so no digit may be lost.
    if (c.look) {
        EXPECT_EQ(encodeReliefId(*c.look), c.id);
    }
    // Checked even where there is no look: 9999 gives 99, and −15007516 gives −16, because the
    // remainder takes the sign of the dividend.
    EXPECT_EQ(reliefResolution(c.id), c.id % 100);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReliefIdDecoding,
    ::testing::Values(DecodeCase{15007516, ReliefLook{1, 50, 75, 16}}, DecodeCase{29910099, ReliefLook{2, 99, 100, 99}},
                      DecodeCase{10100001, ReliefLook{1, 1, 0, 1}}, DecodeCase{20500008, ReliefLook{2, 5, 0, 8}},
                      DecodeCase{19505050, ReliefLook{1, 95, 50, 50}}, DecodeCase{10000, ReliefLook{0, 0, 100, 0}},
                      DecodeCase{0, std::nullopt}, DecodeCase{9999, std::nullopt}, DecodeCase{-15007516, std::nullopt}),
    ramidoku::testing::caseNames<DecodeCase>([](const DecodeCase& c) {
        // The sign is spelled out because caseName would turn "-" into "_".
        return (c.id < 0 ? QStringLiteral("IdMinus%1") : QStringLiteral("Id%1")).arg(std::abs(c.id));
    }));

// With style and slope at zero, brightness 99 and resolution 99 make 9999, so 10000 is the first
// id whose brightness field reaches 100.
TEST(ReliefId, OnlyValuesAbove9999CarryALook)
{
    EXPECT_FALSE(hasReliefLook(0));
    EXPECT_FALSE(hasReliefLook(9999));
    EXPECT_TRUE(hasReliefLook(10000));
    EXPECT_TRUE(hasReliefLook(15007516));
}

// ------------------------------------------------------------ colour table

QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }
// Red sits in the low byte here, while QRgb keeps blue there. Passing a QRgb as the item colour
// would swap red and blue.
int32_t model(int r, int g, int b) { return r | (g << 8) | (b << 16); }

TEST(ReliefPalette, WorkBitmapColours)
{
    const ReliefPalette t = workBitmapPalette();
    EXPECT_EQ(t[0], rgb(0, 0, 0));
    EXPECT_EQ(t[1], rgb(170, 0, 0));
    EXPECT_EQ(t[240], rgb(170, 0, 0));
    EXPECT_EQ(t[241], rgb(0, 0, 0));
    EXPECT_EQ(t[251], rgb(0, 0, 0));
    EXPECT_EQ(t[252], rgb(0, 0, 180));
    EXPECT_EQ(t[253], rgb(0, 0, 255));
    EXPECT_EQ(t[254], rgb(0, 255, 255));
    EXPECT_EQ(t[255], rgb(255, 255, 255));
}

TEST(ReliefPalette, ShadedLightensTowardTheInside)
{
    // Slope 50: f = 90; n = 10: step = 22.95. Brightness 75 adds nothing.
    ReliefPalette t = workBitmapPalette();
    // The ring count is the third argument, not the id's last two digits, which merely happen to
    // be 10 as well. Ring k gets c + k × step, with step = f × 255 ÷ n ÷ 100.
    SetRittaiColorTable(t, 15007510, 10, model(10, 100, 200));
    EXPECT_EQ(t[1], rgb(33, 123, 223)); // 32.95, 122.95, 222.95
    EXPECT_EQ(t[2], rgb(56, 146, 246)); // 55.9, 145.9, 245.9
    EXPECT_EQ(t[3], rgb(79, 169, 255)); // 78.85, 168.85, 268.85 → 255
    EXPECT_EQ(t[10], rgb(240, 255, 255)); // 239.5 → 240 (half to even)
    EXPECT_EQ(t[11], rgb(170, 0, 0)); // beyond n: untouched
    EXPECT_EQ(t[0], rgb(0, 0, 0));
    EXPECT_EQ(t[255], rgb(255, 255, 255));
}

TEST(ReliefPalette, ShadedBrightnessShiftsEveryRing)
{
    // Brightness 0 takes 150 off: the edge goes dark, clamped at 0.
    ReliefPalette t = workBitmapPalette();
    SetRittaiColorTable(t, 15000010, 10, model(10, 100, 200));
    EXPECT_EQ(t[1], rgb(0, 0, 73)); // −117.05, −27.05, 72.95
    // Clamping comes after the shift: blue is 200 + 229.5 − 150 = 279.5, hence 255. Clamping
    // before the shift would leave 105.
    EXPECT_EQ(t[10], rgb(90, 180, 255)); // 89.5 → 90, 179.5 → 180, 279.5
}

TEST(ReliefPalette, SteepSlopeClimbsTwentyTimesFaster)
{
    // Slope 95: f = 95 + 40 + 5 × 20 = 235; slope 89: f = 129.
    ReliefPalette steep = workBitmapPalette();
    // A black item makes the red channel equal to the climb alone. The 20-fold part counts slope
    // points above 90, so slope 89 below gets just 89 + 40.
    SetRittaiColorTable(steep, 19507516, 254, model(0, 0, 0));
    EXPECT_EQ(qRed(steep[100]), 236); // 100 × 235 × 255 ÷ 254 ÷ 100 = 235.93
    EXPECT_EQ(qRed(steep[1]), 2); // 2.36
    ReliefPalette gentle = workBitmapPalette();
    SetRittaiColorTable(gentle, 18907516, 254, model(0, 0, 0));
    EXPECT_EQ(qRed(gentle[100]), 130); // 129.51
}

TEST(ReliefPalette, BlurredFadesFromALighterEdge)
{
    // Slope 50, n = 10: m = 5. Brightness 20: e = (130, 220, 255).
    ReliefPalette t = workBitmapPalette();
    // The id reads 2|50|020|16. The edge colour e is c + 20 + 100, with blue capped from 320 to
    // 255, and m = 10 × 50 ÷ 100 is the ring where the fade ends.
    SetRittaiColorTable(t, 25002016, 10, model(10, 100, 200));
    // Ring k weighs the edge by (m − k)² ÷ m²: red is 120 × 16 ÷ 25 + 10 = 86.8, rounded to 87.
    EXPECT_EQ(t[1], rgb(87, 177, 235)); // (e − c) × 16 ÷ 25 + c
    EXPECT_EQ(t[2], rgb(53, 143, 220)); // × 9 ÷ 25
    EXPECT_EQ(t[4], rgb(15, 105, 202)); // × 1 ÷ 25: 14.8, 104.8, 202.2
    // From ring m inward the item colour must hold. The square alone would grow again past m,
    // giving ring 6 a weight of 1 ÷ 25.
    for (int k = 5; k <= 10; ++k)
        EXPECT_EQ(t[k], rgb(10, 100, 200)) << k;
    EXPECT_EQ(t[11], rgb(170, 0, 0));
}

TEST(ReliefPalette, BlurredEdgeIsCappedAtWhite)
{
    // e = min(c + brightness + 100, 255); m = round(99 × 3 ÷ 100) = 3.
    ReliefPalette t = workBitmapPalette();
    SetRittaiColorTable(t, 29910016, 3, model(200, 0, 100));
    EXPECT_EQ(t[1], rgb(224, 89, 169)); // 55 × 4 ÷ 9 + 200 = 224.4; 200 × 4 ÷ 9 = 88.9; 155 × 4 ÷ 9 + 100 = 168.9
    EXPECT_EQ(t[3], rgb(200, 0, 100));
}

TEST(ReliefPalette, BlurredMRoundsHalfToEven)
{
    // Slope 50, n = 5: m = round(2.5) = 2, so ring 2 already has the item colour.
    ReliefPalette t = workBitmapPalette();
    // Rounding 2.5 up to m = 3 would show at once: ring 1 would be 100 × 4 ÷ 9 = 44 and ring 2
    // would be 11 instead of 0.
    SetRittaiColorTable(t, 25000016, 5, model(0, 0, 0));
    EXPECT_EQ(t[1], rgb(25, 25, 25)); // 100 × 1 ÷ 4
    EXPECT_EQ(t[2], rgb(0, 0, 0));
}

TEST(ReliefPalette, OneRingStrokeKeepsTheItemColour)
{
    // n = 1: m = round(slope ÷ 100) is 0 or 1, at least 1, and ring 1 ≥ m.
    for (int32_t id : {20100016, 25000016, 29910016}) {
        // Slopes 1, 50 and 99 give 0.01, 0.5 and 0.99, which round to 0, 0 and 1. The floor of 1
        // matters because the fade divides by m².
        ReliefPalette t = workBitmapPalette();
        SetRittaiColorTable(t, id, 1, model(12, 34, 56));
        EXPECT_EQ(t[1], rgb(12, 34, 56)) << id;
    }
}

TEST(ReliefPalette, NoRingsOrUnknownStyleLeaveTheTable)
{
    const ReliefPalette base = workBitmapPalette();
    ReliefPalette t = base;
    // Zero rings must return before the step is worked out, since that divides by n. The same
    // table then goes through style 3 and id 0, so a change by any of the three calls shows in the
    // check after it.
    SetRittaiColorTable(t, 15007516, 0, model(1, 2, 3));
    EXPECT_EQ(t, base);
    SetRittaiColorTable(t, 35007516, 10, model(1, 2, 3));
    EXPECT_EQ(t, base);
    SetRittaiColorTable(t, 0, 10, model(1, 2, 3));
    EXPECT_EQ(t, base);
}

// --------------------------------------------------------------- RBM file

uint32_t le32(const QByteArray& b, int at) { return qFromLittleEndian<uint32_t>(b.constData() + at); }
// Goes through qFromLittleEndian because header fields such as the one at byte 2 are not aligned
// for a direct read, and the result must not depend on the host's byte order.
uint16_t le16(const QByteArray& b, int at) { return qFromLittleEndian<uint16_t>(b.constData() + at); }
// QByteArray holds plain char, which may be signed. Without the cast a stored 0xFF could compare
// as −1 against 255.
uint8_t byteAt(const QByteArray& b, int at) { return uint8_t(b.at(at)); }

WorkBitmap smallBitmap()
{
    // 5 × 3: rows of 8 bytes, three padding bytes each.
    WorkBitmap bm(5, 3);
    // The values y × 10 + x differ for all 15 pixels, from 0 to 24, so a swapped row or column
    // cannot pass unnoticed.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            bm.row(y)[x] = uint8_t(y * 10 + x);
    SetRittaiColorTable(bm.palette, 15007516, 3, model(10, 20, 30));
    return bm;
}

TEST(RbmFile, HeaderFields)
{
    const WorkBitmap bm = smallBitmap();
    ASSERT_EQ(bm.stride(), 8);
    const QByteArray b = encodeRbm(bm);
    // 1082 is 14 bytes of file header, 40 of information header and 257 × 4 of colour table; 24 is
    // three rows of 8 bytes.
    ASSERT_EQ(b.size(), 1082 + 24);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(b, 2), 1106u); // pixel data + 1082
    EXPECT_EQ(le32(b, 6), 0u);
    EXPECT_EQ(le32(b, 10), 1082u);
    EXPECT_EQ(le32(b, 14), 40u); // information header size
    EXPECT_EQ(le32(b, 18), 5u); // width
    EXPECT_EQ(int32_t(le32(b, 22)), -3); // rows from the top
    EXPECT_EQ(le16(b, 26), 1); // planes
    EXPECT_EQ(le16(b, 28), 8); // bits per pixel
    EXPECT_EQ(le32(b, 30), 0u); // no compression
    EXPECT_EQ(le32(b, 34), 24u); // pixel data size
    // These bytes include the count of colours used, where zero means the full 256 at 8 bits per
    // pixel. Readers step over the 257th entry by the pixel offset stored at byte 10.
    for (int at = 38; at < 54; ++at)
        EXPECT_EQ(byteAt(b, at), 0) << at;
}

TEST(RbmFile, ColourTableHas257EntriesInBlueGreenRedOrder)
{
    const WorkBitmap bm = smallBitmap();
    const QByteArray b = encodeRbm(bm);
    EXPECT_EQ(1082 - 54, 257 * 4);
    for (int i = 0; i < 256; ++i) {
        const int at = 54 + 4 * i;
        EXPECT_EQ(byteAt(b, at + 0), qBlue(bm.palette[i])) << i;
        EXPECT_EQ(byteAt(b, at + 1), qGreen(bm.palette[i])) << i;
        EXPECT_EQ(byteAt(b, at + 2), qRed(bm.palette[i])) << i;
        EXPECT_EQ(byteAt(b, at + 3), 0) << i;
    }
    // Entry 256 is zero.
    EXPECT_EQ(b.mid(54 + 4 * 256, 4), QByteArray(4, '\0'));
    // Spot checks: ring 1 of the table set above, 252 dark blue, 255 white.
    // Ring 1 of three, slope 50: 76.5 + c, halves to even → red 86, green 96, blue 106.
    EXPECT_EQ(b.mid(54 + 4 * 1, 4), QByteArray("\x6A\x60\x56\x00", 4));
    // Entry 252 is (0, 0, 180), so blue 0xB4 comes first. The explicit length is needed because
    // QByteArray would otherwise stop at the first zero byte.
    EXPECT_EQ(b.mid(54 + 4 * 252, 4), QByteArray("\xB4\x00\x00\x00", 4));
    EXPECT_EQ(b.mid(54 + 4 * 255, 4), QByteArray("\xFF\xFF\xFF\x00", 4));
}

TEST(RbmFile, PixelRowsFromTheTopWithPadding)
{
    const WorkBitmap bm = smallBitmap();
    const QByteArray b = encodeRbm(bm);
    // The three bytes that pad a row of 5 to 8 are written as 255, not zero. The literal starts
    // with a zero byte, so its length of 24 has to be given.
    const QByteArray expected("\x00\x01\x02\x03\x04\xFF\xFF\xFF"
                              "\x0A\x0B\x0C\x0D\x0E\xFF\xFF\xFF"
                              "\x14\x15\x16\x17\x18\xFF\xFF\xFF",
                              24);
    EXPECT_EQ(b.mid(1082), expected);
}

TEST(RbmFile, WrittenFileIsTheBytesAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RG1.RBM"));
    {
        // The old file is longer than the 1106 bytes to come, so an overwrite without truncation
        // would leave a tail. The inner scope closes it before the write.
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(5000, 'x'));
    }
    const WorkBitmap bm = smallBitmap();
    ASSERT_TRUE(writeRbmFile(path, bm));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), encodeRbm(bm)); // replaced, not appended to

    const std::optional<WorkBitmap> back = readRbmFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 3);
    // The file stores zero in the fourth byte of a colour, while qRgb sets alpha to 255. Equality
    // therefore requires the reader to restore opaque alpha.
    EXPECT_EQ(back->palette, bm.palette);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(back->at(x, y), bm.at(x, y));
}

TEST(RbmFile, OrdinaryBitmapReadersOpenIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RG2.RBM"));
    const WorkBitmap bm = smallBitmap();
    ASSERT_TRUE(writeRbmFile(path, bm));
    // The format is named because the ".RBM" suffix does not tell Qt that this is a bitmap.
    const QImage img(path, "BMP");
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(5, 3));
    // Pixel (1, 0) holds value 1. If the negative height were ignored and the rows flipped, value
    // 21 from the last row would land here.
    EXPECT_EQ(img.pixel(1, 0), bm.palette[1]); // top row first
    EXPECT_EQ(img.pixel(4, 2), bm.palette[24]);
}

TEST(RbmFile, RejectsWhatIsNotAReliefImage)
{
    EXPECT_FALSE(decodeRbm(QByteArray("BM")));
    QByteArray b = encodeRbm(smallBitmap());
    b[0] = 'X';
    EXPECT_FALSE(decodeRbm(b));
    // 1090 bytes keep the headers, the colour table and the first row of 8, so the refusal has to
    // come from comparing the pixel data's length with the declared size.
    EXPECT_FALSE(decodeRbm(encodeRbm(smallBitmap()).left(1090)));
}

} // namespace
