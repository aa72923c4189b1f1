#pragma once
// Removing the work files at exit.
#include "app/program_folders.h"

namespace ramidoku {

// Deletes the resize, picture, crest and relief work files and their folders.
// Whatever cannot be removed (missing, locked, not empty) is passed over and the
// next step goes on. With `keepPictureWork` the picture work folder stays: a
// paint program may still be painting a copy in it (the next exit sweeps it).
void cleanUpAtExit(const ProgramFolders& folders, bool keepPictureWork = false);

} // namespace ramidoku
