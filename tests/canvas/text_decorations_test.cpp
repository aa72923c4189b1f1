// The character decorations: which selections they take, the arc's geometry
// worked through by hand, shadows, the white-out box, outlines and rotation.
#include "canvas/text_decorations.h"
#include "charcode/characters.h"
#include "support/beyond_code_page.h"
#include "support/session_fixture.h"

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Builds one character box from figureItem, 200 units square and horizontal by default, so the
// expected positions below can be worked out by hand; pass vertical 1 for a character in a
// vertical run.
LayoutItem ch(int x, int y, int w = 200, int h = 200, int vertical = 0)
{
    LayoutItem it = figureItem(ItemKind::Char, x, y, w, h);
    it.text = QStringLiteral("字");
    it.fontName = QStringLiteral("ＭＳ 明朝");
    it.vertical = int16_t(vertical);
    return it;
}

struct ScriptedArcDialog : ArcDialog {
    // Left unset, run is never called, which is how a cancelled dialog looks to the command.
    std::optional<double> sweep;
    int shown = 0;
    void showModal(const std::function<void(double)>& run) override
    {
        ++shown;
        if (sweep)
            run(*sweep);
    }
};

struct ScriptedShadowDialog : ShadowDialog {
    // Starts engaged with the default ShadowChoice, so a test that sets nothing accepts the
    // opening values; reset() turns the answer into a cancel.
    std::optional<ShadowChoice> answer = ShadowChoice{};
    int shown = 0;
    std::optional<ShadowChoice> choose() override
    {
        ++shown;
        return answer;
    }
};

struct ScriptedFigureDialog : FigureSettingsDialog {
    int shown = 0;
    // Written into the caller's settings through the reference. 7 differs from the 3 the outline
    // tests start with, so a change made here shows up.
    int32_t width = 7;
    bool showModal(ShapeStyle& settings, ZukeiSetMode) override
    {
        ++shown;
        settings.lineWidth = width;
        return true;
    }
};

struct CountingHost : PageHost {
    int redraws = 0;
    int idleHints = 0;
    void redrawPage() override { ++redraws; }
    void showIdleHint() override { ++idleHints; }
};

struct DecoFixture : ::testing::Test {
    FakePrompter prompter;
    MemoryTextPane pane;
    CountingHost host;
    // Built from the three members above, so they must stay declared before it: members are
    // initialised in declaration order.
    DocumentSession s{prompter, pane, host};
    ViewState view;

    void SetUp() override
    {
        // At 10 layout units to the pixel this makes a page area of 4000 × 6000 units, the limits
        // that the pane and arc cases count on.
        view.PaneWidthPx = 400;
        view.PaneHeightPx = 600;
    }
    // Swaps in a new page and drops the old indices, which would otherwise point into it. Undo
    // depth, shown prompts and host counters carry over, so a loop that checks prompts for each
    // case clears them itself.
    void put(const QList<LayoutItem>& items)
    {
        s.doc.Items = items;
        s.SelectedItems.clear();
    }
    // Marks items in both places that record a selection, the item's own flag and the session's
    // index list. Indices are 1-based, and they are appended, so selecting an item twice lists it
    // twice.
    void select(std::initializer_list<int> indices)
    {
        for (int i : indices) {
            s.doc.item(i).selected = 1;
            s.SelectedItems.append(int16_t(i));
        }
    }
    // Call it once after put(); the index list then runs in item order.
    void selectAll()
    {
        for (int i = 1; i <= s.doc.ItemCount(); ++i)
            select({i});
    }
    // The whole prompt log for a refusal: one confirm box with a single button. Comparing against
    // the full list also fails when an extra prompt was shown.
    QList<Shown> okOnly(const QString& message) const
    {
        return {{QStringLiteral("confirm"), message, QStringLiteral("ＯＫ"), QString()}};
    }
};

struct Placed {
    // x and y are the top left corner of the unrotated box, rotation is in whole degrees.
    int x, y, rotation;
};

} // namespace

// ---- selection class ----

struct SelClassCase {
    const char* name;
    QList<LayoutItem> items;
    // 0 means no free-standing text is selected, 1 nothing but text, 3 text mixed with something
    // else.
    int expected;
};

TEST_F(DecoFixture, SelectionClass)
{
    LayoutItem cell = ch(0, 0);
    // Owned by a table, the character no longer counts as text: alone it gives 0, and beside a
    // free character it gives 3, just as a figure does.
    cell.ownerTable = 2;
    const LayoutItem rect = figureItem(ItemKind::Rectangle, 0, 0, 10, 10);
    const QList<SelClassCase> cases = {
        {"empty", {}, 0},
        {"text only", {ch(0, 0), ch(200, 0)}, 1},
        {"table cell only", {cell}, 0},
        {"figure only", {rect}, 0},
        {"text and figure", {ch(0, 0), rect}, 3},
        {"text and table cell", {ch(0, 0), cell}, 3},
        {"figure first, then text", {rect, ch(0, 0)}, 3},
    };
    for (const SelClassCase& c : cases) {
        put(c.items);
        selectAll();
        EXPECT_EQ(Check_SelMoji(s), c.expected) << c.name;
    }
}

