/*
 * Hands named groups of hostile inputs to readEveryHostileInput, each together with the reader
 * function that takes that kind of data. The tests hold no expectations of their own, so the group
 * name and the reader in a call have to belong together.
 */
#include "fuzz_readers.h"
#include "support/hostile_inputs.h"

TEST(HostileInputs, BatchCommandFiles)
{
    ramidoku::testing::readEveryHostileInput("batch_commands", ramidoku::fuzz::readBatchCommands);
}

TEST(HostileInputs, GuestListsStockFilesAndPhotos)
{
    ramidoku::testing::readEveryHostileInput("guest_list", ramidoku::fuzz::readGuestList);
    ramidoku::testing::readEveryHostileInput("label_stock", ramidoku::fuzz::readLabelStock);
    ramidoku::testing::readEveryHostileInput("jpeg_header", ramidoku::fuzz::readJpegHeader);
    ramidoku::testing::readEveryHostileInput("print_data", ramidoku::fuzz::readPrintData);
    ramidoku::testing::readEveryHostileInput("code_contents", ramidoku::fuzz::readCodeContents);
    ramidoku::testing::readEveryHostileInput("queue_options", ramidoku::fuzz::readQueueOptions);
    ramidoku::testing::readEveryHostileInput("queue_driver", ramidoku::fuzz::readQueueDriver);
}
