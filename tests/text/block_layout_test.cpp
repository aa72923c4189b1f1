// Setting wording into frames. Every expected position below is worked out by
// hand from the layout rules (see the comment of each case).
#include "charcode/cp932.h"
#include "charcode/characters.h"
#include "support/beyond_code_page.h"
#include "support/case_names.h"
#include "document/document_session.h"
#include "support/fake_prompter.h"
#include "text/block_layout.h"

#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

struct Placed {
    QString ch;
    int x, y, w, h;
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Placed& p)
{
    return os << p.ch.toStdString() << "@" << p.x << "," << p.y << " " << p.w << "x" << p.h;
}

struct LayoutFixture : ::testing::Test {
    FakePrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s{prompter, pane, host};
    TextSettings settings;
    ViewState view;

    void SetUp() override
    {
        view.PaneWidthPx = 453;
        view.PaneHeightPx = 640;
        view.PaneAvailHeight = 640;
        s.doc.PaperWidthMm = 210;
        s.doc.PaperHeightMm = 297;
        settings.charSpacingText = QStringLiteral("0");
        settings.lineSpacingText = QStringLiteral("0");
    }

    LayoutOutcome set(QString wording, LayoutFrame f)
    {
        BlockLayout layout(s, settings, view);
        QString align = QStringLiteral("Left");
        return layout.Bunsyou_Layout(wording, f, false, kFreeText, align, 0, kBoldFromSettings);
    }

    QList<Placed> placed() const
    {
        QList<Placed> out;
        for (const LayoutItem& it : s.doc.Items)
            out << Placed{it.text, it.x, it.y, it.w, it.h};
        return out;
    }
};

} // namespace

TEST_F(LayoutFixture, OddHalfWidthCountGetsAPlaceholderHalfACellWide)
{
    // Size 20 → s = 200. "ABC" becomes "^ABC": 2 cells, natural 400, one line
    // (100,100)-(500,300); g = 2, N = 200; the "^" takes k = 0, A starts at k = 1.
    settings.sizeText = QStringLiteral("20");
    set(QStringLiteral("ABC"), {100, 100, 2000, 1000});
    EXPECT_EQ(placed(),
              (QList<Placed>{{"A", 200, 100, 200, 200}, {"B", 300, 100, 200, 200}, {"C", 400, 100, 200, 200}}));
    s.Gamen_Clear(0);
    // "AB": 1 cell, natural 200, no placeholder: A starts at the frame's edge.
    set(QStringLiteral("AB"), {100, 100, 2000, 1000});
    EXPECT_EQ(placed(), (QList<Placed>{{"A", 100, 100, 200, 200}, {"B", 200, 100, 200, 200}}));
    // The new characters are selected, the items carry the settings.
    EXPECT_EQ(s.SelCount(), 2);
    const LayoutItem& a = s.doc.item(1);
    EXPECT_EQ(a.sizeSpec().text, QStringLiteral("20"));
    EXPECT_EQ(a.lineCountSpec().text, QStringLiteral("自動"));
    EXPECT_EQ(a.upright, 1);
    EXPECT_EQ(a.ownerTable, -1);
}

TEST_F(LayoutFixture, TabsBecomeIdeographicSpaces)
{
    // Size 10 → s = 100; "漢　　字" is 4 cells, natural 400: items at 0, 100, 200, 300.
    settings.sizeText = QStringLiteral("10");
    settings.tabChars = 2;
    set(QStringLiteral("漢\t字"), {0, 0, 5000, 1000});
    EXPECT_EQ(
        placed(),
        (QList<Placed>{
            {"漢", 0, 0, 100, 100}, {"　", 100, 0, 100, 100}, {"　", 200, 0, 100, 100}, {"字", 300, 0, 100, 100}}));
    s.doc.Items.clear();
    settings.tabChars = 0;
    set(QStringLiteral("漢\t字"), {0, 0, 5000, 1000});
    EXPECT_EQ(placed(), (QList<Placed>{{"漢", 0, 0, 100, 100}, {"字", 100, 0, 100, 100}}));
}

TEST_F(LayoutFixture, LineHeadProhibitedCharacterHangsAtTheLineEnd)
{
    // Two lines of 3 cells; "。" hangs on line 1, which then has 4 cells in 3000:
    // N = 750 < 1000, squares of 750 centred (offset 125). Line 2 "えお  " has 3 cells.
    settings.lineCountText = QStringLiteral("2");
    set(QStringLiteral("あいう。えお"), {0, 0, 3000, 2000});
    EXPECT_EQ(placed(), (QList<Placed>{{"あ", 0, 125, 750, 750},
                                       {"い", 750, 125, 750, 750},
                                       {"う", 1500, 125, 750, 750},
                                       {"。", 2250, 125, 750, 750},
                                       {"え", 0, 1000, 1000, 1000},
                                       {"お", 1000, 1000, 1000, 1000}}));
}

