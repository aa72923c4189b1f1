// ramidoku-monkey: the real main window used at random, offscreen, for a given
// time, every action logged before it is done; or a log replayed action for
// action. Ends with one line: what was done and whether anything was found.
//
//   ramidoku-monkey --work DIR --mkdata PATH --log LOG [--seconds N] [--seed N] [--findings DIR] [--coverage FILE]
//   ramidoku-monkey --work DIR --mkdata PATH --replay LOG [--findings DIR]
//
// The run keeps everything under --work: the program folder, the home and
// temporary folders, the files a person picks and where they save. Exit status
// 0 with no finding, 1 with one (its report in --findings), 4 when an action
// hung, 2 for a wrong command line.
#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/name_tag_samples.h"
#include "monkey_clock.h"
#include "monkey_driver.h"
#include "monkey_world.h"
#include "ui/dialogs/frm_file_path.h"
#include "ui/main_window/frm_zel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QTextStream>
#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace monkey;

namespace {

void writeText(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// The files a person picks: pictures in each format the program reads, a
// table, a guest list, a command file, a document, and something that is none.
QStringList makeFiles(const QString& folder)
{
    QDir().mkpath(folder);
    QStringList files;
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(QColor(200, 220, 240));
    {
        QPainter p(&photo);
        p.setBrush(QColor(180, 40, 40));
        p.drawEllipse(100, 80, 300, 300);
        p.fillRect(420, 60, 160, 360, QColor(40, 120, 40));
    }
    for (const char* ext : {"jpg", "png", "bmp", "gif"}) {
        const QString path = folder + QStringLiteral("/写真.") + QLatin1String(ext);
        photo.save(path);
        files.append(path);
    }
    QImage mono = photo.convertToFormat(QImage::Format_Mono);
    mono.save(folder + QStringLiteral("/白黒.bmp"));
    files.append(folder + QStringLiteral("/白黒.bmp"));
    writeText(folder + QStringLiteral("/表.csv"), "品名,数量,単価\n名札,100,50\n看板,2,12000\n封筒,500,8\n");
    files.append(folder + QStringLiteral("/表.csv"));
    writeText(folder + QStringLiteral("/名簿.csv"),
              QStringLiteral("会社,氏名,受付番号\n株式会社ラミドク,山田太郎,R-0001\n東西印刷工業,佐藤花子,R-0002\n")
                  .toUtf8());
    files.append(folder + QStringLiteral("/名簿.csv"));
    writeText(folder + QStringLiteral("/Vevizu.txt"), ramidoku::sampleBatchCommandFile());
    files.append(folder + QStringLiteral("/Vevizu.txt"));
    const ramidoku::LayoutDocument tag = ramidoku::nameTagSamples().first().doc;
    writeText(folder + QStringLiteral("/名札.zed"), ramidoku::encodeDocument(tag).bytes);
    files.append(folder + QStringLiteral("/名札.zed"));
    writeText(folder + QStringLiteral("/壊れた.jpg"), "not a picture at all");
    files.append(folder + QStringLiteral("/壊れた.jpg"));
    return files;
}

QString thousands(int n) { return QLocale(QLocale::English).toString(n); }

} // namespace

int main(int argc, char** argv)
{
    // Everything the run touches is under its own folder; set before Qt reads it.
    QString work;
    // Paths given on the command line are the caller's, from the caller's folder.
    QList<QByteArray> absoluteArgs;
    for (int i = 0; i < argc; ++i) {
        QByteArray a(argv[i]);
        static const QList<QByteArray> paths{"--work", "--mkdata", "--log", "--replay", "--findings", "--coverage"};
        if (i > 0 && paths.contains(QByteArray(argv[i - 1])))
            a = QFileInfo(QString::fromLocal8Bit(a)).absoluteFilePath().toLocal8Bit();
        if (i > 0 && QByteArray(argv[i - 1]) == "--work")
            work = QString::fromLocal8Bit(a);
        absoluteArgs.append(a);
    }
    std::vector<char*> args;
    for (QByteArray& a : absoluteArgs)
        args.push_back(a.data());
    argv = args.data();
    if (work.isEmpty()) {
        std::fprintf(stderr, "ramidoku-monkey: --work DIR is needed\n");
        return 2;
    }
    work = QDir(work).absolutePath();
    Folders folders{work,
                    work + QStringLiteral("/program"),
                    work + QStringLiteral("/home"),
                    work + QStringLiteral("/tmp"),
                    work + QStringLiteral("/files"),
                    work + QStringLiteral("/out")};
    for (const QString& d : {folders.userData, folders.temp, folders.out, work + QStringLiteral("/cwd")})
        QDir().mkpath(d);
    qputenv("HOME", folders.userData.toLocal8Bit());
    qputenv("XDG_DATA_HOME", (folders.userData + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folders.userData + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (folders.userData + QStringLiteral("/.cache")).toLocal8Bit());
    const QString runtime = folders.userData + QStringLiteral("/.runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("TMPDIR", folders.temp.toLocal8Bit());
    // No print service (only the PDF printer), no paint program, a port that is a file.
    qputenv("CUPS_SERVER", (folders.temp + QStringLiteral("/no-cups.sock")).toLocal8Bit());
    qputenv("RAMIDOKU_PAINT", "/nonexistent/paint");
    qputenv("RAMIDOKU_PARALLEL_PORT", (folders.out + QStringLiteral("/lp0")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // No desktop browser: the user guide opens in the program's own window.
    const QString bin = work + QStringLiteral("/bin");
    QDir().mkpath(bin);
    {
        QFile opener(bin + QStringLiteral("/xdg-open"));
        if (opener.open(QIODevice::WriteOnly))
            opener.write("#!/bin/sh\nexit 3\n");
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    qputenv("PATH", (bin + u':' + qEnvironmentVariable("PATH")).toLocal8Bit());
    ::chdir((work + QStringLiteral("/cwd")).toLocal8Bit().constData());

    startVirtualClock();
    QApplication app(argc, argv);
    // The program's end is a restart here, not the end of the run.
    QApplication::setQuitOnLastWindowClosed(false);
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("work"), QStringLiteral("the run's folder"), QStringLiteral("DIR")},
         {QStringLiteral("mkdata"), QStringLiteral("ramidoku-mkdata"), QStringLiteral("PATH")},
         {QStringLiteral("log"), QStringLiteral("the log to write"), QStringLiteral("LOG")},
         {QStringLiteral("replay"), QStringLiteral("the log to replay"), QStringLiteral("LOG")},
         {QStringLiteral("seconds"), QStringLiteral("how long"), QStringLiteral("N"), QStringLiteral("300")},
         {QStringLiteral("seed"), QStringLiteral("the seed"), QStringLiteral("N")},
         {QStringLiteral("findings"), QStringLiteral("where findings go"), QStringLiteral("DIR")},
         {QStringLiteral("coverage"), QStringLiteral("the coverage list to write"), QStringLiteral("FILE")},
         {QStringLiteral("actions"), QStringLiteral("stop after N actions"), QStringLiteral("N")},
         {QStringLiteral("lenient"), QStringLiteral("a replay of a finding mended since")}});
    parser.process(app);
    QTextStream out(stdout);
    const bool replay = parser.isSet(QStringLiteral("replay"));
    if (!parser.isSet(QStringLiteral("mkdata")) || replay == parser.isSet(QStringLiteral("log"))) {
        std::fprintf(stderr, "ramidoku-monkey: --mkdata and one of --log and --replay are needed\n");
        return 2;
    }
    const uint32_t seed = parser.isSet(QStringLiteral("seed")) ? parser.value(QStringLiteral("seed")).toUInt()
                                                               : uint32_t(QDateTime::currentMSecsSinceEpoch() % 100000);
    World world(seed);
    const uint32_t& shownSeed = world.seed;
    world.lenient = parser.isSet(QStringLiteral("lenient"));
    world.maxActions = parser.value(QStringLiteral("actions")).toInt();
    world.folders = folders;
    if (QProcess::execute(parser.value(QStringLiteral("mkdata")), {folders.program}) != 0) {
        std::fprintf(stderr, "ramidoku-monkey: the program folder could not be staged\n");
        return 2;
    }
    world.files = makeFiles(folders.files);
    const QString logPath = replay ? parser.value(QStringLiteral("replay")) : parser.value(QStringLiteral("log"));
    if (replay) {
        world.replaying = true;
        if (!world.replay.open(logPath)) {
            std::fprintf(stderr, "ramidoku-monkey: cannot read %s\n", qPrintable(logPath));
            return 2;
        }
    } else {
        if (!world.log.open(logPath)) {
            std::fprintf(stderr, "ramidoku-monkey: cannot write %s\n", qPrintable(logPath));
            return 2;
        }
        world.log.write(QStringLiteral("# ramidoku-monkey seed %1").arg(seed));
    }
    if (replay) {
        // The seed the log was made with, for the last line.
        QFile f(logPath);
        if (f.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> first = f.readLine().trimmed().split(' ');
            if (first.size() == 4 && first.at(1) == "ramidoku-monkey")
                world.seed = first.at(3).toUInt();
        }
    }
    out << (replay ? QStringLiteral("replaying %1").arg(logPath) : QStringLiteral("seed %1").arg(seed)) << Qt::endl;

    const ramidoku::ProgramFolders programFolders(folders.program);
    const auto makeWindow = [programFolders](ramidoku::Prompter& prompter) {
        auto w = std::make_unique<ramidoku::FrmZel>(programFolders, ramidoku::StartupState::fromCommandLine(QString()),
                                                    &prompter);
        // The document library as the person uses it, not a file chooser.
        w->session().libraryDialog
            = std::make_unique<ramidoku::FrmFilePathLibrary>(prompter, programFolders.documentFolder(), w.get());
        w->show();
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w.get(), &activate);
        return w;
    };
    Driver driver(world, makeWindow, parser.value(QStringLiteral("seconds")).toInt());

    const QString findings = parser.value(QStringLiteral("findings"));
    const auto report = [&](const QString& finding) {
        if (findings.isEmpty())
            return QString();
        const QString dir = findings + QStringLiteral("/seed%1-%2").arg(seed).arg(QDateTime::currentSecsSinceEpoch());
        QDir().mkpath(dir);
        writeText(dir + QStringLiteral("/report.txt"), (finding + u'\n').toUtf8());
        QFile::copy(logPath, dir + QStringLiteral("/actions.log"));
        return dir;
    };

    // The watchdog: an action that takes over ten seconds is a hang.
    std::atomic<bool> stop{false};
    std::thread watchdog([&] {
        while (!stop.load()) {
            ::usleep(250 * 1000);
            if (driver.sinceLastBeat() > 10000) {
                const QString finding
                    = QStringLiteral("hang: the action \"%1\" took over 10 s").arg(driver.currentAction());
                const QString dir = report(finding);
                std::fprintf(stdout, "%s actions, seed %u, finding: %s; log %s%s\n",
                             qPrintable(thousands(world.actions)), seed, qPrintable(finding), qPrintable(logPath),
                             dir.isEmpty() ? "" : qPrintable(QStringLiteral(", report ") + dir));
                std::fflush(stdout);
                ::_exit(4);
            }
        }
    });
    const DriverResult result = driver.run();
    stop = true;
    watchdog.join();

    if (parser.isSet(QStringLiteral("coverage"))) {
        QFile f(parser.value(QStringLiteral("coverage")));
        if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
            QTextStream c(&f);
            c << "# menu entries: " << world.menuEntriesReached.size() << " of " << world.menuEntries.size()
              << " reached\n";
            for (auto it = world.menuEntries.constBegin(); it != world.menuEntries.constEnd(); ++it)
                c << "menu\t" << it.key() << '\t' << it.value() << '\t' << world.menuEntriesReached.value(it.key())
                  << '\n';
            c << "# windows and dialogs: " << world.windowsReached.size() << " reached\n";
            for (auto it = world.windowsReached.constBegin(); it != world.windowsReached.constEnd(); ++it)
                c << "window\t" << it.key() << '\t' << it.value() << '\n';
        }
    }
    const QString counts = QStringLiteral("%1 actions in %2 s, seed %3")
                               .arg(thousands(result.actions))
                               .arg(qRound(result.seconds))
                               .arg(shownSeed);
    if (result.finding.isEmpty()) {
        out << counts << ", no findings";
        if (world.passedOver > 0)
            out << " (" << world.passedOver << " lines of the log passed over)";
        out << Qt::endl;
        // A clean end tears everything down, so the leak checker sees what was left.
        return 0;
    }
    const QString dir = report(result.finding);
    out << counts << ", finding: " << result.finding << "; log " << logPath
        << (dir.isEmpty() ? QString() : QStringLiteral(", report ") + dir) << Qt::endl;
    // The window may be in any state after a finding: leave without tearing it down.
    ::_exit(1);
}
