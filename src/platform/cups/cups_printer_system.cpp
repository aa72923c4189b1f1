#include "platform/cups/cups_printer_system.h"

#include "charcode/numeric.h"
#include "platform/cups/cups_connection.h"
#include "platform/cups/cups_ppd.h"
#include "platform/cups/user_queue_options.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <QFileInfo>
#include <QSaveFile>
#include <QRegularExpression>
#include <QSizeF>
#include <cmath>
#include <cups/cups.h>

namespace ramidoku {
namespace {

// A destination with its options (this user's defaults among them), freed
// when it goes.
struct NamedDest {
    NamedDest(const CupsConnection& cups, const QString& name)
        : dest(cups ? cupsGetNamedDest(cups.http(), name.toUtf8().constData(), nullptr) : nullptr)
    {}
    ~NamedDest()
    {
        if (dest)
            cupsFreeDests(1, dest);
    }
    NamedDest(const NamedDest&) = delete;
    NamedDest& operator=(const NamedDest&) = delete;
    cups_dest_t* dest;
};

bool sendPrinterRequest(const CupsConnection& cups, ipp_op_t op, const QString& name)
{
    if (!cups)
        return false;
    ippDelete(cups.printerRequest(op, name, "/admin/"));
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

// The options a destination holds for new jobs, as NAME=VALUE pairs.
JobOptions destOptions(const cups_dest_t* dest)
{
    JobOptions list;
    if (!dest)
        return list;
    for (int i = 0; i < dest->num_options; ++i)
        list.append({QString::fromUtf8(dest->options[i].name), QString::fromUtf8(dest->options[i].value)});
    return list;
}

// The options a job is sent with: the queue's options of this user, then what
// the print settings ask for, then `extra` (the command line's), each later
// one winning over an earlier one of the same name.
// The colour, copies and quality of `settings` as options.
void appendSettingOptions(JobOptions& list, const QueueSettings& settings)
{
    list.append({QStringLiteral("print-color-mode"),
                 settings.colorMode == 1 ? QStringLiteral("monochrome") : QStringLiteral("color")});
    list.append({QStringLiteral("copies"), QString::number(std::max<int>(1, settings.copies))});
    if (settings.printQuality > 0)
        list.append(
            {QStringLiteral("printer-resolution"), QString::number(settings.printQuality) + QStringLiteral("dpi")});
    else if (settings.printQuality == -1 || settings.printQuality == -2)
        list.append({QStringLiteral("print-quality"), QStringLiteral("3")});
    else if (settings.printQuality == -3)
        list.append({QStringLiteral("print-quality"), QStringLiteral("4")});
    else if (settings.printQuality == -4)
        list.append({QStringLiteral("print-quality"), QStringLiteral("5")});
}

JobOptions jobOptions(const cups_dest_t* dest, const QueueSettings& settings, const JobOptions& extra)
{
    JobOptions list = destOptions(dest);
    appendSettingOptions(list, settings);
    const QPageSize page = pageSizeOfPaper(settings.paperCode, settings.paperWidth, settings.paperHeight);
    if (page.isValid())
        list.append({QStringLiteral("media"), mediaForPageSize(page)});
    list.append(extra);
    return list;
}

// The same, without a driver option of this user's that says otherwise than
// the print settings (they are what the print form shows).
JobOptions jobOptionsFor(const cups_dest_t* dest, const QueueSettings& settings, const JobOptions& extra)
{
    JobOptions list = jobOptions(dest, settings, {});
    const QStringList contradicting = contradictingOptions(list, settings);
    list.removeIf([&](const auto& o) { return contradicting.contains(o.first); });
    list.append(extra);
    return list;
}

cups_option_t* cupsOptions(const JobOptions& list, int& count)
{
    cups_option_t* options = nullptr;
    count = 0;
    for (const auto& [name, value] : list)
        count = cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(), count, &options);
    return options;
}

} // namespace

QList<PrinterQueue> CupsPrinterSystem::queues()
{
    QList<PrinterQueue> list;
    const CupsConnection cups;
    cups_dest_t* dests = nullptr;
    const int count = cups ? cupsGetDests2(cups.http(), &dests) : 0;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& d = dests[i];
        const QString name = QString::fromUtf8(d.name);
        // The built-in printer owns its name; a queue of the same name is not
        // offered. Instances are the same queue with other defaults.
        if (d.instance || name == builtInPdfPrinterName())
            continue;
        list.append({name, QString::fromUtf8(cupsGetOption("printer-info", d.num_options, d.options)), false});
    }
    cupsFreeDests(count, dests);
    list.append({builtInPdfPrinterName(), QStringLiteral("PDFファイルに出力"), true});
    return list;
}

