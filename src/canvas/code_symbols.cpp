/*
 * Checks the content of a code, has libzint encode it, and paints the result or saves it as a
 * bitmap. checkCodeContent normalises the content by kind and ends with a trial run of encodeCode,
 * which returns a CodeSymbol of rectangles and texts in symbol units, independent of any device.
 * drawCodeSymbol scales that symbol into a frame, at the size from standardCodeScale when the
 * caller passes one. writeCodeCopy goes through the same encoding and drawing, and reuses a file
 * already written for the same input.
 */
#include "canvas/code_symbols.h"

#include "charcode/characters.h"
#include "text/pdf_text_map.h"

#include "charcode/cp932.h"
#include "document/atomic_file.h"
#include "platform/font_faces.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <cmath>
#include <zint.h>

namespace ramidoku {
namespace {

// A libzint symbol, freed when it goes.
struct ZintSymbol {
    ZintSymbol() : s(ZBarcode_Create()) {}
    ~ZintSymbol() { ZBarcode_Delete(s); }
    // A copied holder would delete the same libzint symbol a second time.
    ZintSymbol(const ZintSymbol&) = delete;
    ZintSymbol& operator=(const ZintSymbol&) = delete;
    // Owns the vector output too: the rectangles and strings reached through it are gone once this
    // holder is destroyed.
    zint_symbol* s;
};

// Both JAN lengths share one symbology, since libzint tells them apart by the number of digits.
int symbologyOf(CodeKind kind)
{
    switch (kind) {
    case CodeKind::Qr:
        return BARCODE_QRCODE;
    case CodeKind::Jan13:
    case CodeKind::Jan8:
        return BARCODE_EANX;
    case CodeKind::Code128:
        return BARCODE_CODE128;
    case CodeKind::Nw7:
        return BARCODE_CODABAR;
    case CodeKind::Itf:
        return BARCODE_C25INTER;
    case CodeKind::Postal:
        return BARCODE_JAPANPOST;
    }
    return BARCODE_QRCODE;
}

// The standards print the readable text under these.
bool showsText(CodeKind kind) { return kind == CodeKind::Jan13 || kind == CodeKind::Jan8 || kind == CodeKind::Code128; }

// Accepts only ASCII 0 to 9, which janCheckDigit relies on when it subtracts the code of "0"; an
// empty string is not a number here.
bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Full-width digits, letters and signs as the half-width ones a code holds.
QString halfWidth(const QString& s) { return s.normalized(QString::NormalizationForm_KC).trimmed(); }

// The three fields are the message, the content to store and the data for the encoder; a refusal
// fills only the first.
CodeCheck refused(const QString& message) { return {message, {}, {}}; }

CodeCheck checkJan(CodeKind kind, const QString& typed)
{
    const int digits = kind == CodeKind::Jan13 ? 13 : 8;
    const QString name = codeKindCaption(kind);
    QString s = halfWidth(typed);
    s.remove(u' ');
    s.remove(u'-');
    if (!allDigits(s))
        return refused(QStringLiteral("%1 のコードは数字だけで書いてください。").arg(name));
    if (s.size() != digits && s.size() != digits - 1)
        return refused(QStringLiteral("%1 のコードは %2 けたの数字です（チェックデジットを除けば %3 けた）。")
                           .arg(name)
                           .arg(digits)
                           .arg(digits - 1));
    // Twelve or thirteen typed digits give the same 12-digit body, so a missing check digit is
    // added and a typed one is compared: 490123456789 becomes 4901234567894.
    const QString body = s.left(digits - 1);
    const QString full = body + QString::number(janCheckDigit(body));
    if (s.size() == digits && s != full)
        return refused(
            QStringLiteral("%1 のチェックデジットが正しくありません。正しい番号は「%2」です。").arg(name, full));
    return {{}, full, full};
}

CodeCheck checkPostal(const QString& typed)
{
    QString s = halfWidth(typed).toUpper();
    s.remove(u' ');
    // "100-0013" and "1000013" both name the postal code; its hyphen is left out.
    if (s.size() >= 8 && s.at(3) == u'-')
        s.remove(3, 1);
    // With spaces and the postal hyphen gone, the first seven characters are the postal code and
    // the rest the address: "100-0013 1-3-2-503" is now "10000131-3-2-503" and splits into 1000013
    // and 1-3-2-503.
    const QString postal = s.left(7);
    if (postal.size() != 7 || !allDigits(postal))
        return refused(QStringLiteral("郵便番号は 7 けたの数字で書いてください（例：100-0013 1-3-2-503）。"));
    QString address = s.mid(7);
    while (address.startsWith(u'-'))
        address.remove(0, 1);
    for (QChar c : address)
        if (!(c.isDigit() || (c >= u'A' && c <= u'Z') || c == u'-'))
            return refused(
                QStringLiteral("住所表示番号に使える文字は数字、英大文字と「-」です（「%1」は使えません）。").arg(c));
    // The stored content stays as typed, spaces and hyphens included; encodeCode derives the
    // compact data from it again whenever it encodes.
    return {{}, typed.trimmed(), postal + address};
}

CodeCheck checkNw7(const QString& typed)
{
    QString s = halfWidth(typed).toUpper();
    s.remove(u' ');
    if (s.isEmpty())
        return refused(QStringLiteral("NW-7 の内容を入れてください。"));
    const auto startStop = [](QChar c) { return c >= u'A' && c <= u'D'; };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // The letters A to D pass only in the first or last place; anywhere else they are refused
        // like other letters.
        const bool end = i == 0 || i == s.size() - 1;
        if (c.isDigit() || QStringLiteral("-$:/.+").contains(c) || (end && startStop(c)))
            continue;
        return refused(
            QStringLiteral("NW-7 に使える文字は数字と - $ : / . + です（始めと終わりには A〜D も使えます）。"));
    }
    // Without its start and stop characters it gets "A" at both ends, as is usual.
    const QString data = startStop(s.front()) && startStop(s.back()) && s.size() > 1 ? s : u'A' + s + u'A';
    // Added start and stop letters go to the encoder only: "123" is stored as "123" and encoded as
    // "A123A".
    return {{}, s, data};
}

} // namespace

