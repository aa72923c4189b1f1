/*
 * Turns the raw command line into the start-up flags and supplies the fixed character list.
 */
#include "app/startup_state.h"

namespace ramidoku {

bool isBatchCommandLine(const QString& commandLine)
{
    return commandLine.startsWith(QStringLiteral("Vevizu"), Qt::CaseSensitive);
}

QStringList lineHeadProhibitedCharacters()
{
    return {QStringLiteral("、"), QStringLiteral("。"), QStringLiteral("）"), QStringLiteral("」"),
            QStringLiteral("｝"), QStringLiteral("？"), QStringLiteral("！"), QStringLiteral("’"),
            QStringLiteral("，"), QStringLiteral("．")};
}

StartupState StartupState::fromCommandLine(const QString& commandLine)
{
    StartupState s;
    s.CommandLine = commandLine;
    s.BatchMode = isBatchCommandLine(commandLine);
    // Set whether or not BatchMode is, so this flag alone does not tell that a batch job was asked
    // for.
    s.BatchPending = true;
    return s;
}

} // namespace ramidoku
