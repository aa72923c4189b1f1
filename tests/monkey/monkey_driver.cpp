/*
 * Works the program's window with random input, one action for each timer call, and can play a
 * logged run again. An action is a list of words: the choose methods pick one from what is on
 * screen, the log keeps it as a line, and perform alone turns it into input, so a run and its
 * replay take the same path. step queues its successor before it acts, so a dialog opened by an
 * action is worked by further steps nested inside that action. The state of the session is checked
 * when the outermost action has returned, and the first finding ends the run through finish.
 */
#include "monkey_driver.h"

#include "monkey_clock.h"
#include "monkey_texts.h"
#include "ui/main_window/frm_zel.h"
#include "ui/main_window/pic_out.h"
#include "ui/main_window/text_in_pane.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <mutex>

namespace monkey {
namespace {

// Guards the text of the current action. A QString can't be read in one thread while another
// assigns it, and currentAction may be asked from outside the thread that steps.
std::mutex currentMutex;

// A window without an object name goes by its class name, so unnamed windows of one class share a
// key.
QString keyOf(const QWidget* top)
{
    return top->objectName().isEmpty() ? QString::fromLatin1(top->metaObject()->className()) : top->objectName();
}

// Widgets a person can reach: on screen, enabled, in a window that takes input.
bool reachable(const QWidget* w) { return w->isVisible() && w->isEnabled() && w->window()->isVisible(); }

// The windows on screen in an order of their own: Qt keeps its list in a hash
// of addresses, which differ from run to run, and a replay must see the same.
QList<QWidget*> topLevels()
{
    QList<QWidget*> out;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && !qobject_cast<QMenu*>(t) && t->objectName() != QStringLiteral("qtooltip_label"))
            out.append(t);
    // Windows with the same key are ordered by title, so two of one unnamed class are still told
    // apart.
    std::stable_sort(out.begin(), out.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(keyOf(a), a->windowTitle()) < std::pair(keyOf(b), b->windowTitle());
    });
    return out;
}

// Where several windows share the key, the first in the order of topLevels is taken, in a run and
// in its replay alike.
QWidget* findTopLevel(const QString& key)
{
    for (QWidget* t : topLevels())
        if (keyOf(t) == key)
            return t;
    return nullptr;
}

// Reads what buttonWord writes. A missing or unknown word counts as the left button.
Qt::MouseButton buttonOf(const QString& s)
{
    const int v = s.toInt();
    return v == 2 ? Qt::RightButton : v == 3 ? Qt::MiddleButton : Qt::LeftButton;
}

QString buttonWord(Qt::MouseButton b)
{
    return b == Qt::RightButton    ? QStringLiteral("2")
           : b == Qt::MiddleButton ? QStringLiteral("3")
                                   : QStringLiteral("1");
}

// The flags travel as hexadecimal without a prefix, both here and in modsWord: Shift with Control
// is 0x06000000 and is logged as 6000000.
Qt::KeyboardModifiers modsOf(const QString& s) { return Qt::KeyboardModifiers(s.toUInt(nullptr, 16)); }

QString modsWord(Qt::KeyboardModifiers m) { return QString::number(uint(m.toInt()), 16); }

Qt::KeyboardModifiers randomMods(Random& r)
{
    // NoModifier stands three times among the eight entries, to make plain input more frequent
    // than any single combination.
    static const QList<Qt::KeyboardModifiers> all{Qt::NoModifier,
                                                  Qt::NoModifier,
                                                  Qt::NoModifier,
                                                  Qt::ShiftModifier,
                                                  Qt::ControlModifier,
                                                  Qt::AltModifier,
                                                  Qt::ShiftModifier | Qt::ControlModifier,
                                                  Qt::ControlModifier | Qt::AltModifier};
    return r.pick(all);
}

Qt::MouseButton randomButton(Random& r)
{
    // Out of ten, seven draws give the left button, two the right and one the middle.
    const int n = r.below(10);
    return n < 7 ? Qt::LeftButton : n < 9 ? Qt::RightButton : Qt::MiddleButton;
}

