// ramidoku-cli: the program's commands without a window or a display.
#include "cli/cli_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <memory>
#include <unistd.h>

namespace {

// Commands that draw need fonts and images, so a GUI application on the
// offscreen platform; the others run on a plain core application.
bool commandDraws(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--home") {
            ++i;
            continue;
        }
        if (a.startsWith("--"))
            continue;
        return a == "export" || a == "compose" || a == "print" || a == "batch" || a == "thumbnail";
    }
    return false;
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
    std::unique_ptr<QCoreApplication> app;
    if (commandDraws(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            // Qt wants a private runtime folder even without a display.
            const QString dir = QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(getuid());
            QDir().mkpath(dir);
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", dir.toLocal8Bit());
        }
        app = std::make_unique<QGuiApplication>(appArgc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(appArgc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("ramidoku"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = ramidoku::cli::runCli(arguments, out, err);
    out.flush();
    err.flush();
    return status;
}
