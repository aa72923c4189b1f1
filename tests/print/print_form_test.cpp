// The print form without its window: what it shows for the live settings, what
// it stores back, reading and writing the printer, choosing another printer.
#include "print/print_form.h"
#include "print/print_texts.h"
#include "print/fake_printer_system.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>

using namespace ramidoku;
using ramidoku::testing::a4Queue;
using ramidoku::testing::FakePrinterSystem;
using ramidoku::testing::FakePrompter;

namespace {

// Tests adjust setup and context first and build the form afterwards. The form writes its results
// back into setup, so the assertions read setup directly instead of asking the form.
struct FormFixture : ::testing::Test {
    FakePrinterSystem printers;
    FakePrompter prompter;
    PrinterSetup setup;
    PrintFormContext context;

    FormFixture()
    {
        // The order of adding fixes the list positions the tests rely on: "Office" is 0, the
        // cutting printer is 1, and "PDF" comes last at 2.
        printers.add(QStringLiteral("Office"), a4Queue(), QStringLiteral("Office laser"));
        QueueSettings cutter;
        cutter.orientation = 2;
        cutter.colorMode = 1;
        // A quality of -1 is what the form later shows as 簡易印刷. The paper fields are left
        // untouched here, and the form shows them as 長尺.
        cutter.printQuality = -1;
        printers.add(QStringLiteral("カッティング"), cutter);
        context.layoutPaperName = QStringLiteral("Ａ４(縦)");
        context.layoutWidthMm = 210;
        context.layoutHeightMm = 297;
        context.savePrinterPaperSize = true;
        setup.deviceName = QStringLiteral("Office");
        // Copying the queue's values into setup makes the live settings agree with "Office" at the
        // start, so whatever a test changes afterwards is the sole difference.
        takeQueueSettings(setup, a4Queue());
    }
};

} // namespace