// ---- pane check ----

TEST_F(DecoFixture, PaneCheckNamesTheFirstEdgePassed)
{
    // The pane is 400 × 600 pixels: 4000 × 6000 layout units.
    struct Case {
        LayoutItem item;
        QString message;
    };
    // The near edges need at least 1 and the far edges may be touched: 3800 + 200 = 4000 passes,
    // while 3801 + 200 = 4001 does not. The last case breaks two edges at once and shows that the
    // top is tested before the left.
    const QList<Case> cases = {
        {ch(1, 1), {}},
        {ch(3800, 5800), {}},
        {ch(100, 0), QStringLiteral("上端が画面からはみ出します。")},
        {ch(100, 5801), QStringLiteral("下端が画面からはみ出します。")},
        {ch(0, 100), QStringLiteral("左端が画面からはみ出します。")},
        {ch(3801, 100), QStringLiteral("右端が画面からはみ出します。")},
        {ch(0, 0), QStringLiteral("上端が画面からはみ出します。")},
    };
    for (const Case& c : cases) {
        prompter.shown.clear();
        // A true result means that the item sticks out, so it goes with a message; false goes with
        // silence.
        EXPECT_EQ(Check_InPane(s, view, c.item), !c.message.isEmpty()) << c.message.toStdString();
        if (c.message.isEmpty())
            EXPECT_TRUE(prompter.shown.isEmpty());
        else
            EXPECT_EQ(prompter.shown, okOnly(c.message));
    }
}

// ---- arc ----

TEST_F(DecoFixture, ArcSweeps)
{
    // The sweeps are built on this shortened value. EXPECT_DOUBLE_EQ allows only 4 units in the
    // last place, so a full-precision pi here would fail.
    const double p = 3.14159265;
    // Options 0 to 3 are 180°, 135°, 90° and 45° bending one way; 4 to 7 repeat them with the sign
    // reversed.
    const QList<double> expected = {p, p * 3 / 4, p / 2, p / 4, -p, -p * 3 / 4, -p / 2, -p / 4};
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(arcSweep(i), expected[i]) << i;
    EXPECT_EQ(kArcDefaultOption, 2);
}

TEST_F(DecoFixture, ArcRefusals)
{
    ScriptedArcDialog dialog;
    struct Case {
        QList<LayoutItem> items;
        QString message;
    };
    // In the last case there is only one character, yet the message is about the mixed selection,
    // so that check comes before the count.
    const QList<Case> cases = {
        {{}, QStringLiteral("円弧状に配列する文字列を選択して下さい。")},
        {{figureItem(ItemKind::Rectangle, 10, 10, 10, 10)}, QStringLiteral("円弧状に配列する文字列を選択して下さい。")},
        {{ch(10, 10)}, QStringLiteral("２文字以上を選択して下さい。")},
        {{ch(10, 10), figureItem(ItemKind::Rectangle, 10, 10, 10, 10)}, QStringLiteral("文字だけを選択して下さい。")},
    };
    for (const Case& c : cases) {
        put(c.items);
        selectAll();
        prompter.shown.clear();
        mnuArcLayout_Click(s, view, dialog);
        EXPECT_EQ(prompter.shown, okOnly(c.message));
    }
    // The dialog, the prompter log and the host live outside the loop, so these totals cover all
    // four cases: no dialog, no undo step, and one idle hint per refusal.
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_EQ(s.undo.depth(), 0);
    EXPECT_EQ(host.idleHints, 4);
}

struct ArcCase {
    const char* name;
    QList<LayoutItem> items;
    // In radians. A positive sweep lifts the middle of a horizontal run, or pushes a vertical one
    // to the right; a negative sweep bends the other way.
    double sweep;
    QList<Placed> placed; // in item order
};

