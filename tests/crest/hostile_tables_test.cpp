/*
 * Feeds the "crest_tables" hostile inputs to the crest table reader.
 */
#include "fuzz_readers.h"
#include "support/hostile_inputs.h"

TEST(HostileInputs, CrestTables)
{
    ramidoku::testing::readEveryHostileInput("crest_tables", ramidoku::fuzz::readCrestTables);
}
