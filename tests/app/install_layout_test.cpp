// Where the program folder is: a build tree is its own, an installed copy makes
// one per user from its shipped data; a document named on the command line,
// and one handed to the running instance through its socket.
#include "app/install_layout.h"
#include "app/instance_channel.h"
#include "app/launch_options.h"
#include "app/program_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

using namespace ramidoku;

namespace {

void write(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// An install as `cmake --install` lays it out: bin/ and share/ramidoku/.
struct Installed {
    QTemporaryDir prefix;
    QString bin = prefix.path() + QStringLiteral("/bin");
    QString shipped = prefix.path() + QStringLiteral("/share/ramidoku");
    Installed()
    {
        QDir().mkpath(bin);
        write(shipped + QStringLiteral("/InitRef.zei"), "settings");
        write(shipped + QStringLiteral("/TableStyleRef/初期設定スタイル.dat"), "style");
        write(shipped + QStringLiteral("/InitSetupRef/Vevizu.txt"), "A-101#1$名札横");
        write(shipped + QStringLiteral("/LayoutData/名札定型/名札横.zed"), "template");
        write(shipped + QStringLiteral("/LayoutData/用紙定義/ramidoku-templates.xml"), "<Glabels-templates/>");
        write(shipped + QStringLiteral("/help/index.html"), "<html/>");
        QFile::setPermissions(shipped + QStringLiteral("/InitRef.zei"),
                              QFileDevice::ReadOwner | QFileDevice::ReadOther);
    }
};

} // namespace

TEST(InstallLayout, ABuildTreeIsItsOwnProgramFolder)
{
    QTemporaryDir stage;
    const InstallLayout layout = installLayoutFor(stage.path());
    EXPECT_FALSE(layout.installed);
    EXPECT_EQ(layout.shippedData, QDir::cleanPath(stage.path()));
    EXPECT_EQ(chooseProgramFolder(QString(), QString(), layout), QDir::cleanPath(stage.path()));
}

TEST(InstallLayout, AnInstalledCopyMakesAProgramFolderFromItsShippedData)
{
    Installed inst;
    const InstallLayout layout = installLayoutFor(inst.bin);
    ASSERT_TRUE(layout.installed);
    EXPECT_EQ(layout.shippedData, QDir::cleanPath(inst.shipped));

    QTemporaryDir user;
    const QString home = user.path() + QStringLiteral("/ramidoku/home");
    ASSERT_TRUE(makeProgramFolder(home, layout.shippedData));
    for (const char* copied : {"InitRef.zei", "TableStyleRef/初期設定スタイル.dat", "InitSetupRef/Vevizu.txt",
                               "LayoutData/名札定型/名札横.zed"})
        EXPECT_TRUE(QFileInfo(home + u'/' + QString::fromUtf8(copied)).isFile()) << copied;
    // Read where they were shipped, so an upgrade brings new ones.
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/help")));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/LayoutData/用紙定義/ramidoku-templates.xml")));
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/InitRef.zei")).isWritable());
    // No work folder is left beside it.
    EXPECT_EQ(QDir(user.path() + QStringLiteral("/ramidoku")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("home")});

    // A later start keeps what the user changed.
    write(home + QStringLiteral("/InitRef.zei"), "mine");
    ASSERT_TRUE(makeProgramFolder(home, layout.shippedData));
    QFile f(home + QStringLiteral("/InitRef.zei"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("mine"));
}

TEST(InstallLayout, TheShippedDataMayShareItsFolderWithTheUsersOwn)
{
    // An install into ~/.local: share/ramidoku is also the user data folder,
    // with the program folder inside it.
    Installed inst;
    write(inst.shipped + QStringLiteral("/recovery.zed"), "the user's page");
    const QString home = inst.shipped + QStringLiteral("/home");
    ASSERT_TRUE(makeProgramFolder(home, inst.shipped));
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/TableStyleRef/初期設定スタイル.dat")).isFile());
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/recovery.zed")));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/home")));
}

TEST(InstallLayout, HomeOptionAndEnvironmentStillWin)
{
    Installed inst;
    const InstallLayout layout = installLayoutFor(inst.bin);
    QTemporaryDir own;
    EXPECT_EQ(chooseProgramFolder(own.path(), QStringLiteral("/elsewhere"), layout), QDir::cleanPath(own.path()));
    EXPECT_EQ(chooseProgramFolder(QString(), own.path(), layout), QDir::cleanPath(own.path()));
}

