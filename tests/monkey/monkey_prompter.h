#pragma once
// The person answering the window's questions at random, through the same seam
// the tests use: each answer is written to the log, and a replay gives the
// answers of the log instead.
#include "monkey_world.h"
#include "platform/prompter.h"

namespace monkey {

class MonkeyPrompter : public ramidoku::Prompter {
public:
    explicit MonkeyPrompter(World& world) : w_(world) {}

    int confirmBox(const QString& message, const QString& first, const QString& second) override;
    void messageBox(const QString& message) override;
    bool okCancelBox(const QString& message) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& defaultText) override;
    std::optional<int32_t> chooseColour(int32_t initial) override;
    std::optional<QString> chooseOpenFile(const QString& caption, const QString& startDir,
                                          const QString& filter) override;
    std::optional<QString> chooseSaveFile(const QString& caption, const QString& startDir,
                                          const QString& filter) override;

    int questions = 0;

private:
    // The answer of kind `kind`: made by `make` and logged, or taken from the replay.
    QString answer(const QString& kind, const std::function<QString()>& make);

    std::optional<QString> unword(const QString& v) const;
    QString word(const std::optional<QString>& v) const;

    World& w_;
    QString asked_; // the question being answered, for a trace
};

// The extensions a Qt file filter names ("PDF (*.pdf)" → "pdf").
QStringList filterExtensions(const QString& filter);

} // namespace monkey
