// The main window driven with the mouse as a user drives it: setting wording by
// dragging a frame, drawing figures, selecting, magnifying, Alt-drag moves, the
// edit buttons, delete, move to back, colour and replacing a text block.
#include "platform/paint_program.h"
#include "app/initial_settings.h"
#include "canvas/edit_hints.h"
#include "charcode/characters.h"
#include "support/beyond_code_page.h"
#include "support/fake_prompter.h"
#include "window_fixture.h"
#include "text/block_layout.h"
#include "ui/dialogs/frm_enko.h"
#include "ui/main_window/frm_zel.h"
#include "ui/main_window/pic_out.h"
#include "ui/main_window/text_in_pane.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QClipboard>
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;
using ramidoku::testing::FakePrompter;
using ramidoku::testing::Shown;

namespace {

// Written in full-width letters. Prompts are compared as exact strings, so a half-width "OK" would
// fail the comparison.
const QString kOk = QStringLiteral("ＯＫ");

// Builds the record expected in ask.shown for one prompt. Button captions are compared along with
// the message, so a changed caption fails a test too. An empty second caption stands for a prompt
// with a single button.
Shown confirm(const QString& message, const QString& first = kOk, const QString& second = QString())
{
    return {QStringLiteral("confirm"), message, first, second};
}

// The item's width and height go into the QRect as they are, signs included. A line drawn upwards
// therefore compares with a negative height, which normalising here would hide.
QRect box(const LayoutItem& it) { return QRect(it.x, it.y, it.w, it.h); }

// Gives each test a fresh, shown window and helpers that act through widgets. Pointer positions
// are in pane pixels while items are stored in tenths of a pixel at normal view, so a press at
// (50, 60) becomes x 500, y 600 on the page.
class PaneMouseTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        start();
    }

    // The window must be shown before a test begins, because Qt reports a child as not visible
    // until its parents are shown, and several tests check isVisible().
    void start(const std::function<void(InitialSettings&)>& change = {})
    {
        makeWindow(change);
        showAndActivate();
        // Cleared last, so that a test comparing the whole list sees only the prompts its own
        // actions raised.
        ask.shown.clear();
    }

    // A reference to the window's live session, so a test can both read the page after a gesture
    // and change a setting such as the grid before one.
    DocumentSession& s() { return w->session(); }
    PicOut* pane() { return w->picOut(); }

    // Searches below the central widget by object name and type, and yields null when either does
    // not match. Callers use the result directly, so a renamed control ends the run. The hint
    // label and the menu actions are looked up from the window itself instead.
    template <typename T = QWidget> T* control(const QString& name) { return w->centralWidget()->findChild<T*>(name); }
    // The indexes used here are 0 for text, 1 for picture, 2 for table, 3 for figure and 5 for
    // edit mode.
    QRadioButton* tool(int index) { return control<QRadioButton>(QStringLiteral("optZukeisyu_%1").arg(index)); }
    QPushButton* button(const QString& name) { return control<QPushButton>(name); }

    // The position is the row in the figure list: 0 rectangle, 2 circle, 4 straight line, 5
    // horizontal line, 7 sector, 8 arc. Reordering that list changes what these tests draw.
    void chooseFigure(int listPosition)
    {
        // The tool comes first because the figure list belongs to it: the list is hidden while
        // another tool is on.
        tool(3)->click();
        control<QComboBox>(QStringLiteral("cboZukei"))->setCurrentIndex(listPosition);
    }

    // Plays a whole gesture in pane pixels. The modifiers go with the press and the release but
    // not with the moves. Tests that must look at the window in the middle of a gesture send the
    // events themselves.
    void drag(QPoint from, QPoint to, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(pane(), b, mods, from);
        // A stop halfway gives the pane two moves, as a real drag gives a stream of them, so
        // handling that depends on the previous position is exercised too.
        QTest::mouseMove(pane(), (from + to) / 2);
        QTest::mouseMove(pane(), to);
        QTest::mouseRelease(pane(), b, mods, to);
        settle();
    }

    // A drag of no length: the pane still gets two moves at the same spot between press and
    // release, so a click must survive a move event.
    void click(QPoint at, Qt::MouseButton b = Qt::LeftButton) { drag(at, at, b); }

    // A press on an edit button (they act on the press), and its release.
    void pressEdit(int index, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        // QPushButton::click() could carry neither a right button nor modifiers, and here the
        // button picks the direction and the modifiers the size of the step.
        QPushButton* target = button(QStringLiteral("cmdEdit_%1").arg(index));
        QTest::mousePress(target, b, mods);
        QTest::mouseRelease(target, b, mods);
    }

    // Replaces the whole text of the pane, then selects in it. Positions count UTF-16 units and
    // the line break counts as two: in "山田太郎\r\n鈴木" the second line starts at 4 + 2 = 6.
    void selectWording(const QString& text, int start, int length)
    {
        w->txtIn()->setText(text);
        w->txtIn()->setSelection(start, length);
    }

    // Kinds in page order, back to front. A set character appears as 0 and a rectangle as 2, so
    // one comparison checks both the number of items and their order.
    QList<int16_t> kinds() const
    {
        QList<int16_t> out;
        for (const LayoutItem& it : w->session().doc.Items)
            out << it.kind;
        return out;
    }
    // Joins the items in page order. Wording is set as one item per character, so the result reads
    // as the wording only while the characters keep their order.
    QString texts() const
    {
        QString out;
        for (const LayoutItem& it : w->session().doc.Items)
            out += it.text;
        return out;
    }
    QString hint() const { return w->findChild<QLabel*>(QStringLiteral("lblHintMsg"))->text(); }

    // A rectangle drawn by dragging from (50, 60) to (150, 120).
    void drawRectangle(QPoint from = {50, 60}, QPoint to = {150, 120})
    {
        // The tool is chosen anew for each figure because the window goes back to edit mode once
        // one has been drawn.
        chooseFigure(0);
        drag(from, to);
    }
};

} // namespace

// --- setting wording --------------------------------------------------------------

TEST_F(PaneMouseTest, ThePaneIsLargeEnoughForTheseTests)
{
    // The tests click at (300, 400) as empty paper. In a smaller pane that point would lie
    // outside, and they would fail for a reason unrelated to what they check.
    EXPECT_GE(w->view().PaneWidthPx, 320);
    EXPECT_GE(w->view().PaneHeightPx, 420);
    // With the widget exactly as large as the view believes, a widget position in these tests is
    // also a position in the view.
    EXPECT_EQ(pane()->size(), QSize(w->view().PaneWidthPx, w->view().PaneHeightPx));
}

TEST_F(PaneMouseTest, DraggingInTextModeSetsTheSelectedWording)
{
    // Four characters are chosen, so the line break and the second line must stay off the page
    // although they are in the pane.
    selectWording(QStringLiteral("山田太郎\r\n鈴木"), 0, 4);
    tool(0)->click();
    EXPECT_EQ(w->mouseMode(), MouseMode::Draw);
    EXPECT_EQ(hint(), drawHint(DrawTool::Text));
    EXPECT_FALSE(control(QStringLiteral("cboZukei"))->isVisible());

    // A frame of 200 by 60 pixels. In layout units it runs from 200 to 2200 across and from 200 to
    // 800 down, the limits checked for each character below.
    drag({20, 20}, {220, 80});
    EXPECT_TRUE(ask.shown.isEmpty());
    EXPECT_EQ(texts(), QStringLiteral("山田太郎"));
    EXPECT_EQ(kinds(), (QList<int16_t>{0, 0, 0, 0}));
    // Selection numbers count from 1, like doc.item(), whereas doc.Items is indexed from 0. The
    // new block is left selected, ready for the edit buttons.
    EXPECT_EQ(s().SelectedItems, (QList<int16_t>{1, 2, 3, 4}));
    for (const LayoutItem& it : s().doc.Items) {
        EXPECT_EQ(it.selected, 1);
        EXPECT_GE(it.x, 200);
        EXPECT_LE(it.x + it.w, 2200);
        EXPECT_GE(it.y, 200);
        EXPECT_LE(it.y + it.h, 800);
    }
    // One undo step, the wording with it; the text pane's selection is used up.
    EXPECT_EQ(s().undo.depth(), 2); // the start's empty page is the first step
    // Undo entries count from 1 and hold the page after their step: entry 1 is the empty page,
    // entry 2 the page with the four characters.
    EXPECT_EQ(s().undo.entry(2).Items.size(), 4);
    EXPECT_EQ(s().undo.entry(1).Items.size(), 0);
    // The entry keeps the whole content of the text pane, not just the four characters that were
    // set.
    EXPECT_EQ(s().undo.entry(2).Wording, QStringLiteral("山田太郎\r\n鈴木"));
    EXPECT_EQ(w->txtIn()->selectionLength(), 0);
    // Back in edit mode with the text panel.
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
    EXPECT_TRUE(tool(5)->isChecked());
    EXPECT_EQ(w->editPanel(), EditPanel::Text);
    EXPECT_TRUE(control(QStringLiteral("fraMojiEdit"))->isVisible());
    // Only the start is compared, since the size that follows depends on how the wording was
    // fitted to the frame.
    EXPECT_TRUE(hint().startsWith(QStringLiteral("・文章の編集ができます。\n　　文字サイズ；")));
    EXPECT_FALSE(pane()->rubberBand());
    // The first block after the start is undone back to the empty page.
    ask.shown.clear();
    s().undoStep();
    EXPECT_EQ(s().doc.ItemCount(), 0);
    EXPECT_TRUE(ask.shown.isEmpty()) << ask.lastMessage().toStdString();
}

