#pragma once
// The headless entry points of ramidoku-cli. Each subcommand is one entry of a
// table, so a new one is a function and a row, and usage stays in one place.
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace ramidoku::cli {

// Exit statuses shared by every subcommand.
enum ExitStatus : int { Success = 0, UsageError = 1, FileError = 2 };

struct CliContext {
    QString home;          // `--home DIR`, for commands that need the program folder
    QTextStream& out;
    QTextStream& err;
};

struct CliCommand {
    QString name;
    QString synopsis;      // arguments after the name, for the usage text
    QString summary;
    std::function<int(const QStringList& args, CliContext& ctx)> run;
};

const QList<CliCommand>& cliCommands();

// Runs one command line (without the program name); returns the exit status.
int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace ramidoku::cli
