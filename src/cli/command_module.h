#pragma once
// The commands that draw or print live in a module of their own, loaded when
// one of them runs: a command that only reads a document (info, dump, help)
// starts on Qt Core alone, without the graphics, font and printing libraries
// behind the others.
#include "cli/cli_commands.h"

#include <QString>
#include <QStringList>

namespace ramidoku::cli {

// The name of the entry point the module exports.
inline constexpr const char* kCommandModuleEntry = "ramidoku_cli_module_command";
// Its type: runs command `name` of the module with `args`.
using CommandModuleEntry = int (*)(const QString& name, const QStringList& args, CliContext& ctx);

// The commands the modules hold: compose, export, print, impose, stock,
// batch and thumbnail.
bool isModuleCommand(const QString& name);

// The module a command runs in: the printing one for `print` and for `batch`
// onto a queue (without --pdf), the drawing one for the rest.
QString commandModuleFor(const QString& name, const QStringList& args);

// A module's file: beside the executable (the build's staged folder), or in
// lib/ramidoku of an installed copy.
QString commandModulePath(const QString& file);

// Loads the module and runs command `name` in it; FileError, told, when the
// module cannot be loaded.
int runModuleCommand(const QString& name, const QStringList& args, CliContext& ctx);

} // namespace ramidoku::cli
