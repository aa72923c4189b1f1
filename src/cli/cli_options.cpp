/*
 * Turns a command's option table into its usage text and parses arguments against the same rows.
 * parseOptions hands each value to the row's `take`, which writes straight into the caller's
 * variables, so options before an error or -h have already taken effect when it stops.
 */
#include "cli/cli_options.h"

namespace ramidoku::cli {

QString usageOf(const CliOptionTable& table)
{
    QString u = QStringLiteral("usage: ") + table.command;
    if (!table.operands.isEmpty())
        u += u' ' + table.operands;
    u += u'\n';
    for (const CliOption& o : table.options) {
        QString names = o.names.join(QStringLiteral(", "));
        if (!o.value.isEmpty())
            names += u' ' + o.value;
        u += QStringLiteral("  ") + names.leftJustified(28) + u' ' + o.help + u'\n';
    }
    u += table.notes;
    u += QStringLiteral("usage: ramidoku-cli [--home DIR] ") + table.command
         + QStringLiteral(" …; \"ramidoku-cli help\" lists every command\n");
    return u;
}

int usageError(const CliOptionTable& table, const QString& why, CliContext& ctx)
{
    ctx.err << "ramidoku-cli: " << why << '\n' << usageOf(table);
    return UsageError;
}

std::optional<int> parseOptions(const CliOptionTable& table, const QStringList& args, QStringList& operands,
                                CliContext& ctx)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QStringLiteral("-h") || a == QStringLiteral("--help")) {
            ctx.out << usageOf(table);
            // Success inside the optional is still a value, so callers that test for one stop here
            // too.
            return Success;
        }
        if (!a.startsWith(u'-') || a == QStringLiteral("-")) {
            if (operands.size() >= table.maxOperands)
                return usageError(table, table.tooManyOperands, ctx);
            operands.append(a);
            continue;
        }
        // "--name=value" is "--name value".
        QString name = a;
        std::optional<QString> inlineValue;
        // "--size=12" splits at the first "=" into "--size" and "12". With eq > 2 a bare "--=x"
        // keeps its whole text and ends as unknown.
        if (const qsizetype eq = a.indexOf(u'='); a.startsWith(QStringLiteral("--")) && eq > 2) {
            name = a.left(eq);
            inlineValue = a.mid(eq + 1);
        }
        const CliOption* option = nullptr;
        for (const CliOption& o : table.options)
            if (o.names.contains(name))
                option = &o;
        if (!option)
            return usageError(table, QStringLiteral("unknown option ") + a, ctx);
        QString value;
        // The next word is taken even if it starts with a dash, so `--frame -10,0,50,50` works;
        // ++i keeps the loop from reading it again.
        if (!option->value.isEmpty()) {
            if (inlineValue)
                value = *inlineValue;
            else if (i + 1 < args.size())
                value = args.at(++i);
            else
                return usageError(table, name + QStringLiteral(" needs ") + option->needs, ctx);
        } else if (inlineValue) {
            return usageError(table, name + QStringLiteral(" takes no value"), ctx);
        }
        // Other exceptions pass through to runCli.
        try {
            option->take(value);
        } catch (const OptionError& e) {
            return usageError(table, QString::fromStdString(e.what()), ctx);
        }
    }
    return std::nullopt;
}

int intValue(const QString& value, int low, int high, const QString& why)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    // Both ends are allowed: with 0 and 35, "35" passes and "36" throws.
    if (!ok || n < low || n > high)
        throw OptionError(why);
    return n;
}

} // namespace ramidoku::cli
