#pragma once
// A choice list of whole numbers from `from` to `to` by `step`, as list texts:
// the size, spacing and margin lists of the dialogs.
#include <QString>
#include <QStringList>

namespace ramidoku {

inline QStringList numberSteps(int from, int to, int step = 1)
{
    QStringList out;
    for (int v = from; v <= to; v += step)
        out << QString::number(v);
    return out;
}

} // namespace ramidoku
