#pragma once
// Printers for the tests that cannot reach a print server: queues with their
// settings in memory, and a record of every write, purge and job.
#include "platform/printer_system.h"

#include <QFile>
#include <QMap>
#include <functional>
#include <optional>

namespace ramidoku::testing {

class FakePrinterSystem : public PrinterSystem {
public:
    struct Job {
        QString queue;
        QString title;
        QByteArray pdf;
        QueueSettings settings;
        JobOptions options;
    };

    QList<PrinterQueue> list;
    QMap<QString, QueueSettings> settings;
    QStringList unreadable; // queues whose settings cannot be read
    bool refuseWrites = false;
    QList<std::pair<QueueSettings, bool>> writes;
    QList<Job> jobs;
    QList<Job> driverRuns; // prints made into device data by a driver
    int purges = 0;
    PurgeResult purgeResult; // what a purge says it did
    QStringList propertiesOpened;
    std::function<void(const QString&)> onProperties; // what the person does in the properties form
    QMap<QString, QueueState> states; // queues that cannot take a print now
    int stopAfter = -1; // the queues stop once this many jobs are in
    std::optional<QueueState> refuseJobs; // every job refused so
    QMap<QString, QueueDriver> drivers; // queues with a driver
    QString driverError; // what a driver run says when it fails
    QMap<QString, QList<QueueOption>> optionLists;
    QList<std::pair<QString, JobOptions>> stored;

    // Adding a name twice lists it twice, but the later settings replace the earlier ones.
    void add(const QString& name, const QueueSettings& s, const QString& description = QString())
    {
        list.append({name, description, false});
        settings.insert(name, s);
    }

    QList<PrinterQueue> queues() override
    {
        QList<PrinterQueue> all = list;
        all.append({builtInPdfPrinterName(), QStringLiteral("PDFファイルに出力"), true});
        return all;
    }
    std::optional<QueueSettings> readSettings(const QString& name) override
    {
        if (unreadable.contains(name))
            return std::nullopt;
        if (name == builtInPdfPrinterName())
            return settings.value(name);
        if (!settings.contains(name))
            return std::nullopt;
        return settings.value(name);
    }
    bool writeSettings(const QString& name, const QueueSettings& s, bool withPaper) override
    {
        writes.append({s, withPaper});
        if (refuseWrites || !exists(name))
            return false;
        QueueSettings kept = s;
        if (!withPaper) {
            const QueueSettings old = settings.value(name);
            kept.paperCode = old.paperCode;
            kept.paperWidth = old.paperWidth;
            kept.paperHeight = old.paperHeight;
        }
        settings.insert(name, kept);
        return true;
    }
    PurgeResult purgeMyJobs() override
    {
        ++purges;
        return purgeResult;
    }
    SubmitResult submitRaw(const QString& name, const QString& file, const QString& title) override
    {
        if (refuseJobs)
            return {0, *refuseJobs};
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {0, {QueueState::Refused, QStringLiteral("unreadable")}};
        jobs.append({name, title, f.readAll(), {}, {}});
        return {int(jobs.size()), {}};
    }
    SubmitResult submitPdf(const QString& name, const QString& pdf, const QString& title, const QueueSettings& s,
                           const JobOptions& extra) override
    {
        if (refuseJobs)
            return {0, *refuseJobs};
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly))
            return {0, {QueueState::Refused, QStringLiteral("unreadable")}};
        jobs.append({name, title, f.readAll(), s, extra});
        return {int(jobs.size()), {}};
    }
    QueueState queueState(const QString& name) override
    {
        if (states.contains(name))
            return states.value(name);
        if (stopAfter >= 0 && jobs.size() >= stopAfter && exists(name))
            return {QueueState::Stopped, QStringLiteral("Paused")};
        return PrinterSystem::queueState(name);
    }
    QueueDriver driverOf(const QString& name) override { return drivers.value(name); }
    // The driver's output: "DEVICE DATA" and the page it was given.
    QString runDriver(const QString& name, const QString& pdf, const QString& out, const QueueSettings& s,
                      const JobOptions& extra) override
    {
        if (!driverError.isEmpty())
            return driverError;
        QFile in(pdf), data(out);
        if (!in.open(QIODevice::ReadOnly) || !data.open(QIODevice::WriteOnly))
            return QStringLiteral("unreadable");
        data.write("DEVICE DATA " + name.toUtf8() + '\n' + in.readAll());
        driverRuns.append({name, QStringLiteral("driver"), QByteArray(), s, extra});
        return QString();
    }
    QList<QueueOption> options(const QString& name) override { return optionLists.value(name); }
    bool storeOptions(const QString& name, const JobOptions& values) override
    {
        if (refuseWrites || !optionLists.contains(name))
            return false;
        stored.append({name, values});
        for (QueueOption& o : optionLists[name])
            for (const auto& [option, value] : values)
                if (o.name == option)
                    o.current = value;
        return true;
    }
    bool openProperties(const QString& name) override
    {
        propertiesOpened.append(name);
        if (onProperties)
            onProperties(name);
        return true;
    }
};

// A4 portrait, colour, 600 dpi, one copy.
inline QueueSettings a4Queue()
{
    QueueSettings s;
    s.paperCode = 9;
    s.paperWidth = 2100;
    s.paperHeight = 2970;
    s.printQuality = 600;
    return s;
}

} // namespace ramidoku::testing
