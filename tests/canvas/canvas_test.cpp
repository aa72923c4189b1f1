// Pane geometry, the grid, item output set-up, the repaint and the panel choice.
#include "canvas/edit_hints.h"
#include "canvas/grid_painter.h"
#include "canvas/item_renderer.h"
#include "canvas/page_export.h"
#include "canvas/page_renderer.h"
#include "canvas/pane_geometry.h"
#include "document/document_session.h"
#include "document/sample_documents.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Checks the pane's arithmetic by its returned values and its drawing by sampled pixels. The two
// helpers below build a view and an item by hand, with item positions and sizes in tenths of a
// pane pixel, so x = 1000 is pixel 100 at normal size. The repaint tests share a fixture whose one
// session lives through a whole test: its items, selection and view are changed between repaints,
// so the order of the steps matters. The last tests cover the panel hints and the pictures written
// to disk.
ViewState paneView(int w, int h)
{
    ViewState v;
    v.PaneWidthPx = int16_t(w);
    v.PaneHeightPx = int16_t(h);
    return v;
}

// Fill style 1 means no brush, so a case that wants a filled figure must set the style itself. An
// ownerTable of -1 keeps the item out of any table.
LayoutItem figure(ItemKind kind, int x, int y, int w, int h)
{
    LayoutItem it;
    it.kind = int16_t(kind);
    it.x = x;
    it.y = y;
    it.w = w;
    it.h = h;
    it.ownerTable = -1;
    it.editShape().lineWidth = 5;
    it.editShape().fillStyle = 1;
    return it;
}

} // namespace

TEST(PaneGeometry, HeightFollowsTheWindowAndWidthThePaper)
{
    const auto g = computePaneGeometry({700, 300, 20, 5000, 210, 297});
    ASSERT_TRUE(g);
    EXPECT_EQ(g->availHeight, 670);
    EXPECT_EQ(g->height, 670);
    EXPECT_EQ(g->width, 474); // 670 / 297 × 210 = 473.7
    // The scale comes from the rounded width, 210 / 474 = 0.4430, not from the height, 297 / 670 =
    // 0.4433.
    EXPECT_FLOAT_EQ(g->mmPerPixel, 210.0f / 474);
}

TEST(PaneGeometry, AWidePageIsClippedToTheScreenKeepingItsShape)
{
    // The room across is 1100 − 300 = 800 pixels. Once the width is cut to that, the height is
    // worked out again from it, or the page would look stretched.
    const auto g = computePaneGeometry({700, 300, 20, 1100, 1456, 1030});
    ASSERT_TRUE(g);
    EXPECT_EQ(g->width, 800); // 670 / 1030 × 1456 = 947 would pass the screen
    EXPECT_EQ(g->height, 566); // 800 / 1456 × 1030 = 565.9
    // A paper width of zero has no usable proportions, so no geometry comes back and the caller
    // must test for it.
    EXPECT_FALSE(computePaneGeometry({700, 300, 20, 1300, 0, 1030}));
}

TEST(PaneGeometry, HeadlessPaneUsesTheStoredHeight)
{
    // The width follows from the height: 500 / 297 × 210 = 353.5, rounded to 354. A stored height
    // of 0 falls back to 640, and 640 / 210 × 297 = 905.1.
    EXPECT_EQ(headlessPaneSize(500, 210, 297), QSize(354, 500));
    EXPECT_EQ(headlessPaneSize(0, 297, 210), QSize(905, 640));
}