QString CupsPrinterSystem::defaultQueue()
{
    QString name;
    {
        // Without a name libcups gives this user's default: $LPDEST, $PRINTER,
        // lpoptions -d, then the server's. An instance prints on its queue.
        const CupsConnection cups;
        if (cups_dest_t* dest = cups ? cupsGetNamedDest(cups.http(), nullptr, nullptr) : nullptr) {
            name = QString::fromUtf8(dest->name);
            cupsFreeDests(1, dest);
        }
    }
    if (!name.isEmpty() && name != builtInPdfPrinterName() && exists(name))
        return name;
    return PrinterSystem::defaultQueue();
}

std::optional<QueueSettings> CupsPrinterSystem::readSettings(const QString& name)
{
    if (name == builtInPdfPrinterName())
        return pdfSettings_;
    const CupsConnection cups;
    NamedDest named(cups, name);
    const cups_dest_t* dest = named.dest;
    if (!dest)
        return std::nullopt;
    const QueuePpd ppd(cups, name);
    return settingsFromOptions(destOptions(dest), ppd.defaultChoice("PageSize"), ppd.defaultChoice("ColorModel"),
                               ppd.exists() ? ppd.colourDevice() : true);
}

bool CupsPrinterSystem::writeSettings(const QString& name, const QueueSettings& settings, bool withPaper)
{
    if (name == builtInPdfPrinterName()) {
        QueueSettings kept = settings;
        if (!withPaper) {
            kept.paperCode = pdfSettings_.paperCode;
            kept.paperWidth = pdfSettings_.paperWidth;
            kept.paperHeight = pdfSettings_.paperHeight;
        }
        pdfSettings_ = kept;
        return true;
    }
    JobOptions changes;
    changes.append({QStringLiteral("orientation-requested"),
                    settings.orientation == 2 ? QStringLiteral("4") : QStringLiteral("3")});
    appendSettingOptions(changes, settings);
    QStringList dropped{QStringLiteral("landscape"), QStringLiteral("print-quality"),
                        QStringLiteral("printer-resolution")};
    if (withPaper) {
        const QPageSize page = pageSizeOfPaper(settings.paperCode, settings.paperWidth, settings.paperHeight);
        if (page.isValid())
            changes.append({QStringLiteral("media"), mediaForPageSize(page)});
    }
    return changeDestOptions(name, changes, dropped, &settings);
}

bool CupsPrinterSystem::changeDestOptions(const QString& name, const JobOptions& changes, const QStringList& dropped,
                                          const QueueSettings* settings)
{
    {
        const CupsConnection cups;
        NamedDest named(cups, name);
        if (!named.dest)
            return false;
    }
    // Only this queue's line of the user's own choices changes: rewriting the
    // whole file from libcups' list would pin the server's default printer as
    // the user's and copy every queue's defaults into it, for every program.
    const QString path = userQueueOptionsPath();
    QByteArray before;
    if (QFile f(path); f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            return false;
        before = f.readAll();
    }
    // A driver's own option that says otherwise than the settings now kept
    // (ColorModel=Gray beside colour) would win over them in the job: it goes.
    const auto contradicting = [settings](const JobOptions& after) {
        return settings ? contradictingOptions(after, *settings) : QStringList();
    };
    const QByteArray after = withQueueOptions(before, name, changes, dropped, contradicting);
    if (after == before)
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(after) == after.size() && out.commit();
}

