#pragma once
// What start-up leaves behind for the rest of the program: the command line and
// the batch flags read from it, the print work file, and the characters that may
// not begin a line.
#include <QString>
#include <QStringList>

namespace ramidoku {

// True when the command line asks for the batch name-tag job: it begins with
// exactly "Vevizu", compared case-sensitively.
bool isBatchCommandLine(const QString& commandLine);

// The fixed list of characters that may not begin a line, in its stored order.
QStringList lineHeadProhibitedCharacters();

struct StartupState {
    QString CommandLine;
    bool BatchMode = false;
    bool BatchPending = true; // cleared once the batch run has been started
    QString PrintTempName; // the work file printing to a file writes into
    bool Activated = false; // set when the main window was placed the first time
    QString crestRoot; // a crest medium named on the command line (`--crest-root`)
    QString DocumentPath; // a document named on the command line (`ramidoku FILE.zed`)
    QStringList LineHeadProhibited = lineHeadProhibitedCharacters();

    static StartupState fromCommandLine(const QString& commandLine);
};

} // namespace ramidoku
