// The layout pane in the window, the settings, free-size, paper and grid dialogs,
// the paper colour and the page export, driven as a user drives them.
#include "app/initial_settings.h"
#include "app/init_dialog.h"
#include "canvas/grid_painter.h"
#include "document/document_file.h"
#include "support/fake_prompter.h"
#include "window_fixture.h"
#include "ui/widgets/colour_label.h"
#include "ui/dialogs/frm_grid.h"
#include "ui/dialogs/frm_init.h"
#include "ui/dialogs/frm_size_set.h"
#include "ui/dialogs/frm_yousi_settei.h"
#include "ui/main_window/frm_zel.h"
#include "ui/main_window/pic_out.h"
#include "ui/main_window/text_in_pane.h"

#include <QApplication>
#include <QWheelEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;
using ramidoku::testing::FakePrompter;
using ramidoku::testing::Shown;

namespace {

// A file that can't be opened gives an empty array, just as an empty file does. Comparing two
// reads therefore doesn't prove that either file exists.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Drives the window through its menu actions and named controls. Answers for prompts are queued in
// ask before the step that needs them, and what was shown is checked in ask.shown afterwards.
// Object names are part of the contract: renaming an action or a control breaks the lookups.
class WindowTest : public WindowFixture {
protected:
    void start(const std::function<void(InitialSettings&)>& change = {}) { makeWindow(change); }

    void trigger(const QString& name)
    {
        auto* a = w->findChild<QAction*>(name);
        // ASSERT_NE leaves only this helper. The failure is recorded, but the calling test goes
        // on.
        ASSERT_NE(a, nullptr) << name.toStdString();
        a->trigger();
    }

    DocumentSession& s() { return w->session(); }

    QString paramFile() const { return folders.settingsFolder() + u'/' + kInitParamFile; }

    // Reads the file again on each call, so a test sees what was really written and not what the
    // window holds in memory.
    InitialSettings storedSettings() const
    {
        InitialSettings back;
        decodeInitialSettings(readAll(paramFile()), back);
        return back;
    }

    // The pointer is good only while the dialog is open. Once it has been ended and settle() has
    // run, frmInit() gives null, so don't use an old pointer after that.
    FrmInit* openSettings()
    {
        trigger(QStringLiteral("mnuInit"));
        return w->frmInit();
    }

    // Unlike the settings dialog, this one is merely hidden by its buttons. Tests keep using the
    // same pointer after 設 定 or 中止 and when it is shown again.
    FrmYousiSettei* openPaper()
    {
        trigger(QStringLiteral("mnuYosiSize"));
        return w->frmYousiSettei();
    }

    // The search starts at the central widget because the settings dialog has controls of the same
    // names, such as optTate and cboMojiSpace.
    QRadioButton* mainOption(const QString& name) { return w->centralWidget()->findChild<QRadioButton*>(name); }
    QComboBox* mainList(const QString& name) { return w->centralWidget()->findChild<QComboBox*>(name); }
    QGroupBox* frame(const QString& name) { return w->findChild<QGroupBox*>(name); }

    // Makes an item to be put in s().current and added with PutTo_Layout(). Only a character gets
    // a text and a font; for the other kinds these stay at their defaults.
    LayoutItem item(ItemKind kind)
    {
        LayoutItem it;
        it.kind = static_cast<int16_t>(kind);
        it.x = it.y = 100;
        it.w = it.h = 200;
        it.ownerTable = -1;
        if (kind == ItemKind::Char) {
            it.text = QStringLiteral("山");
            it.fontName = QStringLiteral("ＭＳ 明朝");
        }
        return it;
    }
};

} // namespace

// --- initial settings -------------------------------------------------------

TEST_F(WindowTest, MissingParamFileIsCopiedFromTheShippedOneAndApplied)
{
    start();
    // A missing settings file is dealt with silently, without a prompt.
    EXPECT_TRUE(ask.shown.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(paramFile()));
    // Byte for byte the same: the shipped file is copied, not decoded and written anew.
    EXPECT_EQ(readAll(paramFile()), readAll(folders.path(kInitRefFile)));
    EXPECT_EQ(mainList(QStringLiteral("cboMojiSize"))->currentText(), QStringLiteral("自動"));
    EXPECT_EQ(mainList(QStringLiteral("cboGyouSu"))->currentText(), QStringLiteral("自動"));
    EXPECT_EQ(mainList(QStringLiteral("cboGyouSpace"))->currentText(), QStringLiteral("20"));
    EXPECT_TRUE(mainOption(QStringLiteral("optYoko"))->isChecked());
    // The grid in use and the one kept as the initial grid start out equal. Later changes in the
    // grid dialog are made to s().grid.
    EXPECT_EQ(s().grid, InitialSettings::shipped().defaultGrid);
    EXPECT_EQ(s().initialGrid, InitialSettings::shipped().defaultGrid);
    EXPECT_EQ(w->figureStyle(), InitialSettings::shipped().defaultShape);
    EXPECT_EQ(s().printer.zoom, 100);
    EXPECT_EQ(s().doc.PaperColour, 0xFFFFFF);
    // The new page is on the initial paper, Ａ４(縦).
    EXPECT_EQ(s().doc.PaperIndex, 10);
    EXPECT_EQ(s().doc.PaperWidthMm, 210);
    EXPECT_EQ(s().doc.PaperHeightMm, 297);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblCurYousiSize"))->text(),
              QStringLiteral("用紙サイズ　　Ａ４(縦) 210mm X 297mm"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblHintMsg"))->text(),
              QStringLiteral("描画ボタン（文章、画像、表、図形 のどれか）を選択してください。"));
}

