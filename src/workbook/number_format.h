#pragma once
// A cell's number as Excel's number format shows it: General, digits with
// decimals, thousands and per cent, text around them, and dates and times,
// the Japanese era formats (令和7年1月3日) among them, the era told by ICU's
// Japanese calendar. Both Excel files (.xlsx, .xls) keep the number and its
// format code apart, so both come through here.
#include <QString>

namespace ramidoku::workbook {

// The format code of one of Excel's built-in formats as Japanese Excel shows
// it (14 is "yyyy/m/d"), or an empty text for an id that is not one.
QString builtInFormatCode(int id);

// `value` shown through `code` ("General" or empty for the plain number). A
// date is the serial day count since the start of 1900 (1904 when `date1904`).
QString formatNumber(double value, const QString& code, bool date1904 = false);

// Whether `code` shows a date or a time.
bool isDateFormat(const QString& code);

// The plain number as Excel's General shows it: 10000, 1234.5, 0.3.
QString generalNumber(double value);

} // namespace ramidoku::workbook
