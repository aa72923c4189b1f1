#pragma once
// The batch list dialog without its widget: the entry shown with its flags, the
// paging, the three deletions, and the print run that takes the entries one by
// one, with or without the print form for each. `frmIkkatuRead` shows this state
// and calls these operations.
#include "document/document_fwd.h"
#include "platform/printer_system.h"
#include "batch/batch_job.h"
#include "batch/batch_list.h"

#include <QString>
#include <functional>

namespace ramidoku {

// Said of an entry whose document cannot be read back.
QString unreadableEntryMessage(int i);

// Which entries a print run takes (optInsatu 0–3).
enum class BatchSelection : int { All = 0, NotPrinted = 1, MarkedOnly = 2, NotMarked = 3 };

// How the print form with its batch frame was left.
enum class TagPrintAnswer {
    Printed, // the tag was printed from it
    Closed, // "終了": this tag is skipped
    StopAll, // "一括中止": the run ends
};

// What became of a tag sent to the printer.
enum class TagSent {
    Printed, // it went to the printer
    NotPrinted, // this tag did not (its picture, its sheet): the run goes on
    PrinterFailed, // the printer failed (told): no later tag would go either, so the run ends
};

struct BatchPrintHooks {
    // The print form, its batch frame showing "i/count", modal.
    std::function<TagPrintAnswer(int i, int count)> printWithForm;
    // The print form's print command started directly.
    std::function<TagSent(int i)> printDirect;
    // Pending window events run between tags (the stop button is read then).
    std::function<void()> letEventsRun = [] {};
    // This user's jobs on every queue cancelled.
    std::function<void()> purgeQueues = [] {};
    // The print run is over (tags gathered on a sheet are printed then).
    std::function<void()> runEnded = [] {};
};

// What the dialog shows.
struct BatchListScreen {
    QString numberText; // txtIkkatuNumb
    QString totalText; // lblTotal
    bool printedChecked = false;
    bool markChecked = false;
    QString printerName; // lblIkkatuInsatuPrinterName
};

class BatchListForm {
public:
    BatchListForm(BatchList& list, DocumentSession& s, PrinterSystem& printers, bool batchMode, BatchPrintHooks hooks);

    BatchSelection selection = BatchSelection::All;
    bool autoPrinterSet = false; // "プリンタを自動的に設定"
    bool confirmEach = false; // "印刷毎に確認して実行"
    bool stopFlag = false;
    bool printCancelled = false;
    bool printerFailed = false; // the last run ended at a printer that failed
    bool closed = false; // "終了" unloaded the dialog
    bool leftForEditing = false; // "表示中の文書を編集" hid it
    int unreadableEntries = 0; // entries print runs passed over, unreadable
    BatchListScreen screen;

    BatchList& list() { return list_; }

    // Opening: the entry BatchCurrent shown, its wording in the text pane, the count.
    void open();
    // "次を読出す" (+1) / "前を読出す" (−1), wrapping round at both ends.
    void page(int step);
    // The check boxes "印刷済" and "マーク" changed by the user.
    void setPrinted(bool on);
    void setMarked(bool on);
    // "プリンタを自動的に設定" changed by the user.
    void setAutoPrinterSet(bool on);
    // "表示中の文書を削除", "印刷済の文書を削除", "一括文書を全て削除".
    void deleteShown();
    void deletePrinted();
    void deleteAll();
    // "印刷実行" and "印刷中止".
    void printRun();
    void stopRun() { stopFlag = true; }
    // "表示中の文書を編集" and "終了".
    void edit() { leftForEditing = true; }
    void end();

    // Shows entry i (BatchCurrent = i) with its printer settings, flags and paper.
    // False when its document cannot be read back: the page is then emptied and
    // the user told, and a print run passes over it.
    bool showEntry(int i);
    // Whether the selection takes entry i.
    bool takes(int i) const;

private:
    void showCount();
    void putWording();
    // Deletes entry n as the delete button does; false when the list is now empty.
    bool removeEntry(int n);

    BatchList& list_;
    DocumentSession& s_;
    PrinterSystem& printers_;
    bool batchMode_;
    BatchPrintHooks hooks_;
};

// Step 4 of the batch job, for a list the command file filled: "全部" chosen, the
// printer box from the command line's 8th character; in mode "M" the dialog is
// shown modally with confirmation per tag, in mode "A" the print run and "終了"
// follow without showing it.
void runBatchList(BatchListForm& form, const BatchCommandLine& commandLine, const std::function<void()>& showModal);

// The tags of the list that hold a character no installed face draws as
// written, each with those characters (once each); every such tag is marked,
// so the operator sees it and can leave it out ("マーク以外").
struct UndrawnTag {
    int tag = 0;
    QStringList characters;
};
QList<UndrawnTag> markUndrawnTags(BatchList& list);
// What the window says of them before anything is printed.
QString undrawnTagsMessage(const QList<UndrawnTag>& tags);

} // namespace ramidoku
