/*
 * Shows the entries of a batch list one at a time on the session's page, deletes them and prints a
 * chosen selection. Paging, deleting and printing all go through showEntry, which makes an entry
 * current, replaces s_.doc with it and redraws; putWording then copies the new document's wording
 * to the text pane, so it has to come second. Moving to or removing an entry changes only the list
 * in memory, so those paths end with writeState, while setFlag takes care of the state file
 * itself. The free functions at the end start the dialog or an automatic run, and mark tags with
 * characters that cannot be drawn.
 */
#include "batch/batch_list_form.h"

#include "document/document_session.h"
#include "text/glyph_output.h"

#include "platform/button_captions.h"

namespace ramidoku {
namespace {

const QString kDelete = QStringLiteral("削除する");

} // namespace

QString unreadableEntryMessage(int i)
{
    return QStringLiteral("一括登録の %1 番目の文書を読み出せません。印刷しません。").arg(i);
}

BatchListForm::BatchListForm(BatchList& list, DocumentSession& s, PrinterSystem& printers, bool batchMode,
                             BatchPrintHooks hooks)
    : list_(list), s_(s), printers_(printers), batchMode_(batchMode), hooks_(std::move(hooks))
{}

void BatchListForm::showCount() { screen.totalText = QString::number(list_.count()); }

void BatchListForm::putWording() { s_.pane().setText(s_.doc.Wording); }

void BatchListForm::open()
{
    showCount();
    if (list_.count() == 0)
        return;
    showEntry(list_.current());
    putWording();
}

// False has two meanings: a number out of range changes nothing, while an unreadable entry still
// becomes current, with an emptied page.
bool BatchListForm::showEntry(int i)
{
    if (i < 1 || i > list_.count())
        return false;
    list_.setCurrent(i);
    screen.numberText = QString::number(i);
    std::optional<LayoutDocument> doc = list_.document(i);
    s_.Reset_MojiSel();
    if (doc) {
        s_.doc = std::move(*doc);
        // Applying the stored settings may change the printer itself. Otherwise batch mode takes
        // over only the copies, so a tag stored with quantity 3 prints three times on the printer
        // already chosen.
        if (autoPrinterSet)
            applyStoredPrinterSettings(s_, s_.doc, printers_);
        else if (batchMode_)
            s_.printer.copies = s_.doc.Printer.copies;
    } else {
        // The tag shown before must not stand in for this one: the page is
        // emptied, on the same paper, and the entry says it cannot be read.
        LayoutDocument empty;
        empty.PaperIndex = s_.doc.PaperIndex;
        empty.PaperWidthMm = s_.doc.PaperWidthMm;
        empty.PaperHeightMm = s_.doc.PaperHeightMm;
        empty.LayoutAreaHeight = s_.doc.LayoutAreaHeight;
        s_.doc = std::move(empty);
        // lastError is read before another list call can clear it; it is empty when the entry's
        // bytes could not be located.
        s_.prompter().confirmBox(unreadableEntryMessage(i) + list_.lastError(), kCaptionOk, QString());
    }
    screen.printedChecked = list_.isPrinted(i);
    screen.markChecked = list_.isMarked(i);
    s_.host().applyPaper(s_.doc);
    screen.printerName = s_.printer.deviceName;
    s_.syncFrameCounter();
    s_.host().redrawPage();
    return doc.has_value();
}

void BatchListForm::page(int step)
{
    if (list_.count() == 0)
        return;
    Prompter& ask = s_.prompter();
    ask.setBusy(true);
    s_.Reset_MojiSel();
    // Paging wraps round: with 5 entries, a step of 1 from 5 gives 6 and shows 1, and a step of -1
    // from 1 gives 0 and shows 5.
    int n = list_.current() + step;
    if (n > list_.count())
        n = 1;
    if (n < 1)
        n = list_.count();
    showEntry(n);
    putWording();
    list_.writeState();
    ask.setBusy(false);
}

void BatchListForm::setPrinted(bool on)
{
    screen.printedChecked = on;
    list_.setFlag(list_.current(), BatchPrintedBit, on);
}

void BatchListForm::setMarked(bool on)
{
    screen.markChecked = on;
    list_.setFlag(list_.current(), BatchMarkedBit, on);
}

// Turning this on applies the shown entry's settings at once; turning it off leaves the live
// settings as they now are.
void BatchListForm::setAutoPrinterSet(bool on)
{
    autoPrinterSet = on;
    if (on && list_.count() > 0)
        applyStoredPrinterSettings(s_, s_.doc, printers_);
    screen.printerName = s_.printer.deviceName;
}

// True while entries remain, with the state file left for the caller to write. On false the list
// has been emptied, announced and written, so the caller must stop.
bool BatchListForm::removeEntry(int n)
{
    list_.remove(n);
    showCount();
    if (list_.count() > 0)
        return true;
    s_.prompter().confirmBox(QStringLiteral("一括登録された文書は全て削除されました。"), kCaptionOk, QString());
    list_.clear();
    list_.writeState();
    return false;
}

void BatchListForm::deleteShown()
{
    if (list_.count() == 0)
        return;
    if (s_.prompter().confirmBox(QStringLiteral("一括登録から削除します。"), kDelete, kCaptionCancel) != 1)
        return;
    if (!removeEntry(list_.current()))
        return;
    // The number stays the same, so the following entry appears; after deleting entry 5 of 5,
    // entry 4 does.
    showEntry(list_.current());
    putWording();
    list_.writeState();
}

void BatchListForm::deletePrinted()
{
    if (s_.prompter().confirmBox(QStringLiteral("印刷済みの文書を一括登録から削除します。"), kDelete, kCaptionCancel)
        != 1)
        return;
    int n = 1;
    while (n <= list_.count()) {
        if (!list_.isPrinted(n)) {
            ++n;
            continue;
        }
        // n does not advance after a removal, because the next entry moves into its place. With 1
        // and 2 printed and 3 not, both removals happen at n = 1, and the old 3 is then kept
        // there.
        if (!removeEntry(n))
            return;
    }
    showEntry(1);
    putWording();
    list_.writeState();
}

void BatchListForm::deleteAll()
{
    if (s_.prompter().confirmBox(QStringLiteral("全ての文書を一括登録から削除します。"), kDelete, kCaptionCancel) != 1)
        return;
    list_.clear();
    list_.writeState();
    showCount();
}

bool BatchListForm::takes(int i) const
{
    switch (selection) {
    case BatchSelection::All:
        return true;
    case BatchSelection::NotPrinted:
        return !list_.isPrinted(i);
    case BatchSelection::MarkedOnly:
        return list_.isMarked(i);
    case BatchSelection::NotMarked:
        return !list_.isMarked(i);
    }
    return false;
}

void BatchListForm::printRun()
{
    printCancelled = false;
    printerFailed = false;
    // A run starts afresh: the stop the end of the last list (or its stop
    // button) left must not stop this one at its first tag.
    stopFlag = false;
    hooks_.purgeQueues();
    const int count = list_.count();
    // Events run between tags and may shorten the list, so its live count is tested too; entries
    // added during the run are not taken.
    for (int i = 1; i <= count && i <= list_.count(); ++i) {
        // A cancelled tag is only skipped and the run goes on; stopFlag is what ends it.
        printCancelled = false;
        if (takes(i)) {
            if (!showEntry(i)) {
                // Never printed, never marked printed.
                ++unreadableEntries;
                hooks_.letEventsRun();
                continue;
            }
            // The text pane shows the record of the tag on the page.
            putWording();
            if (s_.host().isMagnified())
                s_.host().returnToNormalView();
            if (confirmEach) {
                // Without a form hook the tag counts as closed, so it is not marked printed.
                switch (hooks_.printWithForm ? hooks_.printWithForm(i, list_.count()) : TagPrintAnswer::Closed) {
                case TagPrintAnswer::Printed:
                    break;
                case TagPrintAnswer::Closed:
                    printCancelled = true;
                    break;
                case TagPrintAnswer::StopAll:
                    stopFlag = true;
                    break;
                }
            } else if (!stopFlag && !printCancelled) {
                // A tag that did not reach the printer is not marked printed;
                // after a printer that failed, neither is any later one.
                const TagSent sent = hooks_.printDirect ? hooks_.printDirect(i) : TagSent::NotPrinted;
                printCancelled = sent != TagSent::Printed;
                if (sent == TagSent::PrinterFailed) {
                    printerFailed = true;
                    stopFlag = true;
                }
            }
            // Marked tag by tag, so a run that stops early still shows which tags were printed.
            if (!stopFlag && !printCancelled)
                list_.setFlag(i, BatchPrintedBit, true);
        }
        hooks_.letEventsRun();
        if (stopFlag) {
            stopFlag = false;
            s_.host().returnToNormalView();
            break;
        }
    }
    hooks_.runEnded();
    screen.printedChecked = list_.count() > 0 && list_.isPrinted(list_.current());
}

// The next opening starts at entry 1. The stop flag also ends a run that is still going, once it
// next tests the flag.
void BatchListForm::end()
{
    list_.setCurrent(1);
    list_.writeState();
    stopFlag = true;
    closed = true;
}

void runBatchList(BatchListForm& form, const BatchCommandLine& commandLine, const std::function<void()>& showModal)
{
    form.selection = BatchSelection::All;
    // Set before open, because showing the first entry already depends on it.
    form.autoPrinterSet = commandLine.applyStoredPrinters;
    form.open();
    if (!commandLine.automatic) {
        form.confirmEach = true;
        if (showModal)
            showModal();
        return;
    }
    form.confirmEach = false;
    form.printRun();
    form.end();
}

// Sets the mark bit that the MarkedOnly and NotMarked selections test; marks already there stay.
// Unreadable entries are passed over, and a repeated character is listed once per tag.
QList<UndrawnTag> markUndrawnTags(BatchList& list)
{
    QList<UndrawnTag> out;
    for (int i = 1; i <= list.count(); ++i) {
        const std::optional<LayoutDocument> doc = list.document(i);
        if (!doc)
            continue;
        UndrawnTag tag{i, {}};
        for (const UndrawnCharacter& u : undrawnCharacters(*doc))
            if (!tag.characters.contains(u.character))
                tag.characters.append(u.character);
        if (tag.characters.isEmpty())
            continue;
        list.setFlag(i, BatchMarkedBit, true);
        out.append(tag);
    }
    return out;
}

QString undrawnTagsMessage(const QList<UndrawnTag>& tags)
{
    QString text = QStringLiteral("次の名札にはどの書体にもない文字があるため、書かれたとおりには印刷されません。"
                                  "これらの名札にはマークを付けました。\n");
    for (const UndrawnTag& t : tags) {
        QStringList named;
        for (const QString& c : t.characters)
            named.append(QStringLiteral("「%1」（%2）").arg(c, codePointNames(c)));
        // The number goes in first and the characters last, so a percent sign among them is not
        // taken for a placeholder.
        text += QStringLiteral("%1 番目：%2\n").arg(t.tag).arg(named.join(QStringLiteral("、")));
    }
    return text;
}

} // namespace ramidoku
