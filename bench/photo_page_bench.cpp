// A page of 50 photographs (4000 × 3000 JPEG files of about 2.5 MB, like a
// camera's) to PDF and to PNG, each beside its limit measured in the same run:
// the decode of the photos at the size the output keeps, one after another on
// one core, and the write of the PDF's bytes. The photos are made once under
// the build folder (RAMIDOKU_BENCH_DATA, else the system's temporary folder).
#include "gui_bench_main.h"
#include "quiet_prompter.h"
#include "canvas/page_renderer.h"
#include "canvas/pane_geometry.h"
#include "canvas/picture_decoding.h"
#include "canvas/picture_files.h"
#include "canvas/picture_renderer.h"
#include "print/print_job.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <unistd.h>
#include <limits>

using namespace ramidoku;

namespace {

constexpr int Photos = 50;
constexpr int Distinct = 10;

QString dataFolder()
{
    const QByteArray given = qgetenv("RAMIDOKU_BENCH_DATA");
    return given.isEmpty() ? QDir::temp().filePath(QStringLiteral("ramidoku-bench-photos"))
                           : QString::fromLocal8Bit(given);
}

// Light that varies over the frame, shapes at a few scales and the grain of a
// sensor: a JPEG of a camera's size and cost to decode.
QImage photoPixels(int seed)
{
    uint32_t state = 2463534242u + uint32_t(seed) * 7919u;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    const auto noise = [&](int w, int h) {
        QImage small(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t v = next();
                small.setPixel(x, y, qRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF));
            }
        return small.scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    QImage img = noise(16, 12);
    const QImage middle = noise(200, 150);
    const QImage fine = noise(1000, 750);
    for (int y = 0; y < 3000; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        const QRgb* m = reinterpret_cast<const QRgb*>(middle.constScanLine(y));
        const QRgb* f = reinterpret_cast<const QRgb*>(fine.constScanLine(y));
        for (int x = 0; x < 4000; ++x) {
            const int grain = int(next() & 0x7) - 4;
            const auto mix = [&](int a, int b, int c) { return std::clamp((a * 5 + b * 2 + c) / 8 + grain, 0, 255); };
            row[x] = qRgb(mix(qRed(row[x]), qRed(m[x]), qRed(f[x])), mix(qGreen(row[x]), qGreen(m[x]), qGreen(f[x])),
                          mix(qBlue(row[x]), qBlue(m[x]), qBlue(f[x])));
        }
    }
    return img;
}

QString photoPath(int i) { return QDir(dataFolder()).filePath(QStringLiteral("photo%1.jpg").arg(i)); }

void makePhotos()
{
    QDir().mkpath(dataFolder());
    for (int i = 0; i < Photos; ++i) {
        if (QFileInfo(photoPath(i)).size() > 0)
            continue;
        if (i < Distinct) {
            QImageWriter w(photoPath(i), "jpeg");
            w.setQuality(90);
            w.write(photoPixels(i));
        } else {
            QFile::copy(photoPath(i % Distinct), photoPath(i));
        }
    }
}

// Five across, ten down on A4: each photo about 38 × 28 mm.
LayoutDocument page()
{
    makePhotos();
    LayoutDocument d;
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    d.LayoutAreaHeight = 640;
    for (int i = 0; i < Photos; ++i) {
        LayoutItem it;
        it.kind = int16_t(ItemKind::Picture);
        it.ownerTable = -1;
        it.text = photoPath(i);
        it.x = 60 + (i % 5) * 880;
        it.y = 60 + (i / 5) * 630;
        it.w = 820;
        it.h = 615;
        it.editShape().scale = {100, 100};
        d.Items.append(it);
    }
    return d;
}

qint64 photoBytes()
{
    qint64 n = 0;
    for (int i = 0; i < Photos; ++i)
        n += QFileInfo(photoPath(i)).size();
    return n;
}

QString outPath(const char* name) { return QDir(dataFolder()).filePath(QString::fromLatin1(name)); }

// The decodes a drawing of the page asks for on `p` with `view` and `out`.
QList<PictureDecode> decodesOf(const LayoutDocument& doc, const QPainter& p, const ViewState& view,
                               const OutputState& out)
{
    QList<PictureDecode> all;
    for (const LayoutItem& it : doc.Items)
        if (std::optional<PictureDecode> d = pictureDecodeOf(it, p, view, out))
            all.append(*d);
    return all;
}

void decodeAll(benchmark::State& state, const QList<PictureDecode>& decodes)
{
    qint64 pixels = 0;
    for (auto _ : state)
        for (const PictureDecode& d : decodes) {
            const QImage img = d.screenCopy ? decodeScreenCopy(d.path, d.size) : decodePictureAtLeast(d.path, d.size);
            pixels += qint64(img.width()) * img.height();
        }
    state.counters["MPixels"] = double(pixels) / state.iterations() / 1e6;
    state.counters["files_MB"] = double(photoBytes()) / 1e6;
}

// The PDF's limit: each photo decoded at the size the PDF keeps (600 dpi), on
// one core.
void BM_PhotoPageDecodeForPdf(benchmark::State& state)
{
    const LayoutDocument doc = page();
    const QSize pane = headlessPaneSize(doc.LayoutAreaHeight, doc.PaperWidthMm, doc.PaperHeightMm);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outPath("probe.pdf"));
    QPainter p(&printer);
    DeviceMapping m = deviceMappingFor(doc.PaperWidthMm, doc.PaperHeightMm, pane, PrinterSetup(), printer.logicalDpiX(),
                                       printer.logicalDpiY());
    m.out.pictureDpi = pdfPictureDpi();
    decodeAll(state, decodesOf(doc, p, m.view, m.out));
    p.end();
}
BENCHMARK(BM_PhotoPageDecodeForPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// `export --pdf`: the page through the print job into a PDF file; Arg 0 keeps
// 600 dpi, 1 every pixel (`--pdf-dpi full`).
void BM_PhotoPagePdf(benchmark::State& state)
{
    const LayoutDocument doc = page();
    const QSize pane = headlessPaneSize(doc.LayoutAreaHeight, doc.PaperWidthMm, doc.PaperHeightMm);
    bench::QuietPrompter prompter;
    const double before = pdfPictureDpi();
    if (state.range(0) == 1)
        setPdfPictureDpi(std::numeric_limits<double>::infinity());
    const QString path = outPath("photos.pdf");
    for (auto _ : state) {
        const PrintResult r = printToPdfFile(doc, pane, PrinterSetup(), path, nullptr, prompter);
        if (r.outcome != PrintOutcome::Printed)
            state.SkipWithError("no PDF");
    }
    setPdfPictureDpi(before);
    state.counters["pdf_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["threads"] = pictureDecodeThreads();
}
BENCHMARK(BM_PhotoPagePdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The disk's part of the PDF: its bytes written and flushed.
void BM_PhotoPagePdfBytesWritten(benchmark::State& state)
{
    QFile in(outPath("photos.pdf"));
    if (!in.open(QIODevice::ReadOnly)) {
        state.SkipWithError("run BM_PhotoPagePdf first");
        return;
    }
    const QByteArray bytes = in.readAll();
    for (auto _ : state) {
        QFile out(outPath("copy.pdf"));
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
        out.flush();
        ::fdatasync(out.handle());
    }
    QFile::remove(outPath("copy.pdf"));
    state.counters["MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_PhotoPagePdfBytesWritten)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The PNG's limit: each photo decoded at the size the 300 dpi page draws it, on
// one core.
void BM_PhotoPageDecodeForPng(benchmark::State& state)
{
    const LayoutDocument doc = page();
    const QSize pane = headlessPaneSize(doc.LayoutAreaHeight, doc.PaperWidthMm, doc.PaperHeightMm);
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter p(&probe);
    ViewState view;
    view.PaneWidthPx = int16_t(pane.width());
    view.PaneHeightPx = int16_t(pane.height());
    view.ViewScale = float(doc.PaperHeightMm / 25.4 * 300 / pane.height());
    OutputState out;
    out.target = OutputTarget::Bitmap;
    decodeAll(state, decodesOf(doc, p, view, out));
}
BENCHMARK(BM_PhotoPageDecodeForPng)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// `export --png` at 300 dpi: the page drawn and written as a PNG file.
void BM_PhotoPagePng(benchmark::State& state)
{
    const LayoutDocument doc = page();
    for (auto _ : state) {
        clearScreenCopies();
        const QImage img = renderPageImage(doc, 300);
        QFile file(outPath("photos.png"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !writePageImage(img, file, "png"))
            state.SkipWithError("no PNG");
    }
    clearScreenCopies();
    state.counters["png_MB"] = double(QFileInfo(outPath("photos.png")).size()) / 1e6;
    state.counters["threads"] = pictureDecodeThreads();
}
BENCHMARK(BM_PhotoPagePng)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

RAMIDOKU_GUI_BENCHMARK_MAIN()
