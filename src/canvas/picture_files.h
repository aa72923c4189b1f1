#pragma once
// Picture files: where an item's picture file lies, the name test every routine
// that accepts pictures shares, decoding within sane bounds, the screen copies
// that keep a repaint from decoding again, and the turned copies and
// paint-program copies kept in the picture work folder.
#include "platform/prompter.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

namespace ramidoku {

// What picture drawing needs of the program around it. Set once at start-up by
// the window and the command-line tool; tests set it for their own folder.
struct PictureEnvironment {
    QString programFolder; // relative picture paths hang from it
    Prompter* prompter = nullptr; // the renderer's own messages; none: silent
    // Set by the renderer when a picture could not go onto a printer page; the
    // print job takes it and cancels the job.
    bool deviceTransferFailed = false;
    // Pictures only from regular files inside this folder (an empty one: no
    // pictures at all), for a page drawn from outside, as a thumbnail is;
    // nothing set: from anywhere.
    std::optional<QString> confinedTo;
};
PictureEnvironment& pictureEnvironment();

// Returns and clears the printer-page failure flag.
bool takePictureTransferFailure();

// The picture file of an item's text: a text that begins with "/" is an absolute
// path, anything else hangs from the program folder. Documents made on Windows
// write their relative paths with "\"; those become "/".
QString resolvePicturePath(const QString& text, const QString& programFolder);
QString resolvePicturePath(const QString& text); // against pictureEnvironment()

// 0 when the name holds no "."; 1 to 4 for the first of ".jpg", ".jpeg", ".gif",
// ".bmp" found anywhere in the name (any case); 5 when none is.
int16_t CheckGazouFileName(const QString& fileName);

// The routines that accept picture files take PNG besides the three named
// formats: the name test passes, or the name holds ".png".
bool isAcceptedPictureName(const QString& fileName);

// The largest picture decoded, in pixels (a photo of 64 megapixels passes; a
// damaged header claiming 30000 × 30000 does not).
constexpr qint64 MaxPicturePixels = 64LL * 1000 * 1000;
// What a picture of more pixels than that is told with, wherever it is refused.
inline const QString kPictureTooLargeMessage
    = QStringLiteral("エラーが発生しました。画像サイズが大きすぎる可能性があります。");

// The pixel size from the file's header, without decoding; nothing when the file
// cannot be read as a picture. The size may pass the limit.
std::optional<QSize> pictureFileSize(const QString& path);

// The whole picture, or a null image when it cannot be decoded within the limit.
QImage decodePicture(const QString& path);

// The picture smooth-scaled to exactly `size` (positive), as the pane shows it.
// Kept in memory by file, modification time, byte size and drawn size, so a
// repaint neither decodes nor scales again. A null image when the file cannot be
// decoded.
QImage screenCopy(const QString& path, QSize size);

// The header size for drawing, kept by the same keys as the screen copies.
std::optional<QSize> cachedPictureSize(const QString& path);

// Drops every screen copy (tests, and when memory matters more than speed).
void clearScreenCopies();

// The two decodes behind the drawings, safe on any thread (they keep nothing):
// the picture smooth-scaled to exactly `size`, as a screen copy is made; and the
// fewest pixels of at least `size` the decoder can give (a JPEG decodes at 1/2,
// 1/4 or 1/8 inside the decoder; other kinds are scaled after decoding), every
// pixel when `size` is not smaller than the file's. Null images when the file
// cannot be decoded within the limit.
QImage decodeScreenCopy(const QString& path, QSize size);
QImage decodePictureAtLeast(const QString& path, QSize size);
// A screen copy decoded elsewhere, kept as `screenCopy` keeps its own.
void keepScreenCopy(const QString& path, QSize size, const QImage& image);
bool hasScreenCopy(const QString& path, QSize size);

// Base name (the file name up to its first ".") and extension (from that "."
// on) of a path; both from the part after the last "/" or "\".
QString pictureBaseName(const QString& path);
QString pictureExtension(const QString& path);

// "<work>/<base>_DobraX<angle>_<limit>.bmp".
QString turnedPictureName(const QString& workFolder, const QString& path, int angle, int limit);
// "<work>/<base>_DobraXP<ext>"; "_DobraX" only once, so each further edit adds a "P".
QString paintCopyName(const QString& workFolder, const QString& path);

// Limit on the longer side of a turned picture from the modifier held when OK is
// released: none 700, Shift 1400, Ctrl 2100, Alt 2800; two or more give 700.
int turnSizeLimit(bool shift, bool ctrl, bool alt);

// A picture wider or taller than limit + 10 scaled so its longer side is `limit`.
QImage limitPictureSize(const QImage& image, int limit);

// The picture turned clockwise by 90, 180 or 270 degrees.
QImage turnPicture(const QImage& image, int angle);

} // namespace ramidoku
