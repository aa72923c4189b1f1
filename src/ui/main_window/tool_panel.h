#pragma once
// 文章      optZukeisyu_0 → enterDrawMode, then the drag: TextLayout::Bunsyou_Layout (text/block_layout)  —  tests/ui/pane_mouse_test.cpp
// 画像      optZukeisyu_1 → enterDrawMode, then the drag: placePicture (canvas/picture_commands)  FrmGazouKaiten  tests/ui/pane_mouse_test.cpp
// 表        optZukeisyu_2 → enterDrawMode, then the drag: createTable (canvas/table_builder)  FrmHyouData  tests/ui/table_window_test.cpp
// 図形      optZukeisyu_3 → enterDrawMode, then the drag: itemFromDrag (canvas/pane_gestures)  FrmEnko for a rounded box  tests/ui/pane_mouse_test.cpp
// コード    optZukeisyu_6 → enterDrawMode, then the drag: makeCodeItem (canvas/code_commands)  FrmCode  tests/ui/code_tool_test.cpp
//   (図形 kind) cboZukei   → drawingListKind (canvas/pane_gestures)  —  tests/ui/pane_mouse_test.cpp
// 編集      optZukeisyu_5 → enterEditMode, then range selection: selectRange (canvas/selection)  —  tests/ui/pane_mouse_test.cpp
// 拡大表示  cmdZoomLayout → FrmZel::cmdZoomLayout_Click, then the drag: magnifyView (canvas/zoom_view)  —  tests/ui/pane_mouse_test.cpp
// グリッド  cmdGridSet    → the grid values of DocumentSession  FrmGrid  tests/ui/pane_and_settings_test.cpp
//
// The tool panel ("レイアウト", fraLayoutSelect) at the top of the main window's
// left column: the drawing buttons, the figure kinds shown while "図形" is
// chosen, the zoom pick and the grid. A button the user picks chooses the
// mouse mode; the drags themselves are the window's mouse work
// (frm_zel_mouse.cpp).
//
// Wiring in frmZel: `buildControls` calls `buildToolPanel(*this, parent)` and
// keeps the frame, the button group and the figure list it returns.
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QWidget;

namespace ramidoku {

class FrmZel;

struct ToolPanel {
    QGroupBox* frame = nullptr; // fraLayoutSelect
    QButtonGroup* tools = nullptr; // optZukeisyu, ids as DrawTool
    QComboBox* figures = nullptr; // cboZukei
};

ToolPanel buildToolPanel(FrmZel& w, QWidget* parent);

// "グリッド": the grid dialog, modeless; its values are the page's on "ＯＫ".
void cmdGridSet_Click(FrmZel& w);

} // namespace ramidoku
