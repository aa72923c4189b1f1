#pragma once
// A Prompter that answers from a script and records every message, so tests
// assert the exact texts a person would see.
#include "platform/prompter.h"

#include <QList>
#include <QString>
#include <deque>
#include <optional>

namespace ramidoku::testing {

struct Shown {
    QString kind; // "confirm", "message", "okcancel", "input"
    QString message;
    // For "confirm" these hold the two choices; for "input", `first` is the default text.
    // Otherwise both stay empty.
    QString first;
    QString second;
    bool operator==(const Shown&) const = default;
};

class FakePrompter : public Prompter {
public:
    std::deque<int> confirmAnswers; // default 1 when empty
    std::deque<bool> okCancelAnswers; // default true
    // Open and save dialogs share this queue, so list the answers in the order the dialogs appear,
    // whichever kind they are.
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<std::optional<int32_t>> colourAnswers;
    QList<Shown> shown;
    QList<QString> fileCaptions;

    int confirmBox(const QString& message, const QString& first, const QString& second) override
    {
        shown.append({QStringLiteral("confirm"), message, first, second});
        return pop(confirmAnswers, 1);
    }
    void messageBox(const QString& message) override { shown.append({QStringLiteral("message"), message, {}, {}}); }
    bool okCancelBox(const QString& message) override
    {
        shown.append({QStringLiteral("okcancel"), message, {}, {}});
        return pop(okCancelAnswers, true);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& def) override
    {
        shown.append({QStringLiteral("input"), prompt, def, {}});
        return popText(inputAnswers);
    }
    std::optional<int32_t> chooseColour(int32_t) override { return pop(colourAnswers, std::optional<int32_t>()); }
    std::optional<QString> chooseOpenFile(const QString& caption, const QString&, const QString&) override
    {
        fileCaptions.append(caption);
        return popText(fileAnswers);
    }
    std::optional<QString> chooseSaveFile(const QString& caption, const QString&, const QString&) override
    {
        fileCaptions.append(caption);
        return popText(fileAnswers);
    }

    // File captions don't count here; for an input box this is its prompt.
    QString lastMessage() const { return shown.isEmpty() ? QString() : shown.last().message; }

private:
    // An optional string answer, built in place: GCC 12 takes a copy of one
    // through the template below as possibly uninitialised.
    static std::optional<QString> popText(std::deque<std::optional<QString>>& q)
    {
        std::optional<QString> v;
        if (!q.empty()) {
            if (q.front())
                v.emplace(*q.front());
            q.pop_front();
        }
        return v;
    }
    template <typename T, typename D> static T pop(std::deque<T>& q, D def)
    {
        if (q.empty())
            return T(def);
        T v = q.front();
        q.pop_front();
        return v;
    }
};

} // namespace ramidoku::testing
