#pragma once
// The sheet options impose and batch share: bought stock, or a paper row with
// margins and gaps, and the cut lines.
#include "cli/cli_options.h"
#include "sheets/card_imposition.h"

namespace ramidoku::cli {

struct SheetOptions {
    QString stockName;
    bool stockGiven = false;
    std::optional<int> row; // none: A4
    bool sheetGiven = false;
    bool spacesGiven = false;
    bool cutLinesGiven = false;
    CardSheetSettings settings;

    // --stock, --sheet, --margins, --gaps and --cut-lines, filling this.
    QList<CliOption> optionRows();
    bool anyGiven() const { return stockGiven || sheetGiven || spacesGiven || cutLinesGiven; }
    // After parsing: a stock with margins, gaps or a sheet is a usage error; the
    // stock named is looked up (none cut lines unless asked). Nothing when all
    // is well, otherwise the exit status, told.
    std::optional<int> resolve(const CliOptionTable& table, CliContext& ctx);
};

} // namespace ramidoku::cli
