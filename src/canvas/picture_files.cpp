#include "canvas/picture_files.h"

#include "charcode/numeric.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <sys/stat.h>

#include <algorithm>

namespace ramidoku {
namespace {

const QString kDobraX = QStringLiteral("_DobraX");

// The reader with its own allocation ceiling, so a header that lies about the
// size cannot make the decoder reserve gigabytes before we look at it.
// Whether pictures may be read from `path` at all: anywhere for the window and
// the commands; for a page drawn from outside (a thumbnail the desktop asks
// for), only regular files inside the folder it is confined to.
bool pictureAllowed(const QString& path)
{
    const std::optional<QString>& root = pictureEnvironment().confinedTo;
    if (!root)
        return true;
    if (root->isEmpty())
        return false;
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    const QString inside = QFileInfo(*root).canonicalFilePath();
    if (canonical.isEmpty() || inside.isEmpty() || !canonical.startsWith(inside + u'/'))
        return false;
    struct stat st {};
    return ::stat(QFile::encodeName(canonical).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool openHeader(QImageReader& r, QSize& size)
{
    if (!pictureAllowed(r.fileName()))
        return false;
    r.setAutoTransform(false);
    r.setAllocationLimit(int(MaxPicturePixels * 4 / (1024 * 1024)) + 1);
    if (!r.canRead())
        return false;
    size = r.size();
    return size.width() > 0 && size.height() > 0;
}

// The JPEG decoder's own scale (1/2, 1/4, 1/8) that still gives at least
// `target`; 1 for any other picture or a target as large as the source.
int jpegDenominator(const QImageReader& r, QSize source, QSize target)
{
    int denominator = 1;
    if (target.isValid() && r.format() == "jpeg")
        for (int d : {2, 4, 8})
            if (source.width() / d >= target.width() && source.height() / d >= target.height())
                denominator = d;
    return denominator;
}

// Opened, and within what the program holds decoded: the picture's own pixels,
// or for a JPEG wanted smaller (`target`) the pixels its decoder's scale gives
// (a 100-megapixel camera frame needs only an eighth of its width for a card).
bool openWithinLimit(QImageReader& r, QSize& size, QSize target = QSize())
{
    if (!openHeader(r, size))
        return false;
    const int d = jpegDenominator(r, size, target);
    return qint64(size.width() / d) * (size.height() / d) <= MaxPicturePixels;
}

// The file's identity for the caches: its path, modification time and size, so
// a picture changed on disk (by a paint program) is read again.
struct FileStamp {
    QString path;
    qint64 modified = 0;
    qint64 bytes = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    return FileStamp{path, info.lastModified().toMSecsSinceEpoch(), info.size()};
}

struct CopyKey {
    FileStamp file;
    QSize size;
    bool operator==(const CopyKey&) const = default;
};

// Both hashes cover the same fields as the defaulted comparisons, so a field added to either key
// belongs here too.
size_t qHash(const FileStamp& f, size_t seed = 0) { return qHashMulti(seed, f.path, f.modified, f.bytes); }
size_t qHash(const CopyKey& k, size_t seed = 0) { return qHashMulti(seed, k.file, k.size.width(), k.size.height()); }

// Screen copies are small (the size they are drawn at); the ceiling only keeps
// a long session of zooming from holding every size ever shown.
constexpr qint64 kCacheBytes = 256LL * 1024 * 1024;

struct ScreenCopies {
    struct Entry {
        QImage image;
        quint64 used = 0;
    };
    // `bytes` is the sum of sizeInBytes over `copies` and must change with every insert and erase.
    // `sizes` is not counted in it and is not trimmed.
    QHash<CopyKey, Entry> copies;
    QHash<FileStamp, QSize> sizes;
    qint64 bytes = 0;
    quint64 clock = 0;

    // Drops the copy with the lowest `used` stamp until the total fits, scanning the whole table
    // for each one. A copy just inserted carries the highest stamp, so it goes last.
    void trim()
    {
        while (bytes > kCacheBytes && !copies.isEmpty()) {
            auto oldest = copies.begin();
            for (auto it = copies.begin(); it != copies.end(); ++it)
                if (it->used < oldest->used)
                    oldest = it;
            bytes -= oldest->image.sizeInBytes();
            copies.erase(oldest);
        }
    }
};

ScreenCopies& cache()
{
    static ScreenCopies c;
    return c;
}

QImage decodeScaled(const QString& path, QSize target)
{
    QImageReader r(path);
    QSize source;
    if (!openWithinLimit(r, source, target))
        return {};
    // Shrinking while decoding is far cheaper than decoding whole (JPEG scales
    // inside the decoder); enlarging scales after the full decode.
    if (target.width() < source.width() && target.height() < source.height())
        r.setScaledSize(target);
    QImage img = r.read();
    if (img.isNull())
        return {};
    if (img.size() != target)
        img = img.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img;
}

} // namespace

PictureEnvironment& pictureEnvironment()
{
    static PictureEnvironment env;
    return env;
}

// Reading the flag also resets it, so one failure is reported to one caller and does not carry
// over into the next job.
bool takePictureTransferFailure()
{
    const bool failed = pictureEnvironment().deviceTransferFailed;
    pictureEnvironment().deviceTransferFailed = false;
    return failed;
}

QString resolvePicturePath(const QString& text, const QString& programFolder)
{
    if (text.startsWith(u'/'))
        return text;
    // With the program folder "/opt/app", the text "pic\a.bmp" becomes "/opt/app/pic/a.bmp". An
    // absolute path has returned above with any "\" in it untouched.
    QString relative = text;
    relative.replace(u'\\', u'/');
    return programFolder + u'/' + relative;
}

QString resolvePicturePath(const QString& text) { return resolvePicturePath(text, pictureEnvironment().programFolder); }

int16_t CheckGazouFileName(const QString& fileName)
{
    if (!fileName.contains(u'.'))
        return 0;
    static const QString extensions[]
        = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".gif"), QStringLiteral(".bmp")};
    for (int i = 0; i < 4; ++i)
        if (fileName.contains(extensions[i], Qt::CaseInsensitive))
            return int16_t(i + 1);
    return 5;
}

bool isAcceptedPictureName(const QString& fileName)
{
    // A name without any "." gives 0 and is therefore accepted as well.
    return CheckGazouFileName(fileName) != 5 || fileName.contains(QStringLiteral(".png"), Qt::CaseInsensitive);
}

std::optional<QSize> pictureFileSize(const QString& path)
{
    QImageReader r(path);
    QSize size;
    // The pixel limit is left out here so that a caller can tell a picture that is too large from
    // one that cannot be read.
    if (!openHeader(r, size))
        return std::nullopt;
    return size;
}

QImage decodePicture(const QString& path)
{
    QImageReader r(path);
    QSize size;
    if (!openWithinLimit(r, size))
        return {};
    return r.read();
}

std::optional<QSize> cachedPictureSize(const QString& path)
{
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp)
        return std::nullopt;
    ScreenCopies& c = cache();
    const auto found = c.sizes.constFind(*stamp);
    if (found != c.sizes.constEnd())
        return *found;
    const std::optional<QSize> size = pictureFileSize(path);
    // Only a successful read is remembered; an unreadable file is probed again on each call.
    if (size)
        c.sizes.insert(*stamp, *size);
    return size;
}