TEST_F(WindowTest, SettingsShowOnTheMainWindow)
{
    start([](InitialSettings& s) {
        // Vertical writing is stored as -1 and horizontal writing as 0, so a test for 1 would miss
        // it.
        s.defaultVertical = -1;
        s.defaultCharSize = RecVariant::fromInt16(36);
        s.sizeInPoints = 1;
        s.defaultCharSpacing = 15;
        s.textPaneFontSize = 16;
        s.showToolTips = 0;
    });
    EXPECT_TRUE(mainOption(QStringLiteral("optTate"))->isChecked());
    EXPECT_EQ(mainList(QStringLiteral("cboMojiSize"))->currentText(), QStringLiteral("36"));
    EXPECT_EQ(mainList(QStringLiteral("cboMojiSpace"))->currentText(), QStringLiteral("15"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblMojiSizeUnit"))->text(), QStringLiteral("pt"));
    EXPECT_EQ(w->txtIn()->font().pointSize(), 16);
    QComboBox* fonts = mainList(QStringLiteral("cboFont"));
    EXPECT_EQ(fonts->itemText(0), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(fonts->currentIndex(), 0);
    // Windows lists fonts for vertical text a second time, under names that start with @. None of
    // these may appear in the list.
    for (int i = 0; i < fonts->count(); ++i)
        EXPECT_FALSE(fonts->itemText(i).startsWith(u'@'));
    // Tool tips only when the setting asks for them.
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("optZukeisyu_0"))->toolTip().isEmpty());
}

// Scrolling the left column with the wheel changes no list it passes over;
// a list the user clicked into takes the wheel.
TEST_F(WindowTest, ListsTakeTheWheelOnlyWithTheFocus)
{
    start();
    QComboBox* fonts = mainList(QStringLiteral("cboFont"));
    // With fewer than two fonts the wheel could not move the list, and the first check would pass
    // without proving anything.
    ASSERT_GE(fonts->count(), 2);
    fonts->setCurrentIndex(0);
    w->txtIn()->setFocus();
    // The event goes straight to the list, as if the pointer were over it. An angle of -120 is one
    // notch towards the user, which takes a combo box to its next entry if it accepts the wheel.
    const auto wheel = [&] {
        const QPointF at(fonts->width() / 2.0, fonts->height() / 2.0);
        QWheelEvent e(at, fonts->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(fonts, &e);
    };
    wheel();
    EXPECT_EQ(fonts->currentIndex(), 0);
    fonts->setFocus();
    // The window isn't activated in this test, so the focus may not be granted. The second half
    // runs only when the list really has it.
    if (fonts->hasFocus()) {
        wheel();
        EXPECT_EQ(fonts->currentIndex(), 1);
    }
}

TEST_F(WindowTest, UnusableSettingsAreReportedAtStartUp)
{
    // A font size of 0 is enough to make the settings unusable. The window is still built, and the
    // user is told once.
    start([](InitialSettings& s) { s.textPaneFontSize = 0; });
    ASSERT_EQ(ask.shown.size(), 1);
    // For a confirm, the fields are the kind, the text and the labels of the two buttons. An empty
    // last label stands for a prompt with one button.
    EXPECT_EQ(ask.shown[0], (Shown{QStringLiteral("confirm"),
                                   QStringLiteral("初期設定値が不適当です。初期設定をやり直してください。"),
                                   QStringLiteral("ＯＫ"), QString()}));
}

TEST_F(WindowTest, SettingsDialogShowsEveryControlWithItsToolTip)
{
    start();
    FrmInit* d = openSettings();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("初期設定"));
    // Pairs the object name of a control with the exact wording of its tool tip. Whoever renames a
    // control or rewords a tip has to change this list as well.
    const QList<std::pair<const char*, const char*>> tips = {
        {"cboPaperSize", "通常良く使うサイズを設定します。"},
        {"cmdSizeSet", "定型サイズ以外の設定"},
        {"optTate", "文章を縦書きでレイアウト"},
        {"optYoko", "文章を横書きでレイアウト"},
        {"cboBunMojiSize", "テキスト欄の文字サイズを設定"},
        {"cboMojiSize", "良く使うレイアウトの文字サイズ"},
        {"chkMojiSizeAsPoint", "レイアウトの文字サイズをポイントで設定"},
        {"cboMojiSpace", "レイアウトの文字間隔"},
        {"cboGyouSpace", "レイアウトの行間隔"},
        {"lblSelectedMojiColor", "レイアウトで編集範囲に選択された対象の色"},
        {"chkKinsoku", "文頭に配置されると不自然な文字は前行に配置"},
        {"chkBunmatuKinsoku", "文末に配置されると不自然な文字は次行に配置"},
        {"chkGrid", "レイアウト欄に方眼紙模様を表示"},
        {"cboGridPitch", "グリッドの縦横線の間隔（ドット）"},
        {"lblGridColor1", "グリッドの細い線幅"},
        {"lblGridColor2", "グリッドの太い線幅"},
        {"chkGridRound", "レイアウトの位置、サイズをグリッドに合わせる"},
        {"chkToolTip", "マウスを近づけると動作説明を表示する"},
        {"cmdZukeiSet", "画像、図形の初期設定"},
    };
    for (const auto& [name, tip] : tips) {
        auto* c = d->control<QWidget>(QString::fromUtf8(name));
        // A missing control ends the test here, before the pointer is used. A wrong tip or a
        // hidden control is only recorded, and the loop goes on to the next one.
        ASSERT_NE(c, nullptr) << name;
        EXPECT_TRUE(c->isVisible()) << name;
        EXPECT_EQ(c->toolTip(), QString::fromUtf8(tip)) << name;
    }
    EXPECT_EQ(d->control<QPushButton>(QStringLiteral("cmdSizeSet"))->text(),
              QStringLiteral("フリーサイズ用紙のサイズ設定"));
    // The settings are called by the names the text layout knows them by.
    EXPECT_EQ(d->control<QCheckBox>(QStringLiteral("chkMojiSizeAsPoint"))->text(),
              QStringLiteral("単位をポイントで設定"));
    EXPECT_EQ(d->control<QCheckBox>(QStringLiteral("chkKinsoku"))->text(), QStringLiteral("文頭の句読点等を禁止する"));
    EXPECT_EQ(d->control<QCheckBox>(QStringLiteral("chkBunmatuKinsoku"))->text(),
              QStringLiteral("文末の 括弧（　等を禁止する"));
    EXPECT_EQ(d->control<QPushButton>(QStringLiteral("cmdInitEnd"))->text(), QStringLiteral("設定終了"));
    EXPECT_EQ(d->control<QPushButton>(QStringLiteral("cmdInitCansel"))->text(), QStringLiteral("中　止"));
    EXPECT_EQ(d->control<QLabel>(QStringLiteral("lblNote_0"))->text(),
              QStringLiteral("ソフトを立ち上げた時の初期値を設定します。"));
    EXPECT_EQ(d->control<QLabel>(QStringLiteral("lblNote_1"))->text(),
              QStringLiteral("「初期設定のみで設定可能」欄以外の設定はレイアウト実行画面で変更できます。"));
    // These controls have to exist and stay hidden. Deleting one fails the ASSERT below, showing
    // one fails the EXPECT.
    for (const char* hidden : {"lstFont", "cboDefaultFont", "chkDefaultBold", "optSeitai", "optChoutai",
                               "lblDefaultMojiColor", "cboTabChars", "chkImeOnSave", "chkSavePrinterPaperSize",
                               "txtWindowText_0", "txtWindowText_3", "txtImageEditor"}) {
        auto* c = d->control<QWidget>(QString::fromUtf8(hidden));
        ASSERT_NE(c, nullptr) << hidden;
        EXPECT_FALSE(c->isVisible()) << hidden;
    }
    EXPECT_EQ(d->control<QCheckBox>(QStringLiteral("chkImeOnSave"))->text(),
              QStringLiteral("文書保存時に日本語入力画面を自動表示"));
    auto* papers = d->control<QComboBox>(QStringLiteral("cboPaperSize"));
    // The position in this list is the paper number used by the page and the settings: row 10 is
    // Ａ４(縦), row 17 is Ａ４(横). Inserting a row would shift the numbers after it.
    ASSERT_EQ(papers->count(), 36);
    EXPECT_EQ(papers->itemText(0), QStringLiteral("名刺（横） 91X55"));
    EXPECT_EQ(papers->itemText(2), QStringLiteral("ラベル 86X42"));
    EXPECT_EQ(papers->currentIndex(), 10);
    d->control<QPushButton>(QStringLiteral("cmdInitCansel"))->click();
    settle();
}

TEST_F(WindowTest, FinishingTheSettingsDialogWritesAndAppliesThem)
{
    start();
    // Kept to show later that the file was rewritten, since the values alone could also come from
    // the window's memory.
    const QByteArray before = readAll(paramFile());
    FrmInit* d = openSettings();
    d->control<QRadioButton>(QStringLiteral("optTate"))->setChecked(true);
    d->control<QComboBox>(QStringLiteral("cboMojiSpace"))->setCurrentText(QStringLiteral("35"));
    d->control<QComboBox>(QStringLiteral("cboMojiSize"))->setCurrentText(QStringLiteral("48"));
    d->control<QComboBox>(QStringLiteral("cboPaperSize"))->setCurrentIndex(17);
    d->control<QCheckBox>(QStringLiteral("chkGrid"))->setChecked(true);
    d->control<QCheckBox>(QStringLiteral("chkToolTip"))->setChecked(false);
    // The answer has to be waiting before chooseColour() asks for it. Pure green is the same
    // number with red in the low or the high byte, so this checks storing, not byte order.
    ask.colourAnswers = {0x00FF00};
    d->control<ColourLabel>(QStringLiteral("lblSelectedMojiColor"))->chooseColour();
    d->control<QPushButton>(QStringLiteral("cmdInitEnd"))->click();
    settle();

    // The dialog is gone after settle(), so d must not be used from here on.
    EXPECT_EQ(w->frmInit(), nullptr);
    EXPECT_TRUE(ask.shown.isEmpty());
    EXPECT_NE(readAll(paramFile()), before);
    const InitialSettings stored = storedSettings();
    // The file and the copy held by the window have to agree. Otherwise the next start would
    // behave differently from the running program.
    EXPECT_EQ(stored, w->initialSettings());
    EXPECT_EQ(stored.defaultVertical, -1);
    EXPECT_EQ(stored.defaultCharSpacing, 35);
    // Character size and line count can hold a word or a number. Here 48 is stored as a 16-bit
    // number, while the untouched line count stays the string 自動.
    EXPECT_EQ(stored.defaultCharSize, RecVariant::fromInt16(48));
    EXPECT_EQ(stored.initialPaper, 17);
    // A checked grid box is stored as 1, unlike the -1 used for vertical writing above.
    EXPECT_EQ(stored.defaultGrid.gridShown, 1);
    EXPECT_EQ(stored.showToolTips, 0);
    EXPECT_EQ(stored.selectionColor, 0x00FF00);
    EXPECT_EQ(stored.defaultLineCount, RecVariant::fromString(QStringLiteral("自動")));
    // Carried values come back as they were.
    EXPECT_EQ(stored.defaultFont, InitialSettings::shipped().defaultFont);
    EXPECT_EQ(stored.publishProfiles, InitialSettings::shipped().publishProfiles);

    // Applied at once.
    EXPECT_TRUE(mainOption(QStringLiteral("optTate"))->isChecked());
    EXPECT_EQ(mainList(QStringLiteral("cboMojiSpace"))->currentText(), QStringLiteral("35"));
    EXPECT_EQ(mainList(QStringLiteral("cboMojiSize"))->currentText(), QStringLiteral("48"));
    EXPECT_EQ(s().grid.gridShown, 1);
    EXPECT_TRUE(w->findChild<QCheckBox*>(QStringLiteral("chkGridUse"))->isChecked());
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("optZukeisyu_0"))->toolTip().isEmpty());
    // The page keeps its paper: the initial paper is for new pages.
    EXPECT_EQ(s().doc.PaperIndex, 10);
}