// Entries without an object name are left out, because the name is what the log holds and what
// perform searches for. An entry with a submenu stands for its contents and is not listed itself.
void collectMenuActions(QMenu* menu, QList<QAction*>& out)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu())
            collectMenuActions(a->menu(), out);
        else if (!a->objectName().isEmpty())
            out.append(a);
    }
}

QList<QAction*> menuActions(ramidoku::FrmZel* w)
{
    QList<QAction*> out;
    // Without a window the list is empty, so callers need no check of their own.
    if (!w)
        return out;
    for (QAction* a : w->menuBar()->actions()) {
        if (a->menu())
            collectMenuActions(a->menu(), out);
        else if (!a->objectName().isEmpty())
            out.append(a);
    }
    return out;
}

// The widgets of `top` a step may work on, the pane and the text pane aside.
QList<QWidget*> inputWidgets(QWidget* top)
{
    QList<QWidget*> out;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!reachable(w) || qobject_cast<ramidoku::PicOut*>(w) || qobject_cast<ramidoku::TextInPane*>(w))
            continue;
        // The menu bar is worked through its entries, not its own buttons.
        if (qobject_cast<QMenuBar*>(w->parentWidget()))
            continue;
        // A spin box's or combo box's own line edit is worked through its owner.
        if (qobject_cast<QLineEdit*>(w)
            && (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget())))
            continue;
        // These are the kinds chooseWidgetAction has an action for. A kind added here needs a
        // branch there and in perform, or it falls through to the text action at the end.
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w)
            || qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w) || qobject_cast<QAbstractSlider*>(w)
            || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QTabBar*>(w))
            out.append(w);
    }
    return out;
}

QPoint randomPoint(Random& r, const QWidget* w)
{
    // Points reach five pixels past each edge, so a widget 100 wide gets x from -5 to about 105
    // and input just outside its bounds is tried too.
    return QPoint(r.between(-5, w->width() + 5), r.between(-5, w->height() + 5));
}

} // namespace

// Gives a widget an address that holds in another run, where pointers differ. It is the window's
// key alone, the key with the object name, or the key with class and index: the third plain
// QLineEdit of a window keyed dlg is dlg/QLineEdit[2]. findWidget reads these forms back, so the
// two must change together.
QString widgetPath(QWidget* w)
{
    QWidget* top = w->window();
    const QString key = keyOf(top);
    if (w == top)
        return key;
    // A name is used when exactly one widget of the window carries it. Names can repeat, and a
    // repeated one would not say which widget was meant.
    if (!w->objectName().isEmpty() && top->findChildren<QWidget*>(w->objectName()).size() == 1)
        return key + u'/' + w->objectName();
    // Held as a QByteArray so that == compares the text; two plain char pointers would compare
    // addresses.
    const QByteArray cls = w->metaObject()->className();
    int index = 0;
    for (QWidget* c : top->findChildren<QWidget*>()) {
        if (c == w)
            break;
        if (c->metaObject()->className() == cls)
            ++index;
    }
    return key + u'/' + QString::fromLatin1(cls) + u'[' + QString::number(index) + u']';
}

QWidget* findWidget(const QString& path)
{
    const qsizetype slash = path.indexOf(u'/');
    QWidget* top = findTopLevel(slash < 0 ? path : path.left(slash));
    if (!top || slash < 0)
        return top;
    const QString rest = path.mid(slash + 1);
    const qsizetype bracket = rest.indexOf(u'[');
    if (bracket < 0 || !rest.endsWith(u']')) {
        // If the name is no longer unique the answer is null, so a replay reports the difference
        // instead of working some other widget.
        const QList<QWidget*> named = top->findChildren<QWidget*>(rest);
        return named.size() == 1 ? named.first() : nullptr;
    }
    const QByteArray cls = rest.left(bracket).toLatin1();
    // The number lies between the brackets: for QLineEdit[2] the bracket is at 9 and the size 12,
    // so one character is read from position 10.
    const int wanted = rest.mid(bracket + 1, rest.size() - bracket - 2).toInt();
    int index = 0;
    for (QWidget* c : top->findChildren<QWidget*>())
        if (c->metaObject()->className() == cls && index++ == wanted)
            return c;
    return nullptr;
}

