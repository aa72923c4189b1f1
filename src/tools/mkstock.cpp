// ramidoku-mkstock LABELS.xml OUT.xml: the Japanese makers' sheets of
// LibreOffice's label database written as templates, so that the package has
// them on a machine without LibreOffice. The figures are the database's own;
// its licence notice goes with them.
#include "sheets/libreoffice_labels.h"
#include "sheets/stock_template.h"

#include "document/atomic_file.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace ramidoku;

// Returns 2 for a wrong call and 1 when reading, selecting or writing fails, each with a message
// on stderr.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: ramidoku-mkstock LABELS.xml OUT.xml\n";
        return 2;
    }
    QList<LabelStock> sheets;
    QStringList warnings;
    QString error;
    if (!readLibreOfficeLabels(args[1], sheets, &warnings, &error)) {
        err << "ramidoku-mkstock: " << error << '\n';
        return 1;
    }
    // Warnings do not stop the run: they are listed, and the sheets that were read are still
    // written.
    for (const QString& w : std::as_const(warnings))
        err << "ramidoku-mkstock: left out: " << w << '\n';
    // A database that reads well but yields no sheet counts as a failure, so no output is written
    // without templates.
    if (sheets.isEmpty()) {
        err << "ramidoku-mkstock: " << args[1] << ": no sheet of A-one, HISAGO, SANWA SUPPLY or DAISO\n";
        return 1;
    }
    // Passed on as the comment for the XML, with %1 filled by the number of sheets. XML allows no
    // double hyphen inside a comment, so keep that out of the wording when editing it.
    const QString comment
        = QStringLiteral("  The sheets of A-one, HISAGO, SANWA SUPPLY and DAISO from LibreOffice's label\n"
                         "  database (share/labels/labels.xml of Debian's libreoffice-common), converted\n"
                         "  by ramidoku-mkstock when the program was built; %1 sheets.\n"
                         "\n"
                         "  This file is part of the LibreOffice project.\n"
                         "\n"
                         "  This Source Code Form is subject to the terms of the Mozilla Public\n"
                         "  License, v. 2.0. If a copy of the MPL was not distributed with this\n"
                         "  file, You can obtain one at http://mozilla.org/MPL/2.0/.")
              .arg(sheets.size());
    // Reports through the same error string as the reading step, this time with the output path in
    // front.
    if (!writeFileAtomically(args[2], stockTemplatesXml(sheets, comment), &error)) {
        err << "ramidoku-mkstock: " << args[2] << ": " << error << '\n';
        return 1;
    }
    return 0;
}
