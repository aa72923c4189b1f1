#pragma once
// The Prompter of the running program: `frmMsg` for the confirmation box and
// Qt's standard dialogs for the rest.
#include "platform/prompter.h"

#include <QPointer>
#include <QWidget>

namespace ramidoku {

class WidgetPrompter : public Prompter {
public:
    explicit WidgetPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    int confirmBox(const QString& message, const QString& first, const QString& second) override;
    void messageBox(const QString& message) override;
    bool okCancelBox(const QString& message) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& defaultText) override;
    std::optional<int32_t> chooseColour(int32_t initial) override;
    std::optional<QString> chooseOpenFile(const QString& caption, const QString& startDir,
                                          const QString& filter) override;
    std::optional<QString> chooseSaveFile(const QString& caption, const QString& startDir,
                                          const QString& filter) override;
    void setBusy(bool busy) override;

private:
    QPointer<QWidget> parent_;
    int busyDepth_ = 0;
};

// The caption of the program's plain message boxes.
inline const QString kProgramTitle = QStringLiteral("ラミドク");

} // namespace ramidoku
