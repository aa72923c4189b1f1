// The print form and the print-data viewer as a person sees them: captions,
// lists, labels, and the print button pressed with either mouse button.
#include "document/sample_documents.h"
#include "document/document_session.h"
#include "print/fake_printer_system.h"
#include "support/fake_prompter.h"
#include "ui/dialogs/frm_ikkatu_read.h"
#include "ui/dialogs/frm_insatu_settei.h"
#include "ui/dialogs/frm_printer_property.h"
#include "ui/dialogs/frm_show_printer_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ramidoku;
using ramidoku::testing::a4Queue;
using ramidoku::testing::FakePrinterSystem;
using ramidoku::testing::FakePrompter;

namespace {

// The starting point is an A3 layout with one rectangle and the A4 queue "Office" selected, so the
// paper is too small until a test changes the zoom, the queue or the setting. Each test gets a
// fresh fixture, so changes to the fakes do not carry over.
struct WidgetFixture : ::testing::Test {
    // Declared first and therefore destroyed last: the folder is removed after the session and the
    // fakes that worked with it are gone.
    QTemporaryDir tmp;
    FakePrinterSystem printers;
    FakePrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    // Built from the three members above, so it has to stay below them; members are initialised in
    // the order of declaration.
    DocumentSession s{prompter, pane, host};
    ViewState view;

    WidgetFixture()
    {
        printers.add(QStringLiteral("Office"), a4Queue());
        // Default settings carry no paper size, which is why the form shows "長尺" for this queue
        // and never warns about it.
        printers.add(QStringLiteral("カッティング"), QueueSettings());
        s.folders.documentFolder = tmp.path();
        // The device name makes the form open on "Office", and the settings taken over on the next
        // line are those the same queue reports, so form and queue agree at the start.
        s.printer.deviceName = QStringLiteral("Office");
        takeQueueSettings(s.printer, a4Queue());
        s.doc.PaperWidthMm = 297;
        s.doc.PaperHeightMm = 420;
        s.doc.Items = {ramidoku::testing::figureItem(ItemKind::Rectangle, 100, 100, 300, 300)};
        // The pane has one pixel for each millimetre of the A3 layout.
        view.PaneWidthPx = 297;
        view.PaneHeightPx = 420;
    }

    // Returns what a form needs, with all paths inside the temporary folder. None of the files
    // named here is created, so a test that needs one must write it first. The braces fill the
    // members by position, so their order matters.
    PrintFormSetup setup(bool paperSetting = true)
    {
        PrintFormContext c;
        c.savePrinterPaperSize = paperSetting;
        c.showToolTips = true;
        c.layoutPaperName = QStringLiteral("Ａ３(縦)");
        // These repeat the A3 size the constructor gives the document; change both together.
        c.layoutWidthMm = 297;
        c.layoutHeightMm = 420;
        c.itemCount = 1;
        return PrintFormSetup{s,          view,
                              printers,   prompter,
                              c,          tmp.filePath(QStringLiteral("ZEL1.tmp")),
                              tmp.path(), tmp.filePath(QStringLiteral("lp0")),
                              nullptr};
    }
};

QStringList entries(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Sends a press without a release, so the button never emits clicked(); what the tests see comes
// from the press itself, the one moment at which left and right button can be told apart.
// sendEvent returns after the event is handled, so results can be checked on the next line.
void press(QWidget* w, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, modifiers);
    QCoreApplication::sendEvent(w, &down);
}

} // namespace

