// Qt's own texts in Japanese, the user guide and the about box.
#include "support/fake_prompter.h"
#include "ui/dialogs/help_window.h"
#include "ui/widgets/qt_language.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace ramidoku;
using ramidoku::testing::FakePrompter;

TEST(QtLanguage, StandardTextsReadJapanese)
{
    ASSERT_TRUE(installQtJapanese(*QCoreApplication::instance()))
        << "qtbase_ja.qm is not installed (Debian package qt6-translations-l10n)";
    // The texts of the standard buttons every Qt dialog shows.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    // translate() returns the source text when it finds no translation, so a difference proves one
    // was loaded without fixing its wording.
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

TEST(UserGuide, OpensInTheBrowserOrInAWindowOfItsOwn)
{
    QTemporaryDir dir;
    const QString index = dir.filePath(QStringLiteral("index.html"));
    QFile f(index);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><h1>\xe6\x93\x8d\xe4\xbd\x9c\xe6\x96\xb9\xe6\xb3\x95</h1></body></html>");
    // Closing flushes the buffered page to disk before the guide window reads it.
    f.close();
    FakePrompter ask;

    // Starts empty, so the later path comparison also proves that the opener was called.
    QUrl asked;
    GuideOpened r = openUserGuide(nullptr, ask, index, [&](const QUrl& u) {
        asked = u;
        return true;
    });
    EXPECT_TRUE(r.found);
    EXPECT_TRUE(r.inBrowser);
    EXPECT_EQ(r.window, nullptr);
    EXPECT_EQ(asked.toLocalFile(), index);

    // No browser: the plain window shows the same page.
    r = openUserGuide(nullptr, ask, index, [](const QUrl&) { return false; });
    // Fatal on null, because the next checks dereference the window.
    ASSERT_NE(r.window, nullptr);
    EXPECT_TRUE(r.window->isVisible());
    EXPECT_TRUE(r.window->browser()->toPlainText().contains(QStringLiteral("操作方法")));
    r.window->close();
    // Falling back to the window is silent; this also ties the single message counted below to the
    // missing file.
    EXPECT_TRUE(ask.shown.isEmpty());

    // The opener would report success here, so found can be false only because the file is absent.
    r = openUserGuide(nullptr, ask, dir.filePath(QStringLiteral("none.html")), [](const QUrl&) { return true; });
    EXPECT_FALSE(r.found);
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_TRUE(ask.lastMessage().startsWith(QStringLiteral("操作方法のファイルがありません。")));
}

// A desktop with no program for web pages (a fresh user, no browser
// installed): xdg-open would start and report success with nothing shown, so
// the guide opens in the program's own window; with one named, it is asked.
TEST(UserGuide, WithoutABrowserTheGuideOpensInItsOwnWindow)
{
    QTemporaryDir dir;
    const QString index = dir.filePath(QStringLiteral("index.html"));
    QFile f(index);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body>guide</body></html>");
    f.close();
    const QByteArray savedBrowser = qgetenv("BROWSER"), savedData = qgetenv("XDG_DATA_DIRS"),
                     savedHome = qgetenv("XDG_DATA_HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("BROWSER");
    qputenv("XDG_DATA_DIRS", dir.filePath(QStringLiteral("no-apps")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("no-apps-either")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("no-config")).toLocal8Bit());
    EXPECT_FALSE(desktopOpensWebPages());
    FakePrompter ask;
    GuideOpened r = openUserGuide(nullptr, ask, index);
    EXPECT_FALSE(r.inBrowser);
    ASSERT_NE(r.window, nullptr);
    EXPECT_TRUE(r.window->isVisible());
    r.window->close();
    qputenv("BROWSER", "/usr/bin/true");
    EXPECT_TRUE(desktopOpensWebPages());
    qputenv("BROWSER", savedBrowser);
    if (savedBrowser.isEmpty())
        qunsetenv("BROWSER");
    qputenv("XDG_DATA_DIRS", savedData);
    qputenv("XDG_DATA_HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

TEST(UserGuide, IsStagedWithItsPictures)
{
    // The built guide beside the executables.
    const QString stage = QStringLiteral(RAMIDOKU_STAGE_DIR);
    for (const char* name : {"index.html", "window.png", "nameplate.png", "vertical.png", "card.png"})
        EXPECT_TRUE(QFile::exists(stage + QStringLiteral("/help/") + QString::fromLatin1(name))) << name;
    QFile html(stage + QStringLiteral("/help/index.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    for (const QString& topic : {QStringLiteral("表札"), QStringLiteral("縦書き"), QStringLiteral("図形"),
                                 QStringLiteral("保存"), QStringLiteral("印刷"), QStringLiteral("名刺"),
                                 QStringLiteral("表を作る"), QStringLiteral("画像"), QStringLiteral("名札")})
        EXPECT_TRUE(text.contains(topic)) << topic.toStdString();
    // The placeholder must have been replaced by the time the guide is staged.
    EXPECT_FALSE(text.contains(QStringLiteral("@RAMIDOKU_VERSION@")));
}

TEST(UserGuide, DescribesTheWindowAsItIs)
{
    QFile html(QStringLiteral(RAMIDOKU_STAGE_DIR) + QStringLiteral("/help/index.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    // The layout pane is on the right, the controls and the text pane on the left.
    EXPECT_TRUE(text.contains(QStringLiteral("<b>レイアウト画面</b>（右）")));
    EXPECT_FALSE(text.contains(QStringLiteral("<b>レイアウト画面</b>（左）")));
    // The drawing buttons in the window's order, and the topics in the same order.
    EXPECT_TRUE(text.contains(QStringLiteral("「文章」「画像」「表」「図形」「編集」")));
    // The closing tag ties each match to a heading, not a mention in the text. indexOf gives -1
    // for a missing heading, and the chain below then fails: with pictures at 500 and tables at
    // -1, 500 < -1 is false.
    const qsizetype pictures = text.indexOf(QStringLiteral("画像を置く</h2>"));
    const qsizetype tables = text.indexOf(QStringLiteral("表を作る</h2>"));
    const qsizetype figures = text.indexOf(QStringLiteral("図形を描く</h2>"));
    EXPECT_TRUE(pictures > 0 && pictures < tables && tables < figures) << pictures << " " << tables << " " << figures;
    // The buttons by their captions; no menu letters the menus do not have.
    EXPECT_TRUE(text.contains(QStringLiteral("「表作成」")));
    EXPECT_FALSE(text.contains(QStringLiteral("データ設定")));
    EXPECT_TRUE(text.contains(QStringLiteral("「枠の形状、影」")));
    EXPECT_FALSE(text.contains(QStringLiteral("下線の付いた文字")));
}

TEST(AboutBox, NamesTheVersion)
{
    EXPECT_TRUE(aboutText().startsWith(QStringLiteral("ラミドク   Ver.%1.%2.%3")
                                           .arg(RAMIDOKU_VERSION_MAJOR)
                                           .arg(RAMIDOKU_VERSION_MINOR)
                                           .arg(RAMIDOKU_VERSION_PATCH)));
    // The licence the program is given under, as the package and AppStream say.
    EXPECT_TRUE(aboutText().contains(QStringLiteral("GNU General Public License バージョン 3 以降")));
}
