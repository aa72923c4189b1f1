#pragma once
// The name-tag templates a fresh program folder ships with, so the batch job can
// be tried at once: business-card size, a company frame and a name frame, one
// set across and one set down the card, and a check-in tag whose QR code holds
// the guest's number from its third frame, and a numbered ticket (整理券) whose
// number counts with every copy.
#include "document/layout_document.h"

#include <QList>

namespace ramidoku {

// A template frame numbered `no` over the box, upright, in the given face.
LayoutItem textFrameItem(int16_t no, int32_t x, int32_t y, int32_t w, int32_t h, const QString& font, bool bold = false,
                         bool vertical = false);

// The same for a name: kept on one line (smaller, then condensed) before it breaks.
LayoutItem nameFrameItem(int16_t no, int32_t x, int32_t y, int32_t w, int32_t h, const QString& font, bool bold = false,
                         bool vertical = false);

struct NameTagSample {
    QString name; // the template name a command file gives
    LayoutDocument doc;
};

// Made for a pane 640 pixels high, as drawn without a window; the batch job
// rescales them to the pane of the window that loads them.
QList<NameTagSample> nameTagSamples();

// A command file for the samples, three guests, as UTF-8 text.
QByteArray sampleBatchCommandFile();

} // namespace ramidoku
