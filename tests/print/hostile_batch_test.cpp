/*
 * Runs the batch command reader over the hostile "batch_commands" inputs.
 */
#include "fuzz_readers.h"
#include "support/hostile_inputs.h"

TEST(HostileInputs, BatchCommandFiles)
{
    ramidoku::testing::readEveryHostileInput("batch_commands", ramidoku::fuzz::readBatchCommands);
}