// Expects the digits without the check digit, and nothing but digits, as no character is tested
// here.
int janCheckDigit(const QString& digits)
{
    int sum = 0;
    // Weights 3 and 1 alternate from the rightmost digit, which weighs 3.
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int d = digits.at(digits.size() - 1 - i).unicode() - u'0';
        sum += (i % 2 == 0) ? 3 * d : d;
    }
    // For 4901234 the sum is 12+3+6+1+0+9+12 = 43, which gives 7. The outer remainder turns 10
    // into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10;
}

CodeCheck checkCodeContent(CodeKind kind, const QString& content)
{
    if (content.trimmed().isEmpty())
        return refused(QStringLiteral("コードの内容を入れてください。"));
    // The call is made for the characters it reports, not for the size. It runs on the content as
    // typed, before any kind converts it to half-width.
    QString unencodable;
    cp932::encodedSize(content, &unencodable);
    if (!unencodable.isEmpty())
        return refused(QStringLiteral("コードの内容に保存できない文字「%1」があります。").arg(unencodable));
    CodeCheck c;
    switch (kind) {
    case CodeKind::Jan13:
    case CodeKind::Jan8:
        c = checkJan(kind, content);
        break;
    case CodeKind::Postal:
        c = checkPostal(content);
        break;
    case CodeKind::Nw7:
        c = checkNw7(content);
        break;
    case CodeKind::Itf: {
        QString s = halfWidth(content);
        s.remove(u' ');
        // Interleaved 2 of 5 encodes digits in pairs, so an odd count is refused; no leading zero
        // is added on the user's behalf.
        if (!allDigits(s) || s.size() % 2 != 0)
            return refused(QStringLiteral("ITF のコードは偶数けたの数字です。"));
        c = {{}, s, s};
        break;
    }
    case CodeKind::Code128: {
        // Full-width letters are not converted for this kind, they are refused; only the blanks
        // around the content are dropped.
        const QString s = content.trimmed();
        for (QChar ch : s)
            if (ch.unicode() < 0x20 || ch.unicode() > 0x7E)
                return refused(QStringLiteral("Code 128 に使える文字は半角の英数字と記号です。"));
        c = {{}, s, s};
        break;
    }
    case CodeKind::Qr:
        // A QR code keeps its content exactly, outer spaces and line breaks included.
        c = {{}, content, content};
        break;
    }
    if (!c.ok())
        return c;
    // The encoder has the last word: too much for a QR code, too long a bar code.
    QString why;
    // The 0.5 does not affect the verdict: proportions only set the height of the bars, and
    // encodeCode reports errors from its first pass, which ignores them. It gets the content, not
    // the data, because it derives the data itself.
    if (!encodeCode(kind, c.content, 0.5, &why))
        return refused(why);
    return c;
}