TEST(Grid, NormalViewLinesAndMajorEveryFifth)
{
    GridSettings g;
    g.gridShown = 1;
    g.gridSpacing = 10;
    const QList<GridLine> lines = gridLines(paneView(300, 100), g);
    QList<int> vertical, major;
    for (const GridLine& l : lines)
        if (!l.horizontal) {
            vertical << l.position;
            if (l.major)
                major << l.position;
        }
    // Lines run from 10 to 290 in steps of 10, which makes 29; the pane's own edges at 0 and 300
    // get none. That is also why the major lines stop at 250.
    EXPECT_EQ(vertical.size(), 29);
    EXPECT_EQ(vertical.first(), 10);
    EXPECT_EQ(vertical.last(), 290);
    EXPECT_EQ(major, (QList<int>{50, 100, 150, 200, 250}));
    g.gridShown = 0;
    EXPECT_TRUE(gridLines(paneView(300, 100), g).isEmpty());
}

TEST(Grid, MagnifiedLinesStayOnThePage)
{
    GridSettings g;
    g.gridShown = 1;
    g.gridSpacing = 10;
    ViewState v = paneView(300, 100);
    v.ZoomActive = 1;
    v.ViewScale = 2;
    // An origin between two lines shows that major lines are counted from the page's edge and not
    // from the first visible line; otherwise they would shift as the view is moved. Neighbouring
    // lines are 2 × 10 = 20 pixels apart here.
    v.ViewOrigin = QPoint(35, 0);
    QList<GridLine> vertical;
    for (const GridLine& l : gridLines(v, g))
        if (!l.horizontal)
            vertical << l;
    ASSERT_FALSE(vertical.isEmpty());
    EXPECT_EQ(vertical[0].position, 10); // 2 × (40 − 35); the page's fourth line
    EXPECT_FALSE(vertical[0].major);
    EXPECT_EQ(vertical[1].position, 30);
    EXPECT_TRUE(vertical[1].major); // the page's fifth line at x = 50
}

TEST(ItemOutput, PenAndFrameSetUp)
{
    struct Case {
        const char* what;
        int lineWidth;
        int16_t lineStyle;
        int16_t fillStyle;
        int16_t selected;
        bool screen;
        int penWidth;
        QColor colour;
    };
    // At normal size a stored line width of 50 gives a pen of 10. A dotted style and an on-screen
    // selection each replace that width, while a printed selection keeps it and changes only the
    // colour. A filled figure without a line still gets a one-pixel pen, in its fill colour.
    const Case cases[] = {
        {"plain", 50, 0, 1, 0, true, 10, QColor(0, 0, 255)},
        {"dotted forces 1", 50, 2, 1, 0, true, 1, QColor(0, 0, 255)},
        {"selected on screen", 50, 0, 1, 1, true, 2, QColor(255, 0, 0)},
        {"selected printed", 50, 0, 1, 1, false, 10, QColor(255, 0, 0)},
        {"filled, no line", 0, 0, 0, 0, true, 1, QColor(0, 255, 0)},
        {"no fill, no line", 0, 0, 1, 0, true, 0, QColor(0, 0, 255)},
    };
    for (const Case& c : cases) {
        LayoutItem it = figure(ItemKind::Rectangle, 1005, 2000, 3000, -400);
        it.editShape().lineWidth = c.lineWidth;
        it.editShape().lineStyle = c.lineStyle;
        it.editShape().fillStyle = c.fillStyle;
        it.editShape().lineColor = 0xFF0000; // blue
        it.editShape().fillColor = 0x00FF00; // green
        it.selected = c.selected;
        ViewState v;
        // Stored colours hold red in the lowest byte, so 0x0000FF is red here and 0xFF0000 above
        // is blue.
        v.SelectionColour = 0x0000FF;
        OutputState out;
        // An OutputState left at its defaults draws to the screen, so only the printed case sets a
        // target.
        if (!c.screen)
            out.target = OutputTarget::Device;
        const ItemDeviceSetup d = setUpItemDevice(it, v, out);
        EXPECT_EQ(d.pen.width(), c.penWidth) << c.what;
        EXPECT_EQ(d.pen.color(), c.fillStyle == 0 && c.lineWidth == 0
                                     ? QColor(0, 255, 0)
                                     : (c.selected ? QColor(255, 0, 0) : QColor(0, 0, 255)))
            << c.what;
        EXPECT_EQ(d.X0, 100) << c.what; // 100.5 rounds to even
        EXPECT_EQ(d.Y0, 200);
        EXPECT_EQ(d.Wd, 300);
        // A negative size keeps its sign, −400 becoming −40, so a figure drawn from bottom to top
        // stays that way round.
        EXPECT_EQ(d.Hd, -40);
    }
}

