#pragma once
// The batch name-tag job of a start with a "Vevizu" command line, run once by
// the main window's first activation: the command file read and every tag
// filled; then one tag left on the page, or the batch list dialog with its print
// run (through the print form's batch frame when each tag is confirmed).
//
// Wiring in frmZel: the first activation in batch mode calls
// `runNameTagBatch(*this, *printers_)` before its closing question.
#include "platform/printer_system.h"
#include "batch/batch_job.h"

#include <functional>

namespace ramidoku {

class FrmZel;

BatchJobOutcome runNameTagBatch(FrmZel& window, PrinterSystem& printers);

// "名刺作成 › 名簿から名札を作成…": a guest list and a template chosen in
// frmMeibo, then the batch job on them as on a command file: one tag left on
// the page, or the batch list dialog with its print run. A refusal is told and
// the program goes on.
void mnuMeiboRead_Click(FrmZel& window, PrinterSystem& printers);

// "名刺作成 › 一括登録の読み出し、印刷": the batch list dialog again, on the tags the
// window's batch run left (after "表示中の文書を編集", say), confirming each
// print; a message when there are none.
void reopenBatchList(FrmZel& window, PrinterSystem& printers);

// The hint shown while a tag of the list is edited: how to get back to it.
QString batchListReturnHint();

class BatchListForm;
class FrmIkkatuRead;
// The batch list dialog over the window's list with the window's printing; `run`
// shows it. Afterwards the page is drawn again.
void showBatchList(FrmZel& window, PrinterSystem& printers,
                   const std::function<void(BatchListForm&, FrmIkkatuRead&)>& run);

// The batch list of the window's run (its documents stay open until the window
// goes); made on first use.
BatchList& windowBatchList(FrmZel& window);

} // namespace ramidoku
