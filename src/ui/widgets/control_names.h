#pragma once
// Controls that come as arrays (an option group, a menu's numbered entries) are
// named by their array name and index, "optZukeisyu_5", "mnuSave_1".
#include <QString>

namespace ramidoku {

inline QString controlName(const QString& array, int index) { return array + u'_' + QString::number(index); }

} // namespace ramidoku
