/*
 * Splits the arguments in one pass into the program's own options and the rest, then decides
 * whether the rest is a batch command line or a single document to open. The first problem found
 * ends the work at once with `error` set, so a caller has to look at `error` before relying on the
 * other fields.
 */
#include "app/launch_options.h"

#include "app/startup_state.h"

#include <QFileInfo>
#include <QUrl>

namespace ramidoku {

LaunchOptions parseLaunchArguments(const QStringList& arguments)
{
    LaunchOptions opts;
    QStringList rest;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (optionsEnded) {
            rest << a;
        } else if (a == QStringLiteral("--")) {
            // The marker itself is dropped. Whatever follows goes to `rest`, even a word such as
            // `--home`.
            optionsEnded = true;
        } else if (a == QStringLiteral("--home")) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                opts.error = QStringLiteral("--home needs a folder");
                return opts;
            }
            // Steps past the folder as well, so that the loop does not take it for a document.
            opts.home = arguments.at(++i);
        } else if (a.startsWith(QStringLiteral("--home="))) {
            opts.home = a.mid(7);
            if (opts.home.isEmpty()) {
                opts.error = QStringLiteral("--home needs a folder");
                return opts;
            }
        } else if (a == QStringLiteral("--crest-root")) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                opts.error = QStringLiteral("--crest-root needs a folder");
                return opts;
            }
            opts.crestRoot = arguments.at(++i);
        } else if (a.startsWith(QStringLiteral("--crest-root="))) {
            opts.crestRoot = a.mid(13);
        } else {
            rest << a;
        }
    }
    opts.commandLine = rest.join(u' ');
    // The batch test needs the joined text, so it waits until every argument has been sorted.
    // Several words are accepted only for a batch run.
    if (!rest.isEmpty() && !isBatchCommandLine(opts.commandLine)) {
        if (rest.size() > 1) {
            opts.error = QStringLiteral("one document file at a time");
            return opts;
        }
        QString path = rest.first();
        // A desktop that hands over a URL rather than a path.
        if (path.startsWith(QStringLiteral("file:")))
            path = QUrl(path).toLocalFile();
        // An empty path stays empty, for instance from a URL that names no local file;
        // absoluteFilePath could otherwise turn it into the current folder.
        opts.documentPath = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    }
    return opts;
}

} // namespace ramidoku
