#pragma once
// What every part of the monkey shares: the seeded randomness, the log being
// written (or the one being replayed), the folders of the run and the files a
// person could pick, and the coverage of menu entries and dialogs.
#include "monkey_log.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <random>

namespace monkey {

class Random {
public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    int below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(engine_) < p; }
    template <typename T> const T& pick(const QList<T>& list) { return list.at(below(int(list.size()))); }

private:
    std::mt19937 engine_;
};

struct Folders {
    QString root; // everything of the run is under it
    QString program; // the program folder
    QString userData; // HOME and the XDG folders
    QString temp; // TMPDIR
    QString files; // the pictures, lists and command files a person picks
    QString out; // where the person saves what they are asked to save
};

struct World {
    explicit World(uint32_t seed) : random(seed), seed(seed) {}
    Random random;
    uint32_t seed;
    LogWriter log;
    LogReader replay;
    bool replaying = false;
    // A replay of a finding mended since: the program may now ask other
    // questions and leave a dialog unopened; answers it does not ask for are
    // passed over, questions the log has no answer for get the first one, and
    // an action with nothing to act on is passed over.
    bool lenient = false;
    int passedOver = 0;
    int maxActions = 0; // 0: as many as the time allows
    Folders folders;
    QStringList files; // the pool of files to open
    // Coverage: what was reached, by name, with how often.
    QMap<QString, int> menuEntriesReached;
    QMap<QString, QString> menuEntries; // object name → caption, every entry the window has
    QMap<QString, int> windowsReached; // dialog or window: object name (title) → times it came up
    QSet<const void*> windowsSeen; // the windows counted so far
    int actions = 0;

    // Paths in the log name the run's folder as "{root}", so that a replay in
    // another folder opens its own files.
    QString portable(const QString& text) const
    {
        return QString(text).replace(folders.root, QStringLiteral("{root}"));
    }
    QString local(const QString& text) const { return QString(text).replace(QStringLiteral("{root}"), folders.root); }
    QString divergence; // a replay that went another way: where and how
};

} // namespace monkey
