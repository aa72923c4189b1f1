#pragma once
#include "cli/cli_commands.h"

namespace ramidoku::cli {

// ramidoku-cli batch Vevizu.txt [--printer QUEUE] [--apply-stored-printers] [--pdf OUT.pdf]
int runBatch(const QStringList& args, CliContext& ctx);

} // namespace ramidoku::cli
