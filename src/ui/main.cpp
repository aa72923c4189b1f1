// ramidoku: start-up checks, then the main window.
#include "app/install_layout.h"
#include "app/launch_options.h"
#include "app/program_folders.h"
#include "app/program_start.h"
#include "ui/main_window/frm_zel.h"
#include "ui/widgets/program_icon.h"
#include "ui/widgets/qt_language.h"
#include "ui/widgets/widget_prompter.h"

#include <QApplication>
#include <QTextStream>

using namespace ramidoku;

// Runs start-up in stages, each able to end the process before a window exists: bad arguments exit
// with 1, then ProgramStart decides whether to go on. Only a Ready result builds the window, from
// the folders and state that ProgramStart holds, and enters the event loop.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ramidoku"));
    // The task bar matches the window to ramidoku.desktop, and shows its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ramidoku"));
    QApplication::setWindowIcon(programIcon());
    installQtJapanese(app);

    // Read after QApplication is built, which has already removed Qt's own options; mid(1) drops
    // the program name.
    const LaunchOptions opts = parseLaunchArguments(QApplication::arguments().mid(1));
    if (!opts.error.isEmpty()) {
        QTextStream(stderr) << "ramidoku: " << opts.error
                            << "\nusage: ramidoku [--home DIR] [--crest-root DIR] [COMMAND LINE]\n";
        return 1;
    }
    const ProgramFolders folders(chooseProgramFolder(opts.home, qEnvironmentVariable("RAMIDOKU_HOME")));

    WidgetPrompter prompter;
    ProgramStart start(folders, prompter);
    const StartResult started = start.run(opts.commandLine, systemUserDataFolder(), opts.documentPath);
    // HandedOver counts as success, so it exits with 0; anything else but Ready exits with 1.
    if (started == StartResult::HandedOver)
        return 0;
    if (started != StartResult::Ready)
        return 1;

    // Must precede the window, which keeps its own copy of the state.
    start.state().crestRoot = opts.crestRoot;
    FrmZel window(start.folders(), start.state());
    // Queued, so a programEnded emitted before exec() still ends the program once the loop runs; a
    // direct quit() would be lost.
    QObject::connect(&window, &FrmZel::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (InstanceServer* door = start.instanceServer())
        QObject::connect(door, &InstanceServer::documentHandedOver, &window, &FrmZel::openDocumentFromOutside);
    window.show();
    return app.exec();
}
