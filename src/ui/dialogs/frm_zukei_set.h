#pragma once
// `frmZukeiSet` ("図形設定"), figure part: line style, width and colour, fill
// pattern and colour, the corner of rounded rectangles; its picture part is
// `fraGazouSettei`, shown for pictures and in the initial settings.
#include "canvas/figure_settings.h"
#include "platform/prompter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace ramidoku {

class ColourLabel;
class FraGazouSettei;

class FrmZukeiSet : public QDialog {
    Q_OBJECT
public:
    // Opens on `settings` (SetFormZukeiLoad, then SetZukeiControlFromParam). In
    // the initial-settings mode there is no cancel button.
    FrmZukeiSet(const ShapeStyle& settings, ZukeiSetMode mode, Prompter& prompter, bool toolTips,
                QWidget* parent = nullptr);

    // True once "中 止" closed the dialog.
    bool cancelled() const { return cancelled_; }

    // SetZukeiParam: the controls into `settings`.
    void SetZukeiParam(ShapeStyle& settings) const;
    ZukeiControls controls() const;
    void setControls(const ZukeiControls& c);

    // Outlined text has no corners: the title and the corner frame are hidden.
    void hideFigureOnlyControls(bool hide);

    QLabel* lblZukeiTitle() const { return lblZukeiTitle_; }
    QFrame* fraZukeiSettei() const { return fraZukeiSettei_; }
    QFrame* fraMaruKukei() const { return fraMaruKukei_; }
    QComboBox* cboDrawStyle() const { return cboDrawStyle_; }
    QComboBox* cboDrawWidth() const { return cboDrawWidth_; }
    ColourLabel* lblDrawColor() const { return lblDrawColor_; }
    QComboBox* cboFillStyle() const { return cboFillStyle_; }
    ColourLabel* lblFillColor() const { return lblFillColor_; }
    QComboBox* cboKukeiR() const { return cboKukeiR_; }
    QCheckBox* chkPolyMode() const { return chkPolyMode_; }
    FraGazouSettei* fraGazouSettei() const { return fraGazouSettei_; }
    QPushButton* cmdZukeiEnd() const { return cmdZukeiEnd_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

private:
    void SetFormZukeiLoad();

    bool cancelled_ = false;
    ZukeiSetMode mode_ = ZukeiSetMode::Figure;
    FraGazouSettei* fraGazouSettei_;
    QLabel* lblZukeiTitle_;
    QFrame* fraZukeiSettei_;
    QFrame* fraMaruKukei_;
    QComboBox* cboDrawStyle_;
    QComboBox* cboDrawWidth_;
    ColourLabel* lblDrawColor_;
    QComboBox* cboFillStyle_;
    ColourLabel* lblFillColor_;
    QComboBox* cboKukeiR_;
    QCheckBox* chkPolyMode_;
    QPushButton* cmdZukeiEnd_;
    QPushButton* cmdCancel_;
};

// Shows frmZukeiSet modally over `parent` on `settings`; on "Ｏ　Ｋ" the
// controls are written back into `settings` and true is returned.
bool showFrmZukeiSet(QWidget* parent, ShapeStyle& settings, ZukeiSetMode mode, Prompter& prompter, bool toolTips,
                     bool outlinedText = false);

// The dialog as cmdZukeiChange_Click asks for it, shown over the main window.
class WidgetFigureSettingsDialog : public FigureSettingsDialog {
public:
    WidgetFigureSettingsDialog(QWidget* parent, Prompter& prompter, bool toolTips, bool outlinedText = false)
        : parent_(parent), prompter_(prompter), toolTips_(toolTips), outlinedText_(outlinedText)
    {}
    bool showModal(ShapeStyle& settings, ZukeiSetMode mode) override
    {
        return showFrmZukeiSet(parent_, settings, mode, prompter_, toolTips_, outlinedText_);
    }

private:
    QWidget* parent_;
    Prompter& prompter_;
    bool toolTips_;
    bool outlinedText_;
};

} // namespace ramidoku
