// The mouse work on the layout pane: the drawing and edit modes, drawing a text
// block or a figure, range selection, the Alt-drag move and the zoom pick.
//
// How the mouse work is divided:
// - ui/main_window/pic_out.cpp has the pixel events. PicOut turns each press (a double-click's
//   second press included, remembered for pressWasDoubleClick), move and release
//   into a signal with the button, the modifiers and the position in pane device
//   pixels, and draws the rubber band it is given; it decides nothing.
//   frm_zel_controls.cpp connects the signals to picOut_MouseDown/Move/Up here,
//   each through runCommand.
// - canvas/pane_gestures.{h,cpp} and canvas/pane_input.{h,cpp} hold the pure
//   arithmetic, without a widget (tests/canvas/pane_gestures_test.cpp and
//   pane_input_test.cpp test it without a window): the modes (MouseMode), the
//   drag rectangle (DragRect), the drawing choice (DrawChoice), where a press and
//   the end corner go (grid, figure constraints), clamping and normalising, the
//   minimum drag and its message, the item a dragged frame creates, the polygon's
//   vertices and the Alt-drag or middle-button move; pane_input says which
//   presses arm that move and what each key of the pane asks for (the keys are
//   dispatched in frm_zel_daily_use.cpp).
// - This file dispatches per mode: the press arms a move or starts the drag, the
//   move follows the pointer or stretches the drag, and the release runs the
//   gesture of the mode: the drawing tool's item (text block and figure here,
//   picture in frm_zel_pictures.cpp, table in frm_zel_table.cpp), the range
//   selection, the magnified range (magnify, in frm_zel_view.cpp) or the move.
//
// It is one switch over MouseMode rather than one class per tool on purpose.
// Every tool works on the same state: the one drag rectangle, the mode, whether
// a button is down, the armed move list and the polygon's vertex count, all set
// by the press and read by the release, and the checks every release makes first
// (empty page, magnified view, hidden tool panel, open table panels, the minimum
// drag) are the same for all. Each tool's own press, move and release come to a
// few lines over that shared state; classes per tool would split the state
// between them, or pass it all back and forth, for no gain.
#include "ui/main_window/frm_zel.h"

#include "canvas/edit_commands.h"
#include "canvas/pane_input.h"
#include "charcode/numeric.h"
#include "platform/button_captions.h"
#include "text/block_layout.h"
#include "text/crest_glue.h"
#include "ui/widgets/form_controls.h"
#include "ui/dialogs/frm_enko.h"
#include "ui/main_window/pic_out.h"
#include "ui/main_window/text_in_pane.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QAbstractButton>

