#pragma once
// The headless entry points of ramidoku-cli. Each subcommand is one entry of a
// table, so a new one is a function and a row, and usage stays in one place.
#include "app/initial_settings.h"
#include "document/layout_document.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

namespace ramidoku::cli {

// Exit statuses shared by every subcommand.
// A command that refuses its input (a card too large for its sheet, too many
// items) ends like one whose file is unusable.
enum ExitStatus : int { Success = 0, UsageError = 1, FileError = 2, Refused = 2 };

struct CliContext {
    QString home; // `--home DIR`, for commands that need the program folder
    QTextStream& out;
    QTextStream& err;
};

struct CliCommand {
    QString name;
    QString synopsis; // arguments after the name, for the usage text
    QString summary;
    std::function<int(const QStringList& args, CliContext& ctx)> run;
};

const QList<CliCommand>& cliCommands();

// Reads the document a command works on. On failure says in one line what is
// wrong with the path (missing, a folder, a pipe or device, damaged), sets
// `status` and returns nothing.
std::optional<LayoutDocument> openDocument(const QString& path, CliContext& ctx, int& status);

// Writes `doc` as a document file, with the version text a save gives it; says
// on the error stream what could not be stored. Success or FileError.
int writeDocument(LayoutDocument doc, const QString& path, CliContext& ctx);

// The initial settings of the program folder given with --home; the shipped
// ones without it or when its file cannot be read.
InitialSettings initialSettingsOf(const CliContext& ctx);

// Runs one command line (without the program name); returns the exit status.
int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace ramidoku::cli
