#pragma once
// The printers of a Linux machine: the CUPS queues (through libcups, every call
// on a connection with a deadline) and the built-in "PDF" printer.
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
    SubmitResult submitPdf(const QString& name, const QString& pdf, const QString& title,
                           const QueueSettings& settings, const JobOptions& extra = {}) override;
    QueueState queueState(const QString& name) override;
    QueueDriver driverOf(const QString& name) override;
    QString runDriver(const QString& name, const QString& pdf, const QString& out, const QueueSettings& settings,
                      const JobOptions& extra = {}) override;
    QList<QueueOption> options(const QString& name) override;
    bool storeOptions(const QString& name, const JobOptions& values) override;

private:
    // Changes this user's options of queue `name`: `dropped` go, `changes` come;
    // with `settings`, a driver option that says otherwise goes too.
    bool changeDestOptions(const QString& name, const JobOptions& changes, const QStringList& dropped,
                           const QueueSettings* settings);

    // The "PDF" printer keeps its settings for the length of the run.
    QueueSettings pdfSettings_;
};

// The paper named by a CUPS "media" value: a PWG self-describing name
// ("iso_a4_210x297mm", "na_letter_8.5x11in"), a PPD page name ("A4", "Letter")
// or a custom size ("Custom.100x150mm"). An invalid page size when unknown.
QPageSize pageSizeFromMedia(const QString& media);
// The "media" value that asks for `size`.
QString mediaForPageSize(const QPageSize& size);

// The settings a queue's options give new jobs (the last of a name counting);
// what they leave open comes from the driver's defaults.
QueueSettings settingsFromOptions(const JobOptions& options, const QString& defaultPageSize = QString(),
                                  const QString& defaultColourModel = QString(), bool colourDevice = true);
// The driver options among `options` that say otherwise than `settings`
// (ColorModel=Gray for a colour print, another PageSize or Resolution).
QStringList contradictingOptions(const JobOptions& options, const QueueSettings& settings);

// Paper code and size (0.1 mm) of a page size, and back. A size without a code
// of its own gets 256, the code of a user-defined size.
void paperOfPageSize(const QPageSize& size, int32_t& code, int32_t& width, int32_t& height);
QPageSize pageSizeOfPaper(int32_t code, int32_t width, int32_t height);

} // namespace ramidoku
