/*
 * Builds a catalogue of label sheets from XML templates and LibreOffice's label database, and
 * looks sheets up by name, text or label size. StockCatalogue::load reads the paper sizes of all
 * folders, then the templates folder by folder; sheets are told apart by stockKey, and a later
 * folder replaces what an earlier one gave. Within a file readTemplate yields a stock, an
 * equivalent to be resolved once the folder is read, or a warning, with readLabel and
 * implausibleStock deciding whether a label is usable. Sizes are held in millimetres. The lookups
 * return pointers into the catalogue's own list, which must outlive them.
 */
#include "sheets/label_stock.h"

#include "document/document_library.h"
#include "sheets/libreoffice_labels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace ramidoku {
namespace {

// Papers are looked up by the id a template gives, while `name` is the readable form copied into
// the stock: US-Letter is the id, US Letter the name.
struct Paper {
    QString name;
    double widthMm = 0;
    double heightMm = 0;
};

using Papers = QHash<QString, Paper>;

// A template that only says it is another one of the same maker.
struct Equivalent {
    LabelStock stock; // maker, part, description and source
    // The part alone; load puts the maker of `stock` in front of it to form the key, so it cannot
    // point to another maker's sheet.
    QString equivPart;
    qint64 line = 0;
};

// An absent attribute and an empty one both come back as an empty string. The text is a copy, so
// it stays good when the reader moves on.
QString attr(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(QLatin1String(name)).toString();
}

QString warning(const QString& file, qint64 line, const QString& why)
{
    return QStringLiteral("%1:%2: %3").arg(QFileInfo(file).fileName()).arg(line).arg(why);
}

// Adds to `papers`, replacing an entry with the same id, so the file read last wins. Sizes read
// before an XML error are kept.
void readPaperSizes(const QString& path, Papers& papers, QStringList* warnings)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (warnings)
            warnings->append(warning(path, 0, QStringLiteral("cannot be read")));
        return;
    }
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Paper-size"))
            continue;
        const auto w = stockLengthMm(attr(xml, "width"));
        const auto h = stockLengthMm(attr(xml, "height"));
        const QString id = attr(xml, "id");
        if (w && h && !id.isEmpty()) {
            const QString name = attr(xml, "_name");
            papers.insert(id, Paper{name.isEmpty() ? id : name, *w, *h});
        } else if (warnings) {
            warnings->append(warning(path, xml.lineNumber(), QStringLiteral("paper size %1 has no size").arg(id)));
        }
    }
    if (xml.hasError() && warnings)
        warnings->append(warning(path, xml.lineNumber(), xml.errorString()));
}

