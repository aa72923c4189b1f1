#include "document/name_tag_samples.h"

#include "document/code_item.h"
#include "document/reading_frame.h"

namespace ramidoku {
namespace {

constexpr int32_t kPaneHeight = 640;

LayoutDocument card(int32_t paperIndex, int32_t widthMm, int32_t heightMm)
{
    LayoutDocument d;
    d.PaperIndex = paperIndex;
    d.PaperWidthMm = widthMm;
    d.PaperHeightMm = heightMm;
    d.LayoutAreaHeight = kPaneHeight;
    d.FrameCount = 2;
    // The marker numbers match the frame numbers 1 and 2 given in nameTagSamples(), and FrameCount
    // is their count; a third frame needs all of these changed together.
    d.Wording = QStringLiteral("|1|\r\n\r\n|2|\r\n\r\n|E|");
    return d;
}

} // namespace

LayoutItem nameFrameItem(int16_t no, int32_t x, int32_t y, int32_t w, int32_t h, const QString& font, bool bold,
                         bool vertical)
{
    LayoutItem it = textFrameItem(no, x, y, w, h, font, bold, vertical);
    it.setLineCountSpec(RecVariant::fromString(QStringLiteral("1行に収める")));
    return it;
}

LayoutItem textFrameItem(int16_t no, int32_t x, int32_t y, int32_t w, int32_t h, const QString& font, bool bold,
                         bool vertical)
{
    LayoutItem it;
    it.kind = int16_t(ItemKind::TextFrame);
    it.frameNo = no;
    it.x = x;
    it.y = y;
    it.w = w;
    it.h = h;
    it.fontName = font;
    it.fontStyle = bold ? 1 : 0;
    it.vertical = vertical ? 1 : 0;
    it.upright = 1;
    it.ownerTable = -1;
    return it;
}

QList<NameTagSample> nameTagSamples()
{
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    const QString mincho = QStringLiteral("ＭＳ 明朝");
    // Layout units are tenths of a pane pixel: 91 × 55 mm on a pane 640 high is
    // 10590 × 6400 units, 55 × 91 mm is 3868 × 6400.
    LayoutDocument across = card(0, 91, 55);
    across.Items = {textFrameItem(1, 700, 600, 9190, 1300, gothic, false, false),
                    nameFrameItem(2, 700, 2500, 9190, 2800, mincho, true, false)};
    LayoutDocument down = card(1, 55, 91);
    down.Items = {textFrameItem(1, 2600, 500, 800, 5400, gothic, false, true),
                  nameFrameItem(2, 700, 500, 1600, 5400, mincho, true, true)};
    // A tag for an event's check-in: company, name and the guest's number, and
    // a QR code that holds that number.
    LayoutDocument checkIn = card(0, 91, 55);
    checkIn.FrameCount = 3;
    checkIn.Wording = QStringLiteral("|1|\r\n\r\n|2|\r\n\r\n|3|\r\n\r\n|E|");
    LayoutItem qr;
    qr.x = 7900;
    qr.y = 2300;
    qr.w = 2300;
    qr.h = 2300;
    qr.editShape().scale = {100, 100};
    qr.editShape().drawMode = 100;
    qr.ownerTable = -1;
    qr.fontName = gothic;
    setCode(qr, {CodeKind::Qr, QStringLiteral("0000"), 3}, QString());
    checkIn.Items = {textFrameItem(1, 700, 500, 9190, 1200, gothic, false, false),
                     nameFrameItem(2, 700, 2300, 6800, 2300, mincho, true, false),
                     textFrameItem(3, 700, 5000, 6800, 800, gothic, false, false), qr};
    // A numbered ticket: its number counts up with every copy printed, and the
    // day it was printed is on it in the era.
    LayoutDocument ticket = card(0, 91, 55);
    ticket.FrameCount = 3;
    ticket.Wording = QStringLiteral("|1|整理券\r\n\r\n|2|{連番:0001}\r\n\r\n|3|{日付}\r\n\r\n|E|");
    ticket.Items = {textFrameItem(1, 700, 400, 9190, 1200, gothic, true, false),
                    textFrameItem(2, 1500, 1800, 7590, 3000, gothic, true, false),
                    textFrameItem(3, 700, 5100, 9190, 800, mincho, false, false)};
    // A tag with the name's reading over it: company, name, and the name's
    // reading, which the fill sets above the name.
    LayoutDocument reading = card(0, 91, 55);
    reading.FrameCount = 3;
    reading.Wording = QStringLiteral("|1|\r\n\r\n|2|\r\n\r\n|3|\r\n\r\n|E|");
    LayoutItem readingFrame = textFrameItem(3, 700, 1900, 9190, 800, mincho, false, false);
    markReadingFrame(readingFrame, 2);
    reading.Items = {textFrameItem(1, 700, 500, 9190, 1200, gothic, false, false),
                     nameFrameItem(2, 700, 1900, 9190, 3600, mincho, true, false), readingFrame};
    return {{QStringLiteral("名札横"), across},
            {QStringLiteral("名札ふりがな"), reading},
            {QStringLiteral("名札縦"), down},
            {QStringLiteral("名札QR"), checkIn},
            {QStringLiteral("整理券"), ticket}};
}

QByteArray sampleBatchCommandFile()
{
    return QStringLiteral("A-101#1$名札横\r\n"
                          "|1|株式会社ラミドク\r\n"
                          "|2|山田　太郎\r\n"
                          "|E|\r\n"
                          "A-102#2$名札横\r\n"
                          "|1|東西印刷工業\r\n"
                          "|2|佐藤　花子\r\n"
                          "|E|\r\n"
                          "A-103#1$名札縦\r\n"
                          "|1|北原商店\r\n"
                          "|2|鈴木　一郎\r\n"
                          "|E|\r\n")
        .toUtf8();
}

} // namespace ramidoku
