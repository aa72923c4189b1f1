// The first time in a process: what a user waits for right after starting the
// program, when no memory is reused and nothing has been looked up yet. Each
// case runs in a new process of this executable (`--case NAME`), which times
// the step itself and prints the microseconds; the whole-process cases time
// the process from start to exit, beside `cp` of the same file as a yardstick.
#include "quiet_prompter.h"
#include "document/document_file.h"
#include "document/document_session.h"
#include "text/block_layout.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace ramidoku;
using Clock = std::chrono::steady_clock;

namespace {

std::string self;

LayoutDocument bigPage(int items)
{
    LayoutDocument d;
    d.VersionText = QStringLiteral("14.00");
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    d.LayoutAreaHeight = 600;
    for (int i = 0; i < items; ++i) {
        LayoutItem it;
        it.text = QString(QChar(0x4E00 + i % 2000));
        it.fontName = QStringLiteral("ＭＳ 明朝");
        it.x = 20 + (i % 100) * 42;
        it.y = (i / 100 % 100) * 59;
        it.w = it.h = 40;
        it.ownerTable = -1;
        it.setLineCountSpec(RecVariant::fromString(QStringLiteral("自動")));
        it.setSizeSpec(RecVariant::fromString(QStringLiteral("自動")));
        d.Items.append(it);
    }
    return d;
}

QString wording(int chars)
{
    const QString text = QStringLiteral(
        "株式会社ラミドクは、看板や名札、表札の文字を美しく組みます。「縦書き」も（横書き）も自由自在です。");
    QString w;
    while (w.size() < chars)
        w += text;
    w.truncate(chars);
    for (int i = 200; i < w.size(); i += 202)
        w.insert(i, QStringLiteral("\r\n"));
    return w;
}

QString benchFile(const char* name)
{
    return QDir::temp().filePath(QStringLiteral("ramidoku_fresh_%1").arg(QLatin1String(name)));
}

double since(Clock::time_point t0) { return std::chrono::duration<double, std::micro>(Clock::now() - t0).count(); }

// Pages the process touched for the first time: what makes a first step slow on
// a machine where that is dear, whatever the time on this one.
long pageFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

// The faults of the step being timed.
long stepFaults = 0;
struct FaultCount {
    long start = pageFaults();
    ~FaultCount() { stepFaults = pageFaults() - start; }
};

// ---- the cases, each run once in its own process ----

double saveSmallPage()
{
    const LayoutDocument d = bigPage(100);
    const FaultCount faults;
    const auto t0 = Clock::now();
    scanDocument(d);
    writeDocumentFile(benchFile("small.zed"), d);
    return since(t0);
}

double firstLoad()
{
    const FaultCount faults;
    const auto t0 = Clock::now();
    const LayoutDocument d = readDocumentFile(benchFile("big.zed"));
    const double us = since(t0);
    return d.Items.size() == 10000 ? us : -1;
}

double automaticFit()
{
    bench::QuietPrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    TextSettings settings;
    settings.lineSpacingText = QStringLiteral("20");
    ViewState view;
    view.PaneHeightPx = 640;
    view.PaneAvailHeight = 640;
    DocumentSession s(prompter, pane, host);
    s.doc.PaperWidthMm = 210;
    s.doc.PaperHeightMm = 297;
    BlockLayout layout(s, settings, view);
    QString w = wording(2000), align = QStringLiteral("Left");
    const FaultCount faults;
    const auto t0 = Clock::now();
    layout.Bunsyou_Layout(w, {100, 100, 4400, 6300}, false, -1, align, 0, 2);
    return since(t0);
}

// The mean of the first ten edit steps (change an item, record the undo step).
double firstEditSteps()
{
    bench::QuietPrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s(prompter, pane, host);
    s.doc = bigPage(5000);
    const FaultCount faults;
    const auto t0 = Clock::now();
    for (int i = 0; i < 10; ++i) {
        s.doc.Items[i * 97].x += 1;
        s.SaveOp();
    }
    return since(t0) / 10;
}

// ---- the parent side ----

// Runs argv to its end; returns the wall time in microseconds, and what the
// child printed in `output`.
// The last child's pages first touched.
long childFaults = 0;

double run(const std::vector<std::string>& args, std::string* output = nullptr)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    // Progress lines (a batch run's) are not the benchmark's output.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0)
        out.append(buf, size_t(n));
    close(pipeFd[0]);
    int status = 0;
    if (rc == 0) {
        rusage u{};
        wait4(pid, &status, 0, &u);
        childFaults = u.ru_minflt + u.ru_majflt;
    }
    const double us = since(t0);
    if (output)
        *output = out;
    return rc == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? us : -1;
}

void prepareFiles()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    writeDocumentFile(benchFile("big.zed"), bigPage(10000));
    LayoutDocument empty;
    empty.VersionText = QStringLiteral("14.00");
    empty.PaperWidthMm = 210;
    empty.PaperHeightMm = 297;
    writeDocumentFile(benchFile("empty.zed"), empty);
    // The 2,000 characters of the automatic fit, for the export.
    bench::QuietPrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    TextSettings settings;
    settings.lineSpacingText = QStringLiteral("20");
    ViewState view;
    view.PaneHeightPx = 600;
    view.PaneAvailHeight = 600;
    DocumentSession s(prompter, pane, host);
    s.doc.PaperWidthMm = 210;
    s.doc.PaperHeightMm = 297;
    s.doc.LayoutAreaHeight = 600;
    BlockLayout layout(s, settings, view);
    QString w = wording(2000), align = QStringLiteral("Left");
    layout.Bunsyou_Layout(w, {100, 100, 4000, 5800}, false, -1, align, 0, 2);
    s.Reset_MojiSel();
    writeDocumentFile(benchFile("chars2000.zed"), s.doc);
}