// The label element inside a template, read to its end; false with `why` when
// it cannot be used.
bool readLabel(QXmlStreamReader& xml, LabelStock& stock, QString& why)
{
    const QStringView kind = xml.name();
    // Reads from whatever element the reader stands on: the label itself up to the loop below, a
    // Layout inside it. The label's own sizes therefore have to be taken before the loop.
    auto length = [&](const char* name) { return stockLengthMm(attr(xml, name)); };
    if (kind == QLatin1String("Label-rectangle") || kind == QLatin1String("Label-ellipse")) {
        stock.shape
            = kind == QLatin1String("Label-ellipse") ? LabelStock::Shape::Ellipse : LabelStock::Shape::Rectangle;
        const auto w = length("width");
        const auto h = length("height");
        if (!w || !h) {
            why = QStringLiteral("the label has no width or height");
        } else {
            stock.labelWidthMm = *w;
            stock.labelHeightMm = *h;
        }
    } else if (kind == QLatin1String("Label-round") || kind == QLatin1String("Label-cd")) {
        stock.shape = kind == QLatin1String("Label-cd") ? LabelStock::Shape::Cd : LabelStock::Shape::Round;
        const auto r = length("radius");
        // A business-card CD is cut to a width and height inside its circle.
        const auto w = length("width");
        const auto h = length("height");
        // Either a radius or both width and height must be there, which is what makes it sound to
        // use `r` below when one of the two is missing. A radius of 60 mm with a width of 86 mm
        // and no height gives 86 × 120 mm.
        if (!r && !(w && h)) {
            why = QStringLiteral("the label has no radius");
        } else {
            stock.labelWidthMm = w ? *w : 2 * *r;
            stock.labelHeightMm = h ? *h : 2 * *r;
        }
    } else {
        why = QStringLiteral("labels of the kind %1 are not known").arg(kind.toString());
    }
    // Runs even when `why` is already set, so that the reader stands at the label's end when
    // readTemplate goes on with the next child.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Layout")) {
            StockLayout l;
            bool okX = false, okY = false;
            l.nx = attr(xml, "nx").toInt(&okX);
            l.ny = attr(xml, "ny").toInt(&okY);
            // An empty or absent place is at 0, as is a step nothing takes (one
            // label across or down); shipped files have both.
            auto place = [&](const char* name) {
                return attr(xml, name).trimmed().isEmpty() ? std::optional<double>(0.0) : length(name);
            };
            // The step matters only when there is more than one label in that direction: nx = 1
            // without dx gives a step of 0, while nx = 2 without dx makes the layout unreadable.
            auto step = [&](const char* name, int n) { return n == 1 ? place(name) : length(name); };
            const auto x0 = place("x0"), y0 = place("y0"), dx = step("dx", l.nx), dy = step("dy", l.ny);
            // One unreadable layout refuses the whole label, even if others were fine, as the
            // sheet would otherwise appear with some of its labels missing.
            if (!okX || !okY || l.nx < 1 || l.ny < 1 || l.nx > 1000 || l.ny > 1000 || !x0 || !y0 || !dx || !dy) {
                why = QStringLiteral("a layout of the label cannot be read");
            } else {
                l.x0 = *x0;
                l.y0 = *y0;
                l.dx = *dx;
                l.dy = *dy;
                stock.layouts.append(l);
            }
        }
        xml.skipCurrentElement();
    }
    if (why.isEmpty() && stock.layouts.isEmpty())
        why = QStringLiteral("the label has no layout");
    return why.isEmpty();
}

struct FileResult {
    QList<LabelStock> stock;
    QList<Equivalent> equivalents;
};

} // namespace

QString implausibleStock(const LabelStock& stock)
{
    constexpr double kLargestPaperMm = 2000; // past A0's long side and a roll's width
    constexpr int kMostLabels = 2000;
    // Asking for "not greater than zero" instead of "zero or less" also catches a NaN, for which
    // every comparison is false.
    if (!(stock.paperWidthMm > 0 && stock.paperHeightMm > 0) || stock.paperWidthMm > kLargestPaperMm
        || stock.paperHeightMm > kLargestPaperMm)
        return QStringLiteral("the paper (%1 × %2 mm) is not a sheet a printer takes")
            .arg(stock.paperWidthMm, 0, 'f', 1)
            .arg(stock.paperHeightMm, 0, 'f', 1);
    // Half a millimetre is allowed for rounding between units: on a sheet 210 mm wide a label of
    // 210.4 mm passes and one of 210.6 mm does not.
    if (!(stock.labelWidthMm > 0 && stock.labelHeightMm > 0) || stock.labelWidthMm > stock.paperWidthMm + 0.5
        || stock.labelHeightMm > stock.paperHeightMm + 0.5)
        return QStringLiteral("the label is larger than its sheet");
    // Summed in 64 bits, since one layout may hold up to 1000 × 1000 labels and a label may have
    // many layouts. A total of exactly 2000, such as 50 × 40, still passes.
    qint64 labels = 0;
    for (const StockLayout& l : stock.layouts)
        labels += qint64(l.nx) * l.ny;
    if (labels > kMostLabels)
        return QStringLiteral("%1 labels are more than a sheet holds").arg(labels);
    return QString();
}

