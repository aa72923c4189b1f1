// The entry point of ramidoku-cli's two command modules: the drawing one
// (ramidoku-cli-commands.so: compose, export, impose, stock, thumbnail, batch
// into a PDF) and, built from the same file with RAMIDOKU_PRINTING_MODULE, the
// printing one (ramidoku-cli-printing.so: print, and batch onto a queue), which
// alone links CUPS and Qt's printer engine. Each makes the application the
// commands draw with and the program folder pictures hang from, then runs the
// command. The sanitizer and fuzzing builds link every command into the
// executable instead (RAMIDOKU_CLI_STATIC_COMMANDS): LeakSanitizer cannot scan
// the thread-local data of a module loaded at run time.
#include "cli/batch_command.h"
#include "cli/cli_support.h"
#include "cli/command_module.h"
#include "cli/compose_command.h"
#include "cli/cut_command.h"
#include "cli/export_command.h"
#include "cli/impose_command.h"
#include "cli/queue_printing.h"
#include "cli/stock_command.h"
#include "cli/thumbnail_command.h"

#include "canvas/picture_files.h"

#if defined(RAMIDOKU_PRINTING_MODULE) || defined(RAMIDOKU_CLI_STATIC_COMMANDS)
#include "cli/print_command.h"
#include "platform/cups/cups_printer_system.h"
#include "print/print_job.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <memory>
#include <unistd.h>

using namespace ramidoku;
using namespace ramidoku::cli;

namespace {

using Runner = int (*)(const QStringList&, CliContext&);

Runner runnerOf(const QString& name)
{
#if defined(RAMIDOKU_CLI_STATIC_COMMANDS)
    static const QHash<QString, Runner> runners
        = {{QStringLiteral("compose"), runCompose}, {QStringLiteral("export"), runExport},
           {QStringLiteral("impose"), runImpose},   {QStringLiteral("stock"), runStock},
           {QStringLiteral("batch"), runBatch},     {QStringLiteral("thumbnail"), runThumbnail},
           {QStringLiteral("cut"), runCut},         {QStringLiteral("print"), runPrint}};
#elif defined(RAMIDOKU_PRINTING_MODULE)
    static const QHash<QString, Runner> runners
        = {{QStringLiteral("print"), runPrint}, {QStringLiteral("batch"), runBatch}, {QStringLiteral("cut"), runCut}};
#else
    static const QHash<QString, Runner> runners
        = {{QStringLiteral("compose"), runCompose}, {QStringLiteral("export"), runExport},
           {QStringLiteral("impose"), runImpose},   {QStringLiteral("stock"), runStock},
           {QStringLiteral("batch"), runBatch},     {QStringLiteral("thumbnail"), runThumbnail},
           {QStringLiteral("cut"), runCut}};
#endif
    return runners.value(name);
}

// Commands that draw need fonts and images, so a GUI application on the
// offscreen platform; the others run on a plain core application.
bool commandDraws(const QString& name)
{
    return name == QStringLiteral("export") || name == QStringLiteral("compose") || name == QStringLiteral("print")
           || name == QStringLiteral("batch") || name == QStringLiteral("thumbnail") || name == QStringLiteral("cut");
}

std::unique_ptr<QCoreApplication> applicationFor(const QString& name)
{
    if (QCoreApplication::instance())
        return nullptr;
    // The command line belongs to the commands: the application gets only the
    // program name, so it takes no options of its own out of it.
    static int argc = 1;
    static char program[] = "ramidoku-cli";
    static char* argv[] = {program, nullptr};
    if (!commandDraws(name))
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Qt wants a private runtime folder even without a display.
        const QString dir = QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(getuid());
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir.toLocal8Bit());
    }
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
ramidoku_cli_module_command(const QString& name, const QStringList& args, CliContext& ctx)
{
    const Runner run = runnerOf(name);
    if (!run) {
        ctx.err << "ramidoku-cli: the commands module has no " << name << '\n';
        return FileError;
    }
    const std::unique_ptr<QCoreApplication> app = applicationFor(name);
#if defined(RAMIDOKU_PRINTING_MODULE) || defined(RAMIDOKU_CLI_STATIC_COMMANDS)
    queuePrinting().printers = [] { return std::unique_ptr<PrinterSystem>(std::make_unique<CupsPrinterSystem>()); };
    queuePrinting().print = Insatu_Main;
#endif
    QCoreApplication::setApplicationName(QStringLiteral("ramidoku"));
    // Pictures named without a folder hang from the program folder, as in the
    // window. A thumbnail, which the desktop makes of any file it is shown,
    // sets up no program folder and chooses its pictures' folder itself.
    if (name != QStringLiteral("thumbnail"))
        pictureEnvironment().programFolder = foldersFor(ctx).root();
    return run(args, ctx);
}
