#include "print/print_data_file.h"

#include "charcode/cp932.h"
#include "platform/button_captions.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ramidoku {
namespace {

// A device written without ever blocking: a printer that is switched off or out
// of paper must not hang the window, so every write waits at most until the
// deadline.
class PortWriter {
public:
    explicit PortWriter(const QString& port)
    {
        // O_NOCTTY keeps a terminal device from becoming the program's controlling terminal, and
        // O_CLOEXEC keeps the port from passing to programs it starts.
        fd_ = ::open(QFile::encodeName(port).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        error_ = fd_ < 0 ? errno : 0;
        // The port may be set to a plain file (to keep what would go to the
        // machine); it then holds this output only, without the tail of a longer
        // earlier one.
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd_, 0) != 0) {
            // fd_ must be -1 after this close, or isOpen() would report a closed port and the
            // destructor would close the number again.
            error_ = errno;
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~PortWriter()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PortWriter(const PortWriter&) = delete;
    PortWriter& operator=(const PortWriter&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The device is not there at all (as opposed to refusing us).
    bool missing() const { return error_ == ENOENT || error_ == ENODEV || error_ == ENXIO || error_ == ENOTDIR; }

    // The caller's clock runs across calls, so the blocks of one transfer share timeoutMs instead
    // of each getting it anew. The time left is looked at when the device takes nothing, not while
    // bytes are flowing.
    bool write(const char* data, qint64 size, const QElapsedTimer& clock, int timeoutMs)
    {
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size_t(size));
            if (n > 0) {
                // A device may take only part of the block; the rest is offered again.
                data += n;
                size -= n;
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return false;
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0)
                return false;
            pollfd pfd{fd_, POLLOUT, 0};
            // Waits in slices of at most 200 ms and then tries the write again, whether or not the
            // device became ready. A signal only cuts the slice short.
            if (::poll(&pfd, 1, int(std::min<qint64>(left, 200))) < 0 && errno != EINTR)
                return false;
        }
        return true;
    }

private:
    int fd_ = -1;
    int error_ = 0;
};

bool sendBytes(const QString& port, Prompter& prompter, int timeoutMs,
               const std::function<bool(PortWriter&, const QElapsedTimer&)>& body)
{
    PortWriter w(port);
    if (!w.isOpen()) {
        prompter.confirmBox(w.missing() ? portMissingMessage(port) : portNotReadyMessage(port), kCaptionOk, QString());
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    if (!body(w, clock)) {
        prompter.confirmBox(portNotReadyMessage(port), kCaptionOk, QString());
        return false;
    }
    return true;
}

} // namespace

QString printDataMissingMessage(const QString& name)
{
    return QStringLiteral("印刷データファイル（") + name + QStringLiteral("）がありません。");
}

QString defaultParallelPort()
{
    // An empty variable counts as unset.
    const QString env = qEnvironmentVariable("RAMIDOKU_PARALLEL_PORT");
    return env.isEmpty() ? QStringLiteral("/dev/lp0") : env;
}

QString portMissingMessage(const QString& port)
{
    return QStringLiteral("プリンターポート（") + port + QStringLiteral("）がありません。");
}

QString portNotReadyMessage(const QString& port)
{
    return QStringLiteral("プリンターポート（") + port + QStringLiteral("）に出力できません。");
}

PrintDataRange readPrintDataRange(const QString& path, int64_t start, int64_t end)
{
    PrintDataRange r;
    if (start < 1)
        start = 1;
    if (end - start + 1 < 1)
        end = start + 99;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    // Nothing is read past the file's end: the last byte read is never one
    // the file does not have.
    if (!f.seek(start - 1)) {
        r.lastByte = std::min<int64_t>(start - 1, f.size());
        return r;
    }
    // An end byte past the file's end reads to the end: the reader is asked
    // for what is there, never for the number typed (it sizes its buffer by it).
    end = std::min<int64_t>(end, f.size());
    const QByteArray bytes = end >= start ? f.read(end - start + 1) : QByteArray();
    r.lastByte = std::min<int64_t>(start - 1, f.size()) + bytes.size();
    // Bytes read as characters; a NUL would end the text in the pane.
    QString text = cp932::decode(bytes);
    text.replace(QChar(u'\0'), QChar(u' '));
    r.text = text;
    return r;
}

QString printDataPaneText(const PrintDataRange& range)
{
    return range.text + QStringLiteral("  最終読み出し＝") + QString::number(range.lastByte);
}

bool sendPrintDataToPort(const QString& printDataFile, const QString& port, Prompter& prompter, int timeoutMs)
{
    QFile in(printDataFile);
    // Checked before sendBytes opens the port, because opening empties a port that is a plain
    // file.
    if (!QFileInfo(printDataFile).isFile() || !in.open(QIODevice::ReadOnly)) {
        prompter.confirmBox(printDataMissingMessage(printDataFile), kCaptionOk, QString());
        return false;
    }
    return sendBytes(port, prompter, timeoutMs, [&](PortWriter& w, const QElapsedTimer& clock) {
        constexpr qint64 block = 8192;
        // The size is taken once; 20000 bytes go out as blocks of 8192, 8192 and 3616. An empty
        // file sends nothing and succeeds.
        const qint64 total = in.size();
        for (qint64 done = 0; done < total;) {
            const QByteArray chunk = in.read(std::min(block, total - done));
            if (chunk.isEmpty() || !w.write(chunk.constData(), chunk.size(), clock, timeoutMs))
                return false;
            done += chunk.size();
        }
        return true;
    });
}

bool sendTextToPort(const QString& text, const QString& port, Prompter& prompter, int timeoutMs)
{
    if (text.isEmpty()) {
        prompter.confirmBox(QStringLiteral("印刷コマンドをテキスト欄に入力して下さい。"), kCaptionOk, QString());
        return false;
    }
    // The command goes out in the printer's code page, closed by a carriage return and line feed.
    const QByteArray line = cp932::encode(text).bytes + QByteArray("\r\n");
    return sendBytes(port, prompter, timeoutMs, [&](PortWriter& w, const QElapsedTimer& clock) {
        return w.write(line.constData(), line.size(), clock, timeoutMs);
    });
}

} // namespace ramidoku