TEST_F(WindowTest, CancellingTheSettingsDialogReappliesTheHeldSettings)
{
    start();
    const QByteArray before = readAll(paramFile());
    // This and the next change are made outside the dialog, one in the document and one on the
    // main window. Cancelling has to undo both, because it applies the held settings again instead
    // of merely closing.
    s().doc.PaperColour = 0x0000FF;
    mainOption(QStringLiteral("optTate"))->setChecked(true);
    FrmInit* d = openSettings();
    d->control<QRadioButton>(QStringLiteral("optTate"))->setChecked(true);
    d->control<QPushButton>(QStringLiteral("cmdInitCansel"))->click();
    settle();
    EXPECT_EQ(w->frmInit(), nullptr);
    EXPECT_EQ(readAll(paramFile()), before);
    EXPECT_EQ(w->initialSettings().defaultVertical, 0);
    EXPECT_EQ(s().doc.PaperColour, 0xFFFFFF);
    EXPECT_TRUE(mainOption(QStringLiteral("optYoko"))->isChecked());
    // Looks at the drawn picture as well as the value: the page has to be repainted, not just
    // reset.
    EXPECT_EQ(w->picOut()->picture().pixelColor(2, 2), QColor(Qt::white));
}

TEST_F(WindowTest, EmptyUsualFontIsAskedAboutAndRefusalKeepsTheDialogOpen)
{
    start([](InitialSettings& s) { s.defaultFont.clear(); });
    const QByteArray before = readAll(paramFile());
    FrmInit* d = openSettings();
    // Only one answer is queued, for the refusal. The second click below must not ask anything.
    ask.confirmAnswers = {0};
    d->control<QPushButton>(QStringLiteral("cmdInitEnd"))->click();
    settle();
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(ask.shown[0], (Shown{QStringLiteral("confirm"),
                                   QStringLiteral("「通常使用する書体」は「ＭＳ ゴシック」で宜しいですか？"),
                                   QStringLiteral("ＯＫ"), QStringLiteral("いいえ")}));
    ASSERT_NE(w->frmInit(), nullptr);
    EXPECT_TRUE(d->isVisible());
    // A refusal stops the save before the file is touched.
    EXPECT_EQ(readAll(paramFile()), before);

    // After the refusal the suggested font has taken the place of the empty one. The second click
    // therefore asks nothing, the prompt count stays at 1, and ＭＳ ゴシック is what gets stored.
    d->control<QPushButton>(QStringLiteral("cmdInitEnd"))->click();
    settle();
    EXPECT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(w->frmInit(), nullptr);
    EXPECT_EQ(storedSettings().defaultFont, QStringLiteral("ＭＳ ゴシック"));
}

