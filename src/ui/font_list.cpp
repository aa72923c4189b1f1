/*
 * Builds the list of font families in three passes, two fixed names, Japanese families, then the
 * rest, with one filter deciding what is added.
 */
#include "ui/font_list.h"

#include <QFontDatabase>

namespace ramidoku {

QStringList mainWindowFontList()
{
    QStringList out = {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝")};
    // Tests against the list built so far, so the last pass skips families already placed earlier.
    auto acceptable = [&](const QString& family) {
        return !family.startsWith(u'@') && family != QStringLiteral("System") && family != QStringLiteral("Terminal")
            && family != QStringLiteral("FixedSys") && !out.contains(family);
    };
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    for (const QString& f : japanese)
        if (acceptable(f))
            out << f;
    for (const QString& f : QFontDatabase::families())
        if (acceptable(f))
            out << f;
    return out;
}

} // namespace ramidoku
