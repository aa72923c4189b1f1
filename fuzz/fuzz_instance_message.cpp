// The line another start of the program sends through the instance socket:
// read as the document to open, or refused.
#include "fuzz_readers.h"

#include "app/instance_channel.h"

#include <QByteArray>

namespace ramidoku::fuzz {

void readInstanceMessage(const uint8_t* data, size_t size)
{
    const QByteArray message(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> path = handedOverDocument(message);
    if (!path)
        return;
    // What is opened is an absolute path without control characters, and it is
    // exactly what a second start sends for it.
    if (!path->startsWith(u'/') || path->contains(QChar(0)) || path->contains(u'\n'))
        __builtin_trap();
    if (handedOverDocument(path->toUtf8() + '\n') != path)
        __builtin_trap();
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readInstanceMessage)
