// The main window's end, the recovery copy at the next start, the selection
// colour of the settings, and the help menu.
#include "support/fake_prompter.h"
#include "ui/main_window/pic_out.h"
#include "ui/main_window/text_in_pane.h"
#include "window_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <QTimer>
#include <QTemporaryDir>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// The user data folder belongs to the fixture, so a test can drop one window and start another on
// the same folder, as a second run would. Tests build a page with the helpers, queue answers in
// `ask`, act, and then read `ask.shown`, `ended` and the files left behind.
class WindowEndTest : public WindowFixture {
protected:
    QTemporaryDir userData;
    // Counts programEnded over all windows of a test; start() does not set it back to 0.
    int ended = 0;

    void SetUp() override
    {
        WindowFixture::SetUp();
        // Set before a window is made, because makeWindow hands `folders` to the window's
        // constructor.
        folders.setUserDataFolder(userData.path());
    }

    void start()
    {
        makeWindow();
        QObject::connect(w.get(), &FrmZel::programEnded, [this] { ++ended; });
        showAndActivate();
        settle();
    }

    // One step on the page: a character placed and recorded.
    void addStep(const QString& ch)
    {
        w->runCommand([&] { placeCharacter(ch); });
    }

    void placeCharacter(const QString& ch)
    {
        DocumentSession& s = w->session();
        // takeBackup comes before the page changes and SaveOp after the item is on it. The item
        // goes through `current`, which PutTo_Layout puts on the page.
        s.takeBackup();
        LayoutItem it;
        it.kind = int16_t(ItemKind::Char);
        it.text = ch;
        it.fontName = QStringLiteral("ＭＳ 明朝");
        // Each character gets its own place: the first at x = 100, the second at 100 + 400 * 1 =
        // 500. At 300 wide they leave a gap of 100.
        it.x = 100 + 400 * s.doc.ItemCount();
        it.y = 100;
        it.w = it.h = 300;
        it.ownerTable = -1;
        s.current = it;
        s.PutTo_Layout();
        s.SaveOp();
    }

    QString copyPath() const { return userData.filePath(QStringLiteral("recovery.zed")); }

    // A selected picture of `width` × 100 pixels on the page.
    void placePicture(const QString& folder, int width)
    {
        QImage img(width, 100, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString file = folder + QStringLiteral("/photo.png");
        ASSERT_TRUE(img.save(file));
        DocumentSession& s = w->session();
        LayoutItem pic;
        pic.kind = int16_t(ItemKind::Picture);
        pic.ownerTable = -1;
        pic.x = pic.y = 500;
        // Ten layout units to a pixel both ways, so a width of 100 pixels gives a square of 1000
        // by 1000. Tests later read a new shape from the ratio of w to h.
        pic.w = 10 * width;
        pic.h = 1000;
        pic.text = file;
        pic.editShape().scale = {100, 100};
        s.current = pic;
        s.PutTo_Layout();
        s.SaveOp();
        s.Reset_MojiSel();
        // Items count from 1, so the page must be empty before this call; otherwise item 1 is
        // another item and the picture is not the one selected.
        s.doc.item(1).selected = 1;
        s.SelectedItems = {1};
    }

    // A stand-in for the paint program, running the shell `body` on the copy "$1".
    static QString paintScript(const QString& folder, const QByteArray& body)
    {
        // The returned path goes into RAMIDOKU_PAINT. The open is checked with EXPECT because a
        // gtest ASSERT cannot be used in a function that returns a value.
        const QString script = folder + QStringLiteral("/paint.sh");
        QFile f(script);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }
};

} // namespace

TEST_F(WindowEndTest, ClosingWithUnsavedWorkOffersToSaveFirst)
{
    start();
    addStep(QStringLiteral("山"));
    ask.shown.clear();
    // Saving into a new document, then ending.
    const QString file = home.filePath(QStringLiteral("LayoutData/end.zed"));
    // 1 takes the first button named in the question, 0 the second. Here 1 is "保存して終了", and the
    // file prompt then gets its path from fileAnswers.
    ask.confirmAnswers = {1};
    ask.fileAnswers = {file};
    EXPECT_TRUE(w->close());
    ASSERT_GE(ask.shown.size(), 1);
    EXPECT_EQ(ask.shown[0], (Shown{QStringLiteral("confirm"), kUnsavedQuestion, QStringLiteral("保存して終了"),
                                   QStringLiteral("保存しない")}));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(ended, 1);
}

