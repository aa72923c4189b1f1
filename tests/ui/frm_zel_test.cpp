/*
 * Drives the main window through its named actions and widgets and checks its captions, start
 * values, exit, undo, saving, reading and batch start. The fixture prepares a fresh program folder
 * with the shipped settings and opens a window on it; the batch tests then replace that window by
 * one with another command line. Questions and file choices go to a FakePrompter, so answers have
 * to be queued before the command that asks for them, in the order of the questions. What was
 * asked is read back from ask.shown, and the state of the page from the window's session.
 */
#include "app/initial_settings.h"
#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/layout_param_view.h"
#include "document/name_tag_samples.h"
#include "platform/printer_system.h"
#include "support/fake_prompter.h"
#include "ui/main_window/frm_zel.h"
#include "ui/dialogs/layout_param_window.h"
#include "ui/main_window/text_in_pane.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ramidoku;
using ramidoku::testing::FakePrompter;
using ramidoku::testing::Shown;

namespace {

// Builds the expected entries of a number list, both ends included: nums(0, 100, 5) gives 21 texts
// from "0" to "100". An end the step does not hit is left out, and from > to gives an empty list.
QStringList nums(int from, int to, int step)
{
    QStringList out;
    for (int v = from; v <= to; v += step)
        out << QString::number(v);
    return out;
}

// Makes a file of one byte, replacing an older one. The folder has to exist already. A failed
// ASSERT leaves only this helper, so the calling test goes on.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// The order of the members matters: folders is built from home, and w comes after ask, so the
// window is destroyed before the prompter it points to.
class FrmZelTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    ProgramFolders folders{home.path()};
    FakePrompter ask;
    std::unique_ptr<FrmZel> w;
    // Counts the programEnded signals, so a test can tell an end that came once from one that came
    // twice or not at all.
    int ended = 0;

    // Puts the folders and the settings file in place before the window is built, since the window
    // takes its start values from them; the spacings expected of the lists below are the shipped
    // ones.
    void SetUp() override
    {
        QDir().mkpath(folders.settingsFolder());
        QDir().mkpath(folders.tableStyleFolder());
        QDir().mkpath(folders.documentFolder());
        QFile ref(folders.path(kInitRefFile));
        ASSERT_TRUE(ref.open(QIODevice::WriteOnly));
        ref.write(encodeInitialSettings(InitialSettings::shipped()));
        // Closed at once, so that the bytes are on disk before the window reads the file.
        ref.close();
        open(StartupState::fromCommandLine(QString()));
    }

    // Replaces the window. The new one is built while the old one still exists; a test that needs
    // the old one gone first calls w.reset() beforehand. The signal has to be connected again for
    // the new window.
    void open(const StartupState& state)
    {
        w = std::make_unique<FrmZel>(folders, state, &ask);
        QObject::connect(w.get(), &FrmZel::programEnded, [this] { ++ended; });
    }

    // Looks the object up by its exact name, case included; the result is null when there is none.
    QAction* action(const QString& name) const { return w->findChild<QAction*>(name); }
    QComboBox* list(const QString& name) const { return w->findChild<QComboBox*>(name); }

    // Runs a menu command without opening its menu. The ASSERT on a missing action leaves only
    // this function, not the test that called it.
    void trigger(const QString& name)
    {
        QAction* a = action(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        a->trigger();
    }

    // Builds an item of one character. Tests assign it to session().current and call
    // PutTo_Layout(), which adds it to the page.
    LayoutItem charItem(const QString& ch)
    {
        LayoutItem it;
        it.kind = static_cast<int16_t>(ItemKind::Char);
        it.text = ch;
        it.fontName = QStringLiteral("ＭＳ 明朝");
        it.w = it.h = 200;
        it.ownerTable = -1;
        return it;
    }
};

} // namespace

// The number is put together from the version macros, so a new version does not break the test.
TEST_F(FrmZelTest, CaptionCarriesTheVersion)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ラミドク   Ver.%1.%2.%3")
                                    .arg(RAMIDOKU_VERSION_MAJOR)
                                    .arg(RAMIDOKU_VERSION_MINOR)
                                    .arg(RAMIDOKU_VERSION_PATCH));
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("ラミドク   Ver.")));
    EXPECT_EQ(w->objectName(), QStringLiteral("frmZel"));
}

