// The print job: items onto the device at the true paper size, the print scale,
// guide-only items, the half turn and mirror printing, relief images in place,
// stopping, and where the finished page goes.
#include "document/sample_documents.h"
#include "document/document_session.h"
#include "print/fake_printer_system.h"
#include "print/print_job.h"
#include "print/print_texts.h"
#include "print/relief_printing.h"
#include "support/case_names.h"
#include "support/fake_prompter.h"
#include "support/full_disk.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ramidoku;
using ramidoku::testing::a4Queue;
using ramidoku::testing::FakePrinterSystem;
using ramidoku::testing::FakePrompter;

namespace {

// A black filled rectangle at pane pixels (x, y), w × h.
LayoutItem block(int x, int y, int w, int h)
{
    // Items store tenths of a pane pixel, hence the factor 10. With kPane at one pixel to the
    // millimetre, block(10, 20, 30, 40) covers 10 to 40 mm across and 20 to 60 mm down.
    LayoutItem it = ramidoku::testing::figureItem(ItemKind::Rectangle, x * 10, y * 10, w * 10, h * 10);
    it.editShape().fillStyle = 0;
    it.editShape().fillColor = 0;
    it.editShape().lineColor = 0;
    it.editShape().lineWidth = 0;
    return it;
}

// The character gets a square box of the given size, in the same tenths of a pane pixel as
// block().
LayoutItem character(const QString& c, int x, int y, int size)
{
    LayoutItem it;
    it.kind = int16_t(ItemKind::Char);
    it.text = c;
    it.fontName = QStringLiteral("ＭＳ 明朝");
    it.x = x * 10;
    it.y = y * 10;
    it.w = size * 10;
    it.h = size * 10;
    it.ownerTable = -1;
    return it;
}

LayoutDocument a4Doc(QList<LayoutItem> items)
{
    LayoutDocument d;
    d.PaperIndex = 10;
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    d.PaperColour = 0xFFFFFF;
    d.LayoutAreaHeight = 297;
    // The list counts from 0, but the document's item() and the relief hook number the items from
    // 1, so the first one here is item 1 in the tests.
    d.Items = std::move(items);
    return d;
}

// The pane the items were made on: one pixel to the millimetre.
const QSize kPane(210, 297);

// The dark pixels' bounding box and their centre.
struct Ink {
    QRect box;
    QPointF centre;
    int count = 0;
};

// Counts a pixel as ink when its grey value is below 128. A null rectangle means the whole
// picture; any other is cut to the picture's edges, so a search window may reach beyond them.
Ink inkOf(const QImage& img, const QRect& within = QRect())
{
    Ink ink;
    const QRect area = within.isNull() ? img.rect() : within & img.rect();
    double sx = 0, sy = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                // The first dark pixel starts the box and later ones widen it. A box that is still
                // null afterwards means no ink was found.
                ink.box = ink.box.isNull() ? QRect(x, y, 1, 1) : ink.box.united(QRect(x, y, 1, 1));
                sx += x;
                sy += y;
                ++ink.count;
            }
    // Without ink the division would be by zero, so the centre stays at (0, 0).
    if (ink.count)
        ink.centre = QPointF(sx / ink.count, sy / ink.count);
    return ink;
}

// Keeps the mapping beside the picture, so a test can check the calculated page size as well as
// the pixels.
struct Printed {
    QImage image;
    DeviceMapping mapping;
    ItemsPrinted items;
};

