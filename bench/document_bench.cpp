// Costs of the document layer on a large page: an undo snapshot, ten snapshots'
// memory, saving and loading.
#include "quiet_prompter.h"
#include "sample_pages.h"
#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/document_session.h"
#include "document/unsaved_work.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace ramidoku;

namespace {

LayoutDocument bigPage(int items) { return bench::characterPage(items); }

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

// Growth shows in one run: the cost per item must stay the same at every size.
void BM_EncodeDocument(benchmark::State& state)
{
    const LayoutDocument d = bigPage(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeDocument(d));
    state.counters["items"] = benchmark::Counter(double(d.Items.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EncodeDocument)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The encoding a save, the recovery copy and the saved-page check use: in
// pieces handed on as they are made (here dropped), never the whole file.
void BM_EncodeStreamed(benchmark::State& state)
{
    const LayoutDocument d = bigPage(int(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state)
        encodeDocumentTo(d, [&bytes](const char*, qsizetype n) {
            bytes += n;
            return true;
        });
    benchmark::DoNotOptimize(bytes);
    state.counters["items"] = benchmark::Counter(double(d.Items.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EncodeStreamed)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

QString benchFile(const char* name)
{
    return QDir::temp().filePath(QStringLiteral("ramidoku_bench_%1").arg(QLatin1String(name)));
}

// A save as the menu makes it: the check for characters the code page lacks,
// then the page encoded straight into a file that replaces the old one.
void BM_SaveDocument(benchmark::State& state)
{
    const LayoutDocument d = bigPage(int(state.range(0)));
    const QString path = benchFile("save.zed");
    for (auto _ : state) {
        benchmark::DoNotOptimize(scanDocument(d));
        if (!writeDocumentFile(path, d))
            state.SkipWithError("cannot write");
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    QFile::remove(path);
}
BENCHMARK(BM_SaveDocument)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The yardstick of the save: copying a file of the same size, as `cp` does.
void BM_CopyFile(benchmark::State& state)
{
    const QString from = benchFile("copy_from.zed");
    const QString to = benchFile("copy_to.zed");
    writeDocumentFile(from, bigPage(int(state.range(0))));
    for (auto _ : state)
        std::filesystem::copy_file(from.toStdString(), to.toStdString(),
                                   std::filesystem::copy_options::overwrite_existing);
    state.counters["file_MB"] = double(QFileInfo(from).size()) / 1e6;
    QFile::remove(from);
    QFile::remove(to);
}
BENCHMARK(BM_CopyFile)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The yardstick of a save that must reach the disk: `dd conv=fdatasync` of the
// same bytes, the whole process.
void BM_SyncedCopyDd(benchmark::State& state)
{
    const QString from = benchFile("dd_from.zed");
    const QString to = benchFile("dd_to.zed");
    writeDocumentFile(from, bigPage(int(state.range(0))));
    const std::string in = "if=" + from.toStdString(), out = "of=" + to.toStdString();
    std::vector<char*> argv = {const_cast<char*>("dd"),
                               const_cast<char*>(in.c_str()),
                               const_cast<char*>(out.c_str()),
                               const_cast<char*>("bs=1M"),
                               const_cast<char*>("conv=fdatasync"),
                               const_cast<char*>("status=none"),
                               nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "dd", nullptr, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) < 0
            || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("dd failed");
            break;
        }
    }
    state.counters["file_MB"] = double(QFileInfo(from).size()) / 1e6;
    QFile::remove(from);
    QFile::remove(to);
}
BENCHMARK(BM_SyncedCopyDd)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// What every command that takes an undo step adds: the recovery copy of the
// page written again, and (once per save or open) the page's fingerprint.
void BM_RecoveryCopy(benchmark::State& state)
{
    const LayoutDocument d = bigPage(int(state.range(0)));
    RecoveryCopy copy(QDir::temp().filePath(QStringLiteral("ramidoku_bench_recovery")));
    for (auto _ : state)
        if (!copy.write(d))
            state.SkipWithError("cannot write");
    copy.remove();
}
BENCHMARK(BM_RecoveryCopy)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SavedPageFingerprint(benchmark::State& state)
{
    MemoryTextPane pane;
    PageHost host;
    bench::QuietPrompter prompter;
    DocumentSession s(prompter, pane, host);
    s.doc = bigPage(int(state.range(0)));
    SavedPage saved;
    for (auto _ : state)
        saved.mark(s);
}
BENCHMARK(BM_SavedPageFingerprint)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadDocument(benchmark::State& state)
{
    const QString path = benchFile("load.zed");
    writeDocumentFile(path, bigPage(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(readDocumentFile(path));
    QFile::remove(path);
}
BENCHMARK(BM_LoadDocument)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DecodeDocument(benchmark::State& state)
{
    const QByteArray bytes = encodeDocument(bigPage(int(state.range(0)))).bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeDocument(bytes));
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_DecodeDocument)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
