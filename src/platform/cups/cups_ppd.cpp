/*
 * Turns a queue's driver description into what the print dialogs and the print path need. A
 * QueuePpd gets its file from the server or from disk, and open() parses it twice: through libcups
 * into ppd_ and line by line into japanese_. The const queries then answer from those two, or with
 * empty results when no PPD could be opened. A queue without a PPD is served by ippQueueOptions(),
 * which builds the same QueueOption list from the queue's IPP attributes. runPpdFilters() needs
 * the PPD file itself, so the QueuePpd that lent its path() must outlive the run.
 */
#include "platform/cups/cups_ppd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPageSize>
#include <QProcess>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#include <QStandardPaths>
#include <QStringDecoder>

// The PPD calls are the only way to a driver's own options and filters; CUPS
// marks them as old, not as going.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace ramidoku {
namespace {

// PPD strings are UTF-8 in the drivers CUPS makes, Latin-1 in some older ones.
QString ppdText(const char* s)
{
    // Optional PPD fields may be null. Empty text lets firstOf() and the filter list pass over
    // them without checks of their own.
    if (!s)
        return QString();
    const QByteArray bytes(s);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // One bad sequence makes the whole string Latin-1, not just the bad byte: a lone 0xE9 before a
    // space is no UTF-8, so it reads as é. The error flag is valid only after the decoding above.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The Japanese words of a PPD: its "*ja.Translation KEYWORD/text:" and
// "*ja.KEYWORD CHOICE/text:" lines. Read from the file, because the PPD reader
// keeps only the translations of the process's own language, and the program
// speaks Japanese whatever that is.
QHash<QString, QString> japaneseWords(const QString& path)
{
    QHash<QString, QString> words;
    QFile f(path);
    // An unreadable file costs only the Japanese words; captions then come from the next source in
    // line.
    if (!f.open(QIODevice::ReadOnly))
        return words;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine();
        if (!line.startsWith("*ja."))
            continue;
        const qsizetype slash = line.indexOf('/');
        // The search starts at the slash, so the text ends at the first colon after it. For
        // *ja.Duplex None/片面: the slash is at 15, the key is the 11 characters from 4, "Duplex
        // None", and the text is 片面.
        const qsizetype colon = line.indexOf(':', slash);
        if (slash < 0 || colon < 0)
            continue;
        // Runs of spaces shrink to one, because options() looks keys up with exactly one space
        // between keyword and choice.
        const QString key = ppdText(line.mid(4, slash - 4).constData()).simplified();
        const QString text = ppdText(line.mid(slash + 1, colon - slash - 1).constData()).trimmed();
        // An empty translation is left out so that it can't hide a later fallback; a repeated key
        // keeps its last text.
        if (!text.isEmpty())
            words.insert(key, text);
    }
    return words;
}

// The order of the arguments is the order of preference; null and empty count alike as absent.
QString firstOf(std::initializer_list<QString> texts)
{
    for (const QString& t : texts)
        if (!t.isEmpty())
            return t;
    return QString();
}

// A filter line: "source cost program" (cupsFilter) or "source destination
// cost program" (cupsFilter2); the program is the last word.
QString filterProgram(const char* line)
{
    // "application/vnd.cups-raster 0 rastertofoo" gives rastertofoo, and "application/pdf 0 -"
    // gives "-". A null or blank line gives an empty string, which driver() removes.
    const QStringList words = ppdText(line).split(u' ', Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.last();
}

QString serverBin()
{
    // A variable that is set but empty counts as not set.
    const QString env = qEnvironmentVariable("CUPS_SERVERBIN");
    return env.isEmpty() ? QStringLiteral("/usr/lib/cups") : env;
}

QString valueText(ipp_attribute_t* a, int i)
{
    // The text made here is both the value of a choice and the key for its caption, so it has to
    // keep the form of a job option: the enum 4 of print-quality becomes "4", which
    // standardChoiceCaption() finds as print-quality=4.
    switch (ippGetValueTag(a)) {
    case IPP_TAG_INTEGER:
    case IPP_TAG_ENUM:
        return QString::number(ippGetInteger(a, i));
    case IPP_TAG_RESOLUTION: {
        ipp_res_t units;
        int y = 0;
        const int x = ippGetResolution(a, i, &y, &units);
        const QString unit = units == IPP_RES_PER_INCH ? QStringLiteral("dpi") : QStringLiteral("dpcm");
        // Equal axes are written once: 600 by 600 gives 600dpi, 600 by 1200 gives 600x1200dpi.
        return x == y ? QString::number(x) + unit : QStringLiteral("%1x%2").arg(x).arg(y) + unit;
    }
    default:
        return QString::fromUtf8(ippGetString(a, i, nullptr));
    }
}

QString storedValue(const JobOptions& stored, const QString& name)
{
    // Read from the end, because a later option wins over an earlier one of the same name. Empty
    // means that nothing is stored, so callers go on to the default.
    for (auto it = stored.crbegin(); it != stored.crend(); ++it)
        if (it->first.compare(name, Qt::CaseInsensitive) == 0)
            return it->second;
    return QString();
}

QString mediaCaption(const QString& value)
{
    const QString standard = standardChoiceCaption(QStringLiteral("media"), value);
    if (!standard.isEmpty())
        return standard;
    // Unlike standardChoiceCaption(), this never leaves a paper without a caption: an unknown size
    // shows its raw name.
    return value;
}

} // namespace

QString standardOptionCaption(const QString& name)
{
    // Holds PPD keywords and IPP names side by side, since both options() and ippQueueOptions()
    // ask here. The lookup is case-sensitive.
    static const QHash<QString, QString> captions{
        {QStringLiteral("PageSize"), QStringLiteral("用紙サイズ")},
        {QStringLiteral("media"), QStringLiteral("用紙サイズ")},
        {QStringLiteral("Resolution"), QStringLiteral("解像度")},
        {QStringLiteral("printer-resolution"), QStringLiteral("解像度")},
        {QStringLiteral("ColorModel"), QStringLiteral("カラーモード")},
        {QStringLiteral("print-color-mode"), QStringLiteral("印刷する色")},
        {QStringLiteral("Duplex"), QStringLiteral("両面印刷")},
        {QStringLiteral("sides"), QStringLiteral("両面印刷")},
        {QStringLiteral("InputSlot"), QStringLiteral("給紙方法")},
        {QStringLiteral("MediaType"), QStringLiteral("用紙の種類")},
        {QStringLiteral("OutputBin"), QStringLiteral("排紙先")},
        {QStringLiteral("print-quality"), QStringLiteral("印字品質")},
    };
    return captions.value(name);
}

QString standardChoiceCaption(const QString& option, const QString& value)
{
    static const QHash<QString, QString> captions{
        {QStringLiteral("print-color-mode=color"), QStringLiteral("カラー")},
        {QStringLiteral("print-color-mode=monochrome"), QStringLiteral("白黒")},
        {QStringLiteral("print-color-mode=auto"), QStringLiteral("自動")},
        {QStringLiteral("ColorModel=Gray"), QStringLiteral("白黒")},
        {QStringLiteral("ColorModel=RGB"), QStringLiteral("カラー")},
        {QStringLiteral("ColorModel=CMYK"), QStringLiteral("カラー (CMYK)")},
        {QStringLiteral("sides=one-sided"), QStringLiteral("片面")},
        {QStringLiteral("sides=two-sided-long-edge"), QStringLiteral("両面（長辺とじ）")},
        {QStringLiteral("sides=two-sided-short-edge"), QStringLiteral("両面（短辺とじ）")},
        {QStringLiteral("Duplex=None"), QStringLiteral("片面")},
        {QStringLiteral("Duplex=DuplexNoTumble"), QStringLiteral("両面（長辺とじ）")},
        {QStringLiteral("Duplex=DuplexTumble"), QStringLiteral("両面（短辺とじ）")},
        {QStringLiteral("print-quality=3"), QStringLiteral("簡易印刷")},
        {QStringLiteral("print-quality=4"), QStringLiteral("標準")},
        {QStringLiteral("print-quality=5"), QStringLiteral("高品質")},
    };
    const QString c = captions.value(option + u'=' + value);
    // Only papers go on to the search below; other choices without an entry return empty, and the
    // caller picks the next caption.
    if (!c.isEmpty() || (option != QStringLiteral("media") && option != QStringLiteral("PageSize")))
        return c;
    // Compares the value with Qt's PPD-style size keys, ignoring case. "a4" is found as A4, while
    // an IPP name such as iso_a4_210x297mm matches no key and ends as an empty caption. Custom
    // lies within the id range but has no fixed size, so it is passed over.
    const QPageSize page = [&] {
        for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
            const auto sizeId = static_cast<QPageSize::PageSizeId>(id);
            if (sizeId != QPageSize::Custom && QPageSize::key(sizeId).compare(value, Qt::CaseInsensitive) == 0)
                return QPageSize(sizeId);
        }
        return QPageSize();
    }();
    return page.isValid() ? page.name() : QString();
}