namespace {

// One template element: a stock, an equivalent, or a warning.
void readTemplate(QXmlStreamReader& xml, const QString& path, const Papers& papers, FileResult& out,
                  QStringList* warnings)
{
    // Taken before the reader moves on, so later warnings point to the template's start and not to
    // its end. Unless the XML itself breaks, each way out leaves the reader at the end of the
    // template, as the loop in readTemplates expects.
    const qint64 line = xml.lineNumber();
    LabelStock stock;
    stock.maker = attr(xml, "brand").trimmed();
    stock.part = attr(xml, "part").trimmed();
    stock.description = attr(xml, "_description");
    if (stock.description.isEmpty())
        stock.description = attr(xml, "description");
    stock.sourceFile = path;
    if (stock.maker.isEmpty() || stock.part.isEmpty()) {
        if (warnings)
            warnings->append(warning(path, line, QStringLiteral("a template without maker or part")));
        xml.skipCurrentElement();
        return;
    }
    const QString equiv = attr(xml, "equiv");
    if (!equiv.isEmpty()) {
        // Only noted here, because the part it names may come later in this file or in another
        // file of the folder. Its own size and labels, if it has them, are not read.
        out.equivalents.append(Equivalent{stock, equiv, line});
        xml.skipCurrentElement();
        return;
    }
    const QString size = attr(xml, "size");
    // A known paper size takes its measures from the paper list, and the template's own width and
    // height are then ignored. They are needed for "Other" and for an id the list lacks.
    if (size == QLatin1String("Other") || papers.find(size) == papers.end()) {
        const auto w = stockLengthMm(attr(xml, "width"));
        const auto h = stockLengthMm(attr(xml, "height"));
        if (!w || !h) {
            if (warnings)
                warnings->append(
                    warning(path, line, QStringLiteral("%1: the paper %2 is not known").arg(stock.name(), size)));
            xml.skipCurrentElement();
            return;
        }
        stock.paperName = size.isEmpty() ? QStringLiteral("Other") : size;
        stock.paperWidthMm = *w;
        stock.paperHeightMm = *h;
    } else {
        const Paper& p = papers[size];
        stock.paperName = p.name;
        stock.paperWidthMm = p.widthMm;
        stock.paperHeightMm = p.heightMm;
    }
    QStringList aliases;
    bool haveLabel = false;
    QString why;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        // Only the first label element is read. If it cannot be used, a later one is not tried,
        // and `why` keeps the reason for the warning.
        if (name.startsWith(QLatin1String("Label-")) && !haveLabel && why.isEmpty()) {
            haveLabel = readLabel(xml, stock, why);
        } else {
            if (name == QLatin1String("Alias")) {
                const QString maker = attr(xml, "brand");
                // Maker and part travel as one string joined by a line break and are taken apart
                // again below. An alias without a brand belongs to the template's own maker.
                aliases.append((maker.isEmpty() ? stock.maker : maker) + u'\n' + attr(xml, "part"));
            }
            xml.skipCurrentElement();
        }
    }
    // A file cut off inside the template would leave it with some of its
    // labels: the stock is left out whole, as the warning says.
    if (xml.hasError())
        return;
    // Asked only when a label was read; without one the sizes are unset and the reason would
    // mislead.
    if (haveLabel)
        why = implausibleStock(stock);
    if (!haveLabel || !why.isEmpty()) {
        if (warnings)
            warnings->append(warning(
                path, line, stock.name() + QStringLiteral(": ") + (why.isEmpty() ? QStringLiteral("no label") : why)));
        return;
    }
    out.stock.append(stock);
    // Aliases are added only after the sheet has passed its checks. Each is a full copy under
    // another maker and part, so it can be found, replaced or named by an equivalent like any
    // other stock.
    for (const QString& a : std::as_const(aliases)) {
        LabelStock copy = stock;
        copy.maker = a.section(u'\n', 0, 0);
        copy.part = a.section(u'\n', 1);
        if (!copy.part.isEmpty())
            out.stock.append(copy);
    }
}

FileResult readTemplates(const QString& path, const Papers& papers, QStringList* warnings)
{
    FileResult out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (warnings)
            warnings->append(warning(path, 0, QStringLiteral("cannot be read")));
        return out;
    }
    QXmlStreamReader xml(&f);
    if (!xml.readNextStartElement())
        return out;
    // The folder holds other lists too (categories, makers); only templates count.
    if (xml.name() != QLatin1String("Glabels-templates"))
        return out;
    // Templates completed before an XML error stay in the result; the error is added as a warning
    // after the loop.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Template"))
            readTemplate(xml, path, papers, out, warnings);
        else
            xml.skipCurrentElement();
    }
    if (xml.hasError() && warnings)
        warnings->append(warning(path, xml.lineNumber(), xml.errorString()));
    return out;
}

