#pragma once
// The paper of the page: the paper dialog's set-up and confirmation, and the
// paper colour command. The widgets of the dialog only read and show these.
#include "app/initial_settings.h"
#include "app/paper_table.h"
#include "document/document_fwd.h"

#include <QString>

namespace ramidoku {

// The line over the paper list: the label row asks for the label's size.
QString paperDialogTitle(int row);

// SetInitValue: the free sizes from the initial settings into rows 2..5, the
// initial paper chosen and put on the document. Returns the chosen row.
int SetInitValue(PaperTable& table, const InitialSettings& settings, LayoutDocument& doc);

// "設 定": backup, the typed size for rows 2..5 (unusable text becomes 100), the
// document's paper, and, unless `suppressed`, the paper label, page area and a
// repaint through the page host.
void confirmPaperChoice(DocumentSession& s, PaperTable& table, int row, const QString& widthText,
                        const QString& heightText, bool suppressed);

// "用紙背景色": the colour dialog from the paper colour; on a choice the document
// takes it, the pane shows it and an undo step is recorded. False on cancel.
bool choosePaperColour(DocumentSession& s);

} // namespace ramidoku