// The captions are compared with their leading full-width spaces, and in the order in which the
// bar holds them.
TEST_F(FrmZelTest, MenuBarHasTheTopLevelCaptionsInOrder)
{
    QStringList captions;
    QStringList names;
    for (QAction* a : w->menuBar()->actions()) {
        captions << a->text();
        names << a->objectName();
    }
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("　レイアウト"), QStringLiteral("　保存"), QStringLiteral("　読出し"),
                           QStringLiteral("　印刷"), QStringLiteral("　名刺作成"), QStringLiteral("　文字修飾"),
                           QStringLiteral("　初期設定"), QStringLiteral("　操作方法"), QStringLiteral("　　終了")}));
    EXPECT_EQ(names, (QStringList{QStringLiteral("mnuLayout"), QStringLiteral("mnuSaveTitle"),
                                  QStringLiteral("mnuReadTitle"), QStringLiteral("mnuInsatuPrinter"),
                                  QStringLiteral("mnuMeishiSakusei"), QStringLiteral("mnuMojiSyuusyoku"),
                                  QStringLiteral("mnuInit"), QStringLiteral("mnuHelp"), QStringLiteral("mnuExit")}));
    // The commands without entries open no menu.
    for (const QString& name :
         {QStringLiteral("mnuInsatuPrinter"), QStringLiteral("mnuInit"), QStringLiteral("mnuExit")})
        EXPECT_EQ(action(name)->menu(), nullptr) << name.toStdString();
}

// The entries stand in the order in which the menu has to show them.
struct MenuCase {
    const char* menu;
    std::vector<std::pair<const char*, const char*>> entries; // name, caption
};

TEST_F(FrmZelTest, MenusHoldTheirEntries)
{
    const std::vector<MenuCase> cases = {
        {"mnuLayout",
         {{"mnuNewLayout", "新規作成"},
          {"mnuYosiSize", "用紙サイズ"},
          {"mnuYousiColor", "用紙背景色"},
          {"mnuUndo_0", "元に戻す"},
          {"mnuUndo_1", "やり直す"},
          {"mnuLayoutFile", "文書ファイル作成"}}},
        {"mnuSaveTitle", {{"mnuSave_0", "新規に保存"}, {"mnuSave_1", "上書保存"}}},
        {"mnuReadTitle", {{"mnuRead_0", "読み出し"}, {"mnuRead_1", "テキストのみ"}, {"mnuRead_2", "レイアウトのみ"}}},
        {"mnuMeishiSakusei",
         {{"mnuYokoMeishiLayout", "横長名刺の原稿を作成"},
          {"mnuTateMeishiLayout", "縦長名刺の原稿を作成"},
          {"mnuMeishiAutoHairetu", "原稿を配列"},
          {"mnuMeiboRead", "名簿から名札を作成…"},
          {"mnuIkkatuRead", "一括登録の読み出し、印刷"}}},
        {"mnuMojiSyuusyoku",
         {{"mnuArcLayout", "文字列を円弧状に描画"},
          {"mnuKageMoji", "文字に影を付ける"},
          {"mnuKazariwaku_2", "文字を白抜きにする"},
          {"mnuKaiten", "文字を回転する"},
          {"mnuFukuroMoji", "文字の輪郭を描画"},
          {"mnuMoveBack", "最背面へ移動（背景）"}}},
    };
    for (const MenuCase& c : cases) {
        auto* menu = w->findChild<QMenu*>(QString::fromUtf8(c.menu));
        ASSERT_NE(menu, nullptr) << c.menu;
        const QList<QAction*> actions = menu->actions();
        // Has to stop the test on a wrong count, because the loop below indexes both lists with
        // the same i.
        ASSERT_EQ(actions.size(), qsizetype(c.entries.size())) << c.menu;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(actions[i]->objectName(), QString::fromUtf8(c.entries[i].first));
            EXPECT_EQ(actions[i]->text(), QString::fromUtf8(c.entries[i].second));
        }
    }
}

// Text and index are kept apart because a list can show a text that is not among its entries:
// cboColW shows "0" with index -1, as its entries run from 5 to 200.
struct ListCase {
    const char* name;
    QStringList entries;
    QString shown; // text the list shows at first
    int index; // chosen entry, -1 for none
    bool visible; // shown at start-up (in a visible window)
};

