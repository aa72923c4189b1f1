// Applying the initial settings, the settings dialog's values, the free sizes and
// the paper commands, without a window.
#include "app/init_dialog.h"
#include "app/init_param.h"
#include "app/paper_commands.h"
#include "document/document_session.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// The page host records what the commands ask of the pane.
struct RecordingHost : PageHost {
    // One entry per request, in call order, with the row and size written into the paper entry, so
    // comparing the whole list checks order and numbers together.
    QStringList calls;
    // Starts at -1, which none of the colours in these tests equals, so a matching value shows
    // that setPaperBackground was called. The colour is kept here because the "background" entry
    // in calls leaves it out.
    int32_t background = -1;
    void redrawPage() override { calls << QStringLiteral("redraw"); }
    void applyPaper(const LayoutDocument& doc) override
    {
        calls << QStringLiteral("paper %1 %2x%3").arg(doc.PaperIndex).arg(doc.PaperWidthMm).arg(doc.PaperHeightMm);
    }
    void setPaperBackground(int32_t colour) override
    {
        background = colour;
        calls << QStringLiteral("background");
    }
};

// The optionals stay empty until their setter runs, which is how a test tells a step that was not
// reached from one that passed false or a default.
struct RecordingTarget : InitParamTarget {
    QStringList fonts;
    std::optional<bool> vertical;
    std::optional<ShapeStyle> figure;
    std::optional<bool> gridCheck;
    std::optional<TextChoiceValues> choices;
    std::optional<std::pair<int32_t, int>> textDefaults;
    // A test fills this in before Set_InitParam runs. readCurrentPrinter then hands it back
    // whatever setup it is given.
    PrinterSetup printerNow;
    std::optional<int32_t> selectionColour;

    void setSelectionColour(int32_t c) override { selectionColour = c; }
    void setFontChoices(const QStringList& f) override { fonts = f; }
    void setWritingDirection(bool v) override { vertical = v; }
    void setFigureStyle(const ShapeStyle& s) override { figure = s; }
    void setGridCheck(bool shown) override { gridCheck = shown; }
    void setTextChoices(const TextChoiceValues& v) override { choices = v; }
    void setTextDefaults(int32_t colour, int size) override { textDefaults = {colour, size}; }
    PrinterSetup readCurrentPrinter(const PrinterSetup&) override { return printerNow; }
};

// Members are built in declaration order, so ask, pane and host must stay above s, whose
// initialiser uses them. GoogleTest makes a new fixture for each test, so neither the session nor
// the recordings carry over.
class SettingsApply : public ::testing::Test {
protected:
    QTemporaryDir root;
    FakePrompter ask;
    MemoryTextPane pane;
    RecordingHost host;
    DocumentSession s{ask, pane, host};
    RecordingTarget target;
    // Only names the path inside the temporary folder. The fixture does not create it, so a test
    // can check that Set_InitParam does, or block it with a file.
    QString documentFolder() const { return root.filePath(QStringLiteral("LayoutData")); }
};

} // namespace