TEST_F(LayoutFixture, OpeningBracketOnTheLastCellMovesToTheNextLine)
{
    // "「" would end line 1: an ideographic space takes its place and "「えお」"
    // (the "」" hung) makes line 2, four cells in 3000 → squares of 750.
    settings.lineCountText = QStringLiteral("2");
    set(QStringLiteral("あい「えお」"), {0, 0, 3000, 2000});
    EXPECT_EQ(placed(), (QList<Placed>{{"あ", 0, 0, 1000, 1000},
                                       {"い", 1000, 0, 1000, 1000},
                                       {"　", 2000, 0, 1000, 1000},
                                       {"「", 0, 1125, 750, 750},
                                       {"え", 750, 1125, 750, 750},
                                       {"お", 1500, 1125, 750, 750},
                                       {"」", 2250, 1125, 750, 750}}));
    s.doc.Items.clear();
    // With the rule off the bracket stays at the line end.
    settings.kinsokuLineEnd = false;
    set(QStringLiteral("あい「えお」"), {0, 0, 3000, 2000});
    EXPECT_EQ(s.doc.item(3).text, QStringLiteral("「"));
    EXPECT_EQ(s.doc.item(3).y, 0);
}

struct LineCase {
    const char* what;
    QString wording;
    int cellsPerLine;
    bool lineHead;
    QStringList lines;
    int counted;
};

class GetOneLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(GetOneLineTest, BreaksAsTheRulesSay)
{
    const LineCase& c = GetParam();
    QString wording = c.wording;
    int position = 1;
    QStringList lines;
    const LineBreakRules rules{c.lineHead, true};
    while (position <= wording.size())
        lines << Get_OneLine(wording, position, c.cellsPerLine, rules);
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_EQ(Count_Lines(c.cellsPerLine, c.wording, rules), c.counted) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GetOneLineTest,
    ::testing::Values(LineCase{"CR LF is one break",
                               QStringLiteral("あ\r\nい"),
                               3,
                               true,
                               {QStringLiteral("あ    "), QStringLiteral("い    ")},
                               2},
                      LineCase{"a lone LF breaks too",
                               QStringLiteral("あ\nい"),
                               3,
                               true,
                               {QStringLiteral("あ    "), QStringLiteral("い    ")},
                               2},
                      LineCase{"full line absorbs the break",
                               QStringLiteral("あい\r\nう"),
                               2,
                               true,
                               {QStringLiteral("あい"), QStringLiteral("う  ")},
                               2},
                      LineCase{"without the rule an empty line follows",
                               QStringLiteral("あい\r\nう"),
                               2,
                               false,
                               {QStringLiteral("あい"), QStringLiteral("    "), QStringLiteral("う  ")},
                               3},
                      LineCase{"hung characters then the break",
                               QStringLiteral("あい。」\r\nう"),
                               2,
                               true,
                               {QStringLiteral("あい。」"), QStringLiteral("う  ")},
                               2},
                      // Three half-cells make a full line of two cells (int(1.5 + 0.5) = 2).
                      LineCase{"half-width characters take half a cell",
                               QStringLiteral("ABCDE"),
                               2,
                               true,
                               {QStringLiteral("ABC"), QStringLiteral("DE  ")},
                               2},
                      // The count skips the character after a half-width one as the other half
                      // of its cell, so it finds one line where two are made.
                      LineCase{"a line one half-cell short is full",
                               QStringLiteral("あAい"),
                               2,
                               true,
                               {QStringLiteral("あA"), QStringLiteral("い  ")},
                               1},
                      LineCase{"half-width prohibited characters count",
                               QStringLiteral("あい)?う"),
                               2,
                               true,
                               {QStringLiteral("あい)?"), QStringLiteral("う  ")},
                               2},
                      LineCase{"one cell per line takes single characters",
                               QStringLiteral("あ\r\n"),
                               1,
                               true,
                               {QStringLiteral("あ"), QStringLiteral("\r"), QStringLiteral("\n")},
                               1}),
    ramidoku::testing::caseNames<LineCase>([](const LineCase& c) { return QString::fromUtf8(c.what); }));