// The window is not built here but in run. The function that builds it is kept because every
// restart needs it again.
Driver::Driver(World& world, std::function<std::unique_ptr<ramidoku::FrmZel>(ramidoku::Prompter&)> makeWindow,
               int seconds)
    : w_(world), makeWindow_(std::move(makeWindow)), prompter_(world), seconds_(seconds)
{}

Driver::~Driver() = default;

// Gives 0 until run has started the clock, so the time before the run is not taken for a hang.
qint64 Driver::sinceLastBeat() const { return clock_.isValid() ? clock_.elapsed() - lastBeat_.load() : 0; }

QString Driver::currentAction() const
{
    std::lock_guard<std::mutex> lock(currentMutex);
    return current_;
}

void Driver::beat() { lastBeat_.store(clock_.elapsed()); }

DriverResult Driver::run()
{
    clock_.start();
    beat();
    invariants_ = std::make_unique<Invariants>(w_.folders);
    window_ = makeWindow_(prompter_);
    // The signal just sets a flag. The window is destroyed later, by a restart action, and not
    // while it is still inside its own signal.
    connect(window_.get(), &ramidoku::FrmZel::programEnded, this, [this] { ended_ = true; });
    for (QAction* a : menuActions(window_.get()))
        w_.menuEntries.insert(a->objectName(), a->text().trimmed());
    // The timer fires once exec has the event loop running, so the first step already has a loop
    // around it.
    QTimer::singleShot(0, this, &Driver::step);
    QApplication::exec();
    result_.actions = w_.actions;
    result_.seconds = clock_.elapsed() / 1000.0;
    return result_;
}

void Driver::finish(const QString& finding)
{
    // The first finding stands. Steps nested in dialogs can still arrive here while their loops
    // unwind, and must not replace it.
    if (done_)
        return;
    done_ = true;
    result_.finding = finding;
    // Leaves the nested dialog loops as well as the main one, so run gets to return its result.
    QApplication::exit(0);
}

void Driver::restartWindow()
{
    ended_ = false;
    // Whatever the ended program left open goes with it.
    for (QWidget* t : topLevels())
        if (t != window_.get())
            t->close();
    // The old window is gone before the new one is made, so the two don't exist side by side and
    // share the files or the key.
    window_.reset();
    // Objects given to deleteLater would otherwise wait for the event loop and could still be on
    // the list of windows at the next step.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window_ = makeWindow_(prompter_);
    // The connection died with the old window. Without a new one the next end of the program would
    // go unnoticed and no restart would follow.
    connect(window_.get(), &ramidoku::FrmZel::programEnded, this, [this] { ended_ = true; });
}

void Driver::step()
{
    if (done_)
        return;
    // The next step is due whatever this one does: inside a dialog's event loop
    // it is that loop that runs it.
    QTimer::singleShot(0, this, &Driver::step);
    // A divergence is noted where it is found and ends the run here, one step later.
    if (!w_.divergence.isEmpty()) {
        finish(QStringLiteral("the replay went another way: ") + w_.divergence);
        return;
    }
    // Work in progress that lets events run without a dialog: a person waits,
    // and the watchdog counts the wait as the action's time.
    if (depth_ > 0 && !QApplication::activeModalWidget() && !QApplication::activePopupWidget())
        return;
    beat();
    // Every window on screen counts as reached, whether or not it gets this step.
    for (QWidget* t : topLevels())
        if (!w_.windowsSeen.contains(t))
            w_.windowsSeen.insert(t), ++w_.windowsReached[keyOf(t) + QStringLiteral(" (") + t->windowTitle() + u')'];
    // Counts the steps on the stack. An action that opens a modal dialog doesn't return until the
    // dialog is closed, and the steps working the dialog run at depth 2 or more inside it.
    ++depth_;
    if (w_.replaying)
        stepReplayed();
    else
        stepRecorded();
    --depth_;
    // The time spent in nested steps is not charged to the action that has just returned.
    beat();
    // Inside a dialog the session may be halfway through a change, so it is checked when no action
    // is left on the stack. A modal dialog can outlive the action that opened it, hence the second
    // test.
    if (!done_ && depth_ == 0 && !QApplication::activeModalWidget())
        afterTopLevelAction();
}

