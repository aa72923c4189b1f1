/*
 * Checks NAME=VALUE texts against a queue's options, folds such options into a print's settings,
 * and holds the state behind the properties form. checkJobOptions stops at the first text it
 * cannot match; applyJobOptions expects the queue's spelling and overwrites only the settings the
 * options name. The form keeps two copies of the queue's options, the edited one and the one last
 * known to be stored, and keep sends what differs between them. Until open has run both are empty,
 * and choose finds nothing.
 */
#include "print/printer_options.h"

#include "platform/button_captions.h"
#include "platform/cups/cups_printer_system.h"
#include "print/print_form.h"

namespace ramidoku {
namespace {

const QueueOption* findOption(const QList<QueueOption>& options, const QString& name)
{
    // The exact pass runs through the whole list first, so of two names that differ only in case
    // the one typed exactly wins. The result points into options and is good only while that list
    // lives.
    for (const QueueOption& o : options)
        if (o.name == name)
            return &o;
    // Option keywords are case-sensitive to the driver, not to the person typing.
    for (const QueueOption& o : options)
        if (o.name.compare(name, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

const OptionChoice* findChoice(const QueueOption& option, const QString& value)
{
    for (const OptionChoice& c : option.choices)
        if (c.value == value)
            return &c;
    for (const OptionChoice& c : option.choices)
        if (c.value.compare(value, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString listOf(const QStringList& words, int most = 40)
{
    if (words.size() <= most)
        return words.join(QStringLiteral(", "));
    return words.mid(0, most).join(QStringLiteral(", ")) + QStringLiteral(", … (%1 in all)").arg(words.size());
}

} // namespace

CheckedOptions checkJobOptions(const QString& queue, const QList<QueueOption>& available, const QStringList& given)
{
    CheckedOptions r;
    for (const QString& text : given) {
        const qsizetype eq = text.indexOf(u'=');
        // Refuses a text with no = (−1), an empty name (0) or nothing after the =. Only the first
        // = divides, so A=b=c is name A with value b=c.
        if (eq <= 0 || eq == text.size() - 1) {
            r.error = QStringLiteral("--option needs NAME=VALUE, not \"%1\"").arg(text);
            return r;
        }
        const QString name = text.left(eq).trimmed();
        const QString value = text.mid(eq + 1).trimmed();
        const QueueOption* option = findOption(available, name);
        if (!option) {
            QStringList names;
            for (const QueueOption& o : available)
                names.append(o.name);
            r.error = available.isEmpty()
                          ? QStringLiteral("%1 has no options to set").arg(queue)
                          : QStringLiteral("%1 has no option %2; its options: %3").arg(queue, name, listOf(names));
            return r;
        }
        const OptionChoice* choice = findChoice(*option, value);
        if (!choice) {
            QStringList values;
            for (const OptionChoice& c : option->choices)
                values.append(c.value);
            r.error = QStringLiteral("%1 is not a choice of %2 on %3; the choices: %4")
                          .arg(value, option->name, queue, listOf(values));
            return r;
        }
        // The queue's spelling replaces the typed one, which matters to applyJobOptions because it
        // compares names exactly. A later error leaves earlier options in here, so error has to be
        // read first.
        r.options.append({option->name, choice->value});
    }
    return r;
}

void applyJobOptions(PrinterSetup& setup, const JobOptions& options)
{
    const auto given = [&](std::initializer_list<const char*> names) {
        for (const auto& o : options)
            for (const char* n : names)
                if (o.first == QLatin1String(n))
                    return true;
        return false;
    };
    const QueueSettings now = queueSettingsOf(setup);
    // Over what the print asks for now, so that only what the options name changes.
    JobOptions all;
    // Only the colour is seeded; the other members of wanted count below only when an option names
    // them.
    all.append({QStringLiteral("print-color-mode"),
                now.colorMode == 1 ? QStringLiteral("monochrome") : QStringLiteral("color")});
    all.append(options);
    const QueueSettings wanted = settingsFromOptions(all);
    QueueSettings merged = now;
    // Code, width and height move together, so the paper cannot end up with one sheet's code and
    // another's size.
    if (given({"media", "PageSize"}) && wanted.paperCode > 0) {
        merged.paperCode = wanted.paperCode;
        merged.paperWidth = wanted.paperWidth;
        merged.paperHeight = wanted.paperHeight;
    }
    if (given({"print-color-mode", "ColorModel"})) {
        // The colour model names the colour only when no print-color-mode is given after it.
        JobOptions colour;
        for (const auto& o : options)
            if (o.first == QStringLiteral("print-color-mode") || o.first == QStringLiteral("ColorModel"))
                colour.append(o);
        // given has just found one of the two names, so this list is never empty. It lacks the
        // seeded print-color-mode: a lone ColorModel is read without the current colour beside it.
        const QString& last = colour.last().first;
        merged.colorMode
            = last == QStringLiteral("ColorModel") ? settingsFromOptions(colour).colorMode : wanted.colorMode;
    }
    if (given({"printer-resolution", "Resolution", "print-quality"}) && wanted.printQuality != 0)
        merged.printQuality = wanted.printQuality;
    if (given({"copies"}))
        merged.copies = wanted.copies;
    takeQueueSettings(setup, merged);
}

QString optionsNotKeptMessage(const QString& queue)
{
    return QStringLiteral("プリンター「%1」の設定を保存できませんでした。").arg(queue);
}

PrinterPropertyForm::PrinterPropertyForm(PrinterSystem& printers, Prompter& prompter, QString queue)
    : printers_(printers), prompter_(prompter), queue_(std::move(queue))
{}

QString PrinterPropertyForm::emptyNote() const
{
    return options_.isEmpty() ? QStringLiteral("このプリンターには設定できる項目がありません。") : QString();
}

void PrinterPropertyForm::open()
{
    options_ = printers_.options(queue_);
    kept_ = options_;
}

bool PrinterPropertyForm::choose(const QString& option, const QString& value)
{
    for (QueueOption& o : options_) {
        if (o.name != option)
            continue;
        const OptionChoice* c = findChoice(o, value);
        if (!c)
            return false;
        o.current = c->value;
        return true;
    }
    return false;
}

JobOptions PrinterPropertyForm::changes() const
{
    JobOptions list;
    // Pairs the lists by position, which works because choose alters only current and never the
    // order. A choice set back to its kept value drops out.
    for (qsizetype i = 0; i < options_.size() && i < kept_.size(); ++i)
        if (options_.at(i).current != kept_.at(i).current)
            list.append({options_.at(i).name, options_.at(i).current});
    return list;
}

bool PrinterPropertyForm::keep()
{
    const JobOptions list = changes();
    if (list.isEmpty())
        return true;
    // On failure kept_ stays as it was, so the same choices still count as changed and another
    // keep sends them again.
    if (!printers_.storeOptions(queue_, list)) {
        prompter_.confirmBox(optionsNotKeptMessage(queue_), kCaptionOk, QString());
        return false;
    }
    kept_ = options_;
    return true;
}

} // namespace ramidoku
