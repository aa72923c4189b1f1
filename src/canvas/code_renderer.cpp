#include "canvas/code_renderer.h"

#include "canvas/code_symbols.h"
#include "canvas/picture_files.h"
#include "canvas/picture_renderer.h"
#include "paint/paint_styles.h"

#include <QCache>
#include <QPaintEngine>

namespace ramidoku {
namespace {

// A page of name tags repaints the same codes again and again.
const CodeSymbol* cachedSymbol(const CodeSpec& code, double aspect, QString& why)
{
    static QCache<QString, std::optional<CodeSymbol>> cache(512);
    static QHash<QString, QString> reasons;
    const QString key = codeKindKeyword(code.kind) + u'\n' + QString::number(aspect, 'f', 3) + u'\n' + code.content;
    if (!cache.contains(key)) {
        QString message;
        cache.insert(key, new std::optional<CodeSymbol>(encodeCode(code.kind, code.content, aspect, &message)));
        if (!message.isEmpty())
            reasons.insert(key, message);
    }
    const std::optional<CodeSymbol>* symbol = cache.object(key);
    why = reasons.value(key);
    return symbol && *symbol ? &**symbol : nullptr;
}

// Raster devices (the pane, PNG and BMP pages) have whole pixels to put the
// module edges on; a PDF or a printer gets the exact shapes.
bool isRaster(const QPainter& p)
{
    const QPaintEngine* e = p.paintEngine();
    return e && e->type() == QPaintEngine::Raster;
}

void drawRefusedCode(QPainter& p, const QRectF& frame)
{
    p.save();
    p.setPen(QPen(QColor(255, 0, 0), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    p.drawLine(frame.topLeft(), frame.bottomRight());
    p.drawLine(frame.topRight(), frame.bottomLeft());
    p.restore();
}

} // namespace

const CodeSymbol* codeSymbolOf(const LayoutItem& it, QString& why)
{
    const std::optional<CodeSpec> code = codeOf(it);
    if (!code)
        return nullptr;
    return cachedSymbol(*code, double(std::abs(it.h)) / std::max(1, std::abs(it.w)), why);
}

void drawCodeItem(QPainter& p, const LayoutItem& it, const ItemDeviceSetup& d, const ViewState& view,
                  const OutputState& out)
{
    const std::optional<CodeSpec> code = codeOf(it);
    const QRectF frame = QRectF(d.X0, d.Y0, d.Wd, d.Hd).normalized();
    if (!code || frame.width() < 1 || frame.height() < 1)
        return;
    QString why;
    const CodeSymbol* symbol = cachedSymbol(*code, double(std::abs(it.h)) / std::max(1, std::abs(it.w)), why);
    if (!symbol) {
        drawRefusedCode(p, frame);
        // A tag must not go out with a wrong code on it: the page stops, told.
        if (out.device()) {
            if (Prompter* ask = pictureEnvironment().prompter)
                ask->messageBox(QStringLiteral("コードを印刷できません。") + why);
            pictureEnvironment().deviceTransferFailed = true;
        }
        return;
    }
    p.save();
    // "下から" turns the page by half a revolution: the code turns with it.
    if (d.Wd < 0 && d.Hd < 0) {
        p.translate(frame.center());
        p.rotate(180);
        p.translate(-frame.center());
    }
    // Device pixels to a millimetre of paper, from the item's own mapping.
    const double unitsWide = std::abs(it.w) / 10.0;
    const double pixelsPerMm = view.MmPerPixel > 0 && unitsWide > 0 ? frame.width() / unitsWide / view.MmPerPixel : 0;
    drawCodeSymbol(p, *symbol, frame, modelColour(it.color), it.fontName, isRaster(p),
                   standardCodeScale(*symbol, frame, pixelsPerMm));
    p.restore();
    if (out.onScreen() && it.selected != 0)
        drawSelectionFrame(p, d.X0, d.Y0, d.Wd, d.Hd, view);
}

} // namespace ramidoku