TEST(ItemOutput, MagnifiedFrameAndMirroredDeviceFrame)
{
    LayoutItem it = figure(ItemKind::Rectangle, 1000, 500, 200, 100);
    it.editShape().crop = {1, 2, 3, 4};
    ViewState v;
    v.ViewScale = 3;
    v.ViewOrigin = QPoint(40, 10);
    const ItemDeviceSetup d = setUpItemDevice(it, v, OutputState());
    // The origin is taken off before magnifying: (100 − 40) × 3 = 180 and (50 − 10) × 3 = 120. The
    // sizes are only multiplied, 20 × 3 = 60 and 10 × 3 = 30.
    EXPECT_EQ(QRect(d.X0, d.Y0, d.Wd, d.Hd), QRect(180, 120, 60, 30));
    // The set-up writes the magnified crop back into the item it is given. Pass it a copy where
    // the stored crop must stay as it was.
    EXPECT_EQ(it.shape().crop, (std::array<int16_t, 4>{3, 6, 9, 12}));

    LayoutItem m = figure(ItemKind::Rectangle, 1000, 500, 200, 100);
    OutputState out;
    out.target = OutputTarget::Device;
    out.mirror = true;
    out.deviceWidth = 2000;
    out.deviceHeight = 3000;
    out.printScale = 50;
    const ItemDeviceSetup dm = setUpItemDevice(m, ViewState(), out);
    // Mirroring measures back from the far side: 2000 × 50 % − 100 = 900 and 3000 × 50 % − 50 =
    // 1450. The negative sizes make the frame run left and up from that corner.
    EXPECT_EQ(QRect(dm.X0, dm.Y0, dm.Wd, dm.Hd), QRect(900, 1450, -20, -10));
}

TEST(ItemOutput, BrushesFollowTheFillStyles)
{
    // Style 0 is solid and 1 is empty, so a fill style of zero does paint. The hatches checked
    // here keep the spacing of Qt's own enum: 2, 5 and 7 stand for its values 9, 12 and 14.
    EXPECT_EQ(brushForStyle(0, Qt::red).style(), Qt::SolidPattern);
    EXPECT_EQ(brushForStyle(1, Qt::red).style(), Qt::NoBrush);
    EXPECT_EQ(brushForStyle(2, Qt::red).style(), Qt::HorPattern);
    EXPECT_EQ(brushForStyle(5, Qt::red).style(), Qt::BDiagPattern);
    EXPECT_EQ(brushForStyle(7, Qt::red).style(), Qt::DiagCrossPattern);
}

namespace {

struct RepaintFixture : ::testing::Test {
    FakePrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    // The session is built from the three members above, so it must stay declared after them.
    DocumentSession s{prompter, pane, host};
    ViewState view = paneView(200, 100);
    GridSettings grid;

    QImage repaint()
    {
        QImage img(200, 100, QImage::Format_RGB32);
        // Black marks what a repaint leaves alone, since neither the paper nor a frame placeholder
        // is black.
        img.fill(Qt::black);
        QPainter p(&img);
        Show_Layout(p, s, view, grid, &prompter);
        return img;
    }
};

} // namespace

