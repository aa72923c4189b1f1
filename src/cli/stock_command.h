#pragma once
#include "cli/cli_commands.h"

namespace ramidoku {
class StockCatalogue;
struct LabelStock;
} // namespace ramidoku

namespace ramidoku::cli {

// ramidoku-cli stock [--search TEXT] [--fits MASTER.zed]
// Lists the label and card stock: maker, part, description, label size, labels
// per sheet and paper, one stock a line with tabs between.
int runStock(const QStringList& args, CliContext& ctx);

// The catalogue of the program folder, its warnings told on the error stream.
StockCatalogue loadStock(CliContext& ctx);

// The stock named by `name`; nothing, told, when there is none of that name.
std::optional<LabelStock> findStock(const StockCatalogue& catalogue, const QString& name, CliContext& ctx);

} // namespace ramidoku::cli
