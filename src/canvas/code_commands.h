#pragma once
// Placing and changing codes: the frame a code takes in what was dragged (a QR
// code square), the code item with its rendered copy for other readers, and the
// content a template's code takes from its source frame when the template is
// filled.
#include "canvas/code_symbols.h"
#include "canvas/selection.h"
#include "platform/prompter.h"

namespace ramidoku {

// The frame of a code in the range `r` (layout units, normalised): a QR code
// the largest square inside it, centred; a bar code the range itself.
LayoutRange codeFrame(CodeKind kind, const LayoutRange& r);

// The code item in `frame`: a picture item of the code in ink `colour`, its
// readable text in `fontFace`, showing a copy written into `copyFolder` (none
// when the folder is empty or the copy could not be written: the program draws
// it all the same). The content must have passed checkCodeContent.
LayoutItem makeCodeItem(const CodeSpec& code, const LayoutRange& frame, const QString& fontFace, int32_t colour,
                        const QString& copyFolder);

// The code dialog's ＯＫ: the content checked for its kind. A refusal is told
// ("ＯＫ") and gives nothing, so the dialog stays open; a JAN whose check digit
// is wrong offers the right number ("はい" takes it).
std::optional<CodeSpec> acceptCodeInput(Prompter& ask, CodeKind kind, const QString& content, int16_t sourceFrame);

// What the dialog says under the content of each kind.
QString codeContentHint(CodeKind kind);

// Changes the code of item `it` (kind, content, source frame), keeping its
// place, and writes its copy.
// What is said when code item `it` is placed in a frame the code's standard
// does not let it fill (a JAN past its magnifications); empty when it fits.
// `mmPerPanePixel`: the paper's millimetres to a pane pixel.
QString codeSizeNote(const LayoutItem& it, double mmPerPanePixel);

void changeCodeItem(LayoutItem& it, const CodeSpec& code, const QString& copyFolder);

} // namespace ramidoku
