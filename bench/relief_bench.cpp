// Relief images at the size limit: a character item 2000 × 2000 image pixels
// drawn, peeled, coloured and written as an ".RBM" file, and the peeling alone.
#include "gui_bench_main.h"
#include "quiet_prompter.h"
#include "relief/relief_image.h"
#include "relief/ring_peeling.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstring>

using namespace ramidoku;
using Quiet = ramidoku::bench::QuietPrompter;

namespace {

// A4 on a 640-pixel pane at 16 dots per millimetre: 7.425 image pixels per pane
// pixel, so a 269.3-pixel character is 2000 image pixels square.
ViewState pane()
{
    ViewState v;
    v.PaneWidthPx = 453;
    v.PaneHeightPx = 640;
    return v;
}

LayoutDocument page(const QString& text, int32_t reliefId)
{
    LayoutDocument d;
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    LayoutItem it;
    it.kind = int16_t(ItemKind::Char);
    it.text = text;
    it.fontName = QStringLiteral("ＭＳ ゴシック");
    it.w = 2693;
    it.h = 2693;
    it.color = 0x3050C0;
    it.reliefId = reliefId;
    it.ownerTable = -1;
    d.Items.append(it);
    return d;
}

void createImage(benchmark::State& state, const QString& text, int32_t reliefId)
{
    QTemporaryDir dir;
    const LayoutDocument doc = page(text, reliefId);
    const ViewState view = pane();
    Quiet prompter;
    int rings = 0;
    for (auto _ : state) {
        const ReliefRender r = CreateRittaiGazou(doc, 1, dir.filePath(QStringLiteral("RG1.RBM")), view, prompter);
        rings = r.image ? r.image->rings : 0;
        benchmark::DoNotOptimize(rings);
    }
    state.counters["rings"] = rings;
}

void BM_CreateRittaiGazou_Stroked2000(benchmark::State& state) { createImage(state, QStringLiteral("永"), 15007516); }
BENCHMARK(BM_CreateRittaiGazou_Stroked2000)->Unit(benchmark::kMillisecond);

// A solid block: the deepest rings, 254 of them, and the largest shape.
void BM_CreateRittaiGazou_Solid2000(benchmark::State& state) { createImage(state, QStringLiteral("■"), 25007516); }
BENCHMARK(BM_CreateRittaiGazou_Solid2000)->Unit(benchmark::kMillisecond);

void BM_PeelRings_Solid2000(benchmark::State& state)
{
    const LayoutDocument doc = page(QStringLiteral("■"), 25007516);
    const WorkBitmap drawn = drawReliefWorkBitmap(doc.item(1), reliefScale(25007516, 297, 640), pane());
    WorkBitmap work = drawn;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work.data(), drawn.data(), size_t(drawn.dataSize()));
        state.ResumeTiming();
        benchmark::DoNotOptimize(peelRings(work.data(), work.width(), work.height(), work.stride()));
    }
}
BENCHMARK(BM_PeelRings_Solid2000)->Unit(benchmark::kMillisecond);

} // namespace

RAMIDOKU_GUI_BENCHMARK_MAIN()
