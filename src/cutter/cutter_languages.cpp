#include "cutter/cutter_languages.h"

#include <cstdlib>

namespace ramidoku {
namespace {

bool withinRange(const CutJob& job, int limit)
{
    for (const CutStroke& s : job.strokes)
        for (const QPoint& p : s.points)
            if (std::abs(p.x()) > limit || std::abs(p.y()) > limit)
                return false;
    return true;
}

QByteArray number(int v) { return QByteArray::number(v); }

// The points of a stroke after its first, "x,y,x,y…": the knife's path once it
// is down, as HP-GL's PD and GP-GL's D take it.
QByteArray pointsAfterFirst(const CutStroke& s)
{
    QByteArray out;
    for (qsizetype i = 1; i < s.points.size(); ++i) {
        if (i > 1)
            out += ',';
        out += number(s.points[i].x()) + ',' + number(s.points[i].y());
    }
    return out;
}

// HP-GL (Roland's CAMM-GL mode 2 reads the same): absolute plotting, the knife
// lowered on PD, lifted on PU.
QByteArray hpgl(const CutJob& job, const CutterSettings& settings)
{
    QByteArray out = "IN;SP1;";
    if (settings.speed > 0)
        out += "VS" + number(settings.speed) + ';';
    if (settings.force > 0)
        out += "FS" + number(settings.force) + ';';
    out += "PA;";
    for (const CutStroke& s : job.strokes) {
        if (s.points.size() < 2)
            continue;
        out += "PU" + number(s.points[0].x()) + ',' + number(s.points[0].y()) + ";PD";
        out += pointsAfterFirst(s);
        out += ";\n";
    }
    out += "PU;SP0;IN;\n";
    return out;
}

// HP-GL/2's polyline encoding in its seven-bit form: each relative coordinate
// with its sign in the lowest bit, five bits a character from the lowest up,
// '?' (63) onwards for the characters that go on and '_' (95) onwards for a
// number's last; '=' before a point moves there with the knife up.
void encodePe(QByteArray& out, int v)
{
    unsigned int u = v < 0 ? (unsigned(-v) << 1) | 1u : unsigned(v) << 1;
    while (u >= 32) {
        out += char(63 + (u & 31));
        u >>= 5;
    }
    out += char(95 + u);
}

QByteArray hpgl2(const CutJob& job, const CutterSettings& settings)
{
    QByteArray out = "IN;SP1;";
    if (settings.speed > 0)
        out += "VS" + number(settings.speed) + ';';
    if (settings.force > 0)
        out += "FS" + number(settings.force) + ';';
    QPoint at(0, 0);
    for (const CutStroke& s : job.strokes) {
        if (s.points.size() < 2)
            continue;
        // Relative points after a move with the knife up: shorter than
        // PU/PD with decimal coordinates whenever a contour has many points.
        out += "PE=";
        encodePe(out, s.points[0].x() - at.x());
        encodePe(out, s.points[0].y() - at.y());
        at = s.points[0];
        for (qsizetype i = 1; i < s.points.size(); ++i) {
            encodePe(out, s.points[i].x() - at.x());
            encodePe(out, s.points[i].y() - at.y());
            at = s.points[i];
        }
        out += ";\n";
    }
    out += "PU;SP0;IN;\n";
    return out;
}

// Graphtec GP-GL: M moves with the knife up, D draws; each command ends with ETX.
QByteArray gpgl(const CutJob& job, const CutterSettings& settings)
{
    QByteArray out = "H\x03";
    if (settings.speed > 0)
        out += '!' + number(settings.speed) + '\x03';
    if (settings.force > 0)
        out += "FX" + number(settings.force) + '\x03';
    for (const CutStroke& s : job.strokes) {
        if (s.points.size() < 2)
            continue;
        out += 'M' + number(s.points[0].x()) + ',' + number(s.points[0].y()) + '\x03';
        out += 'D';
        out += pointsAfterFirst(s);
        out += '\x03';
    }
    out += "H\x03";
    return out;
}

} // namespace

CutterDevice cutterDevice(CutterLanguage language)
{
    switch (language) {
    case CutterLanguage::Gpgl:
        return {20, 32767};
    case CutterLanguage::Hpgl2:
        return {40, 8388607};
    case CutterLanguage::Hpgl:
        break;
    }
    return {40, 32767};
}

std::optional<CutterLanguage> cutterLanguageNamed(const QString& name)
{
    if (name == QStringLiteral("hpgl"))
        return CutterLanguage::Hpgl;
    if (name == QStringLiteral("gpgl"))
        return CutterLanguage::Gpgl;
    if (name == QStringLiteral("hpgl2"))
        return CutterLanguage::Hpgl2;
    return std::nullopt;
}

std::optional<QByteArray> writeCutterData(const CutJob& job, CutterLanguage language, const CutterSettings& settings)
{
    if (!withinRange(job, cutterDevice(language).maxCoordinate))
        return std::nullopt;
    switch (language) {
    case CutterLanguage::Gpgl:
        return gpgl(job, settings);
    case CutterLanguage::Hpgl2:
        return hpgl2(job, settings);
    case CutterLanguage::Hpgl:
        break;
    }
    return hpgl(job, settings);
}

} // namespace ramidoku
