#include "batch/batch_list.h"

#include "document/atomic_file.h"

#include "document/document_codec.h"
#include "document/record_codec.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unistd.h>

namespace ramidoku {

namespace {
// Fast deflate: the records' empty fields go as well at level 1 as at 9.
constexpr int kStoredTagCompression = 1;
} // namespace

QByteArray encodeBatchListState(const BatchListState& state)
{
    RecordWriter w;
    w(state.BatchCount);
    w(DynArray<int32_t>::of(state.BatchPositions));
    w(DynArray<int16_t>::of(state.BatchFlags));
    w(state.BatchCurrent);
    return w.takeBytes();
}

BatchListState decodeBatchListState(const QByteArray& bytes)
{
    RecordReader r(bytes);
    BatchListState s;
    DynArray<int32_t> positions;
    DynArray<int16_t> flags;
    r(s.BatchCount);
    r(positions);
    r(flags);
    r(s.BatchCurrent);
    s.BatchPositions = positions.values;
    s.BatchFlags = flags.values;
    if (s.BatchCount < 0 || s.BatchPositions.size() != s.BatchCount + 1 || s.BatchFlags.size() != s.BatchCount + 1)
        throw RecordFormatError("batch list state does not match its count");
    return s;
}

BatchList::BatchList(QString documentFile, QString stateFile, int capacity)
    : documentPath_(std::move(documentFile)), statePath_(std::move(stateFile)),
      capacity_(std::clamp(capacity, 1, int(std::numeric_limits<int16_t>::max())))
{}

BatchList::~BatchList() = default;

bool BatchList::openDocumentFile()
{
    if (file_ && file_->isOpen())
        return true;
    file_ = std::make_unique<QFile>(documentPath_);
    // Unbuffered: a document the disk takes only part of is cut off again
    // whole, and never left in a buffer to reach the file behind the next one.
    if (!file_->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
        error_ = file_->errorString();
        file_.reset();
        return false;
    }
    lengths_.clear();
    return true;
}

void BatchList::setCapacity(int capacity)
{
    capacity_ = std::clamp(capacity, 1, int(std::numeric_limits<int16_t>::max()));
}

bool BatchList::append(const LayoutDocument& doc)
{
    error_.clear();
    if (state_.BatchCount >= capacity_) {
        error_ = QStringLiteral("一括登録できる文書の数を超えました。");
        return false;
    }
    if (!openDocumentFile())
        return false;
    // A tag is mostly the empty fields of its characters' records (some 4 KB
    // each): deflated, a list of 32,767 tags fits in a few hundred megabytes
    // instead of passing the file's 2 GB of positions. The file is the
    // program's own and starts afresh with each run, so nothing else reads it.
    QByteArray bytes = encodeDocument(doc).bytes;
    if (deflate_)
        bytes = qCompress(bytes, kStoredTagCompression);
    const qint64 at = file_->size();
    // Positions are 32-bit byte offsets; a file that would pass them is refused
    // rather than wrapped round.
    if (at + bytes.size() > std::numeric_limits<int32_t>::max()) {
        error_ = QStringLiteral("一括登録の文書ファイルが大きすぎます。");
        return false;
    }
    // Written by the system's own call, which says why the disk took only
    // part of it (Qt reports "Unknown error" then).
    qint64 put = 0;
    while (put < bytes.size()) {
        const ssize_t n = ::pwrite(file_->handle(), bytes.constData() + put, size_t(bytes.size() - put), at + put);
        if (n <= 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error_ = QString::fromLocal8Bit(std::strerror(n == 0 ? ENOSPC : errno));
            // Whatever part of the document reached the file is cut off again.
            file_->resize(at);
            return false;
        }
        put += n;
    }
    const int32_t position = static_cast<int32_t>(at);
    lengths_.insert(position, static_cast<int32_t>(bytes.size()));
    ++state_.BatchCount;
    state_.BatchPositions.append(position);
    state_.BatchFlags.append(0);
    if (held_ > 0)
        stateBehind_ = true;
    else
        writeState();
    return true;
}

std::optional<LayoutDocument> BatchList::document(int n)
{
    error_.clear();
    if (n < 1 || n > state_.BatchCount || !file_)
        return std::nullopt;
    const int32_t position = state_.BatchPositions.at(n);
    const auto length = lengths_.constFind(position);
    if (length == lengths_.constEnd() || !file_->seek(position))
        return std::nullopt;
    const QByteArray bytes = deflate_ ? qUncompress(file_->read(*length)) : file_->read(*length);
    try {
        if (bytes.isEmpty())
            throw RecordFormatError("not a deflated document");
        return decodeDocument(bytes);
    } catch (const std::exception&) {
        error_ = QStringLiteral("一括登録の文書が読み出せません。");
        return std::nullopt;
    }
}

void BatchList::setCurrent(int n)
{
    state_.BatchCurrent = static_cast<int16_t>(qBound(1, n, qMax(1, int(state_.BatchCount))));
}

void BatchList::setFlag(int n, int16_t bit, bool on)
{
    if (n < 1 || n > state_.BatchCount)
        return;
    int16_t& f = state_.BatchFlags[n];
    f = static_cast<int16_t>(on ? (f | bit) : (f & ~bit));
    if (held_ > 0)
        stateBehind_ = true;
    else if (!writeFlagInPlace(n))
        writeState();
}

bool BatchList::writeFlagInPlace(int n)
{
    if (stateInMemory_)
        return true;
    if (stateBehind_ || countOnDisk_ != state_.BatchCount)
        return false;
    // The record: the count (2 bytes), the positions array (2 + 8 bytes of
    // header, 4 bytes an element), the flags array (the same header, 2 bytes an
    // element), the entry shown.
    const qint64 elements = qint64(state_.BatchCount) + 1;
    const qint64 flagsAt = 2 + 10 + 4 * elements + 10;
    const qint64 currentAt = flagsAt + 2 * elements;
    QFile f(statePath_);
    if (!f.open(QIODevice::ReadWrite) || f.size() != currentAt + 2)
        return false;
    const auto put = [&](qint64 at, int16_t v) {
        const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
        return f.seek(at) && f.write(b, 2) == 2;
    };
    // Two bytes each, within one block of the file: a crash leaves either the
    // old value or the new, and the tag was printed before its flag is written.
    if (!put(flagsAt + 2 * n, state_.BatchFlags.at(n)) || !put(currentAt, state_.BatchCurrent) || !f.flush()) {
        error_ = f.errorString();
        countOnDisk_ = -1;
        return false;
    }
    return true;
}

void BatchList::remove(int n)
{
    if (n < 1 || n > state_.BatchCount)
        return;
    state_.BatchPositions.removeAt(n);
    state_.BatchFlags.removeAt(n);
    --state_.BatchCount;
    if (state_.BatchCurrent > state_.BatchCount)
        state_.BatchCurrent = static_cast<int16_t>(qMax(1, int(state_.BatchCount)));
}

void BatchList::clear()
{
    state_ = BatchListState();
    // No entry points into the documents any more: the file starts again.
    if (file_ && file_->isOpen())
        file_->resize(0);
    lengths_.clear();
}

bool BatchList::writeState()
{
    // The new record replaces the old one whole, without waiting for the disk
    // (nothing reads the file back while the program runs).
    if (stateInMemory_)
        return true;
    stateBehind_ = false;
    const bool written = writeFileAtomically(statePath_, encodeBatchListState(state_), &error_, FileSync::NoWait);
    countOnDisk_ = written ? state_.BatchCount : int16_t(-1);
    return written;
}

} // namespace ramidoku