TEST_F(FrmZelTest, ChoiceListsAreFilledWithTheirEntriesAndInitialChoice)
{
    const QString a = QStringLiteral("自動");
    const QStringList aligns = {QStringLiteral("右寄せ"), QStringLiteral("中央"), QStringLiteral("左寄せ")};
    // The steps grow with the size: 自動, then 19 entries by 1, 16 by 5, 15 by 20 and 6 by 100,
    // together 57.
    const QStringList sizes
        = QStringList{a} + nums(6, 24, 1) + nums(25, 100, 5) + nums(120, 400, 20) + nums(500, 1000, 100);
    // The index follows from the shown value: 20 in steps of 5 from 0 is entry 4, 55 in steps of 5
    // from 5 is entry 10, and 200 in steps of 20 from 0 is entry 10.
    const std::vector<ListCase> cases = {
        {"cboGyouSu", QStringList{a} + nums(1, 50, 1), a, 0, true},
        {"cboMojiSize", sizes, a, 0, true},
        // The initial settings choose the spacings: 0 and 20 per cent as shipped.
        {"cboMojiSpace", nums(0, 100, 5), QStringLiteral("0"), 0, true},
        {"cboGyouSpace", nums(0, 100, 5), QStringLiteral("20"), 4, true},
        {"cboColN", nums(1, 20, 1), QStringLiteral("5"), 4, false},
        {"cboColW", nums(5, 200, 5), QStringLiteral("0"), -1, false},
        {"cboRowN", nums(1, 20, 1), QStringLiteral("5"), 4, false},
        {"cboRowH", nums(5, 200, 5), QStringLiteral("55"), 10, false},
        {"cboColMargin", nums(0, 20, 1), QStringLiteral("2"), 2, false},
        {"cboRowMargin", nums(0, 400, 20), QStringLiteral("200"), 10, false},
        {"cboHyouMojiSpace", nums(0, 100, 5), QStringLiteral("0"), 0, false},
        {"cboExColNo", {}, QStringLiteral("1"), -1, false},
        {"cboExRowNo", {}, QStringLiteral("1"), -1, false},
        {"cboAlign", aligns, QStringLiteral("右寄せ"), 0, false},
        {"cboColAlign", aligns + QStringList{QString()}, QStringLiteral("右寄せ"), 0, false},
        {"cboRowAlign", aligns + QStringList{QString()}, QStringLiteral("右寄せ"), 0, false},
        {"cboLineW", nums(0, 30, 1), QStringLiteral("0"), 0, false},
        {"cboOutLineW", nums(0, 30, 1), QStringLiteral("5"), 5, false},
        {"cboZukei",
         {QStringLiteral("矩形"), QStringLiteral("丸矩形"), QStringLiteral("円"), QStringLiteral("楕円"),
          QStringLiteral("直線"), QStringLiteral("水平線"), QStringLiteral("垂直線"), QStringLiteral("扇形"),
          QStringLiteral("円弧")},
         QStringLiteral("矩形"),
         0,
         false},
    };
    EXPECT_EQ(sizes.size(), 1 + 19 + 16 + 15 + 6);
    // isVisible() is true only in a window that is itself shown, so without this the lists marked
    // visible would fail.
    w->show();
    for (const ListCase& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        QComboBox* box = list(name);
        ASSERT_NE(box, nullptr) << c.name;
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        EXPECT_EQ(entries, c.entries) << c.name;
        EXPECT_EQ(box->currentText(), c.shown) << c.name;
        EXPECT_EQ(box->currentIndex(), c.index) << c.name;
        EXPECT_EQ(box->isVisible(), c.visible) << c.name;
    }
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("picHyouStyleDetail"))->isHidden());
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("lblHintMsg"))->isVisible());
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("lblCurYousiSize"))->isVisible());
}

TEST_F(FrmZelTest, EditToolIsChosenAndTheFigureListFollowsTheFigureTool)
{
    w->show();
    // The empty text at index 4 keeps the captions in step with the button numbers, which skip 4.
    const QStringList captions
        = {QStringLiteral("文章"), QStringLiteral("画像"), QStringLiteral("表"), QStringLiteral("図形"), QString(),
           QStringLiteral("編集")};
    // 5, the edit tool, is the one checked at the start.
    for (int i : {0, 1, 2, 3, 5}) {
        auto* opt = w->findChild<QRadioButton*>(QStringLiteral("optZukeisyu_%1").arg(i));
        ASSERT_NE(opt, nullptr) << i;
        EXPECT_EQ(opt->text(), captions[i]);
        EXPECT_EQ(opt->isChecked(), i == 5);
    }
    EXPECT_EQ(w->findChild<QRadioButton*>(QStringLiteral("optZukeisyu_4")), nullptr);
    auto* figure = w->findChild<QRadioButton*>(QStringLiteral("optZukeisyu_3"));
    figure->setChecked(true);
    EXPECT_TRUE(list(QStringLiteral("cboZukei"))->isVisible());
    // Choosing another tool unchecks the figure button by itself, and the figure list has to go
    // with it.
    w->findChild<QRadioButton*>(QStringLiteral("optZukeisyu_5"))->setChecked(true);
    EXPECT_FALSE(list(QStringLiteral("cboZukei"))->isVisible());
}