TEST_F(LayoutFixture, GivenLineCountWithTooManyBreaksAsks)
{
    settings.lineCountText = QStringLiteral("3");
    const QString wording = QStringLiteral("あ\r\nい\r\nう\r\nえ");
    prompter.confirmAnswers = {0};
    EXPECT_EQ(set(wording, {0, 0, 3000, 3000}), LayoutOutcome::NoChange);
    EXPECT_EQ(
        prompter.shown.last(),
        (Shown{"confirm", QStringLiteral("改行数が指定された行数より多いため、全ての文章がレイアウトできません。"),
               QStringLiteral("そのまま実行"), QStringLiteral("中止")}));
    EXPECT_TRUE(s.doc.Items.isEmpty());
    // Going on places four lines of pitch 1000, the fourth below the frame.
    prompter.confirmAnswers = {1};
    set(wording, {0, 0, 3000, 3000});
    EXPECT_EQ(placed(), (QList<Placed>{{"あ", 0, 0, 1000, 1000},
                                       {"い", 0, 1000, 1000, 1000},
                                       {"う", 0, 2000, 1000, 1000},
                                       {"え", 0, 3000, 1000, 1000}}));
}

TEST_F(LayoutFixture, LineCountOneSetsEverythingOnOneLine)
{
    // g = 3 (the CR LF pair is one cell), N = 4000 / 3 ≥ 1000 → squares of 1000,
    // widened pitch N = 1000 + (4000 − 3000) / 2 = 1500: い at k = 4 → 3000.
    settings.lineCountText = QStringLiteral("1");
    set(QStringLiteral("あ\r\nい"), {0, 0, 4000, 1000});
    EXPECT_EQ(placed(), (QList<Placed>{{"あ", 0, 0, 1000, 1000}, {"い", 3000, 0, 1000, 1000}}));
}

TEST_F(LayoutFixture, AutomaticSizeInATallNarrowFrame)
{
    // Vertical "表札" in 500 × 3000: the search ends with one column of s = 500 at
    // the frame's right edge.
    settings.vertical = true;
    set(QStringLiteral("表札"), {1000, 0, 1500, 3000});
    EXPECT_EQ(placed(), (QList<Placed>{{"表", 1000, 0, 500, 500}, {"札", 1000, 500, 500, 500}}));
    EXPECT_EQ(s.doc.item(1).vertical, 1);
}

TEST_F(LayoutFixture, AutomaticSizeInAWideFrame)
{
    // "山田\r\n太郎" in 4000 × 2000: n = 2, cellsPerLine 2 → 3 → 4 fits with s = 1000.
    set(QStringLiteral("山田\r\n太郎"), {0, 0, 4000, 2000});
    EXPECT_EQ(placed(), (QList<Placed>{{"山", 0, 0, 1000, 1000},
                                       {"田", 1000, 0, 1000, 1000},
                                       {"太", 0, 1000, 1000, 1000},
                                       {"郎", 1000, 1000, 1000, 1000}}));
}

TEST_F(LayoutFixture, AutomaticSizeSplitsOneLineAtItsBreaks)
{
    // In 1000 × 200 nothing fits: one line of s = 200, then the break makes two
    // lines of s = 100 sharing the height; pitch 225 along the 1000.
    set(QStringLiteral("山田\r\n太郎"), {0, 0, 1000, 200});
    EXPECT_EQ(
        placed(),
        (QList<Placed>{
            {"山", 0, 0, 100, 100}, {"田", 225, 0, 100, 100}, {"太", 0, 100, 100, 100}, {"郎", 225, 100, 100, 100}}));
}

// The line-end rule pushes a character into one more column (line) than the
// quick count plans for; the automatic size must still keep every character
// inside the frame.
struct AutomaticFitCase {
    bool vertical;
    const char* lineSpacing;
    const char16_t* wording
        = u"株式会社ラミドク、営業部「代理」。\r\nカード・メーター（東京）〒100―0001\r\nぁっゃ…ー。";
    LayoutFrame frame{50, 50, 4400, 6200};
    const char* name = "";
};

class AutomaticFitTest : public LayoutFixture, public ::testing::WithParamInterface<AutomaticFitCase> {};

