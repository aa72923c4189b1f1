// What the print form shows: choice lists, quality and paper texts, the paper
// warning and the printer families.
#include "print/print_texts.h"

#include <gtest/gtest.h>

using namespace ramidoku;

namespace {

// Paper sizes are built as Int32 and paper codes with fromInt16, so the table below feeds both
// integer types through printerPaperText.
RecVariant i32(int32_t v)
{
    RecVariant r;
    r.type = RecVariant::Int32;
    r.intValue = v;
    return r;
}

// Sizes are given in tenths of a millimetre: a width of 2100 shows as 210. The other fields of the
// setup keep their defaults.
PrinterSetup paper(RecVariant code, RecVariant w, RecVariant h)
{
    PrinterSetup p;
    p.paperSize = code;
    p.paperWidth = w;
    p.paperHeight = h;
    return p;
}

} // namespace

// Positive values read as a resolution and -1 to -4 select a fixed wording. 0 and -5 lie just
// outside that range and must give an empty text rather than a number.
TEST(PrintTexts, QualityTexts)
{
    const struct {
        int16_t quality;
        const char* text;
    } cases[] = {
        {0, ""},        {-1, "簡易印刷"}, {-2, "低品質"},     {-3, "中品質"},
        {-4, "高品質"}, {600, "600 DPI"}, {1200, "1200 DPI"}, {-5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printQualityText(c.quality), QString::fromUtf8(c.text)) << c.quality;
}

// The text is the paper name, a full-width space between two plain ones, then width X height in
// whole millimetres. Tenths are rounded, not cut: 2159 is 215.9 mm and shows as 216.
TEST(PrintTexts, PrinterPaperTexts)
{
    // The row with height 4 has a positive raw value, but 0.4 mm rounds to 0, so it must count as
    // no paper. The row built from strings shows that numeric text is accepted for the code and
    // for both sizes.
    const struct {
        PrinterSetup setup;
        const char* text;
    } cases[] = {
        {paper(RecVariant::fromInt16(9), i32(2100), i32(2970)), "A4 　 210 X 297"},
        {paper(RecVariant::fromInt16(1), i32(2159), i32(2794)), "LETTER 　 216 X 279"},
        {paper(RecVariant::fromInt16(13), i32(1820), i32(2570)), "B5 　 182 X 257"},
        {paper(RecVariant::fromInt16(41), i32(2159), i32(3302)), "FANFOLD_LGL_GERMAN 　 216 X 330"},
        {paper(RecVariant::fromInt16(16), i32(2540), i32(3556)), "10X14in 　 254 X 356"},
        // Codes without a name, 0 and those past the table show "#" and the code.
        {paper(RecVariant::fromInt16(42), i32(1000), i32(1000)), "#42 　 100 X 100"},
        {paper(RecVariant::fromInt16(256), i32(1000), i32(2000)), "#256 　 100 X 200"},
        {paper(RecVariant::fromInt16(0), i32(1000), i32(2000)), "#0 　 100 X 200"},
        {paper(RecVariant::fromInt16(300), i32(1000), i32(2000)), "#300 　 100 X 200"},
        // Half to even: 2125 → 212, 2135 → 214.
        {paper(RecVariant::fromInt16(9), i32(2125), i32(2135)), "A4 　 212 X 214"},
        {paper(RecVariant::fromString(QStringLiteral("9")), RecVariant::fromString(QStringLiteral("2100")),
               RecVariant::fromString(QStringLiteral("2970"))),
         "A4 　 210 X 297"},
        // No paper, a non-positive one or a code that is no number: "長尺".
        {paper(RecVariant(), RecVariant(), RecVariant()), "長尺"},
        {paper(RecVariant::fromInt16(9), i32(0), i32(2970)), "長尺"},
        {paper(RecVariant::fromInt16(9), i32(2100), i32(-10)), "長尺"},
        {paper(RecVariant::fromInt16(9), i32(2100), i32(4)), "長尺"},
        {paper(RecVariant::fromString(QStringLiteral("ロール")), i32(2100), i32(2970)), "長尺"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printerPaperText(c.setup), QString::fromUtf8(c.text));
}

// The table is indexed by the paper code itself, so 257 entries cover codes 0 to 256. A code whose
// entry is empty, such as 42, gets the "#" form instead of a blank name.
TEST(PrintTexts, PaperNameTableHas41Names)
{
    const auto& t = paperNameTable();
    EXPECT_EQ(t.size(), 257u);
    EXPECT_EQ(t[1], QStringLiteral("LETTER"));
    EXPECT_EQ(t[8], QStringLiteral("A3"));
    EXPECT_EQ(t[9], QStringLiteral("A4"));
    EXPECT_EQ(t[27], QStringLiteral("ENV_DL"));
    EXPECT_EQ(t[41], QStringLiteral("FANFOLD_LGL_GERMAN"));
    EXPECT_TRUE(t[42].isEmpty());
    EXPECT_EQ(paperNameFor(17), QStringLiteral("11X17in"));
    // A negative code cannot index the table, so it has to take the "#" form before any lookup.
    EXPECT_EQ(paperNameFor(-3), QStringLiteral("#-3"));
}

// Unlike the printer's text, this one takes whole millimetres, puts two plain spaces after the
// name and none around the X. The full-width characters of the name pass through unchanged.
TEST(PrintTexts, LayoutPaperText)
{
    EXPECT_EQ(layoutPaperText(QStringLiteral("Ａ４(縦)"), 210, 297), QStringLiteral("Ａ４(縦)  210X297"));
}

TEST(PrintTexts, ChoiceLists)
{
    const QStringList zoom = zoomChoices();
    // The four runs, with the ends checked below: 5 to 90 in steps of 5, 91 to 110 in steps of 1,
    // 115 to 200 in steps of 5, and 220 to 400 in steps of 20. The index checks sit on both sides
    // of each change of step.
    EXPECT_EQ(zoom.size(), 18 + 20 + 18 + 10);
    EXPECT_EQ(zoom.first(), QStringLiteral("5"));
    EXPECT_EQ(zoom.at(17), QStringLiteral("90"));
    EXPECT_EQ(zoom.at(18), QStringLiteral("91"));
    EXPECT_EQ(zoom.at(37), QStringLiteral("110"));
    EXPECT_EQ(zoom.at(38), QStringLiteral("115"));
    EXPECT_EQ(zoom.at(55), QStringLiteral("200"));
    EXPECT_EQ(zoom.at(56), QStringLiteral("220"));
    EXPECT_EQ(zoom.last(), QStringLiteral("400"));
    EXPECT_TRUE(zoom.contains(QStringLiteral("100")));
    // 210 falls between 200 and 220, where the step has already grown to 20.
    EXPECT_FALSE(zoom.contains(QStringLiteral("210")));

    const QStringList copies = copiesChoices();
    EXPECT_EQ(copies.size(), 50);
    EXPECT_EQ(copies.first(), QStringLiteral("1"));
    EXPECT_EQ(copies.last(), QStringLiteral("50"));

    EXPECT_EQ(colourChoices(), (QStringList{QStringLiteral("カラー"), QStringLiteral("白黒")}));
    EXPECT_EQ(tateYokoChoices(), (QStringList{QStringLiteral("標準"), QStringLiteral("回転")}));
    EXPECT_EQ(jyougeChoices(), (QStringList{QStringLiteral("標準"), QStringLiteral("下から")}));
}

TEST(PrintTexts, PaperWarning)
{
    // The line break here is a lone \r. The form's label is expected to show \n in its place, so
    // the form has to convert it.
    EXPECT_EQ(paperWarningText(), QStringLiteral("用紙サイズ（プリンタ）が用紙サイズ（レイアウト）より小さいため,\r"
                                                 "　　レイアウトの一部が印刷できない可能性があります。"));
    const QSize a4(210, 297), a3(297, 420), b5(182, 257);
    // The needed size is the layout times the zoom, rounded to millimetres. At 71 %, A3 needs
    // 210.87 by 298.2, so 211 by 298, which is one more than A4 on each side and still passes; at
    // 72 % it needs 214 by 302 and the warning stays.
    const struct {
        QSize printer, layout;
        int zoom;
        bool rotated, cutting;
        QSize needed;
        bool hide;
    } cases[] = {
        {a4, a4, 100, false, false, {210, 297}, true},
        {a4, a3, 100, false, false, {297, 420}, false},
        // Above 100 % counts as 100 %.
        {a4, a4, 200, false, false, {210, 297}, true},
        {a4, a3, 70, false, false, {208, 294}, true},
        {a4, a3, 71, false, false, {211, 298}, true}, // one millimetre to spare
        {a4, a3, 72, false, false, {214, 302}, false},
        // "回転": the layout lies across the paper, except on cutting machines.
        {a4, QSize(297, 210), 100, true, false, {210, 297}, true},
        {a4, QSize(297, 210), 100, false, false, {297, 210}, false},
        {a4, QSize(297, 210), 100, true, true, {297, 210}, false},
        {b5, a4, 100, false, false, {210, 297}, false},
        // A printer without fixed paper never warns.
        {QSize(0, 0), a3, 100, false, false, {297, 420}, true},
        {QSize(210, -1), a3, 100, false, false, {297, 420}, true},
    };
    for (const auto& c : cases) {
        // The needed size is checked even where the warning is hidden, because it is still worked
        // out for a printer without fixed paper.
        const PaperCheck check = checkPrinterPaper(c.printer, c.layout, c.zoom, c.rotated, c.cutting);
        EXPECT_EQ(check.needed, c.needed) << c.zoom;
        EXPECT_EQ(check.hide, c.hide) << c.zoom;
    }
    // With the paper-size setting off the warning is never shown.
    const PaperCheck small = checkPrinterPaper(a4, a3, 100, false, false);
    EXPECT_TRUE(warningVisibleAfter(small, true, false));
    EXPECT_FALSE(warningVisibleAfter(small, false, false));
    // Both flags are true here, yet a check that found the paper large enough keeps the warning
    // hidden.
    EXPECT_FALSE(warningVisibleAfter(checkPrinterPaper(a4, a4, 100, false, false), true, true));
}

// The family may come from the queue name or from its description: "max_cp" says nothing by
// itself, but its description makes it family 1. A shortened word or the full-width Latin spelling
// matches nothing and gives 0.
TEST(PrintTexts, DeviceFamilies)
{
    const struct {
        const char* name;
        const char* description;
        int family;
    } cases[] = {
        {"マックス", "", 1},
        {"マックスＣＰ", "", 1},
        {"ローランドCAMM-1", "", 2},
        {"カッティング", "", 3},
        {"カッティングプロッタ", "", 3},
        {"cutter", "カッティング", 3},
        {"cutter1", "ローランド GS-24", 2},
        {"max_cp", "マックス ビーポップ", 1},
        {"HP_LaserJet", "HP LaserJet", 0},
        {"PDF", "", 0},
        {"ＭＡＸ", "", 0},
        {"カッティ", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(deviceFamily(QString::fromUtf8(c.name), QString::fromUtf8(c.description)), c.family) << c.name;
    // Mirror printing asks for more than family 3 does: the name or the description has to be
    // exactly "カッティング". A longer name such as "カッティング2" is refused, although "カッティングプロッタ" above
    // still counts as family 3.
    EXPECT_TRUE(offersMirror(QStringLiteral("カッティング")));
    EXPECT_TRUE(offersMirror(QStringLiteral("cutter"), QStringLiteral("カッティング")));
    EXPECT_FALSE(offersMirror(QStringLiteral("カッティング2")));
    EXPECT_FALSE(offersMirror(QStringLiteral("マックス")));
}

TEST(PrintTexts, Messages)
{
    // This text breaks its line with \r\n, unlike the paper warning with its lone \r, so the two
    // cannot share one expected line ending.
    EXPECT_EQ(printerUnusableMessage(),
              QStringLiteral("この機種は使用できません。\r\n使用可能なプリンターを選択してください。"));
    EXPECT_EQ(driverWriteFailedMessage(), QStringLiteral("このプリンターは使用出来できません。"));
}
