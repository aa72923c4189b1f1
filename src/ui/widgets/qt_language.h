#pragma once
// Qt's own dialogs (colour, file, input) and standard buttons read Japanese like
// the rest of the program.
#include <QString>

class QCoreApplication;

namespace ramidoku {

// Loads Qt's Japanese translations (qtbase_ja) into the application; false when
// they are not installed here.
bool installQtJapanese(QCoreApplication& app);

// Where those translations are looked for, first found wins.
QStringList qtTranslationFolders();

} // namespace ramidoku