TEST_F(WindowTest, ASettingsFileThatCannotBeWrittenLeavesTheDialogUsable)
{
    start();
    // A file where the settings folder should be: nothing can be written there.
    QDir(folders.settingsFolder()).removeRecursively();
    // The order matters: start() needs the folder for its settings file, and the folder has to be
    // gone before a file can take its name.
    QFile blocker(folders.settingsFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FrmInit* d = openSettings();
    d->control<QPushButton>(QStringLiteral("cmdInitEnd"))->click();
    settle();
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(ask.shown[0].kind, QStringLiteral("message"));
    EXPECT_EQ(ask.shown[0].message, QStringLiteral("登録できません。\n") + paramFile()
                                        + QStringLiteral(" が’読み取り専用'になっている可能性があります。"));
    ASSERT_NE(w->frmInit(), nullptr);
    EXPECT_TRUE(d->isVisible());
    d->control<QPushButton>(QStringLiteral("cmdInitCansel"))->click();
    settle();
    EXPECT_EQ(w->frmInit(), nullptr);
}

TEST_F(WindowTest, FigureDefaultsOpenTheFigureDialog)
{
    start();
    FrmInit* d = openSettings();
    QString seen;
    // The figure dialog is modal: look at it and close it from inside its loop.
    QTimer::singleShot(0, [&] {
        // Null when no modal window came up. Then seen stays empty and the check after the click
        // fails.
        QWidget* modal = QApplication::activeModalWidget();
        seen = modal ? modal->objectName() : QString();
        // If the expected button isn't found, the dialog is closed all the same. Without that, the
        // click below would never return and the test would hang.
        if (auto* end = modal ? modal->findChild<QPushButton*>(QStringLiteral("cmdZukeiEnd")) : nullptr)
            end->click();
        else if (modal)
            modal->close();
    });
    // The click comes back only when the modal loop has ended, so the timer has to be set before
    // it.
    d->control<QPushButton>(QStringLiteral("cmdZukeiSet"))->click();
    EXPECT_EQ(seen, QStringLiteral("frmZukeiSet"));
    EXPECT_TRUE(ask.shown.isEmpty());
    d->control<QPushButton>(QStringLiteral("cmdInitCansel"))->click();
    settle();
}

// --- free sizes ---------------------------------------------------------------

TEST_F(WindowTest, FreeSizeDialogAcceptsUpTo30000AndRefusesMore)
{
    start();
    FrmInit* d = openSettings();
    d->control<QPushButton>(QStringLiteral("cmdSizeSet"))->click();
    // The size dialog is a child of the settings dialog, hence the search from d and not from the
    // window.
    auto* sizes = d->findChild<FrmSizeSet*>();
    ASSERT_NE(sizes, nullptr);
    EXPECT_TRUE(sizes->isVisible());
    // Boxes are addressed by the row of the paper list: 2 is the label, 86 wide, and 3 is フリー_１.
    // Row 5 has boxes too, but they are hidden.
    EXPECT_EQ(sizes->widthBox(2)->text(), QStringLiteral("86"));
    EXPECT_EQ(sizes->heightBox(4)->text(), QStringLiteral("100"));
    EXPECT_FALSE(sizes->widthBox(5)->isVisible());
    EXPECT_FALSE(sizes->heightBox(5)->isVisible());
    EXPECT_FALSE(sizes->findChild<QLabel*>(QStringLiteral("lblNote"))->isVisible());

    // The limit is tested from both sides: 30001 is refused, 30000 further down is accepted.
    sizes->heightBox(3)->setText(QStringLiteral("30001"));
    sizes->cmdOk()->click();
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(ask.shown[0], (Shown{QStringLiteral("confirm"),
                                   QStringLiteral("用紙サイズが大き過ぎます。サイズ設定をやり直してください。"),
                                   QStringLiteral("ＯＫ"), QString()}));
    EXPECT_TRUE(sizes->isVisible());
    // A refused size doesn't reach the paper table; row 3 keeps its height of 100.
    EXPECT_EQ(w->paperTable().row(3).heightMm, 100);

    sizes->heightBox(3)->setText(QStringLiteral("30000"));
    sizes->cmdOk()->click();
    settle();
    EXPECT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(d->findChild<FrmSizeSet*>(), nullptr);
    // The accepted size goes into the paper table and the settings at once, while the settings
    // dialog is still open.
    EXPECT_EQ(w->paperTable().row(3).heightMm, 30000);
    EXPECT_EQ(w->initialSettings().freeHeights[3], 30000);
    auto* papers = d->control<QComboBox>(QStringLiteral("cboPaperSize"));
    EXPECT_EQ(papers->itemText(3), QStringLiteral("フリー_１ 100X30000"));
    // The text of row 3 has changed, but the chosen row must still be 10. Refilling the list may
    // not move the selection.
    EXPECT_EQ(papers->currentIndex(), 10);
    d->control<QPushButton>(QStringLiteral("cmdInitCansel"))->click();
    settle();
}

// --- paper ------------------------------------------------------------------------

TEST_F(WindowTest, PaperDialogChoosesALandscapeA4)
{
    start();
    FrmYousiSettei* p = openPaper();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->isModal());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("用紙設定"));
    ASSERT_EQ(p->cboPSize()->count(), 36);
    EXPECT_EQ(p->cboPSize()->itemText(35), QStringLiteral("Ｂ０(横) 1456X1030"));
    EXPECT_EQ(p->cboPSize()->currentIndex(), 10);
    EXPECT_EQ(p->cmdOk()->text(), QStringLiteral("設 定"));
    EXPECT_EQ(p->cmdCancel()->text(), QStringLiteral("中止"));

    p->cboPSize()->setCurrentIndex(17);
    // A standard paper has a fixed size, so the boxes for a free size stay hidden.
    EXPECT_FALSE(p->fraFreeSize()->isVisible());
    EXPECT_EQ(p->lblTitle()->text(), QStringLiteral("出力する用紙サイズを設定して下さい"));
    p->cmdOk()->click();
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(s().doc.PaperIndex, 17);
    // The sides of Ａ４(縦) exchanged: 210 x 297 becomes 297 x 210.
    EXPECT_EQ(s().doc.PaperWidthMm, 297);
    EXPECT_EQ(s().doc.PaperHeightMm, 210);
    // The session's backup still has the paper from before the change.
    EXPECT_EQ(s().backup.doc.PaperIndex, 10);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblCurYousiSize"))->text(),
              QStringLiteral("用紙サイズ　　Ａ４(横) 297mm X 210mm"));
}

