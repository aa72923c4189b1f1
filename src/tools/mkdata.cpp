// Writes the data a fresh program folder ships with: the reference copies that the
// first start puts in place ("InitSetupRef", "TableStyleRef" with the built-in
// table style) and the shipped initial settings "InitRef.zei". The build runs it
// on its staged program folder.
#include "app/initial_settings.h"
#include "document/atomic_file.h"
#include "document/table_style_record.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using namespace ramidoku;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        err << "usage: ramidoku-mkdata PROGRAM_FOLDER\n";
        return 1;
    }
    const QString root = QDir::cleanPath(args.at(0));

    const QString settings = root + QStringLiteral("/InitSetupRef");
    const QString styles = root + QStringLiteral("/TableStyleRef");
    if (!QDir().mkpath(settings) || !QDir().mkpath(styles)) {
        err << "ramidoku-mkdata: cannot create folders in " << root << '\n';
        return 2;
    }
    const QString stylePath = styles + u'/' + kDefaultTableStyleName + QStringLiteral(".dat");
    if (!writeFileAtomically(stylePath, encodeTableStyle(TableStyleRecord::defaults()))) {
        err << "ramidoku-mkdata: cannot write " << stylePath << '\n';
        return 2;
    }
    const QString initRef = root + u'/' + kInitRefFile;
    if (!writeFileAtomically(initRef, encodeInitialSettings(InitialSettings::shipped()))) {
        err << "ramidoku-mkdata: cannot write " << initRef << '\n';
        return 2;
    }
    return 0;
}
