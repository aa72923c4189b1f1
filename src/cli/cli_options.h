#pragma once
// The options of every ramidoku-cli command, declared once: each option is a
// row with its names, the value it takes, a line of help and what it does with
// the value. One parser walks the arguments against the rows, so usage texts,
// errors and -h come from one place, and a new flag is one row.
#include "cli/cli_commands.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace ramidoku::cli {

// Thrown by an option's `take` for a value it cannot use; the message is told
// with the command's usage and the command ends with the usage status.
struct OptionError : std::runtime_error {
    explicit OptionError(const QString& why) : std::runtime_error(why.toStdString()) {}
};

struct CliOption {
    QStringList names; // "--output", "-o"
    QString value; // shown in the usage ("OUT.pdf"); empty for a flag
    QString needs; // what a missing value is said to be ("a file")
    QString help;
    std::function<void(const QString& value)> take;
};

struct CliOptionTable {
    QString command; // "compose"
    QString operands; // shown in the usage ("FILE.zed"); empty: none
    int maxOperands = 1;
    QString tooManyOperands; // said of a second operand ("print takes one document file")
    QList<CliOption> options;
    QString notes; // more usage lines, already indented
};

// The usage text of a command, from its table.
QString usageOf(const CliOptionTable& table);

// Walks `args`: each option's `take` is called in the order given, operands are
// gathered into `operands`. Returns nothing when every argument was taken;
// otherwise the exit status after telling what was wrong (with the usage), or
// Success after printing the usage for -h and --help.
std::optional<int> parseOptions(const CliOptionTable& table, const QStringList& args, QStringList& operands,
                                CliContext& ctx);

// Says `why` with the command's usage; the usage status.
int usageError(const CliOptionTable& table, const QString& why, CliContext& ctx);

// Values most options take.
int intValue(const QString& value, int low, int high, const QString& why);

} // namespace ramidoku::cli
