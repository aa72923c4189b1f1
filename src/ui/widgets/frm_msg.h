#pragma once
// `frmMsg`, the shared confirmation box behind `ConfirmBox`: a message and up to
// two buttons; an empty button text hides that button.
#include <QDialog>

class QLabel;
class QPushButton;

namespace ramidoku {

class FrmMsg : public QDialog {
    Q_OBJECT
public:
    explicit FrmMsg(QWidget* parent = nullptr);

    // Sets the message and the two button texts without showing the box.
    void setUp(const QString& message, const QString& first, const QString& second);

    // Shows the box modally: 1 when the first button was pressed, 0 otherwise.
    int ask(const QString& message, const QString& first, const QString& second);

    QLabel* lblMsg() const { return lblMsg_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

private:
    QLabel* lblMsg_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};

// One confirmation box for the whole program, parented to `parent`.
int ConfirmBox(QWidget* parent, const QString& message, const QString& first, const QString& second);

} // namespace ramidoku