TEST_F(DecoFixture, ArcPlacesEachCharacterOnItsPoint)
{
    const double p = 3.14159265;
    // With sweep θ and n characters, L is the run plus one gap, which gives every character an
    // equal slot: 500 + 100 = 600 for two characters is 300 each. The radius is L/2 over cos((π −
    // θ)/2), and character k sits at (π + θ)/2 − (2k − 1)θ/2n. For θ = 90° and n = 3 that is 135°
    // − 15° = 120° for the first, then 30° less each time.
    const QList<ArcCase> cases = {
        // Horizontal, no gap, 90°: W 600, H 200, g 0, L 600, left 1000, Y 2100;
        // R = round(300 / cos 45°) = 424, Cx 1300, Cy = round(424 sin 45° + 2100) = 2400.
        // Angles 120°, 90°, 60°: x = round(424 cos a + 1300 − 100),
        // y = round(2400 − 424 sin a − 100), rotation a − 90.
        {"horizontal 90°",
         {ch(1000, 2000), ch(1200, 2000), ch(1400, 2000)},
         p / 2,
         {{988, 1933, 30}, {1200, 1876, 0}, {1412, 1933, -30}}},
        // Horizontal, 180°: R = round(300 / cos 0) = 300, Cy = Y = 2100; angles 150°, 90°, 30°;
        // the first turns round(90 − 90/3) = 60, the last −60, the middle rises by R.
        {"horizontal 180°",
         {ch(1000, 2000), ch(1200, 2000), ch(1400, 2000)},
         p,
         {{940, 1850, 60}, {1200, 1700, 0}, {1460, 1850, -60}}},
        // The same run given right to left: sorted by x first, so the placements follow x.
        {"horizontal given backwards",
         {ch(1400, 2000), ch(1200, 2000), ch(1000, 2000)},
         p,
         {{1460, 1850, -60}, {1200, 1700, 0}, {940, 1850, 60}}},
        // Vertical, 90°: W 200, H 400, L 400, top 1000, X 3100; R = round(200 / sin 45°) = 283,
        // Cx = round(3100 − 283 cos 45°) = 2900, Cy 1200. Angles ±22.5°:
        // x = round(283 cos a + 2900 − 100) = 3061, y = round(1200 − 283 sin a − 100) = 992 / 1208,
        // rotation round(22.5) = 22 (halves to even); the second angle, π/4 − 3π/8 in
        // doubles, lands a hair past −22.5° and rounds to −23.
        {"vertical 90°",
         {ch(3000, 1000, 200, 200, 1), ch(3000, 1200, 200, 200, 1)},
         p / 2,
         {{3061, 992, 22}, {3061, 1208, -23}}},
        // Horizontal with a gap of 100 and a downward 90° arc: W 500, g 100, L 600,
        // left round(1000 − 50) = 950, Y 2100; (π − θ)/2 = 135°, R = round(300 / cos 135°) = −424,
        // Cx 1250, Cy = round(−424 sin 135° + 2100) = 1800. a = 135° − 90° − (2k − 1)(−90°)/4:
        // 67.5° and 112.5°. x = round(−424 cos a + 1250 − 100) = 988 and 1312;
        // y = round(1800 + 424 sin a − 100) = round(2091.7) = 2092; rotation round(∓22.5) = ∓22.
        {"horizontal gap, downward", {ch(1000, 2000), ch(1300, 2000)}, -p / 2, {{988, 2092, -22}, {1312, 2092, 22}}},
    };
    for (const ArcCase& c : cases) {
        put(c.items);
        selectAll();
        prompter.shown.clear();
        // The run must also fit the pane once bent, since a true result is required before any
        // placement is compared.
        ASSERT_TRUE(ArcMoji(s, view, c.sweep)) << c.name;
        EXPECT_TRUE(prompter.shown.isEmpty()) << c.name;
        for (int k = 0; k < c.placed.size(); ++k) {
            // Items are numbered from 1 while the expected list starts at 0. Placements are
            // matched by item number, so sorting by x must not reorder the page.
            const LayoutItem& it = s.doc.item(k + 1);
            EXPECT_EQ(it.x, c.placed[k].x) << c.name << " #" << k + 1;
            EXPECT_EQ(it.y, c.placed[k].y) << c.name << " #" << k + 1;
            EXPECT_EQ(it.rotation, c.placed[k].rotation) << c.name << " #" << k + 1;
        }
    }
}

TEST_F(DecoFixture, ArcThatLeavesThePaneRestoresThePage)
{
    // 180° over a run at y 100: the first character's y = round(200 − 150 − 100) = −50.
    put({ch(1000, 100), ch(1200, 100), ch(1400, 100)});
    selectAll();
    // Taken after selecting, so the comparison further down covers the selection flags as well.
    const ItemList before = s.doc.Items;
    ScriptedArcDialog dialog;
    dialog.sweep = 3.14159265;
    // Going over the edge still counts as Done and keeps its undo step; only the message, the
    // restored items and the absent redraw tell it from a successful arc.
    EXPECT_EQ(mnuArcLayout_Click(s, view, dialog), CommandResult::Done);
    EXPECT_EQ(prompter.shown, okOnly(QStringLiteral("上端が画面からはみ出します。")));
    EXPECT_EQ(s.doc.Items, before);
    EXPECT_EQ(host.redraws, 0);
    EXPECT_EQ(s.undo.depth(), 1);
}

