#pragma once
// The font list the main window's font choices offer.
#include <QStringList>

namespace ramidoku {

// The two faces documents name most come first, then the installed faces that
// write Japanese, then every other installed face.
QStringList mainWindowFontList();

} // namespace ramidoku
