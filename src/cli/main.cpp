// ramidoku-cli: the program's commands without a window or a display. This
// executable needs Qt Core alone; the commands that draw or print load their
// module (command_module.h) when they run.
#include "cli/cli_commands.h"
#include "cli/command_module.h"

#include <QCoreApplication>
#include <QTextStream>
#include <memory>

namespace {

// The command of the command line, past the program's own options.
QString commandOf(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--home") {
            ++i;
            continue;
        }
        if (a.startsWith("--") || a == "-h")
            continue;
        return QString::fromLocal8Bit(a);
    }
    return QString();
}

} // namespace

int main(int argc, char** argv)
{
    // The command line belongs to the commands: a Qt application would take
    // options of its own out of it ("--style" of compose is one), so it gets
    // only the program name.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    int appArgc = 1;
    // A module command makes the application it needs (a GUI one to draw).
    std::unique_ptr<QCoreApplication> app;
    if (!ramidoku::cli::isModuleCommand(commandOf(argc, argv))) {
        app = std::make_unique<QCoreApplication>(appArgc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("ramidoku"));
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = ramidoku::cli::runCli(arguments, out, err);
    out.flush();
    err.flush();
    return status;
}
