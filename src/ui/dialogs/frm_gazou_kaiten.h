#pragma once
// `frmGazouKaiten` ("回転画像"): the picture dialog. It asks for a picture file,
// shows it turned four ways and gives the file itself or a turned copy.
#include "canvas/picture_commands.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ramidoku {

class FrmGazouKaiten : public QDialog {
    Q_OBJECT
public:
    FrmGazouKaiten(Prompter& prompter, const QString& programFolder, const QString& workFolder,
                   QWidget* parent = nullptr);

    // The whole use: the file chooser, then the previews when they are needed.
    // The result is a file path, or empty when nothing was chosen.
    QString run();

    // With the previews of `chosen` showing (what run() does after the chooser).
    void showPreviews(const ChosenPicture& chosen);
    // "O K" released with `modifiers` held: the turn of the chosen option.
    void finish(Qt::KeyboardModifiers modifiers);
    const QString& result() const { return result_; }

    QRadioButton* optRot(int index) const;
    QLabel* picRot(int index) const { return picRot_[index]; }
    QPushButton* cmdKaitenOK() const { return ok_; }
    QPushButton* cmdKaitenCancel() const { return cancel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Prompter& prompter_;
    QString programFolder_;
    QString workFolder_;
    QString chosen_;
    QString result_;
    QButtonGroup* rot_;
    QLabel* picRot_[4];
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace ramidoku
