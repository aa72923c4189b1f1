#pragma once
#include "cli/cli_commands.h"

namespace ramidoku::cli {

// ramidoku-cli impose MASTER.zed -o SHEET.zed [--sheet ROW|a4] [--margins L,T,R,B]
//     [--gaps X,Y] [--cut-lines dotted|solid|none]
// Repeats a card or label master over a sheet as "原稿を配列" does.
int runImpose(const QStringList& args, CliContext& ctx);

} // namespace ramidoku::cli
