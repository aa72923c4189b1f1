#pragma once
// Every file the program writes goes through here, so that a full disk, a
// read-only folder or a kill half-way never leaves less than the old file: the
// new content is written beside the target and takes its place only once it is
// complete on disk. New files get the user's usual permissions (umask); a
// replaced file keeps the permissions it had.
//
// A target that exists and is not a regular file is never replaced: a character
// device or a FIFO (/dev/stdout, a pipe) is written straight through, as cp
// does, with every write checked; a block device, a socket or a folder is
// refused. A symbolic link is followed.
//
// The work file is named "NAME.~ramidoku-XXXXXX", a name nobody else uses, and
// is locked while it is written, so the sweep at the next start removes only
// work files of runs that were killed.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

namespace ramidoku {

// Whether a write waits until the content is on the disk before it takes the
// target's place. NoWait is for a file rewritten many times a second that
// nothing reads back while the program runs: it is still never half-written,
// but a power cut may leave the version before.
enum class FileSync { Wait, NoWait };

// Writes `bytes` as the whole content of `path`. Returns false, with the reason in
// `error`, when the file could not be written; any old file is then unchanged.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                         FileSync sync = FileSync::Wait);

// The same for content produced by a writer onto a device (an image encoder).
// `fill` returns false when it could not produce the content.
bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& fill, QString* error = nullptr);

// The same for content made piece by piece (a large document encoded straight
// into the file): `produce` hands each piece to the sink and returns false when
// it could not make the content or the sink refused a piece.
using PieceSink = std::function<bool(const char* data, qsizetype size)>;
bool writeFileInPieces(const QString& path, const std::function<bool(const PieceSink&)>& produce,
                       QString* error = nullptr);

// Copies `source` over `target` the same way. A source larger than `maxBytes`
// (when not negative) or that is not a plain file is refused.
bool copyFileAtomically(const QString& source, const QString& target, QString* error = nullptr, qint64 maxBytes = -1);

// The same writer as a device, for a producer that writes as it goes and cannot
// be asked for pieces (a PDF writer): open, write, then commit. Anything not
// committed is discarded, leaving the target as it was. A write the disk did not
// take makes the commit fail.
class AtomicFile : public QIODevice {
public:
    explicit AtomicFile(QString path, FileSync sync = FileSync::Wait);
    ~AtomicFile() override;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Opens for writing; false, with the reason in errorString(), when the work
    // file cannot be made or the target must not be written.
    bool open(OpenMode mode = WriteOnly) override;
    // Flushes everything to the disk and puts it in place of the target.
    bool commit();
    bool isSequential() const override { return true; }
    const QString& reason() const { return reason_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    void fail(int err);
    void discard();

    QString path_;
    QByteArray target_; // where the content goes, links resolved
    QByteArray work_; // the work file; empty when written straight through
    int fd_ = -1;
    FileSync sync_;
    int err_ = 0;
    bool failed_ = false;
    QString reason_;
};

// The marker in the names of the work files above.
QString workFileMarker(); // ".~ramidoku-"

// True for the name of a work file of an interrupted save: "NAME.~ramidoku-XXXXXX".
bool isInterruptedSaveName(const QString& fileName);

// Removes `path` when it is a regular file (not a link) that no running process
// holds locked. False when it stays.
bool removeUnusedWorkFile(const QString& path);

// Removes leftovers of interrupted saves from `folder` (not from its sub-folders,
// and nothing when the folder itself is a link).
void removeInterruptedSaves(const QString& folder);

// Holds an exclusive lock on a file (made when missing) for as long as it
// lives, so the sweep of another process passes over the file.
class WorkFileLock {
public:
    WorkFileLock() = default;
    explicit WorkFileLock(const QString& path);
    ~WorkFileLock();
    WorkFileLock(const WorkFileLock&) = delete;
    WorkFileLock& operator=(const WorkFileLock&) = delete;
    bool isLocked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace ramidoku