namespace ramidoku {

DrawChoice FrmZel::drawChoice() const
{
    DrawChoice c;
    const int id = optZukeisyu_->checkedId();
    c.tool = id < 0 ? DrawTool::Edit : static_cast<DrawTool>(id);
    c.figure = drawingListKind(cboZukei_->currentIndex());
    return c;
}

void FrmZel::enterDrawMode(DrawTool tool)
{
    if (QAbstractButton* b = optZukeisyu_->button(int(tool)))
        b->setChecked(true);
    mouseMode_ = MouseMode::Draw;
    polygonPoints_ = 0;
    picOut_->setCursor(Qt::CrossCursor);
    Show_DrawHint(tool);
}

void FrmZel::enterEditMode(bool dimHint)
{
    optZukeisyu_->button(int(DrawTool::Edit))->setChecked(true);
    mouseMode_ = MouseMode::Edit;
    polygonPoints_ = 0;
    cboZukei_->hide();
    picOut_->setCursor(Qt::UpArrowCursor);
    // A zoom pick given up for another gesture leaves nothing disabled.
    if (!isMagnified())
        setEditingEnabled(true);
    if (dimHint) {
        lblHintMsg_->setEnabled(false);
        return;
    }
    lblHintMsg_->setEnabled(true);
    const DocumentSession& s = *session_;
    if (s.doc.ItemCount() == 0 || s.SelectedItems.isEmpty())
        lblHintMsg_->setText(editModeHint(s.doc.ItemCount() == 0));
}

void FrmZel::Show_DrawHint(DrawTool tool)
{
    lblHintMsg_->setEnabled(true);
    lblHintMsg_->setText(drawHint(tool));
}

void FrmZel::picOut_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF pos)
{
    DocumentSession& s = *session_;
    buttonDown_ = true;
    // Alt alone, or the middle button, arms a move of the selection. The middle
    // button moves it by the drag's offset, the selection following the pointer;
    // Alt puts it at the release point. Where a release edits nothing (magnified
    // view, table panels) nothing follows the pointer either.
    if (pressArmsMove(button, shift) && mouseMode_ != MouseMode::Move) {
        const bool follows = button == Qt::MiddleButton && !(shift & Qt::AltModifier) && !isMagnified()
                             && !fraLayoutSelect_->isHidden() && !tablePanelOpen();
        const QPoint at(toInt32(pos.x()), toInt32(pos.y()));
        if (const auto list = follows ? armOffsetMove(s, at) : armMove(s)) {
            moveList_ = *list;
            mouseMode_ = armedMoveMode(button);
            picOut_->setCursor(follows ? Qt::ClosedHandCursor : Qt::CrossCursor);
            if (follows)
                s.takeBackup();
        } else {
            prompter_->confirmBox(nothingToMoveMessage(), kCaptionOk, QString());
            enterEditMode();
        }
    }
    const QPoint start = pressPoint(pos, mouseMode_, s.grid, view());
    drag_ = {start.x(), start.y(), start.x(), start.y()};
    if (button == Qt::RightButton && mouseMode_ == MouseMode::Move) {
        mouseMode_ = MouseMode::MoveCancelled;
        // Called off: what followed the pointer goes back where it stood.
        if (moveList_.grabbedAt) {
            followPointer(s, view(), moveList_, *moveList_.grabbedAt);
            redrawPage();
        }
    }
    if (moveList_.grabbedAt) {
        picOut_->setRubberBand(std::nullopt);
        return;
    }
    picOut_->setRubberBand(RubberBand{start, start, rubberBandIsLine(drawChoice(), mouseMode_)});
}

bool FrmZel::tablePanelOpen() const
{
    const QWidget* styleDetail = control<QWidget>(QStringLiteral("picHyouStyleDetail"));
    return picOut_->view().tableSettingsPanelVisible || picOut_->view().tableStyleDetailVisible
           || (styleDetail && styleDetail->isVisible());
}

void FrmZel::picOut_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPointF pos)
{
    if (!buttonDown_ || buttons == Qt::NoButton)
        return;
    if (mouseMode_ == MouseMode::Move && moveList_.grabbedAt) {
        const DragRect at = clampDrag({0, 0, toInt32(pos.x()), toInt32(pos.y())}, view());
        followPointer(*session_, view(), moveList_, at.end());
        redrawPage();
        return;
    }
    const DrawChoice choice = drawChoice();
    const QPoint end = dragEndPoint(pos, drag_.start(), mouseMode_, choice, session_->grid, view());
    drag_.x1 = end.x();
    drag_.y1 = end.y();
    picOut_->setRubberBand(RubberBand{drag_.start(), end, rubberBandIsLine(choice, mouseMode_)});
}

