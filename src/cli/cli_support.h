#pragma once
// What the subcommands that print share: the program folder of `--home` and
// the queue a print goes to.
#include "app/install_layout.h"
#include "app/program_folders.h"
#include "cli/cli_commands.h"
#include "cli/cli_options.h"
#include "platform/printer_system.h"
#include "print/print_form.h"
#include "print/print_texts.h"
#include "print/print_job.h"
#include "print/printer_options.h"
#include "print/printer_offsets.h"
#include "text/glyph_output.h"

#include <QDate>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <limits>

namespace ramidoku::cli {

// Says on the error stream which characters of `doc` no installed face has (they
// would be a blank on the page), by item number; true when there are any.
inline bool tellUndrawnCharacters(const LayoutDocument& doc, const QString& path, CliContext& ctx)
{
    const QList<UndrawnCharacter> undrawn = undrawnCharacters(doc);
    for (const UndrawnCharacter& u : undrawn)
        ctx.err << "ramidoku-cli: " << path << ": item " << u.item << ": no installed face has 「" << u.character
                << "」 (" << codePointNames(u.character) << ")\n";
    return !undrawn.isEmpty();
}

// A new print-data file for a cutting machine's print, in the documents folder
// (else the temporary folder). It is the user's once it is named on stdout:
// ".prn", so the window's start-up sweep of its own "ZEL*.tmp" work files
// never takes it. Empty, told, when none can be made.
inline QString newPrintDataFile(const ProgramFolders& folders, CliContext& ctx)
{
    QString dataFolder = folders.documentFolder();
    if (!QFileInfo(dataFolder).isDir())
        dataFolder = QDir::tempPath();
    QTemporaryFile file(dataFolder + QStringLiteral("/ZELXXXXXX.prn"));
    file.setAutoRemove(false);
    if (!file.open()) {
        ctx.err << "ramidoku-cli: cannot make the print-data file in " << dataFolder << '\n';
        return QString();
    }
    return file.fileName();
}

inline ProgramFolders foldersFor(const CliContext& ctx)
{
    return ProgramFolders(chooseProgramFolder(ctx.home, qEnvironmentVariable("RAMIDOKU_HOME")));
}

// The printer settings of queue `name` (the user's default queue when empty,
// else the first, the "PDF" printer when there is none) into `setup`; FileError, told, when the queue is
// missing or its settings cannot be read.
inline int takeQueue(PrinterSystem& printers, QString name, PrinterSetup& setup, CliContext& ctx)
{
    if (name.isEmpty())
        name = printers.defaultQueue();
    if (!printers.exists(name)) {
        // No queue at all may mean no print service: that is said as such.
        const QueueState state = printers.queueState(name);
        if (state.kind == QueueState::NoServer)
            ctx.err << "ramidoku-cli: "
                    << printFailureMessage(name, state).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) << '\n';
        else
            ctx.err << "ramidoku-cli: no printer called " << name << '\n';
        return FileError;
    }
    const std::optional<QueueSettings> q = printers.readSettings(name);
    if (!q) {
        ctx.err << "ramidoku-cli: " << printerUnusableMessage().replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                << " (" << name << ")\n";
        return FileError;
    }
    setup.deviceName = name;
    takeQueueSettings(setup, *q);
    return Success;
}

// The --option NAME=VALUE of a print on `setup.deviceName`: each checked against
// the queue's choices and put into `options`, the paper, colour and quality
// they name into `setup`. UsageError, told, when one is not the queue's.
inline int takeJobOptions(PrinterSystem& printers, const QStringList& given, PrinterSetup& setup, JobOptions& options,
                          CliContext& ctx)
{
    if (given.isEmpty())
        return Success;
    const CheckedOptions checked = checkJobOptions(setup.deviceName, printers.options(setup.deviceName), given);
    if (!checked.error.isEmpty()) {
        ctx.err << "ramidoku-cli: " << checked.error << '\n';
        return UsageError;
    }
    options = checked.options;
    applyJobOptions(setup, options);
    return Success;
}

// The row of --option in the commands that print.
inline CliOption jobOptionRow(QStringList& given)
{
    return {{QStringLiteral("--option")},
            QStringLiteral("NAME=VALUE"),
            QStringLiteral("an option of the queue"),
            QStringLiteral("one of the queue's options for this print (repeatable; see the queue's properties)"),
            [&given](const QString& v) { given.append(v); }};
}

// The row of --offset in print, impose and batch: the run moved by X,Y mm,
// over the queue's own correction and onto a PDF file too.
inline CliOption offsetRow(std::optional<PrinterOffset>& offset)
{
    return {{QStringLiteral("--offset")},
            QStringLiteral("X,Y"),
            QStringLiteral("X,Y in millimetres"),
            QStringLiteral("move everything printed X mm right and Y mm down (to 0.1 mm, within ±50 mm), "
                           "instead of the queue's own offset; PDF files too"),
            [&offset](const QString& v) {
                offset = parseOffsetMm(v);
                if (!offset)
                    throw OptionError(QStringLiteral("--offset needs X,Y in millimetres within ±50 (\"1.5,-0.3\")"));
            }};
}

// Each queue's offset from the user's printer settings; false, told, when the
// file cannot be read (nothing is printed then: a print off by the user's
// correction would waste the sheets).
inline bool readPrinterOffsets(const ProgramFolders& folders, PrinterOffsets& offsets, CliContext& ctx)
{
    QString error;
    if (offsets.read(PrinterOffsets::pathIn(folders.settingsFolder()), &error))
        return true;
    ctx.err << "ramidoku-cli: " << folders.settingsFolder() << '/' << error << '\n';
    return false;
}

// The row of --date in the commands that fill wording fields: the day {日付}
// shows, for a reprint and for tests.
inline CliOption dateRow(QDate& today)
{
    return {{QStringLiteral("--date")},
            QStringLiteral("YYYY-MM-DD"),
            QStringLiteral("a date, YYYY-MM-DD"),
            QStringLiteral("the day {日付} shows (default: today)"),
            [&today](const QString& v) {
                const QDate d = QDate::fromString(v, Qt::ISODate);
                if (!d.isValid())
                    throw OptionError(QStringLiteral("--date needs a date, YYYY-MM-DD"));
                today = d;
            }};
}

// The row of --pdf-dpi in the commands that write a PDF: how many dots per inch
// of a photo the PDF keeps at most.
inline CliOption pdfDpiRow()
{
    return {{QStringLiteral("--pdf-dpi")},
            QStringLiteral("N|full"),
            QStringLiteral("a number from 72 to 4800, or full"),
            QStringLiteral("most dots per inch a photo keeps in the PDF (default 600; full: every pixel)"),
            [](const QString& v) {
                if (v == QStringLiteral("full")) {
                    setPdfPictureDpi(std::numeric_limits<double>::infinity());
                    return;
                }
                bool ok = false;
                const double n = v.toDouble(&ok);
                if (!ok || n < 72 || n > 4800)
                    throw OptionError(QStringLiteral("--pdf-dpi needs a number from 72 to 4800, or full"));
                setPdfPictureDpi(n);
            }};
}

} // namespace ramidoku::cli
