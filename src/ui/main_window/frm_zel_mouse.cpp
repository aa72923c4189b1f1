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
#include "ui/main_window/frm_zel_p.h"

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
    const int id = d_->optZukeisyu->checkedId();
    c.tool = id < 0 ? DrawTool::Edit : static_cast<DrawTool>(id);
    c.figure = drawingListKind(d_->cboZukei->currentIndex());
    return c;
}

void FrmZel::enterDrawMode(DrawTool tool)
{
    if (QAbstractButton* b = d_->optZukeisyu->button(int(tool)))
        b->setChecked(true);
    d_->mouseMode = MouseMode::Draw;
    d_->polygonPoints = 0;
    d_->picOut->setCursor(Qt::CrossCursor);
    Show_DrawHint(tool);
}

void FrmZel::enterEditMode(bool dimHint)
{
    d_->optZukeisyu->button(int(DrawTool::Edit))->setChecked(true);
    d_->mouseMode = MouseMode::Edit;
    d_->polygonPoints = 0;
    d_->cboZukei->hide();
    d_->picOut->setCursor(Qt::UpArrowCursor);
    // A zoom pick given up for another gesture leaves nothing disabled.
    if (!isMagnified())
        setEditingEnabled(true);
    if (dimHint) {
        d_->lblHintMsg->setEnabled(false);
        return;
    }
    d_->lblHintMsg->setEnabled(true);
    const DocumentSession& s = *d_->session;
    if (s.doc.ItemCount() == 0 || s.SelectedItems.isEmpty())
        d_->lblHintMsg->setText(editModeHint(s.doc.ItemCount() == 0));
}

void FrmZel::Show_DrawHint(DrawTool tool)
{
    d_->lblHintMsg->setEnabled(true);
    d_->lblHintMsg->setText(drawHint(tool));
}

void FrmZel::picOut_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF pos)
{
    DocumentSession& s = *d_->session;
    d_->buttonDown = true;
    // Alt alone, or the middle button, arms a move of the selection. The middle
    // button moves it by the drag's offset, the selection following the pointer;
    // Alt puts it at the release point. Where a release edits nothing (magnified
    // view, table panels) nothing follows the pointer either.
    if (pressArmsMove(button, shift) && d_->mouseMode != MouseMode::Move) {
        const bool follows = button == Qt::MiddleButton && !(shift & Qt::AltModifier) && !isMagnified()
                             && !d_->fraLayoutSelect->isHidden() && !tablePanelOpen();
        const QPoint at(toInt32(pos.x()), toInt32(pos.y()));
        if (const auto list = follows ? armOffsetMove(s, at) : armMove(s)) {
            d_->moveList = *list;
            d_->mouseMode = armedMoveMode(button);
            d_->picOut->setCursor(follows ? Qt::ClosedHandCursor : Qt::CrossCursor);
            if (follows)
                s.takeBackup();
        } else {
            d_->prompter->confirmBox(nothingToMoveMessage(), kCaptionOk, QString());
            enterEditMode();
        }
    }
    const QPoint start = pressPoint(pos, d_->mouseMode, s.grid, view());
    d_->drag = {start.x(), start.y(), start.x(), start.y()};
    if (button == Qt::RightButton && d_->mouseMode == MouseMode::Move) {
        d_->mouseMode = MouseMode::MoveCancelled;
        // Called off: what followed the pointer goes back where it stood.
        if (d_->moveList.grabbedAt) {
            followPointer(s, view(), d_->moveList, *d_->moveList.grabbedAt);
            redrawPage();
        }
    }
    if (d_->moveList.grabbedAt) {
        d_->picOut->setRubberBand(std::nullopt);
        return;
    }
    d_->picOut->setRubberBand(RubberBand{start, start, rubberBandIsLine(drawChoice(), d_->mouseMode)});
}

bool FrmZel::tablePanelOpen() const
{
    const QWidget* styleDetail = control<QWidget>(QStringLiteral("picHyouStyleDetail"));
    return d_->picOut->view().tableSettingsPanelVisible || d_->picOut->view().tableStyleDetailVisible
           || (styleDetail && styleDetail->isVisible());
}