TEST_F(DecoFixture, ArcCancelledStillRecordsAStep)
{
    put({ch(1000, 2000), ch(1200, 2000)});
    selectAll();
    const ItemList before = s.doc.Items;
    ScriptedArcDialog dialog;
    // No sweep is set, so the dialog opens and closes without running anything, yet the undo depth
    // goes up to 1.
    EXPECT_EQ(mnuArcLayout_Click(s, view, dialog), CommandResult::Cancelled);
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(s.doc.Items, before);
    EXPECT_EQ(s.undo.depth(), 1);

    // The same dialog now runs a 90° arc. The depth of 2 is the cancelled step plus this one,
    // while the single redraw belongs to this run alone.
    dialog.sweep = arcSweep(2);
    EXPECT_EQ(mnuArcLayout_Click(s, view, dialog), CommandResult::Done);
    EXPECT_EQ(host.redraws, 1);
    EXPECT_EQ(s.undo.depth(), 2);
}

// ---- shadow ----

TEST_F(DecoFixture, ShadowDialogLists)
{
    const QStringList sizes = shadowSizeChoices();
    // Whole numbers from 0 to 100 with both ends included, hence 101.
    ASSERT_EQ(sizes.size(), 101);
    EXPECT_EQ(sizes.first(), QStringLiteral("0"));
    EXPECT_EQ(sizes.last(), QStringLiteral("100"));
    EXPECT_EQ(
        shadowDirectionChoices(),
        QStringList({QStringLiteral("上"), QStringLiteral("右上"), QStringLiteral("右"), QStringLiteral("右下"),
                     QStringLiteral("下"), QStringLiteral("左下"), QStringLiteral("左"), QStringLiteral("左上")}));
    const ShadowChoice opening;
    EXPECT_EQ(opening.size, QStringLiteral("5"));
    // An index into the direction list above, where 3 is 右下, down and to the right.
    EXPECT_EQ(opening.direction, 3);
    EXPECT_EQ(opening.colour, 0x9F9F9F);
}

struct ShadowCase {
    const char* name;
    LayoutItem item;
    // Kept as text, since a size may be typed as well as picked: the cases use 2.5, which is not
    // in the list.
    QString size;
    int direction;
    // The expected shift of the source in layout units; y grows downwards, so 上 has a negative dy.
    int dx, dy;
};

TEST_F(DecoFixture, ShadowMovesTheSourceAndAppendsACopy)
{
    // The size is a percentage of the item's width. Directions go clockwise from 上 in steps of
    // 45°, and a diagonal shifts by the full distance on both axes.
    const QList<ShadowCase> cases = {
        // d = round(10 × 200 / 100) = 20
        {"上", ch(1000, 1000), "10", 0, 0, -20},
        {"右上", ch(1000, 1000), "10", 1, 20, -20},
        {"右", ch(1000, 1000), "10", 2, 20, 0},
        {"右下", ch(1000, 1000), "10", 3, 20, 20},
        {"下", ch(1000, 1000), "10", 4, 0, 20},
        {"左下", ch(1000, 1000), "10", 5, -20, 20},
        {"左", ch(1000, 1000), "10", 6, -20, 0},
        {"左上", ch(1000, 1000), "10", 7, -20, -20},
        // round(2.5 × 100 / 100) = 2 (halves to even); round(3.5) = 4
        {"half down", ch(1000, 1000, 100, 100), "2.5", 2, 2, 0},
        {"half up", ch(1000, 1000, 100, 100), "3.5", 2, 4, 0},
        // size 0: the copy lies exactly over the source
        {"size 0", ch(1000, 1000), "0", 3, 0, 0},
    };
    for (const ShadowCase& c : cases) {
        LayoutItem source = c.item;
        // Three different colours, so that the shadow is seen to replace each one and the copy to
        // keep each one.
        source.color = 0x112233;
        source.editShape().lineColor = 0x445566;
        source.editShape().fillColor = 0x778899;
        put({source});
        selectAll();
        ScriptedShadowDialog dialog;
        dialog.answer = ShadowChoice{c.size, c.direction, 0x00FF00};
        EXPECT_EQ(mnuKageMoji_Click(s, dialog), CommandResult::Done) << c.name;
        ASSERT_EQ(s.doc.ItemCount(), 2) << c.name;
        // The original item becomes the shadow and the copy goes to the end of the list. Later
        // items lie over earlier ones, so the text covers its shadow.
        const LayoutItem& shadow = s.doc.item(1);
        EXPECT_EQ(shadow.x, 1000 + c.dx) << c.name;
        EXPECT_EQ(shadow.y, 1000 + c.dy) << c.name;
        EXPECT_EQ(shadow.color, 0x00FF00) << c.name;
        EXPECT_EQ(shadow.shape().lineColor, 0x00FF00) << c.name;
        EXPECT_EQ(shadow.shape().fillColor, 0x00FF00) << c.name;
        EXPECT_EQ(shadow.selected, 1) << c.name;
        // Derived from the local source rather than the page, whose item has by now been moved and
        // recoloured. The copy is expected to be unselected.
        LayoutItem copy = source;
        copy.selected = 0;
        EXPECT_EQ(s.doc.item(2), copy) << c.name;
        // The selection stays on the shadow, still item 1.
        EXPECT_EQ(s.SelectedItems, QList<int16_t>({1})) << c.name;
    }
}

