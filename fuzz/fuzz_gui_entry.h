#pragma once
// The libFuzzer entry of a reader that lays out text: it needs the fonts of a
// (window-less) application, made once before the first input.
#include "fuzz_readers.h"

#ifdef RAMIDOKU_FUZZ_TARGET
#include <QGuiApplication>
#define RAMIDOKU_FUZZ_GUI_ENTRY(reader)                                                                                \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                                                       \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                       \
        new QGuiApplication(*argc, *argv);                                                                             \
        return 0;                                                                                                      \
    }                                                                                                                  \
    RAMIDOKU_FUZZ_ENTRY(reader)
#else
#define RAMIDOKU_FUZZ_GUI_ENTRY(reader)
#endif