TEST_F(FormFixture, OpeningShowsTheLiveSettings)
{
    // Zero copies is out of range, so the screen has to correct it to 1 when the form opens.
    setup.copies = 0;
    setup.zoom = 150;
    setup.upsideDown = 1;
    setup.colorMode = 1;
    setup.orientation = 2;
    context.itemCount = 201;
    PrintForm form(setup, printers, prompter, context);
    form.open();
    const PrintFormScreen& s = form.screen;
    // Two printers were added by the fixture; the third is the PDF entry that the form puts in
    // itself. The assertion stops the test before last() is called on an empty list.
    ASSERT_EQ(s.printers.size(), 3);
    EXPECT_EQ(s.printers.last().name, QStringLiteral("PDF"));
    EXPECT_EQ(s.selectedPrinter(), QStringLiteral("Office"));
    EXPECT_EQ(s.copiesText, QStringLiteral("1")); // copies 0 shows as 1
    EXPECT_EQ(s.zoomText, QStringLiteral("150"));
    EXPECT_EQ(s.jyougeIndex, 1);
    EXPECT_EQ(s.colourIndex, 1); // "白黒"
    // The index counts from 0 while the stored orientation counts from 1, so orientation 2 is
    // shown as index 1.
    EXPECT_EQ(s.tateYokoIndex, 1); // "回転"
    EXPECT_EQ(s.qualityText, QStringLiteral("600 DPI"));
    EXPECT_EQ(s.printerPaperText, QStringLiteral("A4 　 210 X 297"));
    EXPECT_EQ(s.layoutPaperText, QStringLiteral("Ａ４(縦)  210X297"));
    EXPECT_TRUE(s.printerPaperVisible);
    EXPECT_FALSE(s.mirrorVisible);
    // Turned, an A4 layout does not fit A4 paper across.
    EXPECT_EQ(form.neededPaper, QSize(297, 210));
    EXPECT_TRUE(s.warningVisible);
    EXPECT_EQ(s.warningText, paperWarningText());
    EXPECT_TRUE(s.toolTips.isEmpty());
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(FormFixture, ToolTipsAndPaperLabelsFollowTheSettings)
{
    context.showToolTips = true;
    context.savePrinterPaperSize = false;
    // This is the same turned A4 layout that raises the warning when the form opens with the
    // paper-size setting on. The missing warning below therefore comes from the setting and not
    // from a layout that fits.
    setup.orientation = 2;
    PrintForm form(setup, printers, prompter, context);
    form.open();
    EXPECT_FALSE(form.screen.toolTips.value(QStringLiteral("cboZoom")).isEmpty());
    EXPECT_FALSE(form.screen.printerPaperVisible);
    // With the paper-size setting off the warning never shows.
    EXPECT_FALSE(form.screen.warningVisible);
}

TEST_F(FormFixture, ChangingOrientationAndZoomRechecksThePaper)
{
    PrintForm form(setup, printers, prompter, context);
    form.open();
    EXPECT_FALSE(form.screen.warningVisible);
    // Index 1 turns the page, so it needs 297 mm across and the paper gives 210.
    form.orientationChanged(1);
    EXPECT_TRUE(form.screen.warningVisible);
    // At 70 % the turned page needs 207.9 by 147 mm, which fits on 210 by 297.
    form.zoomChanged(QStringLiteral("70"));
    EXPECT_FALSE(form.screen.warningVisible);
    // Enlargement is left out of the check: at 100 % the turned page still needs 297 mm across, so
    // the warning returns.
    form.zoomChanged(QStringLiteral("400")); // counts as 100
    EXPECT_TRUE(form.screen.warningVisible);
    // With the zoom still at 400, the upright page is checked as 210 by 297 and matches the paper
    // exactly. Equal sizes count as fitting; a check at the real 400 % would warn here.
    form.orientationChanged(0);
    EXPECT_FALSE(form.screen.warningVisible);
}

TEST_F(FormFixture, AWideLayoutIsTurnedOntoAPortraitQueueAndTheFormSaysSo)
{
    context.layoutPaperName = QStringLiteral("Ａ４(横)");
    context.layoutWidthMm = 297;
    context.layoutHeightMm = 210;
    PrintForm form(setup, printers, prompter, context);
    form.open();
    // The choice stays at index 0 although the page is turned: the form turns it because the
    // layout's shape differs from the paper's. The needed size becomes 210 by 297, and so there is
    // no warning.
    EXPECT_EQ(form.screen.tateYokoIndex, 0); // "標準"
    EXPECT_EQ(form.screen.orientationNote, orientationNoteText(true, true));
    EXPECT_EQ(form.neededPaper, QSize(210, 297));
    EXPECT_FALSE(form.screen.warningVisible);

    // The second form is built after the context changes, because the layout size reaches a form
    // through its context. Both forms work on the same setup.
    context.layoutWidthMm = 210;
    context.layoutHeightMm = 297;
    PrintForm upright(setup, printers, prompter, context);
    upright.open();
    EXPECT_EQ(upright.screen.orientationNote, orientationNoteText(false, true));
    upright.orientationChanged(1);
    EXPECT_EQ(upright.screen.orientationNote, orientationNoteText(true, true));
}

TEST_F(FormFixture, StoringTheChoices)
{
    PrintForm form(setup, printers, prompter, context);
    form.open();
    // Assigning the screen fields stands for the user's input. Setting them does not go through
    // the change handlers, so the values arrive in setup through SetPrintersetByGamen.
    form.screen.colourIndex = 1;
    form.screen.tateYokoIndex = 1;
    form.screen.jyougeIndex = 1;
    form.screen.zoomText = QStringLiteral("220");
    form.screen.copiesText = QStringLiteral("3");
    form.screen.mirrorChecked = true;
    form.SetPrintersetByGamen();
    EXPECT_EQ(setup.colorMode, 1);
    // Screen index 1 is stored as orientation 2, the reverse of the conversion made on opening.
    EXPECT_EQ(setup.orientation, 2);
    EXPECT_EQ(setup.upsideDown, 1);
    EXPECT_EQ(setup.zoom, 220);
    EXPECT_EQ(setup.copies, 3);
    EXPECT_EQ(setup.mirror, 1);
    // Unusable input is handled in two ways. A copy count of 0 becomes 1, not the earlier 3, while
    // a zoom that is no number leaves the stored 220 in place.
    form.screen.copiesText = QStringLiteral("0");
    form.screen.zoomText = QStringLiteral("abc");
    form.SetPrintersetByGamen();
    EXPECT_EQ(setup.copies, 1);
    EXPECT_EQ(setup.zoom, 220);
}

TEST_F(FormFixture, ChoosingTheCuttingPrinterReadsItAndOffersMirror)
{
    PrintForm form(setup, printers, prompter, context);
    form.open();
    // Choosing a printer reads its queue into setup, so the cutter's orientation 2 and colour mode
    // 1 replace the values taken from "Office".
    form.choosePrinter(1);
    EXPECT_EQ(setup.deviceName, QStringLiteral("カッティング"));
    EXPECT_EQ(setup.orientation, 2);
    EXPECT_EQ(setup.colorMode, 1);
    EXPECT_EQ(form.screen.qualityText, QStringLiteral("簡易印刷"));
    EXPECT_EQ(form.screen.printerPaperText, QStringLiteral("長尺"));
    EXPECT_TRUE(form.screen.mirrorVisible);
    EXPECT_FALSE(form.screen.warningVisible);
    EXPECT_EQ(form.selectedFamily(), 3);
    // A cutting machine's needed size is never turned.
    EXPECT_EQ(form.neededPaper, QSize(210, 297));
}

TEST_F(FormFixture, APrinterThatCannotBeReadDisablesPrinting)
{
    // The cutter stays in the list and can be chosen; what fails is reading its settings. "Office"
    // remains readable, so opening the form raises no message.
    printers.unreadable << QStringLiteral("カッティング");
    PrintForm form(setup, printers, prompter, context);
    form.open();
    form.choosePrinter(1);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown.first().message,
              QStringLiteral("この機種は使用できません。\r\n使用可能なプリンターを選択してください。"));
    EXPECT_EQ(prompter.shown.first().first, QStringLiteral("ＯＫ"));
    EXPECT_FALSE(form.screen.printEnabled);
    EXPECT_FALSE(form.screen.propertyEnabled);
    // The disabled state belongs to the chosen printer: going back to one that can be read enables
    // both buttons again.
    form.choosePrinter(0);
    EXPECT_TRUE(form.screen.printEnabled);
    EXPECT_TRUE(form.screen.propertyEnabled);
}

