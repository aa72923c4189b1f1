#pragma once
// The monkey's log: one action a line, written and flushed before the action is
// done, so that a crash leaves the log complete up to the action that crashed,
// and read back for a replay. A line is words separated by single spaces; a word
// that may hold anything (a text typed, a path) is percent-encoded.
//
//   menu NAME                      a menu entry of the window, by its object name
//   click PATH                     a button clicked
//   press PATH BUTTON MODS         a mouse press and release on a widget's middle
//   drag PATH X0 Y0 X1 Y1 BUTTON MODS
//   dclick PATH X Y                a click, then its second press as a double-click
//   key PATH KEY MODS              a key pressed and released
//   text PATH TEXT                 the whole text of a line edit, text box or text pane
//   insert PATH TEXT               text typed at the caret of the text pane
//   select PATH START LENGTH       a range of the text pane chosen
//   index PATH N                   a list, combo box or tab chosen
//   value PATH N                   a spin box, slider or scroll bar set
//   close PATH                     a window closed (Esc on a dialog)
//   restart                        the program ended; a fresh window is started
//   answer confirm|okcancel|input|colour|open|save VALUE
//                                  what the person answered a question with
//   # ...                          a comment (the seed, the finding)
//
// PATH names a widget: its window's object name, then "/" and its own object
// name, or its class and its place among the window's widgets of that class
// ("frmCode/cmdCodeOk", "frmInsatuSettei/QComboBox[2]").
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

namespace monkey {

QString encodeWord(const QString& text);
QString decodeWord(const QString& word);

class LogWriter {
public:
    bool open(const QString& path);
    void write(const QString& line);
    QString path() const { return file_.fileName(); }
    int lines() const { return lines_; }

private:
    QFile file_;
    int lines_ = 0;
};

class LogReader {
public:
    bool open(const QString& path);
    // The next line that is not a comment, split into words; nothing at the end.
    std::optional<QStringList> peek();
    std::optional<QStringList> take();
    int lineNumber() const { return lineNumber_; }

private:
    QStringList lines_;
    int next_ = 0;
    int lineNumber_ = 0;
};

} // namespace monkey
