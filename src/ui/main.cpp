// ramidoku: start-up checks, then the main window.
#include "app/launch_options.h"
#include "app/program_folders.h"
#include "app/program_start.h"
#include "ui/frm_zel.h"
#include "ui/qt_language.h"
#include "ui/widget_prompter.h"

#include <QApplication>
#include <QTextStream>

using namespace ramidoku;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ramidoku"));
    installQtJapanese(app);

    // mid(1) drops the program name. A parse error goes to stderr with the usage line and ends
    // with exit code 1 before any window exists.
    const LaunchOptions opts = parseLaunchArguments(QApplication::arguments().mid(1));
    if (!opts.error.isEmpty()) {
        QTextStream(stderr) << "ramidoku: " << opts.error << "\nusage: ramidoku [--home DIR] [--crest-root DIR] [COMMAND LINE]\n";
        return 1;
    }
    const ProgramFolders folders(ProgramFolders::resolveRoot(opts.home, qEnvironmentVariable("RAMIDOKU_HOME"),
                                                             QCoreApplication::applicationDirPath()));

    WidgetPrompter prompter;
    ProgramStart start(folders, prompter);
    if (start.run(opts.commandLine, systemUserDataFolder()) != StartResult::Ready)
        return 1;

    // Set before FrmZel is built, since the window receives this state in its constructor.
    start.state().crestRoot = opts.crestRoot;
    FrmZel window(start.folders(), start.state());
    // Queued, so quit runs from the event loop: an end signalled before exec would otherwise be
    // lost, as quit has no effect while no loop is running.
    QObject::connect(&window, &FrmZel::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    return app.exec();
}
