// Writing files whole or not at all.
#include "document/atomic_file.h"
#include "support/full_disk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// The text "<missing>" stands for a file that can't be opened, so a vanished file shows up in a
// comparison as something other than an empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

mode_t modeOf(const QString& path)
{
    // Zeroed first, since the result of stat is not checked: a path that can't be read then gives
    // mode 0, which matches none of the modes expected below.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // The mask drops the file type bits and keeps the nine permission bits, so a regular file with
    // st_mode 0100644 gives 0644.
    return st.st_mode & 0777;
}

// Sets the umask for a scope and puts the old one back in the destructor, which also runs when a
// failed ASSERT returns early. The umask belongs to the whole process, so a value left behind
// would change the modes of files made by later tests.
struct Umask {
    // umask sets the new value and returns the previous one in the same call, which is how old
    // gets filled.
    explicit Umask(mode_t m) : old(::umask(m)) {}
    ~Umask() { ::umask(old); }
    mode_t old;
};

// A good first save gives the file content to lose; the second save asks for 4000 bytes against
// the 100 given to FullDisk. It must report failure with a reason, keep the old bytes and leave a
// single name in the folder.
TEST(AtomicFile, AFullDiskLeavesTheOldFileAndNoWorkFile)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("doc.zed"));
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("old content")));
    QString error;
    {
        // Lives just for this block, so the reads and the folder listing below run after the guard
        // has gone.
        FullDisk full(100);
        EXPECT_FALSE(writeFileAtomically(path, QByteArray(4000, 'n'), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("old content"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.zed")});
}

// The file itself stays writable here; what is taken away is the right to make or rename entries
// in its folder, which replacing a file by a new one needs.
TEST(AtomicFile, AReadOnlyFolderLeavesTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("doc.zed"));
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("old")));
    // Read and execute still let the owner list the folder and reach the file; without write no
    // entry can be added, renamed or removed.
    QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // EXPECT rather than ASSERT, because a failure must not return before the next line gives the
    // permissions back.
    EXPECT_FALSE(writeFileAtomically(path, QByteArray("new")));
    // Write permission has to return before tmp is destroyed, or the temporary folder could not
    // delete the file inside it.
    QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readAll(path), QByteArray("old"));
}

// Three cases of the mode a written file ends up with: a new file takes 0666 less the umask, a
// replaced file keeps the mode it had, and a copy to a new name follows the umask and not the mode
// of its source.
TEST(AtomicFile, NewFilesTakeTheUmaskAndReplacedFilesKeepTheirMode)
{
    // Fixes the umask so the expected numbers don't depend on who runs the tests: 0666 with the
    // bits of 022 cleared is 0644.
    Umask mask(022);
    QTemporaryDir tmp;
    const QString fresh = tmp.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(writeFileAtomically(fresh, QByteArray("%PDF")));
    EXPECT_EQ(modeOf(fresh), mode_t(0644));

    const QString kept = tmp.filePath(QStringLiteral("private.zed"));
    ASSERT_TRUE(writeFileAtomically(kept, QByteArray("a")));
    ::chmod(QFile::encodeName(kept).constData(), 0640);
    ASSERT_TRUE(writeFileAtomically(kept, QByteArray("b")));
    // 0640 differs from the 0644 a new file would get, so this fails if the replacement were made
    // with the default mode.
    EXPECT_EQ(modeOf(kept), mode_t(0640));

    const QString source = tmp.filePath(QStringLiteral("work.pdf"));
    ASSERT_TRUE(writeFileAtomically(source, QByteArray("%PDF-1.4")));
    ::chmod(QFile::encodeName(source).constData(), 0600); // a private work file
    const QString copy = tmp.filePath(QStringLiteral("copy.pdf"));
    ASSERT_TRUE(copyFileAtomically(source, copy));
    EXPECT_EQ(readAll(copy), QByteArray("%PDF-1.4"));
    EXPECT_EQ(modeOf(copy), mode_t(0644));
}

