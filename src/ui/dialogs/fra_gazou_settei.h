#pragma once
// `fraGazouSettei` ("写真 画像の設定"), the picture part of the settings dialog:
// the clip shape, the shadow or blurred edge with its size, and the outline width.
#include "canvas/picture_commands.h"

#include <QFrame>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QSlider;

namespace ramidoku {

class FraGazouSettei : public QFrame {
    Q_OBJECT
public:
    explicit FraGazouSettei(bool toolTips, QWidget* parent = nullptr);

    GazouControls controls() const;
    void setControls(const GazouControls& c);

    QRadioButton* optClip(int index) const; // 1..3
    QRadioButton* optSotoWaku(int index) const; // 0..2
    QSlider* sldKageSize() const { return sldKageSize_; }
    QComboBox* cboGazouWakuW() const { return cboGazouWakuW_; }

private:
    QButtonGroup* clip_;
    QButtonGroup* edge_;
    QSlider* sldKageSize_;
    QComboBox* cboGazouWakuW_;
};

} // namespace ramidoku
