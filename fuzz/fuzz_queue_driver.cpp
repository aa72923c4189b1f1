// A print queue's driver description (PPD) as the server hands it over: the
// driver, its options in Japanese where it has them, its defaults.
#include "fuzz_readers.h"

#include "platform/cups/cups_ppd.h"

#include <QTemporaryFile>

namespace ramidoku::fuzz {

void readQueueDriver(const uint8_t* data, size_t size)
{
    QTemporaryFile file;
    if (!file.open())
        return;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.flush();
    const QueuePpd ppd(file.fileName());
    if (!ppd.exists())
        return;
    (void)ppd.driver();
    (void)ppd.colourDevice();
    (void)ppd.defaultChoice("PageSize");
    (void)ppd.defaultChoice("ColorModel");
    for (const QueueOption& option : ppd.options({{QStringLiteral("PageSize"), QStringLiteral("A4")}}))
        (void)option;
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readQueueDriver)