QueuePpd::QueuePpd(const CupsConnection& cups, const QString& name)
{
    // Leaving early keeps ppd_ null, which is how exists() and the queries know there is no
    // driver.
    if (!cups)
        return;
    // An empty name makes libcups create a temporary file, and a time of 0 makes it fetch the PPD
    // whatever its age.
    char file[1024] = "";
    time_t modified = 0;
    if (cupsGetPPD3(cups.http(), name.toUtf8().constData(), &modified, file, sizeof file) != HTTP_STATUS_OK) {
        // A failed fetch may still have made the file. path_ is not set yet, so the destructor
        // would not remove it.
        if (file[0])
            ::unlink(file);
        return;
    }
    path_ = QString::fromLocal8Bit(file);
    // Must be set before open(), which deletes the file on a parse failure only when it was
    // fetched.
    fetched_ = true;
    open();
}

// fetched_ stays false here, so neither open() nor the destructor deletes the caller's file.
QueuePpd::QueuePpd(const QString& ppdFile) : path_(ppdFile) { open(); }

void QueuePpd::open()
{
    ppd_ = ppdOpenFile(QFile::encodeName(path_).constData());
    if (!ppd_) {
        if (fetched_)
            QFile::remove(path_);
        // An empty path tells the destructor that no file is left to remove.
        path_.clear();
        return;
    }
    japanese_ = japaneseWords(path_);
}

