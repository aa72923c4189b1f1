#pragma once
// `frmInit`: the settings dialog. It edits the initial settings held in memory,
// writes them on "設定終了" and leaves them as they were on "中　止"; whichever way
// it closes, the main window applies the held settings again.
#include "app/init_dialog.h"
#include "app/initial_settings.h"
#include "app/paper_table.h"
#include "platform/prompter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ramidoku {

class ColourLabel;

class FrmInit : public QDialog {
    Q_OBJECT
public:
    FrmInit(InitialSettings& held, PaperTable& table, const QString& settingsFolder, const QStringList& fonts,
            Prompter& prompter, QWidget* parent = nullptr);

    // What the controls hold now.
    InitDialogValues values() const;

    void cmdInitEnd_Click();
    void cmdInitCansel_Click();
    void cmdSizeSet_Click();

    // Every control of the dialog by its name, for the window and for tests.
    template <typename T> T* control(const QString& name) const { return findChild<T*>(name); }

Q_SIGNALS:
    // "画像、図形の初期設定": the figure and picture defaults are asked for.
    void figureDefaultsRequested();

private:
    void build();
    void showValues(const InitDialogValues& v);
    void fillPaperList();

    InitialSettings& held_;
    PaperTable& table_;
    QString settingsFolder_;
    QStringList fonts_;
    Prompter& prompter_;
    ShapeStyle shape_;

    QComboBox* cboPaperSize_ = nullptr;
    QRadioButton* optTate_ = nullptr;
    QRadioButton* optYoko_ = nullptr;
    QComboBox* cboBunMojiSize_ = nullptr;
    QComboBox* cboMojiSize_ = nullptr;
    QCheckBox* chkMojiSizeAsPoint_ = nullptr;
    QComboBox* cboMojiSpace_ = nullptr;
    QComboBox* cboGyouSpace_ = nullptr;
    ColourLabel* lblSelectedMojiColor_ = nullptr;
    QCheckBox* chkKinsoku_ = nullptr;
    QCheckBox* chkBunmatuKinsoku_ = nullptr;
    QCheckBox* chkGrid_ = nullptr;
    QComboBox* cboGridPitch_ = nullptr;
    ColourLabel* lblGridColor1_ = nullptr;
    ColourLabel* lblGridColor2_ = nullptr;
    QCheckBox* chkGridRound_ = nullptr;
    QCheckBox* chkToolTip_ = nullptr;

    // Never shown.
    QListWidget* lstFont_ = nullptr;
    QComboBox* cboDefaultFont_ = nullptr;
    QCheckBox* chkDefaultBold_ = nullptr;
    QRadioButton* optSeitai_ = nullptr;
    QRadioButton* optChoutai_ = nullptr;
    ColourLabel* lblDefaultMojiColor_ = nullptr;
    QComboBox* cboTabChars_ = nullptr;
    QCheckBox* chkImeOnSave_ = nullptr;
    QCheckBox* chkSavePrinterPaperSize_ = nullptr;
    std::array<QLineEdit*, 4> txtWindowText_{};
    QLineEdit* txtImageEditor_ = nullptr;
};

} // namespace ramidoku
