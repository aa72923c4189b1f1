#include "platform/cups/user_queue_options.h"

#include <QDir>
#include <QList>
#include <QRegularExpression>
#include <cctype>
#include <cups/cups.h>
#include <unistd.h>

namespace ramidoku {
namespace {

struct QueueLine {
    QByteArray keyword; // "Dest" or "Default"
    QByteArray name; // queue, or queue/instance
    QByteArray options; // the rest of the line
};

// One line of the file split as libcups reads it: a keyword, the destination,
// then its options. Nothing for comments and lines of another shape.
std::optional<QueueLine> splitLine(const QByteArray& line)
{
    const QByteArray trimmed = line.trimmed();
    const qsizetype space = trimmed.indexOf(' ');
    if (space <= 0)
        return std::nullopt;
    QueueLine q;
    q.keyword = trimmed.left(space);
    if (q.keyword.compare("Dest", Qt::CaseInsensitive) != 0 && q.keyword.compare("Default", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QByteArray rest = trimmed.mid(space + 1).trimmed();
    const qsizetype end = rest.indexOf(' ');
    q.name = end < 0 ? rest : rest.left(end);
    q.options = end < 0 ? QByteArray() : rest.mid(end + 1);
    return q;
}

JobOptions parseOptions(const QByteArray& text)
{
    JobOptions list;
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(text.constData(), 0, &options);
    for (int i = 0; i < count; ++i)
        list.append({QString::fromUtf8(options[i].name), QString::fromUtf8(options[i].value)});
    cupsFreeOptions(count, options);
    return list;
}

// An option as libcups writes it: a value with spaces, quotes, backslashes or
// braces (which would open a collection) has them escaped, so cupsParseOptions
// gives it back whole.
QByteArray encodeOption(const QString& name, const QString& value)
{
    QByteArray out = name.toUtf8();
    if (value.isEmpty())
        return out;
    out += '=';
    const QByteArray bytes = value.toUtf8();
    // A collection ({…} with its braces balanced) is written as it is; any
    // other brace is escaped, or it would open one and swallow what follows.
    int depth = 0;
    bool balanced = bytes.startsWith('{') && bytes.endsWith('}');
    for (qsizetype k = 0; balanced && k < bytes.size(); ++k) {
        depth += bytes[k] == '{' ? 1 : bytes[k] == '}' ? -1 : 0;
        balanced = depth > 0 || k == bytes.size() - 1;
    }
    if (balanced && depth == 0)
        return out + bytes;
    for (const char c : bytes) {
        // Every white space ends a value to libcups, vertical tabs too.
        if (std::isspace(uchar(c)) || c == '\\' || c == '\'' || c == '"' || c == '{' || c == '}')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

QString userQueueOptionsPath()
{
    // libcups keeps root's choices in the server's folder, everybody else's at home.
    if (geteuid() == 0) {
        const QString root = qEnvironmentVariable("CUPS_SERVERROOT", QStringLiteral("/etc/cups"));
        return root + QStringLiteral("/lpoptions");
    }
    return QDir::homePath() + QStringLiteral("/.cups/lpoptions");
}

JobOptions queueOptionsIn(const QByteArray& file, const QString& queue)
{
    const QByteArray name = queue.toUtf8();
    JobOptions found;
    for (const QByteArray& line : file.split('\n'))
        if (const std::optional<QueueLine> q = splitLine(line); q && q->name == name)
            found = parseOptions(q->options);
    return found;
}

QByteArray withQueueOptions(const QByteArray& file, const QString& queue, const JobOptions& changes,
                            const QStringList& dropped, const std::function<QStringList(const JobOptions&)>& alsoDrop)
{
    const QByteArray name = queue.toUtf8();
    QList<QByteArray> lines = file.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    qsizetype at = -1;
    QByteArray keyword = "Dest";
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (const std::optional<QueueLine> q = splitLine(lines.at(i)); q && q->name == name) {
            at = i;
            keyword = q->keyword;
        }
    // libcups takes option names in any case: "pagesize" is PageSize.
    JobOptions kept = at < 0 ? JobOptions() : parseOptions(splitLine(lines.at(at))->options);
    kept.removeIf([&](const auto& o) { return dropped.contains(o.first, Qt::CaseInsensitive); });
    for (const auto& change : changes)
        kept.removeIf([&](const auto& o) { return o.first.compare(change.first, Qt::CaseInsensitive) == 0; });
    if (alsoDrop) {
        JobOptions after = kept;
        after.append(changes);
        const QStringList contradicting = alsoDrop(after);
        kept.removeIf([&](const auto& o) { return contradicting.contains(o.first, Qt::CaseInsensitive); });
    }
    kept.append(changes);
    // An option's name is a keyword: one that is not (a stray quote or
    // backslash of a damaged line) cannot be written back so that it reads
    // the same, and would swallow the options after it. It goes.
    static const QRegularExpression keywordName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.:+-]*$"));
    kept.removeIf([](const auto& o) { return !keywordName.match(o.first).hasMatch(); });
    QByteArray line = keyword + ' ' + name;
    for (const auto& [option, value] : kept)
        line += ' ' + encodeOption(option, value);
    if (at < 0)
        lines.append(line);
    else
        lines[at] = line;
    return lines.join('\n') + '\n';
}

} // namespace ramidoku
