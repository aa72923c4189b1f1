#include "ui/main_window/name_tag_batch.h"

#include "app/install_layout.h"
#include "platform/button_captions.h"
#include "batch/batch_list_form.h"
#include "print/pdf_pages.h"
#include "print/print_texts.h"
#include "print/relief_printing.h"
#include "sheets/tag_sheet.h"
#include "ui/dialogs/frm_ikkatu_read.h"
#include "ui/dialogs/frm_meibo.h"
#include "ui/main_window/frm_zel.h"
#include "ui/menus/print_menu.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <utility>

namespace ramidoku {
namespace {

// Keeps the batch list as long as the window lives.
class BatchListHolder : public QObject {
public:
    BatchListHolder(const QString& documentFile, const QString& stateFile, QObject* parent)
        : QObject(parent), list(documentFile, stateFile)
    {
        setObjectName(QStringLiteral("batchListHolder"));
    }
    BatchList list;
    FrmIkkatuRead::SheetChoice sheetChoice; // as the list was last left
};

// One tag through the print form: with the batch frame and its page label
// shown, modal; or its print command started directly.
TagPrintAnswer printWithForm(FrmZel& window, PrinterSystem& printers, int i, int count)
{
    ReliefImagesForPrint relief(window.folders().reliefWorkFolder());
    FrmInsatuSettei form(printFormSetup(window, printers, &relief), &window);
    form.showBatchFrame(i, count);
    form.exec();
    return form.batchAnswer();
}

TagSent printDirect(FrmZel& window, PrinterSystem& printers)
{
    // A queue that went away mid-run is told, never replaced by another one.
    const QString name = window.session().printer.deviceName;
    if (name != builtInPdfPrinterName()) {
        const QueueState state = printers.queueState(name);
        if (!state.ready()) {
            window.prompter().confirmBox(printFailureMessage(name, state), kCaptionOk, QString());
            return TagSent::PrinterFailed;
        }
    }
    ReliefImagesForPrint relief(window.folders().reliefWorkFolder());
    FrmInsatuSettei form(printFormSetup(window, printers, &relief), &window);
    const PrintButtonResult r = form.cmdInsatuJikkou_MouseDown({});
    if (r.action != PrintButtonAction::Printed || !r.print)
        return TagSent::NotPrinted;
    if (r.print->outcome == PrintOutcome::Failed)
        return TagSent::PrinterFailed;
    return r.print->outcome == PrintOutcome::Printed ? TagSent::Printed : TagSent::NotPrinted;
}

TagSent sentIf(bool printed) { return printed ? TagSent::Printed : TagSent::NotPrinted; }

// Takes the printed mark off the tags of sheets that were not printed; true
// when there were none.
bool unmarkUnprinted(BatchList& list, const QList<int>& tags)
{
    for (int t : tags)
        if (t >= 1 && t <= list.count())
            list.setFlag(t, BatchPrintedBit, false);
    return tags.isEmpty();
}

// A run on the "PDF" printer writes one file with a page for every tag (as many
// pages as its quantity), asking for the file once, at the first tag.
class BatchPdfRun {
public:
    BatchPdfRun(FrmZel& window) : window_(window), relief_(window.folders().reliefWorkFolder()) {}

