/*
 * Assembles the program icon from whichever PNG sizes exist beside the shipped data.
 */
#include "ui/widgets/program_icon.h"

#include "app/install_layout.h"

#include <QDir>
#include <QFileInfo>

namespace ramidoku {

QString iconThemeFolderBeside(const QString& shippedData)
{
    // With /usr/share/ramidoku this gives /usr/share/icons/hicolor.
    return QDir::cleanPath(shippedData + QStringLiteral("/../icons/hicolor"));
}

QIcon programIcon()
{
    const QString theme = iconThemeFolderBeside(shippedDataFolder());
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString file = theme + QStringLiteral("/%1x%1/apps/ramidoku.png").arg(size);
        // Missing sizes are skipped; if none exists, the icon stays null and the theme lookup
        // below takes over.
        if (QFileInfo(file).isFile())
            icon.addFile(file, QSize(size, size));
    }
    return icon.isNull() ? QIcon::fromTheme(QStringLiteral("ramidoku")) : icon;
}

} // namespace ramidoku