TEST_F(WidgetFixture, TheFormShowsEveryControl)
{
    FrmInsatuSettei form(setup());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("印刷設定実行"));
    // It fits a 1366 × 768 screen with room for a title bar and a desktop panel.
    EXPECT_LE(form.sizeHint().height(), 768 - 64);
    EXPECT_LE(form.sizeHint().width(), 1366);
    // The fixture adds two queues; the form puts "PDF" after them itself.
    EXPECT_EQ(entries(form.lstPrinterName()),
              (QStringList{QStringLiteral("Office"), QStringLiteral("カッティング"), QStringLiteral("PDF")}));
    EXPECT_EQ(form.lstPrinterName()->currentRow(), 0);
    EXPECT_EQ(entries(form.lstPrintColor()), (QStringList{QStringLiteral("カラー"), QStringLiteral("白黒")}));
    EXPECT_EQ(entries(form.lstTateYoko()), (QStringList{QStringLiteral("標準"), QStringLiteral("回転")}));
    EXPECT_EQ(entries(form.lstJyouge()), (QStringList{QStringLiteral("標準"), QStringLiteral("下から")}));
    EXPECT_EQ(form.cboPrintCopies()->count(), 50);
    EXPECT_EQ(form.cboZoom()->count(), 66);
    // A zoom of 100 is chosen at the start, which is what makes the A3 layout too large for the A4
    // paper further down.
    EXPECT_EQ(form.cboZoom()->currentText(), QStringLiteral("100"));
    EXPECT_EQ(form.cmdInsatuJikkou()->text(), QStringLiteral("印刷実行"));
    EXPECT_EQ(form.cmdPrinterProperty()->text(), QStringLiteral("プリンタ設定"));
    EXPECT_EQ(form.cmdPrinterJob()->text(), QStringLiteral("プリンター　リセット"));
    EXPECT_EQ(form.cmdCanselPrint()->text(), QStringLiteral("戻　る"));
    EXPECT_EQ(form.cmdCancel()->text(), QStringLiteral("終了"));
    EXPECT_EQ(form.chkMirror()->text(), QStringLiteral("鏡像 (裏返し)"));
    EXPECT_EQ(form.chkPaperSizeHosei()->text(), QStringLiteral("プリンターの用紙サイズが小さい時レイアウトに合わせる"));
    EXPECT_EQ(form.fraIkkatu()->title(), QStringLiteral("一括印刷中"));
    EXPECT_EQ(form.lblPrintQuality()->text(), QStringLiteral("600 DPI"));
    EXPECT_EQ(form.lblPrinterPaperSize()->text(), QStringLiteral("A4 　 210 X 297"));
    EXPECT_EQ(form.lblLayoutPaperSize()->text(), QStringLiteral("Ａ３(縦)  297X420"));
    EXPECT_FALSE(form.cboZoom()->toolTip().isEmpty());

    // isVisible() is false for every child of a window that is not shown, so the visibility checks
    // have to come after this.
    form.show();
    // An A3 layout on A4 paper.
    EXPECT_TRUE(form.lblWarning()->isVisible());
    EXPECT_EQ(form.lblWarning()->text(),
              QStringLiteral("用紙サイズ（プリンタ）が用紙サイズ（レイアウト）より小さいため,\n"
                             "　　レイアウトの一部が印刷できない可能性があります。"));
    EXPECT_FALSE(form.chkMirror()->isVisible());
    EXPECT_FALSE(form.chkPaperSizeHosei()->isVisible());
    EXPECT_FALSE(form.fraIkkatu()->isVisible());
    EXPECT_TRUE(form.lblPrinterPaperSize()->isVisible());

    // At 70 % the A3 layout needs 208 by 294 mm, which fits on 210 by 297, so the warning goes as
    // soon as the zoom changes.
    form.cboZoom()->setCurrentText(QStringLiteral("70"));
    EXPECT_FALSE(form.lblWarning()->isVisible());

    // The cutting machine offers mirror printing and has no fixed paper.
    form.lstPrinterName()->setCurrentRow(1);
    EXPECT_TRUE(form.chkMirror()->isVisible());
    EXPECT_EQ(form.lblPrinterPaperSize()->text(), QStringLiteral("長尺"));
    EXPECT_FALSE(form.lblWarning()->isVisible());
    // Neither opening the form nor changing to a usable printer may bring up a message.
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// Beside a cutting machine the form says what its print-data file will hold.
TEST_F(WidgetFixture, TheFormSaysWhatACuttersPrintDataHolds)
{
    // The driver is set before the form exists, so the form finds it when the row changes.
    printers.drivers.insert(QStringLiteral("カッティング"),
                            {QueueDriver::Filters, QStringLiteral("HP-GL/2 プロッター")});
    FrmInsatuSettei form(setup());
    form.show();
    // The label is looked up by its object name, so renaming it in the form breaks this test.
    auto* note = form.findChild<QLabel*>(QStringLiteral("lblPrintData"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible()); // Office is not a cutting machine
    form.lstPrinterName()->setCurrentRow(1);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("印刷データ：ドライバー「HP-GL/2 プロッター」の出力"));
    printers.drivers.clear();
    // Selecting the row that is already current emits no change, so the test goes to "Office" and
    // back to make the form ask for the driver again.
    form.lstPrinterName()->setCurrentRow(0);
    form.lstPrinterName()->setCurrentRow(1);
    EXPECT_EQ(note->text(), QStringLiteral("印刷データ：PDF（ドライバーのないプリンター）"));
}

