/*
 * Reads the sheets of a fixed table of Japanese makers out of LibreOffice's XML label database and
 * turns them into stocks. readLibreOfficeLabels walks the elements, picks the makers through
 * makerOf and hands each label's name and line of figures to stockOf, which answers with a stock
 * or with a reason in `why`. Accepted sheets gather in a local list and reach the caller only when
 * the whole document has been read. The same table serves makerJapaneseName, so a maker added
 * there is both read and given its Japanese name.
 */
#include "sheets/libreoffice_labels.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <cmath>

namespace ramidoku {
namespace {

struct JapaneseMaker {
    const char* libreOffice; // the manufacturer's name in the database
    const char* maker; // as our other stock spells it
    const char* japanese;
};

// The makers whose sheets are read. Hisago and Sanwa are spelt as glabels-data
// spells them, so a sheet both describe is one sheet.
constexpr JapaneseMaker kMakers[] = {
    {"A-one", "A-one", "エーワン"},
    {"HISAGO", "Hisago", "ヒサゴ"},
    {"SANWA SUPPLY", "Sanwa", "サンワサプライ"},
    {"DAISO", "Daiso", "ダイソー"},
};

// The match is exact, case included, apart from spaces around the name. The pointer leads into the
// static table, so it stays valid; null tells the reader to pass over the whole manufacturer.
const JapaneseMaker* makerOf(QStringView libreOfficeName)
{
    for (const JapaneseMaker& m : kMakers)
        if (libreOfficeName.trimmed() == QLatin1String(m.libreOffice))
            return &m;
    return nullptr;
}

QString where(const QString& path, qint64 line)
{
    return QStringLiteral("%1:%2: ").arg(QFileInfo(path).fileName()).arg(line);
}

// One label's name and figures as a stock; empty `why` when they make one.
LabelStock stockOf(const JapaneseMaker& maker, const QString& name, const QString& measure, QString& why)
{
    // The maker is set before any check because the caller puts s.maker in front of the warning
    // even when the stock is refused.
    LabelStock s;
    s.maker = QString::fromUtf8(maker.maker);
    // simplified() leaves single spaces only, so the cuts at a space are reliable: "51002
    // Card(Business) A4" gives part "51002" and description "Card(Business) A4".
    const QString trimmed = name.simplified();
    s.part = trimmed.section(u' ', 0, 0);
    s.description = trimmed.section(u' ', 1);
    if (s.part.isEmpty()) {
        why = QStringLiteral("a label without a name");
        return s;
    }
    const QStringList f = measure.trimmed().split(u';');
    // The exact count makes f[0] to f[10] valid below. Empty fields count too, so a trailing ";"
    // makes 12 and is refused, and a missing measure makes 1.
    if (f.size() != 11) {
        why = QStringLiteral("%1: %2 figures where 11 are written").arg(s.part).arg(f.size());
        return s;
    }
    if (f[0] == QLatin1String("C")) {
        why = QStringLiteral("%1: a continuous roll, not a sheet").arg(s.part);
        return s;
    }
    if (f[0] != QLatin1String("S")) {
        why = QStringLiteral("%1: the kind \"%2\" is neither S nor C").arg(s.part, f[0]);
        return s;
    }
    // v shares its indices with f; v[0] belongs to the kind letter and stays unused.
    double v[11] = {};
    for (int i = 1; i < 11; ++i) {
        bool ok = false;
        v[i] = f[i].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v[i]) || v[i] < 0 || v[i] > 1e7) {
            why = QStringLiteral("%1: the figure \"%2\" is not a length").arg(s.part, f[i]);
            return s;
        }
    }
    const double columns = v[7], rows = v[8];
    // Grid counts must be whole, as the int casts below would quietly turn 2.5 columns into 2.
    if (columns < 1 || rows < 1 || columns > 1000 || rows > 1000 || columns != std::floor(columns)
        || rows != std::floor(rows)) {
        why = QStringLiteral("%1: %2 × %3 labels is not a grid").arg(s.part, f[7], f[8]);
        return s;
    }
    StockLayout l;
    l.nx = int(columns);
    l.ny = int(rows);
    // Hundredths become millimetres: "S;9100;5500;9100;5500;1400;1100;2;5;21000;29700" gives 2 × 5
    // labels of 91 × 55 mm, the first at (14, 11), on 210 × 297 mm.
    l.dx = v[1] / 100;
    l.dy = v[2] / 100;
    l.x0 = v[5] / 100;
    l.y0 = v[6] / 100;
    s.layouts = {l};
    s.labelWidthMm = v[3] / 100;
    s.labelHeightMm = v[4] / 100;
    s.paperWidthMm = v[9] / 100;
    s.paperHeightMm = v[10] / 100;
    // A4 upright is the one paper the template files name for these sheets;
    // the others (A4 across, JIS B4) are given by their size, as there.
    const bool a4 = std::abs(s.paperWidthMm - 210) < 0.05 && std::abs(s.paperHeightMm - 297) < 0.05;
    s.paperName = a4 ? QStringLiteral("A4") : QStringLiteral("Other");
    // This comes last because it judges the finished stock, paper, label and grid together.
    why = implausibleStock(s);
    if (!why.isEmpty())
        why = s.part + QStringLiteral(": ") + why;
    return s;
}

} // namespace