void Driver::afterTopLevelAction()
{
    // Between the end of the program and the restart action the old window still exists, but its
    // session is no longer checked.
    if (ended_ || !window_)
        return;
    const QString broken = invariants_->check(window_->session());
    if (!broken.isEmpty())
        finish(QStringLiteral("after action %1 (log line %2): %3")
                   .arg(w_.actions)
                   .arg(w_.replaying ? w_.replay.lineNumber() : w_.log.lines())
                   .arg(broken));
}

// Chooses by what blocks the rest: an ended program first, then an open popup, then a modal
// dialog, and the main window when none of these is there.
void Driver::stepRecorded()
{
    // The cast comes before the multiplication so that a long run can't overflow an int. A
    // maxActions of 0 sets no limit.
    const bool timeUp
        = clock_.elapsed() >= qint64(seconds_) * 1000 || (w_.maxActions > 0 && w_.actions >= w_.maxActions);
    QWidget* modal = QApplication::activeModalWidget();
    // The run doesn't end under an open dialog. The dialogs are closed one by one first, so the
    // actions that opened them can return.
    if (timeUp && !modal) {
        finish();
        return;
    }
    QStringList action;
    if (ended_) {
        action = {QStringLiteral("restart")};
    } else if (QWidget* popup = QApplication::activePopupWidget()) {
        // A menu that popped up is left with Esc.
        action = {QStringLiteral("close"), widgetPath(popup)};
    } else if (modal) {
        // The count starts again whenever another dialog is in front, also on coming back from an
        // inner dialog to the outer one.
        if (modal != lastDialog_) {
            lastDialog_ = modal;
            stepsInDialog_ = 0;
        }
        // By this rule steps 1 to 25 stay in the dialog while time is left, steps 26 to 80 leave
        // with a chance of one in five, and step 81 closes it.
        ++stepsInDialog_;
        // A person leaves a dialog sooner or later; after the time is up, at once.
        if (timeUp || (stepsInDialog_ > 25 && w_.random.chance(0.2)) || stepsInDialog_ > 80)
            action = {QStringLiteral("close"), widgetPath(modal)};
        else
            action = chooseWidgetAction(modal, true);
    } else {
        action = chooseMainAction();
    }
    // Nothing is counted or logged, and the clock stands still. The step already queued chooses
    // anew.
    if (action.isEmpty())
        return;
    ++w_.actions;
    tickVirtualClock();
    const QString line = action.join(u' ');
    // Written before the action is performed, because perform may not return until many nested
    // actions are through, and their lines must follow this one.
    w_.log.write(line);
    {
        // The lock ends with this block, before perform. A nested step locks the same mutex in the
        // same thread and would otherwise wait for itself.
        std::lock_guard<std::mutex> lock(currentMutex);
        current_ = line;
    }
    perform(action);
}