TEST_F(DecoFixture, ShadowOfTextAndARectangle)
{
    // The character: round(5 × 200 / 100) = 10; the rectangle: round(5 × 400 / 100) = 20.
    put({ch(1000, 1000), figureItem(ItemKind::Rectangle, 2000, 1000, 400, 100)});
    selectAll();
    ScriptedShadowDialog dialog;
    EXPECT_EQ(mnuKageMoji_Click(s, dialog), CommandResult::Done);
    ASSERT_EQ(s.doc.ItemCount(), 4);
    EXPECT_EQ(s.doc.item(1).x, 1010);
    EXPECT_EQ(s.doc.item(1).y, 1010);
    EXPECT_EQ(s.doc.item(2).x, 2020);
    EXPECT_EQ(s.doc.item(2).y, 1020);
    EXPECT_EQ(s.doc.item(2).color, 0x9F9F9F);
    // The copies follow in the order of their sources: the character is item 3 and the rectangle
    // item 4, both at their old places.
    EXPECT_EQ(s.doc.item(3).x, 1000);
    EXPECT_EQ(s.doc.item(4).x, 2000);
    EXPECT_EQ(s.doc.item(4).selected, 0);
    EXPECT_EQ(host.redraws, 1);
    EXPECT_EQ(s.undo.depth(), 1);
    // The backup holds the page as it was before the shadows were added, two items rather than
    // four.
    EXPECT_EQ(s.backup.doc.ItemCount(), 2);
}

TEST_F(DecoFixture, ShadowOfPolygonVertices)
{
    // Every vertex moves by S pane pixels whatever its width: 5 × 10 = 50.
    put({ch(1000, 1000), figureItem(ItemKind::PolygonFirst, 2000, 2000, 37, 12),
         figureItem(ItemKind::PolygonVertex, 2100, 2000, 900, 12),
         figureItem(ItemKind::PolygonLast, 2200, 2000, 0, 0)});
    selectAll();
    ScriptedShadowDialog dialog;
    dialog.answer = ShadowChoice{QStringLiteral("5"), 7, 0};
    EXPECT_EQ(mnuKageMoji_Click(s, dialog), CommandResult::Done);
    ASSERT_EQ(s.doc.ItemCount(), 8);
    EXPECT_EQ(s.doc.item(1).x, 990);
    EXPECT_EQ(s.doc.item(2).x, 1950);
    EXPECT_EQ(s.doc.item(2).y, 1950);
    EXPECT_EQ(s.doc.item(3).x, 2050);
    EXPECT_EQ(s.doc.item(4).x, 2150);
    EXPECT_EQ(s.doc.item(4).y, 1950);
}

TEST_F(DecoFixture, ShadowRefusalsAndCancel)
{
    ScriptedShadowDialog dialog;
    s.doc.Items = {figureItem(ItemKind::Rectangle, 10, 10, 10, 10)};
    selectAll();
    EXPECT_EQ(mnuKageMoji_Click(s, dialog), CommandResult::NothingSelected);
    EXPECT_EQ(prompter.shown, okOnly(QStringLiteral("影を付ける文字列を選択して下さい。")));
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_EQ(host.idleHints, 1);

    put({ch(1000, 1000)});
    selectAll();
    const ItemList before = s.doc.Items;
    // An empty answer stands for the cancelled dialog.
    dialog.answer.reset();
    EXPECT_EQ(mnuKageMoji_Click(s, dialog), CommandResult::Cancelled);
    EXPECT_EQ(s.doc.Items, before);

    // Not a size, or one that would throw the characters past what a box holds.
    for (const char* size : {"大", "2147483648", "-1001", "1e300"}) {
        dialog.answer = ShadowChoice{QString::fromUtf8(size), 3, 0};
        EXPECT_EQ(mnuKageMoji_Click(s, dialog), CommandResult::Refused) << size;
        EXPECT_EQ(s.doc.Items, before);
    }
    // Unlike the arc, a cancelled or refused shadow leaves no undo step.
    EXPECT_EQ(s.undo.depth(), 0);
    EXPECT_EQ(host.redraws, 0);
}

