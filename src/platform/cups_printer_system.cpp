/*
 * Translates between the program's queue settings and CUPS options, sends PDF jobs and cancels the
 * user's waiting ones. Settings are read from a queue's saved options, written back to them, or
 * passed along with a single job; paper goes through QPageSize in both directions. The built-in
 * PDF printer has no CUPS queue, so the methods treat it apart: its settings live in pdfSettings_,
 * jobs for it are refused and the purge skips it.
 */
#include "platform/cups_printer_system.h"

#include "charcode/numeric.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <cmath>
#include <cups/cups.h>

namespace ramidoku {
namespace {

// A missing destination and a missing option both give a null string, so callers need not check
// the destination first.
QString optionValue(const cups_dest_t* dest, const char* name)
{
    if (!dest)
        return QString();
    const char* v = cupsGetOption(name, dest->num_options, dest->options);
    return v ? QString::fromUtf8(v) : QString();
}

// A resolution option ("600dpi", "600x1200dpi"): the horizontal dots per inch.
int dotsPerInch(const QString& value)
{
    // "600x1200dpi" gives 600. Text of another form gives 0, as does a number too large for int,
    // and the caller takes 0 as no resolution.
    static const QRegularExpression re(QStringLiteral("^(\\d+)(?:x\\d+)?dpi$"));
    const QRegularExpressionMatch m = re.match(value.trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A destination with its options, freed when it goes.
struct NamedDest {
    explicit NamedDest(const QString& name)
        : dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr))
    {
    }
    ~NamedDest()
    {
        if (dest)
            cupsFreeDests(1, dest);
    }
    // A copy would free the same destination twice.
    NamedDest(const NamedDest&) = delete;
    NamedDest& operator=(const NamedDest&) = delete;
    cups_dest_t* dest;
};

// The result holds two kinds of value: negative codes for a quality level, positive numbers for
// dots per inch, and 0 when the queue says neither. print-quality is looked at first, so a
// resolution beside a known level is ignored.
int16_t qualityFromOptions(const cups_dest_t* dest)
{
    // print-quality 3 draft, 4 normal, 5 high.
    const QString q = optionValue(dest, "print-quality");
    if (q == QStringLiteral("3"))
        return -1;
    if (q == QStringLiteral("4"))
        return -3;
    if (q == QStringLiteral("5"))
        return -4;
    for (const char* name : {"printer-resolution", "Resolution"}) {
        const int dpi = dotsPerInch(optionValue(dest, name));
        // The result is 16 bits wide; a larger resolution is passed over instead of wrapping to a
        // negative number, which would read as a quality code.
        if (dpi > 0 && dpi <= 32767)
            return static_cast<int16_t>(dpi);
    }
    return 0;
}

bool sendPrinterRequest(ipp_op_t op, const QString& name)
{
    // cupsDoRequest() frees the request itself, so only the response is deleted below.
    ipp_t* request = ippNewRequest(op);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     name.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/");
    ippDelete(response);
    // The success codes of IPP run from 0 up to this one, so a request carried out with ignored or
    // conflicting attributes still counts as done.
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

} // namespace

QString purgeMessage(const PurgeResult& r)
{
    QString text = QStringLiteral("印刷待ちを %1 件取り消しました。").arg(r.cancelled);
    if (!r.refused.isEmpty())
        text += QStringLiteral("\n取り消せなかったプリンター: ") + r.refused.join(QStringLiteral("、"));
    return text;
}

// Tries a size written into the name first, then Qt's own keys such as "A4". The result is invalid
// when neither fits, which readSettings() uses to move on to its next source.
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
        // A number that does not parse, such as "1.2.3", becomes 0 and falls through to the search
        // by name. The fuzzy match turns 210 x 297 mm into A4 proper rather than a custom size.
        if (w > 0 && h > 0)
            return QPageSize(QSizeF(w, h), unit, QString(), QPageSize::FuzzyMatch);
    }
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto sizeId = static_cast<QPageSize::PageSizeId>(id);
        // Custom is skipped because that id carries no measurements.
        if (sizeId != QPageSize::Custom && QPageSize::key(sizeId).compare(media, Qt::CaseInsensitive) == 0)
            return QPageSize(sizeId);
    }
    return QPageSize();
}

// The custom form is one pageSizeFromMedia() reads back: 100 x 150 mm becomes "Custom.100x150mm".
QString mediaForPageSize(const QPageSize& size)
{
    if (size.id() != QPageSize::Custom)
        return QPageSize::key(size.id());
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return QStringLiteral("Custom.%1x%2mm").arg(mm.width()).arg(mm.height());
}

// A4 gives code 9, width 2100 and height 2970. An invalid size gives three zeros, which
// pageSizeOfPaper() turns back into an invalid size.
void paperOfPageSize(const QPageSize& size, int32_t& code, int32_t& width, int32_t& height)
{
    code = 0;
    width = height = 0;
    if (!size.isValid())
        return;
    code = size.windowsId();
    // Paper without a standard code gets 256, which pageSizeOfPaper() does not look up, going by
    // the measurements alone.
    if (code <= 0)
        code = 256;
    const QSizeF mm = size.size(QPageSize::Millimeter);
    width = toInt32(mm.width() * 10.0); // tenths of a millimetre
    height = toInt32(mm.height() * 10.0);
}

