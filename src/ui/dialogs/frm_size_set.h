#pragma once
// `frmSizeSet`: the sizes of the label and the free papers (rows 2..5), reached
// from the settings dialog. Row 5's boxes are never shown; they carry its size.
#include "app/initial_settings.h"
#include "app/paper_table.h"
#include "platform/prompter.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace ramidoku {

class FrmSizeSet : public QDialog {
    Q_OBJECT
public:
    FrmSizeSet(PaperTable& table, InitialSettings& settings, Prompter& prompter, QWidget* parent = nullptr);

    // txtY2..txtY5, txtT2..txtT5 by paper row.
    QLineEdit* widthBox(int row) const { return widths_.at(row - PaperTable::FirstUserRow); }
    QLineEdit* heightBox(int row) const { return heights_.at(row - PaperTable::FirstUserRow); }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

    // "OK": the checks, then the sizes into the table and the settings.
    void cmdOk_Click();

private:
    PaperTable& table_;
    InitialSettings& settings_;
    Prompter& prompter_;
    std::array<QLineEdit*, 4> widths_{};
    std::array<QLineEdit*, 4> heights_{};
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};

} // namespace ramidoku
