/*
 * Hands three fuzz readers to one shared helper, each with the name of its input kind, so they run
 * as ordinary tests.
 */
#include "fuzz_readers.h"
#include "support/hostile_inputs.h"

TEST(HostileInputs, Documents) { ramidoku::testing::readEveryHostileInput("document", ramidoku::fuzz::readDocument); }

TEST(HostileInputs, TableStyles)
{
    ramidoku::testing::readEveryHostileInput("table_style", ramidoku::fuzz::readTableStyle);
}

TEST(HostileInputs, RecoveryPathFiles)
{
    ramidoku::testing::readEveryHostileInput("recovery_path", ramidoku::fuzz::readRecoveryPath);
}
