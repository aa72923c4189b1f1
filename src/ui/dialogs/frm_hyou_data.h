#pragma once
// "表データ": the table data typed or pasted in, the delimiter family, a sample,
// and the check of "表作成" with all its messages.
#include "canvas/table_data.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ramidoku {

class FrmHyouData : public QDialog {
public:
    FrmHyouData(QWidget* parent, Prompter& prompter);

    // Shows the data and the delimiter choice (1 comma family, 2 semicolon family).
    void setData(const QString& data, int16_t delimiter);

    // What an accepted dialog leaves: the cleaned data and its counts.
    const TableDataCheck& result() const { return result_; }
    int16_t delimiter() const;

    QPlainTextEdit* txtHyouData = nullptr;
    QRadioButton* optKugiri1 = nullptr;
    QRadioButton* optKugiri2 = nullptr;
    QPushButton* cmdSetData = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHyouDataSample = nullptr;

private:
    void cmdSetData_Click();

    Prompter& prompter_;
    TableDataCheck result_;
};

} // namespace ramidoku
