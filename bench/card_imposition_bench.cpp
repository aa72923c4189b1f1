// Imposing a card master over an A4 sheet without drawing: the copies alone,
// and the whole command with its backup, paper change and undo step.
#include "quiet_prompter.h"
#include "document/document_session.h"
#include "sheets/card_imposition.h"
#include "sample_pages.h"

#include <benchmark/benchmark.h>

using namespace ramidoku;

namespace {

// A 91 × 55 mm card holding `items` characters.
LayoutDocument cardMaster(int items)
{
    LayoutDocument d = bench::characterPage(items);
    d.PaperIndex = kLandscapeCardRow;
    d.PaperWidthMm = 91;
    d.PaperHeightMm = 55;
    d.LayoutAreaHeight = 640;
    return d;
}

struct OneRun : CardSheetUi {
    SheetAnswer askSheet() override { return SheetAnswer::A4; }
    bool choosePaper(DocumentSession&) override { return true; }
    Answer showSettings(bool resultShown) override { return {resultShown ? Action::Confirm : Action::Run, {}}; }
    void unloadSettings() override {}
};

// 2 × 5 copies of the master plus the 9 cut lines.
void BM_LayCardSheet(benchmark::State& state)
{
    MemoryTextPane pane;
    PageHost host;
    bench::QuietPrompter prompter;
    DocumentSession s(prompter, pane, host);
    const LayoutDocument master = cardMaster(int(state.range(0)));
    const CardSheetGeometry g{91, 55, 210, 297, 1059, 453};
    const CardSheetSettings settings;
    const CardGrid grid = cardGrid(g, settings);
    for (auto _ : state) {
        s.doc.Items.clear();
        layCardSheet(s, master.Items, g, settings, grid);
        benchmark::DoNotOptimize(s.doc.Items.size());
    }
    state.counters["items"] = double(s.doc.ItemCount());
}
BENCHMARK(BM_LayCardSheet)->Arg(1000)->Unit(benchmark::kMillisecond);

// "原稿を配列" from the question to the confirmed sheet and its undo step.
void BM_ImposeCommand(benchmark::State& state)
{
    MemoryTextPane pane;
    PageHost host;
    bench::QuietPrompter prompter;
    DocumentSession s(prompter, pane, host);
    const PaperTable table;
    const LayoutDocument master = cardMaster(int(state.range(0)));
    OneRun ui;
    for (auto _ : state) {
        state.PauseTiming();
        s.doc = master;
        state.ResumeTiming();
        imposeCardSheet(s, ui, table);
        benchmark::DoNotOptimize(s.doc.Items.size());
    }
    state.counters["items"] = double(s.doc.ItemCount());
}
BENCHMARK(BM_ImposeCommand)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
