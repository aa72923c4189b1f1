#pragma once
// The printers of the system as the print form and the print job see them: the
// queues, the settings each holds for new jobs, purging them, and the queue's
// own properties dialog. The real implementation talks to CUPS; tests that
// cannot reach a print server use a fake.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace ramidoku {

// The printer that is always there: it writes the print into a PDF file the
// user picks, so that a machine without any queue can still print.
inline QString builtInPdfPrinterName() { return QStringLiteral("PDF"); }

struct PrinterQueue {
    QString name;          // the device name documents store
    QString description;   // the queue's description for people (may be empty)
    bool builtIn = false;  // the "PDF" printer
    bool operator==(const PrinterQueue&) const = default;
};

// What a queue holds for new jobs, in the terms the print settings use.
struct QueueSettings {
    int16_t orientation = 1;   // 1 portrait, 2 landscape
    int16_t colorMode = 2;     // 1 monochrome, 2 colour
    int16_t printQuality = 0;  // -1 draft, -2 low, -3 medium, -4 high, > 0 dots per inch, 0 none
    int16_t copies = 1;
    int32_t paperCode = 0;     // paper code (the Windows numbering); 0 = the queue names no paper
    int32_t paperWidth = 0;    // 0.1 mm; 0 = no fixed paper
    int32_t paperHeight = 0;   // 0.1 mm
    bool operator==(const QueueSettings&) const = default;
};

// What a purge did: the jobs cancelled, and each queue that refused, with why.
struct PurgeResult {
    int cancelled = 0;
    QStringList refused;   // "QUEUE: reason"
};

// The message a purge is told with: how many jobs went, and where it was refused.
QString purgeMessage(const PurgeResult& r);

class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;

    // Every queue, the built-in "PDF" printer last.
    virtual QList<PrinterQueue> queues() = 0;
    // The queue's settings for new jobs; nothing when it cannot be opened or read.
    virtual std::optional<QueueSettings> readSettings(const QString& name) = 0;
    // Makes `settings` the queue's settings for new jobs (the paper only when
    // `withPaper`). False when the queue refused them.
    virtual bool writeSettings(const QString& name, const QueueSettings& settings, bool withPaper) = 0;
    // Cancels this user's queued jobs on every queue (other people's stay) and
    // lets each queue go on.
    virtual PurgeResult purgeMyJobs() = 0;
    // Queues the PDF file `pdf` as the job `title` on queue `name` with the
    // colour, copies and quality of `settings` (the pages already have their
    // paper). The job number, or nothing when the queue refused it.
    virtual std::optional<int> submitPdf(const QString& name, const QString& pdf, const QString& title,
                                         const QueueSettings& settings) = 0;
    // The queue's own properties dialog, modal. False when there is none to show
    // or it was cancelled.
    virtual bool openProperties(const QString& name)
    {
        Q_UNUSED(name);
        return false;
    }

    std::optional<PrinterQueue> find(const QString& name)
    {
        for (const PrinterQueue& q : queues())
            if (q.name == name)
                return q;
        return std::nullopt;
    }
    bool exists(const QString& name) { return find(name).has_value(); }
};

} // namespace ramidoku