// frmPrinterProperty: the queue's options under their headings with their
// choices; 「プロパティー設定」 keeps the changed ones, 「設定終了」 too and closes,
// Esc keeps nothing more.
TEST_F(WidgetFixture, ThePropertiesFormKeepsTheChoicesWithTheQueue)
{
    // Two options share the heading "基本設定" and one has its own, so grouping can be told from one
    // box per option. The last value of each entry is the choice in force when the form opens.
    printers.optionLists.insert(
        QStringLiteral("Office"),
        {{QStringLiteral("PageSize"),
          QStringLiteral("用紙サイズ"),
          QStringLiteral("基本設定"),
          {{QStringLiteral("A4"), QStringLiteral("A4")}, {QStringLiteral("B5"), QStringLiteral("JIS B5")}},
          QStringLiteral("A4")},
         {QStringLiteral("Resolution"),
          QStringLiteral("解像度"),
          QStringLiteral("基本設定"),
          {{QStringLiteral("300dpi"), QStringLiteral("300dpi")}, {QStringLiteral("600dpi"), QStringLiteral("600dpi")}},
          QStringLiteral("600dpi")},
         {QStringLiteral("Cutter"),
          QStringLiteral("カッター"),
          QStringLiteral("仕上げ"),
          {{QStringLiteral("Off"), QStringLiteral("使わない")}, {QStringLiteral("On"), QStringLiteral("使う")}},
          QStringLiteral("Off")}});
    PrinterPropertyForm model(printers, prompter, QStringLiteral("Office"));
    // The model is opened before the widget is built on it, as the widget shows the options the
    // model has by then.
    model.open();
    FrmPrinterProperty form(model);
    EXPECT_EQ(form.objectName(), QStringLiteral("frmPrinterProperty"));
    EXPECT_EQ(form.cmdPropertySettei()->text(), QStringLiteral("プロパティー設定"));
    EXPECT_EQ(form.cmdSetteiSyuuryou()->text(), QStringLiteral("設定終了"));
    QStringList headings;
    for (const QGroupBox* g : form.findChildren<QGroupBox*>())
        headings.append(g->title());
    // Three options, but two boxes: a heading that occurs twice makes one box, and the boxes
    // follow the order of the options.
    EXPECT_EQ(headings, (QStringList{QStringLiteral("基本設定"), QStringLiteral("仕上げ")}));
    QComboBox* size = form.choiceBox(QStringLiteral("PageSize"));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->currentText(), QStringLiteral("A4"));
    EXPECT_EQ(size->itemText(1), QStringLiteral("JIS B5"));
    EXPECT_EQ(form.choiceBox(QStringLiteral("Resolution"))->currentText(), QStringLiteral("600dpi"));

    size->setCurrentIndex(1);
    form.cmdPropertySettei()->click();
    ASSERT_EQ(printers.stored.size(), 1);
    // Only the changed option is stored. Resolution was left at 600dpi and must not be written to
    // the queue.
    EXPECT_EQ(printers.stored.last().second, (JobOptions{{QStringLiteral("PageSize"), QStringLiteral("B5")}}));
    form.choiceBox(QStringLiteral("Cutter"))->setCurrentIndex(1);
    // Shown first, so that the isVisible() check after the click proves that the button closed the
    // form.
    form.show();
    form.cmdSetteiSyuuryou()->click();
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(printers.stored.size(), 2);
    // The second store holds Cutter alone. PageSize was kept by the first button, so it no longer
    // counts as changed.
    EXPECT_EQ(printers.stored.last().second, (JobOptions{{QStringLiteral("Cutter"), QStringLiteral("On")}}));
    EXPECT_TRUE(form.keptAnything());
    EXPECT_TRUE(prompter.shown.isEmpty());

    // A queue that will not keep them says so and the form stays open; Esc
    // leaves without keeping anything.
    PrinterPropertyForm again(printers, prompter, QStringLiteral("Office"));
    again.open();
    FrmPrinterProperty second(again);
    second.show();
    second.choiceBox(QStringLiteral("Resolution"))->setCurrentIndex(0);
    // Refusal is switched on after the choice is made, so the failure comes from the store and not
    // from opening the form.
    printers.refuseWrites = true;
    second.cmdSetteiSyuuryou()->click();
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("プリンター「Office」の設定を保存できませんでした。"));
    second.reject();
    // Still the two stores of the first form: neither the refused write nor Esc added one, and so
    // keptAnything() stays false.
    EXPECT_EQ(printers.stored.size(), 2);
    EXPECT_FALSE(second.keptAnything());

    // A printer with nothing to set says so.
    PrinterPropertyForm none(printers, prompter, QStringLiteral("PDF"));
    none.open();
    FrmPrinterProperty empty(none);
    // The label is searched for part of its text, so wording around the phrase may change without
    // breaking the test.
    EXPECT_NE(empty.findChild<QLabel*>()->text().indexOf(QStringLiteral("設定できる項目がありません")), -1);
}

