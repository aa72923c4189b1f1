#pragma once
// The program's icon for the window and the task bar: the hicolor icons that
// lie beside the shipped data (share/icons beside share/ramidoku when
// installed, build/icons beside the staged folder in a build tree), else the
// icon theme's, for a copy whose icons went elsewhere.
#include <QIcon>
#include <QString>

namespace ramidoku {

// The hicolor theme folder beside `shippedData`.
QString iconThemeFolderBeside(const QString& shippedData);

QIcon programIcon();

} // namespace ramidoku
