/*
 * Turns what the user typed and dragged into a code item on the page, and alters such an item
 * later. A dialog's content passes through acceptCodeInput, the dragged range through codeFrame,
 * and makeCodeItem joins the two; changeCodeItem puts another code into an existing item. The
 * picture copy comes from copyFor, which reads the code, proportions and font back from the item,
 * so these must be set before it runs.
 */
#include "canvas/code_commands.h"

#include "platform/button_captions.h"

#include <algorithm>

namespace ramidoku {
namespace {

// Height over width, signs dropped because an extent may be negative; a width of 0 counts as 1 so
// the division holds. An item of -200 by 100 gives 0.5.
double aspectOf(const LayoutItem& it) { return double(std::abs(it.h)) / std::max(1, std::abs(it.w)); }

// What the item's file should be: its copy for the present proportions.
QString copyFor(const LayoutItem& it, const QString& folder)
{
    const std::optional<CodeSpec> code = codeOf(it);
    return code ? writeCodeCopy(*code, aspectOf(it), it.fontName, folder) : QString();
}

// A saved page keeps each code's copy up to date with its proportions, for the
// readers that show the copy.
const bool copiesRegistered = (setCodeCopyWriter(&copyFor), true);

} // namespace

LayoutRange codeFrame(CodeKind kind, const LayoutRange& r)
{
    if (!isSquareCode(kind))
        return r;
    // The shorter side decides, and half of what is left over goes before the square: a range 300
    // wide and 100 high from (0, 0) becomes {100, 0, 200, 100}.
    const int32_t side = std::min(r.x1 - r.x0, r.y1 - r.y0);
    const int32_t x = r.x0 + (r.x1 - r.x0 - side) / 2;
    const int32_t y = r.y0 + (r.y1 - r.y0 - side) / 2;
    return {x, y, x + side, y + side};
}

LayoutItem makeCodeItem(const CodeSpec& code, const LayoutRange& frame, const QString& fontFace, int32_t colour,
                        const QString& copyFolder)
{
    LayoutItem it;
    it.x = frame.x0;
    it.y = frame.y0;
    it.w = frame.x1 - frame.x0;
    it.h = frame.y1 - frame.y0;
    it.editShape().scale = {100, 100};
    it.editShape().drawMode = 100;
    it.ownerTable = -1;
    it.fontName = fontFace;
    it.color = colour;
    // The code goes in first with an empty path, since copyFor finds nothing to draw until the
    // item holds a code; the text then becomes the path of the copy.
    setCode(it, code, QString());
    it.text = copyFor(it, copyFolder);
    return it;
}

std::optional<CodeSpec> acceptCodeInput(Prompter& ask, CodeKind kind, const QString& content, int16_t sourceFrame)
{
    CodeCheck check = checkCodeContent(kind, content);
    if (!check.ok()) {
        const bool janDigit = (kind == CodeKind::Jan13 || kind == CodeKind::Jan8)
                              && check.message.contains(QStringLiteral("チェックデジット"));
        if (!janDigit) {
            ask.confirmBox(check.message, kCaptionOk, QString());
            return std::nullopt;
        }
        if (ask.confirmBox(check.message + QStringLiteral("\r\nこの番号にしますか？"), kCaptionYes, kCaptionNo) != 1)
            return std::nullopt;
        const qsizetype open = check.message.indexOf(u'「'), close = check.message.indexOf(u'」');
        check = checkCodeContent(kind, check.message.mid(open + 1, close - open - 1));
        if (!check.ok())
            return std::nullopt;
    }
    // The checked content is kept instead of the typed one, so a JAN entered without its check
    // digit is stored complete.
    return CodeSpec{kind, check.content, sourceFrame};
}

QString codeContentHint(CodeKind kind)
{
    switch (kind) {
    case CodeKind::Qr:
        return QStringLiteral("文字、数字、URL など（日本語も入れられます）");
    case CodeKind::Jan13:
        return QStringLiteral("13 けたの数字（12 けたならチェックデジットを付けます）");
    case CodeKind::Jan8:
        return QStringLiteral("8 けたの数字（7 けたならチェックデジットを付けます）");
    case CodeKind::Code128:
        return QStringLiteral("半角の英数字と記号");
    case CodeKind::Nw7:
        return QStringLiteral("数字と - $ : / . +（始めと終わりに A〜D、なければ A を付けます）");
    case CodeKind::Itf:
        return QStringLiteral("偶数けたの数字");
    case CodeKind::Postal:
        return QStringLiteral("郵便番号 7 けたと住所表示番号（例：100-0013 1-3-2-503）");
    }
    return QString();
}

QString codeSizeNote(const LayoutItem& it, double mmPerPanePixel)
{
    const std::optional<CodeSpec> code = codeOf(it);
    if (!code || mmPerPanePixel <= 0)
        return QString();
    const std::optional<CodeSymbol> symbol = encodeCode(code->kind, code->content, aspectOf(it));
    if (!symbol)
        return QString();
    // Item extents are tenths of a pane pixel: at 0.25 mm to a pixel, a width of 300 is 7.5 mm.
    const double mm = mmPerPanePixel / 10.0;
    return standardCodeSizeNote(*symbol, QSizeF(std::abs(it.w) * mm, std::abs(it.h) * mm));
}

void changeCodeItem(LayoutItem& it, const CodeSpec& code, const QString& copyFolder)
{
    // The old path is handed on so that the item still has one when no new copy can be written;
    // copyFor must come after, as it draws the code the item holds by then.
    setCode(it, code, it.text);
    const QString copy = copyFor(it, copyFolder);
    if (!copy.isEmpty())
        it.text = copy;
}

} // namespace ramidoku
