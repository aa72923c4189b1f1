/*
 * Feeds the stored hostile inputs for settings and instance messages to their fuzz readers.
 */
#include "fuzz_readers.h"
#include "support/hostile_inputs.h"

TEST(HostileInputs, Settings) { ramidoku::testing::readEveryHostileInput("settings", ramidoku::fuzz::readSettings); }

TEST(HostileInputs, InstanceMessages)
{
    ramidoku::testing::readEveryHostileInput("instance_message", ramidoku::fuzz::readInstanceMessage);
}
