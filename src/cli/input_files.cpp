#include "cli/input_files.h"

#include "charcode/cp932.h"

#include <QFile>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ramidoku::cli {

std::optional<QByteArray> readInputFile(const QString& path, CliContext& ctx, qint64 maxBytes, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    // Opened without waiting, so a FIFO with no writer does not block here, and
    // checked on the open file itself.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        ctx.err << "ramidoku-cli: " << path << ": cannot be read\n";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        ctx.err << "ramidoku-cli: " << path << ": not a regular file\n";
        return std::nullopt;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        if (tooLarge) {
            *tooLarge = true;
            return std::nullopt;
        }
        ctx.err << "ramidoku-cli: " << path << ": larger than " << (maxBytes >> 20) << " MiB\n";
        return std::nullopt;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ctx.err << "ramidoku-cli: " << path << ": cannot be read\n";
        return std::nullopt;
    }
    // A file that grows while it is read is held to the same limit.
    QByteArray bytes = f.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        if (tooLarge) {
            *tooLarge = true;
            return std::nullopt;
        }
        ctx.err << "ramidoku-cli: " << path << ": larger than " << (maxBytes >> 20) << " MiB\n";
        return std::nullopt;
    }
    if (f.error() != QFileDevice::NoError) {
        ctx.err << "ramidoku-cli: " << path << ": cannot be read\n";
        return std::nullopt;
    }
    return bytes;
}

QString decodeInputText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        QString text = utf16.decode(bytes.mid(2));
        return text;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return cp932::decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace ramidoku::cli