// Code 9 with 2100 x 2970 gives A4, and so does code 9 without measurements. Code 9 with 2000 x
// 2970 is 100 tenths off, beyond the 10 (1 mm) allowed, so the measurements decide.
QPageSize pageSizeOfPaper(int32_t code, int32_t width, int32_t height)
{
    if (code > 0 && code < 256) {
        const QPageSize::PageSizeId id = QPageSize::id(code);
        if (id != QPageSize::Custom) {
            const QPageSize standard(id);
            const QSizeF mm = standard.size(QPageSize::Millimeter);
            // A size the driver reports beside its code wins when the two disagree.
            if (width <= 0 || height <= 0
                || (std::abs(mm.width() * 10 - width) <= 10 && std::abs(mm.height() * 10 - height) <= 10))
                return standard;
        }
    }
    if (width > 0 && height > 0)
        return QPageSize(QSizeF(width / 10.0, height / 10.0), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    return QPageSize();
}

QList<PrinterQueue> CupsPrinterSystem::queues()
{
    QList<PrinterQueue> list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        // The built-in printer owns its name; a queue of the same name is not offered.
        if (info.printerName() == builtInPdfPrinterName())
            continue;
        list.append({info.printerName(), info.description(), false});
    }
    list.append({builtInPdfPrinterName(), QStringLiteral("PDFファイルに出力"), true});
    return list;
}

// Gives nothing only for a printer Qt does not know. If CUPS has no destination for it, the
// options read as missing and the fallbacks below apply.
std::optional<QueueSettings> CupsPrinterSystem::readSettings(const QString& name)
{
    if (name == builtInPdfPrinterName())
        return pdfSettings_;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return std::nullopt;
    NamedDest named(name);
    const cups_dest_t* dest = named.dest;

    QueueSettings s;
    // In IPP, 4 is landscape and 5 reverse landscape. Both become 2, so writing the settings back
    // turns a 5 into a 4.
    const QString orientation = optionValue(dest, "orientation-requested");
    s.orientation = (orientation == QStringLiteral("4") || orientation == QStringLiteral("5")
                     || !optionValue(dest, "landscape").isNull())
                        ? 2
                        : 1;

    // Three sources in falling order: the IPP option, the driver's ColorModel, then the printer's
    // default. 1 is monochrome and 2 colour; a value not recognised as monochrome, such as "auto",
    // counts as colour.
    const QString colour = optionValue(dest, "print-color-mode");
    const QString model = optionValue(dest, "ColorModel");
    if (!colour.isEmpty())
        s.colorMode = colour.startsWith(QStringLiteral("monochrome")) || colour == QStringLiteral("bi-level") ? 1 : 2;
    else if (!model.isEmpty())
        s.colorMode = model.compare(QStringLiteral("Gray"), Qt::CaseInsensitive) == 0
                              || model.compare(QStringLiteral("Black"), Qt::CaseInsensitive) == 0
                          ? 1
                          : 2;
    else
        s.colorMode = info.defaultColorMode() == QPrinter::GrayScale ? 1 : 2;

    s.printQuality = qualityFromOptions(dest);

    bool ok = false;
    const int copies = optionValue(dest, "copies").toInt(&ok);
    // Missing, unreadable, zero or too large for 16 bits: each of these means one copy.
    s.copies = ok && copies > 0 && copies <= 32767 ? static_cast<int16_t>(copies) : 1;

    QPageSize page = pageSizeFromMedia(optionValue(dest, "media"));
    if (!page.isValid())
        page = pageSizeFromMedia(optionValue(dest, "PageSize"));
    if (!page.isValid())
        page = info.defaultPageSize();
    paperOfPageSize(page, s.paperCode, s.paperWidth, s.paperHeight);
    return s;
}

