// ramidoku-cli: the program's commands without a window or a display.
#include "cli/cli_commands.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ramidoku"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = ramidoku::cli::runCli(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