QImage screenCopy(const QString& path, QSize size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp)
        return {};
    ScreenCopies& c = cache();
    const CopyKey key{*stamp, size};
    const auto found = c.copies.find(key);
    if (found != c.copies.end()) {
        found->used = ++c.clock;
        return found->image;
    }
    QImage img = decodeScreenCopy(path, size);
    if (img.isNull())
        return {};
    c.copies.insert(key, {img, ++c.clock});
    c.bytes += img.sizeInBytes();
    c.trim();
    return img;
}

QImage decodeScreenCopy(const QString& path, QSize size)
{
    if (size.width() <= 0 || size.height() <= 0 || qint64(size.width()) * size.height() > MaxPicturePixels)
        return {};
    return decodeScaled(path, size);
}

QImage decodePictureAtLeast(const QString& path, QSize size)
{
    QImageReader r(path);
    QSize source;
    if (!openWithinLimit(r, source, size))
        return {};
    if (size.width() >= source.width() || size.height() >= source.height())
        return r.read();
    if (r.format() == "jpeg") {
        // The decoder's own scales cost a fraction of a whole decode; asked for a
        // size it gives exactly, it scales nothing afterwards.
        const int denominator = jpegDenominator(r, source, size);
        if (denominator > 1)
            r.setScaledSize(QSize(source.width() / denominator, source.height() / denominator));
    } else {
        r.setScaledSize(size);
    }
    return r.read();
}

void keepScreenCopy(const QString& path, QSize size, const QImage& image)
{
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp || image.isNull())
        return;
    ScreenCopies& c = cache();
    const CopyKey key{*stamp, size};
    if (c.copies.contains(key))
        return;
    c.copies.insert(key, {image, ++c.clock});
    c.bytes += image.sizeInBytes();
    c.trim();
}

