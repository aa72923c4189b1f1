#pragma once
// "影文字設定": size, direction and colour of the drop shadow. Hidden, not closed,
// so it keeps the last choices until the program ends.
#include "canvas/text_decorations.h"

#include <QDialog>

class QComboBox;

namespace ramidoku {

class ColourLabel;
class Prompter;

class FrmKageMoji : public QDialog, public ShadowDialog {
public:
    FrmKageMoji(QWidget* parent, Prompter& prompter);
    // Shows the dialog modally; nothing when "中 止" left it.
    std::optional<ShadowChoice> choose() override;

    QComboBox* cboKageSize = nullptr;
    QComboBox* cboKageHoukou = nullptr;
    ColourLabel* lblKageColor = nullptr;
    // Set by "中 止"; cleared by the caller before each showing.
    int16_t cancelled = 0;
};

} // namespace ramidoku
