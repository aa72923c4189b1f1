#pragma once
// The layout parameter view ("DEBUG" window): a text listing of the page's items.
#include "document/layout_document.h"

#include <QList>
#include <QStringList>

namespace ramidoku {

// One string per line, without line ends.
QStringList layoutParamLines(const LayoutDocument& doc, const QList<int16_t>& selectedItems);

} // namespace ramidoku
