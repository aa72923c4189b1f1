#pragma once
// Relief images for a print: every item with a relief look is rendered into the
// relief work folder before the page is drawn, and the page then draws each
// image in place of its item.
//
//   ReliefPass pass = createReliefImages(doc, folders.reliefWorkFolder(), paneView, prompter);
//   if (pass.cancelled) return;                    // "中止": no print
//   for each item i (in order, printMark 12345 left out):
//       if (const ReliefImage* r = pass.find(i)) drawReliefImage(p, *r, deviceView, deviceOut);
//       else MojiZukei_Out(p, copy of item i, deviceView, deviceOut);
#include "relief/relief_image.h"

#include <QMap>
#include <QPainter>

namespace ramidoku {

struct ReliefPass {
    bool cancelled = false;
    QMap<int, ReliefImage> images; // by item index, from 1

    const ReliefImage* find(int index) const
    {
        const auto it = images.constFind(index);
        return it == images.constEnd() ? nullptr : &*it;
    }
};

// Renders every item whose reliefId exceeds 9,999 into "RG" + index + ".RBM" in
// `reliefFolder` (created when missing). Stops at the first "中止".
// `paneView` is the view the items were made for (its PaneHeightPx counts).
ReliefPass createReliefImages(const LayoutDocument& doc, const QString& reliefFolder, const ViewState& paneView,
                              Prompter& prompter);

// The device rectangle the image covers under the print's view and output
// state, by the same formula that places items. Under a half-turned print the
// rectangle is the turned one and the image is drawn upside down in it.
QRectF reliefDeviceRect(const ReliefImage& image, const ViewState& view, const OutputState& out);

// Draws the image in place of its item. The background of the image is left
// out, so the paper and the items behind show through around the shape. False
// when the file cannot be read (nothing is drawn).
bool drawReliefImage(QPainter& p, const ReliefImage& image, const ViewState& view, const OutputState& out);

} // namespace ramidoku
