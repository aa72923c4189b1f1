#pragma once
// `fraGazouEdit` ("画像の切取り"), the picture edit panel: the paint program, the
// picture settings and the four crop-frame buttons.
#include <QList>
#include <QString>

class QObject;
class QPushButton;
class QWidget;

namespace ramidoku {

struct GazouEditButtons {
    QPushButton* cmdMsPaint = nullptr; // "MS ペイント"
    QPushButton* cmdGazouTrim = nullptr; // "枠の形状、影"
    QList<QPushButton*> crop; // cmdEdit 10, 9, 8, 7 in the panel's order
};

// The crop buttons: edit-button index and caption, in the panel's order.
struct CropButton {
    int index;
    QString caption;
};
QList<CropButton> cropButtons();

// Fills `frame` with the panel's buttons. The crop buttons are edit buttons
// named "cmdEdit_<index>" and report their presses to `editButtonFilter`, as
// the other edit buttons do; they keep the focus on the pane.
GazouEditButtons buildGazouEditFrame(QWidget* frame, QObject* editButtonFilter);

} // namespace ramidoku
