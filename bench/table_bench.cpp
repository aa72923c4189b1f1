// A table at its limits: 80 rows of 30 columns (2,400 cells) built from its data
// (parse, automatic sizing, every cell set as characters) and drawn on an A4
// pane, rules and cells together, as the pane shows it after the 表 tool.
#include "quiet_prompter.h"
#include "canvas/page_renderer.h"
#include "canvas/table_builder.h"
#include "document/document_session.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace ramidoku;

namespace {

QString bigData()
{
    QString data;
    for (int r = 0; r < 80; ++r) {
        QStringList row;
        for (int c = 0; c < 30; ++c)
            row.append(r == 0 ? QStringLiteral("列%1").arg(c + 1) : QString::number((r * 37 + c * 11) % 1000));
        data += row.join(u',') + QStringLiteral("\r\n");
    }
    return data;
}

struct Page {
    bench::QuietPrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s{prompter, pane, host};
    ViewState view;
    TextSettings text;
    Page()
    {
        s.doc.PaperWidthMm = 210;
        s.doc.PaperHeightMm = 297;
        view.PaneWidthPx = 452;
        view.PaneHeightPx = 640;
    }
    int16_t build(const QString& data)
    {
        LayoutItem frame;
        frame.x = 100;
        frame.y = 100;
        frame.w = 4300;
        frame.h = 6000;
        return *createTable(s, frame, TableStyleRecord::defaults(), data, 1, 80, 30, view, text);
    }
};

void BM_BuildTable80x30(benchmark::State& state)
{
    const QString data = bigData();
    for (auto _ : state) {
        Page page;
        benchmark::DoNotOptimize(page.build(data));
    }
}
BENCHMARK(BM_BuildTable80x30)->Unit(benchmark::kMillisecond);

void BM_DrawTable80x30(benchmark::State& state)
{
    Page page;
    page.build(bigData());
    GridSettings grid;
    QImage img(452, 640, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&img);
        Show_Layout(p, page.s, page.view, grid, &page.prompter);
    }
    state.counters["items"] = double(page.s.doc.Items.size());
}
BENCHMARK(BM_DrawTable80x30)->Unit(benchmark::kMillisecond);

// What the user waits for: the table built and the page drawn.
void BM_BuildAndDrawTable80x30(benchmark::State& state)
{
    const QString data = bigData();
    GridSettings grid;
    QImage img(452, 640, QImage::Format_RGB32);
    for (auto _ : state) {
        Page page;
        page.build(data);
        QPainter p(&img);
        Show_Layout(p, page.s, page.view, grid, &page.prompter);
    }
}
BENCHMARK(BM_BuildAndDrawTable80x30)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