TEST_P(AutomaticFitTest, EveryCharacterStaysInsideTheFrame)
{
    settings.vertical = GetParam().vertical;
    settings.lineSpacingText = QString::fromLatin1(GetParam().lineSpacing);
    const LayoutFrame f = GetParam().frame;
    const QString wording = QString::fromUtf16(GetParam().wording);
    ASSERT_EQ(set(wording, f), LayoutOutcome::Placed);
    // Every character is set (the line-end rule may add an ideographic space).
    int visible = 0;
    for (QChar c : wording)
        visible += c != u'\r' && c != u'\n' && c != u'\u3000';
    int placedVisible = 0;
    for (const LayoutItem& it : s.doc.Items)
        placedVisible += it.text != QStringLiteral("\u3000");
    ASSERT_EQ(placedVisible, visible);
    for (const LayoutItem& it : s.doc.Items) {
        // A half-width character's cell is a full one; its glyph takes the
        // first half of it along the line.
        const bool half = cp932::isHalfWidth(it.text.at(0).unicode());
        const int w = half && !settings.vertical ? it.w / 2 : it.w;
        const int h = half && settings.vertical ? it.h / 2 : it.h;
        EXPECT_GE(it.x, f.x0) << it.text.toStdString();
        EXPECT_GE(it.y, f.y0) << it.text.toStdString();
        EXPECT_LE(it.x + w, f.x1 + 1) << it.text.toStdString();
        EXPECT_LE(it.y + h, f.y1 + 1) << it.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, AutomaticFitTest,
    ::testing::Values(AutomaticFitCase{true, "0"}, AutomaticFitCase{true, "20"}, AutomaticFitCase{false, "0"},
                      AutomaticFitCase{false, "20"},
                      // A name with one half-width digit: the line of all its
                      // cells counts as two, and the one line it falls back to
                      // must still be no longer than the frame.
                      AutomaticFitCase{false, "20", u"山田　太郎1", {200, 800, 4000, 1600}, "Name_"},
                      AutomaticFitCase{true, "20", u"山田　太郎1", {800, 200, 1600, 4000}, "Name_"}),
    ramidoku::testing::caseNames<AutomaticFitCase>([](const AutomaticFitCase& c) {
        return QString::fromLatin1(c.name)
               + QString::fromLatin1(c.vertical ? "Vertical_spacing_" : "Horizontal_spacing_")
               + QString::fromLatin1(c.lineSpacing);
    }));

// A 「）」 or 「。」 that the line-head rule hangs on the end of the one line
// the fit ends on is part of that line, and inside the frame: over frames of
// many shapes, both ways of writing and both line spacings.
TEST_F(LayoutFixture, AHungCharacterOfTheOneLineStaysInsideTheFrame)
{
    int tried = 0;
    for (const char16_t* text : {u"ラミドク（株）", u"株式会社です。", u"山田様、"})
        for (bool vertical : {false, true})
            for (const char* spacing : {"0", "20"})
                for (int along : {1500, 2600, 3800, 5000})
                    for (int across : {500, 900, 1300, 2100}) {
                        s.doc.Items.clear();
                        settings.vertical = vertical;
                        settings.lineSpacingText = QString::fromLatin1(spacing);
                        const LayoutFrame f = vertical ? LayoutFrame{800, 200, 800 + across, 200 + along}
                                                       : LayoutFrame{200, 800, 200 + along, 800 + across};
                        if (set(QString::fromUtf16(text), f) != LayoutOutcome::Placed)
                            continue;
                        ++tried;
                        for (const LayoutItem& it : s.doc.Items) {
                            const std::string where = QString::fromUtf16(text).toStdString()
                                                      + (vertical ? " vertical " : " horizontal ") + spacing + " "
                                                      + std::to_string(along) + "x" + std::to_string(across) + ": "
                                                      + it.text.toStdString();
                            EXPECT_LE(it.x + it.w, f.x1 + 1) << where;
                            EXPECT_LE(it.y + it.h, f.y1 + 1) << where;
                        }
                    }
    EXPECT_GT(tried, 150);
}

// A name that fits on one line stays on it, whatever number of half-width
// digits it ends in; a line taken on its own counts half a cell short as full
// and would leave the last digit for a line of its own.
TEST_F(LayoutFixture, ANameThatFitsOnOneLineStaysOnIt)
{
    for (const bool vertical : {false, true}) {
        settings.vertical = vertical;
        settings.lineSpacingText = QStringLiteral("20");
        // A name frame with room across for two lines of seven cells, not of six.
        const LayoutFrame f = vertical ? LayoutFrame{800, 200, 2100, 4000} : LayoutFrame{200, 800, 4000, 2100};
        for (const QString& name : {QStringLiteral("山田　太郎1"), QStringLiteral("山田　太郎99"),
                                    QStringLiteral("山田　太郎999"), QStringLiteral("山田　太郎1000")}) {
            s.Gamen_Clear(0);
            ASSERT_EQ(set(name, f), LayoutOutcome::Placed) << name.toStdString();
            ASSERT_EQ(s.doc.Items.size(), name.size()) << name.toStdString();
            for (const LayoutItem& it : s.doc.Items) {
                EXPECT_EQ(vertical ? it.x : it.y, vertical ? s.doc.Items[0].x : s.doc.Items[0].y)
                    << name.toStdString() << " " << it.text.toStdString();
                EXPECT_LE(vertical ? it.y : it.x, vertical ? f.y1 : f.x1) << name.toStdString();
            }
        }
    }
}

TEST_F(LayoutFixture, VerticalGivenSizeRunningOffThePaper)
{
    // s = 200, 5 cells per column: the second column would start at x = −100.
    settings.vertical = true;
    settings.sizeText = QStringLiteral("20");
    set(QStringLiteral("あいうえおかきく"), {300, 0, 300 + 300, 1000});
    ASSERT_EQ(s.doc.ItemCount(), 8); // two columns fit when the frame ends at 600
    s.doc.Items.clear();
    set(QStringLiteral("あいうえおかきく"), {0, 0, 300, 1000});
    EXPECT_EQ(placed(), (QList<Placed>{{"あ", 100, 0, 200, 200},
                                       {"い", 100, 200, 200, 200},
                                       {"う", 100, 400, 200, 200},
                                       {"え", 100, 600, 200, 200},
                                       {"お", 100, 800, 200, 200}}));
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("全部の文字が範囲内に収まりません。"));
}

