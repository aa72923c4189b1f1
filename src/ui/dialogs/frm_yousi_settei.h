#pragma once
// `frmYousiSettei` ("用紙設定"): the paper dialog. Shown without being modal, so the
// main window stays usable; confirming or cancelling only hides it.
#include "app/initial_settings.h"
#include "app/paper_table.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ramidoku {

class FrmYousiSettei : public QDialog {
    Q_OBJECT
public:
    FrmYousiSettei(PaperTable& table, QWidget* parent = nullptr);

    // Rows 2..5 from the settings, the list, the initial paper chosen; the
    // document takes the chosen paper. Returns the chosen row.
    int SetInitValue(const InitialSettings& settings, LayoutDocument& doc);
    // The document's paper written into its row, the list refilled on it.
    void Set_NewYousiSize(const LayoutDocument& doc);

    int chosenRow() const;
    QString widthText() const;
    QString heightText() const;

    QComboBox* cboPSize() const { return cboPSize_; }
    QGroupBox* fraFreeSize() const { return fraFreeSize_; }
    QLineEdit* txtYokoSize() const { return txtYokoSize_; }
    QLineEdit* txtTateSize() const { return txtTateSize_; }
    QLabel* lblTitle() const { return lblTitle_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

Q_SIGNALS:
    void confirmed(int row, const QString& width, const QString& height);
    void cancelled();

private:
    void refill(int row);
    void showRow(int row);

    PaperTable& table_;
    QLabel* lblTitle_;
    QComboBox* cboPSize_;
    QGroupBox* fraFreeSize_;
    QLineEdit* txtYokoSize_;
    QLineEdit* txtTateSize_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};

} // namespace ramidoku
