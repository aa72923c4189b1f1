// Crests through the text: a "<:name>" reference sets the crest's character in
// its catalogue font, and glyph output draws it with the font opened from the
// crest medium.
#include "crest/crest_fixture.h"
#include "document/document_session.h"
#include "text/block_layout.h"
#include "text/crest_glue.h"
#include "text/glyph_output.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

QString freeFont()
{
    for (const char* p :
         {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (QFile::exists(QString::fromLatin1(p)))
            return QString::fromLatin1(p);
    return QString();
}

int inkPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qGray(img.pixel(x, y)) < 128;
    return n;
}

} // namespace

TEST(CrestText, NameReferenceSetsAndDrawsTheCrest)
{
    CrestFixture fx;
    const QString font = freeFont();
    ASSERT_FALSE(font.isEmpty());
    // Category 1 (葵), first page pair: font QCR11, file AOI1.TTF in あ/あおい.
    QDir().mkpath(fx.drivePath() + QStringLiteral("あ/あおい"));
    ASSERT_TRUE(QFile::copy(font, fx.drivePath() + QStringLiteral("あ/あおい/AOI1.TTF")));
    CrestCatalogue catalogue;
    fx.startWithTables(catalogue);
    ASSERT_TRUE(catalogue.available());
    useCrestCatalogue(&catalogue);

    MemoryTextPane pane;
    PageHost host;
    DocumentSession s(fx.prompter, pane, host);
    TextSettings settings;
    ViewState view;
    view.PaneHeightPx = 640;
    BlockLayout layout(s, settings, view);
    layout.crestNames = crestNameResolver(&catalogue, fx.prompter);
    QString wording = QStringLiteral("<:丸に三つ葵>"); // crest 2: position "1" on page 1
    QString align = QStringLiteral("Left");
    layout.Bunsyou_Layout(wording, {0, 0, 1000, 1000}, false, kFreeText, align, 0, kBoldFromSettings);
    ASSERT_EQ(s.doc.ItemCount(), 1);
    const LayoutItem it = s.doc.item(1);
    EXPECT_EQ(it.fontName, QStringLiteral("QCR11"));
    EXPECT_EQ(it.text, QStringLiteral("1"));
    EXPECT_EQ(settings.font, QStringLiteral("ＭＳ 明朝")); // the crest font served this block only

    // Drawn with the registered crest font: the face was opened once.
    QImage img(120, 120, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        LayoutItem drawn = it;
        drawn.selected = 0;
        Write_Char(p, drawn, view, OutputState());
    }
    EXPECT_GT(inkPixels(img), 50);
    EXPECT_TRUE(catalogue.isFontOpened(1, 1));
    const GlyphPlan plan = planGlyph(it, view, OutputState());
    EXPECT_EQ(plan.family, catalogue.registeredFamilyFor(QStringLiteral("Mon Aoi1")));
    useCrestCatalogue(nullptr);
}