// The layout is still A3 on A4 paper, which would warn with the setting on; here the setting hides
// both the printer's paper and the warning.
TEST_F(WidgetFixture, WithoutThePaperSettingThePrinterPaperIsHidden)
{
    FrmInsatuSettei form(setup(false));
    form.show();
    EXPECT_FALSE(form.lblPrinterPaperSize()->isVisible());
    EXPECT_FALSE(form.lblWarning()->isVisible());
}

TEST_F(WidgetFixture, APrinterThatCannotBeUsedDisablesPrinting)
{
    // "Office" stays readable and is the one selected at the start, so the single message expected
    // below comes from moving to the second row.
    printers.unreadable << QStringLiteral("カッティング");
    FrmInsatuSettei form(setup());
    form.lstPrinterName()->setCurrentRow(1);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown.first().message,
              QStringLiteral("この機種は使用できません。\r\n使用可能なプリンターを選択してください。"));
    EXPECT_FALSE(form.cmdInsatuJikkou()->isEnabled());
    EXPECT_FALSE(form.cmdPrinterProperty()->isEnabled());
}

TEST_F(WidgetFixture, RightButtonPrintsWithThePrintersOwnSettings)
{
    FrmInsatuSettei form(setup());
    // The 5 is chosen to be ignored: a right press writes nothing to the queue, and the job goes
    // out with the queue's own single copy.
    form.cboPrintCopies()->setCurrentText(QStringLiteral("5"));
    press(form.cmdInsatuJikkou(), Qt::RightButton);
    EXPECT_TRUE(printers.writes.isEmpty());
    ASSERT_EQ(printers.jobs.size(), 1);
    EXPECT_EQ(printers.jobs.first().settings.copies, 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(WidgetFixture, LeftButtonAppliesTheChoicesFirst)
{
    FrmInsatuSettei form(setup());
    form.cboPrintCopies()->setCurrentText(QStringLiteral("5"));
    // Row 1 is "下から", which has to arrive in the session's printer settings as upsideDown 1.
    form.lstJyouge()->setCurrentRow(1);
    press(form.cmdInsatuJikkou(), Qt::LeftButton);
    ASSERT_EQ(printers.writes.size(), 1);
    // The choices have to reach the queue before the job is made; the job's own settings then show
    // the same 5 copies.
    EXPECT_EQ(printers.writes.first().first.copies, 5);
    ASSERT_EQ(printers.jobs.size(), 1);
    EXPECT_EQ(printers.jobs.first().settings.copies, 5);
    EXPECT_EQ(s.printer.upsideDown, 1);
    EXPECT_EQ(s.printer.copies, 5);
    // A left-button print also leaves this file in the fixture's folder.
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("LAST_FILE"))));
}