TEST_F(LayoutFixture, GivenSizeMessages)
{
    settings.sizeText = QStringLiteral("0.05");
    EXPECT_EQ(set(QStringLiteral("あ"), {0, 0, 1000, 1000}), LayoutOutcome::NoChange);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("文字サイズが小さすぎます。"));
    settings.sizeText = QStringLiteral("200");
    settings.vertical = true;
    EXPECT_EQ(set(QStringLiteral("あ"), {0, 0, 1000, 900}), LayoutOutcome::NoChange);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("文章が範囲内に収まりません。文字サイズを小さくしてください。"));
    // Horizontal lines below the paper (640 pane pixels = 6400 units) stop there.
    settings.vertical = false;
    settings.sizeText = QStringLiteral("100");
    set(QString(40, QChar(u'字')), {0, 0, 3000, 1000});
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("全部の文字が範囲内に収まりません。"));
    EXPECT_EQ(s.doc.ItemCount(), 3 * 6); // lines ending at 1000 … 6000
}

TEST_F(LayoutFixture, SizeInPoints)
{
    // 72 pt = 25.4 mm; the paper's longer side (297 mm) spans 640 pixels:
    // s = 72 × 640 × 25.4 × 10 / 297 / 72 = 547.35 → a box of 547.
    settings.sizeInPoints = true;
    settings.sizeText = QStringLiteral("72");
    set(QStringLiteral("あ"), {0, 0, 3000, 3000});
    EXPECT_EQ(placed(), (QList<Placed>{{"あ", 0, 0, 547, 547}}));
}

TEST_F(LayoutFixture, CondensedProportionsFillTheCells)
{
    settings.lineCountText = QStringLiteral("1");
    settings.seitai = false;
    set(QStringLiteral("あい"), {0, 0, 2000, 500});
    EXPECT_EQ(placed(), (QList<Placed>{{"あ", 0, 0, 1000, 500}, {"い", 1000, 0, 1000, 500}}));
    EXPECT_EQ(s.doc.item(1).upright, 0);
    s.doc.Items.clear();
    settings.seitai = true; // squares of 500, the pitch widened to 1500
    set(QStringLiteral("あい"), {0, 0, 2000, 500});
    EXPECT_EQ(placed(), (QList<Placed>{{"あ", 0, 0, 500, 500}, {"い", 1500, 0, 500, 500}}));
}

TEST_F(LayoutFixture, GlyphReferencesSetOneCharacterInTheNamedFace)
{
    settings.font = QStringLiteral("ＭＳ 明朝");
    set(QStringLiteral("[:ZELイラスト:阿]あとの文字"), {0, 0, 1000, 1000});
    ASSERT_EQ(s.doc.ItemCount(), 1);
    EXPECT_EQ(s.doc.item(1).text, QStringLiteral("阿"));
    EXPECT_EQ(s.doc.item(1).fontName, QStringLiteral("ZELイラスト"));
    EXPECT_EQ(settings.font, QStringLiteral("ＭＳ 明朝"));
    s.doc.Items.clear();
    set(QStringLiteral("「：ＭＳ ゴシック：字」"), {0, 0, 1000, 1000});
    EXPECT_EQ(s.doc.item(1).fontName, QStringLiteral("ＭＳ ゴシック"));
}

