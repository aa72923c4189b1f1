/*
 * Finds an external paint program, runs it on a picture file and notices later saves of that file.
 * editAndWait takes its program from findProgram and handles window events until the process ends;
 * displayName and notStartedHint read the same environment variable and program table.
 * PaintCopyWatch works apart from them: folder and file signals restart one timer, whose timeout
 * compares a stamp of time and size before the callback runs.
 */
#include "platform/paint_program.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QProcess>
#include <QStandardPaths>

namespace ramidoku {

namespace {

const char* const kPaintPrograms[] = {"pinta", "kolourpaint", "gimp", "mtpaint"};

} // namespace

QString SystemPaintProgram::findProgram()
{
    // A chosen program that cannot be run gives an empty result; the table is not tried in its
    // place. A value with a slash is tested as a path, a bare name is looked up on the PATH.
    const QString chosen = qEnvironmentVariable("RAMIDOKU_PAINT");
    if (!chosen.isEmpty()) {
        if (chosen.contains(u'/'))
            return QFileInfo(chosen).isExecutable() ? chosen : QString();
        return QStandardPaths::findExecutable(chosen);
    }
    for (const char* name : kPaintPrograms) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString SystemPaintProgram::displayName()
{
    // With the variable set, the name comes from its text alone, without a lookup: /usr/bin/gimp
    // gives "GIMP", and a file name outside the table is returned unchanged.
    const QString chosen = qEnvironmentVariable("RAMIDOKU_PAINT");
    const QString program = chosen.isEmpty() ? findProgram() : chosen;
    if (program.isEmpty())
        return {};
    const QString file = QFileInfo(program).fileName();
    static const QHash<QString, QString> names{{QStringLiteral("pinta"), QStringLiteral("Pinta")},
                                               {QStringLiteral("kolourpaint"), QStringLiteral("KolourPaint")},
                                               {QStringLiteral("gimp"), QStringLiteral("GIMP")},
                                               {QStringLiteral("mtpaint"), QStringLiteral("mtPaint")}};
    return names.value(file, file);
}

QString SystemPaintProgram::notStartedHint() const
{
    const QString chosen = qEnvironmentVariable("RAMIDOKU_PAINT");
    if (!chosen.isEmpty())
        return QStringLiteral("環境変数 RAMIDOKU_PAINT のプログラム「") + chosen
               + QStringLiteral("」が見つからないか、起動できません。");
    QStringList names;
    for (const char* name : kPaintPrograms)
        names.append(QString::fromLatin1(name));
    return names.join(QStringLiteral("、")) + QStringLiteral(" のどれも見つかりません。")
           + QStringLiteral("別のプログラムは環境変数 RAMIDOKU_PAINT で指定できます。");
}

bool SystemPaintProgram::editAndWait(const QString& file)
{
    const QString program = findProgram();
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments({file});
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(10000))
        return false;
    // No time limit: the user paints as long as they like, and the window keeps
    // drawing and answering meanwhile.
    while (process.state() != QProcess::NotRunning) {
        // Events are handled inside this call, so other window code can run before it returns. The
        // short wait after it keeps the loop from spinning while no events are pending. The exit
        // code is not looked at: true means the program started and ended.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        process.waitForFinished(50);
    }
    return true;
}

namespace {

std::pair<qint64, qint64> stampOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {-1, -1};
    return {info.lastModified().toMSecsSinceEpoch(), info.size()};
}

} // namespace

PaintCopyWatch::PaintCopyWatch(QString file, std::function<void()> saved)
    : file_(std::move(file)), saved_(std::move(saved)), watcher_(std::make_unique<QFileSystemWatcher>()),
      settle_(std::make_unique<QTimer>()), stamp_(stampOf(file_))
{
    // A program saves in several writes, or beside the file and renamed over
    // it: the copy is looked at once the folder has been quiet for a moment.
    settle_->setSingleShot(true);
    settle_->setInterval(300);
    QObject::connect(settle_.get(), &QTimer::timeout, settle_.get(), [this] { look(); });
    auto changed = [this] { settle_->start(); };
    QObject::connect(watcher_.get(), &QFileSystemWatcher::fileChanged, settle_.get(), changed);
    QObject::connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, settle_.get(), changed);
    // The folder is watched as well, so that a copy renamed into place is noticed even after the
    // watch on the old file is gone.
    watcher_->addPath(QFileInfo(file_).absolutePath());
    if (QFileInfo::exists(file_))
        watcher_->addPath(file_);
}

// Defined here because the header only forward-declares the watcher and the timer, and unique_ptr
// needs the complete types to delete them.
PaintCopyWatch::~PaintCopyWatch() = default;

void PaintCopyWatch::look()
{
    // A file renamed over the copy is a new file to the watcher.
    if (QFileInfo::exists(file_) && !watcher_->files().contains(file_))
        watcher_->addPath(file_);
    const auto now = stampOf(file_);
    // Other files in the folder also trigger a look, hence the comparison. A missing copy (size
    // -1) or an empty one (0) is passed over without touching stamp_, so a later complete save is
    // still compared with the last one accepted.
    if (now == stamp_ || now.second <= 0)
        return;
    stamp_ = now;
    if (saved_)
        saved_();
}

} // namespace ramidoku