TEST(LaunchOptions, ADocumentOnTheCommandLineIsMadeAbsolute)
{
    const LaunchOptions o = parseLaunchArguments({QStringLiteral("名札.zed")});
    EXPECT_TRUE(o.error.isEmpty());
    EXPECT_EQ(o.documentPath, QDir::current().absoluteFilePath(QStringLiteral("名札.zed")));
    EXPECT_EQ(parseLaunchArguments({QStringLiteral("file:///tmp/a%20b.zed")}).documentPath,
              QStringLiteral("/tmp/a b.zed"));
    // The batch command line keeps its meaning.
    const LaunchOptions batch
        = parseLaunchArguments({QStringLiteral("Vevizu"), QStringLiteral("P"), QStringLiteral("A")});
    EXPECT_TRUE(batch.documentPath.isEmpty());
    EXPECT_EQ(batch.commandLine, QStringLiteral("Vevizu P A"));
    EXPECT_FALSE(parseLaunchArguments({QStringLiteral("a.zed"), QStringLiteral("b.zed")}).error.isEmpty());
}

namespace {

// The socket needs an event loop's application; the tests of this process may
// have made one already.
std::unique_ptr<QCoreApplication> applicationIfNone()
{
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return nullptr;
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

TEST(InstanceChannel, ASecondStartHandsItsDocumentToTheRunningOne)
{
    const std::unique_ptr<QCoreApplication> app = applicationIfNone();
    QTemporaryDir user;
    const QString socket = instanceSocketName(user.path());
    EXPECT_NE(socket, instanceSocketName(user.path() + QStringLiteral("/other")));
    InstanceServer server;
    ASSERT_TRUE(server.listen(socket));
    QStringList received;
    QEventLoop loop;
    QObject::connect(&server, &InstanceServer::documentHandedOver, [&](const QString& p) {
        received << p;
        loop.quit();
    });
    std::atomic<bool> taken = false;
    std::thread second([&] { taken = handToRunningInstance(socket, QStringLiteral("/tmp/名 札.zed"), 5000); });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    // The answer goes out once the loop runs again.
    for (int i = 0; i < 50 && !taken; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    second.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(received, QStringList{QStringLiteral("/tmp/名 札.zed")});
    // Nobody listening: the second start is told, not left hanging.
    EXPECT_FALSE(handToRunningInstance(instanceSocketName(user.path() + QStringLiteral("/none")),
                                       QStringLiteral("/tmp/a.zed"), 300));
}

// Connections that send nothing are dropped after the time allowed, and no
// more than the limit are open at once: idle connections never use up the
// window's files, and a real start is still taken afterwards.
// What another start sends is a document to open only when it is one whole
// line naming an absolute path; anything else opens nothing.
TEST(InstanceChannel, OnlyAWholeLineNamingAnAbsolutePathIsOpened)
{
    const struct {
        const char* name;
        QByteArray message;
        std::optional<QString> opened;
    } cases[] = {
        {"a document", QStringLiteral("/home/u/名札.zed\n").toUtf8(), QStringLiteral("/home/u/名札.zed")},
        {"spaces and brackets", QStringLiteral("/tmp/a b/「案内」.zed\n").toUtf8(),
         QStringLiteral("/tmp/a b/「案内」.zed")},
        {"no line break", "/home/u/a.zed", std::nullopt},
        {"an empty line", "\n", std::nullopt},
        {"relative", "../../etc/shadow\n", std::nullopt},
        {"a NUL inside", QByteArray("/home/u/a\0/etc/passwd\n", 23), std::nullopt},
        {"CR LF", "/home/u/a.zed\r\n", std::nullopt},
        {"two lines", "/a\n/b\n", std::nullopt},
        {"not UTF-8", "/home/u/\xff\xfe.zed\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(handedOverDocument(c.message), c.opened) << c.name;
}

TEST(InstanceChannel, IdleConnectionsAreDroppedAndBounded)
{
    const std::unique_ptr<QCoreApplication> app = applicationIfNone();
    QTemporaryDir user;
    const QString path = instanceSocketName(user.path());
    InstanceServer server;
    server.setLimits({4, 300});
    ASSERT_TRUE(server.listen(path));
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 10; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(path);
        ASSERT_TRUE(idle.back()->waitForConnected(2000));
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 150)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_LE(server.openConnections(), 4);
    while (clock.elapsed() < 800)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(server.openConnections(), 0);
    // A start that says its line is still heard.
    QStringList received;
    QObject::connect(&server, &InstanceServer::documentHandedOver, [&](const QString& p) { received << p; });
    std::atomic<bool> taken = false;
    std::atomic<bool> done = false;
    std::thread second([&] {
        taken = handToRunningInstance(path, QStringLiteral("/tmp/b.zed"), 3000);
        done = true;
    });
    for (int i = 0; i < 400 && !done; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    second.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(received, QStringList{QStringLiteral("/tmp/b.zed")});
}
