/*
 * Keeps print queues in memory so that print code can run without a server and a test can look at
 * what it did. Tests fill it through add and set the public fields to choose failures or the
 * result of a purge. Reads and writes share one settings map, so a successful write shows in the
 * next read, while writes, jobs and opened properties are logged in call order. Nothing is locked,
 * and the logs grow until the object goes.
 */
#pragma once
// Printers for the tests that cannot reach a print server: queues with their
// settings in memory, and a record of every write, purge and job.
#include "platform/printer_system.h"

#include <QFile>
#include <QMap>

namespace ramidoku::testing {

class FakePrinterSystem : public PrinterSystem {
public:
    struct Job {
        QString queue;
        QString title;
        QByteArray pdf;
        QueueSettings settings;
    };

    QList<PrinterQueue> list;
    QMap<QString, QueueSettings> settings;
    QStringList unreadable;        // queues whose settings cannot be read
    bool refuseWrites = false;
    // Each attempt with its withPaper flag, refused ones included, since writeSettings logs before
    // it checks.
    QList<std::pair<QueueSettings, bool>> writes;
    QList<Job> jobs;
    int purges = 0;
    PurgeResult purgeResult;   // what a purge says it did
    QStringList propertiesOpened;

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
        // The built-in printer is always readable unless listed in unreadable; with nothing stored
        // it gives default settings.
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
        // Mirrors a write without paper: the three paper fields stay as stored, the rest is
        // replaced.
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
    std::optional<int> submitPdf(const QString& name, const QString& pdf, const QString& title,
                                 const QueueSettings& s) override
    {
        // The bytes are read now, so a test can still examine them after the caller has deleted
        // its file.
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        jobs.append({name, title, f.readAll(), s});
        // Job numbers start at 1, the size of the list after the append.
        return int(jobs.size());
    }
    bool openProperties(const QString& name) override
    {
        propertiesOpened.append(name);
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
