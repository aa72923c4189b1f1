#pragma once
#include "cli/cli_commands.h"

namespace ramidoku::cli {

// ramidoku-cli impose MASTER.zed -o SHEET.zed [--sheet ROW|a4] [--margins L,T,R,B]
//     [--gaps X,Y] [--cut-lines dotted|solid|none]
// ramidoku-cli impose MASTER.zed -o SHEET.zed --stock "MAKER PART" [--cut-lines …]
// Repeats a card or label master over a sheet as "原稿を配列" does: over the
// margins and gaps given, or one copy centred on each label of bought stock.
int runImpose(const QStringList& args, CliContext& ctx);

} // namespace ramidoku::cli
