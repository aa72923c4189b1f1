#pragma once
#include "cli/cli_commands.h"

namespace ramidoku::cli {

// ramidoku-cli cut IN.zed -o OUT [--language hpgl|gpgl|hpgl2] [--blade-offset MM]
// [--overcut MM] [--weed-box MM] [--mirror] [--rotate] [--origin lower-left|lower-right]
// [--speed N] [--force N]
int runCut(const QStringList& args, CliContext& ctx);

} // namespace ramidoku::cli