TEST_F(WindowTest, PaperDialogFreeSizeWithUnusableTextBecomes100)
{
    start();
    FrmYousiSettei* p = openPaper();
    p->cboPSize()->setCurrentIndex(3);
    EXPECT_TRUE(p->fraFreeSize()->isVisible());
    EXPECT_EQ(p->txtYokoSize()->text(), QStringLiteral("100"));
    // Two kinds of unusable input: text that is no number, and a number that can't be a size. Both
    // become 100 without a prompt.
    p->txtYokoSize()->setText(QStringLiteral("abc"));
    p->txtTateSize()->setText(QStringLiteral("0"));
    p->cmdOk()->click();
    EXPECT_EQ(s().doc.PaperIndex, 3);
    EXPECT_EQ(s().doc.PaperWidthMm, 100);
    EXPECT_EQ(s().doc.PaperHeightMm, 100);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblCurYousiSize"))->text(),
              QStringLiteral("用紙サイズ　　フリー_１ 100mm X 100mm"));
}

TEST_F(WindowTest, PaperDialogCancelChangesNothing)
{
    start();
    FrmYousiSettei* p = openPaper();
    p->cboPSize()->setCurrentIndex(17);
    // Set by hand, so that the check below proves that cancelling clears it and not merely that it
    // was never set.
    w->paperSuppress = true;
    p->cmdCancel()->click();
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(s().doc.PaperIndex, 10);
    EXPECT_EQ(w->DialogState, 1);
    EXPECT_FALSE(w->paperSuppress);
    // Shown again, it opens on the page's paper.
    openPaper();
    // This is the same dialog as before. Its list is set from the page when it is shown again, so
    // the 17 chosen before the cancel is forgotten.
    EXPECT_EQ(p->cboPSize()->currentIndex(), 10);
}

TEST_F(WindowTest, LabelAsInitialPaperOpensWithTheLabelsOwnSize)
{
    start([](InitialSettings& s) { s.initialPaper = 2; });
    EXPECT_EQ(s().doc.PaperWidthMm, 86);
    FrmYousiSettei* p = openPaper();
    EXPECT_EQ(p->cboPSize()->currentIndex(), 2);
    // The label row has an editable size like the free rows, but its own heading. The boxes start
    // from the label's 86 x 42, not from 100.
    EXPECT_TRUE(p->fraFreeSize()->isVisible());
    EXPECT_EQ(p->txtYokoSize()->text(), QStringLiteral("86"));
    EXPECT_EQ(p->txtTateSize()->text(), QStringLiteral("42"));
    EXPECT_EQ(p->lblTitle()->text(), QStringLiteral("ラベルの原稿サイズを設定して下さい。"));
}

