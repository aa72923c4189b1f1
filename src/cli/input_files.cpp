#include "cli/input_files.h"

#include <QFile>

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

} // namespace ramidoku::cli
