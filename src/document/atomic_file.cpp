#include "document/atomic_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ramidoku {
namespace {

void setError(QString* error, const QString& why)
{
    if (error)
        *error = why;
}

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// The permissions a file made now gets: 0666 less the process's umask, read
// without changing it (changing it, even for a moment, would change it for
// every other thread too).
mode_t newFileMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(0666 & ~mask);
            }
        }
    }
    return 0644;
}

// Writes all of `data`: a write that takes only part (a disk filling up) is
// followed by another, which then reports why it could not go on.
bool writeAll(int fd, const char* data, qint64 size, int& err)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min<qint64>(size, qint64(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        if (n == 0) {
            err = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// The one writer every other writes through. The content goes into a work file
// "NAME.XXXXXX" beside the target, is flushed to the disk, and is renamed over
// the target only when every byte was taken; on any failure the work file goes
// and the target stays as it was.
bool writeThroughWorkFile(const QString& path, const std::function<bool(const PieceSink&)>& produce, QString* error)
{
    // A link is followed, so the file it points at is replaced, not the link.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;

    QByteArray work = QFile::encodeName(target) + ".XXXXXX";
    const int fd = ::mkostemp(work.data(), O_CLOEXEC);
    if (fd < 0) {
        setError(error, systemError(errno));
        return false;
    }
    // A replaced file keeps its permissions; a new one gets the user's usual
    // ones (mkostemp makes its file private).
    struct stat old {};
    const mode_t mode = ::stat(QFile::encodeName(target).constData(), &old) == 0 ? (old.st_mode & 07777) : newFileMode();
    int err = 0;
    bool ok = ::fchmod(fd, mode) == 0 || (err = errno, false);
    bool produced = true;
    if (ok) {
        produced = produce([&](const char* data, qsizetype size) { return writeAll(fd, data, size, err); });
        ok = produced && err == 0;
    }
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && ::rename(work.constData(), QFile::encodeName(target).constData()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(work.constData());
        setError(error, err != 0 ? systemError(err) : QStringLiteral("the content could not be made"));
    }
    return ok;
}

} // namespace

bool writeFileInPieces(const QString& path, const std::function<bool(const PieceSink&)>& produce, QString* error)
{
    return writeThroughWorkFile(path, produce, error);
}

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& fill, QString* error)
{
    // The content is made in memory first: a device onto a file does not say
    // when the disk took only part of a write.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!fill(buffer)) {
        setError(error, QStringLiteral("the content could not be made"));
        return false;
    }
    const QByteArray& bytes = buffer.data();
    return writeThroughWorkFile(
        path, [&](const PieceSink& put) { return put(bytes.constData(), bytes.size()); }, error);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    return writeThroughWorkFile(
        path, [&](const PieceSink& put) { return put(bytes.constData(), bytes.size()); }, error);
}

bool copyFileAtomically(const QString& source, const QString& target, QString* error, qint64 maxBytes)
{
    const QFileInfo info(source);
    if (!info.isFile()) {
        setError(error, QStringLiteral("not a plain file"));
        return false;
    }
    if (maxBytes >= 0 && info.size() > maxBytes) {
        setError(error, QStringLiteral("file too large"));
        return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, in.errorString());
        return false;
    }
    return writeThroughWorkFile(
        target,
        [&](const PieceSink& put) {
            qint64 total = 0;
            for (;;) {
                const QByteArray chunk = in.read(1 << 20);
                if (chunk.isEmpty())
                    return in.error() == QFileDevice::NoError;
                total += chunk.size();
                // A file that grows while it is copied is held to the same limit.
                if ((maxBytes >= 0 && total > maxBytes) || !put(chunk.constData(), chunk.size()))
                    return false;
            }
        },
        error);
}

bool isInterruptedSaveName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch m = pattern.match(fileName);
    if (!m.hasMatch())
        return false;
    const QString target = m.captured(1);
    if (target == QStringLiteral("LAST_FILE"))
        return true;
    const qsizetype dot = target.lastIndexOf(u'.');
    return dot > 0 && dot < target.size() - 1;
}

void removeInterruptedSaves(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isInterruptedSaveName(name))
            dir.remove(name);
    }
}

} // namespace ramidoku
