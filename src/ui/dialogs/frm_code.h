#pragma once
// `frmCode` ("コード"): the kind of a code, what it holds and, for a name-tag
// template, the frame whose wording it takes when the template is filled; the
// code is drawn as it will print while it is typed. "ＯＫ" checks the content
// (acceptCodeInput) and closes only with a code that can be made.
#include "canvas/code_commands.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ramidoku {

class FrmCode : public QDialog {
    Q_OBJECT
public:
    // Opens with `initial` shown (a new code: QR, empty).
    FrmCode(Prompter& ask, const CodeSpec& initial, QWidget* parent = nullptr);

    // The code accepted by "ＯＫ".
    const std::optional<CodeSpec>& code() const { return accepted_; }

    QComboBox* cboCodeKind() const { return cboCodeKind_; }
    QLineEdit* txtCodeContent() const { return txtCodeContent_; }
    QCheckBox* chkCodeFromFrame() const { return chkCodeFromFrame_; }
    QSpinBox* spnCodeFrame() const { return spnCodeFrame_; }
    QLabel* lblCodePreview() const { return lblCodePreview_; }
    QPushButton* cmdCodeOk() const { return cmdCodeOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

private:
    CodeKind kind() const;
    void showPreview();
    void ok();

    Prompter& ask_;
    std::optional<CodeSpec> accepted_;
    QComboBox* cboCodeKind_;
    QLabel* lblCodeHint_;
    QLineEdit* txtCodeContent_;
    QCheckBox* chkCodeFromFrame_;
    QSpinBox* spnCodeFrame_;
    QLabel* lblCodePreview_;
    QPushButton* cmdCodeOk_;
    QPushButton* cmdCancel_;
};

} // namespace ramidoku
