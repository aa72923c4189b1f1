#pragma once
// Everything a command asks of a person goes through this interface: the
// program's window implements it with real dialogs, tests with a script of answers
// and a record of every message shown.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdint>
#include <optional>

namespace ramidoku {

class Prompter {
public:
    virtual ~Prompter() = default;

    // The confirmation box: message and two button texts (an empty text hides
    // that button). Returns 1 for the first button, 0 for the second.
    virtual int confirmBox(const QString& message, const QString& first, const QString& second) = 0;

    // A plain message box with an OK button.
    virtual void messageBox(const QString& message) = 0;

    // A message box with OK and Cancel; true for OK.
    virtual bool okCancelBox(const QString& message) = 0;

    virtual std::optional<QString> inputBox(const QString& prompt, const QString& defaultText) = 0;
    // Colours in the model form 0x00BBGGRR (red in the low byte).
    virtual std::optional<int32_t> chooseColour(int32_t initial) = 0;

    // File choosers; `filter` uses Qt's "Name (*.ext)" form.
    virtual std::optional<QString> chooseOpenFile(const QString& caption, const QString& startDir,
                                                  const QString& filter)
        = 0;
    virtual std::optional<QString> chooseSaveFile(const QString& caption, const QString& startDir,
                                                  const QString& filter)
        = 0;

    // Busy pointer around long work.
    virtual void setBusy(bool busy) { Q_UNUSED(busy); }
};

} // namespace ramidoku