TEST_F(RepaintFixture, FramePlaceholderIsDrawnAndBreakMarkersAreNot)
{
    s.doc.PaperColour = 0xFFFFFF;
    // The frame covers pixels 10 to 60 both ways, so (30, 30) lies inside it and (150, 80) on bare
    // paper.
    LayoutItem frame = figure(ItemKind::TextFrame, 100, 100, 500, 500);
    frame.frameNo = 1;
    s.doc.Items = {frame};
    QImage img = repaint();
    EXPECT_EQ(img.pixelColor(30, 30), QColor(255, 255, 239)); // inside the frame
    EXPECT_EQ(img.pixelColor(150, 80), QColor(255, 255, 255)); // paper

    s.doc.Items[0].text = QStringLiteral("^");
    img = repaint();
    EXPECT_EQ(img.pixelColor(30, 30), QColor(255, 255, 255));
}

TEST_F(RepaintFixture, SuppressedRepaintDrawsGridOnlyOrNothing)
{
    grid.gridShown = 1;
    grid.gridSpacing = 10;
    grid.gridColor = 0x000000;
    s.doc.Items = {figure(ItemKind::TextFrame, 100, 100, 500, 500)};
    // In this mode the paper is left out as well as the items, which is why a point between grid
    // lines keeps the black it started with.
    view.DrawSuppress = DrawGridOnly;
    QImage img = repaint();
    EXPECT_EQ(img.pixelColor(10, 5), QColor(0, 0, 0)); // a grid line
    EXPECT_EQ(img.pixelColor(31, 31), QColor(0, 0, 0)); // untouched (was black)
    // The grid is still on for this repaint. The sampled point (31, 31) lies between the lines at
    // 30 and 40, so it shows the frame and not a line.
    view.DrawSuppress = DrawAll;
    img = repaint();
    EXPECT_EQ(img.pixelColor(31, 31), QColor(255, 255, 239));
}

TEST_F(RepaintFixture, ReliefItemsAreMarkedOnlyInTheNormalView)
{
    s.doc.PaperColour = 0xFFFFFF;
    LayoutItem relief = figure(ItemKind::Line, 0, 0, 1000, 1000);
    relief.reliefId = 10000001;
    relief.editShape().lineWidth = 0;
    s.doc.Items = {relief};
    QImage img = repaint();
    int red = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            red += img.pixelColor(x, y) == QColor(255, 0, 0);
    // A one-pixel diagonal over this 100 × 100 area would give only about 100 red pixels, so
    // passing 200 needs a mark beyond the line itself.
    EXPECT_GT(red, 200);
}

TEST_F(RepaintFixture, PanelFollowsTheSelection)
{
    struct Case {
        const char* what;
        QList<LayoutItem> items;
        QList<int16_t> selected;
        std::optional<EditPanel> panel;
        QString message;
    };
    LayoutItem pic = figure(ItemKind::Picture, 0, 0, 10, 10);
    pic.editShape().scale = {80, 60};
    LayoutItem table = tableItem(2);
    LayoutItem cell = charItem(QStringLiteral("表"), 0, 0);
    // The owner matches the number given to tableItem, which lets the cell be selected together
    // with its table. The plain character has no such link and counts as a stranger.
    cell.ownerTable = 2;
    const LayoutItem ch = charItem(QStringLiteral("字"), 0, 0);
    const LayoutItem rect = figure(ItemKind::Rectangle, 0, 0, 100, 100);
    // Selections are item numbers counted from 1. Pictures and tables must stand alone, a table's
    // own cells aside; a single figure decides the panel even with text beside it, but two figures
    // fall back to the text panel.
    const Case cases[] = {
        {"nothing", {ch}, {}, EditPanel::None, {}},
        {"text", {ch, ch}, {1, 2}, EditPanel::Text, {}},
        {"picture alone", {pic}, {1}, EditPanel::Picture, {}},
        {"picture with text", {pic, ch}, {1, 2}, EditPanel::None, QStringLiteral("画像は単独で選択して下さい。")},
        {"table with its cells", {table, cell}, {1, 2}, EditPanel::Table, {}},
        {"table with a stranger", {table, ch}, {1, 2}, EditPanel::None, QStringLiteral("表は単独で選択して下さい。")},
        {"one figure", {rect, ch}, {1, 2}, EditPanel::Figure, {}},
        {"two figures", {rect, rect}, {1, 2}, EditPanel::Text, {}},
    };
    for (const Case& c : cases) {
        s.doc.Items = c.items;
        s.SelectedItems = c.selected;
        // Without this, a case that expects no message would see the one left by the case before
        // it.
        prompter.shown.clear();
        QImage img(200, 100, QImage::Format_RGB32);
        QPainter p(&img);
        const RepaintResult r = Show_Layout(p, s, view, grid, &prompter);
        EXPECT_EQ(r.panel.panel, c.panel) << c.what;
        EXPECT_EQ(prompter.lastMessage(), c.message) << c.what;
        if (c.panel == EditPanel::Picture) {
            EXPECT_EQ(r.panel.hint,
                      QStringLiteral("画像の編集ができます。\n現在の切り抜き枠サイズ； 横80％　縦60％\n"
                                     "切り抜き枠サイズが100% "
                                     "の時は,切り抜き枠の移動はできませんので枠サイズを縮小してから実行します。"));
        }
    }
}