void Driver::stepReplayed()
{
    const std::optional<QStringList> next = w_.replay.peek();
    // The log may end at the main window alone. With a dialog open the recorded run had more to
    // do, so that counts as a divergence.
    if (!next) {
        if (!QApplication::activeModalWidget())
            finish(); // the whole log, replayed
        else if (w_.divergence.isEmpty())
            w_.divergence = QStringLiteral("the log ended with a dialog open");
        return;
    }
    // Answer lines are meant for questions the program asks during an action. One that is next in
    // line here means the question didn't come.
    if (next->first() == QStringLiteral("answer")) {
        if (w_.lenient) {
            w_.replay.take();
            ++w_.passedOver;
            return;
        }
        // The line has only been peeked at, so its number is one past the last line taken.
        w_.divergence = QStringLiteral("line %1: the log answers a question the program did not ask")
                            .arg(w_.replay.lineNumber() + 1);
        return;
    }
    // Taken before it is performed, so that nested steps go on with the lines after it.
    w_.replay.take();
    ++w_.actions;
    tickVirtualClock();
    {
        std::lock_guard<std::mutex> lock(currentMutex);
        current_ = next->join(u' ');
    }
    const bool done = perform(*next);
    // A lenient replay counts and prints the line and goes on. Otherwise the divergence is set
    // unless there is one already, since one found in a nested step came first and is nearer the
    // cause.
    if (!done && w_.lenient) {
        ++w_.passedOver;
        std::fprintf(stderr, "passed over line %d: %s\n", w_.replay.lineNumber(), qPrintable(next->join(u' ')));
    } else if (!done && w_.divergence.isEmpty())
        w_.divergence
            = QStringLiteral("line %1: \"%2\" has nothing to act on").arg(w_.replay.lineNumber()).arg(next->join(u' '));
}

QStringList Driver::chooseMainAction()
{
    Random& r = w_.random;
    // A modeless window (the DEBUG listing, the paper or grid dialog, help)
    // now and then, and closed sooner or later.
    for (QWidget* t : topLevels()) {
        if (t == window_.get())
            continue;
        // Each extra window is closed with a chance of 15 in 100 and otherwise worked with 40 in
        // 100. With one such window open, about 51 of 100 steps still go to the main window.
        if (r.chance(0.15))
            return {QStringLiteral("close"), widgetPath(t)};
        if (r.chance(0.4)) {
            QStringList a = chooseWidgetAction(t, false);
            if (!a.isEmpty())
                return a;
        }
    }
    // Out of 100 draws, 16 go to the menus, 8 to the tool buttons, 28 to the pane, 16 to the text
    // pane and 32 to the other widgets.
    const int n = r.below(100);
    if (n < 16)
        return chooseMenuAction();
    if (n < 24) {
        static const QList<int> tools{0, 1, 2, 3, 5, 6};
        // The path is put together in the form widgetPath gives a uniquely named widget, so
        // findWidget resolves it like any other.
        return {QStringLiteral("click"),
                widgetPath(window_.get()) + QStringLiteral("/optZukeisyu_") + QString::number(r.pick(tools))};
    }
    if (n < 52)
        return choosePaneAction();
    if (n < 68)
        return chooseTextPaneAction();
    return chooseWidgetAction(window_.get(), false);
}

QStringList Driver::chooseMenuAction()
{
    QList<QAction*> enabled;
    // Looked up at each call, because entries are enabled and disabled as the page changes. A
    // disabled one would make perform return false.
    for (QAction* a : menuActions(window_.get()))
        if (a->isEnabled() && a->isVisible())
            enabled.append(a);
    if (enabled.isEmpty())
        return {};
    return {QStringLiteral("menu"), w_.random.pick(enabled)->objectName()};
}