TEST_F(DecoFixture, ShadowStopsWhenTheItemArrayIsFull)
{
    // 32,766 items, the last two selected characters: the first copy is the last item
    // the array takes, the second cannot be appended.
    QList<LayoutItem> items(32764, figureItem(ItemKind::Line, 10, 10, 10, 10));
    items.append(ch(1000, 1000));
    items.append(ch(1200, 1000));
    put(items);
    select({32765, 32766});
    ScriptedShadowDialog dialog;
    EXPECT_EQ(mnuKageMoji_Click(s, dialog), CommandResult::Refused);
    // A plain message rather than a confirm box, so okOnly() does not fit here.
    EXPECT_EQ(
        prompter.shown,
        QList<Shown>(
            {{QStringLiteral("message"), QStringLiteral("文字数が既定値を越えたためエラーが発生しました。"), {}, {}}}));
    ASSERT_EQ(s.doc.ItemCount(), 32767);
    // The first character already has its shadow; the second is untouched.
    EXPECT_EQ(s.doc.item(32765).x, 1010);
    EXPECT_EQ(s.doc.item(32766).x, 1200);
    EXPECT_EQ(s.doc.item(32767).x, 1000);
    // The command gives up partway, before it reaches the redraw or records an undo step, although
    // one shadow is already on the page.
    EXPECT_EQ(host.redraws, 0);
    EXPECT_EQ(s.undo.depth(), 0);
}

TEST_F(DecoFixture, TensyaLayoutSelectsOnlyWhenAsked)
{
    put({ch(0, 0)});
    s.current = ch(10, 10);
    // The call appends s.current both times, and the item's own flag decides whether its index
    // joins the selection: the first becomes item 2 unlisted, the second item 3 and the only one
    // listed.
    s.current.selected = 0;
    EXPECT_TRUE(Tensya_Layout(s));
    s.current.selected = 1;
    EXPECT_TRUE(Tensya_Layout(s));
    EXPECT_EQ(s.doc.ItemCount(), 3);
    EXPECT_EQ(s.SelectedItems, QList<int16_t>({3}));
}

// ---- outline ----

TEST_F(DecoFixture, OutlineTakesTheFigureSettings)
{
    // The rectangle shows that, once some text is selected, the outline is applied to the other
    // selected items too.
    put({ch(1000, 1000), figureItem(ItemKind::Rectangle, 10, 10, 10, 10)});
    selectAll();
    ShapeStyle figure;
    figure.lineWidth = 3;
    figure.lineColor = 0x0000FF;
    figure.fillStyle = 1;
    ScriptedFigureDialog dialog;
    // 0 answers no to the question about changing the line, so the settings go onto the items as
    // they are and the dialog stays closed.
    prompter.confirmAnswers = {0};
    EXPECT_EQ(mnuFukuroMoji_Click(s, figure, dialog), CommandResult::Done);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(s.doc.item(i).outlined, 1);
        EXPECT_EQ(s.doc.item(i).shape(), figure);
    }
    EXPECT_EQ(prompter.shown,
              QList<Shown>({{QStringLiteral("confirm"), QStringLiteral("輪郭線の太さや色を変更しますか。"),
                             QStringLiteral("はい"), QStringLiteral("いいえ")}}));
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_EQ(s.undo.depth(), 1);
    EXPECT_EQ(host.redraws, 1);
}

TEST_F(DecoFixture, OutlineThenChangeTheLine)
{
    put({ch(1000, 1000)});
    selectAll();
    ShapeStyle figure;
    figure.lineWidth = 3;
    ScriptedFigureDialog dialog;
    // 1 answers yes, which opens the dialog.
    prompter.confirmAnswers = {1};
    mnuFukuroMoji_Click(s, figure, dialog);
    EXPECT_EQ(dialog.shown, 1);
    // The width chosen in the dialog reaches both the item and the caller's figure settings, so
    // the item cannot keep the 3 it would get without the question.
    EXPECT_EQ(s.doc.item(1).shape().lineWidth, 7);
    EXPECT_EQ(figure.lineWidth, 7);
}

TEST_F(DecoFixture, OutlineWithoutText)
{
    ScriptedFigureDialog dialog;
    ShapeStyle figure;
    EXPECT_EQ(mnuFukuroMoji_Click(s, figure, dialog), CommandResult::NothingSelected);
    // Only the refusal is logged, so the question about the line was never asked.
    EXPECT_EQ(prompter.shown, okOnly(QStringLiteral("輪郭文字（袋文字）にする文字を選択して下さい。")));
    EXPECT_EQ(s.undo.depth(), 0);
}