// The inputs are chosen so that a skipped step shows: the target's optionals would still be empty,
// and the session would keep the colour or printer values it had. Both sides are checked after the
// one call.
TEST_F(SettingsApply, EveryStepReachesTheWindowAndTheSession)
{
    InitialSettings in = InitialSettings::shipped();
    // Vertical writing is held as -1 in the settings; the target must receive it as the bool true.
    in.defaultVertical = -1;
    in.defaultCharSize = RecVariant::fromInt16(36);
    in.defaultCharSpacing = 15;
    in.defaultLineSpacing = 40;
    in.sizeInPoints = 1;
    in.defaultCharColor = 0x0000FF;
    in.textPaneFontSize = 14;
    in.defaultGrid.gridShown = 1;
    in.defaultGrid.gridSpacing = 20;
    in.defaultShape.lineWidth = 7;
    in.selectionColor = 0x00FF00;
    // Apart from the device name, these values differ from what the session must end up with: zoom
    // 80 becomes 100, the correction 0 becomes 1, and mirror and upsideDown both go from 1 to 0.
    target.printerNow.deviceName = QStringLiteral("PDF");
    target.printerNow.zoom = 80;
    target.printerNow.mirror = 1;
    target.printerNow.upsideDown = 1;
    target.printerNow.paperSizeCorrection = 0;
    // A colour other than white, so the later check for 0xFFFFFF passes only if the colour really
    // was reset.
    s.doc.PaperColour = 0x123456;
    // Set on the session and not on s.doc, so finding the name in s.doc.Engrave proves that it was
    // copied there.
    s.engrave.machineName = QStringLiteral("彫刻機");

    // Fatal on failure, because the checks below dereference target.figure and target.choices,
    // which could be empty if the steps had stopped early.
    ASSERT_TRUE(
        Set_InitParam(in, {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝")}, documentFolder(), s, target));
    EXPECT_TRUE(ask.shown.isEmpty());
    EXPECT_EQ(target.fonts, (QStringList{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝")}));
    EXPECT_EQ(target.vertical, true);
    EXPECT_EQ(target.selectionColour, 0x00FF00);
    EXPECT_EQ(target.figure->lineWidth, 7);
    EXPECT_EQ(target.gridCheck, true);
    EXPECT_EQ(s.grid, in.defaultGrid);
    EXPECT_EQ(s.initialGrid, in.defaultGrid);
    EXPECT_TRUE(QDir(documentFolder()).exists());
    // The line count was not changed and stays automatic. The 36, 15 and 40 set above arrive as
    // text, and the unit is "pt" because sizeInPoints is 1.
    EXPECT_EQ(*target.choices, (TextChoiceValues{QStringLiteral("自動"), QStringLiteral("36"), QStringLiteral("15"),
                                                 QStringLiteral("40"), QStringLiteral("pt")}));
    EXPECT_EQ(target.textDefaults, (std::pair<int32_t, int>{0x0000FF, 14}));
    EXPECT_EQ(s.printer.deviceName, QStringLiteral("PDF"));
    EXPECT_EQ(s.printer.zoom, 100);
    EXPECT_EQ(s.printer.paperSizeCorrection, 1);
    EXPECT_EQ(s.printer.upsideDown, 0);
    EXPECT_EQ(s.printer.mirror, 0);
    // The document must hold the setup after the resets, not the one just read, so it is compared
    // with s.printer and not with printerNow.
    EXPECT_EQ(s.doc.Printer, s.printer);
    EXPECT_EQ(s.doc.Engrave.machineName, QStringLiteral("彫刻機"));
    EXPECT_EQ(s.doc.PaperColour, 0xFFFFFF);
    EXPECT_EQ(host.background, 0xFFFFFF);
}

// textChoicesFor works from the settings alone, so no session is involved. A character size of 0
// reads as the automatic word, while a spacing of 0 is shown as the digit.
TEST_F(SettingsApply, SizeZeroShowsAutomaticAndNoUnitWithoutPoints)
{
    const TextChoiceValues v = textChoicesFor(InitialSettings::shipped());
    EXPECT_EQ(v.lineCount, QStringLiteral("自動"));
    EXPECT_EQ(v.charSize, QStringLiteral("自動"));
    EXPECT_EQ(v.charSpacing, QStringLiteral("0"));
    EXPECT_EQ(v.lineSpacing, QStringLiteral("20"));
    EXPECT_EQ(v.sizeUnit, QString());
}

// Set_InitParam works through its steps in order and does not take back the earlier ones: the text
// choices set before the failure stay on the target, and what comes after is left alone.
TEST_F(SettingsApply, AFailingStepIsReportedAndTheStepsAfterItAreNotApplied)
{
    InitialSettings in = InitialSettings::shipped();
    // A font size of 0 is not accepted, which makes the step for the text defaults fail.
    in.textPaneFontSize = 0;
    // The reset to white belongs to a step after the failing one, so this value has to survive.
    s.doc.PaperColour = 0x123456;
    EXPECT_FALSE(Set_InitParam(in, {QStringLiteral("ＭＳ ゴシック")}, documentFolder(), s, target));
    // Fatal, because the next check indexes the list. A count of one also shows that a failure is
    // reported once.
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(ask.shown[0], (Shown{QStringLiteral("confirm"),
                                   QStringLiteral("初期設定値が不適当です。初期設定をやり直してください。"),
                                   QStringLiteral("ＯＫ"), QString()}));
    EXPECT_TRUE(target.choices.has_value()); // step 5 ran
    EXPECT_FALSE(target.textDefaults.has_value());
    EXPECT_EQ(s.doc.PaperColour, 0x123456);
}

TEST_F(SettingsApply, ADocumentFolderThatCannotBeMadeStopsAtStepFour)
{
    // An ordinary file at the folder's path keeps the folder from being created, without depending
    // on access rights.
    QFile blocker(documentFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(Set_InitParam(InitialSettings::shipped(), {}, documentFolder(), s, target));
    // The grid check is set before the folder step and the text choices after it, so these two
    // lines pin the step's place in the sequence.
    EXPECT_TRUE(target.gridCheck.has_value());
    EXPECT_FALSE(target.choices.has_value());
}

TEST(InitDialog, OpeningAndStoringUnchangedKeepsEveryField)
{
    InitialSettings s = InitialSettings::shipped();
    // The array starts at index 1, and its length is also held in fontListCount, so a test that
    // fills one has to set the other.
    s.fontList = DynArray<QString>::of({QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAexゴシック")}, 1);
    s.fontListCount = 2;
    s.defaultBold = 1;
    s.defaultUpright = 0;
    s.defaultCharColor = 0x00FF00;
    s.imeOnSave = 1;
    s.savePrinterPaperSize = 1;
    s.tabChars = 4;
    s.windowTexts = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                     QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")};
    s.imageEditorPath = QStringLiteral("/usr/bin/gimp");
    // Held as a string variant here, while a size typed in the dialog is stored as an int16.
    // Storing an unchanged dialog must still give a value equal to this one.
    s.defaultCharSize = RecVariant::fromString(QStringLiteral("36"));
    s.defaultVertical = -1;
    // storeInitDialogValues writes into settings that already exist, so it is given a copy:
    // whatever the dialog values do not carry must come through from there unharmed.
    InitialSettings back = s;
    storeInitDialogValues(initDialogValues(s), back);
    EXPECT_EQ(back, s);

    // The same trip with the shipped values, where the character size shows as the automatic word
    // instead of a number.
    InitialSettings shipped = InitialSettings::shipped();
    InitialSettings again = shipped;
    storeInitDialogValues(initDialogValues(shipped), again);
    EXPECT_EQ(again, shipped);
}

TEST(InitDialog, ControlsAreStoredIntoTheirFields)
{
    InitialSettings s = InitialSettings::shipped();
    InitDialogValues v = initDialogValues(s);
    // The row and the size text come from the shipped settings, so the changes below start from
    // known values.
    EXPECT_EQ(v.paperRow, 10);
    EXPECT_EQ(v.charSize, QStringLiteral("自動"));
    v.paperRow = 17;
    v.vertical = true;
    v.textPaneFontSize = QStringLiteral("16");
    v.charSize = QStringLiteral("48");
    v.sizeInPoints = true;
    v.charSpacing = QStringLiteral("15");
    v.lineSpacing = QStringLiteral("abc"); // not a number: the field keeps its value
    v.gridShown = true;
    v.gridPitch = QStringLiteral("25");
    v.toolTips = false;
    v.kinsokuLineEnd = false;
    storeInitDialogValues(v, s);
    EXPECT_EQ(s.initialPaper, 17);
    // Vertical writing is stored as -1, while flags such as sizeInPoints and gridShown are stored
    // as 1. Code reading the direction must not compare it with 1.
    EXPECT_EQ(s.defaultVertical, -1);
    EXPECT_EQ(s.textPaneFontSize, 16);
    EXPECT_EQ(s.defaultCharSize, RecVariant::fromInt16(48));
    EXPECT_EQ(s.sizeInPoints, 1);
    EXPECT_EQ(s.defaultCharSpacing, 15);
    EXPECT_EQ(s.defaultLineSpacing, 20);
    EXPECT_EQ(s.defaultGrid.gridShown, 1);
    EXPECT_EQ(s.defaultGrid.gridSpacing, 25);
    EXPECT_EQ(s.showToolTips, 0);
    EXPECT_EQ(s.kinsokuLineEnd, 0);
    // This control was not touched, so the variant is still the string. Only the typed character
    // size became an int16.
    EXPECT_EQ(s.defaultLineCount, RecVariant::fromString(QStringLiteral("自動")));

    // s still holds 48 from the first store, so going back to automatic is visible. The word is
    // stored as the number 0, not as text.
    v.charSize = QStringLiteral("自動");
    storeInitDialogValues(v, s);
    EXPECT_EQ(s.defaultCharSize, RecVariant::fromInt16(0));
}

TEST(InitDialog, EmptyUsualFontAsksAboutTheFirstFont)
{
    FakePrompter ask;
    InitDialogValues v = initDialogValues(InitialSettings::shipped());
    v.defaultFont.clear();
    const QStringList fonts = {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝")};
    // With the answer 0 the call returns false, yet the first font has been put in v.defaultFont
    // all the same. That is why the second call returns true without a question.
    ask.confirmAnswers = {0};
    EXPECT_FALSE(confirmUsualFont(v, fonts, ask));
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(ask.shown[0], (Shown{QStringLiteral("confirm"),
                                   QStringLiteral("「通常使用する書体」は「ＭＳ ゴシック」で宜しいですか？"),
                                   QStringLiteral("ＯＫ"), QStringLiteral("いいえ")}));
    EXPECT_EQ(v.defaultFont, QStringLiteral("ＭＳ ゴシック"));
    // Chosen now, the question is not asked again.
    EXPECT_TRUE(confirmUsualFont(v, fonts, ask));
    EXPECT_EQ(ask.shown.size(), 1);
}

TEST(InitDialog, FinishingWritesTheSettingsFile)
{
    QTemporaryDir root;
    FakePrompter ask;
    InitialSettings held = InitialSettings::shipped();
    InitDialogValues v = initDialogValues(held);
    v.vertical = true;
    // Finishing changes held and writes the file, so a caller sees the new values without loading
    // them again.
    ASSERT_TRUE(finishInitDialog(v, {}, held, root.path(), ask));
    EXPECT_EQ(held.defaultVertical, -1);
    QFile f(root.filePath(kInitParamFile));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Decoding goes into a new object, so values that match held have been read from the file and
    // not left over from the dialog.
    InitialSettings back;
    decodeInitialSettings(f.readAll(), back);
    EXPECT_EQ(back, held);
}

TEST(InitDialog, ListsAndNotes)
{
    const QStringList pitches = gridPitchChoices();
    // 2 to 50 in steps of 1 gives 49 entries, and 55 to 100 in steps of 5 gives 10 more. Entry 48
    // is therefore 50 and entry 49 is 55.
    ASSERT_EQ(pitches.size(), 49 + 10);
    EXPECT_EQ(pitches.first(), QStringLiteral("2"));
    EXPECT_EQ(pitches[48], QStringLiteral("50"));
    EXPECT_EQ(pitches[49], QStringLiteral("55"));
    EXPECT_EQ(pitches.last(), QStringLiteral("100"));
    EXPECT_EQ(charSizeChoices().first(), QStringLiteral("自動"));
    EXPECT_EQ(
        initDialogNotes(),
        (QStringList{QStringLiteral("ソフトを立ち上げた時の初期値を設定します。"),
                     QStringLiteral("「初期設定のみで設定可能」欄以外の設定はレイアウト実行画面で変更できます。")}));
}

// The text is the product of the two arguments, rounded to one decimal and without a zero before
// the point: 1 x 0.5 gives ".5", 20 x 0.6 gives "12.0", and 100 x 1.2346 = 123.46 gives "123.5".
TEST(InitDialog, GridPitchInMillimetresHasOneDecimal)
{
    EXPECT_EQ(gridPitchMmText(10, 0.42), QStringLiteral("4.2"));
    EXPECT_EQ(gridPitchMmText(1, 0.5), QStringLiteral(".5"));
    EXPECT_EQ(gridPitchMmText(20, 0.6), QStringLiteral("12.0"));
    EXPECT_EQ(gridPitchMmText(100, 1.2346), QStringLiteral("123.5"));
}

// Holds the input for paper row 2 only; the loop fills in the other rows. The button is part of
// the case because the not-a-number message has a half-width OK and the other two a full-width
// one.
struct FreeSizeCase {
    const char* width2;
    const char* height2;
    const char* message; // empty: accepted
    const char* button;
};

TEST(FreeSizes, ChecksStopAtTheFirstProblemAndChangeNothing)
{
    // 30000 is the largest size accepted and 30001 is refused, so the first two cases sit on
    // either side of the limit.
    const std::vector<FreeSizeCase> cases = {
        {"86", "30000", "", ""},
        {"86", "30001", "用紙サイズが大き過ぎます。サイズ設定をやり直してください。", "ＯＫ"},
        {"abc", "42", "正しい数字を入力して下さい。", "OK"},
        {"0", "42", "用紙サイズが０です。サイズ設定をやり直してください。", "ＯＫ"},
    };
    for (const FreeSizeCase& c : cases) {
        // New objects for each case, so the accepted 30000 cannot leak into the cases that expect
        // shipped values.
        FakePrompter ask;
        InitialSettings settings = InitialSettings::shipped();
        PaperTable table(settings);
        // Element 0 belongs to paper row 2: the 30000 in h[0] is later found in table.row(2) and
        // in settings.freeHeights[2].
        const std::array<QString, 4> w
            = {QString::fromUtf8(c.width2), QStringLiteral("100"), QStringLiteral("300"), QStringLiteral("450")};
        const std::array<QString, 4> h
            = {QString::fromUtf8(c.height2), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("300")};
        const bool ok = confirmFreeSizes(w, h, table, settings, ask);
        if (*c.message == 0) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(ask.shown.isEmpty());
            EXPECT_EQ(table.row(2).heightMm, 30000);
            EXPECT_EQ(settings.freeHeights[2], 30000);
            EXPECT_EQ(table.listEntry(2), QStringLiteral("ラベル 86X30000"));
        } else {
            EXPECT_FALSE(ok) << c.width2 << " " << c.height2;
            ASSERT_EQ(ask.shown.size(), 1);
            EXPECT_EQ(ask.shown[0], (Shown{QStringLiteral("confirm"), QString::fromUtf8(c.message),
                                           QString::fromUtf8(c.button), QString()}));
            // A refusal must leave both the settings and the table as they were, so the sizes may
            // be written only after the checks have passed.
            EXPECT_EQ(settings, InitialSettings::shipped());
            EXPECT_EQ(table.row(2).widthMm, 86);
            EXPECT_EQ(table.row(2).heightMm, 42);
        }
    }
}

TEST_F(SettingsApply, PaperDialogStartsOnTheInitialPaper)
{
    InitialSettings in = InitialSettings::shipped();
    in.initialPaper = 2;
    PaperTable table;
    // The starting row is returned and also written to the document together with that row's size,
    // here 86 x 42.
    EXPECT_EQ(SetInitValue(table, in, s.doc), 2);
    EXPECT_EQ(s.doc.PaperIndex, 2);
    EXPECT_EQ(s.doc.PaperWidthMm, 86);
    EXPECT_EQ(s.doc.PaperHeightMm, 42);
    EXPECT_EQ(paperDialogTitle(2), QStringLiteral("ラベルの原稿サイズを設定して下さい。"));
    EXPECT_EQ(paperDialogTitle(10), QStringLiteral("出力する用紙サイズを設定して下さい"));
}

TEST_F(SettingsApply, ConfirmingThePaperTakesTheRowAndUnusableSizesBecome100)
{
    PaperTable table(InitialSettings::shipped());
    s.doc.PaperIndex = 10;
    s.doc.PaperWidthMm = 210;
    s.doc.PaperHeightMm = 297;
    // Row 17 has a fixed size, so the typed "1" and "2" are ignored and the table's 297 x 210 is
    // taken.
    confirmPaperChoice(s, table, 17, QStringLiteral("1"), QStringLiteral("2"), false);
    EXPECT_EQ(s.doc.PaperIndex, 17);
    EXPECT_EQ(s.doc.PaperWidthMm, 297);
    EXPECT_EQ(s.doc.PaperHeightMm, 210);
    // The backup holds the document as it was before the change, still on row 10.
    EXPECT_EQ(s.backup.doc.PaperIndex, 10);
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("paper 17 297x210"), QStringLiteral("redraw")}));

    host.calls.clear();
    // Row 3 takes the typed sizes. Neither text is usable, so both become 100, and the result goes
    // into the table row as well as the document.
    confirmPaperChoice(s, table, 3, QStringLiteral("abc"), QStringLiteral("0"), false);
    EXPECT_EQ(s.doc.PaperWidthMm, 100);
    EXPECT_EQ(s.doc.PaperHeightMm, 100);
    EXPECT_EQ(table.row(3).widthMm, 100);

    host.calls.clear();
    // With true as the last argument the document still takes the size, but the host is asked for
    // nothing. The -3 is unusable and becomes 100.
    confirmPaperChoice(s, table, 4, QStringLiteral("250.5"), QStringLiteral("-3"), true);
    EXPECT_EQ(s.doc.PaperWidthMm, 250); // halves go to the even neighbour
    EXPECT_EQ(s.doc.PaperHeightMm, 100);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(SettingsApply, PaperColourCancelChangesNothingAChoiceIsAnUndoStep)
{
    // An empty optional is the cancelled dialog. It must leave no undo step, or the user would
    // have to undo a change that did not happen.
    ask.colourAnswers = {std::nullopt};
    EXPECT_FALSE(choosePaperColour(s));
    EXPECT_EQ(s.doc.PaperColour, 0xFFFFFF);
    EXPECT_EQ(s.undo.depth(), 0);
    EXPECT_TRUE(host.calls.isEmpty());

    ask.colourAnswers = {0x00C0FF};
    EXPECT_TRUE(choosePaperColour(s));
    EXPECT_EQ(s.doc.PaperColour, 0x00C0FF);
    EXPECT_EQ(host.background, 0x00C0FF);
    EXPECT_EQ(s.undo.depth(), 1);
    // The redraw comes last, after the background request that set the colour checked above.
    EXPECT_EQ(host.calls.last(), QStringLiteral("redraw"));
}
