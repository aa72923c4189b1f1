#pragma once
// Files the command line reads as input (wording, table data): only regular
// files of a bounded size, so a FIFO cannot hang a script and /dev/zero cannot
// fill the memory, and text in the encodings a Japanese user's files come in.
#include "cli/cli_commands.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace ramidoku::cli {

// The largest input file taken: far more than a page or a table can hold.
inline constexpr qint64 kMaxInputBytes = 4 << 20;

// The whole of `path`, or nothing (told on the error stream) when it is not a
// regular file, cannot be read, or is larger than `maxBytes`; `tooLarge` then
// says why in the command's own words when given.
std::optional<QByteArray> readInputFile(const QString& path, CliContext& ctx, qint64 maxBytes = kMaxInputBytes,
                                        bool* tooLarge = nullptr);

} // namespace ramidoku::cli
