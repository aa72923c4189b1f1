#pragma once
// The batch name-tag job of a start with a "Vevizu" command line, run once by
// the main window's first activation: the command file read and every tag
// filled; then one tag left on the page, or the batch list dialog with its print
// run (through the print form's batch frame when each tag is confirmed).
//
// Wiring in frmZel: the first activation in batch mode calls
// `runNameTagBatch(*this, *printers_)` before its closing question.
#include "platform/printer_system.h"
#include "print/batch_job.h"

namespace ramidoku {

class FrmZel;

BatchJobOutcome runNameTagBatch(FrmZel& window, PrinterSystem& printers);

// The batch list of the window's run (its documents stay open until the window
// goes); made on first use.
BatchList& windowBatchList(FrmZel& window);

} // namespace ramidoku
