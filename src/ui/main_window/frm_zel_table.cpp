// The main window's part in tables: the "表" tool's drag, the table panel and
// what it asks of the window.
#include "ui/main_window/frm_zel.h"
#include "ui/main_window/frm_zel_p.h"

#include "platform/font_faces.h"
#include "ui/dialogs/frm_hyou_data.h"
#include "ui/main_window/table_panel.h"

#include <QGroupBox>

namespace ramidoku {
namespace {

// Connects the table panel to the window and turns a drag with the table tool into a new table.
// The panel reaches the session, view, settings and redraw only through WindowTableHost, which
// forwards each call to the window it refers to and keeps no state of its own. buildTablePanel has
// to run before showTableFrame, which uses the panel without testing it, while closeTablePanel may
// be called with no panel.
class WindowTableHost : public TablePanelHost {
public:
    explicit WindowTableHost(FrmZel& window) : w_(window) {}
    DocumentSession& session() override { return w_.session(); }
    ViewState& paneView() override { return w_.view(); }
    TextSettings textSettings() override { return w_.textSettings(); }
    QString tableStyleFolder() override { return w_.folders().tableStyleFolder(); }
    int initialCharSpacing() override { return w_.initialSettings().defaultCharSpacing; }
    QStringList fontChoices() override { return fontChoiceList(); }
    void redrawPage() override { w_.redrawPage(); }
    std::optional<TableData> editTableData(const QString& data, int16_t delimiter) override
    {
        FrmHyouData dlg(&w_, w_.prompter());
        dlg.setData(data, delimiter);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        const TableDataCheck& r = dlg.result();
        // The text and the counts come from the dialog's check of the data, so they belong
        // together; the delimiter is read back from the dialog, not from the argument.
        return TableData{r.cleaned, dlg.delimiter(), r.rows, r.columns};
    }
    void backToLayout() override
    {
        w_.enterEditMode();
        w_.redrawPage();
    }

private:
    FrmZel& w_;
};

} // namespace

void FrmZel::buildTablePanel(QWidget* parent)
{
    // The host comes first, since the panel is given a reference to it, and the window's private
    // data keeps it after this call.
    d_->tableHost = std::make_unique<WindowTableHost>(*this);
    // Index 4 is the frame of state 3, because the title and main frames take 0 and 1.
    d_->tablePanel = new TablePanel(parent, *d_->tableHost, *d_->prompter, d_->editFrames[4]);
}

void FrmZel::closeTablePanel()
{
    if (d_->tablePanel)
        d_->tablePanel->closeAll();
}

void FrmZel::showTableFrame()
{
    const DocumentSession& s = *d_->session;
    // The first table in the selection decides what the panel shows; with none selected the panel
    // is left as it was.
    for (int16_t i : s.SelectedItems)
        if (s.doc.item(i).is(ItemKind::Table)) {
            d_->tablePanel->showFor(s.doc.item(i).table().tableNo);
            return;
        }
}

void FrmZel::drawTable(const DragRect& d, int selectedBefore)
{
    DocumentSession& s = *d_->session;
    FrmHyouData dlg(this, *d_->prompter);
    const std::optional<LayoutItem> frame = itemFromDrag(d, view(), ItemKind::Table, d_->figureStyle);
    // A cancelled dialog and a drag that gives no frame end alike: no table, and the tool's hint
    // is back for another drag.
    if (dlg.exec() != QDialog::Accepted || !frame) {
        if (selectedBefore > 0)
            redrawPage();
        closeTablePanel();
        Show_DrawHint(DrawTool::Table);
        return;
    }
    // Opened only after the data is accepted, and committed only when createTable succeeds.
    UndoStep undoStep(s);
    const TableDataCheck& data = dlg.result();
    if (createTable(s, *frame, TableStyleRecord::defaults(), data.cleaned, dlg.delimiter(), data.rows, data.columns,
                    view(), textSettings()))
        undoStep.commit();
    enterEditMode();
    redrawPage();
}

} // namespace ramidoku
