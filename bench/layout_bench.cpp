// Setting a block of text without drawing: 2,000 characters in automatic mode
// (the fit search counts lines many times), horizontal and vertical.
#include "quiet_prompter.h"
#include "document/document_session.h"
#include "text/block_layout.h"

#include <benchmark/benchmark.h>

using namespace ramidoku;
using Quiet = ramidoku::bench::QuietPrompter;

namespace {

// Builds Japanese sample text of a given length and lays it out in a fixed frame, once per
// iteration. Both benchmarks share one routine and differ only in the vertical setting, so their
// times compare directly. Sessions are built while the timer is paused.
QString wording(int chars)
{
    const QString text = QStringLiteral(
        "株式会社ラミドクは、看板や名札、表札の文字を美しく組みます。「縦書き」も（横書き）も自由自在です。");
    QString w;
    while (w.size() < chars)
        w += text;
    w.truncate(chars);
    // A paragraph break every 200 characters.
    for (int i = 200; i < w.size(); i += 202)
        w.insert(i, QStringLiteral("\r\n"));
    // The step of 202 is 200 characters plus the break just inserted. For 2,000 characters, breaks
    // go in at 200, 402 and so on to 1816, nine in all; 2018 then equals the length, so none ends
    // the text.
    return w;
}

void setBlock(benchmark::State& state, bool vertical)
{
    Quiet prompter;
    MemoryTextPane pane;
    PageHost host;
    TextSettings settings;
    settings.vertical = vertical;
    settings.lineSpacingText = QStringLiteral("20");
    ViewState view;
    view.PaneHeightPx = 640;
    view.PaneAvailHeight = 640;
    const QString text = wording(int(state.range(0)));
    int placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DocumentSession s(prompter, pane, host);
        s.doc.PaperWidthMm = 210;
        s.doc.PaperHeightMm = 297;
        BlockLayout layout(s, settings, view);
        // Each pass gets its own copies, so text stays unchanged for the next.
        QString w = text, align = QStringLiteral("Left");
        state.ResumeTiming();
        layout.Bunsyou_Layout(w, {100, 100, 4400, 6300}, false, -1, align, 0, 2);
        placed = layout.placedCount();
    }
    state.counters["placed"] = placed;
}

void BM_AutoLayoutHorizontal(benchmark::State& s) { setBlock(s, false); }
void BM_AutoLayoutVertical(benchmark::State& s) { setBlock(s, true); }
BENCHMARK(BM_AutoLayoutHorizontal)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoLayoutVertical)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
