#include "canvas/code_commands.h"

#include <algorithm>

namespace ramidoku {
namespace {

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
    it.shape.scale = {100, 100};
    it.shape.drawMode = 100;
    it.ownerTable = -1;
    it.fontName = fontFace;
    it.color = colour;
    setCode(it, code, QString());
    it.text = copyFor(it, copyFolder);
    return it;
}

void changeCodeItem(LayoutItem& it, const CodeSpec& code, const QString& copyFolder)
{
    setCode(it, code, it.text);
    const QString copy = copyFor(it, copyFolder);
    if (!copy.isEmpty())
        it.text = copy;
}

} // namespace ramidoku
