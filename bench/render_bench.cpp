// Repaint of a full page: 10,000 character items (horizontal and vertical) and
// 10,000 frames, at normal view and magnified 4×, as the pane redraws them.
#include "gui_bench_main.h"
#include "quiet_prompter.h"
#include "canvas/page_renderer.h"
#include "canvas/selection.h"
#include "document/document_session.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace ramidoku;
using Quiet = ramidoku::bench::QuietPrompter;

namespace {

// 100 lines of 100 characters filling a 600-pixel-high A4 pane.
LayoutDocument page(bool vertical, bool frames)
{
    LayoutDocument d;
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    const QString text = QStringLiteral("株式会社ラミドク看板名札、「表札」。ーっ漢字仮名交じり文ABC");
    // Items are appended line by line, so item number is line * 100 + i + 1, counting from 1;
    // BM_DeselectDrag relies on this order to select whole lines from the top.
    for (int line = 0; line < 100; ++line)
        for (int i = 0; i < 100; ++i) {
            LayoutItem it;
            it.kind = int16_t(frames ? ItemKind::TextFrame : ItemKind::Char);
            // Each line starts 7 characters further into the text than the one before, and the
            // modulus wraps the index so it stays inside the string.
            it.text = QString(text.at((line * 7 + i) % text.size()));
            it.fontName = line % 2 ? QStringLiteral("ＭＳ 明朝") : QStringLiteral("ＭＳ ゴシック");
            it.vertical = vertical;
            it.x = vertical ? 4200 - line * 42 : 20 + i * 42;
            it.y = vertical ? 20 + i * 59 : line * 59;
            it.w = 40;
            it.h = 40;
            it.ownerTable = -1;
            d.Items.append(it);
        }
    return d;
}

// The page in a session, on the pane of 424 × 600 pixels.
struct PaneSession {
    Quiet prompter;
    MemoryTextPane pane;
    PageHost host;
    // Must stay declared after prompter, pane and host: members are built in declaration order and
    // destroyed in reverse, so what the session is given exists before it and outlives it.
    DocumentSession s{prompter, pane, host};
    ViewState view;
    PaneSession(bool vertical, bool frames)
    {
        s.doc = page(vertical, frames);
        view.PaneWidthPx = 424;
        view.PaneHeightPx = 600;
    }
};

// Builds the page once, outside the timed loop, so that only the painter's set-up and the drawing
// are measured.
void repaint(benchmark::State& state, bool vertical, bool frames, float scale, bool antialiased = false)
{
    PaneSession ps(vertical, frames);
    DocumentSession& s = ps.s;
    Quiet& prompter = ps.prompter;
    ViewState& view = ps.view;
    view.ViewScale = scale;
    view.ZoomActive = scale != 1.0f;
    view.ViewOrigin = view.ZoomActive ? QPoint(100, 150) : QPoint(0, 0);
    GridSettings grid;
    // Magnified views draw on an image of 848 × 1200 pixels, twice the pane each way.
    QImage img(424 * (scale == 1.0f ? 1 : 2), 600 * (scale == 1.0f ? 1 : 2), QImage::Format_RGB32);
    for (auto _ : state) {
        // The painter is made anew in each pass and ends with it, so the image never has two
        // painters at once, and the render hints must be set again each time.
        QPainter p(&img);
        if (antialiased) {
            // As the pane paints.
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setRenderHint(QPainter::TextAntialiasing, true);
        }
        Show_Layout(p, s, view, grid, &prompter);
    }
    // The rate multiplies the item count by the passes and divides by the time: 10,000 items at 20
    // ms a pass give 500,000 per second.
    state.counters["items_per_s"]
        = benchmark::Counter(double(s.doc.Items.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RepaintHorizontalChars(benchmark::State& s) { repaint(s, false, false, 1.0f); }
void BM_RepaintVerticalChars(benchmark::State& s) { repaint(s, true, false, 1.0f); }
void BM_RepaintHorizontalCharsZoom4(benchmark::State& s) { repaint(s, false, false, 4.0f); }
void BM_RepaintVerticalCharsZoom4(benchmark::State& s) { repaint(s, true, false, 4.0f); }
void BM_RepaintFrames(benchmark::State& s) { repaint(s, false, true, 1.0f); }
void BM_RepaintFramesZoom4(benchmark::State& s) { repaint(s, false, true, 4.0f); }
void BM_RepaintHorizontalCharsAntialiased(benchmark::State& s) { repaint(s, false, false, 1.0f, true); }
void BM_RepaintVerticalCharsAntialiased(benchmark::State& s) { repaint(s, true, false, 1.0f, true); }
void BM_RepaintFramesAntialiased(benchmark::State& s) { repaint(s, false, true, 1.0f, true); }
BENCHMARK(BM_RepaintHorizontalChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintVerticalChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintHorizontalCharsZoom4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintVerticalCharsZoom4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintFramesZoom4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintHorizontalCharsAntialiased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintVerticalCharsAntialiased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintFramesAntialiased)->Unit(benchmark::kMillisecond);

// Hit testing and range selection over the same 10,000 items: a click and a
// drag across a quarter of the page, at normal view.
void rangeSelect(benchmark::State& state, QPoint a, QPoint b)
{
    PaneSession ps(false, false);
    DocumentSession& s = ps.s;
    const ViewState& view = ps.view;
    // The selection is not cleared between passes, so each pass after the first starts from what
    // the previous one left.
    for (auto _ : state)
        selectRange(s, view, a, b, MouseButton::Left);
    state.counters["selected"] = s.SelCount();
}
// A click is a range whose two corners are the same point.
void BM_SelectClick(benchmark::State& s) { rangeSelect(s, {200, 300}, {200, 300}); }
void BM_SelectDrag(benchmark::State& s) { rangeSelect(s, {0, 0}, {212, 300}); }
BENCHMARK(BM_SelectClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectDrag)->Unit(benchmark::kMillisecond);

// A right-button drag across the top quarter of the page with the first N
// characters selected: those under the range lose their selection.
void BM_DeselectDrag(benchmark::State& state)
{
    PaneSession ps(false, false);
    DocumentSession& s = ps.s;
    const ViewState& view = ps.view;
    const int selected = int(state.range(0));
    for (auto _ : state) {
        // The timed drag takes selections away, so they are restored before every pass, with the
        // clock stopped.
        state.PauseTiming();
        s.Reset_MojiSel();
        for (int i = 1; i <= selected; ++i) {
            // The item's flag and the session's list are set together so that they agree. Items
            // count from 1, and the largest argument, 10,000, is the last item and fits in
            // int16_t.
            s.doc.item(i).selected = 1;
            s.SelectedItems.append(int16_t(i));
        }
        state.ResumeTiming();
        selectRange(s, view, {0, 0}, {424, 150}, MouseButton::Right);
    }
    state.counters["kept"] = s.SelCount();
}
BENCHMARK(BM_DeselectDrag)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

RAMIDOKU_GUI_BENCHMARK_MAIN()