TEST_F(LayoutFixture, CrestNamesResolveOrAreSetLiterally)
{
    BlockLayout layout(s, settings, view);
    layout.crestNames = [](const QString& name) -> std::optional<CrestGlyph> {
        if (name == QStringLiteral("丸に橘"))
            return CrestGlyph{QStringLiteral("QCR12"), QStringLiteral("A"), 74};
        return std::nullopt;
    };
    QString align = QStringLiteral("Left");
    QString w = QStringLiteral("<:丸に橘>");
    layout.Bunsyou_Layout(w, {0, 0, 1000, 1000}, false, kFreeText, align, 0, kBoldFromSettings);
    ASSERT_EQ(s.doc.ItemCount(), 1);
    EXPECT_EQ(s.doc.item(1).fontName, QStringLiteral("QCR12"));
    EXPECT_EQ(s.doc.item(1).text, QStringLiteral("A"));
    s.doc.Items.clear();
    w = QStringLiteral("＜：不明＞");
    layout.Bunsyou_Layout(w, {0, 0, 1000, 1000}, false, kFreeText, align, 0, kBoldFromSettings);
    EXPECT_EQ(s.doc.ItemCount(), 5);
    EXPECT_EQ(s.doc.item(1).text, QStringLiteral("＜"));
}

TEST_F(LayoutFixture, TinyFramesAndPixelFrames)
{
    EXPECT_EQ(set(QStringLiteral("あ"), {0, 0, 1, 500}), LayoutOutcome::NoChange);
    EXPECT_TRUE(prompter.shown.isEmpty());
    // A frame in pane pixels of a view magnified 2× from origin (10, 20):
    // X = round(10 × (p / 2 + origin)).
    view.ViewScale = 2;
    view.ViewOrigin = QPoint(10, 20);
    BlockLayout layout(s, settings, view);
    QString align = QStringLiteral("Left");
    QString w = QStringLiteral("表");
    layout.Bunsyou_Layout(w, {0, 0, 200, 100}, true, kFreeText, align, 0, kBoldFromSettings);
    EXPECT_EQ(placed(), (QList<Placed>{{"表", 100, 200, 500, 500}}));
}

TEST_F(LayoutFixture, FinishRestoresTheFontAndClearsTheTextSelection)
{
    pane.setText(QStringLiteral("表札の文字"));
    pane.setSelection(0, 2);
    bool hinted = false;
    BlockLayout layout(s, settings, view);
    layout.showDrawHint = [&] { hinted = true; };
    QString align = QStringLiteral("Left");
    QString w = QStringLiteral("表札");
    layout.Bunsyou_Layout(w, {0, 0, 2000, 1000}, false, kFreeText, align, 0x0000FF, kBoldFromSettings);
    EXPECT_EQ(pane.selectionLength(), 0);
    EXPECT_TRUE(hinted);
    EXPECT_EQ(s.doc.item(1).color, 0x0000FF);
}

TEST_F(LayoutFixture, OverlongWordingReportsTheOverflow)
{
    EXPECT_EQ(set(QString(40000, QChar(u'あ')), {0, 0, 5000, 5000}), LayoutOutcome::NoChange);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Bunsyou_Layout() でオーバーフローしました。"));
}

