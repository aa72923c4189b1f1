#pragma once
// What the commands need of the printing libraries (CUPS and Qt's printer
// engine), reached through hooks: the printing module of ramidoku-cli sets
// them when it loads; the drawing module leaves them empty and writes PDF
// files alone, so a command that prints nothing never loads those libraries.
#include "platform/printer_system.h"
#include "print/print_job.h"

#include <functional>
#include <memory>

namespace ramidoku::cli {

struct QueuePrinting {
    // The print queues of this machine.
    std::function<std::unique_ptr<PrinterSystem>()> printers;
    // The print job onto a queue (Insatu_Main).
    std::function<PrintResult(DocumentSession&, const ViewState&, const QueueSettings&, PrintEnvironment&)> print;
    bool available() const { return printers && print; }
};
QueuePrinting& queuePrinting();

// The printers a run that only writes PDF files knows: the built-in "PDF" printer.
std::unique_ptr<PrinterSystem> pdfOnlyPrinters();

} // namespace ramidoku::cli
