// Writes the data a fresh program folder ships with: the reference copies that the
// first start puts in place ("InitSetupRef", "TableStyleRef" with the built-in
// table style and the shipped templates), the shipped initial settings "InitRef.zei", and the sample
// name-tag templates with a command file that uses them. The build runs it on
// its staged program folder.
#include "app/initial_settings.h"
#include "document/atomic_file.h"
#include "document/document_codec.h"
#include "document/name_tag_samples.h"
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
    for (const ShippedTableStyle& shipped : shippedTableStyles()) {
        const QString stylePath = styles + u'/' + shipped.name + QStringLiteral(".dat");
        if (!writeFileAtomically(stylePath, encodeTableStyle(shipped.style))) {
            err << "ramidoku-mkdata: cannot write " << stylePath << '\n';
            return 2;
        }
    }
    const QString initRef = root + u'/' + kInitRefFile;
    if (!writeFileAtomically(initRef, encodeInitialSettings(InitialSettings::shipped()))) {
        err << "ramidoku-mkdata: cannot write " << initRef << '\n';
        return 2;
    }
    const QString tags = root + QStringLiteral("/LayoutData/名札定型");
    if (!QDir().mkpath(tags)) {
        err << "ramidoku-mkdata: cannot create " << tags << '\n';
        return 2;
    }
    for (const NameTagSample& t : nameTagSamples()) {
        const QString path = tags + u'/' + t.name + QStringLiteral(".zed");
        if (!writeFileAtomically(path, encodeDocument(t.doc).bytes)) {
            err << "ramidoku-mkdata: cannot write " << path << '\n';
            return 2;
        }
    }
    // The command file beside the templates for the command line, and in the
    // settings the first start puts in place, where the batch job looks for it.
    for (const QString& path : {tags + QStringLiteral("/Vevizu.txt"), settings + QStringLiteral("/Vevizu.txt")}) {
        if (!writeFileAtomically(path, sampleBatchCommandFile())) {
            err << "ramidoku-mkdata: cannot write " << path << '\n';
            return 2;
        }
    }
    return 0;
}
