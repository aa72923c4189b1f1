#pragma once
// The table style files in "TableStyle": one file per style, the style's name
// with ".dat", holding one style record. The built-in "初期設定スタイル" comes first.
#include "document/table_style_record.h"
#include "platform/prompter.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ramidoku {

// The filter of the style list: "全て", "青", "茶", "グ", "其他".
enum class StyleColourGroup : int { All = 0, Blue = 1, Brown = 2, Grey = 3, Other = 4 };

// Whether a style name passes the filter.
bool styleInGroup(const QString& name, StyleColourGroup group);

// The names the style list shows, or nothing after the message of a missing
// folder or an empty one.
std::optional<QStringList> listTableStyles(const QString& folder, StyleColourGroup group, Prompter& prompter);

// Reads a style whole; a file that is not a whole style record shows
// "ファイル 「name」 が異常です。終了して下さい。". The built-in style reads as
// its defaults when its file is gone.
std::optional<TableStyleRecord> readTableStyle(const QString& folder, const QString& name, Prompter& prompter);

// Saves `style`, asking first whether to overwrite the style `name` or to give a
// new name (asked again while the name is taken and not to be overwritten, or
// not usable as a file name). Gives the name saved under, nothing when the user
// gave up or the file could not be written (then told).
std::optional<QString> saveTableStyle(const QString& folder, const QString& name, const TableStyleRecord& style,
                                      Prompter& prompter);

// The file of a style.
QString tableStylePath(const QString& folder, const QString& name);

} // namespace ramidoku
