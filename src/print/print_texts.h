#pragma once
// What the print form shows, as plain data: the choice lists, the quality and
// paper texts, the paper-name table, the paper warning and the printer families.
#include "document/carried_records.h"
#include "platform/printer_system.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace ramidoku {

// cboZoom: 5 … 90 step 5, 91 … 110 step 1, 115 … 200 step 5, 220 … 400 step 20.
QStringList zoomChoices();
// cboPrintCopies: 1 … 50.
QStringList copiesChoices();
// lstPrintColor "カラー", "白黒"; lstTateYoko "標準", "回転"; lstJyouge "標準", "下から".
QStringList colourChoices();
QStringList tateYokoChoices();
QStringList jyougeChoices();

// "高品質", "中品質", "低品質", "簡易印刷", "600 DPI"; empty for 0 and other values.
QString printQualityText(int16_t quality);

// MakeDmPaperTable: the paper-name table, 256 places, codes 1-41 named.
const std::array<QString, 257>& paperNameTable();
// The name of paper code `code`: the table's name, else "#" and the code.
QString paperNameFor(int32_t code);

// A variant that counts as a number the way the stored settings are judged:
// empty counts as 0, text counts when it reads as a number.
std::optional<double> variantNumber(const RecVariant& v);

// The printer paper in whole millimetres: round(paperWidth / 10), round(paperHeight / 10);
// 0 when not numeric.
QSize printerPaperMm(const PrinterSetup& setup);

// lblPrinterPaperSize: name + " 　 " + width + " X " + length, or "長尺".
QString printerPaperText(const PrinterSetup& setup);
// lblLayoutPaperSize: paper name + "  " + width + "X" + height.
QString layoutPaperText(const QString& paperName, int32_t widthMm, int32_t heightMm);

// The question before a page is printed with characters no installed face
// draws: each character with its code points, its item number and the line it
// is set on, then "印刷しますか。".
struct UndrawnMention {
    int item = 0;
    QString character;
    QString line;
};
QString undrawnCharactersQuestion(const QList<UndrawnMention>& undrawn);

// lblWarning's text.
// Beside "印刷方向": which way the page will lie on the printer's paper.
QString orientationNoteText(bool landscape, bool printerHasPaper);
QString paperWarningText();

// CheckPrinterPaperSize's arithmetic: the size the layout needs on the printer
// (zoom counted at most 100; turned when the form shows "回転" and the printer is
// not of a cutting family) and whether that fits the printer paper.
struct PaperCheck {
    QSize needed; // width, length in mm
    bool hide = false; // the warning is hidden
};
PaperCheck checkPrinterPaper(QSize printerMm, QSize layoutMm, int zoom, bool rotated, bool cuttingFamily);

// The warning's visibility after a check: hidden when it fits (or the printer has
// no fixed paper), shown when the paper-size setting is on, else as it was.
bool warningVisibleAfter(const PaperCheck& check, bool paperSizeSettingOn, bool visibleBefore);

// The family of a printer: "マックス" 1, "ローランド" 2, "カッティング" 3, else 0; by the
// beginning of the queue's name, else of its description.
int deviceFamily(const QString& name, const QString& description = QString());
inline bool isCuttingFamily(int family) { return family != 0; }
// chkMirror is offered only for the printer called exactly "カッティング".
bool offersMirror(const QString& name, const QString& description = QString());

// Whether the copies box holds a whole number from 1 to kMaxCopies.
inline constexpr int kMaxCopies = 999;
bool copiesTextAccepted(const QString& text);
QString copiesRefusedMessage(); // "部数は 1 から 999 までの数で指定して下さい。"

// The messages of the form.
QString printerUnusableMessage(); // "この機種は使用できません。" CR LF "使用可能なプリンターを選択してください。"
QString driverWriteFailedMessage(); // "このプリンターは使用出来できません。"

// A print that queue `queue` could not take: which queue, why, and that nothing
// was printed.
QString printFailureMessage(const QString& queue, const QueueState& problem);
// The driver of `queue` could not make the print data.
QString driverFailureMessage(const QString& queue, const QString& why);
// What a cutting machine's print-data file will hold, beside the printer.
QString printDataNote(const QueueDriver& driver);

} // namespace ramidoku