// On failure `out` is untouched, though warnings already appended remain. On success the sheets
// are added after whatever `out` held.
bool readLibreOfficeLabels(const QString& path, QList<LabelStock>& out, QStringList* warnings, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: cannot be read (%2)").arg(path, f.errorString()));
    QXmlStreamReader xml(&f);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("manufacturers"))
        return fail(where(path, xml.lineNumber()) + QStringLiteral("not a label database (no <manufacturers>)"));
    QList<LabelStock> read;
    while (xml.readNextStartElement()) {
        const JapaneseMaker* maker = xml.name() == QLatin1String("manufacturer")
                                         ? makerOf(xml.attributes().value(QLatin1String("name")))
                                         : nullptr;
        if (!maker) {
            // Without the skip, the next read would step into this element's children and take
            // them for manufacturers.
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("label")) {
                xml.skipCurrentElement();
                continue;
            }
            // Taken before the children are read, so that a warning points at the label's start
            // and not its end.
            const qint64 line = xml.lineNumber();
            QString name, measure;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("name"))
                    name = xml.readElementText();
                else if (xml.name() == QLatin1String("measure"))
                    measure = xml.readElementText();
                else
                    xml.skipCurrentElement();
            }
            // A read error ends the inner loop just as a closing tag does, so a half-read label
            // must not go on to stockOf. The outer loop then stops by itself, and the error is
            // reported after it.
            if (xml.hasError())
                break;
            QString why;
            const LabelStock s = stockOf(*maker, name, measure, why);
            if (why.isEmpty()) {
                LabelStock copy = s;
                copy.sourceFile = path;
                read.append(copy);
            } else if (warnings) {
                warnings->append(where(path, line) + s.maker + u' ' + why);
            }
        }
    }
    if (xml.hasError())
        return fail(where(path, xml.lineNumber()) + xml.errorString());
    out += read;
    return true;
}

QString installedLibreOfficeLabels()
{
    if (qEnvironmentVariableIsSet("RAMIDOKU_LIBREOFFICE_LABELS"))
        return qEnvironmentVariable("RAMIDOKU_LIBREOFFICE_LABELS");
    return QStringLiteral("/usr/lib/libreoffice/share/labels/labels.xml");
}

QString makerJapaneseName(const QString& maker)
{
    // Both sides pass through stockKey and both spellings are tried, so "HISAGO" and "Hisago" each
    // give "ヒサゴ".
    const QString key = stockKey(maker);
    for (const JapaneseMaker& m : kMakers)
        if (key == stockKey(QString::fromUtf8(m.maker)) || key == stockKey(QString::fromUtf8(m.libreOffice)))
            return QString::fromUtf8(m.japanese);
    return QString();
}

} // namespace ramidoku
