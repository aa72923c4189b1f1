#pragma once
// The code branch of item output: a code item drawn from its kind and content
// (never from its rendered copy) as vector shapes into its frame, upright or
// turned with the page; on the pane with the selection frame. A content that
// cannot be encoded draws a crossed box and, on a printer page, stops the page
// as a picture that cannot be drawn does.
#include "canvas/code_symbols.h"
#include "canvas/item_renderer.h"

namespace ramidoku {

// The symbol of code item `it` at its frame's proportions, from the cache the
// drawing uses; nothing, with `why`, when its content cannot be encoded.
const CodeSymbol* codeSymbolOf(const LayoutItem& it, QString& why);

void drawCodeItem(QPainter& p, const LayoutItem& it, const ItemDeviceSetup& d, const ViewState& view,
                  const OutputState& out);

} // namespace ramidoku