// Sets the same wording twice, once through the controls and a drag and once by calling the layout
// directly, then compares item by item. A setting lost between the controls and the layout shows
// up as a difference.
TEST_F(PaneMouseTest, TheWindowSetsTheSameItemsAsTheLayoutWithItsSettings)
{
    // Six characters from position 2 of あいうえおかきくけこ are うえおかきく, the wording handed to the layout
    // directly further down.
    selectWording(QStringLiteral("あいうえおかきくけこ"), 2, 6);
    control<QComboBox>(QStringLiteral("cboMojiSize"))->setEditText(QStringLiteral("20"));
    control<QComboBox>(QStringLiteral("cboMojiSpace"))->setEditText(QStringLiteral("10"));
    control<QComboBox>(QStringLiteral("cboGyouSpace"))->setEditText(QStringLiteral("20"));
    control<QRadioButton>(QStringLiteral("optTate"))->setChecked(true);
    control<QCheckBox>(QStringLiteral("chkFontBold"))->setChecked(true);
    control<QCheckBox>(QStringLiteral("chkFontItalic"))->setChecked(true);
    // Read back before anything is drawn, so a control that fails to reach the settings is told
    // apart from a fault in the layout.
    const TextSettings t = w->textSettings();
    EXPECT_EQ(t.sizeText, QStringLiteral("20"));
    EXPECT_EQ(t.charSpacingText, QStringLiteral("10"));
    EXPECT_EQ(t.lineSpacingText, QStringLiteral("20"));
    EXPECT_EQ(t.lineCountText, QStringLiteral("自動"));
    EXPECT_TRUE(t.vertical);
    // The test does not touch this setting. It is the state the window starts with, and it must
    // arrive in each item as upright = 1.
    EXPECT_TRUE(t.seitai);
    EXPECT_TRUE(t.bold);
    EXPECT_TRUE(t.italic);

    // The same block set without a window.
    FakePrompter quiet;
    MemoryTextPane text;
    PageHost host;
    DocumentSession alone(quiet, text, host);
    TextSettings copy = t;
    // The window's own view is passed in, so both layouts turn pixels into layout units with the
    // same scale. The separate session keeps the comparison page apart from the window's page.
    BlockLayout layout(alone, copy, w->view());
    QString wording = QStringLiteral("うえおかきく");
    QString align = QStringLiteral("Left");
    // The four numbers are the corners of the drag made below, (200, 40) and (320, 400), not a
    // position with a size. Change one and the other must follow.
    layout.Bunsyou_Layout(wording, {200, 40, 320, 400}, true, kFreeText, align, 0, kBoldFromSettings);

    tool(0)->click();
    drag({200, 40}, {320, 400});
    // Asserted rather than expected, because the loop reads the same numbers from both pages.
    ASSERT_EQ(s().doc.ItemCount(), alone.doc.ItemCount());
    ASSERT_EQ(s().doc.ItemCount(), 6);
    for (int i = 1; i <= 6; ++i) {
        const LayoutItem& got = s().doc.item(i);
        EXPECT_EQ(box(got), box(alone.doc.item(i))) << i;
        EXPECT_EQ(got.text, alone.doc.item(i).text);
        EXPECT_EQ(got.vertical, 1);
        // Bold and italic together are stored as 3.
        EXPECT_EQ(got.fontStyle, 3);
        EXPECT_EQ(got.charSpacing, 10);
        EXPECT_EQ(got.lineSpacing, 20);
        EXPECT_EQ(got.upright, 1);
        EXPECT_EQ(got.sizeSpec().toDisplayString(), QStringLiteral("20"));
        // A size of 20 gives a cell 20 pixels wide, which is 200 layout units.
        EXPECT_EQ(got.w, 200);
    }
}

// Wording that is present but not selected does not count. The drag then asks, and the answer
// decides whether the text tool stays on for another try.
TEST_F(PaneMouseTest, WithoutSelectedWordingTheTextDragAsksForIt)
{
    w->txtIn()->setText(QStringLiteral("山田"));
    tool(0)->click();
    drag({20, 20}, {220, 80});
    const Shown asked
        = confirm(QStringLiteral("「文章」を描画します。\r\nテキスト欄で描画する文字列を選択して下さい。"), kOk,
                  QStringLiteral("描画を中止"));
    ASSERT_EQ(ask.shown, QList<Shown>{asked});
    EXPECT_EQ(s().doc.ItemCount(), 0);
    // OK: the text tool stays chosen.
    EXPECT_EQ(w->mouseMode(), MouseMode::Draw);
    EXPECT_TRUE(tool(0)->isChecked());

    // Answers are queued before the gesture that raises the prompt. 0 stands for the second
    // button, here 描画を中止; with nothing queued the prompt above was taken as agreed.
    ask.confirmAnswers = {0};
    drag({20, 20}, {220, 80});
    // The list was not cleared after the first drag, so it holds the earlier prompt as well.
    EXPECT_EQ(ask.shown.size(), 2);
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
    EXPECT_TRUE(tool(5)->isChecked());
}

// The wording can name a font for one character in brackets. That font must reach the item without
// staying behind as the choice in the font list.
TEST_F(PaneMouseTest, AGlyphReferenceSetsItsCharacterAndTheFontListComesBack)
{
    auto* fonts = control<QComboBox>(QStringLiteral("cboFont"));
    const QString before = fonts->currentText();
    // The reference from "[" to "]" is 12 units long, so the selection ends just before 川. One
    // item must come out of it, not one for each unit of the notation.
    selectWording(QStringLiteral("[:ＭＳ ゴシック:山]川"), 0, 12);
    tool(0)->click();
    drag({20, 20}, {120, 120});
    ASSERT_EQ(s().doc.ItemCount(), 1);
    EXPECT_EQ(s().doc.item(1).text, QStringLiteral("山"));
    EXPECT_EQ(s().doc.item(1).fontName, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(fonts->currentText(), before);
}

// The button switches the size between 自動 and a number. The number is the size last shown in the
// hint, or 14 as long as none has been shown.
TEST_F(PaneMouseTest, TheSizeToggleUsesTheSizeTheHintLastShowed)
{
    auto* size = control<QComboBox>(QStringLiteral("cboMojiSize"));
    auto* toggle = button(QStringLiteral("cmdMojiAutoSitei"));
    EXPECT_EQ(toggle->text(), QStringLiteral("自動/指定"));
    ASSERT_EQ(size->currentText(), QStringLiteral("自動"));
    toggle->click();
    EXPECT_EQ(size->currentText(), QStringLiteral("14")); // nothing shown yet
    toggle->click();
    EXPECT_EQ(size->currentText(), QStringLiteral("自動"));

    selectWording(QStringLiteral("山"), 0, 1);
    tool(0)->click();
    drag({20, 20}, {60, 300}); // one column as wide as the frame: 40 pixels
    ASSERT_EQ(s().doc.ItemCount(), 1);
    // The automatic size found for the frame appears in the hint, and from here on it replaces the
    // 14 of the first toggle.
    EXPECT_EQ(hint(), QStringLiteral("・文章の編集ができます。\n　　文字サイズ；40"));
    toggle->click();
    EXPECT_EQ(size->currentText(), QStringLiteral("40"));
    toggle->click();
    EXPECT_EQ(size->currentText(), QStringLiteral("自動"));
}

// --- the minimum drag -------------------------------------------------------------

TEST_F(PaneMouseTest, TooSmallADragShowsTheDragSizeMessage)
{
    chooseFigure(0);
    // Four pixels each way are too few. The drag is refused with a question, and nothing may be
    // left on the page.
    drag({40, 40}, {44, 44});
    const QString figure
        = QStringLiteral("「図形」を描画します。\r\nマウスをドラッグして位置とサイズを設定して下さい。");
    ASSERT_EQ(ask.shown, QList<Shown>{confirm(figure, kOk, QStringLiteral("描画を中止"))});
    EXPECT_EQ(s().doc.ItemCount(), 0);
    EXPECT_EQ(w->mouseMode(), MouseMode::Draw); // OK: try again

    tool(1)->click();
    EXPECT_EQ(hint(), drawHint(DrawTool::Picture));
    ask.shown.clear();
    ask.confirmAnswers = {0};
    // Nine pixels each way are still too small, while the 10 by 10 drag further down is accepted,
    // which pins the limit for pictures between the two.
    drag({40, 40}, {49, 49});
    const QString picture
        = QStringLiteral("「画像」を描画します。\r\nマウスをドラッグして位置とサイズを設定して下さい。");
    ASSERT_EQ(ask.shown, QList<Shown>{confirm(picture, kOk, QStringLiteral("描画を中止"))});
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit); // cancelled
    // No item was made, so nothing is selected and no edit panel has a reason to open.
    EXPECT_EQ(w->editPanel(), EditPanel::None);

    // Large enough: the picture file is asked for; stopping there makes nothing.
    tool(1)->click();
    ask.shown.clear();
    // This 0 now answers the question about the picture file, because the drag itself is large
    // enough to pass the size check.
    ask.confirmAnswers = {0};
    drag({40, 40}, {50, 50});
    // Declining the file brings a second, one-button notice. Both are compared in one list, so
    // their order is checked as well.
    ASSERT_EQ(ask.shown,
              (QList<Shown>{confirm(QStringLiteral("画像ファイルを選択してください。"), kOk, QStringLiteral("中止")),
                            confirm(QStringLiteral("画像の描画を中止します。"))}));
    EXPECT_EQ(s().doc.ItemCount(), 0);
}

