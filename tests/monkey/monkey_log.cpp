#include "monkey_log.h"

#include <QUrl>
#include <unistd.h>

namespace monkey {

QString encodeWord(const QString& text)
{
    // Spaces, line breaks and "%" must not be taken for the log's own marks;
    // an empty word is "%00" so that it still counts as a word.
    if (text.isEmpty())
        return QStringLiteral("%00");
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "/:.,-_()[]<>|=+*!?@#$&;"));
}

QString decodeWord(const QString& word)
{
    if (word == QStringLiteral("%00"))
        return QString();
    return QUrl::fromPercentEncoding(word.toLatin1());
}

bool LogWriter::open(const QString& path)
{
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void LogWriter::write(const QString& line)
{
    if (!file_.isOpen())
        return;
    file_.write(line.toUtf8() + '\n');
    // Flushed to the kernel at once: a crash in the next action keeps this line.
    file_.flush();
    ++lines_;
}

bool LogReader::open(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    lines_ = QString::fromUtf8(f.readAll()).split(u'\n');
    return true;
}

std::optional<QStringList> LogReader::peek()
{
    for (int i = next_; i < lines_.size(); ++i) {
        const QString line = lines_.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        return line.split(u' ', Qt::SkipEmptyParts);
    }
    return std::nullopt;
}

std::optional<QStringList> LogReader::take()
{
    while (next_ < lines_.size()) {
        const QString line = lines_.at(next_++).trimmed();
        lineNumber_ = next_;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        return line.split(u' ', Qt::SkipEmptyParts);
    }
    return std::nullopt;
}

} // namespace monkey