// The first part only asks that the controls exist under their names; the second checks the start
// values of a few of them.
TEST_F(FrmZelTest, TextSettingControlsExist)
{
    for (const QString& name :
         {QStringLiteral("cboFont"), QStringLiteral("cboMojiSize"), QStringLiteral("cmdMojiAutoSitei"),
          QStringLiteral("cboMojiSpace"), QStringLiteral("cboGyouSpace"), QStringLiteral("cboGyouSu"),
          QStringLiteral("optTate"), QStringLiteral("optYoko"), QStringLiteral("chkFontBold"),
          QStringLiteral("chkFontItalic"), QStringLiteral("lblMojiSetteiTitle"), QStringLiteral("txtIn"),
          QStringLiteral("picOut"), QStringLiteral("lblHintMsg"), QStringLiteral("lblCurYousiSize"),
          QStringLiteral("cmdShowLayoutParam")})
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name.toStdString();
    QComboBox* fonts = list(QStringLiteral("cboFont"));
    // Stops here if the list is too short for the two entries read next. These two lead the list;
    // what follows them is not checked.
    ASSERT_GE(fonts->count(), 2);
    EXPECT_EQ(fonts->itemText(0), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(fonts->itemText(1), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(fonts->currentIndex(), 0);
    EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("optYoko"))->isChecked());
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("cmdShowLayoutParam"))->text().isEmpty());
}

TEST_F(FrmZelTest, ToolTipsOfTheControlsThatExist)
{
    // The name has to belong to an existing widget, because the result of findChild is used
    // directly.
    auto tip = [&](const QString& name) { return w->findChild<QWidget*>(name)->toolTip(); };
    EXPECT_EQ(tip(QStringLiteral("optZukeisyu_0")), QStringLiteral("レイアウト欄に「文章」を描画する"));
    EXPECT_EQ(tip(QStringLiteral("optZukeisyu_3")), QStringLiteral("レイアウト欄に「図形」を描画する"));
    EXPECT_EQ(tip(QStringLiteral("optZukeisyu_5")), QStringLiteral("描画したレイアウトの編集をする"));
    EXPECT_EQ(tip(QStringLiteral("cboZukei")), QStringLiteral("図形の種類をを選択する"));
    EXPECT_EQ(tip(QStringLiteral("txtIn")), QStringLiteral("レイアウトで使用する文章を入力。　右クリックで編集"));
    EXPECT_EQ(tip(QStringLiteral("lblMojiSetteiTitle")), QStringLiteral("新規に描画する文字の設定"));
    EXPECT_EQ(tip(QStringLiteral("cmdMojiAutoSitei")), QStringLiteral("文字サイズの自動/指定を切替"));
    EXPECT_EQ(tip(QStringLiteral("optTate")), QStringLiteral("文章を縦書きで描画する"));
    EXPECT_EQ(tip(QStringLiteral("cboRowAlign")), QStringLiteral("第１行（タイトル行）の文字揃えを設定"));
    EXPECT_EQ(tip(QStringLiteral("cboOutLineW")), QStringLiteral("外枠の線幅を設定"));
}

// A pixel is 1440 / dpi twips, so 400 twips are 26.7 pixels at 96 dpi and 40 at 144. That makes
// 1400 - 26.7 = 1373 and 1920 - 40 = 1880 wide. The 3 % of 1920 is 57.6, rounded to 58.
TEST_F(FrmZelTest, PlacementFollowsTheScreen)
{
    // 3 % in from the left and top, 400 twips narrower than the screen, 90 % high.
    EXPECT_EQ(FrmZel::placementFor(QRect(0, 0, 1400, 900), 96), QRect(42, 27, 1373, 810));
    EXPECT_EQ(FrmZel::placementFor(QRect(0, 0, 1920, 1080), 96), QRect(58, 32, 1893, 972));
    EXPECT_EQ(FrmZel::placementFor(QRect(0, 0, 1920, 1080), 144), QRect(58, 32, 1880, 972));
}