QueuePpd::~QueuePpd()
{
    if (ppd_)
        ppdClose(ppd_);
    if (fetched_ && !path_.isEmpty())
        QFile::remove(path_);
}

QueueDriver QueuePpd::driver() const
{
    QueueDriver d;
    // The early returns of this method leave d.kind at its default; only a driver with work to do
    // on this machine changes it.
    if (!ppd_)
        return d;
    d.model = ppdText(ppd_->nickname);
    // A driverless queue's PPD is made by CUPS from what the printer says; the
    // printer takes the print as it is.
    if (ppdText(ppd_->pcfilename).compare(QStringLiteral("ippeve.ppd"), Qt::CaseInsensitive) == 0
        || d.model.contains(QStringLiteral("IPP Everywhere"), Qt::CaseInsensitive)
        || d.model.contains(QStringLiteral("driverless"), Qt::CaseInsensitive))
        return d;

    QStringList programs;
    for (int i = 0; i < ppd_->num_filters; ++i)
        programs.append(filterProgram(ppd_->filters[i]));
    // ppdFindNextAttr() goes on from a position kept inside ppd_, so no other attribute search on
    // it may run within this loop.
    for (ppd_attr_t* a = ppdFindAttr(ppd_, "cupsFilter2", nullptr); a;
         a = ppdFindNextAttr(ppd_, "cupsFilter2", nullptr))
        programs.append(filterProgram(a->value));
    // Empty names must go first, or they would count in size() and a pure pass-through would look
    // like a driver.
    programs.removeAll(QString());
    // "-" passes the print through untouched: such a device reads the PDF.
    const bool passThrough = !programs.isEmpty() && programs.count(QStringLiteral("-")) == programs.size();
    if (passThrough)
        return d;
    // Reached with "-" only beside real programs; left in, it would be looked up as a file and
    // reported missing.
    programs.removeAll(QStringLiteral("-"));

    d.kind = QueueDriver::Filters;
    // Even a complete set of filters is of no use without the program that runs them.
    if (cupsFilterProgram().isEmpty()) {
        d.kind = QueueDriver::FiltersMissing;
        return d;
    }
    // Without filter lines the driver is a PostScript one, which CUPS's own
    // filters serve.
    for (const QString& p : std::as_const(programs)) {
        // A bare name is looked up below the filter directory, so rastertofoo becomes
        // /usr/lib/cups/filter/rastertofoo by default; an absolute path is taken as it is.
        const QString path = p.startsWith(u'/') ? p : serverBin() + QStringLiteral("/filter/") + p;
        if (!QFileInfo(path).isExecutable())
            d.kind = QueueDriver::FiltersMissing;
    }
    return d;
}

