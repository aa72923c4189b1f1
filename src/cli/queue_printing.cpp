/*
 * Holds the one set of printing hooks the commands share, and a printer system that knows the
 * built-in PDF printer alone and takes no jobs for a queue.
 */
#include "cli/queue_printing.h"

namespace ramidoku::cli {
namespace {

class PdfOnlyPrinters : public PrinterSystem {
public:
    QList<PrinterQueue> queues() override
    {
        return {{builtInPdfPrinterName(), QStringLiteral("PDFファイルに出力"), true}};
    }
    std::optional<QueueSettings> readSettings(const QString& name) override
    {
        // Any other name counts as an unknown queue; the PDF printer has plain default settings.
        if (name != builtInPdfPrinterName())
            return std::nullopt;
        return QueueSettings();
    }
    bool writeSettings(const QString&, const QueueSettings&, bool) override { return false; }
    PurgeResult purgeMyJobs() override { return {}; }
    SubmitResult submitRaw(const QString&, const QString&, const QString&) override
    {
        return {0, {QueueState::Missing, QString()}};
    }
    SubmitResult submitPdf(const QString&, const QString&, const QString&, const QueueSettings&,
                           const JobOptions&) override
    {
        return {};
    }
};

} // namespace

QueuePrinting& queuePrinting()
{
    // Made at the first call, so code that sets the hooks while a module loads finds them
    // constructed.
    static QueuePrinting hooks;
    return hooks;
}

std::unique_ptr<PrinterSystem> pdfOnlyPrinters() { return std::make_unique<PdfOnlyPrinters>(); }

} // namespace ramidoku::cli