TEST_F(LayoutFixture, TableCellsAlignWithinTheCell)
{
    // The table item sits in the current-item buffer; fontSize 100 (units), no spacing.
    LayoutItem table;
    table.kind = int16_t(ItemKind::Table);
    TableBlock& t = table.editTable();
    t.fontSize = 100;
    t.charSpacing = 0;
    t.fontName = QStringLiteral("MSゴシック");
    t.rowMargin = 100;
    s.current = table;
    settings.sizeText = QStringLiteral("10");
    BlockLayout layout(s, settings, view);
    // A 100 × 30 pixel cell at (10, 10): layout units (100,100)-(1100,400).
    QString align = QStringLiteral("Right");
    QString w = QStringLiteral("山田");
    layout.Bunsyou_Layout(w, {10, 10, 110, 40}, true, 3, align, 0, 0);
    // natural 200; right = 1100 − 20 = 1080, left 880; top = round((100 + 400 − 100) / 2) = 200.
    EXPECT_EQ(placed(), (QList<Placed>{{"山", 880, 200, 100, 100}, {"田", 980, 200, 100, 100}}));
    EXPECT_EQ(s.doc.item(1).ownerTable, 3);
    EXPECT_EQ(s.doc.item(1).selected, 0);
    EXPECT_EQ(s.doc.item(1).fontName, QStringLiteral("MSゴシック"));

    // Too wide for the cell: set from the left margin whatever the alignment.
    s.doc.Items.clear();
    w = QString(12, QChar(u'字'));
    align = QStringLiteral("Center");
    layout.Bunsyou_Layout(w, {10, 10, 110, 40}, true, 3, align, 0, 0);
    EXPECT_EQ(align, QStringLiteral("Left"));
    EXPECT_EQ(s.doc.item(1).x, 120);

    // "＆" stacks lines half a character in from the left edge.
    s.doc.Items.clear();
    w = QStringLiteral("上＆下");
    layout.Bunsyou_Layout(w, {10, 10, 110, 40}, true, 3, align, 0, 0);
    EXPECT_EQ(placed(), (QList<Placed>{{"上", 150, 150, 100, 100}, {"下", 150, 250, 100, 100}}));
}

namespace {

// A name with characters beyond the code page is set exactly as the same name
// with a plain kanji in their place: one item and one cell each, the same
// boxes, in a tag-sized frame with the automatic fit, across and down, and
// with a line break that the fit and the line-head rule must count right.
struct BeyondCase {
    BeyondName name;
    bool vertical;
    QString tail; // wording after the name
};

class BeyondCodePage : public LayoutFixture, public ::testing::WithParamInterface<BeyondCase> {};

TEST_P(BeyondCodePage, EachCharacterIsOneItemInTheCellOfAPlainKanji)
{
    const BeyondCase& c = GetParam();
    settings.vertical = c.vertical;
    const QString wording = c.name.name + c.tail;
    const QStringList characters = chars::split(wording);
    const LayoutFrame frame = c.vertical ? LayoutFrame{200, 200, 900, 2600} : LayoutFrame{200, 200, 2600, 900};
    ASSERT_EQ(set(plainTwin(characters), frame), LayoutOutcome::Placed);
    const QList<Placed> twin = placed();
    s.Gamen_Clear(0);
    ASSERT_EQ(set(wording, frame), LayoutOutcome::Placed);
    const QList<Placed> got = placed();
    ASSERT_EQ(got.size(), twin.size());
    QStringList visible;
    for (const QString& ch : characters)
        if (ch != QStringLiteral("\r") && ch != QStringLiteral("\n") && ch != QStringLiteral(" "))
            visible.append(ch);
    ASSERT_EQ(got.size(), visible.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].ch, visible[i]) << i;
        EXPECT_EQ((Placed{QString(), got[i].x, got[i].y, got[i].w, got[i].h}),
                  (Placed{QString(), twin[i].x, twin[i].y, twin[i].w, twin[i].h}))
            << got[i].ch.toStdString();
        EXPECT_EQ(s.doc.Items[i].vertical, c.vertical ? 1 : 0);
    }
    // One selection: every item of the block, once.
    EXPECT_EQ(s.SelCount(), got.size());
}

QList<BeyondCase> beyondCases()
{
    QList<BeyondCase> out;
    for (const BeyondName& n : beyondCodePageNames())
        for (const bool vertical : {false, true})
            for (const QString& tail : {QString(), QStringLiteral("\r\n様。"), QStringLiteral("9")})
                out.append({n, vertical, tail});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Names, BeyondCodePage, ::testing::ValuesIn(beyondCases()), [](const auto& info) {
    const BeyondCase& c = info.param;
    return caseName(c.name.name) + (c.vertical ? "_vertical" : "_across") + "_" + std::to_string(info.index);
});

} // namespace

