#pragma once
// The figure settings without their widgets: the lists of the settings dialog
// (frmZukeiSet) and of the angle dialog (frmEnko), how their controls map to the
// style block, and the command that restyles the selected figures.
#include "document/document_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ramidoku {

// The kind of figure each position of the drawing list cboZukei draws
// ("矩形", "丸矩形", "円", "楕円", "直線", "水平線", "垂直線", "扇形", "円弧").
ItemKind drawingListKind(int position);

// The whole numbers from `from` to `to` by `step`, as a list box shows them.
QStringList numbers(int from, int to, int step = 1);

// frmZukeiSet's lists.
QStringList drawWidthChoices(); // cboDrawWidth: 0-30 by 1, 35-100 by 5, 120-500 by 20
QStringList drawStyleChoices(); // cboDrawStyle: list position = lineStyle
QStringList fillStyleChoices(); // cboFillStyle: list position = fillStyle
QStringList cornerRadiusChoices(); // cboKukeiR: 0-100 by 5

enum class ZukeiSetMode {
    Figure, // the selection's figures (cmdZukeiChange)
    InitialSettings, // the defaults of the settings dialog: no cancel button
    Picture, // the selected picture (cmdGazouTrim): the picture part in place of the figure part
};
QString zukeiSetCaption(ZukeiSetMode mode);

// The figure part of frmZukeiSet as values.
struct ZukeiControls {
    QString drawWidth = QStringLiteral("1"); // cboDrawWidth, its text
    int drawStyle = 0; // cboDrawStyle, list position
    int32_t drawColour = 0; // lblDrawColor's background, 0x00BBGGRR
    int fillStyle = 1; // cboFillStyle, list position ("なし")
    int32_t fillColour = 0; // lblFillColor's background
    QString cornerRadius = QStringLiteral("0"); // cboKukeiR, its text
    bool polyMode = false; // chkPolyMode, never shown
    bool operator==(const ZukeiControls&) const = default;
};

// SetFormZukeiLoad: the controls as they stand once the lists are filled.
ZukeiControls SetFormZukeiLoad();
// SetZukeiControlFromParam: the controls showing `settings`. A style code no
// list holds shows the list's opening choice.
ZukeiControls SetZukeiControlFromParam(const ShapeStyle& settings);
// SetZukeiParam: the controls back into `settings`. A box holding text that is
// not a whole number leaves its field as it was; the other fields of the block
// (the picture's) are not touched.
void SetZukeiParam(const ZukeiControls& controls, ShapeStyle& settings);

struct ControlText {
    QString control;
    QString text;
    bool operator==(const ControlText&) const = default;
};
// The text `list` gives `control`; empty when it names no such control.
QString textOfControl(const QList<ControlText>& list, const QString& control);

// Captions of the figure part, and the tool tips shown when tips are on.
QList<ControlText> zukeiSetCaptions();
QList<ControlText> zukeiSetToolTips();

// frmEnko: cboStartA and cboEndA hold the quarters, cboStartB and cboEndB the
// degrees added to them.
QStringList enkoQuarterChoices(); // 0, 90, 180, 270
QStringList enkoDegreeChoices(); // 0-90 by 1
struct EnkoValues {
    int startA = 0;
    int startB = 45;
    int endA = 90;
    int endB = 45;
};
QList<ControlText> enkoCaptions();
// cmdEnkoOk_Click: both angles, in radians, into the new figure.
void cmdEnkoOk_Click(const EnkoValues& values, LayoutItem& current);

// The settings dialog as the command sees it. `settings` holds what the
// controls open with; on OK the dialog has written the controls back into it.
class FigureSettingsDialog {
public:
    virtual ~FigureSettingsDialog() = default;
    // False when the user cancelled.
    virtual bool showModal(ShapeStyle& settings, ZukeiSetMode mode) = 0;
};

// cmdZukeiChange_Click ("図形詳細設定"): the dialog opens on the first selected
// item's style, which becomes the current figure settings; on OK the settings go
// into every selected item but plain text (outlined text takes them), the first
// selected item is drawn again through `drawItem` (its 0-based index; without it
// the page is repainted) and the change becomes one undo step. Returns true when
// the document changed. With nothing selected it says "図形が選択されていません。".
bool cmdZukeiChange_Click(DocumentSession& s, ShapeStyle& currentFigure, FigureSettingsDialog& dialog,
                          const std::function<void(int index)>& drawItem = {});

} // namespace ramidoku
