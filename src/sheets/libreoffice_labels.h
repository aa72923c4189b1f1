#pragma once
// LibreOffice's label database (labels.xml, shipped by Debian's
// libreoffice-common under the MPL-2.0): the sheets of the Japanese makers
// people here buy (A-one, HISAGO, SANWA SUPPLY, DAISO), read as stock. Each
// label's grid is one line of figures in hundredths of a millimetre:
// "S;dx;dy;width;height;left;top;columns;rows;paper-width;paper-height"
// (S a single sheet, C a continuous roll); its part is the word its name
// begins with ("51002 Card(Business) A4 10pcs(2*5) 91*55mm").
#include "sheets/label_stock.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ramidoku {

// Where LibreOffice installs the database: $RAMIDOKU_LIBREOFFICE_LABELS when
// set (empty: none is read), else /usr/lib/libreoffice/share/labels/labels.xml.
QString installedLibreOfficeLabels();

// The Japanese makers' sheets of the database at `path`, in its order. A maker
// keeps the spelling our other stock gives it ("HISAGO" is "Hisago"). Sheets
// of a roll and lines that cannot be read are left out and told in `warnings`
// by file and line. False, with the reason in `error`, when the file cannot be
// read or is not a label database.
bool readLibreOfficeLabels(const QString& path, QList<LabelStock>& out, QStringList* warnings = nullptr,
                           QString* error = nullptr);

// The Japanese name of a maker ("A-one" → "エーワン"), empty for one we do
// not know; search finds a maker by it.
QString makerJapaneseName(const QString& maker);

} // namespace ramidoku
