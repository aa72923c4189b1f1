#include "print/pdf_pages.h"

#include "pdf/pdf_compact.h"
#include "print/pdf_text.h"
#include "print/print_run.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QTemporaryFile>

namespace ramidoku {

PdfPages::PdfPages(QString path) : path_(std::move(path)) {}

PdfPages::~PdfPages()
{
    // The painter has to end while the writer it draws on still exists.
    if (painter_ && painter_->isActive())
        painter_->end();
}

bool PdfPages::addPage(const LayoutDocument& doc, QSize pane, const PrinterSetup& setup, ReliefPrintHook* relief,
                       Prompter& prompter, const PrinterOffset& offset)
{
    if (failed_)
        return false;
    ViewState paneView;
    paneView.PaneWidthPx = static_cast<int16_t>(pane.width());
    paneView.PaneHeightPx = static_cast<int16_t>(pane.height());
    if (relief && !relief->render(doc, paneView, prompter))
        return false;
    const QPageSize size = printPageSize(QueueSettings(), doc.PaperWidthMm, doc.PaperHeightMm, setup.zoom);
    const QPageLayout layout(size,
                             doc.PaperWidthMm > doc.PaperHeightMm ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0));
    if (!writer_) {
        // The engine writes into a work file; the finished file is made from it
        // smaller (repeated characters once) and put in place.
        file_ = std::make_unique<AtomicFile>(path_);
        work_ = printWorkFile();
        if (!work_ || !file_->open(QIODevice::WriteOnly)) {
            failed_ = true;
            return false;
        }
        writer_ = std::make_unique<QPdfWriter>(work_.get());
        writer_->setResolution(1200);
        writer_->setCreator(QStringLiteral("ラミドク"));
        writer_->setTitle(QStringLiteral("ZEL_PRINT"));
        writer_->setPageLayout(layout);
        text_ = std::make_unique<PdfTextRecording>(writer_.get(), true);
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(writer_.get()))
            return fail();
    } else {
        writer_->setPageLayout(layout);
        if (!writer_->newPage())
            return fail();
    }
    QPainter& p = *painter_;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    DeviceMapping m = deviceMappingFor(doc.PaperWidthMm, doc.PaperHeightMm, pane, setup, writer_->logicalDpiX(),
                                       writer_->logicalDpiY());
    m.out.pictureDpi = pdfPictureDpi();
    m.offset = offset.transform(writer_->logicalDpiX(), writer_->logicalDpiY());
    drawPrintItems(p, doc, m, relief);
    p.restore();
    ++pages_;
    return true;
}

bool PdfPages::fail()
{
    failed_ = true;
    // A local file that takes no more bytes: its disk is full (or the file
    // reached the size the system allows); Qt's own reason is mostly "Unknown".
    if (work_ && work_->error() != QFileDevice::NoError)
        workError_ = QStringLiteral("no room in the temporary folder %1 (%2)")
                         .arg(QFileInfo(work_->fileName()).absolutePath(), work_->errorString());
    return false;
}

bool PdfPages::finish()
{
    if (failed_ || !painter_)
        return false;
    const bool ended = painter_->end();
    writer_.reset();
    // The engine does not look at what its writes return: a work file that
    // filled the disk half-way would be finished as a whole file.
    if (!work_->flush() || work_->error() != QFileDevice::NoError)
        return fail();
    return ended && writeTextMaps(work_->fileName(), text_->map()) && writeCompactPdf(work_->fileName(), *file_)
           && file_->commit();
}

} // namespace ramidoku