TEST_F(WindowTest, ClickingThePaperLabelOpensThePaperDialog)
{
    start();
    showAndActivate();
    QLabel* label = w->findChild<QLabel*>(QStringLiteral("lblCurYousiSize"));
    const QPointF at(5, 5);
    // The last button argument is the state after the event: the left button is down after the
    // press and no button is down after the release. Both are sent to the same point, so together
    // they make a click on the label.
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    QApplication::sendEvent(label, &release);
    ASSERT_NE(w->frmYousiSettei(), nullptr);
    EXPECT_TRUE(w->frmYousiSettei()->isVisible());
    // The main window stays usable while the dialog is open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WindowTest, LoadingADocumentReplacesItsRowsSizeUntilTheProgramEnds)
{
    start();
    // Changed directly in the document, so the page still has paper row 10 but no longer that
    // row's 210 x 297. This is how the saved file comes to differ from the table.
    s().doc.PaperWidthMm = 200;
    s().doc.PaperHeightMm = 290;
    const QString path = folders.documentFolder() + QStringLiteral("/寸法.zed");
    ask.fileAnswers = {path};
    trigger(QStringLiteral("mnuSave_0"));
    ASSERT_TRUE(QFileInfo::exists(path));
    // The saved page's thumbnail has the pane's proportions.
    const QImage thumb(path + u'b');
    ASSERT_FALSE(thumb.isNull());
    EXPECT_EQ(thumb.height(), 160);

    trigger(QStringLiteral("mnuNewLayout"));
    s().doc.PaperWidthMm = 210;
    s().doc.PaperHeightMm = 297;
    // Saving the odd size has not touched the table. Reading the file below is what changes row
    // 10.
    EXPECT_EQ(w->paperTable().listEntry(10), QStringLiteral("Ａ４(縦) 210X297"));
    ask.fileAnswers = {path};
    trigger(QStringLiteral("mnuRead_0"));
    EXPECT_EQ(s().doc.PaperWidthMm, 200);
    EXPECT_EQ(w->paperTable().listEntry(10), QStringLiteral("Ａ４(縦) 200X290"));
    // The paper dialog was not opened in this test, yet its list has to show the new size of the
    // row too.
    EXPECT_EQ(w->frmYousiSettei()->cboPSize()->itemText(10), QStringLiteral("Ａ４(縦) 200X290"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblCurYousiSize"))->text(),
              QStringLiteral("用紙サイズ　　Ａ４(縦) 200mm X 290mm"));
}

TEST_F(WindowTest, UndoPutsThePapersOfEarlierStepsBack)
{
    start();
    trigger(QStringLiteral("mnuNewLayout")); // step with Ａ４(縦)
    FrmYousiSettei* p = openPaper();
    p->cboPSize()->setCurrentIndex(17);
    p->cmdOk()->click();
    // Records the page with its landscape paper as a further step, so that there is something to
    // go back from and to return to.
    s().SaveOp();
    trigger(QStringLiteral("mnuUndo_0"));
    EXPECT_EQ(s().doc.PaperIndex, 10);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblCurYousiSize"))->text(),
              QStringLiteral("用紙サイズ　　Ａ４(縦) 210mm X 297mm"));
    // mnuUndo_1 goes forward again. The paper label and the list of the dialog have to follow the
    // page in both directions.
    trigger(QStringLiteral("mnuUndo_1"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblCurYousiSize"))->text(),
              QStringLiteral("用紙サイズ　　Ａ４(横) 297mm X 210mm"));
    EXPECT_EQ(p->cboPSize()->currentIndex(), 17);
}

TEST_F(WindowTest, PaperColourCancelChangesNothingAndAChoiceIsShownAndRecorded)
{
    start();
    showAndActivate();
    const int depth = s().undo.depth();
    // An empty optional stands for a colour dialog that was cancelled. It must leave no undo step,
    // or the user would have to undo a change that was never made.
    ask.colourAnswers = {std::nullopt};
    trigger(QStringLiteral("mnuYousiColor"));
    EXPECT_EQ(s().doc.PaperColour, 0xFFFFFF);
    EXPECT_EQ(s().undo.depth(), depth);

    ask.colourAnswers = {0x00C0FF}; // orange, red in the low byte
    trigger(QStringLiteral("mnuYousiColor"));
    EXPECT_EQ(s().doc.PaperColour, 0x00C0FF);
    EXPECT_EQ(s().undo.depth(), depth + 1);
    // Colours are stored with red in the low byte: 0x00C0FF has FF = 255 for red, C0 = 192 for
    // green and 00 for blue.
    EXPECT_EQ(w->picOut()->picture().pixelColor(3, 3), QColor(255, 192, 0));
}

// --- pane ---------------------------------------------------------------------------

TEST_F(WindowTest, PaneTakesTheUsableHeightAndThePapersProportions)
{
    start();
    showAndActivate();
    // A tall strip fits any screen's width.
    FrmYousiSettei* p = openPaper();
    p->cboPSize()->setCurrentIndex(3);
    p->txtYokoSize()->setText(QStringLiteral("100"));
    p->txtTateSize()->setText(QStringLiteral("300"));
    p->cmdOk()->click();
    const ViewState& v = w->view();
    QWidget* client = w->centralWidget();
    PicOut* pane = w->picOut();
    // The usable height is what the window has left below the top of the pane, less a margin of 10
    // pixels.
    EXPECT_EQ(v.PaneAvailHeight, client->height() - pane->y() - 10);
    EXPECT_EQ(v.PaneHeightPx, v.PaneAvailHeight);
    // A tall paper takes the full height, and the width follows from it. With 600 usable pixels,
    // 600 / 300 * 100 gives a width of 200, and each pixel then stands for 100 / 200 = 0.5 mm.
    EXPECT_EQ(v.PaneWidthPx, qRound(v.PaneAvailHeight / 300.0 * 100.0));
    EXPECT_EQ(pane->size(), QSize(v.PaneWidthPx, v.PaneHeightPx));
    EXPECT_FLOAT_EQ(v.MmPerPixel, 100.0f / v.PaneWidthPx);
    EXPECT_EQ(w->usablePaneHeight(), v.PaneAvailHeight);
    // The window ends 200 twips right of the pane.
    EXPECT_EQ(w->width(), pane->mapTo(w.get(), QPoint(pane->width(), 0)).x() + 13);
    EXPECT_EQ(pane->picture().size(), pane->size());
}

TEST_F(WindowTest, APaperWiderThanTheScreenAllowsIsClippedToTheScreen)
{
    start();
    showAndActivate();
    FrmYousiSettei* p = openPaper();
    p->cboPSize()->setCurrentIndex(21); // Ａ０(横) 1188 x 840
    p->cmdOk()->click();
    const ViewState& v = w->view();
    PicOut* pane = w->picOut();
    // The limit is worked out in twips, 15 to the pixel, and 1500 twips are 100 pixels. On a
    // screen 1920 wide this gives (28800 - 1500) / 15 = 1820, less the pane's left edge.
    const int widest = (w->screen()->geometry().width() * 15 - 1500) / 15 - pane->x();
    EXPECT_EQ(v.PaneWidthPx, widest);
    // Here the width is the limit and the height is derived from it, the other way round from a
    // tall paper. The proportions stay those of the paper, so part of the usable height is left
    // empty.
    EXPECT_EQ(v.PaneHeightPx, qRound(widest / 1188.0 * 840.0));
    EXPECT_LT(v.PaneHeightPx, v.PaneAvailHeight);
    EXPECT_EQ(pane->size(), QSize(v.PaneWidthPx, v.PaneHeightPx));
}

TEST_F(WindowTest, RepaintDrawsTheGridOfTheLiveSettingsAndHonoursSuppression)
{
    start();
    showAndActivate();
    s().grid.gridShown = 1;
    s().grid.gridSpacing = 10;
    s().grid.gridColor = 0x0000FF; // red
    s().grid.gridColorMajor = 0xFF0000; // blue
    // The grid was changed directly in the session, which draws nothing by itself; the picture
    // follows only with this call.
    w->redrawPage();
    const QImage& pic = w->picOut()->picture();
    // With a spacing of 10 the thin lines are at 10, 20 and so on, and the fifth, at 50, has the
    // major colour. 15 lies between two lines, and y = 3 keeps clear of the horizontal ones.
    EXPECT_EQ(pic.pixelColor(10, 3), QColor(255, 0, 0));
    EXPECT_EQ(pic.pixelColor(50, 3), QColor(0, 0, 255));
    EXPECT_EQ(pic.pixelColor(15, 3), QColor(Qt::white));

    // Suppressed completely, the picture is left as it was.
    s().grid.gridShown = 0;
    // The grid is already off, but the red line has to remain, because the repaint is suppressed
    // as a whole.
    w->view().DrawSuppress = DrawNothing;
    w->redrawPage();
    EXPECT_EQ(w->picOut()->picture().pixelColor(10, 3), QColor(255, 0, 0));
    // Suppression stays in force until it is taken back. The next repaint then shows the change
    // made in the meantime.
    w->view().DrawSuppress = DrawAll;
    w->redrawPage();
    EXPECT_EQ(w->picOut()->picture().pixelColor(10, 3), QColor(Qt::white));
}

TEST_F(WindowTest, TheHiddenGridCheckBoxShowsAndHidesTheGrid)
{
    start();
    showAndActivate();
    s().grid.gridColor = 0x0000FF;
    // There is no redrawPage() here: checking the box has to update the setting and repaint the
    // pane by itself.
    w->findChild<QCheckBox*>(QStringLiteral("chkGridUse"))->setChecked(true);
    EXPECT_EQ(s().grid.gridShown, 1);
    EXPECT_EQ(w->picOut()->picture().pixelColor(10, 3), QColor(255, 0, 0));
    EXPECT_FALSE(w->findChild<QCheckBox*>(QStringLiteral("chkGridUse"))->isVisible());
}

TEST_F(WindowTest, MagnifiedViewScrollsWithItsScrollBars)
{
    start();
    showAndActivate();
    EXPECT_FALSE(w->findChild<QScrollBar*>(QStringLiteral("hsbH"))->isVisible());
    EXPECT_FALSE(w->findChild<QScrollBar*>(QStringLiteral("vsbV"))->isVisible());
    w->magnify(QRect(20, 30, 100, 100));
    // A reference, not a copy. The checks after scrolling and after SetNormalDisp() read the
    // current state through it.
    const ViewState& v = w->view();
    EXPECT_EQ(v.ZoomActive, 1);
    EXPECT_TRUE(w->isMagnified());
    // The view starts at the top left corner of the chosen rectangle, counted in pixels of the
    // unmagnified page. The scroll bars use the same units, so their values are 20 and 30.
    EXPECT_EQ(v.ViewOrigin, QPoint(20, 30));
    EXPECT_TRUE(w->findChild<QScrollBar*>(QStringLiteral("hsbH"))->isVisible());
    EXPECT_TRUE(w->findChild<QScrollBar*>(QStringLiteral("vsbV"))->isVisible());
    EXPECT_EQ(w->findChild<QScrollBar*>(QStringLiteral("hsbH"))->value(), 20);
    EXPECT_EQ(w->findChild<QScrollBar*>(QStringLiteral("vsbV"))->value(), 30);
    // The furthest start at which the visible part still ends at the page's edge. For a page and a
    // pane both 600 wide at a scale of 2, 300 page pixels are visible and the maximum is 300.
    EXPECT_EQ(w->findChild<QScrollBar*>(QStringLiteral("hsbH"))->maximum(),
              qRound(v.PaneWidthPx - w->picOut()->width() / double(v.ViewScale)));
    EXPECT_EQ(w->picOut()->picture().size(), w->picOut()->size());
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblHintMsg"))->text(),
              QStringLiteral("拡大表示を元に戻すには、画面をクリックします。"));

    s().grid.gridShown = 1;
    s().grid.gridSpacing = 10;
    w->findChild<QScrollBar*>(QStringLiteral("hsbH"))->setValue(35);
    EXPECT_EQ(v.ViewOrigin.x(), 35);
    // The first vertical line is that of x = 40 on the page.
    const QList<GridLine> lines = gridLines(v, s().grid);
    // 40 less the origin of 35 leaves 5 page pixels. At a scale of 3 the line would be drawn at
    // 15.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const GridLine& l) { return !l.horizontal && l.position == qRound(v.ViewScale * 5); }));
    w->findChild<QScrollBar*>(QStringLiteral("vsbV"))->setValue(45);
    EXPECT_EQ(v.ViewOrigin.y(), 45);

    // Resets scale, origin and scroll bars together. An origin left at 35, 45 would shift the page
    // in the normal view.
    w->SetNormalDisp();
    EXPECT_EQ(v.ZoomActive, 0);
    EXPECT_FLOAT_EQ(v.ViewScale, 1.0f);
    EXPECT_EQ(v.ViewOrigin, QPoint(0, 0));
    EXPECT_FALSE(w->findChild<QScrollBar*>(QStringLiteral("hsbH"))->isVisible());
    EXPECT_FALSE(w->findChild<QScrollBar*>(QStringLiteral("vsbV"))->isVisible());
    EXPECT_EQ(w->picOut()->size(), QSize(v.PaneWidthPx, v.PaneHeightPx));
}

TEST_F(WindowTest, OpeningThePaperDialogReturnsToTheNormalView)
{
    start();
    showAndActivate();
    // Magnified first, so that the checks below show the dialog ending that state and not a view
    // that was normal all along.
    w->magnify(QRect(0, 0, 50, 50));
    openPaper();
    EXPECT_FALSE(w->isMagnified());
    EXPECT_FALSE(w->findChild<QScrollBar*>(QStringLiteral("hsbH"))->isVisible());
}

TEST_F(WindowTest, EditPanelFollowsTheSelectionAfterEveryRepaint)
{
    start();
    showAndActivate();
    const QStringList names
        = {QStringLiteral("fraEditTitle"), QStringLiteral("fraMainEdit"), QStringLiteral("fraMojiEdit"),
           QStringLiteral("fraGazouEdit"), QStringLiteral("fraHyouEdit"), QStringLiteral("fraZukeiEdit")};
    // Gives the visible frames in the order of names, so the expected lists have to use that
    // order. isVisible() is false for the children of a window that isn't shown, which is why
    // showAndActivate() comes first.
    auto shownFrames = [&] {
        QStringList out;
        for (const QString& n : names)
            if (frame(n)->isVisible())
                out << n;
        return out;
    };
    EXPECT_TRUE(shownFrames().isEmpty());

    s().current = item(ItemKind::Rectangle);
    // Adds the item to the page and leaves it selected. The edit panel changes only with the
    // repaint that follows.
    s().PutTo_Layout();
    w->redrawPage();
    EXPECT_EQ(w->editPanel(), EditPanel::Figure);
    EXPECT_EQ(shownFrames(), (QStringList{QStringLiteral("fraEditTitle"), QStringLiteral("fraMainEdit"),
                                          QStringLiteral("fraZukeiEdit")}));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblHintMsg"))->text(),
              QStringLiteral("・図形の編集ができます。\n・図形詳細設定 ボタンで色などの設定ができます。"));

    // Without this the rectangle would stay selected along with the character, since
    // PutTo_Layout() adds to the selection.
    s().Reset_MojiSel();
    s().current = item(ItemKind::Char);
    s().PutTo_Layout();
    w->redrawPage();
    EXPECT_EQ(shownFrames(), (QStringList{QStringLiteral("fraEditTitle"), QStringLiteral("fraMainEdit"),
                                          QStringLiteral("fraMojiEdit")}));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblHintMsg"))->text(),
              QStringLiteral("・文章の編集ができます。\n　　文字サイズ；20"));

    // Deliberately no Reset_MojiSel() before this one. A picture selected with something else is
    // refused: a message appears and the edit frames are all hidden, although two items are
    // selected.
    s().current = item(ItemKind::Picture);
    s().PutTo_Layout(); // selected together with the character
    w->redrawPage();
    ASSERT_FALSE(ask.shown.isEmpty());
    EXPECT_EQ(ask.shown.last(),
              (Shown{QStringLiteral("message"), QStringLiteral("画像は単独で選択して下さい。"), {}, {}}));
    EXPECT_TRUE(shownFrames().isEmpty());
    EXPECT_EQ(w->editPanel(), EditPanel::None);

    s().Reset_MojiSel();
    w->redrawPage();
    EXPECT_TRUE(shownFrames().isEmpty());
}