// ---- white-out ----

TEST_F(DecoFixture, WhiteOutBoxBehindWhiteCopies)
{
    // The first selected character gives the box its colour, so it gets one that can be told apart
    // from white.
    LayoutItem a = ch(1000, 1000);
    a.color = 0x0000FF;
    a.rotation = 15;
    LayoutItem b = ch(1200, 1100);
    b.rotation = 15;
    // The unselected circle must survive in first place, with the box after it and ahead of the
    // white characters it lies behind. Four items in all means the two characters are not left on
    // the page twice.
    put({figureItem(ItemKind::Circle, 10, 10, 10, 10), a, b});
    select({2, 3});
    ShapeStyle figure;
    figure.lineWidth = 3;
    EXPECT_EQ(mnuKazariwaku_Click(s, figure), CommandResult::Done);
    ASSERT_EQ(s.doc.ItemCount(), 4);
    EXPECT_TRUE(s.doc.item(1).is(ItemKind::Circle));
    const LayoutItem& box = s.doc.item(2);
    EXPECT_TRUE(box.is(ItemKind::Rectangle));
    // x0 1000, y0 1000, x1 1400, y1 1300, m 3
    EXPECT_EQ(box.x, 1000 - 3 - 50);
    EXPECT_EQ(box.y, 1000 - 3 - 50);
    // The bounds are 1400 − 1000 = 400 wide. Each side adds m, which equals the figure's line
    // width, and a fixed 50, so the width is 506 and the left edge 947.
    EXPECT_EQ(box.w, 400 + 6 + 100);
    EXPECT_EQ(box.h, 300 + 6 + 100);
    // Both characters are turned by 15°, but a box around several items stays upright; they keep
    // their own angle inside it.
    EXPECT_EQ(box.rotation, 0);
    EXPECT_EQ(box.color, 0x0000FF);
    // The figure's line width of 3 only widens the margin; the box itself is given 0.
    EXPECT_EQ(box.shape().lineWidth, 0);
    EXPECT_EQ(box.shape().lineStyle, 0);
    EXPECT_EQ(box.shape().drawMode, 100);
    EXPECT_EQ(box.shape().fillStyle, 0);
    EXPECT_EQ(box.shape().fillColor, 0);
    EXPECT_EQ(box.ownerTable, -1);
    EXPECT_EQ(s.doc.item(3).x, 1000);
    EXPECT_EQ(s.doc.item(3).color, 0xFFFFFF);
    EXPECT_EQ(s.doc.item(3).rotation, 15);
    EXPECT_EQ(s.doc.item(4).x, 1200);
    EXPECT_EQ(s.doc.item(4).color, 0xFFFFFF);
    // The selection has to be empty in both places, the index list and each item's flag.
    EXPECT_TRUE(s.SelectedItems.isEmpty());
    for (const LayoutItem& it : s.doc.Items)
        EXPECT_EQ(it.selected, 0);
    EXPECT_EQ(s.undo.depth(), 1);
    EXPECT_EQ(host.redraws, 1);
    EXPECT_EQ(host.idleHints, 1);
    EXPECT_EQ(whiteOutHint(), QStringLiteral("背景のカラーなどを変更できます。\r\n"
                                             "枠の角をクリックして選択し、「図形詳細設定」ボタンを押して下さい"));
}

TEST_F(DecoFixture, WhiteOutOfOneRotatedCharacterAndATintedPicture)
{
    LayoutItem a = ch(1000, 1000);
    a.rotation = 20;
    put({a});
    selectAll();
    ShapeStyle figure;
    mnuKazariwaku_Click(s, figure);
    // A box around a single character takes over its angle. With m at 0 the margin is just the 50:
    // x is 1000 − 50 and the width 200 + 100.
    EXPECT_EQ(s.doc.item(1).rotation, 20);
    EXPECT_EQ(s.doc.item(1).x, 950);
    EXPECT_EQ(s.doc.item(1).w, 300);

    LayoutItem pic = figureItem(ItemKind::Picture, 2000, 2000, 100, 100);
    pic.tinted = 1;
    pic.color = 0x00FF00;
    pic.editShape().fillColor = 0x123456;
    put({ch(1000, 1000), pic});
    selectAll();
    mnuKazariwaku_Click(s, figure);
    ASSERT_EQ(s.doc.ItemCount(), 3);
    EXPECT_EQ(s.doc.item(1).rotation, 0);
    EXPECT_EQ(s.doc.item(3).color, 0xFFFFFF);
    // The tinted picture turns white like the text, and its former colour moves into the fill
    // colour, replacing the 0x123456 set above.
    EXPECT_EQ(s.doc.item(3).shape().fillColor, 0x00FF00);
}

