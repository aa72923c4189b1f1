#pragma once
// How the menu files put their entries on frmZel's menu bar: every entry runs
// its command through FrmZel::runCommand, so a command that ends the program
// or fails is handled the same way wherever it sits.
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace ramidoku {

class FrmZel;

// A menu of the bar; the menu and its title action both carry `name`.
QMenu* addTopMenu(QMenuBar* bar, const QString& name, const QString& caption);

// A command straight on the bar, without a menu under it.
QAction* addTopCommand(FrmZel& w, QMenuBar* bar, const QString& name, const QString& caption,
                       const std::function<void()>& command);

// An entry of `menu`.
QAction* addEntry(FrmZel& w, QMenu* menu, const QString& name, const QString& caption,
                  const std::function<void()>& command);

// Opening `menu` first drops the text pane's selection (its caret stays).
void clearTextSelectionOnShow(FrmZel& w, QMenu* menu);

} // namespace ramidoku
