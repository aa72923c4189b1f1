#pragma once
// The languages cutting plotters speak, each a small writer over one cut job.
#include "cutter/cut_plan.h"

#include <QByteArray>
#include <optional>

namespace ramidoku {

enum class CutterLanguage { Hpgl, Gpgl, Hpgl2 };

struct CutterDevice {
    double unitsPerMm = 40; // HP-GL and HP-GL/2: 40 a millimetre; GP-GL: 20
    int maxCoordinate = 32767; // the largest coordinate the cutter takes, either sign
};

CutterDevice cutterDevice(CutterLanguage language);
std::optional<CutterLanguage> cutterLanguageNamed(const QString& name);

struct CutterSettings {
    int speed = 0; // cm/s; 0: the cutter's own
    int force = 0; // grams; 0: the cutter's own
};

// The job in `language`; nothing when a point lies beyond the device's range.
std::optional<QByteArray> writeCutterData(const CutJob& job, CutterLanguage language, const CutterSettings& settings);

} // namespace ramidoku
