/*
 * Answers the program's questions at once, so that no dialog holds up a timed run: confirmations
 * are accepted and messages are dropped.
 */
#pragma once
// Benchmarks run without a person: every question gets its first answer.
#include "platform/prompter.h"

namespace ramidoku::bench {

struct QuietPrompter : Prompter {
    int confirmBox(const QString&, const QString&, const QString&) override { return 1; }
    void messageBox(const QString&) override {}
    bool okCancelBox(const QString&) override { return true; }
    // An empty optional, not an empty text; the colour and file choosers below answer the same
    // way.
    std::optional<QString> inputBox(const QString&, const QString&) override { return {}; }
    std::optional<int32_t> chooseColour(int32_t) override { return {}; }
    std::optional<QString> chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
};

} // namespace ramidoku::bench
