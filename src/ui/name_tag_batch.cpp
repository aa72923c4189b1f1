/*
 * Runs the name-tag batch from the window's start-up command line. The command line and folders go
 * into a BatchEnvironment, readBatchJob works on the window's batch list, and only a ListReady
 * outcome leads on to the list dialog. Printing goes back through hooks, which build a print form
 * for each tag, either shown with its batch frame or triggered without being shown.
 */
#include "ui/name_tag_batch.h"

#include "print/batch_list_form.h"
#include "print/relief_printing.h"
#include "ui/frm_ikkatu_read.h"
#include "ui/frm_zel.h"
#include "ui/print_menu.h"

#include <QCoreApplication>

namespace ramidoku {
namespace {

// Keeps the batch list as long as the window lives.
class BatchListHolder : public QObject {
public:
    BatchListHolder(const QString& documentFile, const QString& stateFile, QObject* parent)
        : QObject(parent), list(documentFile, stateFile)
    {
        // windowBatchList finds the holder by this name. The class has no Q_OBJECT, so its type
        // alone would not tell it from another QObject child.
        setObjectName(QStringLiteral("batchListHolder"));
    }
    BatchList list;
};

// One tag through the print form: with the batch frame and its page label
// shown, modal; or its print command started directly.
TagPrintAnswer printWithForm(FrmZel& window, PrinterSystem& printers, int i, int count)
{
    // Declared before the form because the form's setup receives its address; locals are destroyed
    // in reverse order, so it outlives the form.
    ReliefImagesForPrint relief(window.folders().reliefWorkFolder());
    FrmInsatuSettei form(printFormSetup(window, printers, &relief), &window);
    form.showBatchFrame(i, count);
    form.exec();
    return form.batchAnswer();
}

bool printDirect(FrmZel& window, PrinterSystem& printers)
{
    ReliefImagesForPrint relief(window.folders().reliefWorkFolder());
    FrmInsatuSettei form(printFormSetup(window, printers, &relief), &window);
    const PrintButtonResult r = form.cmdInsatuJikkou_MouseDown({});
    // True needs the Printed action, a print result that is present, and a Printed outcome in it;
    // the presence test must come before the outcome is read.
    return r.action == PrintButtonAction::Printed && r.print && r.print->outcome == PrintOutcome::Printed;
}

} // namespace

BatchList& windowBatchList(FrmZel& window)
{
    auto* holder = window.findChild<BatchListHolder*>(QStringLiteral("batchListHolder"), Qt::FindDirectChildrenOnly);
    if (!holder) {
        const QString folder = window.folders().settingsFolder();
        // The window is the parent, so the list is destroyed with it.
        holder = new BatchListHolder(folder + u'/' + batchDocumentFileName(), folder + u'/' + batchStateFileName(),
                                     &window);
    }
    return holder->list;
}

BatchJobOutcome runNameTagBatch(FrmZel& window, PrinterSystem& printers)
{
    DocumentSession& s = window.session();
    TextSettings settings = window.textSettings();
    BatchEnvironment env{s,
                         settings,
                         window.view(),
                         printers,
                         BatchCommandLine::parse(window.startupState().CommandLine),
                         window.folders().settingsFolder(),
                         window.folders().documentFolder() + u'/' + nameTagTemplateFolderName(),
                         [&window] { window.mnuExit_Click(); }};
    BatchList& list = windowBatchList(window);
    const BatchJobResult job = readBatchJob(env, list);
    // Redrawn before the outcome is tested, so the page is brought up to date on the early return
    // too.
    window.Show_Layout();
    if (job.outcome != BatchJobOutcome::ListReady)
        return job.outcome;

    // The hooks capture the window and printers by reference and are meant for use during this
    // call only.
    BatchPrintHooks hooks;
    hooks.printWithForm = [&](int i, int count) { return printWithForm(window, printers, i, count); };
    hooks.printDirect = [&](int) { return printDirect(window, printers); };
    hooks.letEventsRun = [] { QCoreApplication::processEvents(); };
    hooks.purgeQueues = [&printers] { printers.purgeAllJobs(); };
    BatchListForm form(list, s, printers, true, hooks);
    FrmIkkatuRead dialog(form, &window);
    // The callback refreshes the dialog before showing it modally, so it opens on the list's
    // current state.
    runBatchList(form, env.commandLine, [&dialog] {
        dialog.refresh();
        dialog.exec();
    });
    window.Show_Layout();
    // At this point the outcome is ListReady; how the printing itself went is not part of the
    // result.
    return job.outcome;
}

} // namespace ramidoku