TEST_F(LayoutFixture, WordingComesBackWithItsOwnCharacters)
{
    // The layout works on stand-ins; the caller's wording is given back as written.
    QString wording = QStringLiteral("𠮷田") + kuzuKanji();
    BlockLayout layout(s, settings, view);
    QString align = QStringLiteral("Left");
    layout.Bunsyou_Layout(wording, {100, 100, 2000, 600}, false, kFreeText, align, 0, kBoldFromSettings);
    EXPECT_EQ(wording, QStringLiteral("𠮷田") + kuzuKanji());
    EXPECT_EQ(s.doc.Items.size(), 3);
    // A line placed on its own is folded the same way.
    s.Gamen_Clear(0);
    BlockLayout line(s, settings, view);
    line.Moji_Layout({100, 100, 700, 300}, QStringLiteral("𠮷田"), kFreeText, 0, kBoldFromSettings);
    ASSERT_EQ(s.doc.Items.size(), 2);
    EXPECT_EQ(s.doc.Items[0].text, QStringLiteral("𠮷"));
    EXPECT_EQ(s.doc.Items[0].w, s.doc.Items[1].w);
}

TEST_F(LayoutFixture, APunctuationMarkWithItsSelectorKeepsItsLineBreakRule)
{
    // 、 with U+FE00 (its corner-justified form) that would begin the second
    // line is kept off it as the plain 、 is: the same boxes either way.
    for (const bool vertical : {false, true}) {
        settings.vertical = vertical;
        settings.sizeText = QStringLiteral("20");
        const LayoutFrame frame = vertical ? LayoutFrame{100, 100, 1100, 900} : LayoutFrame{100, 100, 900, 1100};
        ASSERT_EQ(set(QStringLiteral("山田太郎、様です"), frame), LayoutOutcome::Placed);
        const QList<Placed> plain = placed();
        s.Gamen_Clear(0);
        const QString comma = QStringLiteral("、") + QChar(u'\uFE00');
        ASSERT_EQ(set(QStringLiteral("山田太郎") + comma + QStringLiteral("様です"), frame), LayoutOutcome::Placed);
        const QList<Placed> variant = placed();
        s.Gamen_Clear(0);
        ASSERT_EQ(variant.size(), plain.size());
        for (qsizetype i = 0; i < plain.size(); ++i)
            EXPECT_EQ((Placed{QString(), variant[i].x, variant[i].y, variant[i].w, variant[i].h}),
                      (Placed{QString(), plain[i].x, plain[i].y, plain[i].w, plain[i].h}))
                << i << (vertical ? " down" : " across");
        EXPECT_EQ(variant[4].ch, comma);
        // The mark did not start a line: it sits on the first line with 郎.
        EXPECT_EQ(vertical ? variant[4].x : variant[4].y, vertical ? variant[3].x : variant[3].y);
    }
}

namespace ramidoku {
namespace {

// 縦中横 in vertical text: runs of half-width digits up to the setting's length
// become one item in one cell, longer runs and horizontal text stay as they
// were, and a marked run of any half-width characters is one cell too.
TEST_F(LayoutFixture, TateChuYokoRunsAreOneCellOfVerticalText)
{
    const struct {
        const char* wording;
        bool vertical;
        int setting;
        QStringList items;
    } cases[] = {
        {"第12回", true, 2, {"第", "12", "回"}},
        {"12月25日", true, 2, {"12", "月", "25", "日"}},
        {"第123回", true, 2, {"第", "1", "2", "3", "回"}},
        {"第123回", true, 3, {"第", "123", "回"}},
        {"2027年", true, 3, {"2", "0", "2", "7", "年"}},
        {"1-2-3", true, 3, {"1", "-", "2", "-", "3"}},
        {"{縦中横:3F}売場", true, 0, {"3F", "売", "場"}},
        {"{縦中横:1-2}", true, 0, {"1-2"}},
        {"第12回", true, 0, {"第", "1", "2", "回"}},
        {"第12回", false, 2, {"第", "1", "2", "回"}},
        {"{縦中横:AB}型", false, 2, {"A", "B", "型"}},
        {"{縦中横:ABCDE}", true, 2, {"{", "縦", "中", "横", ":", "A", "B", "C", "D", "E", "}"}},
    };
    for (const auto& c : cases) {
        s.doc.Items.clear();
        settings.vertical = c.vertical;
        settings.tateChuYoko = c.setting;
        ASSERT_EQ(set(QString::fromUtf8(c.wording), {100, 100, 800, 4000}), LayoutOutcome::Placed) << c.wording;
        QStringList texts;
        for (const LayoutItem& it : s.doc.Items)
            if (it.text != QStringLiteral("^"))
                texts << it.text;
        EXPECT_EQ(texts, c.items) << c.wording;
        // A run is a full cell, as a kanji is.
        for (const LayoutItem& it : s.doc.Items)
            if (it.text.size() > 1) {
                EXPECT_EQ(it.w, s.doc.Items.first().w) << c.wording;
            }
    }
}

} // namespace
} // namespace ramidoku
