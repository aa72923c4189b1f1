/*
 * Creates menus, entries and bar commands with object names by which they can be found. Each
 * triggered command passes through the window's runCommand instead of being called directly.
 */
#include "ui/menus/menu_entries.h"

#include "ui/main_window/frm_zel.h"
#include "ui/main_window/text_in_pane.h"

#include <QMenu>
#include <QMenuBar>

namespace ramidoku {

QMenu* addTopMenu(QMenuBar* bar, const QString& name, const QString& caption)
{
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

QAction* addTopCommand(FrmZel& w, QMenuBar* bar, const QString& name, const QString& caption,
                       const std::function<void()>& command)
{
    QAction* a = bar->addAction(caption);
    a->setObjectName(name);
    // The command is copied into the slot, so the caller's function may be a temporary. What it
    // refers to must still outlive the action.
    QObject::connect(a, &QAction::triggered, &w, [&w, command] { w.runCommand(command); });
    return a;
}

QAction* addEntry(FrmZel& w, QMenu* menu, const QString& name, const QString& caption,
                  const std::function<void()>& command)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    QObject::connect(a, &QAction::triggered, &w, [&w, command] { w.runCommand(command); });
    return a;
}

void clearTextSelectionOnShow(FrmZel& w, QMenu* menu)
{
    QObject::connect(menu, &QMenu::aboutToShow, &w, [&w] {
        TextInPane* pane = w.txtIn();
        // A selection that starts at 5 becomes an empty one at 5, whatever its length was.
        pane->setSelection(pane->selectionStart(), 0);
    });
}

} // namespace ramidoku