std::optional<CodeSymbol> encodeCode(CodeKind kind, const QString& content, double aspect, QString* message)
{
    QString data;
    switch (kind) {
    case CodeKind::Jan13:
    case CodeKind::Jan8:
    case CodeKind::Postal:
    case CodeKind::Nw7: {
        // The same normalising as the check, without asking the encoder again.
        const CodeCheck c = kind == CodeKind::Postal ? checkPostal(content)
                            : kind == CodeKind::Nw7  ? checkNw7(content)
                                                     : checkJan(kind, content);
        if (!c.ok()) {
            if (message)
                *message = c.message;
            return std::nullopt;
        }
        data = c.data;
        break;
    }
    default:
        // ITF, Code 128 and QR content goes to the encoder untouched, so it must already have the
        // form checkCodeContent returns.
        data = content;
        break;
    }
    const QByteArray bytes = data.toUtf8();
    const auto encode = [&](float barHeight, ZintSymbol& z) {
        z.s->symbology = symbologyOf(kind);
        z.s->input_mode = UNICODE_MODE;
        z.s->scale = 0.5f; // one unit of the vector output is one module
        // The quiet zones become part of the symbol's width and height, so fitting the symbol into
        // a frame leaves room for them as well.
        z.s->output_options = BARCODE_QUIET_ZONES;
        z.s->show_hrt = showsText(kind) ? 1 : 0;
        if (barHeight > 0)
            z.s->height = barHeight;
        return ZBarcode_Encode_and_Buffer_Vector(z.s, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                 int(bytes.size()), 0);
    };
    ZintSymbol first;
    int error = encode(0, first);
    // Lower non-zero results are libzint warnings, for which a symbol still exists; they pass.
    if (error >= ZINT_ERROR) {
        if (message) {
            const QString why = QString::fromUtf8(first.s->errtxt);
            *message = error == ZINT_ERROR_TOO_LONG
                           ? QStringLiteral("%1 に入れるには内容が長すぎます（%2）。").arg(codeKindCaption(kind), why)
                           : QStringLiteral("%1 にできない内容です（%2）。").arg(codeKindCaption(kind), why);
        }
        return std::nullopt;
    }
    // Declared outside the branch below because z may point into it until the bars and texts have
    // been copied.
    ZintSymbol sized;
    zint_symbol* z = first.s;
    const bool fixedShape = kind == CodeKind::Qr || kind == CodeKind::Postal;
    if (!fixedShape && aspect > 0) {
        // The bars as tall as the frame's proportions leave room for beside the text.
        const double textRoom = z->vector->height - z->height;
        // If the first pass is 100 units wide and 59 high with bars of 50, the text takes 9; an
        // aspect of 0.5 then asks for bars of 0.5 * 100 - 9 = 41. The minimum of 5 keeps bars in a
        // very flat frame.
        const double bars = std::max(5.0, aspect * z->vector->width - textRoom);
        // Should the second pass fail, the symbol of the first one is used with its default
        // height.
        if (encode(float(bars), sized) < ZINT_ERROR)
            z = sized.s;
    }
    // Everything is copied out by value, since both libzint symbols are freed on return.
    CodeSymbol symbol;
    symbol.kind = kind;
    symbol.width = z->vector->width;
    symbol.height = z->vector->height;
    for (const zint_vector_rect* r = z->vector->rectangles; r; r = r->next)
        if (r->colour == -1)
            symbol.bars.append(QRectF(r->x, r->y, r->width, r->height));
    for (const zint_vector_string* t = z->vector->strings; t; t = t->next)
        symbol.texts.append({QString::fromUtf8(reinterpret_cast<const char*>(t->text), t->length), QPointF(t->x, t->y),
                             t->fsize, t->halign});
    return symbol;
}

namespace {

constexpr double kPostalPitchMm = 1.2; // 10 points
constexpr double kJanModuleMm = 0.33; // magnification 1.0
constexpr double kJanLeast = 0.8, kJanMost = 2.0;

bool isJan(CodeKind kind) { return kind == CodeKind::Jan13 || kind == CodeKind::Jan8; }

// The distance from one bar to the next of the customer barcode, in symbol units.
double postalPitch(const CodeSymbol& symbol)
{
    // Bars with the same left edge count once, within a tolerance for rounding. Left edges 0, 2, 4
    // and 6 give 6 / 3 = 2; fewer than two give 0, which the caller takes as no pitch.
    QList<double> lefts;
    for (const QRectF& b : symbol.bars)
        lefts.append(b.left());
    std::sort(lefts.begin(), lefts.end());
    lefts.erase(std::unique(lefts.begin(), lefts.end(), [](double a, double b) { return std::abs(a - b) < 1e-6; }),
                lefts.end());
    return lefts.size() < 2 ? 0 : (lefts.last() - lefts.first()) / double(lefts.size() - 1);
}

// The largest scale at which the whole symbol fits both ways, in frame units to a symbol unit.
double fillScale(const CodeSymbol& symbol, QSizeF frame)
{
    return std::min(frame.width() / symbol.width, frame.height() / symbol.height);
}

} // namespace

