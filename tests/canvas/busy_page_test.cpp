// A busy page — characters of every kind, figures and template frames — drawn
// by the pane's repaint and by the export must stay the same pixel for pixel.
// The pictures under tests/data were drawn by an earlier, slower renderer; any
// change to the drawing code that saves time must leave them as they are.
#include "canvas/page_renderer.h"
#include "document/document_session.h"
#include "document/sample_documents.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

LayoutItem character(const QString& ch, int x, int y, int size, const QString& face)
{
    LayoutItem it = charItem(ch, x, y);
    it.w = it.h = size;
    it.fontName = face;
    return it;
}

LayoutDocument busyPage()
{
    LayoutDocument d;
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    const QString mincho = QStringLiteral("ＭＳ 明朝");
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    // Rows of characters: plain, vertical (with their vertical forms and the
    // half-width letters lying on their side), bold, italic, outlined, turned,
    // coloured, selected, faces without the glyph and crest faces.
    const QString line = QStringLiteral("株式会社ラミドク「表札」、。ーっ（看板）ABCabc123ｱｲｳ漢字〜…！？");
    int row = 0;
    for (int variant = 0; variant < 12; ++variant, ++row)
        for (int i = 0; i < line.size(); ++i) {
            const bool vertical = variant == 1 || variant == 7;
            LayoutItem it = vertical ? character(line.mid(i, 1), 3900 - row * 10 - variant * 0, 100 + i * 130, 120,
                                                 variant == 1 ? mincho : gothic)
                                     : character(line.mid(i, 1), 100 + i * 110, 100 + row * 320, 100 + (i % 3) * 20,
                                                 variant % 2 ? gothic : mincho);
            if (vertical) {
                it.vertical = 1;
                it.x = 3600 + (variant == 7 ? 150 : 0);
            }
            switch (variant) {
            case 2:
                it.fontStyle = 1;
                break;
            case 3:
                it.fontStyle = 2;
                break;
            case 4:
                it.outlined = 1;
                it.editShape().lineColor = 0x0000FF;
                it.editShape().lineWidth = 2;
                it.editShape().fillStyle = i % 2 ? 0 : 1;
                it.editShape().fillColor = 0x00FFFF;
                break;
            case 5:
                it.rotation = int16_t(15 * (i % 24));
                break;
            case 6:
                it.color = 0xC08020;
                break;
            case 7:
                it.fontStyle = 3;
                break;
            case 8:
                it.selected = 1;
                break;
            case 9:
                it.fontName = QStringLiteral("存在しない書体");
                break;
            case 10:
                it.fontName = QStringLiteral("Kamon1");
                break;
            case 11:
                it.w = 60 + (i % 5) * 45; // squeezed and widened cells
                it.fontName = QStringLiteral("ＭＳ Ｐゴシック");
                break;
            }
            d.Items.append(it);
        }
    d.Items.append(character(QStringLiteral("^"), 100, 4200, 200, mincho)); // a line-break marker draws nothing

    // Figures of every kind, outlined and filled.
    const ItemKind kinds[]
        = {ItemKind::Rectangle, ItemKind::Line,   ItemKind::HLine, ItemKind::VLine,    ItemKind::Circle,
           ItemKind::Ellipse,   ItemKind::Sector, ItemKind::Arc,   ItemKind::RoundRect};
    int n = 0;
    for (ItemKind kind : kinds) {
        LayoutItem f = figureItem(kind, 100 + (n % 5) * 650, 4100 + (n / 5) * 700, 550, 450);
        f.editShape().lineColor = n % 2 ? 0xFF0000 : 0x008000;
        f.editShape().lineWidth = 1 + n % 4;
        f.editShape().lineStyle = int16_t(n % 3);
        f.editShape().fillStyle = int16_t(n % 3 == 0 ? 1 : n % 6);
        f.editShape().fillColor = 0x80C0FF;
        f.editShape().cornerRadius = 100;
        f.setAngles(0.3f, 2.6f);
        f.selected = int16_t(n == 4);
        d.Items.append(f);
        ++n;
    }
    // Template frames with their numbers, one of them selected.
    for (int i = 0; i < 6; ++i) {
        LayoutItem frame = figureItem(ItemKind::TextFrame, 200 + i * 650, 5500, 550, 400);
        frame.frameNo = int16_t(i + 1 + (i == 5 ? 12 : 0));
        frame.editShape().lineColor = 0x000000;
        frame.editShape().lineWidth = 1;
        frame.selected = int16_t(i == 2);
        d.Items.append(frame);
    }
    return d;
}

QImage paneRepaint(const LayoutDocument& doc, float scale)
{
    FakePrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s(prompter, pane, host);
    s.doc = doc;
    for (int i = 1; i <= s.doc.ItemCount(); ++i)
        if (s.doc.item(i).selected)
            s.SelectedItems.append(int16_t(i));
    ViewState view;
    view.PaneWidthPx = 424;
    view.PaneHeightPx = 600;
    view.ViewScale = scale;
    view.ZoomActive = scale != 1.0f;
    // Magnified, the pane shows the last rows of characters, the figures and the frames.
    view.ViewOrigin = view.ZoomActive ? QPoint(0, 300) : QPoint(0, 0);
    QImage img(view.ZoomActive ? QSize(848, 1200) : QSize(424, 600), QImage::Format_RGB32);
    QPainter p(&img);
    // As the pane widget paints.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    Show_Layout(p, s, view, GridSettings(), nullptr);
    return img;
}

struct Case {
    const char* name;
    bool pane;
    float scale;
};

class BusyPage : public ::testing::TestWithParam<Case> {};

TEST_P(BusyPage, DrawsAsTheStoredPicture)
{
    const Case c = GetParam();
    const LayoutDocument doc = busyPage();
    const QImage drawn = (c.pane ? paneRepaint(doc, c.scale) : renderPaneImage(doc, QSize(424, 600), c.scale))
                             .convertToFormat(QImage::Format_RGB32);
    const QString file = QStringLiteral(RAMIDOKU_TEST_DATA "/busy_page_%1.png").arg(QLatin1String(c.name));
    const QImage stored = QImage(file).convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    if (stored.size() == drawn.size()) {
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += drawn.pixel(x, y) != stored.pixel(x, y);
    }
    if (stored.size() != drawn.size() || differing) {
        // Kept for a look at what changed.
        const QString out = QDir::temp().filePath(QStringLiteral("busy_page_%1.png").arg(QLatin1String(c.name)));
        drawn.save(out);
        ADD_FAILURE() << "differs from " << file.toStdString() << " in " << differing << " pixels (size "
                      << drawn.width() << "×" << drawn.height() << "); drawn: " << out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, BusyPage,
                         ::testing::Values(Case{"pane_1x", true, 1.0f}, Case{"pane_4x", true, 4.0f},
                                           Case{"export_1x", false, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
