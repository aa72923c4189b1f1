#pragma once
// "円弧文字": eight arcs to bend the selected characters along, the upward ones
// on the left, the downward ones on the right. Closed after use, so it opens
// on the 90° upward arc every time.
#include "canvas/text_decorations.h"

#include <QDialog>
#include <QList>

class QLabel;
class QRadioButton;

namespace ramidoku {

class FrmArcMoji : public QDialog {
public:
    explicit FrmArcMoji(QWidget* parent);

    // The sweep of the option chosen, in radians.
    double sweep() const;

    QList<QRadioButton*> optArcMoji;
    QLabel* Picture1 = nullptr;
    QLabel* Picture2 = nullptr;
};

// The dialog as the arc command asks for it: "実　行" runs the arc.
class WidgetArcDialog : public ArcDialog {
public:
    explicit WidgetArcDialog(QWidget* parent) : parent_(parent) {}
    void showModal(const std::function<void(double sweep)>& run) override;

private:
    QWidget* parent_;
};

} // namespace ramidoku
