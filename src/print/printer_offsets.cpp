/*
 * Keeps a position and scale correction for each printer queue and turns it into the transform
 * applied to a printed page. The corrections live in a map by queue name, which read() fills from
 * a tab-separated text file, set() changes and write() puts back through text(). Reading is all or
 * nothing: one bad line empties the map and reports the file and line. Lengths stay whole tenths
 * of a millimetre until transform() converts them to device dots.
 */
#include "print/printer_offsets.h"

#include "document/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cmath>

namespace ramidoku {
namespace {

constexpr double kMmPerInch = 25.4;

// The leading # makes read() skip this line, and the line break at its end keeps the first queue
// off it.
QByteArray header()
{
    return "# Printer offsets: queue, across and down in 0.1 mm (+ right, + down), scale in per cent\n";
}

// Both bounds are allowed values. Blank text, a fraction or a number too large for an int gives
// nothing, the same as one out of range.
std::optional<int> intIn(const QString& text, int low, int high)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return v;
}

} // namespace

QTransform PrinterOffset::transform(double dpiX, double dpiY) const
{
    const double s = scalePercent / 100.0;
    QTransform t;
    // QTransform applies the call made last to a point first, so a point is scaled and then moved,
    // and the shift itself is not scaled. At 254 dpi, 15 tenths across is 15 dots; with a scale of
    // 102, x = 100 goes to 102 + 15 = 117. Swapping the two calls would scale the shift as well.
    t.translate(acrossTenthMm / 10.0 / kMmPerInch * dpiX, downTenthMm / 10.0 / kMmPerInch * dpiY);
    t.scale(s, s);
    return t;
}

QString printerOffsetProblem(const PrinterOffset& o)
{
    // The position is judged first, so an offset wrong in both ways is reported for its position
    // only.
    if (std::abs(o.acrossTenthMm) > kMostOffsetTenthMm || std::abs(o.downTenthMm) > kMostOffsetTenthMm)
        return QStringLiteral("位置の補正は -50.0 mm から 50.0 mm までです。");
    if (o.scalePercent < kLeastOffsetScale || o.scalePercent > kMostOffsetScale)
        return QStringLiteral("倍率の補正は %1 % から %2 % までです。").arg(kLeastOffsetScale).arg(kMostOffsetScale);
    return QString();
}

std::optional<PrinterOffset> parseOffsetMm(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    PrinterOffset o;
    int* targets[] = {&o.acrossTenthMm, &o.downTenthMm};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        const double mm = parts[i].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(mm) || std::abs(mm) > kMostOffsetTenthMm / 10.0)
            return std::nullopt;
        *targets[i] = int(std::nearbyint(mm * 10));
    }
    return o;
}

QString PrinterOffsets::pathIn(const QString& settingsFolder)
{
    return settingsFolder + QStringLiteral("/PrinterOffsets.txt");
}

bool PrinterOffsets::read(const QString& path, QString* error)
{
    // Cleared before the file is looked for, so a missing file also drops the offsets of an
    // earlier read.
    byQueue_.clear();
    QFile f(path);
    if (!f.exists())
        return true;
    const QString name = QFileInfo(path).fileName();
    auto fail = [&](int line, const QString& why) {
        byQueue_.clear();
        if (error)
            *error = line > 0 ? QStringLiteral("%1:%2: %3").arg(name).arg(line).arg(why)
                              : QStringLiteral("%1: %2").arg(name, why);
        return false;
    };
    if (!f.open(QIODevice::ReadOnly))
        return fail(0, QStringLiteral("cannot be read (%1)").arg(f.errorString()));
    // A settings file of a few queues; anything larger is not one.
    if (f.size() > 1 << 20)
        return fail(0, QStringLiteral("is larger than a settings file (%1 bytes)").arg(f.size()));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Splits the untrimmed line, since trimming would swallow a leading tab and report a
        // missing queue name as a wrong field count. A carriage return at the line's end does no
        // harm: the scale field is trimmed when it is read.
        const QStringList fields = lines[i].split(u'\t');
        if (fields.size() != 4)
            return fail(
                i + 1, QStringLiteral("%1 fields where 4 (queue, across, down, scale) are written").arg(fields.size()));
        const QString queue = fields[0].trimmed();
        const auto across = intIn(fields[1], -kMostOffsetTenthMm, kMostOffsetTenthMm);
        const auto down = intIn(fields[2], -kMostOffsetTenthMm, kMostOffsetTenthMm);
        const auto scale = intIn(fields[3], kLeastOffsetScale, kMostOffsetScale);
        if (queue.isEmpty())
            return fail(i + 1, QStringLiteral("no queue named"));
        if (!across || !down)
            return fail(i + 1, QStringLiteral("%1: an offset is a whole number of 0.1 mm from -%2 to %2")
                                   .arg(queue)
                                   .arg(kMostOffsetTenthMm));
        if (!scale)
            return fail(i + 1, QStringLiteral("%1: the scale is a whole per cent from %2 to %3")
                                   .arg(queue)
                                   .arg(kLeastOffsetScale)
                                   .arg(kMostOffsetScale));
        // A second line for a queue is refused, as insert() would otherwise silently replace the
        // first.
        if (byQueue_.contains(queue))
            return fail(i + 1, QStringLiteral("%1: the queue has a line already").arg(queue));
        byQueue_.insert(queue, PrinterOffset{*across, *down, *scale});
    }
    return true;
}

// QMap iterates in key order, so the lines come out sorted by queue name and the same offsets give
// the same bytes.
QByteArray PrinterOffsets::text() const
{
    QByteArray out = header();
    for (auto it = byQueue_.cbegin(); it != byQueue_.cend(); ++it)
        out += it.key().toUtf8() + '\t' + QByteArray::number(it->acrossTenthMm) + '\t'
               + QByteArray::number(it->downTenthMm) + '\t' + QByteArray::number(it->scalePercent) + '\n';
    return out;
}

bool PrinterOffsets::write(const QString& path, QString* error) const
{
    return writeFileAtomically(path, text(), error);
}

// Dropping a correction of nothing loses no information, because of() returns that same default
// for an unknown queue. The offset should be one printerOffsetProblem() accepts: read() rejects
// the whole file over a single value out of range.
void PrinterOffsets::set(const QString& queue, const PrinterOffset& offset)
{
    if (offset.isNone())
        byQueue_.remove(queue);
    else
        byQueue_.insert(queue, offset);
}

} // namespace ramidoku
