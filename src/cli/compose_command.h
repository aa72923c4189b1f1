#pragma once
#include "cli/cli_commands.h"

namespace ramidoku::cli {

// ramidoku-cli compose: sets wording into a frame the way the pane does and
// writes the document.
int runCompose(const QStringList& args, CliContext& ctx);

} // namespace ramidoku::cli
