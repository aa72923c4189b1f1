#pragma once
// What the subcommands that print share: the program folder of `--home` and
// the queue a print goes to.
#include "app/install_layout.h"
#include "app/program_folders.h"
#include "cli/cli_commands.h"
#include "platform/printer_system.h"
#include "print/print_form.h"
#include "print/print_texts.h"

#include <QCoreApplication>

namespace ramidoku::cli {

inline ProgramFolders foldersFor(const CliContext& ctx)
{
    return ProgramFolders(chooseProgramFolder(ctx.home, qEnvironmentVariable("RAMIDOKU_HOME")));
}

// The printer settings of queue `name` (the first queue when empty, the "PDF"
// printer when there is none) into `setup`; FileError, told, when the queue is
// missing or its settings cannot be read.
inline int takeQueue(PrinterSystem& printers, QString name, PrinterSetup& setup, CliContext& ctx)
{
    if (name.isEmpty()) {
        const QList<PrinterQueue> all = printers.queues();
        name = all.isEmpty() ? builtInPdfPrinterName() : all.first().name;
    }
    if (!printers.exists(name)) {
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

} // namespace ramidoku::cli