QStringList Driver::choosePaneAction()
{
    Random& r = w_.random;
    QWidget* pane = window_->picOut();
    if (!reachable(pane))
        return {};
    const QString path = widgetPath(pane);
    const int n = r.below(100);
    if (n < 15) {
        static const QList<int> keys{Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                     Qt::Key_Down,   Qt::Key_Z,         Qt::Key_Y,    Qt::Key_A,     Qt::Key_Escape,
                                     Qt::Key_Return, Qt::Key_PageUp,    Qt::Key_Home, Qt::Key_F1};
        const int key = r.pick(keys);
        Qt::KeyboardModifiers mods = randomMods(r);
        // These letters get Ctrl in four of five cases, so that shortcuts come up far more often
        // than a bare letter.
        if ((key == Qt::Key_Z || key == Qt::Key_Y || key == Qt::Key_A) && r.chance(0.8))
            mods = Qt::ControlModifier;
        return {QStringLiteral("key"), path, QString::number(key), modsWord(mods)};
    }
    if (n < 22) {
        const QPoint p = randomPoint(r, pane);
        return {QStringLiteral("dclick"), path, QString::number(p.x()), QString::number(p.y())};
    }
    const QPoint a = randomPoint(r, pane);
    // Mostly a frame of some size, now and then a click or a tiny drag.
    QPoint b = a;
    // Out of 100 drags about 80 span up to 250 pixels each way, 10 move by 3 at most, and 10 stay
    // put and amount to a click. The end may lie outside the pane.
    if (r.chance(0.8))
        b = a + QPoint(r.between(-250, 250), r.between(-250, 250));
    else if (r.chance(0.5))
        b = a + QPoint(r.between(-3, 3), r.between(-3, 3));
    // perform reads these by position: the start at 2 and 3, the end at 4 and 5, then button and
    // modifiers. Braces evaluate from left to right, so the random draws keep their order as well.
    return {QStringLiteral("drag"),      path,
            QString::number(a.x()),      QString::number(a.y()),
            QString::number(b.x()),      QString::number(b.y()),
            buttonWord(randomButton(r)), modsWord(randomMods(r))};
}

QStringList Driver::chooseTextPaneAction()
{
    Random& r = w_.random;
    ramidoku::TextInPane* pane = window_->txtIn();
    if (!reachable(pane))
        return {};
    const QString path = widgetPath(pane);
    const int length = int(pane->toPlainText().size());
    const int n = r.below(100);
    if (n < 35) {
        // The length is drawn from what is left after the start: in a text of 10 with start 7 it
        // is 0 to 3. At the end of the text, or in an empty one, it is 0, which just places the
        // cursor.
        const int start = r.below(length + 1);
        return {QStringLiteral("select"), path, QString::number(start), QString::number(r.below(length - start + 1))};
    }
    // The text is encoded because the words of an action are joined with spaces in the log, and a
    // space or line break inside it would split the line.
    if (n < 75)
        return {QStringLiteral("insert"), path, encodeWord(randomWording(r))};
    if (n < 85)
        return {QStringLiteral("text"), path, encodeWord(randomWording(r))};
    static const QList<int> keys{Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right,
                                 Qt::Key_Home,   Qt::Key_End,       Qt::Key_A,      Qt::Key_Z};
    const int key = r.pick(keys);
    return {QStringLiteral("key"), path, QString::number(key),
            modsWord(key == Qt::Key_A || key == Qt::Key_Z ? Qt::ControlModifier : randomMods(r))};
}

