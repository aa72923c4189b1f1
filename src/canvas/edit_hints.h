#pragma once
// The texts of the hint label and the choice of the edit panel that matches the
// selection.
#include "paint/view_state.h"
#include "document/document_fwd.h"
#include "platform/prompter.h"

#include <QList>
#include <QString>
#include <optional>

namespace ramidoku {

enum class EditPanel : int { None = 0, Text = 1, Picture = 2, Table = 3, Figure = 4 };

enum class DrawTool : int { Text = 0, Picture = 1, Table = 2, Figure = 3, Edit = 5, Code = 6 };

// Lines of the hint label are joined with a line break.
QString drawHint(DrawTool tool);
QString editModeHint(bool documentEmpty);
QString panelHint(EditPanel panel);
// The text panel's hint with the character size of the first selected character.
QString textPanelHint(const LayoutItem& firstText, bool sizeInPoints, const LayoutDocument& doc, int paneAvailHeight);
int textPanelSize(const LayoutItem& firstText, bool sizeInPoints, const LayoutDocument& doc, int paneAvailHeight);
QString pictureHint(const LayoutItem& picture);
// "コード（QRコード）：「…」" and how its content is changed.
QString codeHint(const LayoutItem& code);

struct PanelChoice {
    std::optional<EditPanel> panel; // nothing: the panel stays as it was
    QString hint; // a hint that replaces the panel's own, when not empty
};

// The choice made after every repaint, with its messages about pictures and
// tables that must be selected alone. With `toldFor`, such a message is said
// once for a selection, not again at every repaint of it (each arrow step):
// it holds the selection last told about.
PanelChoice chooseEditPanel(const LayoutDocument& doc, const QList<int16_t>& selected, const ViewState& view,
                            Prompter& prompter, QList<int16_t>* toldFor = nullptr);

bool isFigureKind(int16_t kind);

} // namespace ramidoku