// The producer writes part of its output to the device it is handed and then returns false. That
// return value alone must stop the replacement, although the write itself went through.
TEST(AtomicFile, AFailingProducerLeavesTheOldFile)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("page.png"));
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("old")));
    EXPECT_FALSE(writeFileAtomically(path, [](QIODevice& d) {
        d.write("half");
        return false;
    }));
    EXPECT_EQ(readAll(path), QByteArray("old"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 1);
}

// Each refused copy must leave the target as it was, so the old content is checked once after all
// three: a source over the limit, a folder and a missing file.
TEST(AtomicFile, CopiesRefuseWhatIsNotAPlainFileOrTooLarge)
{
    QTemporaryDir tmp;
    const QString big = tmp.filePath(QStringLiteral("big"));
    ASSERT_TRUE(writeFileAtomically(big, QByteArray(1000, 'x')));
    const QString target = tmp.filePath(QStringLiteral("target"));
    ASSERT_TRUE(writeFileAtomically(target, QByteArray("old")));
    // The last argument is the largest size accepted, and it is inclusive: 1000 bytes fail against
    // 999 here and pass against 1000 below.
    EXPECT_FALSE(copyFileAtomically(big, target, nullptr, 999));
    EXPECT_FALSE(copyFileAtomically(tmp.path(), target));
    EXPECT_FALSE(copyFileAtomically(tmp.filePath(QStringLiteral("missing")), target));
    EXPECT_EQ(readAll(target), QByteArray("old"));
    EXPECT_TRUE(copyFileAtomically(big, target, nullptr, 1000));
    EXPECT_EQ(readAll(target).size(), 1000);
}

TEST(AtomicFile, InterruptedSaveNames)
{
    struct Case {
        const char* name;
        bool interrupted;
    };
    for (const Case c : {Case{"山田.zed.~ramidoku-a1B2c3", true}, Case{"LAST_FILE.~ramidoku-000000", true},
                         Case{"山田.zed.a1B2c3", false}, Case{"名刺.zed.backup", false},
                         Case{"notes.txt.old123", false}, Case{"photo.jpeg.edited", false},
                         Case{"logo.png.bitmap", false}, Case{"山田.zed", false}, Case{"山田.zed.~ramidoku-abc", false},
                         Case{"山田.zed.~ramidoku-a1B2c3d", false}, Case{".~ramidoku-a1B2c3", false}})
        EXPECT_EQ(isInterruptedSaveName(QString::fromUtf8(c.name)), c.interrupted) << c.name;
}