TEST_F(WindowEndTest, ASaveCalledOffKeepsTheWindowOpen)
{
    start();
    addStep(QStringLiteral("山"));
    ask.confirmAnswers = {1};
    // No file name stands for a cancelled save dialog; close() must then return false.
    ask.fileAnswers = {std::nullopt};
    EXPECT_FALSE(w->close());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(WindowEndTest, ANewPageAsksBeforeItReplacesUnsavedWork)
{
    start();
    const Shown unsaved{QStringLiteral("confirm"), kUnsavedNewPageQuestion, QStringLiteral("保存して新規作成"),
                        QStringLiteral("保存しない")};
    const Shown again{QStringLiteral("confirm"), kNewPageQuestion, QStringLiteral("はい"), QStringLiteral("いいえ")};
    // Each round starts from an empty page, since the round before ends with a new one, so the
    // entries are all tried with one item on it.
    for (const char* entry : {"mnuNewLayout", "mnuYokoMeishiLayout", "mnuTateMeishiLayout"}) {
        DocumentSession& s = w->session();
        addStep(QStringLiteral("山"));
        const int items = s.doc.ItemCount();
        QAction* a = w->findChild<QAction*>(QString::fromLatin1(entry));
        ASSERT_TRUE(a) << entry;
        // "保存しない", then "いいえ": the page stays as it was.
        ask.shown.clear();
        ask.confirmAnswers = {0, 0};
        a->trigger();
        EXPECT_EQ(ask.shown, (QList<Shown>{unsaved, again})) << entry;
        EXPECT_EQ(s.doc.ItemCount(), items) << entry;
        // "保存しない", then "はい": the new page comes, and asks nothing more.
        ask.shown.clear();
        ask.confirmAnswers = {0, 1};
        a->trigger();
        EXPECT_EQ(ask.shown, (QList<Shown>{unsaved, again})) << entry;
        EXPECT_EQ(s.doc.ItemCount(), 0) << entry;
        ask.shown.clear();
        // confirmAnswers is not refilled: the new page has no unsaved work, so a question here is
        // a failure.
        a->trigger();
        EXPECT_EQ(ask.shown.size(), 0) << entry;
    }
    // A save that is called off keeps the page.
    addStep(QStringLiteral("山"));
    ask.shown.clear();
    ask.confirmAnswers = {1};
    ask.fileAnswers = {std::nullopt};
    w->findChild<QAction*>(QStringLiteral("mnuNewLayout"))->trigger();
    EXPECT_EQ(w->session().doc.ItemCount(), 1);
}

TEST_F(WindowEndTest, ClosingWaitsWhileThePaintProgramEditsTheCopy)
{
    start();
    QTemporaryDir dir;
    placePicture(dir.path(), 100);
    QImage wider(300, 100, QImage::Format_RGB32);
    wider.fill(Qt::blue);
    const QString painted = dir.filePath(QStringLiteral("painted.png"));
    ASSERT_TRUE(wider.save(painted));
    // The paint program sleeps for 1 second before it writes, which leaves the timer at 300 ms
    // well inside the painting. The variable is set just for the click and taken away after it, so
    // later tests do not inherit it.
    qputenv("RAMIDOKU_PAINT", paintScript(dir.path(), "sleep 1\ncp '" + painted.toUtf8() + "' \"$1\"").toUtf8());
    const QString copy = folders.pictureWorkFolder() + QStringLiteral("/photo_DobraXP.png");
    ask.shown.clear();
    // The user closes the window while painting.
    bool closed = true;
    // Both flags start with the value that fails the test. The click has to process events while
    // it waits, and a timer that does not fire during it is noticed here.
    bool copyThere = false;
    QTimer::singleShot(300, w.get(), [&] {
        closed = w->close();
        copyThere = QFile::exists(copy);
    });
    w->cmdMsPaint_Click();
    qunsetenv("RAMIDOKU_PAINT");
    EXPECT_FALSE(closed);
    EXPECT_TRUE(copyThere);
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(
        ask.shown[0],
        (Shown{QStringLiteral("confirm"),
               QStringLiteral("「Paint」で画像を編集中です。\r\n「Paint」を終了してから、もう一度終了して下さい。"),
               QStringLiteral("ＯＫ"), QString()}));
    // The painting came onto the page.
    EXPECT_EQ(w->session().doc.item(1).text, copy);
    EXPECT_NEAR(double(w->session().doc.item(1).w) / w->session().doc.item(1).h, 3.0, 0.05);
    // Afterwards the window closes as usual, and sweeps the work folder.
    ask.confirmAnswers = {0, 1};
    EXPECT_TRUE(w->close());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(WindowEndTest, AnEndForcedByAFailureDoesNotWaitForThePaintProgram)
{
    start();
    QTemporaryDir dir;
    placePicture(dir.path(), 100);
    qputenv("RAMIDOKU_PAINT", paintScript(dir.path(), "sleep 1").toUtf8());
    ask.shown.clear();
    // A command fails in a way that ends the program while the picture is painted.
    QTimer::singleShot(300, w.get(), [&] { w->runCommand([] { throw ProgramEnd("overflow"); }); });
    w->cmdMsPaint_Click();
    qunsetenv("RAMIDOKU_PAINT");
    EXPECT_EQ(ended, 1);
    // The page holds an unsaved picture, yet neither the unsaved-work question nor the notice
    // about painting may come up on a forced end.
    EXPECT_TRUE(ask.shown.isEmpty());
}

TEST_F(WindowEndTest, ACopyHandedToARunningPaintProgramIsWatchedAndKept)
{
    start();
    QTemporaryDir dir;
    placePicture(dir.path(), 100);
    // The program hands the file on and returns at once.
    qputenv("RAMIDOKU_PAINT", paintScript(dir.path(), "exit 0").toUtf8());
    w->cmdMsPaint_Click();
    qunsetenv("RAMIDOKU_PAINT");
    const QString copy = folders.pictureWorkFolder() + QStringLiteral("/photo_DobraXP.png");
    ASSERT_EQ(w->session().doc.item(1).text, copy);
    // Taken after the click, so the steps that placed the picture and its copy are not counted.
    const int depth = w->session().undo.depth();
    // The running instance saves the painting later: the page takes it.
    QThread::msleep(20);
    QImage taller(100, 200, QImage::Format_RGB32);
    taller.fill(Qt::green);
    ASSERT_TRUE(taller.save(copy, "PNG"));
    // The change arrives through the event loop, so the test pumps events until the undo depth
    // moves, for at most 3 seconds. The saved picture is 200 high and 100 wide, which gives the
    // ratio 2.0 below.
    QElapsedTimer t;
    t.start();
    while (w->session().undo.depth() == depth && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(w->session().undo.depth(), depth + 1);
    EXPECT_NEAR(double(w->session().doc.item(1).h) / w->session().doc.item(1).w, 2.0, 0.05);
    // Ending does not sweep away the copy the other program may still hold.
    ask.confirmAnswers = {0, 1};
    EXPECT_TRUE(w->close());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(WindowEndTest, TheRecoveryCopyFollowsEveryStepAndANormalEndRemovesIt)
{
    start();
    addStep(QStringLiteral("山"));
    addStep(QStringLiteral("田"));
    ASSERT_TRUE(QFile::exists(copyPath()));
    // A new RecoveryCopy reads the file from disk, so this checks what a next start would find,
    // not the state in the window.
    EXPECT_EQ(RecoveryCopy(userData.path()).read()->ItemCount(), 2);
    w->findChild<QAction*>(QStringLiteral("mnuUndo_0"))->trigger();
    EXPECT_EQ(RecoveryCopy(userData.path()).read()->ItemCount(), 1);

    const QString printTemp = w->startupState().PrintTempName;
    EXPECT_TRUE(QFile::exists(printTemp));
    ask.confirmAnswers = {0, 1}; // not saved, then "はい"
    EXPECT_TRUE(w->close());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(QFile::exists(copyPath()));
    // Nor does the print-data work file of the run stay behind, empty.
    EXPECT_FALSE(printTemp.isEmpty());
    EXPECT_FALSE(QFile::exists(printTemp));
}

TEST_F(WindowEndTest, AfterAnAbnormalEndTheNextStartOffersTheCopy)
{
    start();
    addStep(QStringLiteral("山"));
    addStep(QStringLiteral("田"));
    // The program is killed: the window goes without its end.
    w.reset();
    // Destroying the window without close() must leave the copy in place, or the next start has
    // nothing to offer.
    ASSERT_TRUE(QFile::exists(copyPath()));

    ask.shown.clear();
    // Queued before start(), because the question comes up while the new window starts.
    ask.confirmAnswers = {1};
    start();
    ASSERT_FALSE(ask.shown.isEmpty());
    EXPECT_EQ(ask.shown[0], (Shown{QStringLiteral("confirm"), kRecoveryQuestion, QStringLiteral("復元する"),
                                   QStringLiteral("復元しない")}));
    EXPECT_EQ(w->session().doc.ItemCount(), 2);
    // Restored work is unsaved work.
    EXPECT_TRUE(w->pageChanged());
}

TEST_F(WindowEndTest, ACopyDeclinedAtStartIsGone)
{
    // Puts a copy in the folder before a window exists, as a broken-off run leaves it. The
    // document has a paper size but no items, and is still offered.
    RecoveryCopy left(userData.path());
    LayoutDocument doc;
    doc.PaperWidthMm = 210;
    doc.PaperHeightMm = 297;
    ASSERT_TRUE(left.write(doc));
    ask.confirmAnswers = {0};
    start();
    EXPECT_EQ(ask.shown.size(), 1);
    EXPECT_FALSE(QFile::exists(copyPath()));
    EXPECT_EQ(w->session().doc.ItemCount(), 0);
}

TEST_F(WindowEndTest, SelectionsShowInTheColourOfTheSettings)
{
    // The colour is changed before the window is made, since makeWindow writes the settings file
    // that the window starts from.
    makeWindow([](InitialSettings& s) { s.selectionColor = 0x00FF00; });
    showAndActivate();
    EXPECT_EQ(w->picOut()->view().SelectionColour, 0x00FF00);
    DocumentSession& s = w->session();
    LayoutItem rect;
    rect.kind = int16_t(ItemKind::Rectangle);
    rect.x = 500;
    rect.y = 500;
    rect.w = 1000;
    rect.h = 1000;
    rect.ownerTable = -1;
    rect.editShape().lineWidth = 3;
    s.current = rect;
    s.PutTo_Layout();
    // Unlike placePicture, this test sets no selection itself; it relies on PutTo_Layout leaving
    // the new item selected.
    w->redrawPage();
    // The selected rectangle's left edge is drawn green.
    const QImage& page = w->picOut()->picture();
    // Counts green pixels in a strip 7 wide and 80 high, 560 in all, around pixel 50, where the
    // left edge at 500 is drawn. Asking for more than 20 leaves room for a thin or broken line.
    int green = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 47; x < 54; ++x) {
            const QColor c = page.pixelColor(x, y);
            green += c.green() > 200 && c.red() < 100 && c.blue() < 100;
        }
    EXPECT_GT(green, 20);
}

TEST_F(WindowEndTest, HelpMenuOpensTheGuideAndTheAboutBox)
{
    start();
    ask.shown.clear();
    w->findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_TRUE(ask.shown[0].message.startsWith(QStringLiteral("ラミドク   Ver.")));
    // The guide of this test program's folder is not there: it says where it looked.
    w->findChild<QAction*>(QStringLiteral("mnuHelpGuide"))->trigger();
    // The list is not cleared between the two menu entries, so the second message is at index 1.
    ASSERT_EQ(ask.shown.size(), 2);
    EXPECT_TRUE(ask.shown[1].message.startsWith(QStringLiteral("操作方法のファイルがありません。")));
    EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("mnuHelpGuide"))->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("mnuSave_1"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("mnuInsatuPrinter"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_P));
}