// After Ctrl+A over a table and anything else, each arrow step repaints the
// same selection: it is told once, and again only for a new selection.
TEST_F(RepaintFixture, ASelectionThatCannotBeEditedIsToldOnce)
{
    const LayoutItem ch = charItem(QStringLiteral("字"), 0, 0);
    s.doc.Items = {tableItem(2), ch, ch};
    QImage img(200, 100, QImage::Format_RGB32);
    QPainter p(&img);
    // Only the prompter's record is cleared between calls. What has already been told is
    // remembered from one call to the next, so the checks below depend on their order.
    const auto repaints = [&](QList<int16_t> selected, int times) {
        s.SelectedItems = selected;
        prompter.shown.clear();
        for (int k = 0; k < times; ++k)
            Show_Layout(p, s, view, grid, &prompter);
        return prompter.shown.size();
    };
    EXPECT_EQ(repaints({1, 2, 3}, 5), 1);
    EXPECT_EQ(repaints({1, 2, 3}, 3), 0);
    EXPECT_EQ(repaints({1, 2}, 3), 1);
    // A lone character can be edited, so nothing is told. It also ends the earlier refusal, and
    // selecting {1, 2} again is told afresh.
    EXPECT_EQ(repaints({2}, 2), 0);
    EXPECT_EQ(repaints({1, 2}, 2), 1);
}

TEST(EditHints, TextPanelShowsTheSizeInPixelsOrPoints)
{
    LayoutDocument d;
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    LayoutItem it = charItem(QStringLiteral("字"), 0, 0);
    it.w = 455;
    // The flag chooses the unit: false gives pane pixels, true gives points. For points, the 600
    // is the pane height that the 297 mm page fills.
    EXPECT_EQ(textPanelHint(it, false, d, 600),
              QStringLiteral("・文章の編集ができます。\n　　文字サイズ；46")); // 45.5 → 46
    // 455 × 297 × 72 / (600 × 25.4 × 10) = 63.9
    EXPECT_EQ(textPanelHint(it, true, d, 600), QStringLiteral("・文章の編集ができます。\n　　文字サイズ；64pt"));
    // 0.4 of a pixel rounds to 0, and a size of 0 drops the size line from the hint.
    it.w = 4;
    EXPECT_EQ(textPanelHint(it, false, d, 600), QStringLiteral("・文章の編集ができます。"));
    // 13.46 pt shows as "13.5" first and then rounds to 14.
    it.w = 96; // 96 × 297 × 72 / (600 × 254) = 13.47
    // Rounding 13.47 once would give 13, so both roundings are needed for the 14 expected here.
    EXPECT_EQ(textPanelSize(it, true, d, 600), 14);
}