TEST_F(WidgetFixture, CtrlClickWithoutPrintDataSaysSoAndStays)
{
    FrmInsatuSettei form(setup());
    // With Ctrl the form wants to send the existing print data, and the fixture never creates
    // ZEL1.tmp. The message must name the full path, no job may start, and the form must not end
    // as accepted.
    press(form.cmdInsatuJikkou(), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown.first().message, QStringLiteral("印刷データファイル（")
                                                  + tmp.filePath(QStringLiteral("ZEL1.tmp"))
                                                  + QStringLiteral("）がありません。"));
    EXPECT_TRUE(printers.jobs.isEmpty());
    EXPECT_NE(form.result(), QDialog::Accepted);
}

TEST(PrintDataViewerWidget, ShowsTheLengthAndReadsIntoTheTextPane)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("ZEL1.tmp"));
    {
        // The inner block closes the file, so all nine bytes are on disk before the viewer
        // measures it.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("PRINTDATA");
    }
    MemoryTextPane pane;
    // Reading replaces this text rather than adding to it, as the exact comparison below shows.
    pane.setText(QStringLiteral("wording"));
    FrmShowPrinterFile viewer(path, pane);
    EXPECT_EQ(viewer.lblTotalByte()->text(), QStringLiteral("9"));
    EXPECT_EQ(viewer.txtStartByte()->text(), QStringLiteral("1"));
    EXPECT_EQ(viewer.txtEndByte()->text(), QStringLiteral("9"));
    EXPECT_EQ(viewer.cmdJikkou()->text(), QStringLiteral("実行"));
    EXPECT_EQ(viewer.cmdCancel()->text(), QStringLiteral("中 止"));
    // Positions count from 1 and the end is included: in "PRINTDATA" byte 6 is the D, so 6 to 9
    // gives "DATA". Two spaces and the number of the last byte read follow it.
    viewer.txtStartByte()->setText(QStringLiteral("6"));
    viewer.cmdJikkou()->click();
    EXPECT_EQ(pane.text(), QStringLiteral("DATA  最終読み出し＝9"));

    FrmShowPrinterFile cancelled(path, pane);
    // Set after the viewer is built, so the check covers what the cancel button does and nothing
    // the constructor might do.
    pane.setText(QStringLiteral("kept"));
    cancelled.cmdCancel()->click();
    EXPECT_EQ(pane.text(), QStringLiteral("kept"));
}

