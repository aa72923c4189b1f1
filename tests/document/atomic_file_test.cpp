// Writing files whole or not at all.
#include "document/atomic_file.h"
#include "support/full_disk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

struct Umask {
    explicit Umask(mode_t m) : old(::umask(m)) {}
    ~Umask() { ::umask(old); }
    mode_t old;
};

TEST(AtomicFile, AFullDiskLeavesTheOldFileAndNoWorkFile)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("doc.zed"));
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("old content")));
    QString error;
    {
        FullDisk full(100);
        EXPECT_FALSE(writeFileAtomically(path, QByteArray(4000, 'n'), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("old content"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.zed")});
}

TEST(AtomicFile, AReadOnlyFolderLeavesTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("doc.zed"));
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("old")));
    QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(writeFileAtomically(path, QByteArray("new")));
    QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readAll(path), QByteArray("old"));
}

TEST(AtomicFile, NewFilesTakeTheUmaskAndReplacedFilesKeepTheirMode)
{
    Umask mask(022);
    QTemporaryDir tmp;
    const QString fresh = tmp.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(writeFileAtomically(fresh, QByteArray("%PDF")));
    EXPECT_EQ(modeOf(fresh), mode_t(0644));

    const QString kept = tmp.filePath(QStringLiteral("private.zed"));
    ASSERT_TRUE(writeFileAtomically(kept, QByteArray("a")));
    ::chmod(QFile::encodeName(kept).constData(), 0640);
    ASSERT_TRUE(writeFileAtomically(kept, QByteArray("b")));
    EXPECT_EQ(modeOf(kept), mode_t(0640));

    const QString source = tmp.filePath(QStringLiteral("work.pdf"));
    ASSERT_TRUE(writeFileAtomically(source, QByteArray("%PDF-1.4")));
    ::chmod(QFile::encodeName(source).constData(), 0600); // a private work file
    const QString copy = tmp.filePath(QStringLiteral("copy.pdf"));
    ASSERT_TRUE(copyFileAtomically(source, copy));
    EXPECT_EQ(readAll(copy), QByteArray("%PDF-1.4"));
    EXPECT_EQ(modeOf(copy), mode_t(0644));
}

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

TEST(AtomicFile, CopiesRefuseWhatIsNotAPlainFileOrTooLarge)
{
    QTemporaryDir tmp;
    const QString big = tmp.filePath(QStringLiteral("big"));
    ASSERT_TRUE(writeFileAtomically(big, QByteArray(1000, 'x')));
    const QString target = tmp.filePath(QStringLiteral("target"));
    ASSERT_TRUE(writeFileAtomically(target, QByteArray("old")));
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
    for (const Case c : {Case{"山田.zed.a1B2c3", true}, Case{"山田.zedb.ZZZZZZ", true}, Case{"LAST_FILE.000000", true},
                         Case{"InitParam.zei.aB3dE5", true}, Case{"山田.zed", false}, Case{"readme.abcdef", false},
                         Case{"山田.zed.abc", false}, Case{"山田.zed.a1B2c3d", false}, Case{"山田.zed.a-B2c3", false},
                         Case{".zed.a1B2c3", false}})
        EXPECT_EQ(isInterruptedSaveName(QString::fromUtf8(c.name)), c.interrupted) << c.name;
}

} // namespace