TEST(PageImage, TrueSizeAtTheGivenResolution)
{
    LayoutDocument d;
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    // This is the pane height the item positions refer to. One pane pixel becomes 1169 / 600 =
    // 1.95 image pixels, so the frame reaches about (390, 584): the first sampled point falls
    // inside it and the second outside.
    d.LayoutAreaHeight = 600;
    LayoutItem frame = figure(ItemKind::TextFrame, 0, 0, 2000, 3000); // the top-left 200 × 300 pane pixels
    d.Items = {frame};
    const QImage img = renderPageImage(d, 100);
    EXPECT_EQ(img.size(), QSize(827, 1169)); // 210 mm and 297 mm at 100 dpi
    EXPECT_EQ(img.pixelColor(100, 100), QColor(255, 255, 239));
    EXPECT_EQ(img.pixelColor(700, 1000), QColor(255, 255, 255));
}

TEST(PageImage, ThumbnailKeepsTheLongerSide)
{
    QTemporaryDir tmp;
    LayoutDocument d;
    const QString path = tmp.filePath(QStringLiteral("doc.zedb"));
    ASSERT_TRUE(writeThumbnailFile(d, QSize(424, 600), path, 160));
    QImageReader r(path);
    // The file's ending does not name a picture format, so the reader has to find the bitmap from
    // its contents.
    EXPECT_EQ(r.format(), QByteArray("bmp"));
    // The longer side becomes 160 and the other follows: 424 × 160 / 600 = 113.1. In the wide case
    // below, 600 × 320 / 848 = 226.4.
    EXPECT_EQ(r.size(), QSize(113, 160));
    ASSERT_TRUE(writeThumbnailFile(d, QSize(848, 600), path, 320));
    EXPECT_EQ(QImageReader(path).size(), QSize(320, 226));
}

TEST_F(RepaintFixture, PageExportWritesABitmapWithoutGrid)
{
    QTemporaryDir tmp;
    // The folder does not exist yet, so the export has to create it.
    const QString folder = tmp.filePath(QStringLiteral("文書出力"));
    s.grid.gridShown = 1;
    // Starting at -1 tells a grab that never ran from one that ran with the grid hidden.
    int16_t gridDuringGrab = -1;
    auto grab = [&] {
        gridDuringGrab = s.grid.gridShown;
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::white);
        return img;
    };
    prompter.inputAnswers = {QStringLiteral("  看板 ")};
    const auto path = exportPageBitmap(s, folder, grab);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, folder + QStringLiteral("/看板.bmp"));
    EXPECT_EQ(QImageReader(*path).size(), QSize(20, 10));
    // The grid is switched off in the session only while the picture is taken, and the user's
    // setting is put back afterwards.
    EXPECT_EQ(gridDuringGrab, 0);
    EXPECT_EQ(s.grid.gridShown, 1);
    EXPECT_EQ(prompter.shown.first().message, QStringLiteral("レイアウト欄に作成した文書をファイルに出力します。"));
    EXPECT_EQ(prompter.shown.last(),
              (Shown{"confirm", QStringLiteral("作成した文書を 「看板.bmp」ファイル に出力しました。"),
                     QStringLiteral("ＯＫ"), QString()}));

    // A blank name, no answer at all and a name that leads out of the folder are refused alike,
    // with the same message and no path.
    for (const std::optional<QString>& bad : {std::optional<QString>(QStringLiteral("  ")), std::optional<QString>(),
                                              std::optional<QString>(QStringLiteral("../外"))}) {
        prompter.shown.clear();
        prompter.inputAnswers = {bad};
        EXPECT_FALSE(exportPageBitmap(s, folder, grab));
        EXPECT_EQ(prompter.lastMessage(), QStringLiteral("ファイル名が無効です。"));
    }
    prompter.confirmAnswers = {0};
    EXPECT_FALSE(exportPageBitmap(s, folder, grab));
}