// Whether the file is LibreOffice's own database rather than templates.
bool isLibreOfficeDatabase(const QString& path)
{
    // Reads no further than the root element. A file that cannot be opened gives false, and load
    // then hands it to readTemplates, which warns about it.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&f);
    return xml.readNextStartElement() && xml.name() == QLatin1String("manufacturers");
}

// Maker first, then part, both without regard to case. Parts are compared as text, so A10 comes
// before A9.
bool lessByName(const LabelStock& a, const LabelStock& b)
{
    const int c = a.maker.compare(b.maker, Qt::CaseInsensitive);
    if (c != 0)
        return c < 0;
    return a.part.compare(b.part, Qt::CaseInsensitive) < 0;
}

} // namespace

QString systemStockFolder() { return QStringLiteral("/usr/share/libglabels-3.0/templates"); }
QString userStockFolderName() { return stockDefinitionFolderName(); }
QString libreOfficeStockFileName() { return QStringLiteral("libreoffice-japan-templates.xml"); }

// Converts a length with an optional unit to millimetres: 2in gives 50.8 and a bare 72 gives 25.4.
// Units must be in lower case; anything else is left in the number and makes it fail. Empty,
// negative and unreadable text gives no value, but 0 is accepted and left to implausibleStock.
std::optional<double> stockLengthMm(const QString& text)
{
    static const struct {
        const char* unit;
        double mm;
    } units[] = {{"mm", 1.0}, {"cm", 10.0}, {"in", 25.4}, {"pt", 25.4 / 72}, {"pc", 25.4 / 6}};
    const QString t = text.trimmed();
    QStringView number(t);
    double factor = 25.4 / 72; // a bare number is in points
    for (const auto& u : units) {
        if (t.endsWith(QLatin1String(u.unit))) {
            // Each unit in the table is two characters long; a longer or shorter one would need
            // its own length here.
            number = number.chopped(2);
            factor = u.mm;
            break;
        }
    }
    bool ok = false;
    const double v = number.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0 || v > 1e5)
        return std::nullopt;
    return v * factor;
}

QString stockKey(const QString& name)
{
    QString k = name.normalized(QString::NormalizationForm_KC).toCaseFolded();
    k.replace(QChar(0x00D7), u'x');
    return k.simplified();
}

int LabelStock::count() const
{
    int n = 0;
    for (const StockLayout& l : layouts)
        n += l.nx * l.ny;
    return n;
}

// The top left corners in reading order, row by row from the top and left to right within a row.
// Layouts are merged: two that stand side by side give rows running across both.
QList<QPointF> LabelStock::labelOrigins() const
{
    QList<QPointF> all;
    for (const StockLayout& l : layouts)
        for (int j = 0; j < l.ny; ++j)
            for (int i = 0; i < l.nx; ++i)
                all.append(QPointF(l.x0 + i * l.dx, l.y0 + j * l.dy));
    std::stable_sort(all.begin(), all.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    // Rows: tops within 0.1 mm of the row's first label.
    QList<std::pair<int, QPointF>> rows;
    // Rows are numbered in a pass of their own because "equal within 0.1 mm" is no valid sort
    // order: a can match b and b match c without a matching c. Measuring from the row's first
    // label stops drift, so tops at 10.00, 10.08 and 10.15 give two rows, the third label starting
    // the second.
    int row = -1;
    double top = 0;
    for (const QPointF& p : all) {
        if (row < 0 || p.y() - top > 0.1) {
            ++row;
            top = p.y();
        }
        rows.append({row, p});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.x() < b.second.x();
    });
    QList<QPointF> out;
    out.reserve(rows.size());
    for (const auto& r : rows)
        out.append(r.second);
    return out;
}