QStringList Driver::chooseWidgetAction(QWidget* top, bool modal)
{
    Random& r = w_.random;
    const QList<QWidget*> widgets = inputWidgets(top);
    // A dialog with nothing to work on must be closed, or it would hold up the run. Any other
    // window can simply be passed over.
    if (widgets.isEmpty())
        return modal ? QStringList{QStringLiteral("close"), widgetPath(top)} : QStringList();
    // In a dialog the fields get values more often than the buttons are pressed.
    QList<QWidget*> fields, buttons;
    // Push buttons alone count as buttons. Check boxes and radio buttons set something and go with
    // the fields.
    for (QWidget* w : widgets)
        (qobject_cast<QPushButton*>(w) ? buttons : fields).append(w);
    // The pick is never from an empty list: at least one of the two has an entry, and the chance
    // is drawn only when both do.
    QWidget* w
        = (!buttons.isEmpty() && (fields.isEmpty() || r.chance(modal ? 0.4 : 0.5))) ? r.pick(buttons) : r.pick(fields);
    const QString path = widgetPath(w);
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        Q_UNUSED(b);
        // About a third of the presses are real mouse events, with other buttons and modifiers
        // among them. The rest use click(), which acts as a plain left click.
        if (r.chance(0.35))
            return {QStringLiteral("press"), path, buttonWord(randomButton(r)), modsWord(randomMods(r))};
        return {QStringLiteral("click"), path};
    }
    if (qobject_cast<QAbstractButton*>(w))
        return {QStringLiteral("click"), path};
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable() && r.chance(0.4))
            return {QStringLiteral("text"), path, encodeWord(randomValue(r))};
        // below is asked for at least 1 even when the box has no entries. The index 0 that results
        // is out of range, and perform passes over it.
        return {QStringLiteral("index"), path, QString::number(r.below(std::max(1, c->count())))};
    }
    if (auto* l = qobject_cast<QListWidget*>(w))
        return {QStringLiteral("index"), path, QString::number(r.below(std::max(1, l->count())))};
    if (auto* t = qobject_cast<QTabBar*>(w))
        return {QStringLiteral("index"), path, QString::number(r.below(std::max(1, t->count())))};
    if (auto* s = qobject_cast<QSpinBox*>(w)) {
        // The two ends of the range get 15 of 100 draws each, since a uniform draw over a wide
        // range would hardly meet them.
        const int v
            = r.chance(0.3) ? (r.chance(0.5) ? s->minimum() : s->maximum()) : r.between(s->minimum(), s->maximum());
        return {QStringLiteral("value"), path, QString::number(v)};
    }
    if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
        return {QStringLiteral("value"), path,
                QString::number(d->minimum() + r.below(1000) / 1000.0 * (d->maximum() - d->minimum()))};
    if (auto* s = qobject_cast<QAbstractSlider*>(w))
        return {QStringLiteral("value"), path, QString::number(r.between(s->minimum(), s->maximum()))};
    // A field for a file gets one of the files now and then.
    if (qobject_cast<QLineEdit*>(w) && !w_.files.isEmpty() && r.chance(0.2))
        return {QStringLiteral("text"), path, encodeWord(w_.portable(r.pick(w_.files)))};
    return {QStringLiteral("text"), path, encodeWord(randomValue(r))};
}

