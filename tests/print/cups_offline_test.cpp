// The CUPS code that needs no print server: this user's choices file, and a
// queue's driver filters run the way the server would.
#include "document/layout_document.h"
#include "platform/cups/cups_ppd.h"
#include "platform/cups/user_queue_options.h"
#include "print/print_job.h"
#include "support/fake_prompter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace ramidoku;
using ramidoku::testing::FakePrompter;

// This user's choices file: only the queue's own line changes.
TEST(UserQueueOptions, OnlyTheQueuesLineChanges)
{
    struct Case {
        const char* name;
        QByteArray before;
        JobOptions changes;
        QStringList dropped;
        QByteArray after;
    };
    // Each case edits the line of queue Q. An option already there changes in place, and a new one
    // goes to the end of the line. A missing line is appended after the others, and the result
    // ends with a newline even where the input did not. Names must match whole: neither Q-2 nor
    // the instance Q/draft is taken for Q, and the quoted value "a b" comes through untouched.
    const QList<Case> cases{
        {"a new file", "", {{"PageSize", "A4"}}, {}, "Dest Q PageSize=A4\n"},
        {"the default stays the default",
         "Default Q copies=2\nDest R media=A5\n",
         {{"copies", "3"}},
         {},
         "Default Q copies=3\nDest R media=A5\n"},
        {"an instance is another line",
         "Dest Q/draft copies=1\n",
         {{"copies", "2"}},
         {},
         "Dest Q/draft copies=1\nDest Q copies=2\n"},
        {"a dropped option goes",
         "Dest Q media=A5 PageRegion=A5 copies=2\n",
         {{"PageSize", "A4"}},
         {"media", "PageRegion"},
         "Dest Q copies=2 PageSize=A4\n"},
        {"comments and other queues are kept",
         "# mine\nDest Q-2 x=\"a b\"\nDest Q y=1",
         {{"y", "2"}},
         {},
         "# mine\nDest Q-2 x=\"a b\"\nDest Q y=2\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withQueueOptions(c.before, QStringLiteral("Q"), c.changes, c.dropped), c.after) << c.name;
    // What the driver says otherwise than the settings goes too.
    const auto dropGray = [](const JobOptions& after) {
        // The callback is given the options as they stand after the change and returns the names
        // to remove. Here ColorModel=Gray is still among them once copies=1 is added, so it is
        // named and only copies=1 is left. The fixed list of dropped names is empty, so the
        // removal is the callback's doing.
        QStringList names;
        for (const auto& o : after)
            if (o.first == QStringLiteral("ColorModel") && o.second == QStringLiteral("Gray"))
                names << o.first;
        return names;
    };
    EXPECT_EQ(withQueueOptions("Dest Q ColorModel=Gray\n", QStringLiteral("Q"),
                               {{QStringLiteral("copies"), QStringLiteral("1")}}, {}, dropGray),
              QByteArray("Dest Q copies=1\n"));
}

namespace {

// Whether process `pid` still runs (a zombie waiting for its reaper does not).
bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // If the process ends between opening and reading, nothing is read, no bracket is found, and
    // it counts as not running.
    const QByteArray line = stat.readAll();
    // The state letter follows the command name, which is in brackets and may itself hold spaces
    // or brackets, hence the search from the end. In "1234 (sleep) S 1" the last bracket is at 11
    // and the letter at 13.
    const qsizetype end = line.lastIndexOf(')');
    return end > 0 && line.mid(end + 2, 1) != "Z";
}

} // namespace

// A driver that hangs is ended with everything it started, not left behind
// re-parented to init once the print gave up on it.
TEST(CupsDriverFilters, AHungDriverIsEndedWithItsChildren)
{
    if (cupsFilterProgram().isEmpty())
        GTEST_SKIP() << "cupsfilter is not installed";
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("child.pid"));
    const QString filter = dir.filePath(QStringLiteral("hang.sh"));
    {
        // The inner block closes the file before the script is run: its text is then on disk, and
        // Linux refuses to execute a file still open for writing.
        QFile f(filter);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script starts a long sleep in the background, writes that child's process id to the
        // file and waits for it. Both the shell and its child therefore outlast the time limit
        // given below.
        f.write(QStringLiteral("#!/bin/sh\nsleep 300 &\necho $! > '%1'\nwait\n").arg(pidFile).toUtf8());
    }
    QFile::setPermissions(filter, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                      | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                      | QFileDevice::ExeOther);
    const QString ppd = dir.filePath(QStringLiteral("hang.ppd"));
    {
        QFile f(ppd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The cupsFilter2 line sends PDF input straight to the hanging script, whose path replaces
        // %1. The page of 595 by 842 points is A4.
        f.write(QStringLiteral("*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                               "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"HANG.PPD\"\n"
                               "*Manufacturer: \"Test\"\n*Product: \"(Hang)\"\n*ModelName: \"Hanging cutter\"\n"
                               "*ShortNickName: \"Hanging cutter\"\n*NickName: \"Hanging cutter\"\n"
                               "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
                               "*cupsVersion: 2.4\n*cupsFilter2: \"application/pdf application/vnd.cups-hang 0 %1\"\n"
                               "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n*PageSize A4: \"\"\n"
                               "*CloseUI: *PageSize\n*DefaultImageableArea: A4\n*ImageableArea A4: \"0 0 595 842\"\n"
                               "*DefaultPaperDimension: A4\n*PaperDimension A4: \"595 842\"\n")
                    .arg(filter)
                    .toUtf8());
    }
    LayoutDocument doc;
    doc.PaperWidthMm = 100;
    doc.PaperHeightMm = 100;
    FakePrompter prompter;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    // The filter run needs a real PDF as its input; it is made directly from a document, without a
    // queue.
    ASSERT_EQ(printToPdfFile(doc, QSize(100, 100), PrinterSetup(), pdf, nullptr, prompter).outcome,
              PrintOutcome::Printed);
    // The limit is 3000 ms, reported as 3 s. The exact text is compared, so a run that failed for
    // another reason does not pass as a hang.
    const QString why = runPpdFilters(ppd, pdf, dir.filePath(QStringLiteral("out.prn")), {}, 1, 3000);
    ASSERT_EQ(why, QStringLiteral("the driver did not finish within 3 s"));
    QFile f(pidFile);
    // The id file proves that the script got as far as starting its child; without it there would
    // be nothing to look for.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the filter never ran";
    const qint64 child = f.readAll().trimmed().toLongLong();
    // Text that is not a number converts to 0, which is stopped here before it is used as a
    // process id.
    ASSERT_GT(child, 0);
    QElapsedTimer clock;
    clock.start();
    // An ended process may take a moment to disappear, so it is polled every 50 ms for up to 5 s.
    // That is far less than the 300 s sleep, so the child cannot pass the test by finishing on its
    // own.
    while (running(child) && clock.elapsed() < 5000)
        QThread::msleep(50);
    EXPECT_FALSE(running(child)) << "the driver's child " << child << " is still running";
}
