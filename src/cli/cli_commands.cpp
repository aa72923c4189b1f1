/*
 * Turns a command line into one subcommand call and an exit status. runCli reads the program
 * options into a CliContext, looks the command name up in the table from cliCommands and runs that
 * row's function with the remaining arguments. The dump and info rows are handled here; the other
 * rows forward to runModuleCommand under their own name. Normal output goes to the context's out
 * stream and messages to err, while failures travel back as an int status. The document helpers
 * further down report their own errors, so a caller only has to pass the status on.
 */
#include "cli/cli_commands.h"

#include "cli/cli_options.h"
#include "cli/command_module.h"

#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/layout_param_view.h"
#include "document/record_codec.h"

#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <optional>
#include <sys/stat.h>

namespace ramidoku::cli {
namespace {

const QString kProgram = QStringLiteral("ramidoku-cli");

// The stream is a parameter because the same text answers a help request on the normal output and
// follows a mistake on the error stream.
void printUsage(QTextStream& s)
{
    s << "usage: " << kProgram << " [--home DIR] COMMAND [ARGS]\n\ncommands:\n";
    // leftJustified pads to 22 columns but does not cut, so a longer synopsis simply pushes its
    // summary to the right.
    for (const CliCommand& c : cliCommands())
        s << "  " << (c.name + u' ' + c.synopsis).leftJustified(22) << ' ' << c.summary << '\n';
    s << "  " << QStringLiteral("help").leftJustified(22) << " show this text\n";
}

// Gives the reason first, then the whole usage text, both on the error stream so that redirected
// output stays free of them. The result is always UsageError (1), which lets callers return this
// call directly.
int usageError(CliContext& ctx, const QString& why)
{
    ctx.err << kProgram << ": " << why << '\n';
    printUsage(ctx.err);
    return UsageError;
}

// A document carries no selection list, only the items' flags; their index order
// is the order the listing shows.
QList<int16_t> flaggedSelection(const LayoutDocument& doc)
{
    QList<int16_t> sel;
    // Item numbers run from 1 to ItemCount() inclusive, not from 0. Only a flag of exactly 1
    // counts as selected: with flags 1, 0, 1 the list is 1, 3.
    for (int i = 1; i <= doc.ItemCount(); ++i)
        if (doc.item(i).selected == 1)
            sel.append(static_cast<int16_t>(i));
    return sel;
}

// The one document file of a command that takes nothing else.
std::optional<QString> documentOperand(const QString& command, const QStringList& args, CliContext& ctx, int& status)
{
    const CliOptionTable options{
        command, QStringLiteral("FILE.zed"), 1, command + QStringLiteral(" takes one document file"), {}, {}};
    QStringList operands;
    // What counts is that parseOptions returned a value, not which one. A returned 0 (Success)
    // ends the command just as an error does, and that value becomes the exit status.
    if (const std::optional<int> stop = parseOptions(options, args, operands, ctx)) {
        status = *stop;
        return std::nullopt;
    }
    if (operands.isEmpty()) {
        status = usageError(options, command + QStringLiteral(" takes one document file"), ctx);
        return std::nullopt;
    }
    return operands.first();
}

int runDump(const QStringList& args, CliContext& ctx)
{
    int status = Success;
    const std::optional<QString> path = documentOperand(QStringLiteral("dump"), args, ctx, status);
    if (!path)
        return status;
    // Once openDocument returns nothing, the message is already printed and status is set, so
    // nothing more is reported here.
    const auto doc = openDocument(*path, ctx, status);
    if (!doc)
        return status;
    for (const QString& line : layoutParamLines(*doc, flaggedSelection(*doc)))
        ctx.out << line << '\n';
    return Success;
}

int runInfo(const QStringList& args, CliContext& ctx)
{
    int status = Success;
    const std::optional<QString> path = documentOperand(QStringLiteral("info"), args, ctx, status);
    if (!path)
        return status;
    const auto doc = openDocument(*path, ctx, status);
    if (!doc)
        return status;
    // Works on a copy, since the document is const here. Only CR LF pairs become LF; a lone CR
    // stays in the text.
    QString wording = doc->Wording;
    wording.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ctx.out << "version: " << doc->VersionText << '\n'
            << "paper: " << doc->PaperIndex << " (" << doc->PaperWidthMm << " × " << doc->PaperHeightMm << " mm)\n"
            << "items: " << doc->ItemCount() << '\n'
            << "frames: " << doc->FrameCount << '\n'
            << "wording:\n";
    // The wording is ended with exactly one added line break when it lacks one: "AB" prints as
    // "AB\n", while "AB\n" is left alone. Empty wording prints nothing after its heading.
    if (!wording.isEmpty())
        ctx.out << wording << (wording.endsWith(u'\n') ? "" : "\n");
    return Success;
}

// What a path that is not a plain file is, for the one-line message.
QString whatIsThere(const QString& path)
{
    struct stat st {};
    // stat follows symbolic links, so a link to a plain file is accepted and a link whose target
    // is gone counts as missing.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("no such file");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("is a folder, not a document file");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("is a named pipe, not a document file");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("is a socket, not a document file");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("is a device, not a document file");
    // An empty result means that none of the kinds above matched, and openDocument takes it as
    // leave to read the path.
    return QString();
}

} // namespace

std::optional<LayoutDocument> openDocument(const QString& path, CliContext& ctx, int& status)
{
    // Failure is set up front, so each early return and each catch below leaves with FileError;
    // only a completed read changes it to Success.
    status = FileError;
    // Only a plain file is opened: a pipe or a device would block the read or
    // never end it.
    if (const QString what = whatIsThere(path); !what.isEmpty()) {
        ctx.err << kProgram << ": " << path << ": " << what << '\n';
        return std::nullopt;
    }
    // The order of the handlers matters: std::bad_alloc derives from std::exception and would get
    // the "cannot be read" message if the general handler came first. Running out of memory while
    // reading is reported as a damaged file here, unlike in runCli.
    try {
        std::optional<LayoutDocument> doc = readDocumentFile(path);
        status = Success;
        return doc;
    } catch (const RecordFormatError&) {
        ctx.err << kProgram << ": " << path << ": damaged or not a document file\n";
    } catch (const std::bad_alloc&) {
        ctx.err << kProgram << ": " << path << ": damaged or not a document file\n";
    } catch (const std::exception&) {
        ctx.err << kProgram << ": " << path << ": cannot be read\n";
    }
    return std::nullopt;
}

int writeDocument(LayoutDocument doc, const QString& path, CliContext& ctx)
{
    // The document came in by value, so this stamp does not reach the caller's copy. It is set
    // before the scan and the write, so both see the same content.
    doc.VersionText = QStringLiteral("14.00");
    const DocumentFindings found = scanDocument(doc);
    // This is a warning only: the file is still written, and the status can still be Success.
    if (!found.unencodable.isEmpty())
        ctx.err << kProgram << ": stored as \"〓\" (not in Shift-JIS, no room to keep it): " << found.unencodable
                << '\n';
    QString error;
    if (!writeDocumentFile(path, doc, &error)) {
        ctx.err << kProgram << ": " << path << ": " << error << '\n';
        return FileError;
    }
    return Success;
}

InitialSettings initialSettingsOf(const CliContext& ctx)
{
    // The shipped settings are the starting point and also the fallback: they are returned
    // unchanged when no home folder was given or the file cannot be opened. None of these cases
    // prints a message.
    InitialSettings init = InitialSettings::shipped();
    if (ctx.home.isEmpty())
        return init;
    QFile f(ctx.home + QStringLiteral("/InitSetup/") + kInitParamFile);
    if (f.open(QIODevice::ReadOnly)) {
        try {
            // At most 1 << 20 bytes (1,048,576) are read, which bounds the memory used whatever
            // the file's size.
            decodeInitialSettings(f.read(1 << 20), init);
        } catch (const std::exception&) {
            // Decoding fills init in place, so an exception may leave it partly overwritten.
            // Starting again from the shipped values avoids a mix of both.
            init = InitialSettings::shipped();
        }
    }
    return init;
}

const QList<CliCommand>& cliCommands()
{
    // The commands that draw or print run in the commands module.
    static const auto inModule = [](const QString& name) {
        // The name is captured by value because the returned function lives on in the static
        // table, long after the parameter of this call is gone.
        return [name](const QStringList& args, CliContext& ctx) { return runModuleCommand(name, args, ctx); };
    };
    // Built once, on the first call, and handed out by reference afterwards. Row order is the
    // order of the usage text. In the forwarded rows the name stands twice, once to be matched and
    // once to be passed on, so a rename has to change both.
    static const QList<CliCommand> commands = {
        {QStringLiteral("dump"), QStringLiteral("FILE.zed"), QStringLiteral("list the items as the DEBUG view does"),
         runDump},
        {QStringLiteral("info"), QStringLiteral("FILE.zed"),
         QStringLiteral("show version, paper, item and frame counts and the wording"), runInfo},
        {QStringLiteral("compose"), QStringLiteral("--text-file F --frame X0,Y0,X1,Y1 -o OUT.zed …"),
         QStringLiteral("set wording into a frame and write a document"), inModule(QStringLiteral("compose"))},
        {QStringLiteral("export"), QStringLiteral("FILE.zed --png OUT.png|--bmp OUT.bmp|--pdf OUT.pdf [--dpi N]"),
         QStringLiteral("draw the page at its true size (default 300 dpi; a PDF as printed)"),
         inModule(QStringLiteral("export"))},
        {QStringLiteral("print"),
         QStringLiteral("FILE.zed [--printer NAME] [--copies N] [--zoom P] [--output OUT.pdf] [--option NAME=VALUE]"),
         QStringLiteral("print the page at its true size on a printer (PDF: into OUT.pdf)"),
         inModule(QStringLiteral("print"))},
        {QStringLiteral("impose"),
         QStringLiteral("MASTER.zed -o SHEET.zed [--stock \"MAKER PART\" | --sheet ROW|a4 [--margins L,T,R,B] "
                        "[--gaps X,Y]] [--cut-lines dotted|solid|none]"),
         QStringLiteral("repeat a card or label over a sheet, with cut lines"), inModule(QStringLiteral("impose"))},
        {QStringLiteral("stock"), QStringLiteral("[--search TEXT] [--fits MASTER.zed]"),
         QStringLiteral("list the label and card stock sheets can be printed on"), inModule(QStringLiteral("stock"))},
        {QStringLiteral("batch"),
         QStringLiteral("Vevizu.txt [--printer QUEUE] [--apply-stored-printers] [--option NAME=VALUE] [--pdf OUT.pdf]"),
         QStringLiteral("fill the name-tag templates of a command file and print every tag (or one PDF)"),
         inModule(QStringLiteral("batch"))},
        {QStringLiteral("thumbnail"), QStringLiteral("IN.zed OUT.png SIZE"),
         QStringLiteral("draw the page as a SIZE-pixel thumbnail, as the document library does"),
         inModule(QStringLiteral("thumbnail"))},
        {QStringLiteral("cut"),
         QStringLiteral("IN.zed -o OUT|--printer QUEUE [--language hpgl|gpgl|hpgl2] [--blade-offset MM] [--overcut MM] "
                        "[--weed-box MM] [--weed-lines] [--mirror] [--rotate] "
                        "[--origin lower-left|lower-right] [--speed N] [--force N]"),
         QStringLiteral("write the outlines of the page's letters and figures for a cutting plotter"),
         inModule(QStringLiteral("cut"))},
    };
    return commands;
}

// For example, "--home D info a.zed" sets home to D, takes "info" as the command and leaves
// "a.zed" as its arguments. The loop ends at the first word that is neither "-h" nor starts with
// "--".
int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    CliContext ctx{QString(), out, err};
    QStringList args = arguments;
    // Options before the command belong to the program; after it, to the command.
    while (!args.isEmpty() && (args.first().startsWith(QStringLiteral("--")) || args.first() == QStringLiteral("-h"))) {
        const QString opt = args.takeFirst();
        if (opt == QStringLiteral("--help") || opt == QStringLiteral("-h")) {
            printUsage(out);
            return Success;
        } else if (opt == QStringLiteral("--version")) {
            out << kProgram << ' ' << RAMIDOKU_VERSION_MAJOR << '.' << RAMIDOKU_VERSION_MINOR << '.'
                << RAMIDOKU_VERSION_PATCH << '\n';
            return Success;
        } else if (opt == QStringLiteral("--home")) {
            if (args.isEmpty())
                return usageError(ctx, QStringLiteral("--home needs a folder"));
            // The next word is taken as the folder whatever it looks like, even if it starts with
            // "--".
            ctx.home = args.takeFirst();
        } else if (opt.startsWith(QStringLiteral("--home="))) {
            // Seven is the length of "--home=", so "--home=/x" gives "/x". With nothing after the
            // sign, home stays empty, which initialSettingsOf treats as not given.
            ctx.home = opt.mid(7);
        } else {
            return usageError(ctx, QStringLiteral("unknown option ") + opt);
        }
    }
    if (args.isEmpty())
        return usageError(ctx, QStringLiteral("no command given"));
    const QString name = args.takeFirst();
    // Only the first word after the command is checked; a help flag further along is left to the
    // command's own parsing.
    const bool askedForHelp
        = !args.isEmpty() && (args.first() == QStringLiteral("-h") || args.first() == QStringLiteral("--help"));
    // "help" has no row in the table, so it is answered before the lookup, and printUsage adds its
    // line by hand.
    if (name == QStringLiteral("help")) {
        printUsage(out);
        return Success;
    }
    for (const CliCommand& c : cliCommands()) {
        if (c.name != name)
            continue;
        if (askedForHelp) {
            // The command's own options, from its table, then the other commands.
            c.run(args, ctx);
            out << '\n';
            printUsage(out);
            return Success;
        }
        // Whatever goes wrong inside a command ends it with a message and the
        // failure status, never with an abort.
        try {
            // A normal return passes the command's own status through unchanged. The handlers
            // below go from the most specific to the catch-all, and each falls through to the
            // FileError return.
            return c.run(args, ctx);
        } catch (const std::bad_alloc&) {
            ctx.err << kProgram << ": " << name << ": out of memory\n";
        } catch (const std::exception& e) {
            ctx.err << kProgram << ": " << name << ": " << e.what() << '\n';
        } catch (...) {
            ctx.err << kProgram << ": " << name << ": failed\n";
        }
        return FileError;
    }
    // Reached only when no row carries the name, since a match always returns from inside the
    // loop.
    return usageError(ctx, QStringLiteral("unknown command ") + name);
}

} // namespace ramidoku::cli
