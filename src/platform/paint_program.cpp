#include "platform/paint_program.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ramidoku {

namespace {

const char* const kPaintPrograms[] = {"pinta", "kolourpaint", "gimp", "mtpaint"};

} // namespace

QString SystemPaintProgram::findProgram()
{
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
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        process.waitForFinished(50);
    }
    return true;
}

} // namespace ramidoku
