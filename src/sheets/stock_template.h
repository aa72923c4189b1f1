#pragma once
// Stock written back as the template XML the stock folder holds: the sheets
// converted from LibreOffice's database at build time, and a sheet the user
// registers in 名刺配列の設定, checked first so that no label runs off the
// paper or onto another.
#include "sheets/label_stock.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace ramidoku {

// The sheets as one templates file; `comment`, when given, heads it.
QByteArray stockTemplatesXml(const QList<LabelStock>& sheets, const QString& comment = QString());

// Why the user's sheet cannot be registered, in the words 「用紙の登録」 shows;
// empty when it can: a maker and a part, sizes above 0, a label that runs off
// the paper, two labels that overlap (a pitch smaller than the label).
QString userStockProblem(const LabelStock& sheet);

// The file of the user's sheet in `stockFolder`: its maker and part, with the
// characters a file name cannot hold made "_" ("user-A-one_51002.xml").
QString userStockFileName(const LabelStock& sheet);

// Checks the sheet and writes it to its file in `stockFolder` (made when
// missing); a sheet of the same maker and part is replaced. False with the
// reason in `error`.
bool saveUserStock(const QString& stockFolder, const LabelStock& sheet, QString* error = nullptr);

} // namespace ramidoku
