/*
 * Opens the user guide and supplies the about text. openUserGuide checks that the guide exists,
 * tries a browser, and falls back to a HelpWindow if that fails. The returned GuideOpened tells
 * which of these happened; its window pointer is set only for the fallback.
 */
#include "ui/dialogs/help_window.h"

#include "app/install_layout.h"
#include "platform/button_captions.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QStandardPaths>
#include <QProcess>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ramidoku {

// The guide of the installed version, read where it was shipped.
QString userGuidePath() { return shippedDataFolder() + QStringLiteral("/help/index.html"); }

HelpWindow::HelpWindow(const QString& indexPath, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("ラミドク 操作方法"));
    // The window frees itself on close, so it must be created with new, and a pointer kept from
    // GuideOpened is dead after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txtHelp"));
    browser_->setOpenExternalLinks(true);
    // Pictures and pages named relative to the guide are looked up in its own folder.
    browser_->setSearchPaths({QFileInfo(indexPath).absolutePath()});
    browser_->setSource(QUrl::fromLocalFile(indexPath));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(800, 700);
}

bool desktopOpensWebPages()
{
    // $BROWSER is what xdg-open itself turns to first.
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    // An xdg-mime that cannot be started also ends here, since waitForFinished then returns false.
    // The wait blocks the caller for at most three seconds.
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return false;
    // The answer is the name of a desktop entry with a line end, such as "browser.desktop\n". The
    // entry is then looked up, because an association can name an application that is no longer
    // installed.
    const QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    return !entry.isEmpty() && !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry).isEmpty();
}

GuideOpened openUserGuide(QWidget* parent, Prompter& prompter, const QString& indexPath,
                          const std::function<bool(const QUrl&)>& openUrl)
{
    GuideOpened r;
    if (!QFileInfo(indexPath).isFile()) {
        prompter.confirmBox(QStringLiteral("操作方法のファイルがありません。\r\n")
                                + QDir::toNativeSeparators(indexPath),
                            kCaptionOk, QString());
        // All fields still have their defaults here, so found = false tells the caller that no
        // guide was there.
        return r;
    }
    r.found = true;
    // The path is made absolute because a file URL has no working folder to resolve a relative one
    // against.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(indexPath).absoluteFilePath());
    // xdg-open reports success as soon as it has started, also when no browser
    // is there to show the page: without one the guide opens here.
    r.inBrowser = openUrl ? openUrl(url) : desktopOpensWebPages() && QDesktopServices::openUrl(url);
    if (!r.inBrowser) {
        r.window = new HelpWindow(indexPath, parent);
        r.window->show();
    }
    return r;
}

QString aboutText()
{
    return QStringLiteral("ラミドク   Ver.%1.%2.%3\r\n\r\n表札・看板・名札・名刺・ラベルの作成と印刷\r\n\r\n"
                          "このプログラムはフリーソフトウェアです。GNU General Public License "
                          "バージョン 3 以降の条件で再配布・改変できます。無保証です。")
        .arg(RAMIDOKU_VERSION_MAJOR)
        .arg(RAMIDOKU_VERSION_MINOR)
        .arg(RAMIDOKU_VERSION_PATCH);
}

} // namespace ramidoku
