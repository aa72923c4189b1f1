// ramidoku-cli: the program's commands without a window or a display. This
// executable needs Qt Core alone; the commands that draw or print load their
// module (command_module.h) when they run.
#include "cli/cli_commands.h"
#include "cli/command_module.h"

#include <QCoreApplication>
#include <QTextStream>
#include <memory>

#include <malloc.h>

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
    // A command is one short run: memory it frees is used again rather than
    // given back to the system and touched afresh. A thousand name tags freed
    // and took back the same pages some 12,000 times, each a page fault, which
    // costs more than the drawing where faults are slow.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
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
