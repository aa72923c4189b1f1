/*
 * Converts print options, kept as name and value pairs, into the numeric fields of QueueSettings,
 * and paper between codes, QPageSize and media names. settingsFromOptions looks options up from
 * the back, so later pairs override earlier ones, and fills the paper through pageSizeFromMedia
 * and paperOfPageSize. contradictingOptions works the other way, holding finished settings against
 * the driver options still kept. Unreadable input ends as a zero, a default or an invalid page
 * size, not as an error.
 */
#include "platform/cups/queue_option_values.h"

#include "charcode/numeric.h"

#include <QRegularExpression>
#include <QSizeF>
#include <cmath>

namespace ramidoku {
namespace {

// A resolution option ("600dpi", "600x1200dpi"): the horizontal dots per inch.
int dotsPerInch(const QString& value)
{
    // The whole text has to match: "600x1200dpi" gives 600, while a bare "600" gives 0.
    static const QRegularExpression re(QStringLiteral("^(\\d+)(?:x\\d+)?dpi$"));
    const QRegularExpressionMatch m = re.match(value.trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString lastValue(const JobOptions& options, const char* name)
{
    const QString key = QString::fromLatin1(name);
    for (auto it = options.crbegin(); it != options.crend(); ++it)
        if (it->first == key)
            return it->second;
    // A null string marks a missing name, so hasValue can tell it from an option present with an
    // empty value.
    return QString();
}

bool hasValue(const JobOptions& options, const char* name) { return !lastValue(options, name).isNull(); }

int16_t qualityFromOptions(const JobOptions& options)
{
    // print-quality 3 draft, 4 normal, 5 high.
    const QString q = lastValue(options, "print-quality");
    // Named levels become negative and a resolution stays positive, so one number carries both;
    // contradictingOptions relies on the sign.
    if (q == QStringLiteral("3"))
        return -1;
    if (q == QStringLiteral("4"))
        return -3;
    if (q == QStringLiteral("5"))
        return -4;
    // Reached only when print-quality gave no known level. A resolution that would not fit int16_t
    // is passed over for the next name.
    for (const char* name : {"printer-resolution", "Resolution"}) {
        const int dpi = dotsPerInch(lastValue(options, name));
        if (dpi > 0 && dpi <= 32767)
            return static_cast<int16_t>(dpi);
    }
    return 0;
}

// Whether a driver's colour model prints in one colour.
bool monochromeModel(const QString& model)
{
    // Matches inside longer names, so "KGray" prints in one colour while "CMYK" does not.
    for (const char* word : {"gray", "grey", "black", "mono"})
        if (model.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

QueueSettings settingsFromOptions(const JobOptions& options, const QString& defaultPageSize,
                                  const QString& defaultColourModel, bool colourDevice)
{
    QueueSettings s;
    const QString orientation = lastValue(options, "orientation-requested");
    s.orientation
        = (orientation == QStringLiteral("4") || orientation == QStringLiteral("5") || hasValue(options, "landscape"))
              ? 2
              : 1;

    const QString colour = lastValue(options, "print-color-mode");
    const QString model = lastValue(options, "ColorModel");
    // The first source that says anything decides: print-color-mode=monochrome gives 1 even beside
    // ColorModel=RGB.
    if (!colour.isEmpty())
        s.colorMode = colour.startsWith(QStringLiteral("monochrome")) || colour == QStringLiteral("bi-level") ? 1 : 2;
    else if (!model.isEmpty())
        s.colorMode = monochromeModel(model) ? 1 : 2;
    else if (!defaultColourModel.isEmpty())
        s.colorMode = monochromeModel(defaultColourModel) ? 1 : 2;
    else
        s.colorMode = colourDevice ? 2 : 1;

    s.printQuality = qualityFromOptions(options);

    bool ok = false;
    const int copies = lastValue(options, "copies").toInt(&ok);
    // A missing or non-numeric count leaves ok false; that, 0, negatives and counts too big for
    // int16_t, such as 40000, all become 1.
    s.copies = ok && copies > 0 && copies <= 32767 ? static_cast<int16_t>(copies) : 1;

    // The paper named last wins, whichever of its two names it was given by.
    QPageSize page;
    // An unknown paper is passed over, so media=A4 followed by PageSize=Foo still gives A4.
    for (auto it = options.crbegin(); it != options.crend() && !page.isValid(); ++it)
        if (it->first == QStringLiteral("media") || it->first == QStringLiteral("PageSize"))
            page = pageSizeFromMedia(it->second);
    if (!page.isValid())
        page = pageSizeFromMedia(defaultPageSize);
    paperOfPageSize(page, s.paperCode, s.paperWidth, s.paperHeight);
    return s;
}

QStringList contradictingOptions(const JobOptions& options, const QueueSettings& settings)
{
    QStringList names;
    const QString model = lastValue(options, "ColorModel");
    // Both sides are reduced to "one colour or not": Gray against colorMode 2 is true against
    // false, so the option is named.
    if (!model.isEmpty() && monochromeModel(model) != (settings.colorMode == 1))
        names.append(QStringLiteral("ColorModel"));
    const QString resolution = lastValue(options, "Resolution");
    // Only a positive printQuality is a resolution; the negative levels leave Resolution alone. A
    // kept value that can't be read counts as 0 and is named.
    if (!resolution.isEmpty() && settings.printQuality > 0 && dotsPerInch(resolution) != settings.printQuality)
        names.append(QStringLiteral("Resolution"));
    const QString pageSize = lastValue(options, "PageSize");
    const QPageSize wanted = pageSizeOfPaper(settings.paperCode, settings.paperWidth, settings.paperHeight);
    if (!pageSize.isEmpty() && wanted.isValid()) {
        const QPageSize kept = pageSizeFromMedia(pageSize);
        // Sizes are compared, not names. PageRegion is listed too, present or not, because a PPD
        // can take the paper from either option.
        if (!kept.isValid() || !kept.isEquivalentTo(wanted))
            names << QStringLiteral("PageSize") << QStringLiteral("PageRegion");
    }
    return names;
}

QPageSize pageSizeFromMedia(const QString& media)
{
    if (media.isEmpty())
        return QPageSize();
    // Self-describing names end in the size: "iso_a4_210x297mm", "Custom.100x150mm".
    static const QRegularExpression sized(QStringLiteral("(?:^Custom\\.|_)([0-9.]+)x([0-9.]+)(mm|in)$"));
    const QRegularExpressionMatch m = sized.match(media);
    if (m.hasMatch()) {
        const double w = m.captured(1).toDouble();
        const double h = m.captured(2).toDouble();
        const QPageSize::Unit unit = m.captured(3) == QStringLiteral("in") ? QPageSize::Inch : QPageSize::Millimeter;
        // "1.2.3" passes the pattern but converts to 0 and drops to the name search. FuzzyMatch
        // snaps near-standard measures, so "iso_a4_210x297mm" gets the id of A4.
        if (w > 0 && h > 0)
            return QPageSize(QSizeF(w, h), unit, QString(), QPageSize::FuzzyMatch);
    }
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto sizeId = static_cast<QPageSize::PageSizeId>(id);
        // Custom lies inside the id range but stands for no fixed size, so it is skipped.
        if (sizeId != QPageSize::Custom && QPageSize::key(sizeId).compare(media, Qt::CaseInsensitive) == 0)
            return QPageSize(sizeId);
    }
    return QPageSize();
}

QString mediaForPageSize(const QPageSize& size)
{
    if (size.id() != QPageSize::Custom)
        return QPageSize::key(size.id());
    // Written in the form pageSizeFromMedia reads back; `size` has to be valid.
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return QStringLiteral("Custom.%1x%2mm").arg(mm.width()).arg(mm.height());
}

void paperOfPageSize(const QPageSize& size, int32_t& code, int32_t& width, int32_t& height)
{
    // Cleared first, so an invalid size leaves three zeros, which pageSizeOfPaper turns back into
    // an invalid size.
    code = 0;
    width = height = 0;
    if (!size.isValid())
        return;
    // A4 comes out as code 9, 2100 by 2970.
    code = size.windowsId();
    if (code <= 0)
        code = 256;
    const QSizeF mm = size.size(QPageSize::Millimeter);
    width = toInt32(mm.width() * 10.0); // tenths of a millimetre
    height = toInt32(mm.height() * 10.0);
}

QPageSize pageSizeOfPaper(int32_t code, int32_t width, int32_t height)
{
    if (code > 0 && code < 256) {
        const QPageSize::PageSizeId id = QPageSize::id(code);
        if (id != QPageSize::Custom) {
            const QPageSize standard(id);
            // The tolerance is 1 mm a side: code 9 with 2095 by 2970 is A4, but 2970 by 2100 is
            // off by 870 and is built from its measures below.
            const QSizeF mm = standard.size(QPageSize::Millimeter);
            // A size the driver reports beside its code wins when the two disagree.
            if (width <= 0 || height <= 0
                || (std::abs(mm.width() * 10 - width) <= 10 && std::abs(mm.height() * 10 - height) <= 10))
                return standard;
        }
    }
    if (width > 0 && height > 0)
        return QPageSize(QSizeF(width / 10.0, height / 10.0), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageSize();
}

} // namespace ramidoku
