#pragma once
// The file the compaction reads: what is known of each of its objects, packed
// small, and the reader that takes the pages' contents off the disk and
// inflates them ahead on a thread of its own.
#include "pdf/pdf_syntax.h"

#include <QFile>
#include <QString>

#include <zlib.h>

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace ramidoku::pdf {

// ---------------------------------------------------------------- the file

// What is known of each object of the file: a long file has many, so it is
// packed into 16 bytes.
struct ObjectRecord {
    enum Filter : quint8 { Plain, Flate, Other };
    quint64 offset : 40 = 0; // 0: not in the file
    quint64 stream : 1 = 0;
    quint64 dropped : 1 = 0; // a duplicate, or a stream length written in place now
    quint64 pageResources : 1 = 0; // written last, with the forms its pages use
    quint64 lengthOnly : 1 = 0;
    quint64 referenced : 1 = 0; // by anything but a stream's /Length
    quint64 big : 1 = 0; // a long dictionary or array (the page tree), passed on as it is
    quint64 filter : 2 = Other;
    quint32 size = 0;
    qint32 contentOfPage = -1;
    qint64 start() const { return qint64(offset); }
    qint64 end() const { return qint64(offset) + size; }
};

// How a stream's data is encoded, as far as this reads it.
ObjectRecord::Filter streamFilter(const Value& dict);

// Reads the pages' contents and inflates them ahead, on a thread of its own,
// in the order they are asked for, a few pages ahead: the inflating takes as
// long as the reading through. The buffers go round and are used again, so
// that a long file costs no more memory than a short one.
class ContentReader {
public:
    struct Item { // a page's content: where its data is, and whose it is
        qint64 offset;
        quint32 length : 31;
        quint32 flate : 1;
        qint32 page;
    };
    ContentReader(const QString& path, const std::vector<Item>& items) : path_(path), items_(items), file_(path)
    {
        // A thread costs more than it gives for a page or a few. Its buffers
        // and the inflater are made here, so that what it uses is taken from
        // the memory the program already has.
        if (items_.size() >= 32) {
            qint64 longest = 0;
            for (const Item& item : items_)
                longest = std::max(longest, qint64(item.length));
            for (Slot& slot : slots_) {
                slot.data.reserve(longest);
                slot.content.reserve(longest * 4 + 4096);
            }
            zlib_ = file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && inflateInit(&z_) == Z_OK;
            thread_ = std::thread([this] { run(); });
        } else {
            zlib_ = file_.open(QIODevice::ReadOnly) && inflateInit(&z_) == Z_OK;
        }
    }
    ~ContentReader()
    {
        if (thread_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                stop_ = true;
            }
            changed_.notify_all();
            thread_.join();
        }
        if (zlib_)
            inflateEnd(&z_);
    }
    // The next page's content, good until the next call; null when it could
    // not be read.
    const QByteArray* next()
    {
        if (!thread_.joinable()) {
            Slot& slot = slots_[0];
            slot.ok = taken_ < items_.size() && zlib_ && fill(file_, z_, items_[taken_++], slot);
            return slot.ok ? &slot.content : nullptr;
        }
        std::unique_lock lock(mutex_);
        if (taken_ > 0)
            slots_[(taken_ - 1) % slots_.size()].full = false;
        changed_.notify_all();
        Slot& slot = slots_[taken_ % slots_.size()];
        changed_.wait(lock, [&slot] { return slot.full; });
        ++taken_;
        return slot.ok ? &slot.content : nullptr;
    }

private:
    struct Slot {
        QByteArray data, content;
        bool ok = false;
        bool full = false;
    };

    static bool fill(QFile& file, z_stream& z, const Item& item, Slot& slot)
    {
        slot.data.resize(item.length);
        if (!file.seek(item.offset) || file.read(slot.data.data(), item.length) != item.length)
            return false;
        if (!item.flate) {
            slot.content = slot.data;
            return true;
        }
        return inflateReset(&z) == Z_OK && inflateInto(z, slot.data, slot.content);
    }

    void run()
    {
        for (size_t i = 0; i < items_.size(); ++i) {
            Slot& slot = slots_[i % slots_.size()];
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stop_ || !slot.full; });
                if (stop_)
                    break;
            }
            const bool ok = zlib_ && fill(file_, z_, items_[i], slot);
            std::lock_guard lock(mutex_);
            slot.ok = ok;
            slot.full = true;
            changed_.notify_all();
        }
    }

    QString path_;
    const std::vector<Item>& items_;
    std::array<Slot, 8> slots_;
    size_t taken_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    std::thread thread_;
    QFile file_; // the reading, on the thread when there is one
    z_stream z_{};
    bool zlib_ = false;
};

} // namespace ramidoku::pdf
