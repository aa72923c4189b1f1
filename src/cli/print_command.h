#pragma once
#include "cli/cli_commands.h"

namespace ramidoku::cli {

// ramidoku-cli print FILE.zed [--printer NAME] [--copies N] [--zoom P] [--output OUT.pdf]
int runPrint(const QStringList& args, CliContext& ctx);

// ramidoku-cli export FILE.zed --pdf OUT.pdf: the print job onto a PDF file at
// the layout's paper.
int exportPdf(const QString& input, const QString& output, CliContext& ctx);

} // namespace ramidoku::cli
