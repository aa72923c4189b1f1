/*
 * Hands the relief image reader to the shared runner for hostile inputs.
 */
#include "fuzz_readers.h"
#include "support/hostile_inputs.h"

TEST(HostileInputs, ReliefImages)
{
    ramidoku::testing::readEveryHostileInput("relief_image", ramidoku::fuzz::readReliefImage);
}