TEST_F(DecoFixture, WhiteOutWithoutText)
{
    EXPECT_EQ(mnuKazariwaku_Click(s, ShapeStyle{}), CommandResult::NothingSelected);
    EXPECT_EQ(prompter.shown, okOnly(QStringLiteral("白抜きにする文字列を選択して下さい。")));
}

// ---- rotation ----

TEST_F(DecoFixture, RotationAngleText)
{
    struct Case {
        QString text;
        double value;
    };
    // Leading blanks are skipped and reading stops at the first character that is not part of the
    // number, so 12度 gives 12; text with no number at the front gives 0.
    const QList<Case> cases = {{"30", 30}, {"180", 180}, {"12度", 12}, {"abc", 0}, {"", 0}, {" 7.5", 7.5}, {"-4", -4}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text.toStdString();
    const QStringList angles = rotationAngleChoices();
    ASSERT_EQ(angles.size(), 181);
    EXPECT_EQ(angles.last(), QStringLiteral("180"));
    EXPECT_EQ(kRotationDefaultAngle, 30);
}

TEST_F(DecoFixture, RotationReplacesTheAngle)
{
    put({ch(1000, 1000), figureItem(ItemKind::Rectangle, 10, 10, 10, 10)});
    selectAll();
    // This step only checks that text is selected; the items are turned by cmdKaitenOk_Click
    // below.
    EXPECT_EQ(mnuKaiten_Click(s), CommandResult::Done);
    struct Case {
        QString angle;
        bool clockwise;
        int rotation;
    };
    // Clockwise angles are stored as negative. Halves round to even, so 7.5 becomes 8 and 6.5
    // becomes 6, and text without a number turns the items back to 0.
    const QList<Case> cases = {
        {"45", true, -45}, {"30", false, 30}, {"7.5", false, 8}, {"6.5", true, -6}, {"x", true, 0},
    };
    for (const Case& c : cases) {
        // Each angle replaces the last instead of adding to it: after −45, the second case ends at
        // 30 and not at −15.
        EXPECT_TRUE(cmdKaitenOk_Click(s, c.angle, c.clockwise));
        EXPECT_EQ(s.doc.item(1).rotation, c.rotation) << c.angle.toStdString();
        EXPECT_EQ(s.doc.item(2).rotation, c.rotation) << c.angle.toStdString();
    }
    // An angle this large is turned down, and the items keep the 0 left by the last case.
    EXPECT_FALSE(cmdKaitenOk_Click(s, QStringLiteral("40000"), false));
    EXPECT_EQ(s.doc.item(1).rotation, 0);
    EXPECT_EQ(s.undo.depth(), 0);
    // One redraw for each of the five accepted angles, none for the opening command or the refused
    // angle.
    EXPECT_EQ(host.redraws, 5);
}

TEST_F(DecoFixture, RotationWithoutText)
{
    EXPECT_EQ(mnuKaiten_Click(s), CommandResult::NothingSelected);
    EXPECT_EQ(prompter.shown, okOnly(QStringLiteral("回転する文字を選択して下さい。")));
    EXPECT_EQ(host.idleHints, 1);
}

TEST_F(DecoFixture, ArcsAndShadowsTakeEachCharacterBeyondTheCodePageWhole)
{
    for (const BeyondName& n : beyondCodePageNames()) {
        SCOPED_TRACE(n.name.toStdString());
        QList<LayoutItem> items;
        // Splits by whole character, not by QChar: a character beyond the basic plane takes two
        // QChars and must still land in a single item.
        const QStringList characters = chars::split(n.name);
        for (int k = 0; k < characters.size(); ++k) {
            LayoutItem it = ch(1000 + 200 * k, 2000);
            it.text = characters[k];
            items.append(it);
        }
        put(items);
        selectAll();
        ASSERT_TRUE(ArcMoji(s, view, 3.14159265 / 2));
        ASSERT_EQ(s.doc.Items.size(), characters.size());
        for (int k = 0; k < characters.size(); ++k)
            EXPECT_EQ(s.doc.Items[k].text, characters[k]);
        // A shadow copies every character once, each as written.
        ScriptedShadowDialog shadow;
        EXPECT_EQ(mnuKageMoji_Click(s, shadow), CommandResult::Done);
        QStringList texts;
        for (const LayoutItem& it : s.doc.Items)
            texts.append(it.text);
        // The moved sources come first and the appended copies follow in the same order, so the
        // name reads through twice.
        EXPECT_EQ(texts, characters + characters);
    }
}
