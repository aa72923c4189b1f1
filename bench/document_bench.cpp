// Costs of the document layer on a large page: an undo snapshot, ten snapshots'
// memory, saving and loading.
#include "quiet_prompter.h"
#include "document/document_codec.h"
#include "document/document_session.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace ramidoku;

namespace {

LayoutDocument bigPage(int items)
{
    LayoutDocument d;
    d.VersionText = QStringLiteral("14.00");
    for (int i = 0; i < items; ++i) {
        LayoutItem it;
        it.kind = 0;
        it.text = QString(QChar(0x4E00 + i % 2000));
        it.fontName = QStringLiteral("ＭＳ 明朝");
        it.x = i * 10;
        it.y = i;
        it.w = it.h = 300;
        it.ownerTable = -1;
        it.lineCountSpec = RecVariant::fromString(QStringLiteral("自動"));
        it.sizeSpec = RecVariant::fromString(QStringLiteral("自動"));
        d.Items.append(it);
    }
    return d;
}

size_t heapInUse() { return mallinfo2().uordblks; }

// One edit step as the program makes it: change one item, then snapshot.
void BM_EditAndSnapshot(benchmark::State& state)
{
    MemoryTextPane pane;
    PageHost host;
    bench::QuietPrompter prompter;
    DocumentSession s(prompter, pane, host);
    s.doc = bigPage(int(state.range(0)));
    const size_t before = heapInUse();
    int i = 0;
    for (auto _ : state) {
        s.doc.Items[i % s.doc.Items.size()].x += 1;
        s.SaveOp();
        ++i;
    }
    state.counters["history_MB"] = double(heapInUse() - before) / 1e6;
    state.counters["item_bytes"] = double(sizeof(LayoutItem));
}
BENCHMARK(BM_EditAndSnapshot)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_EncodeDocument(benchmark::State& state)
{
    const LayoutDocument d = bigPage(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeDocument(d));
}
BENCHMARK(BM_EncodeDocument)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_DecodeDocument(benchmark::State& state)
{
    const QByteArray bytes = encodeDocument(bigPage(int(state.range(0)))).bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeDocument(bytes));
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_DecodeDocument)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