// Declines the end on a changed page and checks that neither the window nor the document was
// touched by the questions.
TEST_F(FrmZelTest, ExitQuestionNoKeepsTheProgramRunning)
{
    w->show();
    LayoutItem it = charItem(QStringLiteral("山"));
    w->session().current = it;
    w->session().PutTo_Layout();
    // A copy, so the comparison at the end covers the whole document and not only the number of
    // items.
    const LayoutDocument before = w->session().doc;

    // The page changed since the start: the question says so and offers to save;
    // not saving, it asks whether to end.
    ask.confirmAnswers = {0, 0};
    trigger(QStringLiteral("mnuExit"));
    ASSERT_EQ(ask.shown.size(), 2);
    EXPECT_EQ(ask.shown[0], (Shown{QStringLiteral("confirm"), kUnsavedQuestion, QStringLiteral("保存して終了"),
                                   QStringLiteral("保存しない")}));
    EXPECT_EQ(ask.shown[1], (Shown{QStringLiteral("confirm"), QStringLiteral("終了しますか？"), QStringLiteral("はい"),
                                   QStringLiteral("いいえ")}));
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->session().doc, before);
}

// The page is unchanged, so the question about saving is left out and a single answer is enough.
TEST_F(FrmZelTest, ExitQuestionYesCleansUpAndEnds)
{
    w->show();
    // Both work folders get a file, so the end of the program has to remove folders that are not
    // empty.
    QDir().mkpath(folders.pictureWorkFolder());
    touch(folders.pictureWorkFolder() + QStringLiteral("/a.bmp"));
    QDir().mkpath(folders.reliefWorkFolder());
    touch(folders.reliefWorkFolder() + QStringLiteral("/RG1.RBM"));

    ask.confirmAnswers = {1};
    trigger(QStringLiteral("mnuExit"));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(QFileInfo::exists(folders.pictureWorkFolder()));
    EXPECT_FALSE(QFileInfo::exists(folders.reliefWorkFolder()));
}

// Closing the window itself must ask the same question. close() returns false when the window
// refuses, which is how the answer "いいえ" shows here.
TEST_F(FrmZelTest, ClosingTheWindowAsksAsTheExitCommandDoes)
{
    w->show();
    ask.confirmAnswers = {0};
    EXPECT_FALSE(w->close());
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(ask.shown[0].message, QStringLiteral("終了しますか？"));
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(w->isVisible());

    ask.confirmAnswers = {1};
    EXPECT_TRUE(w->close());
    // Two closes, two questions in all: a confirmed close must not ask a second time.
    EXPECT_EQ(ask.shown.size(), 2);
    EXPECT_EQ(ended, 1);
}

// The window has to list the same lines as layoutParamLines() gives for the document and its
// selection.
TEST_F(FrmZelTest, DebugWindowListsTheLayoutParameters)
{
    DocumentSession& s = w->session();
    s.current = charItem(QStringLiteral("山"));
    s.PutTo_Layout();
    // A blank counts as an item like other characters, and both items are selected when placed;
    // hence 2 characters and 2 selected in the heading, numbered from 1.
    s.current = charItem(QStringLiteral(" "));
    s.PutTo_Layout();
    s.doc.PaperWidthMm = 210;
    s.doc.PaperHeightMm = 297;
    // Taken before the click, so it describes the state the window is about to list.
    const QString expected = layoutParamLines(s.doc, s.SelectedItems).join(u'\n');

    w->findChild<QPushButton*>(QStringLiteral("cmdShowLayoutParam"))->click();
    LayoutParamWindow* debug = w->layoutParamWindow();
    ASSERT_NE(debug, nullptr);
    EXPECT_TRUE(debug->isVisible());
    EXPECT_EQ(debug->windowTitle(), QStringLiteral("DEBUG"));
    EXPECT_EQ(debug->listing(), expected);
    auto* view = debug->findChild<QPlainTextEdit*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_TRUE(view->toPlainText().contains(
        QStringLiteral("\t文字数=2,  選択文字数=2,  文字枠数=0,  用紙（横）=210,  用紙（縦）=297")));
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("\t選択文字； 1,  2,  ")));
}

TEST_F(FrmZelTest, PrintMenuOpensThePrintForm)
{
    QString seen;
    // The command blocks while the print form is open, so this is queued first. It notes the
    // form's name and leaves by its own button, or closes whatever else is open, so that the test
    // cannot hang there.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        seen = modal ? modal->objectName() : QString();
        if (auto* back = modal ? modal->findChild<QPushButton*>(QStringLiteral("cmdCanselPrint")) : nullptr)
            back->click();
        else if (modal)
            modal->close();
    });
    trigger(QStringLiteral("mnuInsatuPrinter"));
    // An empty name here means that no modal window was open when the timer fired.
    EXPECT_EQ(seen, QStringLiteral("frmInsatuSettei"));
}

