#pragma once
// This user's kept choices for print queues: the lpoptions file that lp,
// lpoptions and every CUPS program read (~/.cups/lpoptions, or the server's
// own for root). Changing one queue's choices edits that queue's line and
// nothing else, so the user's default printer and other programs' choices
// stay as they were.
#include "platform/printer_system.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace ramidoku {

// Where this user's choices are kept.
QString userQueueOptionsPath();

// The options one line of the file keeps for `queue` (empty when none).
JobOptions queueOptionsIn(const QByteArray& file, const QString& queue);

// `file` with the line of `queue` (the queue itself, not an instance) holding
// its options less `dropped` and less what `alsoDrop` names among them (given
// the options after the change), with `changes` over them. Every other line is
// kept byte for byte; a queue without a line gets one at the end.
QByteArray withQueueOptions(const QByteArray& file, const QString& queue, const JobOptions& changes,
                            const QStringList& dropped,
                            const std::function<QStringList(const JobOptions&)>& alsoDrop = {});

} // namespace ramidoku