// A step timed inside a fresh process. A fixed number of processes: a fast step
// would otherwise make the library start thousands of them.
void inFreshProcess(benchmark::State& state, const char* name)
{
    prepareFiles();
    for (auto _ : state) {
        std::string out;
        if (run({self, "--case", name}, &out) < 0) {
            state.SkipWithError("the case failed");
            break;
        }
        double us = 0;
        long faults = 0;
        std::sscanf(out.c_str(), "%lf %ld", &us, &faults);
        state.SetIterationTime(us / 1e6);
        state.counters["page_faults"] = double(faults);
    }
}

// A whole process, start to exit.
void wholeProcess(benchmark::State& state, const std::vector<std::string>& args)
{
    prepareFiles();
    for (auto _ : state) {
        const double us = run(args);
        if (us < 0) {
            state.SkipWithError("the process failed");
            break;
        }
        state.SetIterationTime(us / 1e6);
        state.counters["page_faults"] = double(childFaults);
    }
}

// What one page first touched costs on this machine: fresh anonymous memory
// written a byte a page, the time divided by the pages.
void BM_PageFaultCost(benchmark::State& state)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t pages = 16384;
    for (auto _ : state) {
        void* m = mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) {
            state.SkipWithError("no memory");
            break;
        }
        const long before = pageFaults();
        const auto t0 = Clock::now();
        for (size_t i = 0; i < pages; ++i)
            static_cast<volatile char*>(m)[i * page] = 1;
        const double us = since(t0);
        const long faults = pageFaults() - before;
        munmap(m, pages * page);
        state.SetIterationTime(us / 1e6);
        state.counters["us_per_fault"] = faults > 0 ? us / double(faults) : 0;
    }
}

// A command file of `tags` guests for the staged templates.
std::string batchCommands(int tags)
{
    const QString path = benchFile(tags >= 10000 ? "tags10000.txt" : "tags1000.txt");
    if (!QFile::exists(path)) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        for (int i = 1; i <= tags; ++i)
            f.write(QStringLiteral("G-%1#1$%2\r\n|1|株式会社ラミドク第%1営業部\r\n|2|山田　太郎%1\r\n|E|\r\n")
                        .arg(i)
                        .arg(i % 2 ? QStringLiteral("名札横") : QStringLiteral("名札縦"))
                        .toUtf8());
    }
    return path.toStdString();
}

void BM_FirstSave100Items(benchmark::State& s) { inFreshProcess(s, "save100"); }
void BM_FirstLoad10000Items(benchmark::State& s) { inFreshProcess(s, "load10000"); }
void BM_FirstAutomaticFit2000Chars(benchmark::State& s) { inFreshProcess(s, "fit2000"); }
void BM_FirstTenEditSteps5000Items(benchmark::State& s) { inFreshProcess(s, "edit5000"); }
void BM_CopyBigFileProcess(benchmark::State& s)
{
    wholeProcess(s, {"/bin/cp", benchFile("big.zed").toStdString(), benchFile("big_copy.zed").toStdString()});
}
void BM_ExportPdf2000CharsProcess(benchmark::State& s)
{
    wholeProcess(s, {RAMIDOKU_CLI, "export", benchFile("chars2000.zed").toStdString(), "--pdf",
                     benchFile("chars2000.pdf").toStdString()});
}
void BM_InfoEmptyPageProcess(benchmark::State& s)
{
    wholeProcess(s, {RAMIDOKU_CLI, "info", benchFile("empty.zed").toStdString()});
}
void BM_BatchTagsPdfProcess(benchmark::State& s)
{
    const int tags = int(s.range(0));
    wholeProcess(s, {RAMIDOKU_CLI, "batch", batchCommands(tags), "--pdf", benchFile("tags.pdf").toStdString()});
    s.counters["pdf_MB"] = double(QFileInfo(benchFile("tags.pdf")).size()) / 1e6;
    s.counters["tags"] = tags;
}
void BM_StockProcess(benchmark::State& s) { wholeProcess(s, {RAMIDOKU_CLI, "stock"}); }
BENCHMARK(BM_StockProcess)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageFaultCost)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InfoEmptyPageProcess)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchTagsPdfProcess)->Arg(1000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchTagsPdfProcess)->Arg(10000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSave100Items)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLoad10000Items)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyBigFileProcess)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstAutomaticFit2000Chars)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstTenEditSteps5000Items)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPdf2000CharsProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The cases' files, left in the temporary folder for a look at one command.
    if (argc == 2 && std::strcmp(argv[1], "--prepare") == 0) {
        prepareFiles();
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) {
        const std::string name = argv[2];
        double us = -1;
        if (name == "save100")
            us = saveSmallPage();
        else if (name == "load10000")
            us = firstLoad();
        else if (name == "fit2000")
            us = automaticFit();
        else if (name == "edit5000")
            us = firstEditSteps();
        std::printf("%.1f %ld\n", us, stepFaults);
        return us < 0 ? 1 : 0;
    }
    char exe[4096];
    const ssize_t len = readlink("/proc/self/exe", exe, sizeof exe - 1);
    self = len > 0 ? std::string(exe, size_t(len)) : std::string(argv[0]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const char* f : {"small.zed", "big.zed", "big_copy.zed", "chars2000.zed", "chars2000.pdf", "empty.zed",
                          "tags1000.txt", "tags10000.txt", "tags.pdf"})
        QFile::remove(benchFile(f));
    return 0;
}
