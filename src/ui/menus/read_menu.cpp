/*
 * Reads documents onto the page, either from the three menu entries or from a given path. Both
 * ways close the table panel, record an undo step, mark the page as saved on success and take over
 * the document's printer, except when only the wording was read.
 */
#include "ui/menus/read_menu.h"

#include "document/document_file.h"
#include "document/document_session.h"
#include "document/unsaved_work.h"
#include "ui/widgets/control_names.h"
#include "ui/main_window/frm_zel.h"
#include "ui/menus/menu_entries.h"
#include "ui/menus/print_menu.h"

#include <QFileInfo>
#include <QMenuBar>

namespace ramidoku {
namespace {

void read(FrmZel& w, PrinterSystem& printers, LoadMode mode)
{
    DocumentSession& s = w.session();
    w.closeTablePanel();
    // The step is recorded whatever the load did, so the history always has an
    // entry for the page now shown.
    struct RecordStep {
        // The destructor records the step as read() leaves, so also after a failed load, and on
        // success after the printer settings are taken.
        DocumentSession& s;
        ~RecordStep() { s.SaveOp(); }
    } record{s};
    if (!LoadLayout(s, mode))
        return;
    w.markPageSaved();
    if (mode != LoadMode::WordingOnly)
        applyLoadedPrinter(w, printers);
}

} // namespace

// The file is read before the user is asked about unsaved work, and both refusals return before
// the view, the panel or the page is touched.
bool openDocumentAt(FrmZel& w, PrinterSystem& printers, const QString& path)
{
    DocumentSession& s = w.session();
    std::optional<LayoutDocument> loaded = readDocumentToLoad(s, path);
    if (!loaded)
        return false;
    if (!confirmOpenDocument(s, w.savedPage(), QFileInfo(path).fileName()))
        return false;
    if (w.isMagnified())
        w.returnToNormalView();
    w.closeTablePanel();
    putLoadedDocument(s, path, std::move(*loaded), LoadMode::Whole);
    s.SaveOp();
    w.markPageSaved();
    applyLoadedPrinter(w, printers);
    return true;
}

void addReadMenu(FrmZel& w, QMenuBar* bar, PrinterSystem& printers)
{
    QMenu* menu = addTopMenu(bar, QStringLiteral("mnuReadTitle"), QStringLiteral("　読出し"));
    const QStringList captions
        = {QStringLiteral("読み出し"), QStringLiteral("テキストのみ"), QStringLiteral("レイアウトのみ")};
    for (int i = 0; i < 3; ++i) {
        // The index doubles as the LoadMode value, so the captions must stay in the order of that
        // enumeration.
        const auto mode = static_cast<LoadMode>(i);
        addEntry(w, menu, controlName(QStringLiteral("mnuRead"), i), captions.at(i),
                 [&w, &printers, mode] { read(w, printers, mode); });
    }
    clearTextSelectionOnShow(w, menu);
}

} // namespace ramidoku
