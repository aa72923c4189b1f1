// A print queue's options as CUPS hands them over (a user's lpoptions line, a
// queue's defaults): read into the print settings, the papers they name, and
// a user's choices file edited for one queue.
#include "fuzz_readers.h"

#include "platform/cups/queue_option_values.h"
#include "platform/cups/user_queue_options.h"

namespace ramidoku::fuzz {

void readQueueOptions(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The file as lpoptions keeps it, and the options of its queue "Q".
    const JobOptions options = queueOptionsIn(bytes, QStringLiteral("Q"));
    const QueueSettings settings = settingsFromOptions(options, QStringLiteral("A4"), QStringLiteral("RGB"));
    (void)contradictingOptions(options, settings);
    for (const auto& [name, value] : options)
        (void)pageSizeFromMedia(value);
    const QByteArray edited = withQueueOptions(
        bytes, QStringLiteral("Q"), {{QStringLiteral("PageSize"), QStringLiteral("A5")}}, {QStringLiteral("media")});
    // The edit keeps its own line readable: the choice just made is there.
    if (!queueOptionsIn(edited, QStringLiteral("Q")).contains({QStringLiteral("PageSize"), QStringLiteral("A5")}))
        __builtin_trap();
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readQueueOptions)