TEST_F(PaneMouseTest, APlacedPictureDrawsAndGetsThePicturePanel)
{
    QTemporaryDir dir;
    // Twice as wide as high, whereas the frame dragged below is square. This shows whether the
    // picture keeps its own proportions.
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::red);
    // An earlier turned copy: the picture dialog hands it back without its previews.
    const QString file = dir.filePath(QStringLiteral("logo_DobraX90_700.png"));
    ASSERT_TRUE(img.save(file));
    tool(1)->click();
    ask.shown.clear();
    ask.fileAnswers = {file};
    drag({40, 40}, {140, 140});
    ASSERT_EQ(s().doc.ItemCount(), 1);
    const LayoutItem& it = s().doc.item(1);
    EXPECT_EQ(it.kind, int16_t(ItemKind::Picture));
    EXPECT_EQ(it.text, file);
    // Positions and sizes are whole numbers, so the ratio is only near 2. A picture stretched to
    // fill the square frame would give 1.
    EXPECT_NEAR(double(it.w) / it.h, 2.0, 0.05);
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
    EXPECT_EQ(ask.shown,
              QList<Shown>{confirm(QStringLiteral("画像ファイルを選択してください。"), kOk, QStringLiteral("中止"))});

    // Half the size is added to the corner, and dividing by 10 turns layout units back into pane
    // pixels, so the click lands inside the picture whatever size it was given.
    const QPoint centre((it.x + it.w / 2) / 10, (it.y + it.h / 2) / 10);
    drag(centre, centre);
    EXPECT_EQ(s().SelectedItems, QList<int16_t>{1});
    EXPECT_EQ(w->editPanel(), EditPanel::Picture);
    // The same edit buttons serve several panels and change their captions with it: for a picture,
    // 10, 7 and 8 work on its frame.
    EXPECT_EQ(button(QStringLiteral("cmdEdit_10"))->text(), QStringLiteral("枠移動 （横）"));
    EXPECT_EQ(button(QStringLiteral("cmdEdit_7"))->text(), QStringLiteral("枠サイズ （縦）"));
    EXPECT_TRUE(button(QStringLiteral("cmdEdit_8"))->isEnabled());
    EXPECT_EQ(button(QStringLiteral("cmdGazouTrim"))->text(), QStringLiteral("枠の形状、影"));
    // Named after the paint program this machine starts, not Windows' own.
    const QString paint = SystemPaintProgram::displayName();
    // The name depends on the machine. Where no paint program is found it is empty, and the button
    // falls back to ペイント.
    EXPECT_EQ(button(QStringLiteral("cmdMsPaint"))->text(), paint.isEmpty() ? QStringLiteral("ペイント") : paint);
}

// With a clip shape, only the share given by drawMode is kept in view, so the picture is made
// larger to fill the dragged frame. The two sources of settings are set to disagree, to show which
// of them decides.
TEST_F(PaneMouseTest, ANewPictureGrowsByTheClipSizeOfTheInitialSettings)
{
    w->initialSettings().defaultShape.clipShape = 3;
    w->initialSettings().defaultShape.drawMode = 80;
    // The figure style in use has since lost its clip shape; the growth still
    // follows the initial settings' default.
    ShapeStyle plain = w->figureStyle();
    plain.clipShape = 0;
    plain.drawMode = 100;
    w->setFigureStyle(plain);
    QTemporaryDir dir;
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString file = dir.filePath(QStringLiteral("square_DobraX90_700.png"));
    ASSERT_TRUE(img.save(file));
    tool(1)->click();
    ask.fileAnswers = {file};
    drag({40, 40}, {140, 140});
    ASSERT_EQ(s().doc.ItemCount(), 1);
    // 100 ÷ 0.8 = 125 pixels, about the same centre.
    const LayoutItem& it = s().doc.item(1);
    // With growth, 1000 units become 1250. Centred exactly on 900 the left edge would be 275; the
    // expected 280 puts the centre at 905.
    EXPECT_EQ(QRect(it.x, it.y, it.w, it.h), QRect(280, 280, 1250, 1250));
}

// --- figures, selection, Alt-drag ---------------------------------------------------

TEST_F(PaneMouseTest, DrawingARectangleMakesItTheOnlySelectedItem)
{
    chooseFigure(0);
    EXPECT_TRUE(control(QStringLiteral("cboZukei"))->isVisible());
    EXPECT_EQ(hint(), drawHint(DrawTool::Figure));
    // The events are sent one by one instead of through drag(), since the rubber band exists only
    // between press and release.
    QTest::mousePress(pane(), Qt::LeftButton, {}, QPoint(50, 60));
    QTest::mouseMove(pane(), QPoint(150, 120));
    // The rubber band follows the pointer as a box.
    ASSERT_TRUE(pane()->rubberBand());
    // The last member tells a box from a line: false here, true in the test that draws a straight
    // line.
    EXPECT_EQ(*pane()->rubberBand(), (RubberBand{QPoint(50, 60), QPoint(150, 120), false}));
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, QPoint(150, 120));
    settle();
    EXPECT_FALSE(pane()->rubberBand());

    ASSERT_EQ(kinds(), (QList<int16_t>{2}));
    const LayoutItem& r = s().doc.item(1);
    EXPECT_EQ(box(r), QRect(500, 600, 1000, 600));
    // The figure takes over the style in use, but its scale and crop start neutral, at 100 by 100
    // and zero. The expected value is built from the window's style, so it follows a change of the
    // defaults.
    ShapeStyle style = w->figureStyle();
    style.scale = {100, 100};
    style.crop = {0, 0, 0, 0};
    EXPECT_EQ(r.shape(), style);
    EXPECT_EQ(r.ownerTable, -1);
    EXPECT_EQ(s().SelectedItems, QList<int16_t>{1});
    EXPECT_EQ(s().undo.depth(), 2); // the start's empty page is the first step
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
    EXPECT_EQ(w->editPanel(), EditPanel::Figure);
    EXPECT_TRUE(control(QStringLiteral("fraZukeiEdit"))->isVisible());
    EXPECT_TRUE(control(QStringLiteral("fraMainEdit"))->isVisible());
    EXPECT_FALSE(control(QStringLiteral("cboZukei"))->isVisible());
    EXPECT_EQ(hint(), panelHint(EditPanel::Figure));
    EXPECT_TRUE(ask.shown.isEmpty());
}

TEST_F(PaneMouseTest, LinesKeepTheirDirectionAndTheirConstraints)
{
    chooseFigure(4); // straight line
    QTest::mousePress(pane(), Qt::LeftButton, {}, QPoint(40, 200));
    QTest::mouseMove(pane(), QPoint(140, 100));
    EXPECT_EQ(*pane()->rubberBand(), (RubberBand{QPoint(40, 200), QPoint(140, 100), true}));
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, QPoint(140, 100));
    ASSERT_EQ(s().doc.ItemCount(), 1);
    // Drawn upwards from y 200 to y 100, the line keeps its starting point, and the height is 1000
    // - 2000 = -1000. Swapping the ends to get a positive height would turn the slope the other
    // way.
    EXPECT_EQ(box(s().doc.item(1)), QRect(400, 2000, 1000, -1000));

    chooseFigure(5); // horizontal line: the end keeps the start's y
    // The pointer ends 40 pixels lower, but this must not show: the height stays 0.
    drag({40, 300}, {140, 340});
    ASSERT_EQ(s().doc.ItemCount(), 2);
    EXPECT_EQ(s().doc.item(2).kind, int16_t(ItemKind::HLine));
    EXPECT_EQ(box(s().doc.item(2)), QRect(400, 3000, 1000, 0));

    chooseFigure(2); // circle: a square frame
    // The drag is 100 wide and 40 high, and the circle's frame takes the smaller of the two, 40 by
    // 40 pixels.
    drag({40, 400}, {140, 440});
    ASSERT_EQ(s().doc.ItemCount(), 3);
    EXPECT_EQ(box(s().doc.item(3)), QRect(400, 4000, 400, 400));
}

