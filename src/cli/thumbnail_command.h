#pragma once
// ramidoku-cli thumbnail IN.zed OUT.png SIZE: the page as the document library
// draws its thumbnails, for the desktop's file managers (ramidoku.thumbnailer).
#include "cli/cli_commands.h"

namespace ramidoku::cli {

int runThumbnail(const QStringList& args, CliContext& ctx);

} // namespace ramidoku::cli