void FrmZel::picOut_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF pos)
{
    DocumentSession& s = *session_;
    const DrawChoice choice = drawChoice();
    if (s.doc.ItemCount() == 0 && choice.tool == DrawTool::Edit) {
        picOut_->setRubberBand(std::nullopt);
        buttonDown_ = false;
        const QString hint = editModeHint(true);
        lblHintMsg_->setText(hint);
        prompter_->confirmBox(hint, kCaptionOk, QString());
        redrawPage();
        return;
    }
    // Editing by mouse is refused on the magnified view: any release returns to
    // the normal one.
    if (isMagnified()) {
        picOut_->setRubberBand(std::nullopt);
        buttonDown_ = false;
        cmdNormalDisp_Click();
        enterEditMode();
        setEditingEnabled(true);
        return;
    }
    if (fraLayoutSelect_->isHidden() && mouseMode_ != MouseMode::ZoomPick) {
        redrawPage();
        return;
    }
    if (tablePanelOpen())
        return;
    if (!buttonDown_)
        return;
    buttonDown_ = false;

    picOut_->setRubberBand(std::nullopt);
    DragRect d = clampDrag(drag_, view());
    // A straight line keeps the direction it was dragged in.
    if (!(mouseMode_ == MouseMode::Draw && choice.figureIs(ItemKind::Line)))
        d = normaliseDrag(d);
    if (const auto message = dragSizeMessage(choice, d, mouseMode_)) {
        if (prompter_->confirmBox(*message, kCaptionOk, QStringLiteral("描画を中止")) != 1) {
            enterEditMode();
            showEditPanel(EditPanel::None);
        }
        return;
    }
    const bool drawing = mouseMode_ == MouseMode::Draw;
    const int selectedBefore = s.SelCount();
    // A Shift-drag adds to the selection, so it keeps what was selected.
    const bool adding = mouseMode_ == MouseMode::Edit && button == Qt::LeftButton && (shift & Qt::ShiftModifier);
    if ((button == Qt::LeftButton || (drawing && choice.polygon()))
        && (mouseMode_ == MouseMode::Draw || mouseMode_ == MouseMode::Edit) && !adding)
        s.Reset_MojiSel();
    if (drawing && choice.floodFill()) {
        const auto colour = prompter_->chooseColour(figureStyle_.fillColor);
        if (!colour) {
            if (selectedBefore > 0)
                redrawPage();
            return;
        }
        figureStyle_.fillColor = *colour;
        figureStyle_.fillStyle = 0;
    }

    switch (mouseMode_) {
    case MouseMode::Draw:
        switch (choice.tool) {
        case DrawTool::Text:
            drawTextBlock(d, selectedBefore);
            break;
        case DrawTool::Figure:
            drawFigure(d, button, selectedBefore);
            break;
        case DrawTool::Picture:
            drawPicture(d, selectedBefore);
            break;
        case DrawTool::Table:
            drawTable(d, selectedBefore);
            break;
        case DrawTool::Code:
            drawCode(d, selectedBefore);
            break;
        case DrawTool::Edit:
            enterEditMode();
            break;
        }
        break;
    case MouseMode::Edit:
        rangeSelect(d, button, shift);
        break;
    case MouseMode::ZoomPick:
        magnify(QRect(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0));
        enterEditMode(true);
        break;
    case MouseMode::MoveCancelled:
    case MouseMode::Move:
        moveByAltDrag(pos);
        break;
    }
}

void FrmZel::drawTextBlock(const DragRect& d, int selectedBefore)
{
    DocumentSession& s = *session_;
    UndoStep undoStep(s);
    const int length = txtIn_->selectionLength();
    if (length <= 0) {
        if (selectedBefore > 0)
            redrawPage();
        if (prompter_->confirmBox(noWordingSelectedMessage(), kCaptionOk, QStringLiteral("描画を中止")) != 1)
            enterEditMode();
        return;
    }
    drawnTextStart_ = txtIn_->selectionStart();
    drawnTextLength_ = length;
    QString wording = txtIn_->text().mid(drawnTextStart_, length);
    TextSettings settings = textSettings();
    BlockLayout layout(s, settings, view());
    // Each character is drawn the moment it is placed.
    layout.drawItem = [this](LayoutItem& it) { picOut_->drawItem(it); };
    layout.showDrawHint = [this] { Show_DrawHint(DrawTool::Text); };
    layout.crestNames = crestNameResolver(&crest_, *prompter_);
    QString alignment = QStringLiteral("Left");
    layout.Bunsyou_Layout(wording, {d.x0, d.y0, d.x1, d.y1}, true, kFreeText, alignment, 0, kBoldFromSettings);
    // A glyph reference chose its own face for the block only.
    showChoice(cboFont_, settings.font);
    undoStep.commit();
    if (selectedBefore > 0)
        redrawPage();
    enterEditMode();
    showEditPanel(s.SelectedItems.isEmpty() ? EditPanel::None : EditPanel::Text);
}