QString QueuePpd::defaultChoice(const char* keyword) const
{
    if (!ppd_)
        return QString();
    ppd_option_t* o = ppdFindOption(ppd_, keyword);
    return o ? ppdText(o->defchoice) : QString();
}

bool QueuePpd::colourDevice() const { return ppd_ && ppd_->color_device; }

QList<QueueOption> QueuePpd::options(const JobOptions& stored) const
{
    QList<QueueOption> list;
    if (!ppd_)
        return list;
    // The lambda receives itself as `self` because it can't refer to its own name while its type
    // is being deduced. Options of subgroups land in the same flat list under the heading of their
    // top group.
    const auto groupOptions = [&](ppd_group_t* g, const QString& heading, auto& self) -> void {
        for (int i = 0; i < g->num_options; ++i) {
            ppd_option_t* o = g->options + i;
            const QString keyword = ppdText(o->keyword);
            if (keyword == QStringLiteral("PageRegion") || o->num_choices == 0)
                continue;
            QueueOption q;
            q.name = keyword;
            // The driver's own Japanese comes first, then the shared captions, then the driver's
            // text in its own language, and last the bare keyword.
            q.caption = firstOf({japanese(QStringLiteral("Translation ") + keyword), standardOptionCaption(keyword),
                                 ppdText(o->text), keyword});
            q.group = heading;
            for (int c = 0; c < o->num_choices; ++c) {
                const QString value = ppdText(o->choices[c].choice);
                // A custom size needs its dimensions: it is asked for by name
                // ("Custom.100x150mm"), not chosen from the list.
                if (value == QStringLiteral("Custom"))
                    continue;
                q.choices.append(
                    {value, firstOf({japanese(keyword + u' ' + value), standardChoiceCaption(keyword, value),
                                     ppdText(o->choices[c].text), value})});
            }
            const QString mine = storedValue(stored, keyword);
            // The stored value is not checked against the choices: Custom.100x150mm stays current
            // although the list has no such entry.
            q.current = mine.isEmpty() ? ppdText(o->defchoice) : mine;
            list.append(q);
        }
        for (int s = 0; s < g->num_subgroups; ++s)
            self(g->subgroups + s, heading, self);
    };
    for (int i = 0; i < ppd_->num_groups; ++i) {
        ppd_group_t* g = ppd_->groups + i;
        const QString name = ppdText(g->name);
        QString heading = japanese(QStringLiteral("Translation ") + name);
        if (heading.isEmpty())
            heading = name == QStringLiteral("General")              ? QStringLiteral("基本設定")
                      : name == QStringLiteral("InstallableOptions") ? QStringLiteral("取り付けオプション")
                                                                     : ppdText(g->text);
        groupOptions(g, heading, groupOptions);
    }
    return list;
}

