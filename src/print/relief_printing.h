#pragma once
// The relief pass of a print backed by the relief images: every item with a
// relief look is rendered into "RG" + index + ".RBM" in the relief work folder,
// and the page draws each image in its item's place.
#include "print/print_job.h"
#include "relief/relief_print.h"

namespace ramidoku {

class ReliefImagesForPrint : public ReliefPrintHook {
public:
    explicit ReliefImagesForPrint(QString reliefFolder) : folder_(std::move(reliefFolder)) {}

    std::optional<QMap<int, QString>> render(const LayoutDocument& doc, const ViewState& paneView,
                                             Prompter& prompter) override;
    bool drawInPlace(QPainter& p, int index, const ViewState& view, const OutputState& out) override;

    const ReliefPass& pass() const { return pass_; }

private:
    QString folder_;
    ReliefPass pass_;
};

} // namespace ramidoku
