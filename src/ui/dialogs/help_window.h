#pragma once
// "操作方法": the user guide shipped in the program folder, opened in the
// desktop's browser or, where there is none, in a plain window of its own; and
// the about box with the version.
#include "platform/prompter.h"

#include <QDialog>
#include <QUrl>
#include <functional>

class QTextBrowser;

namespace ramidoku {

// help/index.html beside the executable.
QString userGuidePath();

// A plain window showing the guide, for desktops without a browser.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& indexPath, QWidget* parent = nullptr);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

// Whether this desktop has a program that opens web pages: $BROWSER, or the
// application xdg-mime names for text/html.
bool desktopOpensWebPages();

// Opens the guide: the desktop's browser first (`openUrl`, QDesktopServices when
// empty), else a HelpWindow, which is returned (it deletes itself on close). A
// missing guide is said in a message and nothing opens.
struct GuideOpened {
    bool found = false;
    bool inBrowser = false;
    HelpWindow* window = nullptr;
};
GuideOpened openUserGuide(QWidget* parent, Prompter& prompter, const QString& indexPath,
                          const std::function<bool(const QUrl&)>& openUrl = {});

// The about box's text: program name and version.
QString aboutText();

} // namespace ramidoku