bool hasScreenCopy(const QString& path, QSize size)
{
    const std::optional<FileStamp> stamp = stampOf(path);
    return stamp && cache().copies.contains(CopyKey{*stamp, size});
}

void clearScreenCopies()
{
    ScreenCopies& c = cache();
    c.copies.clear();
    c.sizes.clear();
    // Has to be reset together with `copies`, or trim would evict against a stale total. The clock
    // may run on, as only the order of its values matters.
    c.bytes = 0;
}

QString pictureBaseName(const QString& path)
{
    // Without a separator both searches give -1, so the name starts at 0. "x/cat.v2.png" splits
    // into "cat" and ".v2.png" between this function and pictureExtension.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString name = path.mid(cut + 1);
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString pictureExtension(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString name = path.mid(cut + 1);
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

QString turnedPictureName(const QString& workFolder, const QString& path, int angle, int limit)
{
    return workFolder + u'/' + pictureBaseName(path) + kDobraX + QString::number(angle) + u'_' + QString::number(limit)
           + QStringLiteral(".bmp");
}

QString paintCopyName(const QString& workFolder, const QString& path)
{
    const QString base = pictureBaseName(path);
    // "cat.jpg" becomes "cat_DobraXP.bmp", and editing that copy gives "cat_DobraXPP.bmp".
    const QString marker = base.contains(kDobraX) ? QString() : kDobraX;
    // The copy is painted on edit after edit, so it is kept lossless: a PNG or
    // bitmap keeps its kind, anything else (a JPEG, a GIF we cannot write) becomes
    // a bitmap, and its name says so, for the paint program saves in the format
    // the name gives.
    const QString extension = pictureExtension(path);
    // Only the part after the last "." decides the kind, while a lossless name keeps its whole
    // extension, such as ".v2.png". A name without an extension becomes a bitmap.
    const QString last = extension.section(u'.', -1).toLower();
    const bool lossless = last == QStringLiteral("png") || last == QStringLiteral("bmp");
    return workFolder + u'/' + base + marker + u'P' + (lossless ? extension : QStringLiteral(".bmp"));
}

int turnSizeLimit(bool shift, bool ctrl, bool alt)
{
    const int held = int(shift) + int(ctrl) + int(alt);
    if (held != 1)
        return 700;
    // Exactly one key is held at this point, so the last value can only mean Alt.
    return shift ? 1400 : ctrl ? 2100 : 2800;
}

QImage limitPictureSize(const QImage& image, int limit)
{
    const int w = image.width(), h = image.height();
    // The margin of 10 spares a nearly fitting picture a resampling: at limit 700, a side of 710
    // stays and 711 is scaled.
    if (w <= limit + 10 && h <= limit + 10)
        return image;
    // 1400 × 1000 at limit 700 gives 700 × 500. The lower bound of 1 keeps a very thin picture
    // from vanishing: 5000 × 2 would leave a height of 0.28.
    const QSize size = w >= h ? QSize(limit, std::max(1, toInt32(double(h) * limit / w)))
                              : QSize(std::max(1, toInt32(double(w) * limit / h)), limit);
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage turnPicture(const QImage& image, int angle)
{
    // The loops below read each pixel as one 32-bit QRgb, which this format guarantees;
    // transparency is lost with it.
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    const int W = src.width(), H = src.height();
    if (angle == 180)
        return src.mirrored(true, true);
    // Any other angle, 0 included, gives the picture unturned but already converted.
    if (angle != 90 && angle != 270)
        return src;
    // Width and height change places. In a 3 × 2 picture the top left pixel lands at the top right
    // for 90 degrees (row 0, column 1) and at the bottom left for 270 (row 2, column 0).
    QImage dst(H, W, QImage::Format_RGB32);
    if (dst.isNull())
        return dst;
    for (int j = 0; j < H; ++j) {
        const QRgb* row = reinterpret_cast<const QRgb*>(src.constScanLine(j));
        for (int i = 0; i < W; ++i) {
            // Clockwise: the left column becomes the top row, read from the bottom.
            if (angle == 90)
                reinterpret_cast<QRgb*>(dst.scanLine(i))[H - 1 - j] = row[i];
            else
                reinterpret_cast<QRgb*>(dst.scanLine(W - 1 - i))[j] = row[i];
        }
    }
    return dst;
}

} // namespace ramidoku
