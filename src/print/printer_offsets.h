#pragma once
// Where a printer really puts a page: most printers feed a sheet a little off,
// so every tag lands 1 or 2 mm away from its label. Each queue keeps its own
// correction, across and down in tenths of a millimetre and a scale in per
// cent, in the user's printer settings file "PrinterOffsets.txt" of the
// settings folder (InitSetup), one line a queue:
//     QUEUE <tab> ACROSS <tab> DOWN <tab> SCALE
// A print on that queue is moved and scaled by it; a PDF file is not, unless
// the run is given an offset of its own (--offset).
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTransform>
#include <optional>

namespace ramidoku {

struct PrinterOffset {
    int acrossTenthMm = 0; // + moves the page right
    int downTenthMm = 0; // + moves the page down
    int scalePercent = 100;

    bool isNone() const { return acrossTenthMm == 0 && downTenthMm == 0 && scalePercent == 100; }
    // The device transform for a device of `dpiX` × `dpiY` dots per inch:
    // scaled about the page's top left corner, then moved.
    QTransform transform(double dpiX, double dpiY) const;
    // The same correction for a page turned onto the printer's upright paper:
    // the queue turns such a page a quarter counter-clockwise, so the sheet's
    // right is the page's down and the sheet's down the page's left.
    PrinterOffset onTurnedPage() const { return {-downTenthMm, acrossTenthMm, scalePercent}; }
    bool operator==(const PrinterOffset&) const = default;
};

inline constexpr int kMostOffsetTenthMm = 500; // ±50 mm
inline constexpr int kLeastOffsetScale = 50;
inline constexpr int kMostOffsetScale = 200;

// Why an offset cannot be kept (out of range); empty when it can.
QString printerOffsetProblem(const PrinterOffset& offset);

// "X,Y" in millimetres as --offset takes it ("1.5,-0.3"), to a tenth of a
// millimetre; nothing when it is not two numbers within ±50 mm.
std::optional<PrinterOffset> parseOffsetMm(const QString& text);

class PrinterOffsets {
public:
    // The file in the settings folder `settingsFolder`.
    static QString pathIn(const QString& settingsFolder);
    // Reads the file at `path`; a missing file is no offsets. False, with the
    // file and line in `error`, for a line that cannot be read.
    bool read(const QString& path, QString* error = nullptr);
    // The file's text as written by write().
    QByteArray text() const;
    bool write(const QString& path, QString* error = nullptr) const;

    // The queue's offset (none when it has none).
    PrinterOffset of(const QString& queue) const { return byQueue_.value(queue); }
    // Sets the queue's offset; none removes its line.
    void set(const QString& queue, const PrinterOffset& offset);
    const QMap<QString, PrinterOffset>& all() const { return byQueue_; }

private:
    QMap<QString, PrinterOffset> byQueue_;
};

} // namespace ramidoku
