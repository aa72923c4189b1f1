#include "print/print_job.h"
#include "print/print_run.h"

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
#include "platform/cups/queue_option_values.h"
#include "print/pdf_text.h"
#include "print/print_texts.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <memory>
#include <sys/file.h>

namespace ramidoku {
namespace {

// 56.7 twips to the millimetre, 1440 twips to the inch.
int devicePixels(int32_t mm, double dpi) { return toInt32(mm * 56.7 / (1440.0 / dpi)); }

bool hasFixedPaper(const QueueSettings& device) { return device.paperWidth > 0 && device.paperHeight > 0; }

} // namespace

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
    o.transform = m.mirror * m.offset;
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

bool drawPage(PrintRun run)
{
    QPainter p;
    if (!p.begin(&run.device))
        return false;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    run.result.mapping = deviceMappingFor(run.doc.PaperWidthMm, run.doc.PaperHeightMm, run.pane, run.setup,
                                          run.device.logicalDpiX(), run.device.logicalDpiY());
    run.result.mapping.out.pictureDpi = run.pictureDpi;
    run.result.mapping.offset = run.offset.transform(run.device.logicalDpiX(), run.device.logicalDpiY());
    // A colour PDF takes JPEG photos drawn at every pixel as they are; a grey
    // one has every picture turned grey by the engine.
    JpegPassThrough jpegFiles;
    if (run.jpegFiles && !run.grey)
        run.result.mapping.out.jpegFiles = &jpegFiles;
    run.result.items = drawPrintItems(p, run.doc, run.result.mapping, run.relief, run.aborted, run.between, run.failed);
    // A file has no copies: each copy asked for is a page of its own.
    for (int c = 1; c < run.pages && !run.result.items.aborted; ++c) {
        if (!run.device.newPage())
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
    if (jpegFiles.isEmpty() || run.result.items.aborted || jpegFiles.embedInto(run.outputFile))
        return true;
    // The file did not take the photos as they are: the page is drawn again,
    // every photo as pixels.
    run.jpegFiles = false;
    run.hideForm = {};
    return drawPage(run);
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
    // The page a printer without paper of its own gets, written by the PDF
    // engine itself: a file needs none of the printing libraries.
    QPdfWriter writer(work->fileName());
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("ラミドク"));
    writer.setTitle(QStringLiteral("ZEL_PRINT"));
    const QueueSettings device;
    const bool landscape = printsLandscape(device.orientation, QSize(), doc.PaperWidthMm, doc.PaperHeightMm);
    writer.setPageLayout(QPageLayout(printPageSize(device, doc.PaperWidthMm, doc.PaperHeightMm, setup.zoom),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    r.pageSize = writer.pageLayout().pageSize();
    const PdfTextRecording text(&writer, true);
    if (!drawPage({r,
                   writer,
                   work->fileName(),
                   device.colorMode == 1,
                   doc,
                   pane,
                   setup,
                   relief,
                   {},
                   {},
                   {},
                   1,
                   FailedPicture::LeaveOut,
                   pdfPictureDpi()})
        || !writeTextMaps(work->fileName(), text.map()) || !putInPlace(work->fileName(), path))
        return r;
    r.outputFile = path;
    r.outcome = PrintOutcome::Printed;
    return r;
}

} // namespace ramidoku