TEST_F(WidgetFixture, BatchFrameShowsThePageAndStopsTheRun)
{
    FrmInsatuSettei form(setup());
    // The form is not shown yet, so isVisible() would be false either way; isVisibleTo() tells
    // whether the frame would appear together with the form.
    EXPECT_FALSE(form.fraIkkatu()->isVisibleTo(&form));
    form.showBatchFrame(3, 12);
    EXPECT_TRUE(form.fraIkkatu()->isVisibleTo(&form));
    EXPECT_EQ(form.fraIkkatu()->title(), QStringLiteral("一括印刷中"));
    EXPECT_EQ(form.lblPage()->text(), QStringLiteral("3/12"));
    form.show();
    // "終了" answers Closed, while the frame's own button, pressed after the form is shown again,
    // answers StopAll. The second answer has to replace the first.
    form.cmdCancel()->click();
    EXPECT_EQ(form.cmdCancel()->text(), QStringLiteral("終了"));
    EXPECT_EQ(form.batchAnswer(), TagPrintAnswer::Closed);
    form.show();
    form.findChild<QPushButton*>(QStringLiteral("cmdIkkatuCyuusi"))->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.batchAnswer(), TagPrintAnswer::StopAll);
}

TEST_F(WidgetFixture, BatchListDialogPagesFlagsAndEnds)
{
    BatchList list(tmp.filePath(QStringLiteral("docs.zeb")), tmp.filePath(QStringLiteral("state.zeb")));
    // Wording and copies differ for each entry, so the pane and the session show which one was
    // read. Entries count from 1.
    for (int i = 1; i <= 3; ++i) {
        LayoutDocument d = s.doc;
        d.Wording = QStringLiteral("tag %1").arg(i);
        d.Printer.copies = int16_t(i);
        ASSERT_TRUE(list.append(d));
    }
    QList<int> printed;
    BatchPrintHooks hooks;
    // Stands in for real printing: it records the entry number and reports success, which is what
    // lets the run flag the entry as printed.
    hooks.printDirect = [&](int i) {
        printed.append(i);
        return TagSent::Printed;
    };
    BatchListForm model(list, s, printers, true, hooks);
    model.open();
    FrmIkkatuRead dialog(model);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("一括登録の読み出し、印刷"));
    EXPECT_EQ(dialog.txtIkkatuNumb->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.lblTotal->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog.cmdIkkatuNext[0]->text(), QStringLiteral("次を読出す"));
    EXPECT_EQ(dialog.cmdIkkatuNext[1]->text(), QStringLiteral("前を読出す"));
    EXPECT_EQ(dialog.lblIkkatuInsatuPrinterName->text(), QStringLiteral("Office"));

    // Going back from entry 1 wraps round to the last, 3. Reading an entry puts its wording into
    // the pane and its copies into the session's printer settings.
    dialog.cmdIkkatuNext[1]->click();
    EXPECT_EQ(dialog.txtIkkatuNumb->text(), QStringLiteral("3"));
    EXPECT_EQ(pane.text(), QStringLiteral("tag 3"));
    EXPECT_EQ(s.printer.copies, 3);
    dialog.chkMark->click();
    EXPECT_TRUE(list.isMarked(3));
    // Going on from entry 3 wraps to 1. The box must then be clear, because the mark belongs to
    // entry 3 and not to the dialog.
    dialog.cmdIkkatuNext[0]->click();
    EXPECT_EQ(dialog.txtIkkatuNumb->text(), QStringLiteral("1"));
    EXPECT_FALSE(dialog.chkMark->isChecked());

    dialog.optInsatu[2]->click(); // "マークのみ"
    EXPECT_EQ(dialog.optInsatu[2]->text(), QStringLiteral("マークのみ"));
    dialog.cmdIkkatuInsatu->click();
    EXPECT_EQ(printed, QList<int>({3}));
    EXPECT_TRUE(dialog.chkPrinted->isChecked()); // entry 3 is shown after the run
    dialog.optInsatu[1]->click(); // "印刷済以外"
    // Entry 3 was printed by the run before, so this one takes 1 and 2 in list order, and the
    // record grows to 3, 1, 2.
    dialog.cmdIkkatuInsatu->click();
    EXPECT_EQ(printed, QList<int>({3, 1, 2}));

    // The answer has to be waiting before the click, which asks for confirmation. All three
    // entries are printed by now, so deleting the printed ones empties the list and disables
    // printing.
    prompter.confirmAnswers = {1};
    dialog.cmdPrintedDel->click();
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("一括登録された文書は全て削除されました。"));
    EXPECT_EQ(dialog.lblTotal->text(), QStringLiteral("0"));
    EXPECT_FALSE(dialog.cmdIkkatuInsatu->isEnabled());
    dialog.cmdEndIkkatuRead->click();
    EXPECT_TRUE(model.closed);
}