QString LabelStock::labelSizeText() const
{
    // Four significant digits without trailing zeros: 210 stays 210, and 33.8667 becomes 33.87.
    return QStringLiteral("%1 × %2 mm").arg(labelWidthMm, 0, 'g', 4).arg(labelHeightMm, 0, 'g', 4);
}

// Whether the label measures w × h either way round, each side within `tolerance`. With a
// tolerance of 0.5, a label of 70 × 42.3 mm fits 42 × 70.
bool LabelStock::fits(double w, double h, double tolerance) const
{
    auto near = [&](double a, double b) { return std::abs(a - b) <= tolerance; };
    return (near(w, labelWidthMm) && near(h, labelHeightMm)) || (near(w, labelHeightMm) && near(h, labelWidthMm));
}

StockCatalogue StockCatalogue::load(const QStringList& folders, QStringList* warnings)
{
    return load(folders, {}, warnings);
}

StockCatalogue StockCatalogue::load(const QStringList& folders, const QStringList& libreOfficeFiles,
                                    QStringList* warnings)
{
    Papers papers;
    // Present from the start so that templates on these papers work without a paper-sizes.xml; an
    // entry with the same id in such a file replaces them.
    papers.insert(QStringLiteral("A4"), Paper{QStringLiteral("A4"), 210, 297});
    papers.insert(QStringLiteral("US-Letter"), Paper{QStringLiteral("US Letter"), 215.9, 279.4});
    QList<QStringList> files;
    // All folders are gone through for paper sizes before any template is read, so a template can
    // use a size defined in a later folder. Sorting by name makes the order of files, and so which
    // duplicate wins, the same on each run.
    for (const QString& folder : folders) {
        const QDir dir(folder);
        QStringList names = dir.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::Readable, QDir::Name);
        QStringList paths;
        for (const QString& n : std::as_const(names)) {
            if (n == QLatin1String("paper-sizes.xml"))
                readPaperSizes(dir.filePath(n), papers, warnings);
            else
                paths.append(dir.filePath(n));
        }
        // Added even when the folder is missing or empty, so that an index into `files` is still
        // the folder's place in `folders`.
        files.append(paths);
    }

    StockCatalogue c;
    // Key to position in c.stock_. Positions hold because entries are only appended or replaced in
    // place until the final sort, after which this table is no longer used.
    QHash<QString, qsizetype> byKey;
    auto add = [&](const LabelStock& s, bool replace) {
        const QString key = stockKey(s.name());
        const auto it = byKey.constFind(key);
        if (it != byKey.constEnd()) {
            if (replace)
                c.stock_[*it] = s;
        } else {
            byKey.insert(key, c.stock_.size());
            c.stock_.append(s);
        }
    };
    // LibreOffice's sheets only add to the installed templates: where both
    // describe a sheet, the template knows its corners and shape as well.
    auto addLibreOffice = [&]() {
        for (const QString& path : libreOfficeFiles) {
            // Both a missing file and an empty path are passed over without a warning; loadFor
            // relies on this for its optional entries.
            if (!QFileInfo::exists(path))
                continue;
            QList<LabelStock> read;
            QString error;
            if (isLibreOfficeDatabase(path)) {
                if (!readLibreOfficeLabels(path, read, warnings, &error) && warnings)
                    warnings->append(error);
            } else {
                read = readTemplates(path, papers, warnings).stock;
            }
            // Never replaces, so between two LibreOffice files that both describe a sheet, the one
            // listed first is kept.
            for (const LabelStock& s : std::as_const(read))
                add(s, false);
        }
    };
    for (qsizetype folder = 0; folder < files.size(); ++folder) {
        QList<Equivalent> equivalents;
        for (const QString& path : files.at(folder)) {
            FileResult r = readTemplates(path, papers, warnings);
            for (const LabelStock& s : std::as_const(r.stock))
                add(s, true);
            equivalents += r.equivalents;
        }
        // An equivalent names a part of its own maker, read in any file.
        for (const Equivalent& e : std::as_const(equivalents)) {
            // Looked up after all files of the folder are in, and among earlier folders as well.
            // An equivalent can also name one handled before it, since each is added before the
            // next is looked up.
            const auto it = byKey.constFind(stockKey(e.stock.maker + u' ' + e.equivPart));
            if (it == byKey.constEnd()) {
                if (warnings)
                    warnings->append(warning(
                        e.stock.sourceFile, e.line,
                        QStringLiteral("%1: the part %2 it equals is not known").arg(e.stock.name(), e.equivPart)));
                continue;
            }
            // A copy, both because it gets its own names and because add may grow the list and
            // move its elements.
            LabelStock s = c.stock_.at(*it);
            s.maker = e.stock.maker;
            s.part = e.stock.part;
            if (!e.stock.description.isEmpty())
                s.description = e.stock.description;
            s.sourceFile = e.stock.sourceFile;
            add(s, true);
        }
        // After the first folder and before the rest: that folder's templates take precedence over
        // LibreOffice's sheets, while later folders can still replace those sheets or name them as
        // equivalents.
        if (folder == 0)
            addLibreOffice();
    }
    if (files.isEmpty())
        addLibreOffice();
    // Has to come last, as it moves the entries away from the positions held in byKey.
    std::sort(c.stock_.begin(), c.stock_.end(), lessByName);
    return c;
}

