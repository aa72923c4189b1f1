#pragma once
// Codes as shapes: a code's content checked the way its standard wants it (a
// JAN's digits and check digit, a postal code's seven digits), encoded by
// libzint into bars and modules with their quiet zone and the readable text the
// standard shows, and drawn onto any painter as vector shapes — on a raster
// device with the module edges on whole pixels where the size allows.
#include "document/code_item.h"

#include <QColor>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace ramidoku {

// What a content comes to for a kind: what the encoder is given, or why not.
struct CodeCheck {
    QString message; // the Japanese refusal; empty when the content can be encoded
    QString content; // the content as it is kept (a JAN completed by its check digit)
    QString data; // what the encoder is given
    bool ok() const { return message.isEmpty(); }
};
CodeCheck checkCodeContent(CodeKind kind, const QString& content);

// The JAN (EAN) check digit of the digits before it.
int janCheckDigit(const QString& digits);

// A code encoded: bars (dark rectangles) and the readable text, in modules,
// quiet zones included. `aspect` is the frame's height over its width: a bar
// code's bars are made as tall as such a frame leaves room for.
struct CodeSymbol {
    struct Text {
        QString text;
        QPointF at; // the baseline: its centre, left end or right end by `align`
        double size = 0; // the text's height
        int align = 0; // 0 centre, 1 left, 2 right (end)
    };
    CodeKind kind = CodeKind::Qr;
    double width = 0, height = 0;
    QList<QRectF> bars;
    QList<Text> texts;
};
// Nothing when the content cannot be encoded; `message` then says why.
std::optional<CodeSymbol> encodeCode(CodeKind kind, const QString& content, double aspect = 0.5,
                                     QString* message = nullptr);

// Draws `symbol` into `frame` (device pixels) with the ink `ink` on white, its
// text in `fontFace`: scaled uniformly and centred. `pixelGrid`: the device
// is a raster of whole pixels (the pane, a PNG or BMP page), so each module
// is a whole number of pixels where the frame is large enough.
// With `scale`, device pixels to a symbol unit, centred at that size instead.
void drawCodeSymbol(QPainter& p, const CodeSymbol& symbol, const QRectF& frame, const QColor& ink,
                    const QString& fontFace, bool pixelGrid, std::optional<double> scale = std::nullopt);

// Codes whose size the post or the retail standard fixes, whatever the frame:
// the customer barcode at its 10-point size (bars at a 1.2 mm pitch), a JAN
// within its magnifications 0.8 to 2.0 (modules of 0.264 to 0.66 mm). The
// device pixels to a symbol unit for `symbol` in `frame` at `pixelsPerMm`;
// nothing for codes that fill their frame.
std::optional<double> standardCodeScale(const CodeSymbol& symbol, const QRectF& frame, double pixelsPerMm);
// What the frame of `symbol` at `frameMm` (its width and height in
// millimetres) would make of the code where the standard does not let it:
// the message said when such a code is placed; empty when the frame is right.
QString standardCodeSizeNote(const CodeSymbol& symbol, QSizeF frameMm);

// The copy a reader that knows nothing of codes shows: the code drawn into a
// picture of the frame's proportions (`frameAspect`, height over width), a
// one-bit bitmap. A null image when the content cannot be encoded.
QImage renderCodePicture(const CodeSpec& code, double frameAspect, const QString& fontFace);

// Writes that copy into `folder` as "CODE_<digest>.bmp" (the same code at the
// same proportions shares its file) and returns its path; empty when it could
// not be written.
// What a code that could not get its picture file is told with.
QString codeCopyFailedMessage(const QString& folder);
QString writeCodeCopy(const CodeSpec& code, double frameAspect, const QString& fontFace, const QString& folder);

} // namespace ramidoku