    bool print()
    {
        DocumentSession& s = window_.session();
        if (!pages_) {
            if (asked_)
                return false;
            asked_ = true;
            const std::optional<QString> chosen = window_.prompter().chooseSaveFile(
                QStringLiteral("PDFファイルに印刷"), QDir::homePath(), QStringLiteral("PDF (*.pdf)"));
            if (!chosen || chosen->isEmpty())
                return false;
            path_ = *chosen;
            if (!path_.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
                path_ += QStringLiteral(".pdf");
            pages_ = std::make_unique<PdfPages>(path_);
        }
        const QSize pane(window_.view().PaneWidthPx, window_.view().PaneHeightPx);
        for (int c = 0; c < std::max<int>(1, s.printer.copies); ++c)
            if (!pages_->addPage(s.doc, pane, s.printer, &relief_, window_.prompter()))
                return false;
        return true;
    }

    // Puts the file in place, so it is there as soon as the run ends; a file
    // that could not be written is told. The next run asks for a file again.
    bool finish()
    {
        std::unique_ptr<PdfPages> pages = std::move(pages_);
        asked_ = false;
        if (!pages || pages->pages() == 0)
            return true;
        if (pages->finish())
            return true;
        window_.prompter().confirmBox(QStringLiteral("「") + path_ + QStringLiteral("」に書き込めませんでした。"),
                                      kCaptionOk, QString());
        return false;
    }

private:
    FrmZel& window_;
    ReliefImagesForPrint relief_;
    std::unique_ptr<PdfPages> pages_;
    QString path_;
    bool asked_ = false;
};

} // namespace

namespace {

BatchListHolder& batchListHolder(FrmZel& window)
{
    auto* holder = window.findChild<BatchListHolder*>(QStringLiteral("batchListHolder"), Qt::FindDirectChildrenOnly);
    if (!holder) {
        const QString folder = window.folders().settingsFolder();
        holder = new BatchListHolder(folder + u'/' + batchDocumentFileName(), folder + u'/' + batchStateFileName(),
                                     &window);
    }
    return *holder;
}

} // namespace

BatchList& windowBatchList(FrmZel& window) { return batchListHolder(window).list; }

namespace {

// The batch job on `commandFile` (the settings folder's own when empty), then
// the list dialog when it made a list.
BatchJobOutcome runBatchOn(FrmZel& window, PrinterSystem& printers, const BatchCommandLine& commandLine,
                           const QString& commandFile, const std::function<void()>& exitCommand,
                           const GuestRecords* guests = nullptr)
{
    DocumentSession& s = window.session();
    TextSettings settings = window.textSettings();
    BatchEnvironment env{s,
                         settings,
                         window.view(),
                         printers,
                         commandLine,
                         window.folders().settingsFolder(),
                         window.folders().documentFolder() + u'/' + nameTagTemplateFolderName(),
                         exitCommand};
    BatchList& list = windowBatchList(window);
    // A long list shows how far it has come while its tags are made.
    std::unique_ptr<QProgressDialog> shown;
    if (guests && guests->records.size() > 200) {
        env.progress = [&](int done, int total) {
            if (!shown) {
                shown = std::make_unique<QProgressDialog>(QStringLiteral("名簿から名札を作成しています…"), QString(), 0,
                                                          total, &window);
                shown->setWindowModality(Qt::WindowModal);
                shown->setCancelButton(nullptr);
                shown->setMinimumDuration(300);
            }
            shown->setValue(done);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }
    const auto present = [&] {
        window.redrawPage();
        // Said before the first tag is printed: a name would print with a blank.
        if (const QList<UndrawnTag> undrawn = markUndrawnTags(list); !undrawn.isEmpty())
            window.prompter().confirmBox(undrawnTagsMessage(undrawn), kCaptionOk, QString());
        showBatchList(window, printers, [&](BatchListForm& form, FrmIkkatuRead& dialog) {
            runBatchList(form, env.commandLine, [&dialog] {
                dialog.refresh();
                dialog.exec();
            });
        });
    };
    // More tags than one list holds are made and printed a list at a time:
    // each full list is shown to be printed, and the next one is made when the
    // operator asks for it.
    if (guests && guests->records.size() > list.capacity() - list.count())
        window.prompter().confirmBox(
            QStringLiteral("名簿の名札は %1 枚あります。一度に一括登録できるのは %2 枚までのため、"
                           "一覧に分けて登録します。一覧を印刷して閉じると、次の一覧を登録します。")
                .arg(guests->records.size())
                .arg(list.capacity()),
            kCaptionOk, QString());
    bool stopped = false;
    const auto listFull = [&](const QList<BatchRecordInfo>& soFar) {
        shown.reset();
        present();
        list.writeState();
        int unprinted = 0;
        for (int i = 1; i <= list.count(); ++i)
            unprinted += list.isPrinted(i) ? 0 : 1;
        QString question = QStringLiteral("次の一覧に名札を登録しますか？");
        if (unprinted > 0)
            question = QStringLiteral("この一覧には印刷されていない名札が %1 枚あります。次の一覧を登録すると、"
                                      "この一覧は消えます。\r\n")
                           .arg(unprinted)
                       + question;
        if (window.prompter().confirmBox(question, kCaptionYes, kCaptionNo) != 1) {
            stopped = true;
            return false;
        }
        list.clear();
        return true;
    };
    const BatchJobResult job = guests ? readBatchRecords(env, list, guests->records, guests->problems, listFull)
                                      : readBatchJob(env, list, commandFile, listFull);
    shown.reset();
    window.redrawPage();
    if (job.outcome != BatchJobOutcome::ListReady || stopped)
        return job.outcome;
    present();
    return job.outcome;
}

} // namespace

BatchJobOutcome runNameTagBatch(FrmZel& window, PrinterSystem& printers)
{
    return runBatchOn(window, printers, BatchCommandLine::parse(window.startupState().CommandLine), QString(),
                      [&window] { window.mnuExit_Click(); });
}

void mnuMeiboRead_Click(FrmZel& window, PrinterSystem& printers)
{
    FrmMeibo dialog(window.folders().documentFolder() + u'/' + nameTagTemplateFolderName(), window.prompter(), &window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The guests go to the fill as records: no cell is ever read as a command.
    const std::optional<GuestRecords> guests = dialog.records();
    if (!guests || guests->records.isEmpty())
        return;
    runBatchOn(
        window, printers, BatchCommandLine(), QString(), [] {}, &*guests);
}

QString batchListReturnHint()
{
    return QStringLiteral("一括登録の文書を編集しています。\r\n一覧に戻るには「名刺作成」メニューの"
                          "「一括登録の読み出し、印刷」をクリックして下さい。");
}

void showBatchList(FrmZel& window, PrinterSystem& printers,
                   const std::function<void(BatchListForm&, FrmIkkatuRead&)>& run)
{
    DocumentSession& s = window.session();
    BatchList& list = windowBatchList(window);
    BatchPrintHooks hooks;
    hooks.printWithForm = [&](int i, int count) { return printWithForm(window, printers, i, count); };
    BatchPdfRun pdf(window);
    // The tags of this run that went into the PDF: not printed after all when
    // the file cannot be written.
    QList<int> pdfTags;
    hooks.printDirect = [&](int i) {
        if (s.printer.deviceName == builtInPdfPrinterName()) {
            const TagSent sent = sentIf(pdf.print());
            if (sent == TagSent::Printed)
                pdfTags.append(i);
            return sent;
        }
        return printDirect(window, printers);
    };
    hooks.letEventsRun = [] { QCoreApplication::processEvents(); };
    hooks.purgeQueues = [&printers] { printers.purgeMyJobs(); };
    // "シートに並べて印刷": each tag goes on the next label; a full sheet is
    // printed as the page, with the sheet's paper, then the tag comes back.
    FrmIkkatuRead* shown = nullptr;
    std::unique_ptr<TagSheetRun> sheets;
    // With "印刷毎に確認して実行" a full sheet is shown in the print form and
    // asked for once; the form's answer for it.
    bool confirmSheets = false;
    TagPrintAnswer sheetAnswer = TagPrintAnswer::Printed;
    const auto printSheet = [&](const LayoutDocument& sheet, QSize pane) {
        ViewState& view = window.view();
        const LayoutDocument tag = std::exchange(s.doc, sheet);
        const PrinterSetup tagPrinter = std::exchange(s.printer, sheetPrinterSetup(s.printer, sheet));
        const QSize tagPane(std::exchange(view.PaneWidthPx, int16_t(pane.width())),
                            std::exchange(view.PaneHeightPx, int16_t(pane.height())));
        bool printed = false;
        if (confirmSheets) {
            window.redrawPage();
            ReliefImagesForPrint relief(window.folders().reliefWorkFolder());
            FrmInsatuSettei form(printFormSetup(window, printers, &relief), &window);
            form.showBatchSheetFrame(sheets->sheetsPrinted() + sheets->sheetsFailed() + 1);
            form.exec();
            sheetAnswer = form.batchAnswer();
            printed = sheetAnswer == TagPrintAnswer::Printed;
        } else {
            printed = s.printer.deviceName == builtInPdfPrinterName()
                          ? pdf.print()
                          : printDirect(window, printers) == TagSent::Printed;
        }
        s.doc = tag;
        s.printer = tagPrinter;
        view.PaneWidthPx = int16_t(tagPane.width());
        view.PaneHeightPx = int16_t(tagPane.height());
        return printed;
    };
    const auto directOrOnSheet = hooks.printDirect;
    hooks.printDirect = [&, directOrOnSheet](int i) {
        const std::optional<TagSheetPlan> plan = shown ? shown->sheetPlan() : std::nullopt;
        if (!plan)
            return directOrOnSheet(i);
        if (!sheets)
            sheets = std::make_unique<TagSheetRun>(*plan, window.paperTable(), window.prompter(), printSheet);
        const QSize pane(window.view().PaneWidthPx, window.view().PaneHeightPx);
        const bool added = sheets->add(s.doc, pane, std::max<int>(1, s.printer.copies), i);
        if (added && s.printer.deviceName == builtInPdfPrinterName())
            pdfTags.append(i);
        // The tags of a sheet that did not print are not printed either; the
        // printer failed, so the run ends and the sheet in hand is not printed.
        if (!unmarkUnprinted(list, sheets->takeFailedTags())) {
            sheets->abandon();
            return TagSent::PrinterFailed;
        }
        if (added)
            return TagSent::Printed;
        window.prompter().confirmBox(sheets->error(), kCaptionOk, QString());
        return TagSent::NotPrinted;
    };
    // Asked for each sheet instead of each tag: the tag goes on the sheet, and
    // the sheet's answer is the answer for the tags on it.
    const auto formForEachTag = hooks.printWithForm;
    hooks.printWithForm = [&, formForEachTag](int i, int count) {
        const std::optional<TagSheetPlan> plan = shown ? shown->sheetPlan() : std::nullopt;
        if (!plan)
            return formForEachTag(i, count);
        confirmSheets = true;
        if (!sheets)
            sheets = std::make_unique<TagSheetRun>(*plan, window.paperTable(), window.prompter(), printSheet);
        sheetAnswer = TagPrintAnswer::Printed;
        const QSize pane(window.view().PaneWidthPx, window.view().PaneHeightPx);
        const bool added = sheets->add(s.doc, pane, std::max<int>(1, s.printer.copies), i);
        const QList<int> passedOver = sheets->takeFailedTags();
        unmarkUnprinted(list, passedOver);
        if (sheetAnswer == TagPrintAnswer::StopAll) {
            sheets->abandon();
            return TagPrintAnswer::StopAll;
        }
        if (!added) {
            window.prompter().confirmBox(sheets->error(), kCaptionOk, QString());
            return TagPrintAnswer::Closed;
        }
        return passedOver.contains(i) ? TagPrintAnswer::Closed : TagPrintAnswer::Printed;
    };
    hooks.runEnded = [&] {
        if (sheets) {
            const bool last = sheets->finish();
            unmarkUnprinted(list, sheets->takeFailedTags());
            // A sheet the operator passed over in the print form was not a failure.
            if (!confirmSheets && (!last || sheets->sheetsFailed() > 0))
                window.prompter().confirmBox(QStringLiteral("印刷できなかったシートがあります。"), kCaptionOk,
                                             QString());
        }
        sheets.reset();
        confirmSheets = false;
        if (!pdf.finish())
            unmarkUnprinted(list, pdfTags);
        pdfTags.clear();
    };
    BatchListForm form(list, s, printers, window.startupState().BatchMode, hooks);
    FrmIkkatuRead dialog(form, &window);
    shown = &dialog;
    const QString shipped = ProgramFolders(shippedDataFolder()).documentFolder();
    dialog.setStockChoices(StockCatalogue::loadFor(window.folders().documentFolder(), shipped).all());
    dialog.setSheetChoice(batchListHolder(window).sheetChoice);
    run(form, dialog);
    batchListHolder(window).sheetChoice = dialog.sheetChoice();
    pdf.finish();
    window.redrawPage();
    // Left to edit a tag: the way back is said where the operator looks.
    if (form.leftForEditing)
        window.setHintText(batchListReturnHint());
}

void reopenBatchList(FrmZel& window, PrinterSystem& printers)
{
    if (windowBatchList(window).count() == 0) {
        window.prompter().confirmBox(QStringLiteral("一括登録された文書はありません。"), kCaptionOk, QString());
        return;
    }
    showBatchList(window, printers, [](BatchListForm& form, FrmIkkatuRead& dialog) {
        form.confirmEach = true;
        form.open();
        dialog.refresh();
        dialog.exec();
    });
}

} // namespace ramidoku