QList<QueueOption> ippQueueOptions(const CupsConnection& cups, const QString& name, const JobOptions& stored)
{
    QList<QueueOption> list;
    if (!cups)
        return list;
    cups_dest_t* dest = cupsGetNamedDest(cups.http(), name.toUtf8().constData(), nullptr);
    if (!dest)
        return list;
    cups_dinfo_t* info = cupsCopyDestInfo(cups.http(), dest);
    if (info) {
        for (const char* option : {"media", "print-color-mode", "sides", "print-quality", "printer-resolution"}) {
            // The attribute belongs to `info`, so it is not freed here and must not be used after
            // cupsFreeDestInfo().
            ipp_attribute_t* supported = cupsFindDestSupported(cups.http(), dest, info, option);
            if (!supported)
                continue;
            QueueOption q;
            q.name = QString::fromLatin1(option);
            q.caption = standardOptionCaption(q.name);
            q.group = QStringLiteral("基本設定");
            for (int i = 0; i < ippGetCount(supported); ++i) {
                const QString value = valueText(supported, i);
                const QString caption = q.name == QStringLiteral("media")
                                            ? mediaCaption(value)
                                            : firstOf({standardChoiceCaption(q.name, value), value});
                q.choices.append({value, caption});
            }
            if (q.choices.isEmpty())
                continue;
            q.current = storedValue(stored, q.name);
            // Without a stored choice the first default value the service names is taken; with
            // neither, current stays empty.
            if (q.current.isEmpty())
                if (ipp_attribute_t* def = cupsFindDestDefault(cups.http(), dest, info, option))
                    q.current = valueText(def, 0);
            list.append(q);
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return list;
}

QString cupsFilterProgram()
{
    QString found = QStandardPaths::findExecutable(QStringLiteral("cupsfilter"));
    // The administration directories are often not in an ordinary user's PATH, so they are
    // searched second.
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(
            QStringLiteral("cupsfilter"),
            {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/local/sbin")});
    return found;
}

QString runPpdFilters(const QString& ppdPath, const QString& pdf, const QString& out, const JobOptions& options,
                      int copies, int timeoutMs)
{
    const QString program = cupsFilterProgram();
    if (program.isEmpty())
        return QStringLiteral("cupsfilter is not installed");
    // The arguments go to the program as they are, never through a shell.
    QStringList args{QStringLiteral("-p"),
                     ppdPath,
                     QStringLiteral("-e"),
                     QStringLiteral("-i"),
                     QStringLiteral("application/pdf"),
                     QStringLiteral("-m"),
                     QStringLiteral("printer/foo"),
                     QStringLiteral("-t"),
                     QStringLiteral("ZEL_PRINT")};
    // runDriver() takes copies out of the options, so the count reaches the filters this way
    // alone.
    if (copies > 1)
        args << QStringLiteral("-n") << QString::number(copies);
    for (const auto& [name, value] : options)
        args << QStringLiteral("-o") << name + u'=' + value;
    args << pdf;
    QProcess p;
    // The device data goes straight to the file, replacing what it held, and the error stream
    // stays apart for the message below.
    p.setStandardOutputFile(out, QIODevice::Truncate);
    // cupsfilter runs the driver's filters as children of its own: a group of
    // their own, so a driver that hangs goes with all it started.
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return QStringLiteral("cupsfilter could not be started");
    if (!p.waitForFinished(timeoutMs)) {
        // The child made itself leader of its group, so its process id is also the group's; the
        // minus sign addresses the whole group. An id of 0 must be kept out, since kill() would
        // then signal this program's own group.
        if (const qint64 group = p.processId(); group > 0)
            ::kill(-static_cast<pid_t>(group), SIGKILL);
        p.kill();
        // Waits for the killed process to be collected before `p` is destroyed.
        p.waitForFinished(5000);
        return QStringLiteral("the driver did not finish within %1 s").arg(timeoutMs / 1000);
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // The filters say what went wrong on their error stream, one line each;
        // the last error line is the one that stopped them.
        QString why;
        for (const QString& line : QString::fromLocal8Bit(p.readAllStandardError()).split(u'\n'))
            if (line.startsWith(QStringLiteral("ERROR:")) || line.startsWith(QStringLiteral("cupsfilter:")))
                why = line.trimmed();
        return why.isEmpty() ? QStringLiteral("the driver failed (exit status %1)").arg(p.exitCode()) : why;
    }
    // A zero exit status alone is not success: an empty output file, or none at all, has size 0
    // and is reported.
    if (QFileInfo(out).size() == 0)
        return QStringLiteral("the driver made no data");
    return QString();
}

} // namespace ramidoku

#pragma GCC diagnostic pop
