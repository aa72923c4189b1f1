/*
 * Passes the fuzz reader for table data to a helper that runs it on the "table_data" inputs.
 */
#include "fuzz_readers.h"
#include "support/hostile_inputs.h"

TEST(HostileInputs, TableData)
{
    ramidoku::testing::readEveryHostileInput("table_data", ramidoku::fuzz::readTableData);
}
