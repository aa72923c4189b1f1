/*
 * Checks one number field of the style panel when its text is handed in. Text that parses as a
 * number goes back exactly as typed; for anything else the switch picks a message and a default,
 * the prompter shows the message, and the default returns as text.
 */
#include "canvas/table_style_fields.h"

namespace ramidoku {

QString checkedStyleField(TableStyleField field, const QString& text, Prompter& prompter, int initialCharSpacing)
{
    bool numeric = false;
    // Trimming serves the test only, and no range is checked: " -2.5 " comes back with its spaces,
    // while an empty field fails.
    text.trimmed().toDouble(&numeric);
    if (numeric)
        return text;
    const QString rowFill = QStringLiteral("行背景の設定が不適切です。初期設定値に変更します。");
    QString message;
    int replacement = 0;
    switch (field) {
    // The two row-fill fields share a message but not a default: "abc" becomes "1" here and "3"
    // for the start.
    case TableStyleField::RowFillStep:
        message = rowFill;
        replacement = 1;
        break;
    case TableStyleField::RowFillStart:
        message = rowFill;
        replacement = 3;
        break;
    case TableStyleField::OuterLineWidth:
        message = QStringLiteral("「外線幅」の設定が不適切です。初期設定値に変更します。");
        replacement = 5;
        break;
    case TableStyleField::LineWidth:
        message = QStringLiteral("「罫線幅」の設定が不適切です。初期設定値に変更します。");
        replacement = 1;
        break;
    case TableStyleField::ColMargin:
        message = QStringLiteral("「列余白」の設定が不適切です。初期設定値に変更します。");
        replacement = 3;
        break;
    case TableStyleField::RowMargin:
        message = QStringLiteral("「行余白」の設定が不適切です。初期設定値に変更します。");
        replacement = 100;
        break;
    case TableStyleField::CharSpacing:
        message = QStringLiteral("表の「文字間隔」の設定が不適切です。初期設定値に変更します。");
        replacement = initialCharSpacing;
        break;
    }
    prompter.messageBox(message);
    return QString::number(replacement);
}

} // namespace ramidoku