TEST_F(WindowTest, GridDialogStoresItsValues)
{
    start();
    showAndActivate();
    w->findChild<QPushButton*>(QStringLiteral("cmdGridSet"))->click();
    auto* g = w->findChild<FrmGrid*>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->windowTitle(), QStringLiteral("グリッドの設定"));
    // The dialog's list, texts and starting values are checked before anything is changed, as the
    // later steps build on a spacing of 10 and a hidden grid.
    EXPECT_EQ(g->cboGridPitch()->count(), 59);
    EXPECT_EQ(g->cboGridPitch()->itemText(49), QStringLiteral("55"));
    EXPECT_EQ(g->cboGridPitch()->currentText(), QStringLiteral("10"));
    EXPECT_FALSE(g->chkGrid()->isChecked());
    EXPECT_EQ(g->chkGrid()->text(), QStringLiteral("グリッドを表示する"));
    EXPECT_EQ(g->chkGridRound()->text(), QStringLiteral("グリッドに合せる"));
    EXPECT_EQ(g->lblGridColor1()->text(), QStringLiteral("表示色（１）"));
    EXPECT_EQ(g->lblGridColor2()->text(), QStringLiteral("表示色（２）"));
    EXPECT_EQ(g->cmdOk()->text(), QStringLiteral("設定終了"));
    const double mm = w->view().MmPerPixel;
    // The spacing in millimetres depends on the present scale of the pane, so the expected text is
    // worked out from MmPerPixel and not written down. It has to follow the list as soon as
    // another spacing is chosen.
    EXPECT_EQ(g->lblMm()->text(), gridPitchMmText(10, mm));
    g->cboGridPitch()->setCurrentText(QStringLiteral("20"));
    EXPECT_EQ(g->lblMm()->text(), gridPitchMmText(20, mm));
    g->chkGrid()->setChecked(true);
    g->chkGridRound()->setChecked(true);
    // Used in the order of the two calls below: red for the thin lines, then blue for the thick
    // ones.
    ask.colourAnswers = {0x0000FF, 0xFF0000};
    g->lblGridColor1()->chooseColour();
    g->lblGridColor2()->chooseColour();
    EXPECT_EQ(g->lblGridColor1()->palette().color(QPalette::Window), QColor(255, 0, 0));
    g->cmdOk()->click();
    settle();
    EXPECT_EQ(w->findChild<FrmGrid*>(), nullptr);
    // In order: shown, spacing, thin colour, thick colour, fit to grid. All five come from the
    // dialog in one go when it is finished.
    EXPECT_EQ(s().grid, (GridSettings{1, 20, 0x0000FF, 0xFF0000, 1}));
    EXPECT_TRUE(w->findChild<QCheckBox*>(QStringLiteral("chkGridUse"))->isChecked());
    // A spacing of 20 puts the first thin line at 20 and the first thick one at 5 * 20 = 100.
    EXPECT_EQ(w->picOut()->picture().pixelColor(20, 3), QColor(255, 0, 0));
    EXPECT_EQ(w->picOut()->picture().pixelColor(100, 3), QColor(0, 0, 255));

    // Cancelled, nothing changes.
    w->findChild<QPushButton*>(QStringLiteral("cmdGridSet"))->click();
    // The first dialog was destroyed when it was finished, so the pointer has to be fetched again
    // before use.
    g = w->findChild<FrmGrid*>();
    g->chkGrid()->setChecked(false);
    g->cmdCancel()->click();
    settle();
    EXPECT_EQ(s().grid.gridShown, 1);
}