bool FrmZel::addDrawnItem(const std::optional<LayoutItem>& item, int selectedBefore)
{
    if (!item) {
        if (selectedBefore > 0)
            redrawPage();
        enterEditMode();
        return false;
    }
    DocumentSession& s = *session_;
    UndoStep undoStep(s);
    s.Reset_MojiSel();
    s.current = *item;
    s.PutTo_Layout();
    redrawPage();
    undoStep.commit();
    return true;
}

void FrmZel::drawFigure(const DragRect& d, Qt::MouseButton button, int selectedBefore)
{
    const DrawChoice choice = drawChoice();
    ItemKind kind = choice.figure;
    if (choice.polygon())
        kind = polygonVertexKind(polygonPoints_, button == Qt::RightButton);
    std::optional<LayoutItem> item = itemFromDrag(d, view(), kind, figureStyle_);
    const bool angles = kind == ItemKind::Sector || kind == ItemKind::Arc;
    if (item && angles && !showFrmEnko(this, *item))
        item.reset();
    if (!addDrawnItem(item, selectedBefore))
        return;
    if (choice.polygon() && kind != ItemKind::PolygonLast) {
        // The polygon goes on with the next click.
        ++polygonPoints_;
        return;
    }
    enterEditMode();
}

void FrmZel::rangeSelect(const DragRect& d, Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    DocumentSession& s = *session_;
    const bool adding = (shift & Qt::ShiftModifier) && button == Qt::LeftButton;
    selectRange(s, view(), d.start(), d.end(), button == Qt::RightButton ? MouseButton::Right : MouseButton::Left,
                adding);
    // A double-click on a character takes the whole block it was set with; on a
    // code it opens the code's dialog.
    if (picOut_->pressWasDoubleClick() && button == Qt::LeftButton) {
        if (editSelectedCode())
            return;
        widenToTextBlocks(s);
    }
    enterEditMode();
    if (s.SelectedItems.isEmpty())
        txtIn_->setFocus(Qt::OtherFocusReason);
    redrawPage();
}

void FrmZel::moveByAltDrag(QPointF releasePos)
{
    DocumentSession& s = *session_;
    bool moved = false;
    const DragRect at = clampDrag({0, 0, toInt32(releasePos.x()), toInt32(releasePos.y())}, view());
    if (moveList_.grabbedAt) {
        // The backup was taken at the press, before anything followed the pointer.
        if (mouseMode_ == MouseMode::Move)
            moved = finishOffsetMove(s, view(), moveList_, at.end(), textSettings());
        else
            followPointer(s, view(), moveList_, *moveList_.grabbedAt);
    } else {
        s.takeBackup();
        if (mouseMode_ == MouseMode::Move)
            moved = moveToReleasePoint(s, view(), moveList_, at.end(), textSettings());
    }
    moveList_ = MoveList();
    redrawPage();
    if (moved)
        s.SaveOp();
    enterEditMode();
}

void FrmZel::cmdZoomLayout_Click()
{
    DocumentSession& s = *session_;
    if (s.doc.ItemCount() == 0)
        return;
    if (isMagnified()) {
        prompter_->confirmBox(QStringLiteral("拡大表示中です。"), kCaptionOk, QString());
        return;
    }
    const QWidget* styleDetail = control<QWidget>(QStringLiteral("picHyouStyleDetail"));
    const QWidget* styleSettings = control<QWidget>(QStringLiteral("picHyouSettei"));
    if (view().tableStyleDetailVisible || view().tableSettingsPanelVisible || (styleDetail && styleDetail->isVisible())
        || (styleSettings && styleSettings->isVisible())) {
        prompter_->confirmBox(QStringLiteral("「表のスタイル設定」画面を閉じてから実行して下さい。"), kCaptionOk,
                              QString());
        return;
    }
    mouseMode_ = MouseMode::ZoomPick;
    lblHintMsg_->setEnabled(true);
    lblHintMsg_->setText(QStringLiteral("①レイアウトを拡大表示します。\n②拡大する範囲をマウスで指定します。\n"
                                        "③表示を元に戻すには画面の任意の場所ををクリック。"));
    setEditingEnabled(false);
}

} // namespace ramidoku