// The page printed at 96 dots per inch onto a picture large enough for the scale.
Printed printOnPicture(const LayoutDocument& doc, const PrinterSetup& setup, ReliefPrintHook* relief = nullptr,
                       const std::function<bool()>& aborted = {})
{
    Printed r;
    r.mapping = deviceMappingFor(doc.PaperWidthMm, doc.PaperHeightMm, kPane, setup, 96, 96);
    // The picture grows for enlargements but does not shrink below full page size for reductions.
    // At zoom 200 a 794 pixel wide page gets 794 × 2 + 2 = 1590 pixels, the last two being room
    // for rounding.
    const double f = std::max<int>(setup.zoom, 100) / 100.0;
    r.image = QImage(int(r.mapping.Wp * f) + 2, int(r.mapping.Hp * f) + 2, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and inkOf would count stray dark ones as print.
    r.image.fill(Qt::white);
    QPainter p(&r.image);
    r.items = drawPrintItems(p, doc, r.mapping, relief, aborted);
    return r;
}

// Compares the four edges one by one, so a box of the right size in the wrong place fails too. The
// tolerance absorbs rounding to whole pixels.
bool near(const QRect& a, const QRect& b, int tolerance = 2)
{
    return std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance
           && std::abs(a.right() - b.right()) <= tolerance && std::abs(a.bottom() - b.bottom()) <= tolerance;
}

// Reads the first page size written in the PDF, in points. Latin-1 turns each byte into one
// character, so binary parts of the file do not disturb the search. Without a match the result is
// an invalid size of -1 by -1, which the size checks reject.
QSizeF mediaBoxOf(const QByteArray& pdf)
{
    static const QRegularExpression re(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// A point is 1/72 inch and an inch is 25.4 mm, so 595 points give about 209.9 mm.
QSizeF mmOf(const QSizeF& points) { return points * 25.4 / 72.0; }

} // namespace

TEST(DeviceMapping, TruePaperSizeAndScale)
{
    PrinterSetup setup;
    const DeviceMapping m = deviceMappingFor(210, 297, QSize(453, 640), setup, 600, 600);
    // 210 mm × 56.7 twips ÷ 2.4 twips per pixel.
    EXPECT_EQ(m.Wp, 4961);
    // Sizes are rounded to the nearest pixel: 297 × 56.7 ÷ 2.4 is 7016.6 and becomes 7017, while
    // the width of 4961.25 becomes 4961.
    EXPECT_EQ(m.Hp, 7017);
    // The scale is device pixels per pane pixel, about 10.95 here, and is taken from the rounded
    // width.
    EXPECT_DOUBLE_EQ(m.scale, 4961.0 / 453);
    EXPECT_FLOAT_EQ(m.view.ViewScale, float(4961.0 / 453));
    EXPECT_TRUE(m.out.device());
    EXPECT_EQ(m.out.printScale, 100);
    EXPECT_FALSE(m.out.turn180);
    EXPECT_TRUE(m.mirror.isIdentity());

    setup.zoom = 200;
    setup.upsideDown = 1;
    setup.mirror = 1;
    const DeviceMapping z = deviceMappingFor(210, 297, QSize(453, 640), setup, 600, 600);
    EXPECT_DOUBLE_EQ(z.scale, 2 * 4961.0 / 453);
    EXPECT_EQ(z.out.printScale, 200);
    EXPECT_TRUE(z.out.turn180);
    EXPECT_TRUE(z.out.mirror);
    // The mirror reflects across the enlarged width: x becomes 2 × 4961 − x, so the left edge
    // lands at 9922, and y stays as it is.
    EXPECT_EQ(z.mirror.map(QPointF(0, 5)), QPointF(2 * 4961, 5));
}

TEST(PrintItems, DrawsItemsAtTrueSize)
{
    const Printed r = printOnPicture(a4Doc({block(10, 20, 30, 40)}), PrinterSetup());
    // At 96 dots per inch a pixel is 15 twips, so 210 × 56.7 ÷ 15 = 793.8 rounds to 794, and 297
    // mm gives 1122.7, rounded to 1123.
    EXPECT_EQ(r.mapping.Wp, 794);
    EXPECT_EQ(r.mapping.Hp, 1123);
    const double s = 794.0 / 210;
    const Ink ink = inkOf(r.image);
    // With about 3.78 pixels to the millimetre the block should reach from (38, 76) to (151, 227).
    EXPECT_TRUE(near(ink.box, QRect(QPoint(qRound(10 * s), qRound(20 * s)), QPoint(qRound(40 * s), qRound(60 * s)))))
        << ink.box.x() << ',' << ink.box.y() << ' ' << ink.box.width() << 'x' << ink.box.height();
    EXPECT_EQ(r.items.drawn, 1);
}

TEST(PrintItems, Zoom200DoublesEverySize)
{
    const LayoutDocument doc = a4Doc({block(10, 20, 30, 40), character(QStringLiteral("山"), 100, 100, 50)});
    PrinterSetup setup;
    const Printed normal = printOnPicture(doc, setup);
    setup.zoom = 200;
    const Printed doubled = printOnPicture(doc, setup);
    // The windows keep the two items apart. At normal size the block ends near (151, 227) and the
    // character's box starts near 378, so 300 separates them; for the doubled picture the windows
    // double as well.
    const Ink a = inkOf(normal.image, QRect(0, 0, 300, 300));
    const Ink b = inkOf(doubled.image, QRect(0, 0, 600, 600));
    EXPECT_NEAR(b.box.width(), 2 * a.box.width(), 2);
    EXPECT_NEAR(b.box.height(), 2 * a.box.height(), 2);
    EXPECT_NEAR(b.box.left(), 2 * a.box.left(), 2);
    EXPECT_NEAR(b.box.top(), 2 * a.box.top(), 2);
    // The character grows the same way.
    const Ink ca = inkOf(normal.image, QRect(300, 300, 500, 500));
    const Ink cb = inkOf(doubled.image, QRect(600, 600, 1000, 1000));
    // If the character left no ink, both boxes would be empty and the comparisons below would hold
    // with zeros. This stops the test first.
    ASSERT_GT(ca.count, 50);
    EXPECT_NEAR(cb.box.width(), 2 * ca.box.width(), 4);
    EXPECT_NEAR(cb.box.height(), 2 * ca.box.height(), 4);
    EXPECT_NEAR(cb.centre.x(), 2 * ca.centre.x(), 4);
    EXPECT_NEAR(cb.centre.y(), 2 * ca.centre.y(), 4);
}

TEST(PrintItems, GuideOnlyItemsNeverPrint)
{
    LayoutItem guide = block(100, 100, 50, 50);
    guide.printMark = GuideOnlyPrintMark;
    LayoutItem marked = block(10, 10, 20, 20);
    // A print mark of another value does not hold an item back; the guide-only mark is the one
    // tested for here.
    marked.printMark = 1;
    const Printed r = printOnPicture(a4Doc({guide, marked}), PrinterSetup());
    EXPECT_EQ(r.items.drawn, 1);
    const double s = 794.0 / 210;
    // The guide would lie between 100 and 150 mm both ways. The window takes 5 mm more on every
    // side, so a slightly displaced print would be caught too.
    EXPECT_EQ(inkOf(r.image, QRect(QPoint(int(95 * s), int(95 * s)), QPoint(int(155 * s), int(155 * s)))).count, 0);
    // The marked block is about 76 pixels square, some 5,700 pixels, so the limit of 1000 leaves a
    // wide margin.
    EXPECT_GT(inkOf(r.image, QRect(0, 0, int(35 * s), int(35 * s))).count, 1000);
}

TEST(PrintItems, HalfTurnAndMirrorPositions)
{
    const LayoutDocument doc = a4Doc({block(10, 20, 30, 40)});
    const double s = 794.0 / 210;
    const int W = 794, H = 1123;
    const QRect upright(QPoint(qRound(10 * s), qRound(20 * s)), QPoint(qRound(40 * s), qRound(60 * s)));

    PrinterSetup turned;
    turned.upsideDown = 1;
    const Ink t = inkOf(printOnPicture(doc, turned).image);
    // A half turn subtracts both coordinates from the page size, so right and left, and top and
    // bottom, change places: the box now starts near (794 − 151, 1123 − 227) = (643, 896).
    EXPECT_TRUE(near(
        t.box, QRect(QPoint(W - upright.right(), H - upright.bottom()), QPoint(W - upright.left(), H - upright.top()))))
        << t.box.x() << ',' << t.box.y() << ' ' << t.box.width() << 'x' << t.box.height();

    PrinterSetup mirrored;
    mirrored.mirror = 1;
    const Ink m = inkOf(printOnPicture(doc, mirrored).image);
    // Mirroring changes x alone: the box starts near x 643 and keeps its top at 76.
    EXPECT_TRUE(
        near(m.box, QRect(QPoint(W - upright.right(), upright.top()), QPoint(W - upright.left(), upright.bottom()))))
        << m.box.x() << ',' << m.box.y() << ' ' << m.box.width() << 'x' << m.box.height();

    // Both: turned and reflected, the item comes back to the left, upside down.
    PrinterSetup both;
    both.upsideDown = 1;
    both.mirror = 1;
    const Ink b = inkOf(printOnPicture(doc, both).image);
    EXPECT_TRUE(
        near(b.box, QRect(QPoint(upright.left(), H - upright.bottom()), QPoint(upright.right(), H - upright.top()))));
}

TEST(PrintItems, CharactersTurnAboutThePrintedArea)
{
    const LayoutDocument doc = a4Doc({character(QStringLiteral("山"), 40, 60, 50)});
    PrinterSetup setup;
    const Ink upright = inkOf(printOnPicture(doc, setup).image);
    setup.upsideDown = 1;
    const Ink turned = inkOf(printOnPicture(doc, setup).image);
    ASSERT_GT(upright.count, 100);
    // A turned glyph falls differently on the pixel grid, so the amount of ink may differ by a
    // tenth. A glyph that is missing or cut off would differ by more.
    EXPECT_NEAR(turned.count, upright.count, upright.count / 10);
    // Comparing the centres shows that the character turns about the middle of the page. Turning
    // it in place would leave the centre where it was.
    EXPECT_NEAR(turned.centre.x(), 794 - upright.centre.x(), 3);
    EXPECT_NEAR(turned.centre.y(), 1123 - upright.centre.y(), 3);
    // The half turn is taken back so that the next print shows mirroring by itself.
    setup.upsideDown = 0;
    setup.mirror = 1;
    const Ink mirrored = inkOf(printOnPicture(doc, setup).image);
    EXPECT_NEAR(mirrored.centre.x(), 794 - upright.centre.x(), 3);
    EXPECT_NEAR(mirrored.centre.y(), upright.centre.y(), 3);
}

namespace {

// Relief images stand-in: item 2 has an image, drawn as a grey square.
class SquareRelief : public ReliefPrintHook {
public:
    // Set to true, it makes render() return nothing, which the job takes as the user's refusal and
    // reports as Cancelled.
    bool cancel = false;
    // Item numbers in the order the drawing loop offers them, counted from 1.
    QList<int> asked;
    std::optional<QMap<int, QString>> render(const LayoutDocument&, const ViewState&, Prompter&) override
    {
        if (cancel)
            return std::nullopt;
        return QMap<int, QString>{{2, QStringLiteral("RG2.RBM")}};
    }
    // The return value steers the loop: true means the image has been painted and the item itself
    // must not be drawn, false lets the item be drawn in the usual way.
    bool drawInPlace(QPainter& p, int index, const ViewState&, const OutputState&) override
    {
        asked << index;
        if (index != 2)
            return false;
        // The square goes to the corner of the page and not to the item's place, so the test can
        // tell the image apart from the item it replaces. Its grey of 100 is below 128 and would
        // count as ink.
        p.fillRect(QRect(0, 0, 10, 10), QColor(100, 100, 100));
        return true;
    }
};

} // namespace

TEST(PrintItems, ReliefImagesPrintInPlaceOfTheirItems)
{
    SquareRelief relief;
    LayoutItem guide = block(150, 150, 10, 10);
    guide.printMark = GuideOnlyPrintMark;
    const Printed r
        = printOnPicture(a4Doc({block(50, 50, 10, 10), block(100, 100, 10, 10), guide}), PrinterSetup(), &relief);
    // The guide is item 3 and is missing from the list: guide-only items are passed over before
    // the hook is asked.
    EXPECT_EQ(relief.asked, (QList<int>{1, 2}));
    EXPECT_EQ(r.items.reliefImages, 1);
    // An item printed as its relief image still counts as drawn, so one image and one ordinary
    // block make two.
    EXPECT_EQ(r.items.drawn, 2);
    EXPECT_EQ(r.image.pixelColor(5, 5), QColor(100, 100, 100));
    const double s = 794.0 / 210;
    // Item 2 would have filled this area from 100 to 110 mm. It is blank because the image was
    // printed in its stead.
    EXPECT_EQ(inkOf(r.image, QRect(int(99 * s), int(99 * s), int(12 * s), int(12 * s))).count, 0);
}

TEST(PrintItems, StoppingEndsTheLoop)
{
    int calls = 0;
    // The question is answered with yes at the second call, and two of the three blocks have been
    // drawn by then: the loop asks after drawing an item, not before.
    const Printed r = printOnPicture(a4Doc({block(10, 10, 5, 5), block(20, 20, 5, 5), block(30, 30, 5, 5)}),
                                     PrinterSetup(), nullptr, [&] { return ++calls == 2; });
    EXPECT_TRUE(r.items.aborted);
    EXPECT_EQ(r.items.drawn, 2);
}

namespace {

// The session is built from the prompter, pane and host, so these have to be declared before it.
// The temporary folder comes first and is therefore removed last, after everything that may use
// files in it.
struct JobFixture : ::testing::Test {
    QTemporaryDir tmp;
    FakePrinterSystem printers;
    FakePrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s{prompter, pane, host};
    QString printData;
    ViewState view;

    JobFixture()
    {
        printers.add(QStringLiteral("Office"), a4Queue());
        // The name "cutter" says nothing about the machine. It is the description containing
        // カッティング that makes the job treat it as a cutting machine.
        printers.add(QStringLiteral("cutter"), QueueSettings(), QStringLiteral("カッティング M1"));
        s.doc = a4Doc({block(10, 20, 30, 40), character(QStringLiteral("印"), 60, 60, 40)});
        printData = tmp.filePath(QStringLiteral("ZEL1234.tmp"));
        QFile f(printData);
        // Opening for writing creates an empty file, so a test can later show that a print left it
        // empty.
        f.open(QIODevice::WriteOnly);
        view.PaneWidthPx = int16_t(kPane.width());
        view.PaneHeightPx = int16_t(kPane.height());
    }

    // Gives a plain environment without relief images, stop question or job options. A test that
    // needs one of these sets it on its own copy before calling print().
    PrintEnvironment env() { return PrintEnvironment{printers, prompter, printData, tmp.path(), nullptr, {}, {}, {}}; }

    PrintResult print(const QString& printer, PrintEnvironment e)
    {
        s.printer.deviceName = printer;
        // A queue whose settings cannot be read still goes to Insatu_Main, with default settings,
        // so that the job itself reports a missing printer.
        const std::optional<QueueSettings> q = printers.readSettings(printer);
        return Insatu_Main(s, view, q ? *q : QueueSettings(), e);
    }

    // An empty file and one that cannot be opened both give an empty result, so tests of surviving
    // data put known bytes into the file first.
    QByteArray printDataBytes() const
    {
        QFile f(printData);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

} // namespace

TEST_F(JobFixture, AQueueGetsOneJobCalledZelPrint)
{
    s.printer.copies = 2;
    // A selection is kept in two places, the session's list and the mark on the item, so both are
    // set to make a proper one.
    s.SelectedItems = {1};
    s.doc.item(1).selected = 1;
    const PrintResult r = print(QStringLiteral("Office"), env());
    EXPECT_EQ(r.outcome, PrintOutcome::Printed);
    // Two copies still make a single job.
    ASSERT_EQ(printers.jobs.size(), 1);
    const auto& job = printers.jobs.first();
    EXPECT_EQ(job.queue, QStringLiteral("Office"));
    EXPECT_EQ(job.title, QStringLiteral("ZEL_PRINT"));
    EXPECT_TRUE(job.pdf.startsWith("%PDF"));
    const QSizeF mm = mmOf(mediaBoxOf(job.pdf));
    EXPECT_NEAR(mm.width(), 210, 0.5);
    EXPECT_NEAR(mm.height(), 297, 0.5);
    EXPECT_EQ(job.settings.paperCode, 9);
    EXPECT_EQ(r.items.drawn, 2);
    // The selection marks are cleared first; the print-data file is left alone.
    EXPECT_EQ(s.SelCount(), 0);
    EXPECT_TRUE(printDataBytes().isEmpty());
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(JobFixture, ACuttingMachineWritesThePrintDataFileAndNoJob)
{
    const PrintResult r = print(QStringLiteral("cutter"), env());
    EXPECT_EQ(r.outcome, PrintOutcome::Printed);
    EXPECT_TRUE(printers.jobs.isEmpty());
    // For a cutting machine the result names the print-data file, which is how a caller finds the
    // output when no job is sent.
    EXPECT_EQ(r.outputFile, printData);
    const QByteArray data = printDataBytes();
    EXPECT_TRUE(data.startsWith("%PDF"));
    // The machine has no fixed paper: the page is the layout's.
    const QSizeF mm = mmOf(mediaBoxOf(data));
    EXPECT_NEAR(mm.width(), 210, 0.5);
    EXPECT_NEAR(mm.height(), 297, 0.5);
}

TEST_F(JobFixture, ThePdfPrinterWritesTheFileTheUserPicks)
{
    const QString out = tmp.filePath(QStringLiteral("page"));
    // The answer waits in the prompter until the job asks for a file name. It has no ending, and
    // the job adds ".pdf" itself.
    prompter.fileAnswers.push_back(out);
    s.printer.zoom = 200;
    const PrintResult r = print(QStringLiteral("PDF"), env());
    EXPECT_EQ(r.outcome, PrintOutcome::Printed);
    EXPECT_EQ(r.outputFile, out + QStringLiteral(".pdf"));
    QFile f(r.outputFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Enlarged prints get a page large enough to hold them.
    const QSizeF mm = mmOf(mediaBoxOf(f.readAll()));
    // 210 by 297 mm at 200 % needs 420 by 594 mm.
    EXPECT_NEAR(mm.width(), 420, 0.5);
    EXPECT_NEAR(mm.height(), 594, 0.5);
    EXPECT_TRUE(printers.jobs.isEmpty());
}

TEST_F(JobFixture, AFileThatCannotBeWrittenIsReportedAndTheOldOneStays)
{
    // The PDF printer aimed into a folder that is not there.
    const QString out = tmp.filePath(QStringLiteral("なし/page.pdf"));
    prompter.fileAnswers.push_back(out);
    // A file that cannot be written ends as NoDevice, the same outcome as a closed file question.
    // The message is what tells the two apart.
    EXPECT_EQ(print(QStringLiteral("PDF"), env()).outcome, PrintOutcome::NoDevice);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("「") + out + QStringLiteral("」に書き込めませんでした。"));

    // A cutting machine's print-data file on a disk that fills up.
    {
        QFile f(printData);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the last cut");
    }
    // Clearing the earlier message makes sure that the last one checked below comes from the
    // cutting machine's print.
    prompter.shown.clear();
    {
        // The full disk lasts for this block alone, so the file can be read back normally
        // afterwards.
        ramidoku::testing::FullDisk full(64);
        EXPECT_EQ(print(QStringLiteral("cutter"), env()).outcome, PrintOutcome::NoDevice);
    }
    EXPECT_EQ(printDataBytes(), QByteArray("the last cut"));
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("「") + printData + QStringLiteral("」に書き込めませんでした。"));
}

TEST_F(JobFixture, NoDeviceEndsWithoutAWord)
{
    // An empty answer stands for a user who closes the file question without choosing. An empty
    // printer name, tried next, ends in the same quiet way.
    prompter.fileAnswers.push_back(std::nullopt);
    EXPECT_EQ(print(QStringLiteral("PDF"), env()).outcome, PrintOutcome::NoDevice);
    EXPECT_EQ(print(QString(), env()).outcome, PrintOutcome::NoDevice);
    EXPECT_TRUE(printers.jobs.isEmpty());
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// A queue that cannot take the print says so, naming itself and why; nothing
// is drawn for it, sent, or written into the print-data file.
TEST_F(JobFixture, AQueueThatCannotPrintIsToldByNameAndReason)
{
    // The texts are plain UTF-8 bytes, so they go through QString::fromUtf8 before being compared.
    struct Case {
        const char* queue;
        QueueState state;
        const char* message;
    };
    const Case cases[] = {
        {"gone",
         {QueueState::Missing, QString()},
         "プリンター「gone」が見つかりません（削除されたか、名前が変わりました）。\r\n印刷は行われていません。"},
        {"Office",
         {QueueState::Stopped, QStringLiteral("Paused")},
         "プリンター「Office」は停止しています（Paused）。\r\n印刷は行われていません。"},
        {"Office",
         {QueueState::NotAccepting, QStringLiteral("紙切れ")},
         "プリンター「Office」は印刷を受け付けていません（紙切れ）。\r\n印刷は行われていません。"},
        {"cutter",
         {QueueState::NoServer, QStringLiteral("Connection refused")},
         "印刷サービス（CUPS）に接続できないため、プリンター「cutter」に印刷できません（Connection refused）。"
         "\r\n印刷は行われていません。"},
    };
    {
        QFile f(printData);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the last cut");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        prompter.shown.clear();
        // Two cases use "Office", so a state left over from the first would still hold in the
        // second.
        printers.states.clear();
        // A missing queue gets no entry: "gone" was not added to the fake printers, and the job
        // has to find that out for itself.
        if (c.state.kind != QueueState::Missing)
            printers.states.insert(QString::fromUtf8(c.queue), c.state);
        const PrintResult r = print(QString::fromUtf8(c.queue), env());
        EXPECT_EQ(r.outcome, PrintOutcome::Failed);
        EXPECT_EQ(r.problem.kind, c.state.kind);
        EXPECT_EQ(prompter.lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(r.items.drawn, 0);
    }
    EXPECT_TRUE(printers.jobs.isEmpty());
    // This holds after all four cases, including the cutter, whose successful print would have
    // replaced the file.
    EXPECT_EQ(printDataBytes(), QByteArray("the last cut"));
}

TEST_F(JobFixture, AJobTheQueueRefusesIsToldAndNotReportedPrinted)
{
    // Here the queue looks ready and refuses the job when it is handed over, so the failure comes
    // from sending. The outcome must still be Failed with the reason given.
    printers.refuseJobs = QueueState{QueueState::SpoolFull, QStringLiteral("Request Entity Too Large")};
    const PrintResult r = print(QStringLiteral("Office"), env());
    EXPECT_EQ(r.outcome, PrintOutcome::Failed);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("印刷サービスのディスクに空きがないため、プリンター「Office」に"
                                                     "印刷できません（Request Entity Too Large）。\r\n"
                                                     "印刷は行われていません。"));
}

// A cutting machine with a driver: its print-data file holds what the driver
// made of the page, with the job's options; without a driver, the PDF.
TEST_F(JobFixture, ACuttingMachinesDataIsWhatItsDriverMakes)
{
    printers.drivers.insert(QStringLiteral("cutter"), {QueueDriver::Filters, QStringLiteral("HP-GL plotter")});
    PrintEnvironment e = env();
    // Options set on the environment have to reach the driver's run, which is checked below
    // through the recorded runs.
    e.jobOptions = {{QStringLiteral("Resolution"), QStringLiteral("300dpi")}};
    PrintResult r = print(QStringLiteral("cutter"), e);
    ASSERT_EQ(r.outcome, PrintOutcome::Printed);
    EXPECT_EQ(r.outputFile, printData);
    EXPECT_EQ(r.driver.kind, QueueDriver::Filters);
    const QByteArray data = printDataBytes();
    // The fake driver puts its own heading before the page it receives, so this start proves both
    // that the driver ran and that it was given the PDF.
    EXPECT_TRUE(data.startsWith("DEVICE DATA cutter\n%PDF")) << data.left(40).toStdString();
    ASSERT_EQ(printers.driverRuns.size(), 1);
    EXPECT_EQ(printers.driverRuns.first().options, e.jobOptions);
    EXPECT_TRUE(printers.jobs.isEmpty());

    // A driver that fails leaves the last print-data file as it was.
    printers.driverError = QStringLiteral("rastertohp failed");
    r = print(QStringLiteral("cutter"), e);
    EXPECT_EQ(r.outcome, PrintOutcome::Failed);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("プリンター「cutter」のドライバーで印刷データを作れませんでした"
                                                     "（rastertohp failed）。\r\n印刷は行われていません。"));
    // The bytes are compared with those of the successful run above, so a half-written or emptied
    // file would show.
    EXPECT_EQ(printDataBytes(), data);

    // The driver error is still set at this point. The print succeeds because without a driver the
    // PDF goes straight into the file and nothing is run that could fail.
    printers.drivers.clear();
    r = print(QStringLiteral("cutter"), e);
    ASSERT_EQ(r.outcome, PrintOutcome::Printed);
    EXPECT_TRUE(printDataBytes().startsWith("%PDF"));
}

TEST_F(JobFixture, AStoppedPrintLeavesNothing)
{
    {
        QFile f(printData);
        f.open(QIODevice::WriteOnly);
        f.write("earlier");
    }
    PrintEnvironment e = env();
    // The answer is yes from the first question on, so both kinds of printer stop early: the queue
    // gets no job, and the cutter's file keeps its earlier bytes.
    e.aborted = [] { return true; };
    EXPECT_EQ(print(QStringLiteral("Office"), e).outcome, PrintOutcome::Aborted);
    EXPECT_EQ(print(QStringLiteral("cutter"), e).outcome, PrintOutcome::Aborted);
    EXPECT_TRUE(printers.jobs.isEmpty());
    EXPECT_EQ(printDataBytes(), QByteArray("earlier"));
}

TEST_F(JobFixture, StoppingAtTheReliefQuestionPrintsNothing)
{
    SquareRelief relief;
    relief.cancel = true;
    PrintEnvironment e = env();
    e.relief = &relief;
    // Refusing at the relief question ends as Cancelled, which callers can tell from Aborted, the
    // outcome of stopping while the page is printed.
    EXPECT_EQ(print(QStringLiteral("Office"), e).outcome, PrintOutcome::Cancelled);
    EXPECT_TRUE(printers.jobs.isEmpty());
}

// Which way the page lies on the printer's paper: a choice of "回転" turns it;
// otherwise a page whose shape differs from the paper's is turned so that it is
// not cut off; a printer without its own paper gets the layout's shape.
struct LieCase {
    // 1 is the standard position and 2 is "回転".
    int16_t orientation;
    QSize paper; // tenths of a millimetre, empty for none
    // The layout's page in whole millimetres, while the paper above is in tenths; a page of 210 by
    // 297 matches paper of 2100 by 2970.
    int32_t w, h;
    bool landscape;
};

class PageLieTest : public ::testing::TestWithParam<LieCase> {};

TEST_P(PageLieTest, PrinterIsToldTheOrientation)
{
    const LieCase c = GetParam();
    // The rule is checked first by itself and then through the configured QPrinter, so a failure
    // shows whether the decision or its use is wrong.
    EXPECT_EQ(printsLandscape(c.orientation, c.paper, c.w, c.h), c.landscape);
    QueueSettings device = a4Queue();
    device.orientation = c.orientation;
    // An empty size is -1 by -1 in Qt, so the cases without paper hand over values that cannot be
    // mistaken for a real sheet.
    device.paperWidth = c.paper.width();
    device.paperHeight = c.paper.height();
    QPrinter printer(QPrinter::HighResolution);
    // PDF output lets the page layout be checked without an installed printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    configurePrinter(printer, device, PrinterSetup(), c.w, c.h);
    EXPECT_EQ(printer.pageLayout().orientation(), c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// Landscape means turned against the paper, not wider than high: a 100 by 50 page on 1000 by 500
// paper is not turned, but a 50 by 100 page is. Choosing "回転" for a page that already needs
// turning does not turn it twice. Without paper the choice has no effect, and the layout's shape
// decides.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PageLieTest,
    ::testing::Values(LieCase{1, {2100, 2970}, 210, 297, false}, LieCase{1, {2100, 2970}, 297, 210, true},
                      LieCase{2, {2100, 2970}, 210, 297, true}, LieCase{2, {2100, 2970}, 297, 210, true},
                      LieCase{1, {1000, 500}, 100, 50, false}, LieCase{1, {1000, 500}, 50, 100, true},
                      LieCase{1, {}, 297, 210, true}, LieCase{2, {}, 210, 297, false}),
    ramidoku::testing::caseNames<LieCase>([](const LieCase& c) {
        // The name gives orientation, paper and page together, because each of these repeats among
        // the cases and would not tell them apart alone.
        const QString paper = c.paper.isEmpty()
                                  ? QStringLiteral("no paper")
                                  : QStringLiteral("paper %1x%2").arg(c.paper.width()).arg(c.paper.height());
        return QStringLiteral("%1 %2 page %3x%4")
            .arg(c.orientation == 2 ? QStringLiteral("turned") : QStringLiteral("standard"), paper)
            .arg(c.w)
            .arg(c.h);
    }));

TEST(PdfExport, PageIsTheLayoutsPaper)
{
    QTemporaryDir tmp;
    FakePrompter prompter;
    // The sizes include two that are wider than high, so a page with width and height exchanged
    // would be noticed.
    const struct {
        int32_t w, h;
    } papers[] = {{210, 297}, {182, 257}, {297, 210}, {91, 55}};
    for (const auto& paper : papers) {
        // The block ends at 50 pane pixels at most under the doubled pane below, so it lies inside
        // even the smallest page.
        LayoutDocument doc = a4Doc({block(5, 5, 20, 20)});
        doc.PaperWidthMm = paper.w;
        doc.PaperHeightMm = paper.h;
        // The four widths differ, so each paper gets a file of its own.
        const QString out = tmp.filePath(QStringLiteral("p%1.pdf").arg(paper.w));
        // The pane has two pixels to the millimetre here instead of one, which shows that the page
        // size comes from the paper and not from the pane.
        const PrintResult r
            = printToPdfFile(doc, QSize(paper.w * 2, paper.h * 2), PrinterSetup(), out, nullptr, prompter);
        ASSERT_EQ(r.outcome, PrintOutcome::Printed);
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QSizeF mm = mmOf(mediaBoxOf(f.readAll()));
        EXPECT_NEAR(mm.width(), paper.w, 0.5) << paper.w;
        EXPECT_NEAR(mm.height(), paper.h, 0.5) << paper.h;
    }
}

TEST_F(JobFixture, ReliefImagesAreMadeAndPrintedInPlace)
{
    // Item 1 carries a relief look (shaded, slope 50, brightness 75, 4 dots per mm).
    s.doc.item(1).reliefId = 15007504;
    // The test does not create this folder. Finding RG1.RBM in it afterwards shows that preparing
    // the images made the folder too; the 1 in the name is the item's number.
    ReliefImagesForPrint relief(tmp.filePath(QStringLiteral("ZELtemp")));
    PrintEnvironment e = env();
    e.relief = &relief;
    const PrintResult r = print(QStringLiteral("Office"), e);
    ASSERT_EQ(r.outcome, PrintOutcome::Printed);
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("ZELtemp/RG1.RBM"))));
    EXPECT_EQ(r.items.reliefImages, 1);
    // The relief image and the ordinary character each count once.
    EXPECT_EQ(r.items.drawn, 2);
    EXPECT_EQ(printers.jobs.size(), 1);
}
