// A stock definition file as the user's stock folder holds it (the label
// designer's template XML), and the same bytes as LibreOffice's label
// database: read beside the papers, each stock's labels laid out as the
// sheets use them.
#include "fuzz_readers.h"

#include "sheets/label_stock.h"

#include <QFile>
#include <QTemporaryDir>

namespace ramidoku::fuzz {

void readLabelStock(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("stock.xml")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QStringList warnings;
    const StockCatalogue c = StockCatalogue::load({dir.path()}, {dir.filePath(QStringLiteral("stock.xml"))}, &warnings);
    for (const LabelStock& s : c.all()) {
        (void)s.labelOrigins();
        (void)s.count();
        (void)s.labelSizeText();
    }
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_ENTRY(ramidoku::fuzz::readLabelStock)
