#include "text/template_frames.h"
#include "text/block_layout.h"

#include "document/document_session.h"
#include "document/name_tag_samples.h"
#include "document/sample_documents.h"
#include "support/fake_prompter.h"

#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace ramidoku {
namespace {

struct MarkerCase {
    const char16_t* before;
    int frames;
    const char16_t* after;
    int caret;
};

TEST(FrameMarkerList, WritesOrReplacesTheList)
{
    const MarkerCase cases[] = {
        // no bar: appended at the end, caret after "|1|"
        {u"abc", 2, u"abc|1|\r\n\r\n|2|\r\n\r\n|E|", 6},
        {u"", 1, u"|1|\r\n\r\n|E|", 3},
        // the old list and its wording are replaced; text around it stays
        {u"ab|1|x\r\n|2|y|E|cd", 2, u"ab|1|\r\n\r\n|2|\r\n\r\n|E|cd", 5},
        // full-width bars count as bars
        {u"ab｜1｜x｜E｜", 1, u"ab|1|\r\n\r\n|E|", 5},
        // a bar as the last character: removed with the list
        {u"q|1|z|", 1, u"q|1|\r\n\r\n|E|", 4},
    };
    for (const auto& c : cases) {
        MemoryTextPane pane;
        pane.setText(QString::fromUtf16(c.before));
        writeFrameMarkerList(pane, c.frames);
        EXPECT_EQ(pane.text(), QString::fromUtf16(c.after)) << QString::fromUtf16(c.before).toStdString();
        EXPECT_EQ(pane.selectionStart(), c.caret);
        EXPECT_EQ(pane.selectionLength(), 0);
    }
}

TEST(FrameMarkerList, SavingTwiceKeepsOneList)
{
    MemoryTextPane pane;
    pane.setText(QStringLiteral("head"));
    writeFrameMarkerList(pane, 2);
    writeFrameMarkerList(pane, 2);
    EXPECT_EQ(pane.text(), QStringLiteral("head|1|\r\n\r\n|2|\r\n\r\n|E|"));
}

struct FindCase {
    const char16_t* text;
    int frameNo;
    bool found;
    int start;
    int length;
};

TEST(FindFrameWording, SelectsTheWordingOfTheFrame)
{
    const FindCase cases[] = {
        // same line as the marker
        {u"|1|山田\r\n\r\n|2|\r\n\r\n|E|", 1, true, 3, 2},
        // on the next line: the leading break stays, the trailing ones go
        {u"|1|\r\n山田\r\n|E|", 1, true, 3, 4},
        // empty wording
        {u"|1|山田\r\n|2|\r\n\r\n|E|", 2, true, 10, 0},
        // full-width bars
        {u"x｜2｜太郎｜E｜", 2, true, 4, 2},
        // a marker written twice: the first one is used
        {u"|1|a|1|bb|E|", 1, true, 3, 1},
        // no marker for the number
        {u"|1|a|E|", 3, false, 0, 0},
        // no bar at all
        {u"abc", 1, false, 0, 0},
        // closing bar is the last character
        {u"|1|", 1, false, 0, 0},
        // markers side by side: the search resumes two past the closing bar
        {u"|1||2|w|E|", 2, false, 0, 0},
        // last frame wording running to the end of the text
        {u"|1|ab\r\n", 1, true, 3, 2},
    };
    for (const auto& c : cases) {
        MemoryTextPane pane;
        pane.setText(QString::fromUtf16(c.text));
        EXPECT_EQ(Find_MojiWakuText(pane, c.frameNo), c.found) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(pane.selectionStart(), c.start) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(pane.selectionLength(), c.length) << QString::fromUtf16(c.text).toStdString();
    }
}

struct FillFixture : ::testing::Test {
    testing::FakePrompter prompter;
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
        view.ViewScale = 2; // the fill works in layout units whatever the magnification
        s.doc.PaperWidthMm = 210;
        s.doc.PaperHeightMm = 297;
        settings.font = QStringLiteral("ＭＳ ゴシック");
        settings.sizeText = QStringLiteral("自動");
        settings.bold = false;
    }

    static LayoutItem frame(int16_t no, int x, int y, int w, int h)
    {
        LayoutItem it = textFrameItem(no, x, y, w, h, QStringLiteral("ＭＳ 明朝"), true);
        it.color = 0xFF;
        it.setSizeSpec(RecVariant::fromString(QStringLiteral("20")));
        return it;
    }

    static LayoutItem box() { return testing::figureItem(ItemKind::Rectangle, 10, 10, 50, 50); }
};

