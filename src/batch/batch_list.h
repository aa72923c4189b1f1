#pragma once
// The batch list of filled name tags: the documents, appended one after another
// to one batch document file that stays open while the program runs, and the
// list state (count, positions, flags, entry shown) written to the state file
// after every change: whole when the count changes, a flag in its own two bytes.
#include "document/layout_document.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace ramidoku {

// The flag bits of an entry.
inline constexpr int16_t BatchPrintedBit = 2;
inline constexpr int16_t BatchMarkedBit = 4;

// The list state as the state file holds it, in the packed record encoding:
// BatchCount, BatchPositions(0..count), BatchFlags(0..count), BatchCurrent.
struct BatchListState {
    int16_t BatchCount = 0;
    QList<int32_t> BatchPositions{0};
    QList<int16_t> BatchFlags{0};
    int16_t BatchCurrent = 1;
    bool operator==(const BatchListState&) const = default;
};

QByteArray encodeBatchListState(const BatchListState& state);
// Throws RecordFormatError when the bytes are not a whole state record.
BatchListState decodeBatchListState(const QByteArray& bytes);

class BatchList {
public:
    // `documentFile` is emptied when the list is opened: a batch starts afresh
    // with each run of the program. `stateFile` is written after every change.
    // At most `capacity` entries at once (the 16-bit count's limit).
    BatchList(QString documentFile, QString stateFile, int capacity = std::numeric_limits<int16_t>::max());
    ~BatchList();
    BatchList(const BatchList&) = delete;
    BatchList& operator=(const BatchList&) = delete;

    const BatchListState& state() const { return state_; }
    int16_t count() const { return state_.BatchCount; }
    int capacity() const { return capacity_; }
    // Lowers (or restores) the most entries held at once; entries already in
    // the list stay.
    void setCapacity(int capacity);
    int16_t current() const { return state_.BatchCurrent; }
    int16_t flags(int n) const { return state_.BatchFlags.value(n); }
    bool isPrinted(int n) const { return (flags(n) & BatchPrintedBit) != 0; }
    bool isMarked(int n) const { return (flags(n) & BatchMarkedBit) != 0; }
    const QString& documentFile() const { return documentPath_; }
    const QString& stateFile() const { return statePath_; }
    // Why the last append or read failed, for the message.
    const QString& lastError() const { return error_; }

    // Appends the document as the next entry (flags 0). False when the batch
    // document file could not take it or the list is full; nothing changes then.
    bool append(const LayoutDocument& doc);
    // Entry n's document read back whole; nothing when it cannot be read.
    std::optional<LayoutDocument> document(int n);

    void setCurrent(int n);
    void setFlag(int n, int16_t bit, bool on);
    // Takes entry n out: the later entries move one place forward (their
    // documents stay where they are in the file); the entry shown stays at the
    // same number unless it is now past the end.
    void remove(int n);
    void clear();

    // Rewrites the state file from its start; false when it could not be written.
    bool writeState();

    // While the returned guard lives, appends leave the state file as it is
    // and it is written once when the guard goes: filling a thousand tags into
    // the list then writes it once, not a thousand times over a growing file.
    // Nothing is printed while a list is filled, so the file still describes
    // only tags really printed.
    class HeldStateWrites {
    public:
        explicit HeldStateWrites(BatchList& list) : list_(list) { ++list_.held_; }
        ~HeldStateWrites()
        {
            if (--list_.held_ == 0 && list_.stateBehind_)
                list_.writeState();
        }
        HeldStateWrites(const HeldStateWrites&) = delete;
        HeldStateWrites& operator=(const HeldStateWrites&) = delete;

    private:
        BatchList& list_;
    };
    HeldStateWrites holdStateWrites() { return HeldStateWrites(*this); }
    // A list whose files go when the run ends (the command line's) keeps its
    // state in memory: the state file, rewritten whole after every change, would
    // cost a run the square of its length in writes.
    void keepStateInMemory() { stateInMemory_ = true; }
    // A list that holds only a few hundred tags at once (the command line's)
    // stores them as they are: deflating them would cost more than the disk
    // it saves. Called before the first tag goes in.
    void storeTagsWhole() { deflate_ = false; }

private:
    bool openDocumentFile();
    // A flag changed in a state file written whole since the count last
    // changed: its two bytes (and the entry shown) are written where they lie.
    bool writeFlagInPlace(int n);
    bool stateInMemory_ = false;
    bool deflate_ = true;
    int held_ = 0;
    bool stateBehind_ = false; // the file lags the list (appends held)
    int16_t countOnDisk_ = -1; // the count of the record the file holds; -1: none known

    QString documentPath_;
    QString statePath_;
    std::unique_ptr<QFile> file_;
    BatchListState state_;
    QHash<int32_t, int32_t> lengths_; // document bytes by position
    QString error_;
    int capacity_;
};

} // namespace ramidoku
