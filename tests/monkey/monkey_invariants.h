#pragma once
// What must hold after every action, whatever the monkey did:
// - the page saves and loads back item for item;
// - every item's box, count and table block is within what the file format holds;
// - the undo history steps back to an earlier page and forward again to the same page;
// - the selection holds only items that exist, each flagged as selected, and no
//   flagged item is left out of it;
// - nothing is written outside the program folder, the user data folder, the
//   temporary folder and the files the person chose to save;
// - the resident memory stays under kMemoryBoundMiB.
#include "monkey_world.h"

#include <QSet>

namespace ramidoku {
class DocumentSession;
}

namespace monkey {

// Resident memory allowed under the address sanitizer, whose shadow and
// quarantine take their share.
constexpr qint64 kMemoryBoundMiB = 2048;

class Invariants {
public:
    explicit Invariants(const Folders& folders);
    // Empty when all hold; otherwise what was broken.
    QString check(ramidoku::DocumentSession& s);

    qint64 residentMiB() const;

private:
    QString checkFiles();

    Folders folders_;
    QSet<QString> rootEntries_; // what the run's root held at the start
};

} // namespace monkey
