#pragma once
// The printers of a Linux machine: the CUPS queues (through Qt PrintSupport and,
// where Qt has no call, libcups) and the built-in "PDF" printer.
//
// A queue's settings for new jobs are its user defaults (the lpoptions of the
// person printing, or of the whole machine for root), laid over what the queue
// itself offers; writing them changes those defaults, as a driver's stored
// settings would change.
#include "platform/printer_system.h"

#include <QPageSize>

namespace ramidoku {

class CupsPrinterSystem : public PrinterSystem {
public:
    QList<PrinterQueue> queues() override;
    std::optional<QueueSettings> readSettings(const QString& name) override;
    bool writeSettings(const QString& name, const QueueSettings& settings, bool withPaper) override;
    PurgeResult purgeMyJobs() override;
    std::optional<int> submitPdf(const QString& name, const QString& pdf, const QString& title,
                                 const QueueSettings& settings) override;

private:
    // The "PDF" printer keeps its settings for the length of the run.
    QueueSettings pdfSettings_;
};

// The paper named by a CUPS "media" value: a PWG self-describing name
// ("iso_a4_210x297mm", "na_letter_8.5x11in"), a PPD page name ("A4", "Letter")
// or a custom size ("Custom.100x150mm"). An invalid page size when unknown.
QPageSize pageSizeFromMedia(const QString& media);
// The "media" value that asks for `size`.
QString mediaForPageSize(const QPageSize& size);

// Paper code and size (0.1 mm) of a page size, and back. A size without a code
// of its own gets 256, the code of a user-defined size.
void paperOfPageSize(const QPageSize& size, int32_t& code, int32_t& width, int32_t& height);
QPageSize pageSizeOfPaper(int32_t code, int32_t width, int32_t height);

} // namespace ramidoku
