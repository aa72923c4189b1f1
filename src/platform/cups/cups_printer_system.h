#pragma once
// The printers of a Linux machine: the CUPS queues (through libcups, every call
// on a connection with a deadline) and the built-in "PDF" printer.
//
// A queue's settings for new jobs are its user defaults (the lpoptions of the
// person printing, or of the whole machine for root), laid over what the queue
// itself offers; writing them changes those defaults, as a driver's stored
// settings would change.
#include "platform/cups/queue_option_values.h"
#include "platform/printer_system.h"

#include <QPageSize>

namespace ramidoku {

class CupsPrinterSystem : public PrinterSystem {
public:
    QList<PrinterQueue> queues() override;
    QString defaultQueue() override;
    std::optional<QueueSettings> readSettings(const QString& name) override;
    bool writeSettings(const QString& name, const QueueSettings& settings, bool withPaper) override;
    PurgeResult purgeMyJobs() override;
    SubmitResult submitRaw(const QString& name, const QString& file, const QString& title) override;
    SubmitResult submitPdf(const QString& name, const QString& pdf, const QString& title, const QueueSettings& settings,
                           const JobOptions& extra = {}) override;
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

} // namespace ramidoku
