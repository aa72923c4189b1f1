#pragma once
// What document commands ask of the layout pane and the main window around them.
// The pane implements it; headless use keeps the defaults, which draw nothing.
#include "document/document_fwd.h"

#include <QString>

namespace ramidoku {

class PageHost {
public:
    virtual ~PageHost() = default;
    virtual bool isMagnified() const { return false; }
    virtual void returnToNormalView() {}
    virtual void clearPane() {}
    virtual void redrawPage() {}
    virtual void showIdleHint() {}
    virtual void clearHint() {}
    // Applies the document's paper (row, width, height) to the pane and the paper label.
    virtual void applyPaper(const LayoutDocument& doc) { Q_UNUSED(doc); }
    virtual void setPaperBackground(int32_t colour) { Q_UNUSED(colour); }
    virtual void closeTablePanel() {}
    virtual void resetToolState() {}
    virtual void setGridShown(bool shown) { Q_UNUSED(shown); }
    // Usable height of the pane in whole pixels; 640 when there is no window.
    virtual int32_t usablePaneHeight() const { return 640; }
    // Writes the page's thumbnail picture; false when it could not be written.
    virtual bool writeThumbnail(const QString& path, int longerSide)
    {
        Q_UNUSED(path);
        Q_UNUSED(longerSide);
        return true;
    }
    // Writes the template-frame markers into the wording before a save.
    virtual void writeFrameMarkers() {}
};

} // namespace ramidoku