TEST_F(WindowTest, PageExportWritesTheBitmapWithoutGridOrSelection)
{
    start();
    showAndActivate();
    s().grid.gridShown = 1;
    s().grid.gridColor = 0x0000FF;
    // Something has to be selected, or the test couldn't show that the export drops the selection.
    s().current = item(ItemKind::Rectangle);
    s().PutTo_Layout();
    // One answer for the question before the export and one for the closing notice. The file name
    // is asked for between them and comes from its own queue.
    ask.confirmAnswers = {1, 1};
    ask.inputAnswers = {QStringLiteral("作成文書")};
    trigger(QStringLiteral("mnuLayoutFile"));
    ASSERT_EQ(ask.shown.size(), 3);
    EXPECT_EQ(ask.shown[0],
              (Shown{QStringLiteral("confirm"), QStringLiteral("レイアウト欄に作成した文書をファイルに出力します。"),
                     QStringLiteral("OK"), QStringLiteral("中止")}));
    EXPECT_EQ(ask.shown[1], (Shown{QStringLiteral("input"),
                                   QStringLiteral("出力ファイル名を入力して下さい。"),
                                   QStringLiteral("作成文書"),
                                   {}}));
    EXPECT_EQ(ask.shown[2], (Shown{QStringLiteral("confirm"),
                                   QStringLiteral("作成した文書を 「作成文書.bmp」ファイル に出力しました。"),
                                   QStringLiteral("ＯＫ"), QString()}));
    const QString path = folders.pageExportFolder() + QStringLiteral("/作成文書.bmp");
    ASSERT_TRUE(QFileInfo::exists(path));
    const QImage page(path);
    // The bitmap has the pixels of the unmagnified pane, so its size depends on the window and not
    // on a fixed resolution.
    EXPECT_EQ(page.size(), QSize(w->view().PaneWidthPx, w->view().PaneHeightPx));
    EXPECT_EQ(page.pixelColor(10, 3), QColor(Qt::white)); // no grid line in the file
    // The export leaves the two differently: the selection stays cleared afterwards, while the
    // grid setting is as before and the pane shows its lines again.
    EXPECT_EQ(s().SelCount(), 0);
    EXPECT_EQ(s().grid.gridShown, 1);
    EXPECT_EQ(w->picOut()->picture().pixelColor(10, 3), QColor(255, 0, 0)); // the grid is back on the pane
}