// Angles are asked for in a modal dialog while the drag is being handled. Agreeing makes the
// figure and cancelling drops it, and both ways lead on to drag() returning.
TEST_F(PaneMouseTest, ASectorTakesItsAnglesFromTheAngleDialog)
{
    chooseFigure(7);
    // Queued before the drag, because the dialog runs its own event loop and the drag does not
    // return until it is closed. The timer fires inside that loop and presses the button; without
    // it the test would hang.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<FrmEnko*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->cmdEnkoOk()->click();
    });
    drag({40, 40}, {140, 140});
    ASSERT_EQ(s().doc.ItemCount(), 1);
    const LayoutItem& it = s().doc.item(1);
    EXPECT_EQ(it.kind, int16_t(ItemKind::Sector));
    // The dialog is accepted unchanged, so these are its starting values of 45 and 135 degrees.
    // The item stores them in radians.
    EXPECT_NEAR(it.startAngle(), 45 * 3.14159265 / 180, 1e-6);
    EXPECT_NEAR(it.endAngle(), 135 * 3.14159265 / 180, 1e-6);

    // Cancelled, the arc is abandoned.
    chooseFigure(8);
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<FrmEnko*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->cmdCancel()->click();
    });
    drag({200, 40}, {300, 140});
    // The sector from the first half is still the only item.
    EXPECT_EQ(s().doc.ItemCount(), 1);
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
}

// Both ends of a drag go to the nearest grid point. With 10 pixels between points, (14, 16)
// becomes (10, 20) and (57, 83) becomes (60, 80), so the figure is 50 by 60 pixels.
TEST_F(PaneMouseTest, GridSnappingStartsTheDragOnTheGrid)
{
    s().grid.gridSnap = 1;
    s().grid.gridSpacing = 10;
    chooseFigure(0);
    QTest::mousePress(pane(), Qt::LeftButton, {}, QPoint(14, 16));
    // The snapped start is checked already after the press, before a move could correct it.
    EXPECT_EQ(w->dragRect().start(), QPoint(10, 20));
    QTest::mouseMove(pane(), QPoint(57, 83));
    EXPECT_EQ(w->dragRect().end(), QPoint(60, 80));
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, QPoint(57, 83));
    ASSERT_EQ(s().doc.ItemCount(), 1);
    EXPECT_EQ(box(s().doc.item(1)), QRect(100, 200, 500, 600));
}

TEST_F(PaneMouseTest, SelectByRangeAltDragAndUndo)
{
    drawRectangle();
    // A click on empty paper clears the selection.
    click({300, 400});
    EXPECT_TRUE(s().SelectedItems.isEmpty());
    EXPECT_EQ(w->editPanel(), EditPanel::None);
    EXPECT_EQ(hint(), editModeHint(false));
    // A range touching the rectangle selects it.
    drag({20, 20}, {60, 70});
    EXPECT_EQ(s().SelectedItems, QList<int16_t>{1});
    EXPECT_EQ(w->editPanel(), EditPanel::Figure);
    // A right-drag over it deselects it, and a left one takes it again.
    drag({20, 20}, {60, 70}, Qt::RightButton);
    EXPECT_TRUE(s().SelectedItems.isEmpty());
    drag({20, 20}, {60, 70});
    ASSERT_EQ(s().SelectedItems, QList<int16_t>{1});

    // Alt-drag: the release point is the rectangle's new corner.
    QTest::mousePress(pane(), Qt::LeftButton, Qt::AltModifier, QPoint(100, 100));
    EXPECT_EQ(w->mouseMode(), MouseMode::Move);
    QTest::mouseMove(pane(), QPoint(150, 200));
    QTest::mouseMove(pane(), QPoint(200, 250));
    QTest::mouseRelease(pane(), Qt::LeftButton, Qt::AltModifier, QPoint(200, 250));
    settle();
    EXPECT_EQ(box(s().doc.item(1)), QRect(2000, 2500, 1000, 600));
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
    EXPECT_EQ(s().undo.depth(), 3); // the start's empty page is the first step
    EXPECT_TRUE(ask.shown.isEmpty());

    // The undo must bring back the position before the drag, which shows that the move was
    // recorded as a single step.
    w->findChild<QAction*>(QStringLiteral("mnuUndo_0"))->trigger();
    EXPECT_EQ(box(s().doc.item(1)), QRect(500, 600, 1000, 600));
}

TEST_F(PaneMouseTest, ARightPressCancelsTheMove)
{
    drawRectangle();
    QTest::mousePress(pane(), Qt::LeftButton, Qt::AltModifier, QPoint(100, 100));
    // The left button is still down. The right press alone puts the window into its cancelled
    // state, which lasts until the buttons are released.
    QTest::mousePress(pane(), Qt::RightButton, {}, QPoint(120, 120));
    EXPECT_EQ(w->mouseMode(), MouseMode::MoveCancelled);
    // Both releases come far from the start, so a move that was still alive would show in the
    // rectangle's position.
    QTest::mouseRelease(pane(), Qt::RightButton, {}, QPoint(200, 250));
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, QPoint(200, 250));
    settle();
    EXPECT_EQ(box(s().doc.item(1)), QRect(500, 600, 1000, 600));
    EXPECT_EQ(s().undo.depth(), 2); // the start's empty page is the first step
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
}

// The refusal comes with the press. The mode does not change to Move, so the release that follows
// has nothing to finish.
TEST_F(PaneMouseTest, AltPressWithNothingSelectedAsksForASelection)
{
    drawRectangle();
    click({300, 400});
    ask.shown.clear();
    QTest::mousePress(pane(), Qt::LeftButton, Qt::AltModifier, QPoint(100, 100));
    ASSERT_EQ(ask.shown, QList<Shown>{confirm(QStringLiteral("移動する文章、図形を選択して下さい。"))});
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
    QTest::mouseRelease(pane(), Qt::LeftButton, Qt::AltModifier, QPoint(100, 100));
}

TEST_F(PaneMouseTest, TextMovesAsABlockByAltDrag)
{
    selectWording(QStringLiteral("山田"), 0, 2);
    tool(0)->click();
    drag({20, 20}, {220, 80});
    ASSERT_EQ(s().doc.ItemCount(), 2);
    const QRect first = box(s().doc.item(1));
    const QRect second = box(s().doc.item(2));
    // The least x and y together are the block's upper left corner, and that corner goes to the
    // release point. The two minima may come from different characters.
    const int leastX = std::min(first.x(), second.x());
    const int leastY = std::min(first.y(), second.y());
    QTest::mousePress(pane(), Qt::LeftButton, Qt::AltModifier, QPoint(50, 50));
    QTest::mouseMove(pane(), QPoint(100, 300));
    QTest::mouseRelease(pane(), Qt::LeftButton, Qt::AltModifier, QPoint(100, 300));
    // Both characters are shifted by the same amount, so the distances inside the block are
    // unchanged. The corner lands on (1000, 3000), the release point in layout units.
    EXPECT_EQ(box(s().doc.item(1)), first.translated(1000 - leastX, 3000 - leastY));
    EXPECT_EQ(box(s().doc.item(2)), second.translated(1000 - leastX, 3000 - leastY));
}

// With nothing on the page there is nothing to edit. The message appears as a prompt and stays in
// the hint line.
TEST_F(PaneMouseTest, EditModeOnAnEmptyPageAsksForADrawingButton)
{
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
    click({100, 100});
    const QString message = QStringLiteral("描画ボタン（文章、画像、表、図形 のどれか）を選択してください。");
    ASSERT_EQ(ask.shown, QList<Shown>{confirm(message)});
    EXPECT_EQ(hint(), message);
}