TEST_F(FillFixture, FramesBecomeTheirWordingOrGo)
{
    // Frame 2 has an empty wording, frame 1 gets "AB" at size 20 (s = 200): one
    // cell, natural width 200, no placeholder, A at the frame's edge.
    s.doc.Items = {box(), frame(2, 500, 500, 1900, 900), frame(1, 100, 100, 1900, 900)};
    s.frameCounter = 2;
    s.doc.FrameCount = 2;
    pane.setText(QStringLiteral("note|1|AB\r\n\r\n|2|\r\n\r\n|E|"));
    cmdFillMojiWaku_Click(s, settings, view);

    ASSERT_EQ(s.doc.ItemCount(), 3);
    EXPECT_TRUE(s.doc.item(1).is(ItemKind::Rectangle));
    const LayoutItem& a = s.doc.item(2);
    const LayoutItem& b = s.doc.item(3);
    EXPECT_EQ(a.text, QStringLiteral("A"));
    EXPECT_EQ(b.text, QStringLiteral("B"));
    EXPECT_EQ(QList<int>({a.x, a.y, a.w, a.h}), QList<int>({100, 100, 200, 200}));
    EXPECT_EQ(QList<int>({b.x, b.y, b.w, b.h}), QList<int>({200, 100, 200, 200}));
    EXPECT_EQ(a.color, 0);
    EXPECT_EQ(a.fontName, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(a.fontStyle, 1);
    EXPECT_EQ(s.frameCounter, 0);
    EXPECT_EQ(s.doc.FrameCount, 0);
    EXPECT_TRUE(s.SelectedItems.isEmpty());
    EXPECT_EQ(pane.selectionLength(), 0);
    // The main window's settings are as before.
    EXPECT_EQ(settings.font, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(settings.sizeText, QStringLiteral("自動"));
    EXPECT_FALSE(settings.bold);
    EXPECT_EQ(settings.lineCountText, QStringLiteral("自動"));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(FillFixture, DeletingFramesKeepsTheNumbersInOrder)
{
    // Frames 1, 2, 3 at items 2, 3, 4; deleting the box and frame 2 (item 3):
    // frame 3 becomes 2, frame 1 stays, the counter goes from 3 to 2.
    s.doc.Items = {frame(1, 0, 0, 10, 10), box(), frame(2, 0, 0, 10, 10), frame(3, 0, 0, 10, 10)};
    s.frameCounter = 3;
    s.doc.FrameCount = 3;
    lowerFrameNumbers(s, {2, 3});
    EXPECT_EQ(s.doc.item(1).frameNo, 1);
    EXPECT_EQ(s.doc.item(3).frameNo, 2);
    EXPECT_EQ(s.doc.item(4).frameNo, 2);
    EXPECT_EQ(s.frameCounter, 2);
    EXPECT_EQ(s.doc.FrameCount, 2);
    // No frame among them: nothing changes.
    lowerFrameNumbers(s, {2});
    EXPECT_EQ(s.frameCounter, 2);
    EXPECT_EQ(s.doc.item(4).frameNo, 2);
}

TEST_F(FillFixture, NoFramesNothingHappens)
{
    s.doc.Items = {box()};
    pane.setText(QStringLiteral("|1|AB|E|"));
    cmdFillMojiWaku_Click(s, settings, view);
    EXPECT_EQ(s.doc.ItemCount(), 1);
    EXPECT_TRUE(s.doc.item(1).is(ItemKind::Rectangle));
}

} // namespace
} // namespace ramidoku

namespace ramidoku {
namespace {

// A name's frame keeps the name on one line: smaller, then condensed, and
// broken only between family and given name when even that is too long; the
// shipped tags' name frames carry the setting, their company frames do not.
TEST_F(FillFixture, ANameFrameKeepsTheNameOnOneLine)
{
    const QList<NameTagSample> samples = nameTagSamples();
    const struct {
        const char* tag;
        const char* name;
        int lines; // lines of frame 2's characters
        bool condensed; // set 長体
    } cases[] = {
        {"名札横", "林　修", 1, false},
        {"名札横", "John Smith", 1, false},
        {"名札横", "長谷川　小次郎左衛門", 1, true},
        {"名札縦", "長谷川　小次郎左衛門", 1, true},
        // The check-in tag's name frame is shorter: past half width, the name
        // breaks at its space.
        {"名札QR", "長谷川　小次郎左衛門", 2, false},
        {"名札横", "寿限無寿限無五劫の擦り切れ　海砂利水魚", 2, false},
    };
    for (const auto& c : cases) {
        const auto sample = std::find_if(samples.cbegin(), samples.cend(),
                                         [&](const NameTagSample& t) { return t.name == QString::fromUtf8(c.tag); });
        ASSERT_NE(sample, samples.cend());
        s.doc = sample->doc;
        s.frameCounter = s.doc.FrameCount;
        pane.setText(QStringLiteral("|1|\r\n\r\n|2|") + QString::fromUtf8(c.name) + QStringLiteral("\r\n\r\n|E|"));
        cmdFillMojiWaku_Click(s, settings, view);
        const bool vertical = QString::fromUtf8(c.tag) == QStringLiteral("名札縦");
        QSet<int> lines;
        QString set;
        bool condensed = false;
        for (const LayoutItem& it : s.doc.Items)
            if (it.is(ItemKind::Char)) {
                lines.insert(vertical ? it.x : it.y);
                set += it.text;
                condensed = condensed || it.upright == 0;
            }
        // A name broken at its space loses the space; half-width spaces are no items.
        QString name = QString::fromUtf8(c.name).remove(u' ');
        if (c.lines > 1)
            name.remove(QChar(0x3000));
        EXPECT_EQ(set, name) << c.tag << ' ' << c.name;
        EXPECT_EQ(lines.size(), c.lines) << c.tag << ' ' << c.name;
        EXPECT_EQ(condensed, c.condensed) << c.tag << ' ' << c.name;
        // Condensed to half its width at most.
        for (const LayoutItem& it : s.doc.Items) {
            if (it.is(ItemKind::Char) && it.upright == 0) {
                EXPECT_GE(2 * (vertical ? it.h : it.w), vertical ? it.w : it.h) << c.name;
            }
        }
        EXPECT_TRUE(prompter.shown.isEmpty()) << c.name;
    }
}

} // namespace
} // namespace ramidoku

namespace ramidoku {
namespace {

// Furigana: the reading frame's wording goes over the name as small
// characters (to its right when vertical), from a template's reading frame or
// the wording's own mark; the name keeps its characters and its frame.
TEST_F(FillFixture, AReadingGoesOverItsName)
{
    const QList<NameTagSample> samples = nameTagSamples();
    const auto tag = std::find_if(samples.cbegin(), samples.cend(),
                                  [](const NameTagSample& t) { return t.name == QStringLiteral("名札ふりがな"); });
    ASSERT_NE(tag, samples.cend());
    s.doc = tag->doc;
    s.frameCounter = s.doc.FrameCount;
    pane.setText(QStringLiteral("|1|東西印刷\r\n\r\n|2|林　修\r\n\r\n|3|はやし　おさむ\r\n\r\n|E|"));
    cmdFillMojiWaku_Click(s, settings, view);
    // The name's characters are the large ones of the frame, the reading's the small.
    QList<LayoutItem> set;
    int baseSize = 0;
    for (const LayoutItem& it : s.doc.Items)
        if (it.is(ItemKind::Char) && it.y >= 1900) {
            set.append(it);
            baseSize = std::max(baseSize, it.h);
        }
    QString base, reading;
    int baseTop = INT_MAX, readingBottom = 0, readingSize = INT_MAX;
    for (const LayoutItem& it : set) {
        if (it.h == baseSize) {
            base += it.text;
            baseTop = std::min(baseTop, it.y);
        } else {
            reading += it.text;
            readingBottom = std::max(readingBottom, it.y + it.h);
            readingSize = std::min(readingSize, it.h);
        }
    }
    EXPECT_EQ(base, QStringLiteral("林　修"));
    EXPECT_EQ(reading, QStringLiteral("はやし　おさむ"));
    EXPECT_LE(readingBottom, baseTop);
    EXPECT_LE(2 * readingSize, baseSize + 1);
    EXPECT_TRUE(prompter.shown.isEmpty());

    // The wording's own mark, vertical: the reading on the right of the name.
    s.doc.Items.clear();
    settings.vertical = true;
    BlockLayout layout(s, settings, view);
    QString wording = QStringLiteral("{ふりがな:やまだ}山田");
    QString align = QStringLiteral("Left");
    ASSERT_EQ(layout.Bunsyou_Layout(wording, {100, 100, 1500, 3000}, false, kFreeText, align, 0, kBoldFromSettings),
              LayoutOutcome::Placed);
    QStringList texts;
    for (const LayoutItem& it : s.doc.Items)
        texts << it.text;
    ASSERT_EQ(texts, (QStringList{QStringLiteral("山"), QStringLiteral("田"), QStringLiteral("や"),
                                  QStringLiteral("ま"), QStringLiteral("だ")}));
    EXPECT_GE(s.doc.item(3).x, s.doc.item(1).x + s.doc.item(1).w);
}

} // namespace
} // namespace ramidoku