TEST_F(FormFixture, UnknownPrinterFallsBackToTheFirst)
{
    setup.deviceName = QStringLiteral("gone");
    // Emptying the paper as well shows that falling back reads the first queue's settings: the A4
    // text below can no longer come from setup.
    setup.paperSize = RecVariant();
    PrintForm form(setup, printers, prompter, context);
    form.open();
    EXPECT_EQ(form.screen.selectedPrinter(), QStringLiteral("Office"));
    EXPECT_EQ(setup.deviceName, QStringLiteral("Office"));
    EXPECT_EQ(form.screen.printerPaperText, QStringLiteral("A4 　 210 X 297"));
}

TEST_F(FormFixture, WritingToThePrinter)
{
    // The paper differs on purpose from the queue's own, which has code 9 and width 2100, so the
    // checks can tell which one was written.
    setup.paperSize = RecVariant::fromInt16(13);
    setup.paperWidth = RecVariant::fromInt16(1820);
    setup.paperHeight = RecVariant::fromInt16(2570);
    PrintForm form(setup, printers, prompter, context);
    form.open();
    form.screen.tateYokoIndex = 1;
    form.screen.colourIndex = 1;
    form.screen.copiesText = QStringLiteral("4");
    form.screen.zoomText = QStringLiteral("50");
    form.screen.jyougeIndex = 1;
    // One call does both steps: it takes the screen's choices into setup and writes them to the
    // queue. There is no separate call to SetPrintersetByGamen.
    ASSERT_TRUE(form.WriteToPrinterDriver());
    ASSERT_EQ(printers.writes.size(), 1);
    // The second value recorded with a write tells whether the paper goes along with the other
    // settings; it is false when the paper-size setting is off.
    EXPECT_TRUE(printers.writes.first().second);
    const QueueSettings now = printers.settings.value(QStringLiteral("Office"));
    EXPECT_EQ(now.orientation, 2);
    EXPECT_EQ(now.colorMode, 1);
    EXPECT_EQ(now.copies, 4);
    EXPECT_EQ(now.printQuality, 600);
    // With the paper-size setting on the settings' paper goes to the printer.
    EXPECT_EQ(now.paperCode, 13);
    EXPECT_EQ(now.paperWidth, 1820);
    // Zoom and the half turn are looked for in setup, where the print job reads them, and not
    // among the queue's settings.
    EXPECT_EQ(setup.zoom, 50);
    EXPECT_EQ(setup.upsideDown, 1);
    EXPECT_EQ(setup.copies, 4);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(FormFixture, WithThePaperSettingOffThePrinterPaperStays)
{
    context.savePrinterPaperSize = false;
    setup.paperSize = RecVariant::fromInt16(13);
    setup.paperWidth = RecVariant::fromInt16(1820);
    setup.paperHeight = RecVariant::fromInt16(2570);
    PrintForm form(setup, printers, prompter, context);
    form.open();
    // The write itself still succeeds with the setting off. The flag is false, and the queue keeps
    // code 9 and width 2100 although setup holds another paper.
    ASSERT_TRUE(form.WriteToPrinterDriver());
    EXPECT_FALSE(printers.writes.first().second);
    EXPECT_EQ(printers.settings.value(QStringLiteral("Office")).paperCode, 9);
    EXPECT_EQ(printers.settings.value(QStringLiteral("Office")).paperWidth, 2100);
}

TEST_F(FormFixture, AFailedWriteIsReported)
{
    printers.refuseWrites = true;
    PrintForm form(setup, printers, prompter, context);
    form.open();
    EXPECT_FALSE(form.WriteToPrinterDriver());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown.first().kind, QStringLiteral("message"));
    EXPECT_EQ(prompter.shown.first().message, QStringLiteral("このプリンターは使用出来できません。"));
}