TEST_F(FrmZelTest, OpeningSaveReadAndDecorationMenusDropsTheTextSelection)
{
    // The text is set anew for the three menus, so that a selection dropped by one cannot hide a
    // failure of the next.
    for (const QString& name :
         {QStringLiteral("mnuSaveTitle"), QStringLiteral("mnuReadTitle"), QStringLiteral("mnuMojiSyuusyoku")}) {
        w->txtIn()->setText(QStringLiteral("山田太郎"));
        w->txtIn()->setSelection(1, 2);
        // The signal is raised directly; no menu has to be opened on the screen.
        Q_EMIT w->findChild<QMenu*>(name)->aboutToShow();
        EXPECT_EQ(w->txtIn()->selectionLength(), 0) << name.toStdString();
        // The caret stays at the start of the former selection; only the length goes to 0.
        EXPECT_EQ(w->txtIn()->selectionStart(), 1);
    }
    // The counter-check: the layout menu leaves the selection as it is.
    w->txtIn()->setSelection(1, 2);
    Q_EMIT w->findChild<QMenu*>(QStringLiteral("mnuLayout"))->aboutToShow();
    EXPECT_EQ(w->txtIn()->selectionLength(), 2);
}

TEST_F(FrmZelTest, StartsWithAnEmptyDocumentAndHistory)
{
    DocumentSession& s = w->session();
    EXPECT_EQ(s.doc.ItemCount(), 0);
    EXPECT_EQ(s.doc.FrameCount, 0);
    EXPECT_EQ(s.frameCounter, 0);
    EXPECT_EQ(s.SelCount(), 0);
    EXPECT_EQ(s.undo.depth(), 0);
    EXPECT_EQ(s.undo.top(), 0);
    // The backup is the empty page taken before the settings were applied (which
    // bring the current printer into the document).
    EXPECT_EQ(s.backup.doc.ItemCount(), 0);
    EXPECT_EQ(s.backup.doc.PaperIndex, s.doc.PaperIndex);
    EXPECT_EQ(s.backup.wording, QString());
    EXPECT_EQ(s.folders.documentFolder, folders.documentFolder());
    EXPECT_EQ(s.folders.pictureCopyFolder, folders.pictureCopyFolder());
}

// First the two ends of an empty history, where undo and redo only give a message, then a real
// step back and forward.
TEST_F(FrmZelTest, UndoAndRedoFromTheMenu)
{
    trigger(QStringLiteral("mnuUndo_0"));
    EXPECT_EQ(ask.lastMessage(), QStringLiteral("これ以上は戻せません。"));
    trigger(QStringLiteral("mnuUndo_1"));
    EXPECT_EQ(ask.lastMessage(), QStringLiteral("最新です。"));

    DocumentSession& s = w->session();
    w->txtIn()->setText(QStringLiteral("一"));
    ask.confirmAnswers = {0, 1}; // the wording is unsaved: "保存しない", then "はい"
    trigger(QStringLiteral("mnuNewLayout"));
    w->txtIn()->setText(QStringLiteral("二"));
    s.current = charItem(QStringLiteral("二"));
    s.PutTo_Layout();
    // Recorded after the wording and the item are both in place. Undo then leads to 一 with no
    // item, and redo back to 二 with one.
    s.SaveOp();
    // Cleared so that the check after the undo sees only what the undo itself has to say.
    ask.shown.clear();
    trigger(QStringLiteral("mnuUndo_0"));
    EXPECT_TRUE(ask.shown.isEmpty());
    EXPECT_EQ(w->txtIn()->text(), QStringLiteral("一"));
    EXPECT_EQ(s.doc.ItemCount(), 0);
    trigger(QStringLiteral("mnuUndo_1"));
    EXPECT_EQ(w->txtIn()->text(), QStringLiteral("二"));
    EXPECT_EQ(s.doc.ItemCount(), 1);
}

TEST_F(FrmZelTest, ReadingRecordsAnUndoStepEvenWhenCancelled)
{
    // No value stands for a file choice that was cancelled.
    ask.fileAnswers = {std::nullopt};
    trigger(QStringLiteral("mnuRead_0"));
    // The step is recorded although nothing was read, so the depth goes from 0 to 1.
    EXPECT_EQ(w->session().undo.depth(), 1);
    EXPECT_EQ(ask.fileCaptions, QStringList{QStringLiteral("文書の読み出し")});
}

