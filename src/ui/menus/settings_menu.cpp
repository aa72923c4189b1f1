/*
 * Adds the settings command to the menu bar and opens its dialog without blocking; the handler
 * returns while the dialog is still up, so applying the settings hangs on its finished signal.
 */
#include "ui/menus/settings_menu.h"

#include "platform/font_faces.h"
#include "ui/dialogs/frm_init.h"
#include "ui/main_window/frm_zel.h"
#include "ui/menus/menu_entries.h"

#include <QMenuBar>

namespace ramidoku {

void addSettingsMenu(FrmZel& w, QMenuBar* bar)
{
    addTopCommand(w, bar, QStringLiteral("mnuInit"), QStringLiteral("　初期設定"), [&w] { mnuInit_Click(w); });
}

void mnuInit_Click(FrmZel& w)
{
    if (FrmInit* open = w.frmInit()) {
        open->raise();
        return;
    }
    auto* dialog = new FrmInit(w.initialSettings(), w.paperTable(), w.folders().settingsFolder(), fontChoiceList(),
                               w.prompter(), &w);
    // open() returns at once, so the dialog lives on the heap and is deleted when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // However the dialog is left, the settings held now take effect at once.
    QObject::connect(dialog, &QDialog::finished, &w, [&w] {
        w.runCommand([&w] {
            w.Set_InitParam();
            w.redrawPage();
        });
    });
    dialog->open();
}

} // namespace ramidoku