// 「印刷位置の補正」 shows and keeps the chosen queue's offset, a print on that
// queue is drawn through it, and the "PDF" printer has none to set.
TEST_F(WidgetFixture, ThePrinterOffsetIsKeptForTheQueueAndMovesItsPrint)
{
    const QString offsetsFile = tmp.filePath(QStringLiteral("InitSetup/PrinterOffsets.txt"));
    PrinterOffsets kept;
    // Offsets are kept in tenths of a millimetre and the scale in percent: -5 and 20 show as -0.5
    // and 2.0 in the boxes.
    kept.set(QStringLiteral("カッティング"), PrinterOffset{-5, 20, 99});
    // The folder has to exist before the offsets can be written into it.
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("InitSetup"))));
    ASSERT_TRUE(kept.write(offsetsFile));
    PrintFormSetup withOffsets = setup();
    withOffsets.offsetsFile = offsetsFile;
    FrmInsatuSettei form(withOffsets);
    form.show();
    EXPECT_LE(form.sizeHint().height(), 768 - 64);
    EXPECT_EQ(form.fraOffset()->title(), QStringLiteral("印刷位置の補正"));
    EXPECT_TRUE(form.fraOffset()->isEnabled());
    // The file has no entry for "Office", so the form falls back to no shift and 100 %.
    EXPECT_EQ(form.spnOffsetX()->value(), 0.0);
    EXPECT_EQ(form.spnOffsetScale()->value(), 100);

    form.lstPrinterName()->setCurrentRow(1);
    EXPECT_DOUBLE_EQ(form.spnOffsetX()->value(), -0.5);
    EXPECT_DOUBLE_EQ(form.spnOffsetY()->value(), 2.0);
    EXPECT_EQ(form.spnOffsetScale()->value(), 99);

    form.lstPrinterName()->setCurrentRow(2); // PDF
    EXPECT_FALSE(form.fraOffset()->isEnabled());

    form.lstPrinterName()->setCurrentRow(0);
    form.spnOffsetX()->setValue(1.5);
    form.spnOffsetY()->setValue(1.0);
    PrinterOffsets read;
    // Read back while the form is still open and before any print, so each change of a box must be
    // written at once. 1.5 and 1.0 mm come back as 15 and 10.
    ASSERT_TRUE(read.read(offsetsFile));
    EXPECT_EQ(read.of(QStringLiteral("Office")), (PrinterOffset{15, 10, 100}));
    // Saving one queue's offset must leave the entries of the others as they were.
    EXPECT_EQ(read.of(QStringLiteral("カッティング")), (PrinterOffset{-5, 20, 99}));

    // Called directly rather than through press(), because the test needs the returned result with
    // the mapping used for the print.
    const PrintButtonResult r = form.cmdInsatuJikkou_MouseDown({});
    ASSERT_TRUE(r.print.has_value());
    ASSERT_EQ(r.print->outcome, PrintOutcome::Printed);
    ASSERT_EQ(printers.jobs.size(), 1);
    const DeviceMapping& m = r.print->mapping;
    // Mapping the origin leaves the shift alone, in device pixels: at 600 dpi, 1.5 mm would be 1.5
    // / 25.4 * 600, about 35.4 pixels. Each axis uses its own resolution.
    const QPointF origin = m.offset.map(QPointF(0, 0));
    EXPECT_NEAR(origin.x(), 1.5 / 25.4 * m.dpiX, 1e-6);
    EXPECT_NEAR(origin.y(), 1.0 / 25.4 * m.dpiY, 1e-6);
}