// Returns device pixels to a symbol unit, or nothing when the symbol should simply be fitted to
// its frame, as for the kinds without a fixed size here.
std::optional<double> standardCodeScale(const CodeSymbol& symbol, const QRectF& frame, double pixelsPerMm)
{
    if (pixelsPerMm <= 0 || symbol.width <= 0 || symbol.height <= 0)
        return std::nullopt;
    if (symbol.kind == CodeKind::Postal) {
        // The frame plays no part for the customer barcode: with a pitch of 2 units and 10 pixels
        // to a millimetre the scale is 1.2 * 10 / 2 = 6, however large the frame is.
        const double pitch = postalPitch(symbol);
        if (pitch > 0)
            return kPostalPitchMm * pixelsPerMm / pitch;
        return std::nullopt;
    }
    if (isJan(symbol.kind)) {
        // A JAN module is one symbol unit.
        // Within its range a JAN fills its frame, on whole pixels where it can.
        const double module = fillScale(symbol, frame.size()) / pixelsPerMm;
        // A module stays between 0.264 and 0.66 mm. One of 0.9 mm is cut to 0.66, which at 10
        // pixels to a millimetre returns 6.6.
        const double kept = std::clamp(module, kJanModuleMm * kJanLeast, kJanModuleMm * kJanMost);
        // Exact comparison works because clamp hands back an in-range value unchanged. Returning
        // nothing then matters: drawCodeSymbol rounds to whole pixels only when no scale is given.
        if (kept == module)
            return std::nullopt;
        return kept * pixelsPerMm;
    }
    return std::nullopt;
}

QString standardCodeSizeNote(const CodeSymbol& symbol, QSizeF frameMm)
{
    if (!isJan(symbol.kind) || frameMm.isEmpty() || symbol.width <= 0 || symbol.height <= 0)
        return QString();
    // A frame that would give 0.99 mm to a module means a magnification of 3.0. The small
    // tolerances below keep a frame of exactly 2.0 or 0.8 from being reported through rounding.
    const double magnification = fillScale(symbol, frameMm) / kJanModuleMm;
    if (magnification > kJanMost + 1e-9)
        return QStringLiteral("JAN コードは 2.0 倍より大きくできません。2.0 倍の大きさで置きます。");
    if (magnification < kJanLeast - 1e-9)
        return QStringLiteral("JAN コードは 0.8 倍より小さくできません。0.8 倍の大きさで置きます。");
    return QString();
}

void drawCodeSymbol(QPainter& p, const CodeSymbol& symbol, const QRectF& frame, const QColor& ink,
                    const QString& fontFace, bool pixelGrid, std::optional<double> scale)
{
    if (symbol.width <= 0 || symbol.height <= 0 || frame.width() <= 0 || frame.height() <= 0)
        return;
    // Device pixels to a symbol unit. On a pixel grid a fitted 4.4 drops to 4, while a value below
    // 1 is left alone, since rounding it down would make the code vanish.
    double k = scale ? *scale : std::min(frame.width() / symbol.width, frame.height() / symbol.height);
    // Whole pixels to a module keep every bar and space of a module the same
    // width; a code of a standard size keeps its size instead.
    if (pixelGrid && k >= 1 && !scale)
        k = std::floor(k);
    // Centred with the final scale, so the room lost to rounding is shared between both sides: 45
    // units at 4 pixels in a frame of 200 start 10 pixels in.
    QPointF origin = frame.center() - QPointF(symbol.width * k / 2, symbol.height * k / 2);
    if (pixelGrid)
        origin = QPointF(std::round(origin.x()), std::round(origin.y()));
    // Edges are rounded, not widths, so two rectangles that meet in the symbol still share an edge
    // on the device, with neither gap nor overlap.
    const auto at = [&](double x, double y) {
        QPointF q(origin.x() + x * k, origin.y() + y * k);
        return pixelGrid ? QPointF(std::round(q.x()), std::round(q.y())) : q;
    };

    p.save();
    p.setRenderHint(QPainter::Antialiasing, !pixelGrid);
    p.setPen(Qt::NoPen);
    // The white covers the quiet zones too, so whatever lies beneath the item does not reach the
    // bars.
    p.fillRect(QRectF(at(0, 0), at(symbol.width, symbol.height)), Qt::white);
    // One path for every bar: a PDF gets one fill, not one per module.
    QPainterPath bars;
    // With the default odd-even rule, places where two rectangles overlap would be left unfilled.
    bars.setFillRule(Qt::WindingFill);
    for (const QRectF& b : symbol.bars)
        bars.addRect(QRectF(at(b.left(), b.top()), at(b.right(), b.bottom())));
    p.fillPath(bars, ink);
    for (const CodeSymbol::Text& t : symbol.texts) {
        QFont f = fontForFace(fontFace, std::max(1, int(std::lround(t.size * k))));
        p.setFont(f);
        p.setPen(ink);
        const QFontMetricsF fm(f);
        const double w = fm.horizontalAdvance(t.text);
        const QPointF base = at(t.at.x(), t.at.y());
        // Alignment 1 starts the text at its point, 2 ends it there, and other values centre it.
        // The y coordinate is the baseline.
        const double x = t.align == 1 ? base.x() : t.align == 2 ? base.x() - w : base.x() - w / 2;
        if (PdfTextMap* map = PdfTextMap::of(p)) {
            // The engine numbers these glyphs among the face's others: noted
            // too, so the characters of the page keep their numbers.
            const QRawFont raw = QRawFont::fromFont(f);
            for (const QString& c : chars::split(t.text))
                for (quint32 g : raw.glyphIndexesForString(c))
                    map->record(raw, g, c);
        }
        p.drawText(QPointF(x, base.y()), t.text);
    }
    p.restore();
}

