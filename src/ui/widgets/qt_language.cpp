#include "ui/widgets/qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace ramidoku {

QStringList qtTranslationFolders()
{
    QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    // The Debian package puts them here even when Qt was built to look elsewhere.
    const QString debian = QStringLiteral("/usr/share/qt6/translations");
    if (!folders.contains(debian))
        folders << debian;
    return folders;
}

bool installQtJapanese(QCoreApplication& app)
{
    for (const QString& folder : qtTranslationFolders()) {
        auto* t = new QTranslator(&app);
        if (t->load(QStringLiteral("qtbase_ja"), folder)) {
            QCoreApplication::installTranslator(t);
            return true;
        }
        delete t;
    }
    return false;
}

} // namespace ramidoku