TEST_F(PaneMouseTest, TheHintsOfEveryMode)
{
    tool(0)->click();
    EXPECT_EQ(hint(), QStringLiteral(
                          "①「テキスト欄」に文章を入力する。\n②「テキスト欄」でレイアウトする文章を選択。\n"
                          "③「文字設定」で書体、文字サイズ等を設定。\n④「レイアウト欄」で描画の位置とサイズを指定。\n"
                          "⑤「文章編集」で位置やサイズを調整。"));
    EXPECT_EQ(pane()->cursor().shape(), Qt::CrossCursor);
    tool(2)->click();
    EXPECT_EQ(hint(), drawHint(DrawTool::Table));
    tool(3)->click();
    EXPECT_EQ(hint(), QStringLiteral("①図形の種類を選択。\n②レイアウト欄」で描画の位置とサイズを指定。\n"
                                     "③描画された図形の位置やサイズを調整。"));
    tool(5)->click();
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
    EXPECT_EQ(hint(), QStringLiteral("描画ボタン（文章、画像、表、図形 のどれか）を選択してください。"));
    EXPECT_EQ(pane()->cursor().shape(), Qt::UpArrowCursor);
    // The hint of edit mode depends on the page, so an item must exist before the general editing
    // hint can appear. The click on empty paper then takes away the selection, whose own hint
    // would be shown instead.
    drawRectangle();
    click({300, 400});
    EXPECT_EQ(hint(),
              QStringLiteral(
                  "レイアウトの編集ができます。\n編集の対象をクリックします。\n文章はマウスでドラックして囲います。\n"
                  "選択した物は、中ボタンか Alt を押しながらドラッグすると移動します。"));
}

// --- the magnified view -------------------------------------------------------------

TEST_F(PaneMouseTest, ZoomPickMagnifiesAndTheNextReleaseReturns)
{
    button(QStringLiteral("cmdZoomLayout"))->click();
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit); // an empty page is not magnified
    drawRectangle();
    button(QStringLiteral("cmdZoomLayout"))->click();
    EXPECT_EQ(w->mouseMode(), MouseMode::ZoomPick);
    EXPECT_EQ(hint(), QStringLiteral("①レイアウトを拡大表示します。\n②拡大する範囲をマウスで指定します。\n"
                                     "③表示を元に戻すには画面の任意の場所ををクリック。"));
    // The tool buttons and the text pane are locked while the part is being picked, so no other
    // command can start halfway through.
    EXPECT_FALSE(control(QStringLiteral("fraLayoutSelect"))->isEnabled());
    EXPECT_FALSE(w->txtIn()->isEnabled());
    drag({40, 50}, {140, 130});
    EXPECT_TRUE(w->isMagnified());
    EXPECT_EQ(w->view().ViewOrigin, QPoint(40, 50));
    // The frame is 100 pixels wide and 80 high. The scale comes from the 100, so the pane's
    // available height is divided by the larger side.
    EXPECT_FLOAT_EQ(w->view().ViewScale, float(w->view().PaneAvailHeight) / 100.0f);
    EXPECT_EQ(hint(), QStringLiteral("拡大表示を元に戻すには、画面をクリックします。"));
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("lblHintMsg"))->isEnabled());
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);

    w->cmdZoomLayout_Click(); // the button itself is disabled while magnified
    EXPECT_EQ(ask.shown, QList<Shown>{confirm(QStringLiteral("拡大表示中です。"))});

    // Any release returns to the normal view; nothing is selected by it.
    const QList<int16_t> before = s().SelectedItems;
    click({10, 10});
    EXPECT_FALSE(w->isMagnified());
    EXPECT_TRUE(control(QStringLiteral("fraLayoutSelect"))->isEnabled());
    EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("lblHintMsg"))->isEnabled());
    EXPECT_EQ(s().SelectedItems, before);
}

// Leaving the zoom by another gesture must unlock the controls too. Otherwise the tools and the
// text pane would stay disabled although no magnified view is there to return from.
TEST_F(PaneMouseTest, AnAltDragInsteadOfTheZoomPickGivesTheControlsBack)
{
    drawRectangle();
    button(QStringLiteral("cmdZoomLayout"))->click();
    ASSERT_EQ(w->mouseMode(), MouseMode::ZoomPick);
    QTest::mousePress(pane(), Qt::LeftButton, Qt::AltModifier, QPoint(100, 100));
    EXPECT_EQ(w->mouseMode(), MouseMode::Move);
    QTest::mouseMove(pane(), QPoint(120, 140));
    QTest::mouseRelease(pane(), Qt::LeftButton, Qt::AltModifier, QPoint(120, 140));
    settle();
    EXPECT_FALSE(w->isMagnified());
    // The rectangle was still selected from being drawn, so the Alt-drag had something to move,
    // and its corner is now at the release point (120, 140).
    EXPECT_EQ(box(s().doc.item(1)), QRect(1200, 1400, 1000, 600));
    EXPECT_TRUE(control(QStringLiteral("fraLayoutSelect"))->isEnabled());
    EXPECT_TRUE(w->txtIn()->isEnabled());
}

// --- the edit panel -----------------------------------------------------------------

