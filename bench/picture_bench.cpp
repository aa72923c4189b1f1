// Repaint of a page holding 200 photographs of 4000 × 3000 pixels: the first
// paint, which decodes and scales each photo once (on one core, and on every
// core the process may use), and the repaints after it, which draw the screen
// copies kept in memory.
#include "quiet_prompter.h"
#include "canvas/page_renderer.h"
#include "canvas/picture_decoding.h"
#include "canvas/picture_files.h"
#include "document/document_session.h"

#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace ramidoku;
using Quiet = ramidoku::bench::QuietPrompter;

namespace {

constexpr int Pictures = 200;

// One photo-like JPEG, copied under 200 names: each picture is its own file to
// the renderer, so each is decoded and scaled on its own.
// A picture of `w` × `h` pixels shaded from orange to blue.
QImage shaded(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(200, 80, 40));
    g.setColorAt(1, QColor(30, 90, 200));
    p.fillRect(img.rect(), g);
    return img;
}

const QTemporaryDir& photos()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        QImage img = shaded(4000, 3000);
        QPainter p(&img);
        for (int i = 0; i < 300; ++i)
            p.fillRect((i * 137) % 3900, (i * 251) % 2900, 100, 100, QColor::fromHsv((i * 7) % 360, 200, 200));
        p.end();
        const QString first = dir.filePath(QStringLiteral("photo0.jpg"));
        img.save(first, "JPEG", 85);
        for (int i = 1; i < Pictures; ++i)
            QFile::copy(first, dir.filePath(QStringLiteral("photo%1.jpg").arg(i)));
        return true;
    }();
    Q_UNUSED(made);
    return dir;
}

// Ten across, twenty down on a 424 × 600 pane: each photo about 40 × 30 pixels.
LayoutDocument page()
{
    LayoutDocument d;
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    for (int i = 0; i < Pictures; ++i) {
        LayoutItem it;
        it.kind = int16_t(ItemKind::Picture);
        it.ownerTable = -1;
        it.text = photos().filePath(QStringLiteral("photo%1.jpg").arg(i));
        it.x = 20 + (i % 10) * 410;
        it.y = 20 + (i / 10) * 295;
        it.w = 400;
        it.h = 285;
        it.editShape().clipShape = i % 2 ? 3 : 0;
        it.editShape().drawMode = 90;
        it.editShape().options[0] = i % 4 == 1 ? QStringLiteral("1") : QStringLiteral("0");
        it.editShape().pictureFrameWidth = 1;
        it.editShape().scale = {100, 100};
        d.Items.append(it);
    }
    return d;
}

void repaint(benchmark::State& state, bool fresh)
{
    setPictureDecodeThreads(int(state.range(0)));
    Quiet prompter;
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s(prompter, pane, host);
    s.doc = page();
    ViewState view;
    view.PaneWidthPx = 424;
    view.PaneHeightPx = 600;
    GridSettings grid;
    QImage img(424, 600, QImage::Format_RGB32);
    clearScreenCopies();
    if (!fresh) {
        QPainter p(&img);
        Show_Layout(p, s, view, grid, &prompter);
    }
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            clearScreenCopies();
            state.ResumeTiming();
        }
        QPainter p(&img);
        Show_Layout(p, s, view, grid, &prompter);
    }
    state.counters["pictures"] = Pictures;
    state.counters["threads"] = pictureDecodeThreads();
    setPictureDecodeThreads(0);
}

// A thumbnail of 300 items naming one 3840 × 2160 PNG, as the desktop asks
// the thumbnailer for one: one decode for the page, not one per item.
void BM_ThumbnailOfCopiesOfOnePicture(benchmark::State& state)
{
    static QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("wide.png"));
    if (!QFile::exists(png))
        shaded(3840, 2160).save(png, "PNG");
    LayoutDocument d;
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    for (int i = 0; i < 300; ++i) {
        LayoutItem it;
        it.kind = int16_t(ItemKind::Picture);
        it.ownerTable = -1;
        it.text = png;
        it.x = 20 + (i % 15) * 270;
        it.y = 20 + (i / 15) * 290;
        it.w = 260;
        it.h = 146;
        it.editShape().scale = {100, 100};
        d.Items.append(it);
    }
    setPictureDecodeThreads(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        clearScreenCopies();
        state.ResumeTiming();
        benchmark::DoNotOptimize(thumbnailImage(d, QSize(424, 600), 256));
    }
    state.counters["threads"] = pictureDecodeThreads();
    setPictureDecodeThreads(0);
}

void BM_PicturesFirstPaint(benchmark::State& s) { repaint(s, true); }
void BM_PicturesRepaint(benchmark::State& s) { repaint(s, false); }
// Arg: the threads pictures are decoded on (1: one core; 0: every core).
BENCHMARK(BM_PicturesFirstPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PicturesRepaint)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailOfCopiesOfOnePicture)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
