#pragma once
// Numbered text frames of stored designs: the marker list written into the text
// pane ("|1|", "|2|", … "|E|") and the lookup of each frame's wording in it.
#include "document/document_fwd.h"
#include "document/reading_frame.h"
#include "paint/view_state.h"
#include "text/text_settings.h"

#include <QString>
#include <functional>
#include <optional>

namespace ramidoku {

// "|" or its full-width form "｜".
bool isFrameBar(QChar c);

// Replaces the old marker list in the text pane (from its first bar through its
// last) by a fresh one for frames 1..frameCount, or appends one when the pane
// has no bar; the caret lands directly after the first marker.
void writeFrameMarkerList(TextPane& pane, int frameCount);

// Selects the wording of frame `frameNo` in the pane (line breaks at its end left
// out) and reports whether its marker was found.
bool Find_MojiWakuText(TextPane& pane, int frameNo);

// Keeps the frame numbers 1..counter when the items at the given 1-based indices
// are deleted: each frame among them lowers the counter (and the document's copy
// of it) by one and the number of every frame after it by one. Call it before
// the items are taken out.
void lowerFrameNumbers(DocumentSession& s, const QList<int16_t>& deleted);

// Replaces every frame of the page by its wording from the marker list, set in
// the frame's rectangle with the frame's text style and colour 0; frames without
// wording are deleted. The text settings are put back afterwards and the frame
// counter is cleared. Does nothing when the counter is 0.
// Codes that take their content from a frame get that frame's wording too.
void cmdFillMojiWaku_Click(DocumentSession& s, TextSettings& settings, const ViewState& view);

// The same with each frame's wording from `wordingOf` (frame number → its
// wording, empty for none) instead of the pane: what fills a frame reaches it
// whole, bars, "#", "$" and line breaks included, whatever the pane holds.

// The wording frame `frameNo` has in a text pane's marker list ("|1|…|2|…");
// empty when it has none.
QString frameWordingIn(const QString& wording, int frameNo);

void fillTemplateFrames(DocumentSession& s, TextSettings& settings, const ViewState& view,
                        const std::function<QString(int)>& wordingOf);

// Every code that takes its content from a frame gets the wording of that
// frame in the marker list (its lines joined); one whose frame has no wording
// is deleted, as such a frame is.
void fillCodesFromFrames(DocumentSession& s);
void fillCodesFromFrames(DocumentSession& s, const std::function<QString(int)>& wordingOf);

} // namespace ramidoku