void FrmZel::picOut_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPointF pos)
{
    if (!d_->buttonDown || buttons == Qt::NoButton)
        return;
    if (d_->mouseMode == MouseMode::Move && d_->moveList.grabbedAt) {
        const DragRect at = clampDrag({0, 0, toInt32(pos.x()), toInt32(pos.y())}, view());
        followPointer(*d_->session, view(), d_->moveList, at.end());
        redrawPage();
        return;
    }
    const DrawChoice choice = drawChoice();
    const QPoint end = dragEndPoint(pos, d_->drag.start(), d_->mouseMode, choice, d_->session->grid, view());
    d_->drag.x1 = end.x();
    d_->drag.y1 = end.y();
    d_->picOut->setRubberBand(RubberBand{d_->drag.start(), end, rubberBandIsLine(choice, d_->mouseMode)});
}

void FrmZel::picOut_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF pos)
{
    DocumentSession& s = *d_->session;
    const DrawChoice choice = drawChoice();
    if (s.doc.ItemCount() == 0 && choice.tool == DrawTool::Edit) {
        d_->picOut->setRubberBand(std::nullopt);
        d_->buttonDown = false;
        const QString hint = editModeHint(true);
        d_->lblHintMsg->setText(hint);
        d_->prompter->confirmBox(hint, kCaptionOk, QString());
        redrawPage();
        return;
    }
    // Editing by mouse is refused on the magnified view: any release returns to
    // the normal one.
    if (isMagnified()) {
        d_->picOut->setRubberBand(std::nullopt);
        d_->buttonDown = false;
        cmdNormalDisp_Click();
        enterEditMode();
        setEditingEnabled(true);
        return;
    }
    if (d_->fraLayoutSelect->isHidden() && d_->mouseMode != MouseMode::ZoomPick) {
        redrawPage();
        return;
    }
    if (tablePanelOpen())
        return;
    if (!d_->buttonDown)
        return;
    d_->buttonDown = false;

    d_->picOut->setRubberBand(std::nullopt);
    DragRect d = clampDrag(d_->drag, view());
    // A straight line keeps the direction it was dragged in.
    if (!(d_->mouseMode == MouseMode::Draw && choice.figureIs(ItemKind::Line)))
        d = normaliseDrag(d);
    if (const auto message = dragSizeMessage(choice, d, d_->mouseMode)) {
        if (d_->prompter->confirmBox(*message, kCaptionOk, QStringLiteral("描画を中止")) != 1) {
            enterEditMode();
            showEditPanel(EditPanel::None);
        }
        return;
    }
    const bool drawing = d_->mouseMode == MouseMode::Draw;
    const int selectedBefore = s.SelCount();
    // A Shift-drag adds to the selection, so it keeps what was selected.
    const bool adding = d_->mouseMode == MouseMode::Edit && button == Qt::LeftButton && (shift & Qt::ShiftModifier);
    if ((button == Qt::LeftButton || (drawing && choice.polygon()))
        && (d_->mouseMode == MouseMode::Draw || d_->mouseMode == MouseMode::Edit) && !adding)
        s.Reset_MojiSel();
    if (drawing && choice.floodFill()) {
        const auto colour = d_->prompter->chooseColour(d_->figureStyle.fillColor);
        if (!colour) {
            if (selectedBefore > 0)
                redrawPage();
            return;
        }
        d_->figureStyle.fillColor = *colour;
        d_->figureStyle.fillStyle = 0;
    }

    switch (d_->mouseMode) {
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
    DocumentSession& s = *d_->session;
    UndoStep undoStep(s);
    const int length = d_->txtIn->selectionLength();
    if (length <= 0) {
        if (selectedBefore > 0)
            redrawPage();
        if (d_->prompter->confirmBox(noWordingSelectedMessage(), kCaptionOk, QStringLiteral("描画を中止")) != 1)
            enterEditMode();
        return;
    }
    d_->drawnTextStart = d_->txtIn->selectionStart();
    d_->drawnTextLength = length;
    QString wording = d_->txtIn->text().mid(d_->drawnTextStart, length);
    TextSettings settings = textSettings();
    BlockLayout layout(s, settings, view());
    // Each character is drawn the moment it is placed.
    layout.drawItem = [this](LayoutItem& it) { d_->picOut->drawItem(it); };
    layout.showDrawHint = [this] { Show_DrawHint(DrawTool::Text); };
    layout.crestNames = crestNameResolver(&d_->crest, *d_->prompter);
    QString alignment = QStringLiteral("Left");
    layout.Bunsyou_Layout(wording, {d.x0, d.y0, d.x1, d.y1}, true, kFreeText, alignment, 0, kBoldFromSettings);
    // A glyph reference chose its own face for the block only.
    showChoice(d_->cboFont, settings.font);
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
    DocumentSession& s = *d_->session;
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
        kind = polygonVertexKind(d_->polygonPoints, button == Qt::RightButton);
    std::optional<LayoutItem> item = itemFromDrag(d, view(), kind, d_->figureStyle);
    const bool angles = kind == ItemKind::Sector || kind == ItemKind::Arc;
    if (item && angles && !showFrmEnko(this, *item))
        item.reset();
    if (!addDrawnItem(item, selectedBefore))
        return;
    if (choice.polygon() && kind != ItemKind::PolygonLast) {
        // The polygon goes on with the next click.
        ++d_->polygonPoints;
        return;
    }
    enterEditMode();
}

void FrmZel::rangeSelect(const DragRect& d, Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    DocumentSession& s = *d_->session;
    const bool adding = (shift & Qt::ShiftModifier) && button == Qt::LeftButton;
    selectRange(s, view(), d.start(), d.end(), button == Qt::RightButton ? MouseButton::Right : MouseButton::Left,
                adding);
    // A double-click on a character takes the whole block it was set with; on a
    // code it opens the code's dialog.
    if (d_->picOut->pressWasDoubleClick() && button == Qt::LeftButton) {
        if (editSelectedCode())
            return;
        widenToTextBlocks(s);
    }
    enterEditMode();
    if (s.SelectedItems.isEmpty())
        d_->txtIn->setFocus(Qt::OtherFocusReason);
    redrawPage();
}

void FrmZel::moveByAltDrag(QPointF releasePos)
{
    DocumentSession& s = *d_->session;
    bool moved = false;
    const DragRect at = clampDrag({0, 0, toInt32(releasePos.x()), toInt32(releasePos.y())}, view());
    if (d_->moveList.grabbedAt) {
        // The backup was taken at the press, before anything followed the pointer.
        if (d_->mouseMode == MouseMode::Move)
            moved = finishOffsetMove(s, view(), d_->moveList, at.end(), textSettings());
        else
            followPointer(s, view(), d_->moveList, *d_->moveList.grabbedAt);
    } else {
        s.takeBackup();
        if (d_->mouseMode == MouseMode::Move)
            moved = moveToReleasePoint(s, view(), d_->moveList, at.end(), textSettings());
    }
    d_->moveList = MoveList();
    redrawPage();
    if (moved)
        s.SaveOp();
    enterEditMode();
}

void FrmZel::cmdZoomLayout_Click()
{
    DocumentSession& s = *d_->session;
    if (s.doc.ItemCount() == 0)
        return;
    if (isMagnified()) {
        d_->prompter->confirmBox(QStringLiteral("拡大表示中です。"), kCaptionOk, QString());
        return;
    }
    const QWidget* styleDetail = control<QWidget>(QStringLiteral("picHyouStyleDetail"));
    const QWidget* styleSettings = control<QWidget>(QStringLiteral("picHyouSettei"));
    if (view().tableStyleDetailVisible || view().tableSettingsPanelVisible || (styleDetail && styleDetail->isVisible())
        || (styleSettings && styleSettings->isVisible())) {
        d_->prompter->confirmBox(QStringLiteral("「表のスタイル設定」画面を閉じてから実行して下さい。"), kCaptionOk,
                                 QString());
        return;
    }
    d_->mouseMode = MouseMode::ZoomPick;
    d_->lblHintMsg->setEnabled(true);
    d_->lblHintMsg->setText(QStringLiteral("①レイアウトを拡大表示します。\n②拡大する範囲をマウスで指定します。\n"
                                           "③表示を元に戻すには画面の任意の場所ををクリック。"));
    setEditingEnabled(false);
}

} // namespace ramidoku