TEST_F(PaneMouseTest, EditButtonsTakeTheStepTheModifiersAndTheButton)
{
    drawRectangle();
    // Option 2 stands for a step of 40 layout units, the base of the sums below.
    control<QRadioButton>(QStringLiteral("optEditStep_2"))->click();
    EXPECT_EQ(w->editStepOption(), 2);
    // Ctrl × 8 and the right button: 320 layout units down.
    pressEdit(3, Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(box(s().doc.item(1)), QRect(500, 920, 1000, 600));
    EXPECT_EQ(s().undo.depth(), 3); // the start's empty page is the first step
    // Shift × 4, left: 160 to the left.
    pressEdit(4, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(s().doc.item(1).x, 340);
    // Grown by one step of 40 on both sides.
    pressEdit(0, Qt::LeftButton);
    // A plain press uses the step itself: width and height grow by 40 each, and the corner stays
    // at (340, 920).
    EXPECT_EQ(box(s().doc.item(1)), QRect(340, 920, 1040, 640));
    // Off the top: the message, and everything stays.
    pressEdit(3, Qt::LeftButton, Qt::ControlModifier);
    pressEdit(3, Qt::LeftButton, Qt::ControlModifier);
    pressEdit(3, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(ask.shown, QList<Shown>{confirm(QStringLiteral("上端が画面からはみ出します。"))});
    EXPECT_EQ(s().doc.item(1).y, 280);
    w->findChild<QAction*>(QStringLiteral("mnuUndo_0"))->trigger();
    // From 280 the undo leads to 600. The refused press left no step behind, and each accepted
    // press has one of its own.
    EXPECT_EQ(s().doc.item(1).y, 600);
}

// The first character is the fixed point and the others move away from it in proportion to their
// distance, so a block spreads towards one side.
TEST_F(PaneMouseTest, SpacingButtonsSpreadTheCharacters)
{
    selectWording(QStringLiteral("山田太郎"), 0, 4);
    tool(0)->click();
    drag({20, 20}, {220, 80});
    ASSERT_EQ(s().doc.ItemCount(), 4);
    const int x2 = s().doc.item(2).x;
    const int x1 = s().doc.item(1).x;
    control<QRadioButton>(QStringLiteral("optEditStep_3"))->click();
    pressEdit(5, Qt::LeftButton);
    EXPECT_EQ(s().doc.item(1).x, x1);
    // Option 3 gives a factor of 0.08. If the second character starts 500 units from the first, it
    // moves 40 further away.
    EXPECT_EQ(s().doc.item(2).x, qRound(0.08 * (x2 - x1) + x2));
}

TEST_F(PaneMouseTest, DeleteAndMoveToBack)
{
    drawRectangle({20, 20}, {80, 80});
    drawRectangle({100, 100}, {160, 160});
    drawRectangle({200, 200}, {260, 260});
    ASSERT_EQ(s().SelectedItems, QList<int16_t>{3});
    EXPECT_EQ(button(QStringLiteral("cmdDelete"))->text(), QStringLiteral("削  除"));

    auto* back = w->findChild<QAction*>(QStringLiteral("mnuMoveBack"));
    // The third rectangle becomes item 1 and the other two move up by one number. The selection
    // must be renumbered with it, or it would point at a different rectangle.
    back->trigger();
    EXPECT_EQ(s().doc.item(1).x, 2000);
    EXPECT_EQ(s().SelectedItems, QList<int16_t>{1});
    // The rectangle drawn first, at x 200, is now number 2.
    EXPECT_EQ(s().doc.item(2).x, 200);

    click({300, 400});
    ask.shown.clear();
    back->trigger();
    EXPECT_EQ(ask.shown, QList<Shown>{confirm(QStringLiteral("最背後に移動する画像、図形を選択して下さい。"))});

    // The point lies in the rectangle drawn second. It was item 2 and has become item 3 through
    // the move to the back.
    click({130, 130});
    ASSERT_EQ(s().SelectedItems, QList<int16_t>{3});
    button(QStringLiteral("cmdDelete"))->click();
    EXPECT_EQ(s().doc.ItemCount(), 2);
    EXPECT_TRUE(s().SelectedItems.isEmpty());
    EXPECT_EQ(hint(), QString());
    EXPECT_FALSE(control(QStringLiteral("fraMainEdit"))->isVisible());
}

TEST_F(PaneMouseTest, ColourOfTheSelectedCharacters)
{
    selectWording(QStringLiteral("山田"), 0, 2);
    tool(0)->click();
    drag({20, 20}, {220, 80});
    // One colour is queued for one press. The second press further down must stop before it asks
    // for a colour.
    ask.colourAnswers = {std::optional<int32_t>(0x00FF00)};
    button(QStringLiteral("cmdMojiColorChange"))->click();
    EXPECT_EQ(s().doc.item(1).color, 0x00FF00);
    EXPECT_EQ(s().doc.item(2).color, 0x00FF00);
    // The change clears the selection, so the new colour can be seen without the marking. This is
    // also what makes the next press a refusal.
    EXPECT_TRUE(s().SelectedItems.isEmpty());
    ask.shown.clear();
    button(QStringLiteral("cmdMojiColorChange"))->click();
    EXPECT_EQ(ask.shown, QList<Shown>{confirm(QStringLiteral("色を変更する文字が選択されていません。"))});
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
}

// Replacing takes two parts: the button arms the command while no wording is chosen, and a release
// in the text pane that leaves a selection carries it out after a question.
TEST_F(PaneMouseTest, ReplaceATextBlockWithWordingFromTheTextPane)
{
    selectWording(QStringLiteral("山田太郎\r\n鈴木"), 0, 4);
    // Drawn with 15 and then set back to 0 below. The 15 at the end can therefore only have come
    // from the replaced block.
    control<QComboBox>(QStringLiteral("cboMojiSpace"))->setEditText(QStringLiteral("15"));
    tool(0)->click();
    drag({20, 20}, {220, 80});
    ASSERT_EQ(s().doc.ItemCount(), 4);
    QRect block;
    // Built from two corner points, and such a QRect includes its lower right corner. The area is
    // thus one unit larger to the right and below, which does no harm to the containment check.
    for (const LayoutItem& it : s().doc.Items)
        block |= QRect(QPoint(it.x, it.y), QPoint(it.x + it.w, it.y + it.h));
    control<QComboBox>(QStringLiteral("cboMojiSpace"))->setEditText(QStringLiteral("0"));

    // No wording chosen yet: the command says so and waits for it.
    button(QStringLiteral("cmdReplace"))->click();
    ASSERT_EQ(ask.shown, QList<Shown>{confirm(QStringLiteral("テキスト欄で、置換する文章を選択して下さい。"), kOk,
                                              QStringLiteral("キャンセル"))});
    EXPECT_TRUE(w->replaceArmed());
    // A click that selects nothing keeps it waiting.
    w->txtIn_MouseUp(Qt::LeftButton);
    EXPECT_TRUE(w->replaceArmed());
    EXPECT_EQ(s().SelectedItems.size(), 4);

    ask.shown.clear();
    w->txtIn()->setSelection(6, 2); // "鈴木"
    // Just the release is sent, since a left press would move the cursor and undo the selection
    // made above. It goes to the viewport, where a scrolling text widget receives its mouse
    // events.
    QTest::mouseRelease(w->txtIn()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    ASSERT_EQ(ask.shown, QList<Shown>{confirm(QStringLiteral("選択したテキストでレイアウトを置き換えますか。"),
                                              QStringLiteral("はい"), QStringLiteral("いいえ"))});
    EXPECT_FALSE(w->replaceArmed());
    EXPECT_EQ(texts(), QStringLiteral("鈴木"));
    for (const LayoutItem& it : s().doc.Items)
        EXPECT_TRUE(block.contains(QRect(it.x, it.y, it.w, it.h))) << it.text.toStdString();
    // The settings of the replaced block became the current ones.
    EXPECT_EQ(control<QComboBox>(QStringLiteral("cboMojiSpace"))->currentText(), QStringLiteral("15"));
    EXPECT_EQ(s().doc.item(1).charSpacing, 15);
    EXPECT_EQ(w->txtIn()->selectionLength(), 0);
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
    // The old block's removal and the new block's setting count as one step, so a single undo
    // brings the old wording back.
    EXPECT_EQ(s().undo.depth(), 3); // the start's empty page is the first step
    w->findChild<QAction*>(QStringLiteral("mnuUndo_0"))->trigger();
    EXPECT_EQ(texts(), QStringLiteral("山田太郎"));
}

// The page's selection is checked first. With nothing to replace, the command must not be left
// armed, or the next selection in the text pane would set it off.
TEST_F(PaneMouseTest, ReplaceRefusesWithoutASelection)
{
    button(QStringLiteral("cmdReplace"))->click();
    EXPECT_EQ(ask.shown, QList<Shown>{confirm(QStringLiteral("レイアウト欄で、置換される文章を選択して下さい。"))});
    EXPECT_FALSE(w->replaceArmed());
}

TEST_F(PaneMouseTest, ChoosingWordingInTheTextPaneReadiesTheTextTool)
{
    drawRectangle();
    selectWording(QStringLiteral("山田"), 0, 2);
    // Wording chosen while no replacement is waiting is taken as the start of a new block: the
    // figure is deselected and the text tool is switched on.
    w->txtIn_MouseUp(Qt::LeftButton);
    EXPECT_TRUE(s().SelectedItems.isEmpty());
    EXPECT_TRUE(tool(0)->isChecked());
    EXPECT_EQ(w->mouseMode(), MouseMode::Draw);
    EXPECT_EQ(hint(),
              QStringLiteral("①文章を描画します。\n②「文字設定」で書体、文字サイズ等を設定。\n"
                             "③「レイアウト欄」で描画の位置とサイズを指定。\n④「文章編集」で位置やサイズを調整。"));
    // Taking the selection away again is the way back: the release then finds nothing chosen and
    // the window returns to edit mode.
    w->txtIn()->setSelection(0, 0);
    w->txtIn_MouseUp(Qt::LeftButton);
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
}

// Both commands check the selection before opening anything, so one notice is all that appears.
TEST_F(PaneMouseTest, FigureStyleAndFontCommandsWantASelection)
{
    button(QStringLiteral("cmdZukeiChange"))->click();
    EXPECT_EQ(ask.shown, QList<Shown>{confirm(QStringLiteral("図形が選択されていません。"))});
    ask.shown.clear();
    button(QStringLiteral("cmdFontChange"))->click();
    EXPECT_EQ(ask.shown, QList<Shown>{confirm(QStringLiteral("文字が選択されていません。"))});
}

TEST_F(PaneMouseTest, EditPanelControlsCarryTheirToolTips)
{
    auto tip = [&](const QString& name) { return control(name)->toolTip(); };
    EXPECT_EQ(tip(QStringLiteral("cmdEdit_0")), QStringLiteral("左ボタン；サイズ拡大　 右ボタン；サイズ縮小"));
    EXPECT_EQ(tip(QStringLiteral("cmdEdit_3")), QStringLiteral("左ボタン；上に移動　　右ボタン；下に移動"));
    EXPECT_EQ(tip(QStringLiteral("cmdEdit_4")), QStringLiteral("左ボタン；左に移動　　右ボタン；右に移動"));
    EXPECT_EQ(tip(QStringLiteral("cmdEdit_5")), QStringLiteral("左；文字間隔を広く　右；文字間隔を狭く"));
    EXPECT_EQ(tip(QStringLiteral("cmdEdit_6")), QStringLiteral("左；行間隔を広く 右；行間隔を狭く"));
    EXPECT_EQ(tip(QStringLiteral("cmdEdit_10")), QStringLiteral("左ボタン；枠を左に移動　　右ボタン；枠を右に移動"));
    // The six step buttons share one text.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tip(QStringLiteral("optEditStep_%1").arg(i)), QStringLiteral("編集の度合いを設定"));
    EXPECT_EQ(tip(QStringLiteral("cmdDelete")), QStringLiteral("選択されたレイアウトを削除"));
    EXPECT_EQ(tip(QStringLiteral("cmdReplace")),
              QStringLiteral("レイアウト欄で選択された文字列をテキスト欄の選択された文章で置き換え"));
    EXPECT_EQ(tip(QStringLiteral("cmdMojiColorChange")), QStringLiteral("選択された文字の色を変更　"));
    EXPECT_EQ(tip(QStringLiteral("cmdFontChange")), QStringLiteral("選択された文字の書体を変更"));
    EXPECT_EQ(tip(QStringLiteral("cmdZukeiChange")), QStringLiteral("図形の塗りつぶしや線幅などを設定"));
    EXPECT_EQ(tip(QStringLiteral("cmdZoomLayout")), QStringLiteral("レイアウトの一部を拡大表示する"));
    EXPECT_EQ(button(QStringLiteral("cmdFontChange"))->text(), QStringLiteral("書体変更"));
    EXPECT_EQ(button(QStringLiteral("cmdReplace"))->text(), QStringLiteral("文章置換"));
    EXPECT_EQ(button(QStringLiteral("cmdZoomLayout"))->text(), QStringLiteral("拡大表示"));
    // The crop buttons of the picture panel.
    EXPECT_TRUE(button(QStringLiteral("cmdEdit_7"))->isEnabled());
    EXPECT_EQ(tip(QStringLiteral("cmdEdit_7")),
              QStringLiteral("左ボタン；枠の縦サイズを拡大　　右ボタン；枠の縦サイズを縮小"));
    EXPECT_EQ(button(QStringLiteral("cmdEdit_8"))->text(), QStringLiteral("枠サイズ （横）"));
}

// --- keys, the middle-button move and saving -----------------------------------------

TEST_F(PaneMouseTest, KeysOnThePaneMoveDeleteAndUndo)
{
    drawRectangle();
    control<QRadioButton>(QStringLiteral("optEditStep_2"))->click(); // 40 layout units
    // Ctrl+Z belongs to the page here and to the typing in the text pane, so the focus has to be
    // on the right one of the two.
    pane()->setFocus();
    // The arrows move by the step, Shift × 4, Ctrl × 8, as the position buttons.
    QTest::keyClick(pane(), Qt::Key_Right);
    EXPECT_EQ(box(s().doc.item(1)), QRect(540, 600, 1000, 600));
    QTest::keyClick(pane(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(box(s().doc.item(1)), QRect(540, 760, 1000, 600));
    QTest::keyClick(pane(), Qt::Key_Left, Qt::ControlModifier);
    // 540 - 8 × 40 = 220. The y of 760 from the step before is left alone.
    EXPECT_EQ(s().doc.item(1).x, 220);
    QTest::keyClick(pane(), Qt::Key_Up);
    EXPECT_EQ(s().doc.item(1).y, 720);
    // The run of nudges is one step (the start's empty page is the first, the
    // rectangle the second), so a few nudges push no real step out of the ten.
    EXPECT_EQ(s().undo.depth(), 3);

    // Ctrl+Z and Ctrl+Y on the pane undo and redo the page: the whole run.
    QTest::keyClick(pane(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box(s().doc.item(1)), QRect(500, 600, 1000, 600));
    QTest::keyClick(pane(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(s().doc.item(1).x, 220);
    EXPECT_EQ(s().doc.item(1).y, 720);
    // A nudge after another command (the selection again, Ctrl+A) is a step of its own.
    QTest::keyClick(pane(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pane(), Qt::Key_Right);
    EXPECT_EQ(s().undo.depth(), 4);
    QTest::keyClick(pane(), Qt::Key_Z, Qt::ControlModifier);
    // Just the last nudge is taken back, from 260 to 220. Had it joined the earlier run, x would
    // be 500 again.
    EXPECT_EQ(s().doc.item(1).x, 220);

    // Delete deletes the selection, as "削　除".
    drag({10, 10}, {60, 100});
    ASSERT_EQ(s().SelectedItems.size(), 1);
    pane()->setFocus();
    QTest::keyClick(pane(), Qt::Key_Delete);
    EXPECT_EQ(s().doc.ItemCount(), 0);
    EXPECT_TRUE(ask.shown.isEmpty());
}

TEST_F(PaneMouseTest, SelectAllDoubleClickAndShiftDragWidenTheSelection)
{
    // Two blocks of wording and a rectangle well away from both.
    selectWording(QStringLiteral("山田太郎\r\n鈴木"), 0, 4);
    tool(0)->click();
    drag({20, 20}, {220, 80});
    selectWording(QStringLiteral("山田太郎\r\n鈴木"), 6, 2);
    tool(0)->click();
    // Well below the first block, which ends at 80, so the two pieces of wording are separate
    // blocks and a double-click can tell them apart.
    drag({20, 250}, {120, 300});
    drawRectangle({200, 300}, {260, 360});
    ASSERT_EQ(kinds(), (QList<int16_t>{0, 0, 0, 0, 0, 0, 2}));
    ask.shown.clear();

    // A double-click on one character takes its whole block, not the other one.
    const LayoutItem second = s().doc.item(2);
    const QPoint onSecond((second.x + second.w / 2) / 10, (second.y + second.h / 2) / 10);
    // As the window system sends it: a click, then the second press as a
    // double-click, then its release.
    click(onSecond);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(onSecond), pane()->mapToGlobal(QPointF(onSecond)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane(), &doubleClick);
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, onSecond);
    settle();
    // The character that was hit comes first and the rest of its block follows in page order.
    // Items 5 and 6, the other block, are left out.
    EXPECT_EQ(s().SelectedItems, (QList<int16_t>{2, 1, 3, 4}));
    EXPECT_EQ(w->editPanel(), EditPanel::Text);
    // A single click takes the one character again.
    click(onSecond);
    EXPECT_EQ(s().SelectedItems, (QList<int16_t>{2}));

    // Shift-drag adds the rectangle; a plain drag starts afresh.
    drag({190, 290}, {270, 370}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(s().SelectedItems, (QList<int16_t>{2, 7}));
    drag({190, 290}, {270, 370});
    EXPECT_EQ(s().SelectedItems, (QList<int16_t>{7}));

    // Ctrl+A on the pane selects everything, in edit mode, whatever tool was on.
    tool(3)->click();
    pane()->setFocus();
    QTest::keyClick(pane(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(s().SelectedItems, (QList<int16_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
    EXPECT_TRUE(ask.shown.isEmpty());
    // Nothing to do on an empty page.
    QTest::keyClick(pane(), Qt::Key_Delete);
    ASSERT_EQ(s().doc.ItemCount(), 0);
    QTest::keyClick(pane(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(s().SelectedItems.isEmpty());
    EXPECT_TRUE(ask.shown.isEmpty());
}

TEST_F(PaneMouseTest, TheTextPaneKeepsItsOwnUndo)
{
    drawRectangle();
    const int depth = s().undo.depth();
    w->txtIn()->setFocus();
    QTest::keyClicks(w->txtIn(), QStringLiteral("ab"));
    QTest::keyClick(w->txtIn(), Qt::Key_Z, Qt::ControlModifier);
    // How much of the typing one undo takes back is left open. What matters is that the key worked
    // on the text and that the rectangle, the page's last step, is still there.
    EXPECT_NE(w->txtIn()->text(), QStringLiteral("ab"));
    EXPECT_EQ(s().doc.ItemCount(), 1);
    EXPECT_EQ(s().undo.depth(), depth);
}

// The middle button moves by the distance dragged and shows the selection moving, whereas an
// Alt-drag puts it at the release point. Either way, a right press calls the move off.
TEST_F(PaneMouseTest, MiddleButtonDragMovesTheSelectionByTheDragsOffset)
{
    drawRectangle(); // (500, 600) 1000 × 600, selected
    const int depth = s().undo.depth();
    QTest::mousePress(pane(), Qt::MiddleButton, {}, QPoint(100, 100));
    EXPECT_EQ(w->mouseMode(), MouseMode::Move);
    // The selection follows the pointer while it moves.
    QTest::mouseMove(pane(), QPoint(150, 200));
    // From (100, 100) to (150, 200) is 50 across and 100 down, so the rectangle goes from (500,
    // 600) to (1000, 1600).
    EXPECT_EQ(box(s().doc.item(1)), QRect(1000, 1600, 1000, 600));
    EXPECT_FALSE(pane()->rubberBand());
    QTest::mouseMove(pane(), QPoint(110, 100));
    QTest::mouseRelease(pane(), Qt::MiddleButton, {}, QPoint(110, 100));
    settle();
    // Ten pixels of drag move it ten pixels, wherever it was grabbed.
    EXPECT_EQ(box(s().doc.item(1)), QRect(600, 600, 1000, 600));
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
    EXPECT_TRUE(ask.shown.isEmpty());
    // One undo step, which puts it back.
    EXPECT_EQ(s().undo.depth(), depth + 1);
    pane()->setFocus();
    QTest::keyClick(pane(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box(s().doc.item(1)), QRect(500, 600, 1000, 600));

    // A right press calls the move off: back where it stood, no step.
    drag({60, 70}, {60, 70});
    ASSERT_EQ(s().SelectedItems, QList<int16_t>{1});
    const int before = s().undo.depth();
    QTest::mousePress(pane(), Qt::MiddleButton, {}, QPoint(100, 100));
    QTest::mouseMove(pane(), QPoint(180, 100));
    QTest::mousePress(pane(), Qt::RightButton, {}, QPoint(180, 100));
    // The rectangle had already followed the pointer 80 pixels to the right. The right press puts
    // it back at once, before a button is released.
    EXPECT_EQ(box(s().doc.item(1)), QRect(500, 600, 1000, 600));
    QTest::mouseRelease(pane(), Qt::RightButton, {}, QPoint(180, 100));
    QTest::mouseRelease(pane(), Qt::MiddleButton, {}, QPoint(180, 100));
    settle();
    EXPECT_EQ(box(s().doc.item(1)), QRect(500, 600, 1000, 600));
    EXPECT_EQ(s().undo.depth(), before);
    EXPECT_EQ(w->mouseMode(), MouseMode::Edit);
}

TEST_F(PaneMouseTest, AltDragStillPutsTheSelectionAtTheReleasePoint)
{
    drawRectangle();
    QTest::mousePress(pane(), Qt::LeftButton, Qt::AltModifier, QPoint(100, 100));
    EXPECT_EQ(w->mouseMode(), MouseMode::Move);
    QTest::mouseMove(pane(), QPoint(200, 250));
    // Nothing follows the pointer; the rubber band shows the drag.
    EXPECT_EQ(box(s().doc.item(1)), QRect(500, 600, 1000, 600));
    QTest::mouseRelease(pane(), Qt::LeftButton, Qt::AltModifier, QPoint(200, 250));
    settle();
    EXPECT_EQ(box(s().doc.item(1)), QRect(2000, 2500, 1000, 600));
}

TEST_F(PaneMouseTest, SavingRepaintsThePageWithoutTheSelection)
{
    drawRectangle();
    ASSERT_EQ(w->editPanel(), EditPanel::Figure);
    // Saved by its key: a page never saved is refused, and still drawn anew.
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(ask.shown[0].message, QStringLiteral("新規文書です。 [新規に保存]を選択してください。"));
    // A save that is written clears the selection, and the pane shows it.
    const QString file = home.filePath(QStringLiteral("LayoutData/saved.zed"));
    // The file name is queued as the answer to the save dialog. It has to be in place before the
    // action is triggered.
    ask.fileAnswers = {file};
    w->findChild<QAction*>(QStringLiteral("mnuSave_0"))->trigger();
    settle();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(s().SelectedItems.isEmpty());
    EXPECT_EQ(w->editPanel(), EditPanel::None);
}

// --- names beyond the code page ----------------------------------------------------

TEST_F(PaneMouseTest, NamesBeyondTheCodePageArePastedFramedUndoneSavedAndReadBackAsWritten)
{
    const auto trigger = [&](const QString& name) {
        QAction* a = w->findChild<QAction*>(name);
        // ASSERT leaves just this lambda and not the test, but it does keep the missing action
        // from being used.
        ASSERT_NE(a, nullptr) << name.toStdString();
        a->trigger();
        settle();
    };
    int n = 0;
    for (const BeyondName& name : beyondCodePageNames()) {
        SCOPED_TRACE(name.name.toStdString());
        // Pasted into the text pane, all of it chosen, and framed.
        QApplication::clipboard()->setText(name.name);
        w->txtIn()->setText(QString());
        // Goes through paste() and not just setText(), because text from the clipboard takes its
        // own way into the pane.
        w->txtIn()->paste();
        w->txtIn()->selectAll();
        EXPECT_EQ(w->txtIn()->text(), name.name);
        tool(0)->click();
        const int before = int(s().doc.Items.size());
        // The frames are 40 high and 45 apart: 20 to 60, 65 to 105, and so on. They do not
        // overlap, so the names remain separate blocks.
        const int top = 20 + 45 * n++;
        drag({20, top}, {300, top + 40});
        // The count is in characters as a reader sees them. A character made of several UTF-16
        // units still has to give one item.
        ASSERT_EQ(int(s().doc.Items.size()) - before, name.characters);
        const QStringList characters = chars::split(name.name);
        for (int k = 0; k < name.characters; ++k)
            EXPECT_EQ(s().doc.Items[before + k].text, characters[k]);
        // One undo step takes the whole name away and brings it back (the
        // first name has no step before it).
        if (before == 0)
            continue;
        // Index 0 undoes and index 1 does it again. After both, the name must be back with its
        // characters unbroken.
        trigger(QStringLiteral("mnuUndo_0"));
        EXPECT_EQ(int(s().doc.Items.size()), before);
        trigger(QStringLiteral("mnuUndo_1"));
        ASSERT_EQ(int(s().doc.Items.size()) - before, name.characters);
        EXPECT_EQ(s().doc.Items[before].text, characters[0]);
    }
    // Copied by value, because the session's page is emptied and read anew below.
    const LayoutDocument page = s().doc;
    const QString wording = w->txtIn()->text();

    // Saved under a name beyond the code page, and read back the same.
    const QString path = folders.documentFolder() + QStringLiteral("/𠮷田様.zed");
    ask.fileAnswers = {path};
    ask.shown.clear();
    trigger(QStringLiteral("mnuSave_0"));
    ASSERT_TRUE(QFileInfo::exists(path));
    for (const Shown& m : ask.shown)
        EXPECT_FALSE(m.message.contains(QStringLiteral("保存できない"))) << m.message.toStdString();
    // Both answers agree, so that a question raised by the new page does not stop the test.
    ask.confirmAnswers = {1, 1};
    trigger(QStringLiteral("mnuNewLayout"));
    // Emptied, so that the wording compared at the end can only have come from the file.
    w->txtIn()->setText(QString());
    ASSERT_EQ(s().doc.ItemCount(), 0);
    ask.fileAnswers = {path};
    trigger(QStringLiteral("mnuRead_0"));
    // Asserted, since the loop reads the same positions from both lists.
    ASSERT_EQ(s().doc.Items.size(), page.Items.size());
    for (qsizetype i = 0; i < page.Items.size(); ++i) {
        EXPECT_EQ(s().doc.Items[i].text, page.Items[i].text) << i;
        EXPECT_EQ(box(s().doc.Items[i]), box(page.Items[i])) << i;
    }
    EXPECT_EQ(w->txtIn()->text(), wording);
}

TEST_F(PaneMouseTest, ASelectionOfTheWordingTakesWholeCharacters)
{
    // Asked to start inside 𠮷 and to end between 葛 and its selector, the
    // selection takes both characters whole.
    const QString text = QStringLiteral("𠮷田") + kuzuKanji();
    // In UTF-16 units, 𠮷 takes 0 and 1, 田 is 2 and 葛 is 3. Starting at 1 with length 3 would split
    // 𠮷 and stop before the selector.
    selectWording(text, 1, 3);
    EXPECT_EQ(w->txtIn()->selectionStart(), 0);
    EXPECT_EQ(w->txtIn()->selectionLength(), text.size());
    tool(0)->click();
    drag({20, 20}, {220, 80});
    EXPECT_EQ(texts(), text);
    // Three items, because 葛 and its selector stay together in one.
    EXPECT_EQ(s().doc.Items.size(), 3);
}

namespace ramidoku::testing {
namespace {

// The direction chosen stands: 縦書き chosen before the wording is selected
// sets the block vertically; with the block selected, 横書き sets it again
// across in its frame, as one undo step.
TEST_F(PaneMouseTest, TheChosenDirectionStandsAndTurnsASelectedBlock)
{
    // Chosen before there is any wording. Neither selecting text nor switching to the text tool
    // may set the direction back.
    control<QRadioButton>(QStringLiteral("optTate"))->click();
    selectWording(QStringLiteral("山田太郎"), 0, 4);
    tool(0)->click();
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("optTate"))->isChecked());
    drag({20, 20}, {120, 300});
    ASSERT_EQ(s().doc.ItemCount(), 4);
    for (const LayoutItem& it : s().doc.Items)
        EXPECT_EQ(it.vertical, 1);
    ASSERT_EQ(w->editPanel(), EditPanel::Text);
    const int16_t before = s().undo.depth();

    // With a text block selected, the button does more than change the setting for later: it sets
    // the block on the page again.
    control<QRadioButton>(QStringLiteral("optYoko"))->click();
    ASSERT_EQ(s().doc.ItemCount(), 4);
    QString set;
    for (const LayoutItem& it : s().doc.Items) {
        EXPECT_EQ(it.vertical, 0);
        EXPECT_GE(it.x, 200);
        // The frame dragged was 20 to 120 pixels wide, so 200 to 1200 units. Turned to run across,
        // the wording must still fit between these limits.
        EXPECT_LE(it.x + it.w, 1200);
        set += it.text;
    }
    EXPECT_EQ(set, QStringLiteral("山田太郎"));
    EXPECT_EQ(s().undo.depth(), before + 1);
    QTest::keyClick(pane(), Qt::Key_Z, Qt::ControlModifier);
    // Back to vertical with one undo, so removing the old characters and setting the new ones was
    // a single step.
    EXPECT_EQ(s().doc.item(1).vertical, 1);
    EXPECT_TRUE(ask.shown.isEmpty());
}

} // namespace
} // namespace ramidoku::testing