// Takes one document through saving as new, clearing the page, reading back and the question
// before overwriting.
TEST_F(FrmZelTest, SaveAsNewThenReadBack)
{
    DocumentSession& s = w->session();
    w->txtIn()->setText(QStringLiteral("山田\r\n太郎"));
    s.current = charItem(QStringLiteral("山"));
    s.PutTo_Layout();
    const QString path = folders.documentFolder() + QStringLiteral("/名札.zed");
    // The path the fake file choice hands back; the save has to write there and remember it as the
    // current document.
    ask.fileAnswers = {path};
    trigger(QStringLiteral("mnuSave_0"));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(s.CurrentDocPath, path);

    trigger(QStringLiteral("mnuNewLayout"));
    w->txtIn()->setText(QString());
    // Makes sure that the page is empty, so the one item counted after reading can only come from
    // the file.
    ASSERT_EQ(s.doc.ItemCount(), 0);
    const int depth = s.undo.depth();
    ask.fileAnswers = {path};
    trigger(QStringLiteral("mnuRead_0"));
    EXPECT_EQ(s.doc.ItemCount(), 1);
    EXPECT_EQ(w->txtIn()->text(), QStringLiteral("山田\r\n太郎"));
    // Counted against the depth before, because the earlier commands may have recorded steps of
    // their own.
    EXPECT_EQ(s.undo.depth(), depth + 1);

    // Overwrite asks first, naming the document.
    ask.shown.clear();
    // The second button, so the overwriting is declined. The message names the document without
    // folder and suffix.
    ask.confirmAnswers = {0};
    trigger(QStringLiteral("mnuSave_1"));
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(ask.shown[0].message, QStringLiteral("「名札」 が上書き変更されます。よろしいですか。"));
}

TEST_F(FrmZelTest, LoadSweepsLeftoverTmpFilesAndMakesThePrintWorkFile)
{
    // A print-data file an earlier run left goes; a user's own ".tmp" stays.
    const QString leftover = w->startupState().PrintTempName;
    touch(folders.documentFolder() + QStringLiteral("/old.tmp"));
    touch(folders.documentFolder() + QStringLiteral("/keep.zed"));
    // The first window has to be gone before the second starts, or both would exist side by side
    // while the folder is swept.
    w.reset();
    open(StartupState::fromCommandLine(QString()));
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_TRUE(QFileInfo::exists(folders.documentFolder() + QStringLiteral("/old.tmp")));
    EXPECT_TRUE(QFileInfo::exists(folders.documentFolder() + QStringLiteral("/keep.zed")));
    const QString temp = w->startupState().PrintTempName;
    ASSERT_FALSE(temp.isEmpty());
    EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(QStringLiteral("ZEL")));
    // The print file lies in the document folder; both paths are made absolute, so that
    // differences in spelling do not matter.
    EXPECT_EQ(QFileInfo(temp).absolutePath(), QDir(folders.documentFolder()).absolutePath());
    EXPECT_EQ(QFileInfo(temp).size(), 0);
}

TEST_F(FrmZelTest, BatchRunStartsOnTheFirstActivationOnly)
{
    // No command file: its message and the exit command, declined; then the
    // closing question of mode "A" and the exit command again.
    open(StartupState::fromCommandLine(QStringLiteral("Vevizu P A")));
    ask.shown.clear();
    // 1 is the first button and 0 the second, so these are "ＯＫ", "いいえ", "終了", "いいえ", one for each
    // of the four questions below.
    ask.confirmAnswers = {1, 0, 1, 0};
    // The event is sent by hand, so the test does not depend on the window getting the focus.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w.get(), &activate);
    // Gives work that the activation has queued the chance to run before the results are read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->startupState().BatchPending);
    EXPECT_TRUE(w->startupState().Activated);
    ASSERT_EQ(ask.shown.size(), 4);
    EXPECT_EQ(ask.shown[0], (Shown{QStringLiteral("confirm"), QStringLiteral("名札データがありません。"),
                                   QStringLiteral("ＯＫ"), QString()}));
    EXPECT_EQ(ask.shown[1].message, QStringLiteral("終了しますか？"));
    EXPECT_EQ(ask.shown[2], (Shown{QStringLiteral("confirm"),
                                   QStringLiteral("全ての印刷が完了してから「終了」をクリックして下さい。"),
                                   QStringLiteral("終了"), QStringLiteral("印刷中止")}));
    EXPECT_EQ(ask.shown[3].message, QStringLiteral("終了しますか？"));
    // The exit was declined both times, so the program has to be still running.
    EXPECT_EQ(ended, 0);

    // A second activation must find nothing pending: the number of questions stays at four.
    QApplication::sendEvent(w.get(), &activate);
    QCoreApplication::processEvents();
    EXPECT_EQ(ask.shown.size(), 4);
}

