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
#include <utility>

namespace ramidoku {

// The printer that is always there: it writes the print into a PDF file the
// user picks, so that a machine without any queue can still print.
inline QString builtInPdfPrinterName() { return QStringLiteral("PDF"); }

struct PrinterQueue {
    QString name; // the device name documents store
    QString description; // the queue's description for people (may be empty)
    bool builtIn = false; // the "PDF" printer
    bool operator==(const PrinterQueue&) const = default;
};

// What a queue holds for new jobs, in the terms the print settings use.
struct QueueSettings {
    int16_t orientation = 1; // 1 portrait, 2 landscape
    int16_t colorMode = 2; // 1 monochrome, 2 colour
    int16_t printQuality = 0; // -1 draft, -2 low, -3 medium, -4 high, > 0 dots per inch, 0 none
    int16_t copies = 1;
    int32_t paperCode = 0; // paper code (the Windows numbering); 0 = the queue names no paper
    int32_t paperWidth = 0; // 0.1 mm; 0 = no fixed paper
    int32_t paperHeight = 0; // 0.1 mm
    bool operator==(const QueueSettings&) const = default;
};

// Whether a queue can take a print now, and when not, why. A print checks this
// before it draws, so that a queue that went away or stopped is told at once.
struct QueueState {
    enum Kind {
        Ready,
        Missing, // no queue of that name (deleted or renamed)
        Stopped, // the queue is stopped (disabled): a job would wait there
        NotAccepting, // the queue refuses new jobs
        NoServer, // the print service cannot be reached
        SpoolFull, // the print service has no room for the job
        NotAllowed, // this user may not print there
        Refused, // the job was refused for another reason
    };
    Kind kind = Ready;
    QString reason; // what the print service said, for people; may be empty
    bool ready() const { return kind == Ready; }
};

// What a queue's driver makes of a print: a cutting machine's print-data file
// holds this output.
struct QueueDriver {
    enum Kind {
        None, // a raw or driverless queue: the file holds the PDF
        Filters, // the queue's driver filters run; the file holds their output
        FiltersMissing, // the driver names filters this machine cannot run: the PDF
    };
    Kind kind = None;
    QString model; // the driver's name for people (may be empty)
};

// One of a queue's options (the driver's or the print service's) and its choices.
struct OptionChoice {
    QString value; // what the job is told ("A4", "600dpi", "monochrome")
    QString caption; // for people
    bool operator==(const OptionChoice&) const = default;
};
struct QueueOption {
    QString name; // "PageSize", "Resolution", "print-color-mode" …
    QString caption;
    QString group; // the heading it is shown under
    QList<OptionChoice> choices;
    QString current; // the choice new jobs get: this user's, else the queue's default
    bool operator==(const QueueOption&) const = default;
};
// Options of one job or of a queue's defaults, NAME=VALUE in the order given.
using JobOptions = QList<std::pair<QString, QString>>;

// What handing a job to a queue came to.
struct SubmitResult {
    int job = 0; // the job number; 0 when it was not taken
    QueueState problem; // why not
    bool taken() const { return job > 0; }
};

// What a purge did: the jobs cancelled, and each queue that refused, with why.
struct PurgeResult {
    int cancelled = 0;
    QStringList refused; // "QUEUE: reason"
};

// The message a purge is told with: how many jobs went, and where it was refused.
inline QString purgeMessage(const PurgeResult& r)
{
    QString text = QStringLiteral("印刷待ちを %1 件取り消しました。").arg(r.cancelled);
    if (!r.refused.isEmpty())
        text += QStringLiteral("\n取り消せなかったプリンター: ") + r.refused.join(QStringLiteral("、"));
    return text;
}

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
    // Cancels this user's queued jobs on every queue; other people's jobs stay,
    // and a queue someone stopped (toner, a jam, maintenance) stays stopped.
    virtual PurgeResult purgeMyJobs() = 0;
    // Queues the PDF file `pdf` as the job `title` on queue `name` with the
    // options this user keeps for the queue, the colour, copies and quality of
    // `settings` (the pages already have their paper) and `extra` over them.
    virtual SubmitResult submitPdf(const QString& name, const QString& pdf, const QString& title,
                                   const QueueSettings& settings, const JobOptions& extra = {})
        = 0;
    // Queues the file `file` as the job `title` on queue `name` as it is, past
    // every filter: the bytes a cutter or a label printer reads itself.
    virtual SubmitResult submitRaw(const QString& name, const QString& file, const QString& title) = 0;
    // Whether queue `name` can take a print now.
    virtual QueueState queueState(const QString& name)
    {
        return exists(name) ? QueueState{} : QueueState{QueueState::Missing, QString()};
    }
    // What the queue's driver makes of a print.
    virtual QueueDriver driverOf(const QString& name)
    {
        Q_UNUSED(name);
        return {};
    }
    // Runs the PDF file `pdf` through the driver of queue `name` with the job's
    // options (as `submitPdf` gives them) and writes what the driver makes into
    // `out`. Empty when it did; otherwise why not (and `out` is as it was).
    virtual QString runDriver(const QString& name, const QString& pdf, const QString& out,
                              const QueueSettings& settings, const JobOptions& extra = {})
    {
        Q_UNUSED(name);
        Q_UNUSED(pdf);
        Q_UNUSED(out);
        Q_UNUSED(settings);
        Q_UNUSED(extra);
        return QStringLiteral("no driver");
    }
    // The queue's options with their choices and what new jobs get.
    virtual QList<QueueOption> options(const QString& name)
    {
        Q_UNUSED(name);
        return {};
    }
    // Keeps `values` as this user's choices for new jobs on the queue (over the
    // ones kept before). False when they could not be kept.
    virtual bool storeOptions(const QString& name, const JobOptions& values)
    {
        Q_UNUSED(name);
        Q_UNUSED(values);
        return false;
    }
    // The queue's properties form, modal. False when there is none to show or
    // it was left without keeping anything.
    virtual bool openProperties(const QString& name)
    {
        Q_UNUSED(name);
        return false;
    }

    // The queue a print goes to when nobody named one: the user's default
    // destination (lpoptions -d, $PRINTER, the server's default), else the
    // first queue; the "PDF" printer when there is no queue at all.
    virtual QString defaultQueue()
    {
        const QList<PrinterQueue> all = queues();
        return all.isEmpty() ? builtInPdfPrinterName() : all.first().name;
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