// Returns false when there is nothing the action can work on. A recorded run ignores that, while a
// replay takes it as a sign that it went another way. Missing words read as empty or 0 through
// value(), so a short line doesn't run past the list.
bool Driver::perform(const QStringList& a)
{
    const QString verb = a.value(0);
    if (verb == QStringLiteral("restart")) {
        restartWindow();
        return true;
    }
    if (verb == QStringLiteral("menu")) {
        for (QAction* act : menuActions(window_.get())) {
            if (act->objectName() != a.value(1))
                continue;
            if (!act->isEnabled())
                return false;
            // Counted before the trigger, which may open a dialog and not return for many steps,
            // or at all.
            ++w_.menuEntriesReached[act->objectName()];
            act->trigger();
            return true;
        }
        return false;
    }
    QWidget* target = findWidget(a.value(1));
    if (!target)
        return false;
    const auto point = [&](int i) { return QPoint(a.value(i).toInt(), a.value(i + 1).toInt()); };
    if (verb == QStringLiteral("click")) {
        auto* b = qobject_cast<QAbstractButton*>(target);
        if (!b)
            return false;
        b->click();
    } else if (verb == QStringLiteral("press")) {
        const QPoint mid = target->rect().center();
        QTest::mousePress(target, buttonOf(a.value(2)), modsOf(a.value(3)), mid);
        if (target)
            QTest::mouseRelease(target, buttonOf(a.value(2)), modsOf(a.value(3)), mid);
    } else if (verb == QStringLiteral("drag")) {
        const Qt::MouseButton b = buttonOf(a.value(6));
        const Qt::KeyboardModifiers m = modsOf(a.value(7));
        const QPoint from = point(2), to = point(4);
        // A handler of the press may destroy the widget. The guard turns null then, and the
        // remaining events are left out.
        QPointer<QWidget> guard(target);
        QTest::mousePress(target, b, m, from);
        if (guard)
            QTest::mouseMove(target, (from + to) / 2);
        if (guard)
            QTest::mouseMove(target, to);
        if (guard)
            QTest::mouseRelease(target, b, m, to);
    } else if (verb == QStringLiteral("dclick")) {
        const QPoint at = point(2);
        QPointer<QWidget> guard(target);
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        if (guard)
            QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        if (guard) {
            // Qt delivers a double click as press, release, double click, release. The third event
            // is built by hand and takes the place of a second press.
            QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(at), target->mapToGlobal(QPointF(at)),
                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &doubleClick);
        }
        if (guard)
            QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    } else if (verb == QStringLiteral("key")) {
        QTest::keyClick(target, Qt::Key(a.value(2).toInt()), modsOf(a.value(3)));
    } else if (verb == QStringLiteral("text") || verb == QStringLiteral("insert")) {
        const QString text = w_.local(decodeWord(a.value(2)));
        if (auto* e = qobject_cast<QLineEdit*>(target)) {
            e->setText(text);
            // setText doesn't emit this signal, so it is emitted here to run the handlers that
            // wait for a user to leave the field.
            Q_EMIT e->editingFinished();
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(target)) {
            if (verb == QStringLiteral("insert"))
                p->textCursor().insertText(text);
            else
                p->setPlainText(text);
        } else if (auto* t = qobject_cast<QTextEdit*>(target)) {
            t->setPlainText(text);
        } else if (auto* c = qobject_cast<QComboBox*>(target)) {
            c->setEditText(text);
            if (c->lineEdit())
                Q_EMIT c->lineEdit()->editingFinished();
        } else {
            return false;
        }
    } else if (verb == QStringLiteral("select")) {
        auto* p = qobject_cast<QPlainTextEdit*>(target);
        if (!p)
            return false;
        const int length = int(p->toPlainText().size());
        // Start and end are held inside the text, which may be shorter than when the action was
        // logged: start 3 and count 4 in a text of 5 select the last two characters.
        const int start = std::clamp(a.value(2).toInt(), 0, length);
        QTextCursor c = p->textCursor();
        c.setPosition(start);
        c.setPosition(std::clamp(start + a.value(3).toInt(), 0, length), QTextCursor::KeepAnchor);
        p->setTextCursor(c);
        // The window reads the selection when the mouse is let go over the pane.
        if (auto* pane = qobject_cast<ramidoku::TextInPane*>(p); pane && window_)
            window_->txtIn_MouseUp(Qt::LeftButton);
    } else if (verb == QStringLiteral("index")) {
        const int i = a.value(2).toInt();
        if (auto* c = qobject_cast<QComboBox*>(target)) {
            if (i < 0 || i >= c->count())
                return true;
            c->setCurrentIndex(i);
            // setCurrentIndex doesn't emit activated, which stands for a choice made by the user,
            // so handlers connected to it need this.
            Q_EMIT c->activated(i);
        } else if (auto* l = qobject_cast<QListWidget*>(target)) {
            if (i < 0 || i >= l->count())
                return true;
            l->setCurrentRow(i);
            // The item is fetched again because a handler of the row change may have emptied the
            // list.
            if (l->item(i))
                Q_EMIT l->itemClicked(l->item(i));
        } else if (auto* t = qobject_cast<QTabBar*>(target)) {
            t->setCurrentIndex(i);
        } else {
            return false;
        }
    } else if (verb == QStringLiteral("value")) {
        if (auto* s = qobject_cast<QSpinBox*>(target))
            s->setValue(a.value(2).toInt());
        else if (auto* d = qobject_cast<QDoubleSpinBox*>(target))
            d->setValue(a.value(2).toDouble());
        else if (auto* sl = qobject_cast<QAbstractSlider*>(target))
            sl->setValue(a.value(2).toInt());
        else
            return false;
    } else if (verb == QStringLiteral("close")) {
        // reject ends a dialog's own event loop with the result of a cancel, so the code that
        // opened it goes on as after Esc.
        if (auto* d = qobject_cast<QDialog*>(target))
            d->reject();
        else
            target->close();
    } else {
        return false;
    }
    return true;
}

} // namespace monkey
