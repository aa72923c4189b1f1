#pragma once
// Settings records the document carries in its file: the printer settings, the
// grid, and two records the program only carries (engraving and seal settings).
#include "document/record_types.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace ramidoku {

struct PrinterSetup {
    int16_t colorMode = 2; // 1 monochrome, 2 colour
    int16_t copies = 1;
    QString deviceName;
    int16_t orientation = 1; // 1 portrait, 2 landscape
    int16_t prnSpare = 0;
    int16_t printQuality = 0; // dots per inch
    int16_t zoom = 100; // print scale, per cent
    int16_t paperSizeCorrection = 1;
    RecVariant paperSize; // printer paper code
    RecVariant paperWidth; // 0.1 mm
    RecVariant paperHeight; // 0.1 mm
    RecVariant prnExtra;
    int16_t upsideDown = 0; // 1 = turned 180°
    int16_t mirror = 0;
    bool operator==(const PrinterSetup&) const = default;
};

struct EngraveSetup {
    std::array<RecVariant, 51> params;
    QString machineName;
    int16_t turn90 = 0;
    int16_t turn180 = 0;
    int16_t mirror = 0;
    QString portName;
    int16_t outerFrame = 0;
    int16_t outside = 0;
    DynArray<int32_t> engList;
    std::array<uint8_t, 6> options{};
    bool operator==(const EngraveSetup&) const = default;

    // The live record at start-up holds two elements, indices 0 and 1, both 0.
    static EngraveSetup atStartup()
    {
        EngraveSetup e;
        e.engList = DynArray<int32_t>::of({0, 0});
        return e;
    }
};

struct SealSetup {
    int16_t sealMode = 0;
    int16_t sealOption = 0;
    int32_t sealSize1 = 0;
    int32_t sealSize2 = 0;
    int32_t sealSize3 = 0;
    int32_t sealSize4 = 0;
    int32_t sealSize5 = 0;
    int32_t sealSize6 = 0;
    bool operator==(const SealSetup&) const = default;
};

struct GridSettings {
    int16_t gridShown = 0;
    int16_t gridSpacing = 10; // pane pixels
    int32_t gridColor = 0;
    int32_t gridColorMajor = 0; // every fifth line
    int16_t gridSnap = 0;
    bool operator==(const GridSettings&) const = default;
};

} // namespace ramidoku