// Looks at the folder between open and commit, when the content sits under the work name and the
// final name does not exist yet. After commit the final name is the one entry left.
TEST(AtomicFile, TheWorkFileCarriesTheMarkerAndIsLockedWhileWritten)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("doc.zed"));
    AtomicFile file(path);
    ASSERT_TRUE(file.open());
    file.write("half");
    // Hidden is asked for as well, so a work file with a leading dot would be counted too.
    const QStringList names = QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden);
    // Has to be an ASSERT, because names.first() below needs a non-empty list.
    ASSERT_EQ(names.size(), 1);
    EXPECT_TRUE(isInterruptedSaveName(names.first())) << names.first().toStdString();
    // Another process's sweep passes over it while it is written.
    EXPECT_FALSE(removeUnusedWorkFile(tmp.filePath(names.first())));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(readAll(path), QByteArray("half"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.zed")});
}

// A device must be opened and written in place: putting a new file over its name would turn
// /dev/null into a regular file for the whole system. The type is therefore checked after the
// write that succeeds and after the one that fails.
TEST(AtomicFile, ADeviceIsWrittenThroughAndNeverReplaced)
{
    // /dev/null takes everything and stays a device.
    ASSERT_TRUE(writeFileAtomically(QStringLiteral("/dev/null"), QByteArray("%PDF-1.4")));
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // /dev/full takes nothing: the write fails and says why.
    QString error;
    EXPECT_FALSE(writeFileAtomically(QStringLiteral("/dev/full"), QByteArray(100, 'x'), &error));
    EXPECT_FALSE(error.isEmpty());
    // The same st is filled again, now for /dev/full; the ASSERT keeps the type check from reading
    // the result left by /dev/null.
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// As with a device, the bytes go through the pipe itself. The pipe must still be a pipe
// afterwards, with no work file beside it.
TEST(AtomicFile, AFifoIsWrittenThroughAndStaysAFifo)
{
    QTemporaryDir tmp;
    const QString fifo = tmp.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    // Opening a fifo for reading waits until someone opens it for writing, and the other way
    // round, so the two ends need separate threads.
    std::thread reader([&] {
        QFile in(fifo);
        if (in.open(QIODevice::ReadOnly))
            received = in.readAll();
    });
    // EXPECT and not ASSERT: returning here would destroy a thread that has not been joined, which
    // ends the whole test program.
    EXPECT_TRUE(writeFileAtomically(fifo, QByteArray("through the pipe")));
    // The join comes before received is read, because the other thread writes it without a lock.
    // The reader finishes once the writing end is closed and readAll sees the end of the data.
    reader.join();
    EXPECT_EQ(received, QByteArray("through the pipe"));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // System makes QDir list fifos too, so the pipe itself accounts for the one entry expected.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 1);
}

// Neither a socket nor a folder can take the content in place, and neither may be replaced by a
// file, so both writes fail and both entries keep their type.
TEST(AtomicFile, ASocketOrAFolderIsRefusedAndStays)
{
    QTemporaryDir tmp;
    const QString socketPath = tmp.filePath(QStringLiteral("sock"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; addr was zeroed above, so the path stays
    // terminated.
    std::strncpy(addr.sun_path, QFile::encodeName(socketPath).constData(), sizeof addr.sun_path - 1);
    // Binding is what makes the socket's entry in the folder. The entry outlasts the descriptor
    // and goes with the temporary folder.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    QString error;
    EXPECT_FALSE(writeFileAtomically(socketPath, QByteArray("x"), &error));
    EXPECT_EQ(error, QStringLiteral("not a regular file"));
    struct stat st {};
    // lstat looks at the entry itself without following a link, so a replacement of any kind would
    // show.
    ASSERT_EQ(::lstat(QFile::encodeName(socketPath).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    ::close(fd);
    EXPECT_FALSE(writeFileAtomically(tmp.path(), QByteArray("x"), &error));
    EXPECT_TRUE(QFileInfo(tmp.path()).isDir());
}

// The new content must land in the file the link points to. Replacing the name that was asked for
// would leave a regular file at link.pdf and the old content in real.pdf.
TEST(AtomicFile, ALinkIsFollowedAndStaysALink)
{
    QTemporaryDir tmp;
    const QString real = tmp.filePath(QStringLiteral("real.pdf"));
    const QString link = tmp.filePath(QStringLiteral("link.pdf"));
    ASSERT_TRUE(writeFileAtomically(real, QByteArray("old")));
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(writeFileAtomically(link, QByteArray("new")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(real), QByteArray("new"));
}

// A link to a file not there yet makes that file, by a relative link or a
// chain of links, and stays a link; a loop is refused and nothing is written.
TEST(AtomicFile, ADanglingLinkMakesItsTargetAndALoopIsRefused)
{
    QTemporaryDir tmp;
    QDir().mkpath(tmp.filePath(QStringLiteral("out")));
    // The link text is relative, so it is resolved from the folder holding the link and not from
    // the working directory of the test.
    ASSERT_EQ(::symlink("out/tags.pdf", QFile::encodeName(tmp.filePath(QStringLiteral("first.pdf"))).constData()), 0);
    // Makes two steps to the same target: chain.pdf leads to first.pdf, which leads to
    // out/tags.pdf.
    ASSERT_TRUE(QFile::link(tmp.filePath(QStringLiteral("first.pdf")), tmp.filePath(QStringLiteral("chain.pdf"))));
    for (const QString& name : {QStringLiteral("first.pdf"), QStringLiteral("chain.pdf")}) {
        QString why;
        ASSERT_TRUE(writeFileAtomically(tmp.filePath(name), name.toUtf8(), &why)) << why.toStdString();
        EXPECT_TRUE(QFileInfo(tmp.filePath(name)).isSymLink()) << name.toStdString();
        // Each pass writes its own link name as the content, so a file left by the other pass
        // could not satisfy this.
        EXPECT_EQ(readAll(tmp.filePath(QStringLiteral("out/tags.pdf"))), name.toUtf8());
        // Removed so that the second pass also starts with a link whose target is missing.
        QFile::remove(tmp.filePath(QStringLiteral("out/tags.pdf")));
    }
    // a.pdf and b.pdf point at each other, so following them never reaches a file.
    ASSERT_TRUE(QFile::link(tmp.filePath(QStringLiteral("b.pdf")), tmp.filePath(QStringLiteral("a.pdf"))));
    ASSERT_TRUE(QFile::link(tmp.filePath(QStringLiteral("a.pdf")), tmp.filePath(QStringLiteral("b.pdf"))));
    QString why;
    EXPECT_FALSE(writeFileAtomically(tmp.filePath(QStringLiteral("a.pdf")), QByteArray("x"), &why));
    EXPECT_EQ(why, QString::fromLocal8Bit(std::strerror(ELOOP)));
    EXPECT_TRUE(QFileInfo(tmp.filePath(QStringLiteral("a.pdf"))).isSymLink());
    // Searches the folder of the links for work files by the marker in their names; the refusal
    // must come without leaving one.
    EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("*~ramidoku-*")}, QDir::Files | QDir::Hidden | QDir::System),
              QStringList());
}

// What a killed run left beside its output goes with the next write of that
// output, unless a running one still holds it; other files' leftovers stay.
TEST(AtomicFile, TheNextWriteOfAnOutputTakesAKilledRunsLeftovers)
{
    QTemporaryDir tmp;
    const QString out = tmp.filePath(QStringLiteral("tags.pdf"));
    const QString killed = out + QStringLiteral(".~ramidoku-a1B2c3");
    const QString other = tmp.filePath(QStringLiteral("other.pdf.~ramidoku-d4E5f6"));
    // Each file is closed at the end of its pass, so both are unheld leftovers when the next
    // writer opens. They differ in the output they belong to.
    for (const QString& f : {killed, other}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    AtomicFile running(out);
    ASSERT_TRUE(running.open());
    const QStringList held
        = QDir(tmp.path()).entryList({QStringLiteral("tags.pdf.~ramidoku-*")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(held.size(), 1); // the killed run's went when this one opened
    EXPECT_FALSE(QFileInfo::exists(killed));
    // A second writer finishes the same output while the first is still open. It must clear away
    // neither the held work file nor the leftover of other.pdf.
    ASSERT_TRUE(writeFileAtomically(out, QByteArray("second")));
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(held.first()))); // still being written
    EXPECT_TRUE(QFileInfo::exists(other));
    running.write("first");
    ASSERT_TRUE(running.commit());
    // The writer that commits last decides the content, so "second" is replaced although it was
    // written after running had opened.
    EXPECT_EQ(readAll(out), QByteArray("first"));
}

// Uses AtomicFile directly, the way a caller with its own drawing code would. The result of write
// is ignored on purpose, since a buffered write may succeed before the disk refuses; commit is
// where the refusal has to show.
TEST(AtomicFile, ADeviceWriterThatTheDiskRefusesDoesNotCommit)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("tags.pdf"));
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("old pdf")));
    {
        FullDisk full(100);
        // Declared after full and so destroyed before it. Both are gone when the folder is
        // checked, so nothing of the uncommitted file may remain.
        AtomicFile file(path);
        ASSERT_TRUE(file.open());
        file.write(QByteArray(4000, 'p'));
        EXPECT_FALSE(file.commit());
        EXPECT_FALSE(file.reason().isEmpty());
    }
    EXPECT_EQ(readAll(path), QByteArray("old pdf"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("tags.pdf")});
}

} // namespace
