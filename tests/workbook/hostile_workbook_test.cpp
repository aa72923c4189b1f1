/*
 * Runs the workbook reader over the hostile inputs named "workbook".
 */
#include "fuzz_readers.h"
#include "support/hostile_inputs.h"

TEST(HostileInputs, Workbooks) { ramidoku::testing::readEveryHostileInput("workbook", ramidoku::fuzz::readWorkbook); }
