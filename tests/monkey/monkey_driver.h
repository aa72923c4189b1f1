#pragma once
// The monkey itself: one step at a time, from the event loop, it does one thing
// a person could do in the window that has the input — a menu entry, a drag on
// the layout pane with any button and modifier, a key, wording typed or chosen in
// the text pane, a value put into a field, a button pressed, a dialog left —
// writes it to the log first, and after every step at the window's top level
// checks the invariants. A modal dialog gets the steps while it is open, as it
// gets a person's input; the steps go on inside its own event loop.
//
// A replay does the actions of a log instead, in order, and gives the log's
// answers to the questions; where the program goes another way than the log,
// the replay stops and says where.
#include "monkey_invariants.h"
#include "monkey_prompter.h"
#include "monkey_world.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>

class QWidget;

namespace ramidoku {
class FrmZel;
}

namespace monkey {

struct DriverResult {
    QString finding; // empty: none
    int actions = 0;
    double seconds = 0;
};

class Driver : public QObject {
    Q_OBJECT
public:
    // `makeWindow` starts a fresh main window with the driver's prompter.
    Driver(World& world, std::function<std::unique_ptr<ramidoku::FrmZel>(ramidoku::Prompter&)> makeWindow, int seconds);
    ~Driver() override;

    // Runs until the time is up, the replay's log ends or a finding; returns then.
    DriverResult run();

    // The watchdog's view: milliseconds since the last step began or ended.
    qint64 sinceLastBeat() const;
    // The action in progress, for a hang's report.
    QString currentAction() const;

private:
    void step();
    void stepRecorded();
    void stepReplayed();
    void afterTopLevelAction();
    void finish(const QString& finding = QString());
    void restartWindow();

    // Choosing what to do.
    QStringList chooseMainAction();
    QStringList chooseWidgetAction(QWidget* top, bool modal);
    QStringList chooseMenuAction();
    QStringList choosePaneAction();
    QStringList chooseTextPaneAction();

    // Doing it; false (and the divergence said) when its widget is not there.
    bool perform(const QStringList& words);
    void beat();

    World& w_;
    std::function<std::unique_ptr<ramidoku::FrmZel>(ramidoku::Prompter&)> makeWindow_;
    MonkeyPrompter prompter_;
    std::unique_ptr<ramidoku::FrmZel> window_;
    std::unique_ptr<Invariants> invariants_;
    int seconds_;
    QElapsedTimer clock_;
    int depth_ = 0; // steps in progress (nested event loops)
    int stepsInDialog_ = 0;
    QPointer<QWidget> lastDialog_;
    bool ended_ = false; // the program asked to end: a fresh window next
    bool done_ = false;
    DriverResult result_;
    std::atomic<qint64> lastBeat_{0};
    QString current_;
};

// A widget's name in the log, and the widget a name stands for (nothing when it
// is not on screen).
QString widgetPath(QWidget* w);
QWidget* findWidget(const QString& path);

} // namespace monkey
