/*
 * Makes the relief images of a print and later draws them into the page. render must run before
 * drawInPlace, because it fills the pass that the lookup by item index uses.
 */
#include "print/relief_printing.h"

namespace ramidoku {

std::optional<QMap<int, QString>> ReliefImagesForPrint::render(const LayoutDocument& doc, const ViewState& paneView,
                                                               Prompter& prompter)
{
    pass_ = createReliefImages(doc, folder_, paneView, prompter);
    if (pass_.cancelled)
        return std::nullopt;
    QMap<int, QString> paths;
    for (auto it = pass_.images.constBegin(); it != pass_.images.constEnd(); ++it)
        paths.insert(it.key(), it.value().path);
    return paths;
}

bool ReliefImagesForPrint::drawInPlace(QPainter& p, int index, const ViewState& view, const OutputState& out)
{
    // False also when drawing the image reports failure, not just when there is none.
    const ReliefImage* image = pass_.find(index);
    return image && drawReliefImage(p, *image, view, out);
}

} // namespace ramidoku
