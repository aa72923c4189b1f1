#include "print/print_job.h"

#include "paint/jpeg_pass_through.h"

#include "document/document_session.h"

#include "canvas/figure_renderer.h"
#include "canvas/item_renderer.h"
#include "canvas/page_renderer.h"
#include "canvas/picture_files.h"
#include "charcode/numeric.h"
#include "document/atomic_file.h"
#include "document/work_folder.h"
#include "platform/button_captions.h"
#include "platform/cups_printer_system.h"
#include "print/print_texts.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryFile>

#include <memory>
#include <sys/file.h>

namespace ramidoku {
namespace {

// 56.7 twips to the millimetre, 1440 twips to the inch.
int devicePixels(int32_t mm, double dpi) { return toInt32(mm * 56.7 / (1440.0 / dpi)); }

bool hasFixedPaper(const QueueSettings& device) { return device.paperWidth > 0 && device.paperHeight > 0; }

// Replaces `target` by the finished file `source`; a target that cannot be
// written whole stays as it was. The PDF engine does not report a work file it
// could not write in full (a full temporary folder), but a PDF that ends
// without its end-of-file mark is not a finished page.
bool putInPlace(const QString& source, const QString& target)
{
    QFile work(source);
    if (!work.open(QIODevice::ReadOnly) || work.size() < 16 || !work.seek(work.size() - 16)
        || !work.read(16).contains("%%EOF"))
        return false;
    work.close();
    return copyFileAtomically(source, target);
}

// The page is drawn into a work file in the temporary folder, locked while this
// run holds it; what a killed run left there is swept first.
std::unique_ptr<QTemporaryFile> printWorkFile()
{
    const QString prefix = QStringLiteral("ramidoku-print");
    removeStaleWorkFolders(QDir::tempPath(), prefix);
    auto work = std::make_unique<QTemporaryFile>(QDir::tempPath() + u'/' + prefix + QStringLiteral("-XXXXXX.pdf"));
    if (!work->open())
        return nullptr;
    ::flock(work->handle(), LOCK_EX | LOCK_NB);
    return work;
}

} // namespace

namespace {
double pdfDpiSetting = 600;
}

void setPdfPictureDpi(double dpi) { pdfDpiSetting = dpi > 0 ? dpi : 600; }

double pdfPictureDpi() { return pdfDpiSetting; }

DeviceMapping deviceMappingFor(int32_t paperWidthMm, int32_t paperHeightMm, QSize pane, const PrinterSetup& setup,
                               double dpiX, double dpiY)
{
    DeviceMapping m;
    m.dpiX = dpiX;
    m.dpiY = dpiY;
    m.Wp = devicePixels(paperWidthMm, dpiX);
    m.Hp = devicePixels(paperHeightMm, dpiY);
    const int zoom = setup.zoom > 0 ? setup.zoom : 100;
    m.scale = pane.width() > 0 ? double(m.Wp) / pane.width() * zoom / 100.0 : 0.0;

    m.view.PaneWidthPx = static_cast<int16_t>(pane.width());
    m.view.PaneHeightPx = static_cast<int16_t>(pane.height());
    m.view.ViewScale = float(m.scale);
    m.view.ViewOrigin = QPoint(0, 0);
    m.view.ZoomActive = 0;
    m.view.DrawSuppress = DrawAll;

    m.out.target = OutputTarget::Device;
    m.out.deviceWidth = m.Wp;
    m.out.deviceHeight = m.Hp;
    m.out.printScale = zoom;
    // "下から": the page is turned by half a revolution about the printed area.
    // Characters take the turn from the 180° flag, every other item from the
    // reflection of its frame through the area's centre.
    m.out.turn180 = setup.upsideDown == 1;
    m.out.mirror = setup.upsideDown == 1;
    // Mirror printing (cutting film is cut from its back): the whole printed area
    // reflected left to right, whatever each item is.
    if (setup.mirror != 0)
        m.mirror = QTransform(-1, 0, 0, 1, m.Wp * zoom / 100.0, 0);
    return m;
}

ItemsPrinted drawPrintItems(QPainter& p, const LayoutDocument& doc, const DeviceMapping& m, ReliefPrintHook* relief,
                            const std::function<bool()>& aborted, const std::function<void()>& between,
                            FailedPicture failed)
{
    ItemsPrinted r;
    takePictureTransferFailure();
    PageRenderOptions o = PageRenderOptions::forTarget(PageTarget::Printer);
    o.transform = m.mirror;
    if (relief)
        o.reliefInPlace = [&](QPainter& q, int number) { return relief->drawInPlace(q, number, m.view, m.out); };
    o.afterItem = [&](qsizetype index) {
        if (between)
            between();
        // A picture that could not go onto the page has told the user; a print
        // stops rather than put out a page without it.
        const bool pictureFailed = takePictureTransferFailure();
        if (pictureFailed)
            r.leftOut.append(doc.Items.at(index).text.trimmed());
        return !((pictureFailed && failed == FailedPicture::StopPage) || (aborted && aborted()));
    };
    const PageRenderResult page = renderPage(p, doc, m.view, m.out, o);
    r.drawn = page.drawn;
    r.reliefImages = page.reliefImages;
    r.aborted = page.stopped;
    return r;
}

QPageSize printPageSize(const QueueSettings& device, int32_t paperWidthMm, int32_t paperHeightMm, int zoom)
{
    if (hasFixedPaper(device)) {
        const QPageSize page = pageSizeOfPaper(device.paperCode, device.paperWidth, device.paperHeight);
        if (page.isValid())
            return page;
    }
    if (paperWidthMm <= 0 || paperHeightMm <= 0)
        return QPageSize(QPageSize::A4);
    const double f = std::max(zoom, 100) / 100.0;
    const QSizeF portrait(std::min(paperWidthMm, paperHeightMm) * f, std::max(paperWidthMm, paperHeightMm) * f);
    return QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

bool printsLandscape(int16_t orientation, QSize printerPaper, int32_t layoutWidthMm, int32_t layoutHeightMm)
{
    const bool wideLayout = layoutWidthMm > layoutHeightMm;
    if (printerPaper.width() <= 0 || printerPaper.height() <= 0)
        return wideLayout;
    if (orientation == 2)
        return true;
    return wideLayout != (printerPaper.width() > printerPaper.height());
}

void configurePrinter(QPrinter& printer, const QueueSettings& device, const PrinterSetup& setup,
                      int32_t paperWidthMm, int32_t paperHeightMm)
{
    printer.setDocName(QStringLiteral("ZEL_PRINT"));
    printer.setCreator(QStringLiteral("ラミドク"));
    printer.setFullPage(true);
    const QPageSize page = printPageSize(device, paperWidthMm, paperHeightMm, setup.zoom);
    const QSize printerPaper = hasFixedPaper(device) ? QSize(device.paperWidth, device.paperHeight) : QSize();
    const bool landscape = printsLandscape(device.orientation, printerPaper, paperWidthMm, paperHeightMm);
    printer.setPageLayout(QPageLayout(page, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    printer.setColorMode(device.colorMode == 1 ? QPrinter::GrayScale : QPrinter::Color);
    printer.setCopyCount(std::max<int>(1, device.copies));
    if (device.printQuality > 0)
        printer.setResolution(device.printQuality);
}

namespace {

struct PrintRun {
    PrintResult& result;
    QPrinter& printer;
    const LayoutDocument& doc;
    QSize pane;
    const PrinterSetup& setup;
    ReliefPrintHook* relief;
    std::function<bool()> aborted;
    std::function<void()> between;
    std::function<void()> hideForm;
    int pages = 1;
    FailedPicture failed = FailedPicture::StopPage;
    double pictureDpi = 0;  // 0: the printer's own
    bool jpegFiles = true;  // JPEG photos at every pixel go in as their files
};

// Draws the page and ends the document; false when the device would not start.
bool drawPage(PrintRun run)
{
    QPainter p;
    if (!p.begin(&run.printer))
        return false;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    run.result.mapping = deviceMappingFor(run.doc.PaperWidthMm, run.doc.PaperHeightMm, run.pane, run.setup,
                                          run.printer.logicalDpiX(), run.printer.logicalDpiY());
    run.result.mapping.out.pictureDpi = run.pictureDpi;
    // A colour PDF takes JPEG photos drawn at every pixel as they are; a grey
    // one has every picture turned grey by the engine.
    JpegPassThrough jpegFiles;
    if (run.jpegFiles && run.printer.colorMode() == QPrinter::Color)
        run.result.mapping.out.jpegFiles = &jpegFiles;
    run.result.items =
        drawPrintItems(p, run.doc, run.result.mapping, run.relief, run.aborted, run.between, run.failed);
    // A file has no copies: each copy asked for is a page of its own.
    for (int c = 1; c < run.pages && !run.result.items.aborted; ++c) {
        if (!run.printer.newPage())
            return false;
        drawPrintItems(p, run.doc, run.result.mapping, run.relief, run.aborted, run.between, run.failed);
    }
    if (run.hideForm)
        run.hideForm();
    run.result.mapping.out.jpegFiles = nullptr;
    // Ending the document is where a PDF engine finishes its file; a failure
    // there is a failed print, not a short file.
    if (!p.end())
        return false;
    if (jpegFiles.isEmpty() || run.result.items.aborted || jpegFiles.embedInto(run.printer.outputFileName()))
        return true;
    // The file did not take the photos as they are: the page is drawn again,
    // every photo as pixels.
    run.jpegFiles = false;
    run.hideForm = {};
    return drawPage(run);
}

} // namespace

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
        const std::optional<QString> chosen = ask.chooseSaveFile(QStringLiteral("PDFファイルに印刷"), env.pdfFolder,
                                                                 QStringLiteral("PDF (*.pdf)"));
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
    const bool started = drawPage({r, printer, s.doc, pane, setup, env.relief, env.aborted, env.letEventsRun,
                                   env.hideForm, pages, FailedPicture::StopPage, builtIn ? pdfPictureDpi() : 0});
    ask.setBusy(false);
    const auto notWritten = [&] {
        // A full disk or a folder that cannot be written: the file as it was
        // stays, and the user is told the print did not reach it.
        ask.confirmBox(QStringLiteral("「") + fileTarget + QStringLiteral("」に書き込めませんでした。"),
                       kCaptionOk, QString());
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
        const SubmitResult sent = env.printers.submitPdf(name, work->fileName(), QStringLiteral("ZEL_PRINT"), job,
                                                         env.jobOptions);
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

PrintResult printToPdfFile(const LayoutDocument& doc, QSize pane, const PrinterSetup& setup, const QString& path,
                           ReliefPrintHook* relief, Prompter& prompter)
{
    PrintResult r;
    ViewState paneView;
    paneView.PaneWidthPx = static_cast<int16_t>(pane.width());
    paneView.PaneHeightPx = static_cast<int16_t>(pane.height());
    if (relief && !relief->render(doc, paneView, prompter)) {
        r.outcome = PrintOutcome::Cancelled;
        return r;
    }
    std::unique_ptr<QTemporaryFile> work = printWorkFile();
    if (!work)
        return r;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(work->fileName());
    configurePrinter(printer, QueueSettings(), setup, doc.PaperWidthMm, doc.PaperHeightMm);
    r.pageSize = printer.pageLayout().pageSize();
    if (!drawPage({r, printer, doc, pane, setup, relief, {}, {}, {}, 1, FailedPicture::LeaveOut, pdfPictureDpi()})
        || !putInPlace(work->fileName(), path))
        return r;
    r.outputFile = path;
    r.outcome = PrintOutcome::Printed;
    return r;
}

} // namespace ramidoku
