/*
 * Picks the shared library that holds a command, finds it on disk and hands the command over to
 * it. runModuleCommand leads: commandModuleFor turns the name and arguments into a file name,
 * commandModulePath turns that into a full path, and the entry point looked up by its C name does
 * the work and gives the exit status. Builds with RAMIDOKU_CLI_STATIC_COMMANDS call that same
 * entry directly and load nothing.
 */
#include "cli/command_module.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <dlfcn.h>
#include <unistd.h>

namespace ramidoku::cli {
namespace {

QString executableFolder()
{
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    // readlink writes no terminating zero, so the length it returns is passed on when the string
    // is made.
    if (n <= 0)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(exe, n)).absolutePath();
}

} // namespace

bool isModuleCommand(const QString& name)
{
    static const QStringList commands
        = {QStringLiteral("compose"), QStringLiteral("export"), QStringLiteral("print"),     QStringLiteral("impose"),
           QStringLiteral("stock"),   QStringLiteral("batch"),  QStringLiteral("thumbnail"), QStringLiteral("cut")};
    return commands.contains(name);
}

QString commandModuleFor(const QString& name, const QStringList& args)
{
    // Help counts as file output here, so "batch -h" shows its usage without loading the printing
    // module.
    const bool toFile = std::any_of(args.begin(), args.end(), [](const QString& a) {
        return a == QStringLiteral("--pdf") || a.startsWith(QStringLiteral("--pdf=")) || a == QStringLiteral("-h")
               || a == QStringLiteral("--help");
    });
    const bool toQueue = std::any_of(args.begin(), args.end(), [](const QString& a) {
        return a == QStringLiteral("--printer") || a.startsWith(QStringLiteral("--printer="));
    });
    // print goes to the printing module whatever its arguments, cut only with --printer, and batch
    // unless --pdf or help is among them.
    const bool prints = name == QStringLiteral("print") || (name == QStringLiteral("batch") && !toFile)
                        || (name == QStringLiteral("cut") && toQueue);
    return prints ? QStringLiteral("ramidoku-cli-printing.so") : QStringLiteral("ramidoku-cli-commands.so");
}

QString commandModulePath(const QString& file)
{
    const QString folder = executableFolder();
    const QString beside = folder + u'/' + file;
    if (QFileInfo::exists(beside))
        return beside;
    return folder + QStringLiteral("/" RAMIDOKU_MODULE_FROM_BIN "/") + file;
}

#ifdef RAMIDOKU_CLI_STATIC_COMMANDS
extern "C" int ramidoku_cli_module_command(const QString& name, const QStringList& args, CliContext& ctx);
#endif

int runModuleCommand(const QString& name, const QStringList& args, CliContext& ctx)
{
#ifdef RAMIDOKU_CLI_STATIC_COMMANDS
    return ramidoku_cli_module_command(name, args, ctx);
#endif
    const QString path = commandModulePath(commandModuleFor(name, args));
    // Loaded for the rest of the process: Qt's objects made inside it live
    // until the end. Functions are bound as they are first called: a command
    // uses a small part of the module, and binding all of it costs the
    // dynamic loader 1,500 symbol lookups at every start.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
        // dlerror describes the latest failure, so it is read before any other dl call.
        ctx.err << "ramidoku-cli: cannot load " << path << ": " << dlerror() << '\n';
        return FileError;
    }
    const auto entry = reinterpret_cast<CommandModuleEntry>(dlsym(module, kCommandModuleEntry));
    if (!entry) {
        ctx.err << "ramidoku-cli: " << path << " has no commands\n";
        return FileError;
    }
    return entry(name, args, ctx);
}

} // namespace ramidoku::cli
