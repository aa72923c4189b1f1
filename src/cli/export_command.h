#pragma once
#include "cli/cli_commands.h"

namespace ramidoku::cli {

// ramidoku-cli export FILE.zed (--png OUT.png | --bmp OUT.bmp) [--dpi N]
int runExport(const QStringList& args, CliContext& ctx);

} // namespace ramidoku::cli