// Changes the saved options of the queue, not one job. CUPS saves destinations as a list, so the
// full list is fetched, one entry is edited in place and the list is written back.
bool CupsPrinterSystem::writeSettings(const QString& name, const QueueSettings& settings, bool withPaper)
{
    if (name == builtInPdfPrinterName()) {
        QueueSettings kept = settings;
        // Without paper, the size chosen earlier for the PDF printer survives the new settings.
        if (!withPaper) {
            kept.paperCode = pdfSettings_.paperCode;
            kept.paperWidth = pdfSettings_.paperWidth;
            kept.paperHeight = pdfSettings_.paperHeight;
        }
        pdfSettings_ = kept;
        return true;
    }
    if (QPrinterInfo::printerInfo(name).isNull())
        return false;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    // Points into the dests array, so it is valid only until that array is freed.
    cups_dest_t* dest = cupsGetDest(name.toUtf8().constData(), nullptr, count, dests);
    if (!dest) {
        cupsFreeDests(count, dests);
        return false;
    }
    auto set = [dest](const char* option, const QString& value) {
        // Adding an option may move the array, so both the count and the pointer are stored back.
        dest->num_options = cupsAddOption(option, value.toUtf8().constData(), dest->num_options, &dest->options);
    };
    auto drop = [dest](const char* option) {
        dest->num_options = cupsRemoveOption(option, dest->num_options, &dest->options);
    };
    // readSettings() takes a leftover "landscape" as orientation 2 whatever orientation-requested
    // says.
    drop("landscape");
    set("orientation-requested", settings.orientation == 2 ? QStringLiteral("4") : QStringLiteral("3"));
    set("print-color-mode", settings.colorMode == 1 ? QStringLiteral("monochrome") : QStringLiteral("color"));
    set("copies", QString::number(std::max<int>(1, settings.copies)));
    // Both go before one is set: qualityFromOptions() looks at print-quality first, so an old
    // level would hide a new resolution. With printQuality 0 neither is set again.
    drop("print-quality");
    drop("printer-resolution");
    if (settings.printQuality > 0)
        set("printer-resolution", QString::number(settings.printQuality) + QStringLiteral("dpi"));
    else if (settings.printQuality == -1 || settings.printQuality == -2)
        set("print-quality", QStringLiteral("3"));
    else if (settings.printQuality == -3)
        set("print-quality", QStringLiteral("4"));
    else if (settings.printQuality == -4)
        set("print-quality", QStringLiteral("5"));
    if (withPaper) {
        const QPageSize page = pageSizeOfPaper(settings.paperCode, settings.paperWidth, settings.paperHeight);
        if (page.isValid()) {
            // "media" takes over from "PageSize". When the paper cannot be worked out, both
            // options stay as they were.
            drop("PageSize");
            set("media", mediaForPageSize(page));
        }
    }
    const bool ok = cupsSetDests2(CUPS_HTTP_DEFAULT, count, dests) == 0;
    cupsFreeDests(count, dests);
    return ok;
}

// The options go with this job only; the queue's saved ones are not changed. Gives the job number,
// or nothing when the job was not accepted.
std::optional<int> CupsPrinterSystem::submitPdf(const QString& name, const QString& pdf, const QString& title,
                                                const QueueSettings& settings)
{
    if (name == builtInPdfPrinterName() || QPrinterInfo::printerInfo(name).isNull())
        return std::nullopt;
    cups_option_t* options = nullptr;
    int count = 0;
    auto set = [&](const char* option, const QString& value) {
        count = cupsAddOption(option, value.toUtf8().constData(), count, &options);
    };
    set("copies", QString::number(std::max<int>(1, settings.copies)));
    set("print-color-mode", settings.colorMode == 1 ? QStringLiteral("monochrome") : QStringLiteral("color"));
    // The same mapping as in writeSettings(); a change to one belongs in the other too.
    if (settings.printQuality > 0)
        set("printer-resolution", QString::number(settings.printQuality) + QStringLiteral("dpi"));
    else if (settings.printQuality == -1 || settings.printQuality == -2)
        set("print-quality", QStringLiteral("3"));
    else if (settings.printQuality == -3)
        set("print-quality", QStringLiteral("4"));
    else if (settings.printQuality == -4)
        set("print-quality", QStringLiteral("5"));
    const QPageSize page = pageSizeOfPaper(settings.paperCode, settings.paperWidth, settings.paperHeight);
    if (page.isValid())
        set("media", mediaForPageSize(page));
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), QFile::encodeName(pdf).constData(),
                                   title.toUtf8().constData(), count, options);
    // Freed before the result is looked at, so a refused job does not leak them.
    cupsFreeOptions(count, options);
    if (job <= 0)
        return std::nullopt;
    return job;
}

// The jobs are counted before the cancel request, and that count is what gets reported. A queue
// that refuses adds its name and the reason to the result, and the loop goes on.
PurgeResult CupsPrinterSystem::purgeMyJobs()
{
    PurgeResult result;
    for (const PrinterQueue& q : queues()) {
        if (q.builtIn)
            continue;
        const QByteArray name = q.name.toUtf8();
        // On a shared server other people's jobs are theirs: only this user's go.
        cups_job_t* jobs = nullptr;
        // cupsGetJobs2() returns -1 on failure; raised to 0, it makes the queue count as having no
        // jobs.
        const int mine = std::max(0, cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 1, CUPS_WHICHJOBS_ACTIVE));
        cupsFreeJobs(mine, jobs);
        if (mine > 0) {
            // The error text belongs to the latest request, so it is read here, before the resume
            // request below replaces it.
            if (sendPrinterRequest(IPP_OP_CANCEL_MY_JOBS, q.name))
                result.cancelled += mine;
            else
                result.refused.append(q.name + QStringLiteral(": ") + QString::fromUtf8(cupsLastErrorString()));
        }
        // A queue that stopped on an error takes jobs again (where this user may say so).
        sendPrinterRequest(IPP_OP_RESUME_PRINTER, q.name);
    }
    return result;
}

} // namespace ramidoku
