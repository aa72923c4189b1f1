/*
 * Implements the prompter with real dialogs, all parented to the same widget. Messages and
 * questions go through ConfirmBox, while text, colours and files use Qt's dialogs, whose cancelled
 * state becomes an empty optional. setBusy manages the wait cursor, which FrmMsg::ask sets aside
 * while a box is open.
 */
#include "ui/widgets/widget_prompter.h"

#include "platform/button_captions.h"
#include "ui/widgets/frm_msg.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>

namespace ramidoku {

int WidgetPrompter::confirmBox(const QString& message, const QString& first, const QString& second)
{
    return ConfirmBox(parent_, message, first, second);
}

// Every box carries the program's own button texts, not the toolkit's.
void WidgetPrompter::messageBox(const QString& message) { ConfirmBox(parent_, message, kCaptionOk, QString()); }

bool WidgetPrompter::okCancelBox(const QString& message)
{
    // Closing the box without a button gives 0 and so counts as cancel.
    return ConfirmBox(parent_, message, kCaptionOk, kCaptionCancel) == 1;
}

std::optional<QString> WidgetPrompter::inputBox(const QString& prompt, const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, kProgramTitle, prompt, QLineEdit::Normal, defaultText, &ok);
    // The flag, not the text, tells a cancel apart, so an empty text that was confirmed is still
    // returned.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<int32_t> WidgetPrompter::chooseColour(int32_t initial)
{
    // The model keeps colours as 0x00BBGGRR.
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(start, parent_);
    // Qt returns an invalid colour when the dialog is cancelled.
    if (!c.isValid())
        return std::nullopt;
    // Red goes in the low byte: red 255, green 128, blue 0 gives 0x0080FF.
    return int32_t(c.red()) | (int32_t(c.green()) << 8) | (int32_t(c.blue()) << 16);
}

std::optional<QString> WidgetPrompter::chooseOpenFile(const QString& caption, const QString& startDir,
                                                      const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(parent_, caption, startDir, filter);
    // Qt reports a cancelled file dialog as an empty path.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> WidgetPrompter::chooseSaveFile(const QString& caption, const QString& startDir,
                                                      const QString& filter)
{
    const QString path = QFileDialog::getSaveFileName(parent_, caption, startDir, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void WidgetPrompter::setBusy(bool busy)
{
    if (busy) {
        // Calls nest: two setBusy(true) calls need two setBusy(false) calls. The count keeps a
        // surplus false from removing an override cursor that was set elsewhere.
        ++busyDepth_;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        --busyDepth_;
        QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace ramidoku
