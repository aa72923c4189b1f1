#pragma once
// `picOut`, the layout pane: a backing picture that every repaint draws
// completely, copied to the screen on each paint event. The view state of the
// pane (size for the paper, magnification, origin, suppression) lives here.
#include "canvas/page_renderer.h"
#include "paint/view_state.h"

#include <QImage>
#include <QWidget>

namespace ramidoku {

class PicOut : public QWidget {
    Q_OBJECT
public:
    explicit PicOut(QWidget* parent = nullptr);

    ViewState& view() { return view_; }
    const ViewState& view() const { return view_; }

    // Show_Layout onto the backing picture; `prompter` receives the edit-panel
    // messages (nullptr: no panel is chosen).
    RepaintResult Show_Layout(DocumentSession& s, Prompter* prompter);

    // What the pane shows now.
    const QImage& picture() const { return picture_; }

    void setPaperColour(int32_t colour);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void fitPicture();

    ViewState view_;
    QImage picture_;
    QColor paper_ = Qt::white;
};

} // namespace ramidoku
