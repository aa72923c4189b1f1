#include "print/print_job.h"
#include "print/pdf_text.h"
#include "print/print_run.h"

#include "document/atomic_file.h"
#include "document/document_session.h"
#include "platform/cups/queue_option_values.h"
#include "platform/button_captions.h"
#include "print/print_texts.h"

#include <QPrinter>
#include <QTemporaryFile>

namespace ramidoku {
namespace {

bool hasFixedPaper(const QueueSettings& device) { return device.paperWidth > 0 && device.paperHeight > 0; }

} // namespace

void configurePrinter(QPrinter& printer, const QueueSettings& device, const PrinterSetup& setup, int32_t paperWidthMm,
                      int32_t paperHeightMm)
{
    printer.setDocName(QStringLiteral("ZEL_PRINT"));
    printer.setCreator(QStringLiteral("ラミドク"));
    printer.setFullPage(true);
    const QPageSize page = printPageSize(device, paperWidthMm, paperHeightMm, setup.zoom);
    const QSize printerPaper = hasFixedPaper(device) ? QSize(device.paperWidth, device.paperHeight) : QSize();
    const bool landscape = printsLandscape(device.orientation, printerPaper, paperWidthMm, paperHeightMm);
    printer.setPageLayout(
        QPageLayout(page, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setColorMode(device.colorMode == 1 ? QPrinter::GrayScale : QPrinter::Color);
    printer.setCopyCount(std::max<int>(1, device.copies));
    if (device.printQuality > 0)
        printer.setResolution(device.printQuality);
}

PrinterOffset printerOffsetFor(const PrintEnvironment& env, const QString& queue)
{
    if (env.runOffset)
        return *env.runOffset;
    return queue == builtInPdfPrinterName() ? PrinterOffset{} : env.offsets.of(queue);
}

PrintResult Insatu_Main(DocumentSession& s, const ViewState& paneView, const QueueSettings& device,
                        PrintEnvironment& env)
{
    PrintResult r;
    Prompter& ask = env.prompter;
    const PrinterSetup setup = s.printer;
    const QSize pane(paneView.PaneWidthPx, paneView.PaneHeightPx);
    ask.setBusy(true);
    s.Reset_MojiSel();
    const QString name = setup.deviceName;
    const auto failed = [&](const QString& message) {
        ask.setBusy(false);
        ask.confirmBox(message, kCaptionOk, QString());
        r.outcome = PrintOutcome::Failed;
        return r;
    };

    // A queue that went away or stopped since the form was opened is told
    // before anything is drawn, and nothing is sent.
    const bool builtIn = name == builtInPdfPrinterName();
    std::optional<PrinterQueue> queue;
    if (!builtIn && !name.isEmpty()) {
        r.problem = env.printers.queueState(name);
        if (r.problem.ready() && !(queue = env.printers.find(name)))
            r.problem = {QueueState::Missing, QString()};
        if (!r.problem.ready())
            return failed(printFailureMessage(name, r.problem));
    }

    if (env.relief && !env.relief->render(s.doc, paneView, ask)) {
        ask.setBusy(false);
        r.outcome = PrintOutcome::Cancelled;
        return r;
    }

    // Where the finished page goes: a PDF file the user picks, the print-data
    // file of a cutting machine (what its driver makes of the page), or the queue.
    QString fileTarget;
    bool toQueue = false;
    if (builtIn) {
        ask.setBusy(false);
        const std::optional<QString> chosen
            = ask.chooseSaveFile(QStringLiteral("PDFファイルに印刷"), env.pdfFolder, QStringLiteral("PDF (*.pdf)"));
        ask.setBusy(true);
        if (chosen && !chosen->isEmpty()) {
            fileTarget = *chosen;
            if (!fileTarget.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
                fileTarget += QStringLiteral(".pdf");
        }
    } else if (queue) {
        if (isCuttingFamily(deviceFamily(queue->name, queue->description))) {
            fileTarget = env.printTempName;
            r.driver = env.printers.driverOf(name);
        } else {
            toQueue = true;
        }
    }
    if (fileTarget.isEmpty() && !toQueue) {
        // No device: the print ends without a word.
        ask.setBusy(false);
        r.outcome = PrintOutcome::NoDevice;
        return r;
    }

    // The page is made whole in a work file first, so that a stopped print leaves
    // nothing behind: no job in the queue and no half-written file.
    std::unique_ptr<QTemporaryFile> work = printWorkFile();
    if (!work) {
        ask.setBusy(false);
        r.outcome = PrintOutcome::NoDevice;
        return r;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(work->fileName());
    configurePrinter(printer, device, setup, s.doc.PaperWidthMm, s.doc.PaperHeightMm);
    r.pageSize = printer.pageLayout().pageSize();

    const int pages = builtIn ? std::max<int>(1, device.copies) : 1;
    // The offset is measured on the printed sheet; a page turned onto the
    // queue's paper takes it turned with it.
    PrinterOffset offset = printerOffsetFor(env, name);
    if (!builtIn && hasFixedPaper(device) && printer.pageLayout().orientation() == QPageLayout::Landscape)
        offset = offset.onTurnedPage();
    // The job's PDF carries the text as written too: a queue that keeps or
    // forwards PDFs (and the "PDF" printer's file) is searched and copied from.
    const PdfTextRecording text(&printer, builtIn);
    const bool started = drawPage({r, printer, work->fileName(), printer.colorMode() == QPrinter::GrayScale, s.doc,
                                   pane, setup, env.relief, env.aborted, env.letEventsRun, env.hideForm, pages,
                                   FailedPicture::StopPage, builtIn ? pdfPictureDpi() : 0, true, offset})
                         && writeTextMaps(work->fileName(), text.map());
    ask.setBusy(false);
    const auto notWritten = [&] {
        // A full disk or a folder that cannot be written: the file as it was
        // stays, and the user is told the print did not reach it.
        ask.confirmBox(QStringLiteral("「") + fileTarget + QStringLiteral("」に書き込めませんでした。"), kCaptionOk,
                       QString());
        r.outcome = PrintOutcome::NoDevice;
        return r;
    };
    if (!started) {
        if (!toQueue)
            return notWritten();
        r.outcome = PrintOutcome::NoDevice;
        return r;
    }
    if (r.items.aborted) {
        r.outcome = PrintOutcome::Aborted;
        return r;
    }
    // The job has the paper its page was drawn on.
    QueueSettings job = device;
    paperOfPageSize(r.pageSize, job.paperCode, job.paperWidth, job.paperHeight);
    if (toQueue) {
        const SubmitResult sent
            = env.printers.submitPdf(name, work->fileName(), QStringLiteral("ZEL_PRINT"), job, env.jobOptions);
        if (!sent.taken()) {
            r.problem = sent.problem;
            return failed(printFailureMessage(name, sent.problem));
        }
    } else if (r.driver.kind == QueueDriver::Filters) {
        // The device's own data, as the queue would send it to the machine.
        std::unique_ptr<QTemporaryFile> data = printWorkFile();
        if (!data)
            return notWritten();
        const QString why = env.printers.runDriver(name, work->fileName(), data->fileName(), job, env.jobOptions);
        if (!why.isEmpty())
            return failed(driverFailureMessage(name, why));
        if (!copyFileAtomically(data->fileName(), fileTarget))
            return notWritten();
    } else if (!putInPlace(work->fileName(), fileTarget)) {
        return notWritten();
    }
    r.outputFile = fileTarget;
    r.outcome = PrintOutcome::Printed;
    return r;
}

} // namespace ramidoku
