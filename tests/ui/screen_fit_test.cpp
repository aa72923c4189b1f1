// The window and its dialogs on a small screen (1366 × 768): nothing is taller
// than the screen, and the buttons of the table style panels can be reached.
#include "app/paper_table.h"
#include "document/document_library.h"
#include "support/fake_prompter.h"
#include "ui/dialogs/frm_file_path.h"
#include "ui/dialogs/frm_hyou_data.h"
#include "ui/dialogs/frm_init.h"
#include "ui/dialogs/frm_tensya_zenmen.h"
#include "ui/dialogs/stock_sheet_dialog.h"
#include "ui/dialogs/frm_yousi_settei.h"
#include "ui/main_window/frm_zel.h"
#include "ui/dialogs/frm_zukei_set.h"
#include "ui/main_window/pic_out.h"
#include "ui/main_window/table_panel.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// A 1366 × 768 screen less a title bar and a panel of the desktop.
constexpr int kScreenWidth = 1366;
// 768 less 64 leaves 704 pixels, the height limit for the window and for the dialogs.
constexpr int kUsableHeight = 768 - 64;

// Opens the real main window at nearly the full usable size and offers a way to get a selected
// table into it. The size checks are meaningful just because the window starts within the limits:
// whatever exceeds them later was forced by a panel's layout.
class ScreenFitTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        makeWindow();
        showAndActivate();
        // 1346 × 704: a little narrower than the screen, and exactly as high as the limit. A panel
        // that needs more height pushes the window over it.
        w->resize(kScreenWidth - 20, kUsableHeight);
        settle();
        ask.shown.clear();
    }
    // Searches below the central widget, so a widget of the same name in a dialog is not picked
    // up. The result is null when nothing matches.
    template <typename T = QWidget> T* control(const QString& name) { return w->centralWidget()->findChild<T*>(name); }
    void drawTable()
    {
        control<QRadioButton>(QStringLiteral("optZukeisyu_2"))->click();
        // The data dialog is modal and appears in the course of the drag below. This answer must
        // therefore be waiting in the event queue before the mouse is pressed, or nothing would
        // close the dialog.
        QTimer::singleShot(0, [] {
            auto* dlg = dynamic_cast<FrmHyouData*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->txtHyouData->setPlainText(QStringLiteral("品名,価格\n茶,200\n"));
            dlg->cmdSetData->click();
        });
        // Spans (30,30) to (250,150) in widget pixels. The test below clicks at (40,40) to select
        // the table, which relies on that point lying inside this area.
        QTest::mousePress(w->picOut(), Qt::LeftButton, {}, QPoint(30, 30));
        QTest::mouseMove(w->picOut(), QPoint(250, 150));
        QTest::mouseRelease(w->picOut(), Qt::LeftButton, {}, QPoint(250, 150));
        settle();
    }
};

} // namespace

TEST_F(ScreenFitTest, TheWindowWithEachTablePanelFitsAndItsButtonsCanBeReached)
{
    drawTable();
    // The style buttons clicked in the loop belong to the table's panel, so there is no point in
    // going on without it.
    ASSERT_EQ(w->editPanel(), EditPanel::Table);
    for (int mode = 0; mode < 3; ++mode) {
        control<QPushButton>(QStringLiteral("cmdHyouStyleSettei_%1").arg(mode))->click();
        settle();
        // The minimum hint is checked beside the actual height, because a layout that needs more
        // than 704 pixels would make the window grow past the screen.
        EXPECT_LE(w->minimumSizeHint().height(), kUsableHeight) << mode;
        EXPECT_LE(w->height(), kUsableHeight) << mode;
        EXPECT_LE(w->width(), kScreenWidth) << mode;
        // The column has scrolled to the panel: its buttons show whole.
        auto* column = w->centralWidget()->findChild<QScrollArea*>(QStringLiteral("picLeftScroll"));
        ASSERT_TRUE(column);
        for (const char* name : {"cmdTestNewStyle", "cmdSetNewStyleAndBackToLayout", "cmdCancelNewStyle"}) {
            QPushButton* b = control<QPushButton>(QString::fromLatin1(name));
            ASSERT_TRUE(b) << name;
            EXPECT_TRUE(b->isVisible()) << name;
            // isVisible() stays true for a button that is scrolled out of sight, so its rectangle
            // is translated into viewport coordinates and must lie wholly inside. A half-hidden
            // button fails.
            const QRect inView(b->mapTo(column->viewport(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(column->viewport()->rect().contains(inView)) << name << " mode " << mode;
            // The second check is against the window itself: being inside the viewport is no help
            // if the viewport reaches past the window's edge.
            const QRect inWindow(b->mapTo(w.get(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(w->rect().contains(inWindow)) << name << " mode " << mode;
        }
        control<QPushButton>(QStringLiteral("cmdCancelNewStyle"))->click();
        settle();
        // The table is selected again for the next mode.
        QTest::mouseClick(w->picOut(), Qt::LeftButton, {}, QPoint(40, 40));
        settle();
    }
}

TEST_F(ScreenFitTest, EveryDialogFitsTheScreen)
{
    // Measures a dialog without needing it on screen. Polishing applies the style and activating
    // the layout brings its sizes up to date; hints read before that could be too small.
    auto fits = [](QWidget* d, const char* what) {
        ASSERT_TRUE(d) << what;
        d->ensurePolished();
        if (QLayout* l = d->layout())
            l->activate();
        // Takes the larger value in each direction: a hint of 300 × 200 with a minimum of 250 ×
        // 240 counts as 300 × 240.
        const QSize hint = d->sizeHint().expandedTo(d->minimumSizeHint());
        EXPECT_LE(d->minimumSizeHint().height(), kUsableHeight) << what;
        EXPECT_LE(d->minimumSizeHint().width(), kScreenWidth) << what;
        EXPECT_LE(hint.height(), kUsableHeight) << what << " " << hint.height();
        EXPECT_LE(hint.width(), kScreenWidth) << what << " " << hint.width();
    };
    // This dialog and the paper size dialog are reached through their menu actions and then
    // fetched from the window; the others are constructed directly. Each is closed before the next
    // one is measured.
    w->findChild<QAction*>(QStringLiteral("mnuInit"))->trigger();
    settle();
    fits(w->frmInit(), "初期設定");
    w->frmInit()->close();
    w->findChild<QAction*>(QStringLiteral("mnuYosiSize"))->trigger();
    settle();
    fits(w->frmYousiSettei(), "用紙サイズ");
    w->frmYousiSettei()->close();
    // The mode decides which parts are shown, and the initial settings show both the figure and
    // the picture part, so one mode fitting says nothing about the others.
    for (ZukeiSetMode mode : {ZukeiSetMode::Figure, ZukeiSetMode::Picture, ZukeiSetMode::InitialSettings}) {
        FrmZukeiSet dlg(ShapeStyle(), mode, ask, true, w.get());
        fits(&dlg, "図形詳細設定");
    }
    FrmTensyaZenmen cards(w.get(), true);
    cards.setUserStockFolder(folders.documentFolder());
    // An empty printer function, so the dialog has one set and nothing can reach a real printer.
    cards.setAlignmentPrinter([](const LabelStock&) {});
    fits(&cards, "名刺配列の設定");
    StockSheetDialog sheet(folders.documentFolder(), w.get());
    fits(&sheet, "用紙の登録");
    FrmHyouData data(w.get(), ask);
    fits(&data, "表データ");
    LibraryShared shared;
    FrmFilePath save(ask, folders.documentFolder(), shared, true, QStringLiteral("文書新規保存"), w.get());
    fits(&save, "文書新規保存");
}
