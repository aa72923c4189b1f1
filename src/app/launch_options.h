#pragma once
// The program's own options, taken off the arguments before the rest becomes the
// command line that the batch job reads character by character.
#include <QString>
#include <QStringList>

namespace ramidoku {

struct LaunchOptions {
    QString home; // `--home DIR` or `--home=DIR`; empty when not given
    QString crestRoot; // `--crest-root DIR`: a crest medium outside the mounted volumes
    QString commandLine; // every other argument, joined by single spaces
    // The document of `ramidoku FILE.zed` (a command line that is not a batch
    // run), made absolute against the folder the program was started in: a
    // running instance it is handed to has a folder of its own.
    QString documentPath;
    QString error; // why the arguments cannot be used; empty when they can
};

// `arguments` are the program's arguments without the program name.
LaunchOptions parseLaunchArguments(const QStringList& arguments);

} // namespace ramidoku
