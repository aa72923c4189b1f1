#include "ui/main_window/tool_panel.h"

#include "ui/widgets/control_names.h"
#include "ui/widgets/form_controls.h"
#include "ui/dialogs/frm_grid.h"
#include "ui/main_window/frm_zel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace ramidoku {

ToolPanel buildToolPanel(FrmZel& w, QWidget* parent)
{
    ToolPanel panel;
    auto* tools = new QGroupBox(QStringLiteral("レイアウト"), parent);
    tools->setObjectName(QStringLiteral("fraLayoutSelect"));
    panel.frame = tools;
    auto* toolsLayout = new QGridLayout(tools);
    auto* toolGroup = new QButtonGroup(tools);
    panel.tools = toolGroup;
    // Two rows of tools: the panel is as narrow as the text pane under it.
    const QList<std::pair<int, QString>> toolCaptions
        = {{0, QStringLiteral("文章")}, {1, QStringLiteral("画像")},   {2, QStringLiteral("表")},
           {3, QStringLiteral("図形")}, {6, QStringLiteral("コード")}, {5, QStringLiteral("編集")}};
    int place = 0;
    for (const auto& [index, caption] : toolCaptions) {
        auto* opt = new QRadioButton(caption, tools);
        opt->setObjectName(controlName(QStringLiteral("optZukeisyu"), index));
        toolGroup->addButton(opt, index);
        toolsLayout->addWidget(opt, place / 4, place % 4);
        ++place;
    }
    auto* cboZukei = makeChoiceBox(tools, QStringLiteral("cboZukei"), false);
    panel.figures = cboZukei;
    toolsLayout->addWidget(cboZukei, 2, 0, 1, 3);
    // The figure kinds only matter while the figure tool is chosen.
    QObject::connect(toolGroup, &QButtonGroup::idToggled, &w, [cboZukei](int id, bool on) {
        if (id == 3)
            cboZukei->setVisible(on);
    });
    // A button the user picks chooses the mode; the program's own choices of a
    // button set the mode themselves.
    QObject::connect(toolGroup, &QButtonGroup::idClicked, &w, [&w](int id) {
        w.runCommand([&w, id] {
            if (id == int(DrawTool::Edit))
                w.enterEditMode();
            else
                w.enterDrawMode(static_cast<DrawTool>(id));
        });
    });
    auto* zoom = new QPushButton(QStringLiteral("拡大表示"), tools);
    zoom->setObjectName(QStringLiteral("cmdZoomLayout"));
    QObject::connect(zoom, &QPushButton::clicked, &w, [&w] { w.runCommand([&w] { w.cmdZoomLayout_Click(); }); });
    toolsLayout->addWidget(zoom, 2, 3, 1, 1);
    // The grid has no menu entry of its own; it is set where the drawing tools are.
    auto* gridSet = new QPushButton(QStringLiteral("グリッド"), tools);
    gridSet->setObjectName(QStringLiteral("cmdGridSet"));
    QObject::connect(gridSet, &QPushButton::clicked, &w, [&w] { w.runCommand([&w] { cmdGridSet_Click(w); }); });
    toolsLayout->addWidget(gridSet, 1, 3, 1, 1);
    return panel;
}

void cmdGridSet_Click(FrmZel& w)
{
    DocumentSession& s = w.session();
    auto* dialog = new FrmGrid(s.grid, s.initialGrid, w.view().MmPerPixel, w.prompter(), &w);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, &w, [&w, dialog] {
        DocumentSession& s = w.session();
        s.grid = dialog->values();
        w.setGridShown(s.grid.gridShown != 0);
        w.redrawPage();
    });
    dialog->open();
}

} // namespace ramidoku
