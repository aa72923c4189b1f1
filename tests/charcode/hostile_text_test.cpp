/*
 * Runs readCp932 through readEveryHostileInput under the name "cp932".
 */
#include "fuzz_readers.h"
#include "support/hostile_inputs.h"

TEST(HostileInputs, Cp932Text) { ramidoku::testing::readEveryHostileInput("cp932", ramidoku::fuzz::readCp932); }
