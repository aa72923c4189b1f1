#pragma once
// The person at a command line: every message goes to the error stream as one
// line, and every question is answered with its first button, so a batch run
// sees what a person would have been told.
#include "platform/prompter.h"

#include <QTextStream>

namespace ramidoku::cli {

class PrintingPrompter : public Prompter {
public:
    explicit PrintingPrompter(QTextStream& err) : err_(err) {}
    int confirmBox(const QString& message, const QString& first, const QString& second) override
    {
        // A plain notice is just its text; for a question, which answer was taken.
        say(message, second.isEmpty() ? QString() : first);
        // A question goes on with its first answer; a message with one button
        // is the command saying it could not do what was asked.
        if (second.isEmpty())
            ++complaints;
        return 1;
    }
    void messageBox(const QString& message) override
    {
        say(message, QString());
        ++complaints;
    }
    bool okCancelBox(const QString& message) override
    {
        say(message, QString());
        return true;
    }
    std::optional<QString> inputBox(const QString&, const QString&) override { return std::nullopt; }
    std::optional<int32_t> chooseColour(int32_t) override { return std::nullopt; }
    std::optional<QString> chooseOpenFile(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }

    // Messages shown so far that were not questions.
    int complaints = 0;

private:
    void say(const QString& message, const QString& button)
    {
        err_ << "ramidoku-cli: "
             << QString(message)
                    .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                    .replace(u'\r', u' ')
                    .replace(u'\n', u' ');
        if (!button.isEmpty())
            err_ << " (answered " << button << ')';
        err_ << '\n';
    }
    QTextStream& err_;
};

} // namespace ramidoku::cli