QImage renderCodePicture(const CodeSpec& code, double frameAspect, const QString& fontFace)
{
    const std::optional<CodeSymbol> symbol = encodeCode(code.kind, code.content, frameAspect);
    if (!symbol)
        return QImage();
    // A few pixels to a module is plenty for a copy; a reader scales it.
    const int module = code.kind == CodeKind::Qr ? 8 : 4;
    // The width is a whole number of pixels for each unit: a QR symbol 29 units wide gives 29 * 8
    // = 232 pixels.
    const int width = std::max(1, int(std::ceil(symbol->width)) * module);
    // Without a usable frame aspect the picture takes the symbol's own proportions.
    const double aspect = frameAspect > 0 ? frameAspect : symbol->height / symbol->width;
    const int height = std::max(1, int(std::lround(width * aspect)));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is converted.
        QPainter p(&image);
        drawCodeSymbol(p, *symbol, QRectF(0, 0, width, height), Qt::black, fontFace, true);
    }
    // The threshold turns each grey pixel at the edge of a letter fully black or white; a pattern
    // dither would scatter dots there.
    return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

namespace {

// A regular file whose length is what its bitmap header says.
bool isWholeBmp(const QString& path)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    // The first six bytes are enough: the letters "BM" and the file length, lowest byte first, so
    // 3E 01 00 00 means 318. The casts to quint8 keep bytes above 7F from being taken as negative.
    const QByteArray head = f.read(6);
    if (head.size() < 6 || !head.startsWith("BM"))
        return false;
    const quint32 declared = quint32(quint8(head[2])) | quint32(quint8(head[3])) << 8 | quint32(quint8(head[4])) << 16
                             | quint32(quint8(head[5])) << 24;
    return declared == quint64(f.size());
}

} // namespace

QString codeCopyFailedMessage(const QString& folder)
{
    return QStringLiteral("コードの画像を「%1」に書き込めませんでした。").arg(folder);
}

QString writeCodeCopy(const CodeSpec& code, double frameAspect, const QString& fontFace, const QString& folder)
{
    if (folder.isEmpty())
        return QString();
    // The file name is derived from what the picture depends on, so equal codes share one file and
    // a changed one gets another. Aspects that agree to three decimals count as equal.
    QCryptographicHash digest(QCryptographicHash::Sha1);
    digest.addData((codeKindKeyword(code.kind) + u'\n' + code.content + u'\n' + QString::number(frameAspect, 'f', 3)
                    + u'\n' + fontFace)
                       .toUtf8());
    const QString path = folder + QStringLiteral("/CODE_") + QString::fromLatin1(digest.result().toHex().left(16))
                         + QStringLiteral(".bmp");
    // A copy made before is used again only when it is whole: a file a full
    // disk cut short is drawn again, never handed on as it is.
    if (isWholeBmp(path))
        return path;
    const QImage image = renderCodePicture(code, frameAspect, fontFace);
    // An empty result means there is no copy to show; changeCodeItem then keeps the path it had.
    if (image.isNull() || !QDir().mkpath(folder))
        return QString();
    if (!writeFileAtomically(path, [&image](QIODevice& out) { return image.save(&out, "BMP"); }))
        return QString();
    return path;
}

} // namespace ramidoku
