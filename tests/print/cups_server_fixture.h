#pragma once
// The private CUPS server the CUPS tests share: started once for the process by
// cups_test_server.sh with one CUPS-PDF queue, every CUPS call of the process
// pointed at it, and the small waits and tools the tests need around it.
#include <QCoreApplication>
#include <cstdio>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cups/cups.h>
#include <gtest/gtest.h>

namespace cups_test {

using namespace ramidoku;

inline const QString kQueue = QStringLiteral("ramidoku-unit-%1").arg(QCoreApplication::applicationPid());

struct Server {
    QString dir;
    bool up = false;
    QString why;
};

inline Server& server()
{
    static Server s;
    return s;
}

// Runs the server script; what it says on its error output is passed on, and
// its reason for skipping ("SKIP: …") kept in `skipReason`.
inline int runServerScript(const QString& command, QString* skipReason = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    p.start(QStringLiteral("bash"), {QStringLiteral(CUPS_TEST_SERVER_SCRIPT), command, server().dir, kQueue});
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        return -1;
    }
    const QString said = QString::fromLocal8Bit(p.readAllStandardError());
    fputs(qPrintable(said), stderr);
    for (const QString& line : said.split(u'\n'))
        if (skipReason && line.startsWith(QStringLiteral("SKIP: ")))
            *skipReason = line.mid(6);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

class CupsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        server().dir = QDir::tempPath() + QStringLiteral("/ramidoku-cups-unit-")
                       + QString::number(QCoreApplication::applicationPid());
        QString skipped;
        const int status = runServerScript(QStringLiteral("start"), &skipped);
        server().up = status == 0;
        server().why = status == 77 ? QStringLiteral("no private cupsd here: ") + skipped
                                    : QStringLiteral("the private CUPS server failed (%1)").arg(status);
        // Every CUPS call of this process goes to the private server; root's
        // settings for each queue are kept in its own server root.
        qputenv("CUPS_SERVER", (server().dir + QStringLiteral("/cups.sock")).toLocal8Bit());
        qputenv("CUPS_SERVERROOT", (server().dir + QStringLiteral("/root")).toLocal8Bit());
        cupsSetServer(nullptr);
    }
    void TearDown() override { runServerScript(QStringLiteral("stop")); }
};

#define REQUIRE_SERVER()                                                                                               \
    do {                                                                                                               \
        if (!server().up) {                                                                                            \
            if (server().why.startsWith(QStringLiteral("no")))                                                         \
                GTEST_SKIP() << server().why.toStdString();                                                            \
            FAIL() << server().why.toStdString();                                                                      \
        }                                                                                                              \
    } while (0)

// Runs the cases; a run whose cases all skipped (no private server can run
// here) tells CTest it was skipped (exit 77) instead of passing.
inline int runCupsTests()
{
    const int failed = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (failed == 0 && run.test_to_run_count() > 0 && run.skipped_test_count() == run.test_to_run_count())
        return 77;
    return failed;
}

inline int activeJobs(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(n, jobs);
    return n;
}

// Waits (bounded) for the queue to finish and a PDF to land in the output folder.
inline QString waitForPdf(int previous)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        const QStringList pdfs = QDir(server().dir + QStringLiteral("/out"))
                                     .entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed);
        if (activeJobs(kQueue) == 0 && pdfs.size() > previous)
            return server().dir + QStringLiteral("/out/") + pdfs.last();
        QThread::msleep(200);
    }
    return QString();
}

inline int pdfCount()
{
    return QDir(server().dir + QStringLiteral("/out")).entryList({QStringLiteral("*.pdf")}).size();
}

// Runs one of the CUPS command-line tools (lpadmin, cupsdisable …) against the
// private server; its exit status, or -1 when it did not finish.
inline int cupsTool(const QString& program, const QStringList& args)
{
    QString path = program;
    for (const char* dir : {"/usr/sbin/", "/usr/bin/"})
        if (QFile::exists(QLatin1String(dir) + program))
            path = QLatin1String(dir) + program;
    QProcess p;
    p.start(path, args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace cups_test