// The counterpart of the test above: with the exit confirmed at once, the closing question of mode
// A must not follow, so there are two questions instead of four.
TEST_F(FrmZelTest, ARefusedBatchThatEndsTheProgramAsksNothingMore)
{
    open(StartupState::fromCommandLine(QStringLiteral("Vevizu N A")));
    ask.shown.clear();
    ask.confirmAnswers = {1, 1}; // "ＯＫ", then "はい" to the exit question
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w.get(), &activate);
    QCoreApplication::processEvents();
    ASSERT_EQ(ask.shown.size(), 2);
    EXPECT_EQ(ask.shown[0].message, QStringLiteral("名札データがありません。"));
    EXPECT_EQ(ask.shown[1].message, QStringLiteral("終了しますか？"));
    EXPECT_EQ(ended, 1);
}

// A batch that succeeds: templates, command file and printer are all there, so the two closing
// questions are the only ones.
TEST_F(FrmZelTest, ModeAEndsWithTheTwoQuestionsOfItsOwn)
{
    const QString tags = folders.documentFolder() + QStringLiteral("/名札定型");
    QDir().mkpath(tags);
    // The batch finds its templates here by name, so they have to be written before the window is
    // activated.
    for (const NameTagSample& t : nameTagSamples())
        ASSERT_TRUE(writeDocumentFile(tags + u'/' + t.name + QStringLiteral(".zed"), encodeDocument(t.doc).bytes));
    QFile f(folders.settingsFolder() + QStringLiteral("/Vevizu.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sampleBatchCommandFile());
    f.close();
    open(StartupState::fromCommandLine(QStringLiteral("Vevizu N A")));
    // Printing goes to the built-in PDF printer, which asks for a file; the answer queued below
    // sends it to the temporary folder.
    w->session().printer.deviceName = builtInPdfPrinterName();
    ask.shown.clear();
    ask.fileAnswers = {home.filePath(QStringLiteral("tags.pdf"))};
    ask.confirmAnswers = {1, 1}; // "終了", then "はい"
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w.get(), &activate);
    QCoreApplication::processEvents();
    // The batch page is not unsaved work of the user's: no question about saving.
    QStringList asked;
    for (const Shown& shown : ask.shown)
        asked << shown.message;
    EXPECT_EQ(asked, QStringList({QStringLiteral("全ての印刷が完了してから「終了」をクリックして下さい。"),
                                  QStringLiteral("終了しますか？")}));
    EXPECT_EQ(ended, 1);
    // The file has content, so the batch did print before it asked about ending.
    EXPECT_TRUE(QFileInfo(home.filePath(QStringLiteral("tags.pdf"))).size() > 0);
}

TEST_F(FrmZelTest, BatchRunInModeMLeavesTheFilledTagOnThePage)
{
    const QString tags = folders.documentFolder() + QStringLiteral("/名札定型");
    QDir().mkpath(tags);
    for (const NameTagSample& t : nameTagSamples())
        ASSERT_TRUE(writeDocumentFile(tags + u'/' + t.name + QStringLiteral(".zed"), encodeDocument(t.doc).bytes));
    QFile f(folders.settingsFolder() + QStringLiteral("/Vevizu.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One record: slip A-1, quantity 2 after the #, template 名札縦 after the $, then the texts of
    // fields 1 and 2, and |E| as the end.
    f.write(QStringLiteral("A-1#2$名札縦\r\n|1|北原商店\r\n|2|鈴木\r\n|E|\r\n").toUtf8());
    f.close();
    open(StartupState::fromCommandLine(QStringLiteral("Vevizu N M")));
    ask.shown.clear();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w.get(), &activate);
    QCoreApplication::processEvents();
    // Mode M, unlike mode A, ends without questions and leaves the window to the user.
    EXPECT_TRUE(ask.shown.isEmpty());
    // The texts are joined in item order: field 1, 北原商店, and then field 2, 鈴木, with nothing left
    // over from the template.
    QString page;
    for (const LayoutItem& it : w->session().doc.Items)
        page += it.text;
    EXPECT_EQ(page, QStringLiteral("北原商店鈴木"));
    // The quantity of the record becomes the number of copies.
    EXPECT_EQ(w->session().printer.copies, 2);
    // The text pane gets a line with slip number and quantity, followed by the field lines of the
    // record.
    EXPECT_TRUE(w->txtIn()->text().startsWith(QStringLiteral("伝票番号＝A-1,  数量＝2\r\n|1|北原商店")));
}

// The lower-case v must not count as the prefix. There is no command file here, so a batch that
// did start would give itself away by the message 名札データがありません。
TEST_F(FrmZelTest, NoBatchRunWithoutTheExactPrefix)
{
    open(StartupState::fromCommandLine(QStringLiteral("vevizu P A")));
    ask.shown.clear();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w.get(), &activate);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ask.shown.isEmpty());
}
