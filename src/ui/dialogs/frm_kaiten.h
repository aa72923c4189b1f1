#pragma once
// "回転設定": the angle and direction the selected characters turn by. It does
// not block the main window; "実 行" acts on whatever is selected when it is
// pressed. Closed after use, so it opens on its defaults every time.
#include <QDialog>

#include <functional>

class QComboBox;
class QRadioButton;

namespace ramidoku {

class FrmKaiten : public QDialog {
public:
    // `run` receives the angle text and true for "時計方向"; the dialog stays
    // open when it refuses the angle.
    FrmKaiten(QWidget* parent, std::function<bool(const QString& angle, bool clockwise)> run);

    QComboBox* cboKaitenKaku = nullptr;
    QRadioButton* optKaitenHoukou0 = nullptr; // "反時計方向"
    QRadioButton* optKaitenHoukou1 = nullptr; // "時計方向"

private:
    std::function<bool(const QString&, bool)> run_;
};

} // namespace ramidoku
