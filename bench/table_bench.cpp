// A table at its limits: 80 rows of 30 columns (2,400 cells, 10,746 characters)
// built from its data (parse, automatic sizing, every cell set as characters),
// drawn on an A4 pane, rules and cells together, as the pane shows it after the
// 表 tool, and saved to and read from its document file.
#include "quiet_prompter.h"
#include "canvas/page_renderer.h"
#include "canvas/table_builder.h"
#include "document/document_file.h"
#include "document/document_session.h"

#include <QDir>
#include <QFileInfo>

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
            row.append(r == 0 ? QStringLiteral("列%1").arg(c + 1)
                              : QString::number(1000 + (r * 37 + c * 11) % 9000)
                                    + (c % 2 ? QString() : QStringLiteral("円")));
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

qsizetype characters(const LayoutDocument& doc)
{
    qsizetype n = 0;
    for (const LayoutItem& it : doc.Items)
        n += it.ownerTable >= 1 ? it.text.size() : 0;
    return n;
}

QString tablePath() { return QDir::temp().filePath(QStringLiteral("ramidoku_bench_table.zed")); }

// The save of the table's page: encoded straight into the file, flushed to the
// disk and put in place, as 上書保存 writes it.
void BM_SaveTable80x30(benchmark::State& state)
{
    Page page;
    page.build(bigData());
    for (auto _ : state)
        if (!writeDocumentFile(tablePath(), page.s.doc))
            state.SkipWithError("cannot write");
    const double bytes = double(QFileInfo(tablePath()).size());
    state.counters["file_MB"] = bytes / 1e6;
    state.counters["chars"] = double(characters(page.s.doc));
    state.counters["KB_per_char"] = bytes / 1e3 / double(characters(page.s.doc));
}
BENCHMARK(BM_SaveTable80x30)->Unit(benchmark::kMillisecond);

void BM_LoadTable80x30(benchmark::State& state)
{
    {
        Page page;
        page.build(bigData());
        writeDocumentFile(tablePath(), page.s.doc);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(readDocumentFile(tablePath()));
    QFile::remove(tablePath());
}
BENCHMARK(BM_LoadTable80x30)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
