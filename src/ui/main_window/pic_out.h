#pragma once
// `picOut`, the layout pane: a backing picture that every repaint draws
// completely, copied to the screen on each paint event with the rubber band of
// a drag on top. The view state of the pane (size for the paper, magnification,
// origin, suppression) lives here. Mouse events go to the main window, which
// runs the mouse work.
#include "canvas/page_renderer.h"
#include "paint/view_state.h"

#include <QImage>
#include <QLine>
#include <QWidget>
#include <optional>

namespace ramidoku {

// The feedback of a drag: a dotted line or a dotted box between two corners,
// inverted over whatever the pane shows.
struct RubberBand {
    QPoint a;
    QPoint b;
    bool line = false;
    bool operator==(const RubberBand&) const = default;
};

class PicOut : public QWidget {
    Q_OBJECT
public:
    explicit PicOut(QWidget* parent = nullptr);

    ViewState& view() { return view_; }
    const ViewState& view() const { return view_; }

    // Show_Layout onto the backing picture; `prompter` receives the edit-panel
    // messages (nullptr: no panel is chosen).
    RepaintResult drawPage(DocumentSession& s, Prompter* prompter);

    // Draws one item onto the backing picture as the pane shows it (in the
    // selection colour when selected), without repainting the rest.
    void drawItem(const LayoutItem& item);

    // What the pane shows now.
    const QImage& picture() const { return picture_; }

    void setPaperColour(int32_t colour);

    // The rubber band drawn over the picture; nothing erases it.
    void setRubberBand(const std::optional<RubberBand>& band);
    const std::optional<RubberBand>& rubberBand() const { return band_; }

    // Whether the last press was the second press of a double-click.
    bool pressWasDoubleClick() const { return doubleClick_; }

Q_SIGNALS:
    // Positions are pane device pixels.
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pos);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF pos);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pos);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void fitPicture();
    QRect bandArea(const RubberBand& band) const;

    ViewState view_;
    QImage picture_;
    QColor paper_ = Qt::white;
    std::optional<RubberBand> band_;
    bool doubleClick_ = false;
};

} // namespace ramidoku
