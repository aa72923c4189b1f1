#pragma once
// A queue's own options (paper, resolution, colour model, duplex and whatever
// else its driver offers), as the properties form `frmPrinterProperty` shows
// them and as a print asks for them: checking options given for one print
// against the queue's choices, their effect on the print settings, and the
// form's state and commands without its widget.
#include "document/carried_records.h"
#include "platform/printer_system.h"
#include "platform/prompter.h"

#include <QString>

namespace ramidoku {

// Options given as "NAME=VALUE" (the command line's --option), checked against
// the queue's choices: the options as the queue spells them, or why not.
struct CheckedOptions {
    JobOptions options;
    QString error; // empty when every option is one of the queue's
};
CheckedOptions checkJobOptions(const QString& queue, const QList<QueueOption>& available, const QStringList& given);

// What options of a print change in its settings: the paper, colour and
// quality they name (the rest goes to the driver as it is).
void applyJobOptions(PrinterSetup& setup, const JobOptions& options);

// frmPrinterProperty: "プロパティー設定" keeps the choices with the queue for this
// user, "設定終了" keeps them and closes; the print form reads them back.
class PrinterPropertyForm {
public:
    PrinterPropertyForm(PrinterSystem& printers, Prompter& prompter, QString queue);

    const QString& queue() const { return queue_; }
    // The options with the choice each now shows in `current`.
    const QList<QueueOption>& options() const { return options_; }
    // Shown when the queue has nothing to set.
    QString emptyNote() const;

    // Opening: the queue's options and what new jobs get now.
    void open();
    // A choice made on the form; false when `value` is not one of the option's.
    bool choose(const QString& option, const QString& value);
    // The choices that differ from what the queue keeps.
    JobOptions changes() const;
    // "プロパティー設定": the changed choices kept with the queue. False, told,
    // when the queue would not keep them.
    bool keep();

private:
    PrinterSystem& printers_;
    Prompter& prompter_;
    QString queue_;
    QList<QueueOption> options_;
    QList<QueueOption> kept_;
};

// "プリンター「Q」の設定を保存できませんでした。"
QString optionsNotKeptMessage(const QString& queue);

} // namespace ramidoku
