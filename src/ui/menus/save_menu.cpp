/*
 * Adds the save menu, whose two entries differ only in the SaveMode they pass to one shared
 * helper.
 */
#include "ui/menus/save_menu.h"

#include "document/document_file.h"
#include "ui/widgets/control_names.h"
#include "ui/main_window/frm_zel.h"
#include "ui/menus/menu_entries.h"

#include <QMenuBar>

namespace ramidoku {
namespace {

void save(FrmZel& w, SaveMode mode)
{
    // The page is marked as saved only when SaveLayout reports success; otherwise it still counts
    // as it did before.
    if (SaveLayout(w.session(), mode))
        w.markPageSaved();
}

} // namespace

void addSaveMenu(FrmZel& w, QMenuBar* bar)
{
    QMenu* menu = addTopMenu(bar, QStringLiteral("mnuSaveTitle"), QStringLiteral("　保存"));
    addEntry(w, menu, controlName(QStringLiteral("mnuSave"), 0), QStringLiteral("新規に保存"),
             [&w] { save(w, SaveMode::New); });
    addEntry(w, menu, controlName(QStringLiteral("mnuSave"), 1), QStringLiteral("上書保存"),
             [&w] { save(w, SaveMode::Overwrite); });
    clearTextSelectionOnShow(w, menu);
}

} // namespace ramidoku