StockCatalogue StockCatalogue::loadFor(const QString& documentFolder, const QString& shippedDocumentFolder,
                                       QStringList* warnings)
{
    // The order sets precedence: the user's folder is read last and so replaces sheets from the
    // shipped and the system folder.
    QStringList folders{systemStockFolder()};
    const QString shipped = shippedDocumentFolder + u'/' + userStockFolderName();
    const QString user = documentFolder + u'/' + userStockFolderName();
    // Comparing canonical paths keeps one folder, perhaps reached through a link, from being read
    // twice. A path that does not exist gives an empty string, so when both are missing only the
    // user's is listed.
    if (!shippedDocumentFolder.isEmpty()
        && QFileInfo(shipped).canonicalFilePath() != QFileInfo(user).canonicalFilePath())
        folders.append(shipped);
    folders.append(user);
    // The database of an installed LibreOffice may be newer than the copy we
    // ship, so it is read first.
    const QStringList libreOffice{installedLibreOfficeLabels(),
                                  shippedDocumentFolder.isEmpty()
                                      ? QString()
                                      : shipped + QStringLiteral("/LibreOffice/") + libreOfficeStockFileName()};
    return load(folders, libreOffice, warnings);
}

// A match on the full name wins at once. A part alone is accepted only if one sheet has it: where
// two makers both have a part 10, "10" gives null and the maker must be named too.
const LabelStock* StockCatalogue::find(const QString& name) const
{
    const QString key = stockKey(name);
    if (key.isEmpty())
        return nullptr;
    const LabelStock* byPart = nullptr;
    int partMatches = 0;
    for (const LabelStock& s : stock_) {
        if (stockKey(s.name()) == key)
            return &s;
        if (stockKey(s.part) == key) {
            byPart = &s;
            ++partMatches;
        }
    }
    return partMatches == 1 ? byPart : nullptr;
}

// Looks for the text as one run of characters, not word by word, in the name, the description and
// the name with the maker in Japanese. Blank text matches every sheet, so an empty search lists
// the whole catalogue.
bool stockMatches(const LabelStock& s, const QString& text)
{
    const QString key = stockKey(text);
    return key.isEmpty() || stockKey(s.name()).contains(key) || stockKey(s.description).contains(key)
           || stockKey(makerJapaneseName(s.maker) + u' ' + s.part).contains(key);
}

QList<const LabelStock*> StockCatalogue::search(const QString& text) const
{
    QList<const LabelStock*> out;
    for (const LabelStock& s : stock_)
        if (stockMatches(s, text))
            out.append(&s);
    return out;
}

// Sheets whose label measures w × h in millimetres either way round, in the catalogue's order by
// maker and part; the list is empty when none does.
QList<const LabelStock*> StockCatalogue::fitting(double w, double h) const
{
    QList<const LabelStock*> out;
    for (const LabelStock& s : stock_)
        if (s.fits(w, h))
            out.append(&s);
    return out;
}

} // namespace ramidoku
