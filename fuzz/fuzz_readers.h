#pragma once
// What each fuzz target does with its bytes: the reader and what the program
// does next with what it read. The fuzz targets call these from libFuzzer; the
// ordinary tests call them on every input of tests/data/hostile/, so an input
// that once broke a reader keeps being read the same way.
//
// A reader may refuse input through its own error (RecordFormatError); any
// other exception, a crash or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>

namespace ramidoku::fuzz {

void readDocument(const uint8_t* data, size_t size);
void readSettings(const uint8_t* data, size_t size);
void readTableStyle(const uint8_t* data, size_t size);
void readCrestTables(const uint8_t* data, size_t size);
void readReliefImage(const uint8_t* data, size_t size);
void readCp932(const uint8_t* data, size_t size);
void readBatchCommands(const uint8_t* data, size_t size);
void readTableData(const uint8_t* data, size_t size);
void readGuestList(const uint8_t* data, size_t size);
void readLabelStock(const uint8_t* data, size_t size);
void readJpegHeader(const uint8_t* data, size_t size);
void readPrintData(const uint8_t* data, size_t size);
void readRecoveryPath(const uint8_t* data, size_t size);
void readCodeContents(const uint8_t* data, size_t size);
void readQueueOptions(const uint8_t* data, size_t size);
void readInstanceMessage(const uint8_t* data, size_t size);
void readQueueDriver(const uint8_t* data, size_t size);
void readPdfSyntax(const uint8_t* data, size_t size);
void readWorkbook(const uint8_t* data, size_t size);
void readPrinterOffsets(const uint8_t* data, size_t size);

} // namespace ramidoku::fuzz

// The libFuzzer entry point, in fuzz target builds only.
#ifdef RAMIDOKU_FUZZ_TARGET
#define RAMIDOKU_FUZZ_ENTRY(reader)                                                                                    \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                                            \
    {                                                                                                                  \
        reader(data, size);                                                                                            \
        return 0;                                                                                                      \
    }
#else
#define RAMIDOKU_FUZZ_ENTRY(reader)
#endif
