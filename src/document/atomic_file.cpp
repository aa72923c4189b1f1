#include "document/atomic_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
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

const char kNotRegular[] = "not a regular file";

bool writeThroughWorkFile(const QString& path, const std::function<bool(const PieceSink&)>& produce, QString* error,
                          FileSync sync = FileSync::Wait)
{
    AtomicFile file(path, sync);
    if (!file.open()) {
        setError(error, file.reason());
        return false;
    }
    const bool produced = produce([&](const char* data, qsizetype size) { return file.write(data, size) == size; });
    if (!produced) {
        // The device's own reason when the disk refused a piece.
        setError(error, file.reason().isEmpty() ? QStringLiteral("the content could not be made") : file.reason());
        return false;
    }
    if (!file.commit()) {
        setError(error, file.reason());
        return false;
    }
    return true;
}

// The file `path` names once every symbolic link on the way is followed
// (relative links from their own folder); empty for a loop or a chain too long.
QByteArray followLinks(QByteArray path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), target.size());
        if (n < 0)
            return path;
        target.truncate(n);
        if (!target.startsWith('/')) {
            const qsizetype slash = path.lastIndexOf('/');
            target = (slash < 0 ? QByteArray() : path.left(slash + 1)) + target;
        }
        path = target;
    }
    return QByteArray();
}

// Removes the work files of interrupted writes of `target` that belong to this
// user and that no process holds.
void removeLeftoversBeside(const QByteArray& target)
{
    const QFileInfo info(QFile::decodeName(target));
    QDir dir(info.absolutePath());
    const QString prefix = info.fileName() + workFileMarker();
    for (const QString& name : dir.entryList({prefix + QStringLiteral("??????")},
                                             QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        struct stat st {};
        const QString path = dir.filePath(name);
        if (isInterruptedSaveName(name) && ::lstat(QFile::encodeName(path).constData(), &st) == 0
            && st.st_uid == ::geteuid())
            removeUnusedWorkFile(path);
    }
}

} // namespace

AtomicFile::AtomicFile(QString path, FileSync sync) : path_(std::move(path)), sync_(sync) {}

AtomicFile::~AtomicFile() { discard(); }

QString workFileMarker() { return QStringLiteral(".~ramidoku-"); }

bool AtomicFile::open(OpenMode mode)
{
    if (fd_ >= 0 || !(mode & WriteOnly) || (mode & ReadOnly)) {
        reason_ = QStringLiteral("already open or not for writing");
        return false;
    }
    const QByteArray given = QFile::encodeName(path_);
    struct stat st {};
    if (::stat(given.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) {
            reason_ = QString::fromLatin1(S_ISDIR(st.st_mode) ? "a folder" : kNotRegular);
            return false;
        }
        // A device or a pipe takes the bytes as they come; replacing it would
        // turn the device node into a file.
        target_ = given;
        fd_ = ::open(given.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) {
            reason_ = systemError(errno);
            return false;
        }
        return QIODevice::open(mode | Unbuffered);
    }

    // A link is followed, so the file it points at is replaced (or made, for
    // a link to a file not there yet), never the link; a loop is refused.
    target_ = followLinks(given);
    if (target_.isEmpty()) {
        reason_ = systemError(ELOOP);
        return false;
    }
    // What a killed run of this user left beside the same target goes now,
    // unless a running one still holds it. Files written many times a second
    // skip the look, for speed; the start-up sweep has them.
    if (sync_ == FileSync::Wait)
        removeLeftoversBeside(target_);
    work_ = target_ + QFile::encodeName(workFileMarker()) + "XXXXXX";
    fd_ = ::mkostemp(work_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        reason_ = systemError(errno);
        work_.clear();
        return false;
    }
    // Locked from the start, so another process's sweep passes over it.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    // A replaced file keeps its permissions; a new one gets the user's usual
    // ones (mkostemp makes its file private).
    struct stat old {};
    const mode_t fileMode = ::stat(target_.constData(), &old) == 0 ? (old.st_mode & 07777) : newFileMode();
    if (::fchmod(fd_, fileMode) != 0) {
        reason_ = systemError(errno);
        discard();
        return false;
    }
    return QIODevice::open(mode | Unbuffered);
}

void AtomicFile::fail(int err)
{
    if (!failed_) {
        failed_ = true;
        err_ = err;
        reason_ = systemError(err);
    }
}

qint64 AtomicFile::writeData(const char* data, qint64 size)
{
    if (fd_ < 0 || failed_)
        return -1;
    int err = 0;
    if (!writeAll(fd_, data, size, err)) {
        fail(err);
        return -1;
    }
    return size;
}

bool AtomicFile::commit()
{
    if (fd_ < 0) {
        if (reason_.isEmpty())
            reason_ = QStringLiteral("not open");
        return false;
    }
    bool ok = !failed_;
    const bool straight = work_.isEmpty();
    // A pipe or a terminal cannot be synced; what it took, it took.
    if (ok && sync_ == FileSync::Wait && ::fsync(fd_) != 0
        && !(straight && (errno == EINVAL || errno == EROFS || errno == ENOTSUP))) {
        fail(errno);
        ok = false;
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && ok) {
        fail(errno);
        ok = false;
    }
    if (ok && !straight && ::rename(work_.constData(), target_.constData()) != 0) {
        fail(errno);
        ok = false;
    }
    if (ok)
        work_.clear();
    QIODevice::close();
    discard();
    return ok;
}

void AtomicFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!work_.isEmpty()) {
        ::unlink(work_.constData());
        work_.clear();
    }
    if (isOpen())
        QIODevice::close();
}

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

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error, FileSync sync)
{
    return writeThroughWorkFile(
        path, [&](const PieceSink& put) { return put(bytes.constData(), bytes.size()); }, error, sync);
}

bool copyFileAtomically(const QString& source, const QString& target, QString* error, qint64 maxBytes)
{
    const QFileInfo info(source);
    if (!info.isFile()) {
        setError(error, QString::fromLatin1(kNotRegular));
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
    static const QRegularExpression pattern(QStringLiteral("^.+\\.~ramidoku-[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

bool removeUnusedWorkFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened {
    }, named{};
    bool removed = false;
    // Only a regular file, and only when no process holds its lock: a work file
    // being written by another run stays.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && ::lstat(name.constData(), &named) == 0 && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
        removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

void removeInterruptedSaves(const QString& folder)
{
    if (QFileInfo(folder).isSymLink())
        return;
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (isInterruptedSaveName(name))
            removeUnusedWorkFile(dir.filePath(name));
    }
}

WorkFileLock::WorkFileLock(const QString& path)
{
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

WorkFileLock::~WorkFileLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace ramidoku
