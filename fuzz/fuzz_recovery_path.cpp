// The small file beside the recovery copy that names the document the page
// was saved as ("recovery.path"), as the next start reads it.
#include "fuzz_readers.h"

#include "document/unsaved_work.h"

#include <QFile>
#include <QTemporaryDir>

namespace ramidoku::fuzz {

void readRecoveryPath(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const RecoveryCopy copy(dir.path());
    {
        QFile f(copy.documentPathFile());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    (void)copy.documentPath();
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readRecoveryPath)
