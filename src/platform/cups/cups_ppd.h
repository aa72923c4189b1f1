#pragma once
// A queue's driver as CUPS describes it: the PPD fetched from the server, what
// its filters make of a print, its options in the words of the driver (Japanese
// where the driver has them), and running a print through those filters the way
// the server would (`cupsfilter`), for the print-data file of a cutting machine.
#include "platform/cups/cups_connection.h"
#include "platform/printer_system.h"

#include <QHash>
#include <QString>

typedef struct ppd_file_s ppd_file_t;

namespace ramidoku {

class QueuePpd {
public:
    // Fetches the PPD of queue `name`; a raw or IPP-only queue has none.
    QueuePpd(const CupsConnection& cups, const QString& name);
    // A PPD file read as the queue's would be; the file stays where it is.
    explicit QueuePpd(const QString& ppdFile);
    ~QueuePpd();
    QueuePpd(const QueuePpd&) = delete;
    QueuePpd& operator=(const QueuePpd&) = delete;

    bool exists() const { return ppd_ != nullptr; }
    // The PPD's work file, removed when this goes.
    const QString& path() const { return path_; }

    QueueDriver driver() const;
    // Every option a person chooses (PageRegion, which follows PageSize, left
    // out), each with `stored` (this user's choices for the queue) or the
    // driver's default as its current choice.
    QList<QueueOption> options(const JobOptions& stored) const;
    // The driver's default choice of `keyword` ("PageSize", "ColorModel"); empty when none.
    QString defaultChoice(const char* keyword) const;
    // Whether the driver says the device prints colour.
    bool colourDevice() const;

private:
    // The driver's Japanese words: "Translation KEYWORD" and "KEYWORD CHOICE" → text.
    QString japanese(const QString& key) const { return japanese_.value(key); }

    void open();
    QString path_;
    bool fetched_ = false; // the work file fetched from the server, removed when this goes
    ppd_file_t* ppd_ = nullptr;
    QHash<QString, QString> japanese_;
};

// The options of a queue without a PPD, from what the print service says it
// supports (media, colour, sides, quality, resolution).
QList<QueueOption> ippQueueOptions(const CupsConnection& cups, const QString& name, const JobOptions& stored);

// Japanese captions for the options and choices every driver shares; empty when
// there is none for `name`.
QString standardOptionCaption(const QString& name);
QString standardChoiceCaption(const QString& option, const QString& value);

// The program that runs a print through a PPD's filters; empty when this
// machine has none.
QString cupsFilterProgram();

// Runs `pdf` through the filters of the PPD at `ppdPath` to the device's own
// data, into `out`. Empty when it did; otherwise why not.
QString runPpdFilters(const QString& ppdPath, const QString& pdf, const QString& out, const JobOptions& options,
                      int copies, int timeoutMs = 120000);

} // namespace ramidoku
