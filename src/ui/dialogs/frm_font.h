#pragma once
// "書体設定": the face, bold and italic for the selected characters. The dialog
// is hidden, not closed, so it keeps its last choice until the program ends.
#include "canvas/font_change.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace ramidoku {

class FrmFont : public QDialog, public FontDialog {
public:
    explicit FrmFont(QWidget* parent);
    // Shows the dialog modally; nothing when "中止" closed it.
    std::optional<FontChoice> choose() override;

    QComboBox* cboFont = nullptr;
    QCheckBox* chkFontBold = nullptr;
    QCheckBox* chkFontItalic = nullptr;

private:
    bool filled_ = false;
};

} // namespace ramidoku
