/*
 * Supplies a benchmark executable's whole main function as a macro, which starts Qt and then runs
 * the registered benchmarks with the command line's options.
 */
#pragma once
// The main of a benchmark that draws: fonts and images need a GUI application,
// which the offscreen platform serves without a display.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

// Expand it once per executable, outside any namespace. The platform is set before the application
// is constructed because Qt picks its platform plugin there, and app stays alive until main
// returns, so it outlasts the benchmarks.
#define RAMIDOKU_GUI_BENCHMARK_MAIN()                                                                                  \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                       \
        QGuiApplication app(argc, argv);                                                                               \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
