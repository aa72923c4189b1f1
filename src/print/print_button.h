#pragma once
// The print button of the print form, "印刷実行", with its modifiers: save to
// "LAST_FILE", apply the form's choices (not with the right button), then either
// forward to the parallel port (Ctrl, Ctrl + Shift), open the print-data viewer
// (Alt), or print (and with Shift open the viewer afterwards).
#include "print/print_form.h"
#include "print/print_job.h"

#include <functional>

namespace ramidoku {

struct PrintButtonModifiers {
    bool rightButton = false;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

enum class PrintButtonAction { Printed, SentPrintData, SentText, Viewer, NothingToPrint };

struct PrintButtonResult {
    PrintButtonAction action = PrintButtonAction::NothingToPrint;
    std::optional<PrintResult> print; // when the job ran
    bool saved = false; // "LAST_FILE" was written
};

// The print-data viewer: "印刷データファイル（…）がありません。" when the file is
// missing, else `show` opens frmShowPrinterFile. True when it opened.
bool openPrintDataViewer(const QString& printDataFile, Prompter& prompter, const std::function<void()>& show);

// cmdInsatuJikkou (mouse-down). `paneView` is the pane's view; its scale and
// origin are reset at the end. `showViewer` opens frmShowPrinterFile.
PrintButtonResult cmdInsatuJikkou_MouseDown(PrintForm& form, DocumentSession& s, ViewState& paneView,
                                            PrintEnvironment& env, const PrintButtonModifiers& m,
                                            const QString& parallelPort, const std::function<void()>& showViewer);

} // namespace ramidoku
