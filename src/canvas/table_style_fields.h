#pragma once
// The number fields of the table-style detail panel: a value that is not a
// number is told and replaced by the field's default.
#include "platform/prompter.h"

#include <QString>

namespace ramidoku {

enum class TableStyleField {
    RowFillStep, // txtRowFillStep
    RowFillStart, // txtRowFillStrt
    OuterLineWidth, // cboOutLineW
    LineWidth, // cboLineW
    ColMargin, // cboColMargin
    RowMargin, // cboRowMargin
    CharSpacing, // cboHyouMojiSpace
};

// The text the field keeps when the user leaves it: `text` when it is a number,
// otherwise, after the field's message, its default (for the character spacing
// `initialCharSpacing`, the initial setting).
QString checkedStyleField(TableStyleField field, const QString& text, Prompter& prompter, int initialCharSpacing);

} // namespace ramidoku