namespace {

// `file` sent to queue `name` as one job, with the options `optionsFor` gives
// for the queue: its job number, or why the queue did not take it.
SubmitResult sendJob(const QString& name, const QString& file, const QString& title,
                     const std::function<JobOptions(cups_dest_t*)>& optionsFor)
{
    SubmitResult r;
    if (name == builtInPdfPrinterName()) {
        r.problem = {QueueState::Refused, QStringLiteral("the PDF printer takes no jobs")};
        return r;
    }
    const CupsConnection cups;
    if (!cups) {
        r.problem = {QueueState::NoServer, cups.error()};
        return r;
    }
    NamedDest named(cups, name);
    if (!named.dest) {
        r.problem = cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE
                        ? QueueState{QueueState::NoServer, QString::fromUtf8(cupsLastErrorString())}
                        : QueueState{QueueState::Missing, QString()};
        return r;
    }
    int count = 0;
    cups_option_t* options = cupsOptions(optionsFor(named.dest), count);
    r.job = cupsPrintFile2(cups.http(), name.toUtf8().constData(), QFile::encodeName(file).constData(),
                           title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (r.job <= 0) {
        r.job = 0;
        r.problem = problemFromLastError();
    }
    return r;
}

} // namespace

SubmitResult CupsPrinterSystem::submitPdf(const QString& name, const QString& pdf, const QString& title,
                                          const QueueSettings& settings, const JobOptions& extra)
{
    return sendJob(name, pdf, title, [&](cups_dest_t* dest) { return jobOptionsFor(dest, settings, extra); });
}

SubmitResult CupsPrinterSystem::submitRaw(const QString& name, const QString& file, const QString& title)
{
    // The bytes go to the device as they are, past any driver.
    return sendJob(name, file, title, [](cups_dest_t*) {
        return JobOptions{{QStringLiteral("raw"), QStringLiteral("true")}};
    });
}

QueueState CupsPrinterSystem::queueState(const QString& name)
{
    if (name == builtInPdfPrinterName())
        return {};
    const CupsConnection cups;
    QueueState s = queueStateOf(cups, name);
    // A printer the service found on the network gets its queue when the
    // first job comes: not there yet is not missing.
    if (s.kind == QueueState::Missing) {
        NamedDest named(cups, name);
        if (named.dest)
            s = {};
    }
    return s;
}

QueueDriver CupsPrinterSystem::driverOf(const QString& name)
{
    if (name == builtInPdfPrinterName())
        return {};
    const CupsConnection cups;
    return QueuePpd(cups, name).driver();
}

QString CupsPrinterSystem::runDriver(const QString& name, const QString& pdf, const QString& out,
                                     const QueueSettings& settings, const JobOptions& extra)
{
    const CupsConnection cups;
    if (!cups)
        return cups.error();
    NamedDest named(cups, name);
    const QueuePpd ppd(cups, name);
    if (!named.dest || !ppd.exists())
        return QStringLiteral("the queue has no driver");
    JobOptions options;
    // The copies go to the driver as its own count, not as an option.
    for (const auto& o : jobOptionsFor(named.dest, settings, extra))
        if (o.first != QStringLiteral("copies"))
            options.append(o);
    return runPpdFilters(ppd.path(), pdf, out, options, std::max<int>(1, settings.copies));
}

QList<QueueOption> CupsPrinterSystem::options(const QString& name)
{
    if (name == builtInPdfPrinterName())
        return {};
    const CupsConnection cups;
    NamedDest named(cups, name);
    if (!named.dest)
        return {};
    const JobOptions stored = destOptions(named.dest);
    const QueuePpd ppd(cups, name);
    if (ppd.exists())
        return ppd.options(stored);
    return ippQueueOptions(cups, name, stored);
}

bool CupsPrinterSystem::storeOptions(const QString& name, const JobOptions& values)
{
    if (name == builtInPdfPrinterName())
        return false;
    QStringList dropped;
    // A paper chosen from the driver's list replaces a paper kept by its IPP
    // name, and the other way round; so do the colour and the resolution.
    for (const auto& [option, value] : values) {
        if (option == QStringLiteral("PageSize"))
            dropped << QStringLiteral("media") << QStringLiteral("PageRegion");
        else if (option == QStringLiteral("media"))
            dropped << QStringLiteral("PageSize") << QStringLiteral("PageRegion");
        else if (option == QStringLiteral("ColorModel"))
            dropped << QStringLiteral("print-color-mode");
        else if (option == QStringLiteral("Resolution"))
            dropped << QStringLiteral("printer-resolution") << QStringLiteral("print-quality");
    }
    return changeDestOptions(name, values, dropped, nullptr);
}

PurgeResult CupsPrinterSystem::purgeMyJobs()
{
    PurgeResult result;
    const QList<PrinterQueue> all = queues();
    const CupsConnection cups;
    if (!cups) {
        if (all.size() > 1)
            result.refused.append(QStringLiteral("CUPS: ") + cups.error());
        return result;
    }
    for (const PrinterQueue& q : all) {
        if (q.builtIn)
            continue;
        const QByteArray name = q.name.toUtf8();
        // On a shared server other people's jobs are theirs: only this user's go.
        cups_job_t* jobs = nullptr;
        const int mine = std::max(0, cupsGetJobs2(cups.http(), &jobs, name.constData(), 1, CUPS_WHICHJOBS_ACTIVE));
        cupsFreeJobs(mine, jobs);
        if (mine > 0) {
            if (sendPrinterRequest(cups, IPP_OP_CANCEL_MY_JOBS, q.name))
                result.cancelled += mine;
            else
                result.refused.append(q.name + QStringLiteral(": ") + QString::fromUtf8(cupsLastErrorString()));
        }
    }
    return result;
}

} // namespace ramidoku
