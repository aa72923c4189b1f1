#pragma once
// The table panel of the main window: "表の編集" (fraHyouEdit) with the data and
// style buttons, the style list (picHyouSettei) and the style-detail panel
// (picHyouStyleDetail) with "試　行", "設　定" and "中　止".
#include "canvas/table_builder.h"
#include "canvas/table_styles.h"
#include "document/layout_document.h"

#include <QWidget>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ramidoku {

class ColourLabel;

// What the panel needs of the main window.
class TablePanelHost {
public:
    virtual ~TablePanelHost() = default;
    virtual DocumentSession& session() = 0;
    virtual ViewState& paneView() = 0;
    virtual TextSettings textSettings() = 0;
    virtual QString tableStyleFolder() = 0;
    virtual int initialCharSpacing() = 0;
    virtual QStringList fontChoices() = 0;
    virtual void redrawPage() = 0;
    // The data dialog, modal, showing `data`; nothing when it was cancelled.
    virtual std::optional<TableData> editTableData(const QString& data, int16_t delimiter) = 0;
    // Back to edit mode with the panel chosen from the selection.
    virtual void backToLayout() = 0;
};

class TablePanel : public QWidget {
public:
    enum class Mode { Template = 0, Own = 1, NewTemplate = 2 };

    // The buttons of "表の編集" go into `editFrame` when the window gives one.
    TablePanel(QWidget* parent, TablePanelHost& host, Prompter& prompter, QWidget* editFrame = nullptr);

    // Shows "表の編集" for the selected table `tableNo` (panel state 3).
    void showFor(int16_t tableNo);
    // Hides every part of the panel.
    void closeAll();
    bool styleListVisible() const;
    bool styleDetailVisible() const;

    // The detail controls as a style record, and back.
    TableStyleRecord styleFromControls() const;
    void loadControls(const TableStyleRecord& style, const QString& styleName);

    // "表の編集"
    QWidget* fraHyouEdit = nullptr;
    QPushButton* cmdEditHyouData = nullptr;
    std::array<QPushButton*, 3> cmdHyouStyleSettei{};
    // "スタイル設定": the style list
    QWidget* picHyouSettei = nullptr;
    QLabel* lblStyleCaption = nullptr;
    std::array<QRadioButton*, 5> optStyleColorSelect{};
    QComboBox* cboHyouStyle = nullptr;
    QPushButton* cmdLoadHyouStyle = nullptr;
    QPushButton* cmdCloseHyou = nullptr;
    // "スタイル詳細設定"
    QWidget* picHyouStyleDetail = nullptr;
    QComboBox* cboLineW = nullptr;
    QCheckBox* chkLineTate = nullptr;
    ColourLabel* txtLineColor = nullptr;
    QComboBox* cboOutLineW = nullptr;
    QCheckBox* chkOutLineTate = nullptr;
    ColourLabel* txtOutLineColor = nullptr;
    QComboBox* cboAlign = nullptr;
    QComboBox* cboColMargin = nullptr;
    QComboBox* cboRowMargin = nullptr;
    QComboBox* cboHyouMojiSpace = nullptr;
    ColourLabel* txtFillColor = nullptr;
    ColourLabel* txtChrColor = nullptr;
    QCheckBox* chkRowExtFill = nullptr;
    QLineEdit* txtRowFillStrt = nullptr;
    QLineEdit* txtRowFillStep = nullptr;
    ColourLabel* txtRowFillColor = nullptr;
    QComboBox* cboRowAlign = nullptr;
    ColourLabel* txtRowFilColor = nullptr;
    QCheckBox* chkRowChrColor = nullptr;
    QCheckBox* chkRowFontBold = nullptr;
    QComboBox* cboColAlign = nullptr;
    ColourLabel* txtColFilColor = nullptr;
    QCheckBox* chkColChrColor = nullptr;
    QCheckBox* chkColFontBold = nullptr;
    QComboBox* cboHyouFont = nullptr;
    QCheckBox* chkHyouFontBold = nullptr;
    QCheckBox* chkHyouFontItalic = nullptr;
    QPushButton* cmdTestNewStyle = nullptr;
    QPushButton* cmdSetNewStyleAndBackToLayout = nullptr;
    QPushButton* cmdCancelNewStyle = nullptr;

    Mode mode() const { return mode_; }
    int16_t tableNo() const { return tableNo_; }

private:
    void buildEditFrame(QWidget* frame);
    void buildStyleList();
    void buildStyleDetail();
    void openStyles(Mode mode);
    // Scrolls the window's column to the open style panels.
    void bringIntoView();
    void fillStyleList();
    void styleChosen();
    void loadFromTable();
    bool applyControls(const QString& styleName);
    void cmdEditHyouData_Click();
    void cmdLoadHyouStyle_Click();
    void cmdTestNewStyle_Click();
    void cmdSetNewStyleAndBackToLayout_Click();
    void cmdCancelNewStyle_Click();
    void syncViewFlags();
    StyleColourGroup group() const;

    TablePanelHost& host_;
    Prompter& prompter_;
    Mode mode_ = Mode::Own;
    int16_t tableNo_ = 0;
    QString shownStyleName_;
    // The page as it was when the detail panel opened, for "キャンセル".
    std::optional<LayoutDocument> openedWith_;
};

} // namespace ramidoku
