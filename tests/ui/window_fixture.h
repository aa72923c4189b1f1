#pragma once
// The real main window on a program folder of its own, with the shipped
// settings (changed as a test needs) and a scripted prompter.
#include "app/initial_settings.h"
#include "app/program_folders.h"
#include "app/startup_state.h"
#include "support/fake_prompter.h"
#include "ui/main_window/frm_zel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace ramidoku::testing {

inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class WindowFixture : public ::testing::Test {
protected:
    QTemporaryDir home;
    ProgramFolders folders{home.path()};
    FakePrompter ask;
    std::unique_ptr<FrmZel> w;

    void SetUp() override
    {
        QDir().mkpath(folders.settingsFolder());
        QDir().mkpath(folders.tableStyleFolder());
        QDir().mkpath(folders.documentFolder());
    }

    // The shipped settings file, changed by `change`, then the window on it.
    void makeWindow(const std::function<void(InitialSettings&)>& change = {})
    {
        InitialSettings s = InitialSettings::shipped();
        if (change)
            change(s);
        QFile ref(folders.path(kInitRefFile));
        ASSERT_TRUE(ref.open(QIODevice::WriteOnly));
        ref.write(encodeInitialSettings(s));
        ref.close();
        w.reset();
        w = std::make_unique<FrmZel>(folders, StartupState::fromCommandLine(QString()), &ask);
    }

    void showAndActivate()
    {
        w->show();
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w.get(), &activate);
        settle();
    }
};

} // namespace ramidoku::testing
