#pragma once
#include "cli/cli_commands.h"

namespace ramidoku::cli {

// ramidoku-cli print FILE.zed [--printer NAME] [--copies N] [--zoom P] [--output OUT.pdf]
int runPrint(const QStringList& args, CliContext& ctx);

} // namespace ramidoku::cli