TEST_F(FormFixture, PropertiesAreReadBackAndResetPurges)
{
    PrintForm form(setup, printers, prompter, context);
    form.open();
    // This sets the screen alone, so the callback below can prove that opening the properties
    // writes the form's choices first.
    form.screen.colourIndex = 1; // 白黒 on the form
    // The callback runs while the properties count as open and plays the part of a user who
    // changes the copies there.
    printers.onProperties = [this](const QString& name) {
        // The form's choices reached the queue before its properties opened.
        EXPECT_EQ(printers.settings.value(name).colorMode, 1);
        // The queue's current settings are copied, changed and put back whole, so the colour mode
        // just written survives next to the new copy count.
        QueueSettings changed = printers.settings.value(name);
        changed.copies = 7;
        printers.settings.insert(name, changed);
    };
    form.printerProperty();
    EXPECT_EQ(printers.propertiesOpened, QStringList{QStringLiteral("Office")});
    // After the properties close, the queue is read back into both setup and the screen, so the 7
    // shows up in each.
    EXPECT_EQ(setup.copies, 7);
    EXPECT_EQ(form.screen.colourIndex, 1);
    EXPECT_EQ(form.screen.copiesText, QStringLiteral("7"));
    form.printerReset();
    EXPECT_EQ(printers.purges, 1);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown.last().message, QStringLiteral("印刷待ちを 0 件取り消しました。"));
    // Only this user's jobs go; a queue that refuses is named with its reason.
    printers.purgeResult = {3, {QStringLiteral("Shop: Forbidden")}};
    form.printerReset();
    EXPECT_EQ(prompter.shown.last().message,
              QStringLiteral("印刷待ちを 3 件取り消しました。\n取り消せなかったプリンター: Shop: Forbidden"));
}

TEST_F(FormFixture, AStoredPrinterThatIsGoneIsToldAndNothingChangesUntilAPrint)
{
    setup.deviceName = QStringLiteral("店の旧プリンター");
    setup.copies = 3;
    // The copy has to be taken before open(), which puts the replacement printer's name into
    // setup.
    const PrinterSetup stored = setup;
    {
        PrintForm form(setup, printers, prompter, context);
        form.open();
        // The form shows the queue a print would use, and says why.
        EXPECT_EQ(form.screen.selectedPrinter(), QStringLiteral("Office"));
        EXPECT_EQ(
            form.screen.missingPrinterNote,
            QStringLiteral("保存されたプリンター「店の旧プリンター」はありません。印刷には「Office」を使います。"));
        // Leaving without a print undoes what opening changed, so the stored name and all other
        // settings compare equal to the copy.
        form.leaveWithoutPrinting();
    }
    EXPECT_EQ(setup, stored);
    // A print keeps what it printed with.
    PrintForm form(setup, printers, prompter, context);
    form.open();
    // printed() makes the present settings the ones to keep. Without it the leaveWithoutPrinting()
    // that follows would bring back the name of the missing printer.
    form.printed();
    form.leaveWithoutPrinting();
    EXPECT_EQ(setup.deviceName, QStringLiteral("Office"));
    // A printer that is here is no news.
    PrintForm again(setup, printers, prompter, context);
    again.open();
    EXPECT_TRUE(again.screen.missingPrinterNote.isEmpty());
}

TEST_F(FormFixture, RestoreOnLoadOnlyForAnInstalledPrinterWithNumericPaper)
{
    PrinterSetup live;
    live.deviceName = QStringLiteral("Office");
    PrinterSetup stored;
    stored.deviceName = QStringLiteral("カッティング");
    stored.zoom = 80;
    stored.paperSize = RecVariant::fromInt16(9);
    stored.paperWidth = RecVariant::fromInt16(2100);
    stored.paperHeight = RecVariant::fromInt16(2970);
    // Both conditions hold here: the printer is installed and the three paper values are numbers.
    // The live settings are then replaced as a whole.
    EXPECT_TRUE(restorePrinterOnLoad(live, stored, printers));
    EXPECT_EQ(live, stored);

    PrinterSetup missing = stored;
    missing.deviceName = QStringLiteral("elsewhere");
    // The zoom of 30 is a marker: live still holding 80 afterwards shows that a refused restore
    // copies nothing.
    missing.zoom = 30;
    EXPECT_FALSE(restorePrinterOnLoad(live, missing, printers));
    EXPECT_EQ(live.zoom, 80);

    PrinterSetup wordy = stored;
    // The printer is installed this time, so the text in the paper width is the sole reason for
    // refusing.
    wordy.paperWidth = RecVariant::fromString(QStringLiteral("広い"));
    EXPECT_FALSE(restorePrinterOnLoad(live, wordy, printers));
}
