#include "print/print_button.h"

#include "document/document_file.h"
#include "document/document_session.h"
#include "platform/button_captions.h"
#include "print/print_data_file.h"
#include "print/print_texts.h"
#include "text/glyph_output.h"

#include <QFileInfo>

namespace ramidoku {

bool openPrintDataViewer(const QString& printDataFile, Prompter& prompter, const std::function<void()>& show)
{
    if (printDataFile.isEmpty() || !QFileInfo(printDataFile).isFile()) {
        prompter.confirmBox(printDataMissingMessage(printDataFile), kCaptionOk, QString());
        return false;
    }
    // Without a callback the file check alone decides the result.
    if (show)
        show();
    return true;
}

PrintButtonResult cmdInsatuJikkou_MouseDown(PrintForm& form, DocumentSession& s, ViewState& paneView,
                                            PrintEnvironment& env, const PrintButtonModifiers& m,
                                            const QString& parallelPort, const std::function<void()>& showViewer)
{
    PrintButtonResult r;
    // The copies box takes a typed number too. A number the list does not hold
    // is taken up to what a print run can make (the PDF printer makes a page of
    // each copy); beyond that it is refused before anything happens.
    if (!m.ctrl && !m.alt && !copiesTextAccepted(form.screen.copiesText)) {
        env.prompter.confirmBox(copiesRefusedMessage(), kCaptionOk, QString());
        return r;
    }
    // A character no installed face has would print as a blank: said before
    // anything is printed, and the print goes ahead only when the user says so.
    if (!m.ctrl && !m.alt && s.doc.ItemCount() > 0) {
        QList<UndrawnMention> undrawn;
        for (const UndrawnCharacter& u : undrawnCharacters(s.doc))
            undrawn.append({u.item, u.character, u.line});
        if (!undrawn.isEmpty()
            && env.prompter.confirmBox(undrawnCharactersQuestion(undrawn), QStringLiteral("印刷"), kCaptionCancel) != 1)
            return r;
    }
    r.saved = SaveLayout(s, SaveMode::LastFile);
    // A queue that went away or stopped since the form opened is told as such
    // (by the job), not as settings it would not take.
    const bool printing = !m.ctrl && !m.alt && s.doc.ItemCount() > 0;
    const QString name = form.screen.selectedPrinter();
    const bool queueReady = !printing || name.isEmpty() || env.printers.queueState(name).ready();
    // A right-button print leaves the printer's settings as they are.
    if (!m.rightButton && queueReady)
        form.WriteToPrinterDriver();

    if (m.ctrl && m.shift) {
        sendTextToPort(s.pane().text(), parallelPort, env.prompter);
        r.action = PrintButtonAction::SentText;
    } else if (m.ctrl) {
        sendPrintDataToPort(env.printTempName, parallelPort, env.prompter);
        r.action = PrintButtonAction::SentPrintData;
    } else if (m.alt) {
        openPrintDataViewer(env.printTempName, env.prompter, showViewer);
        r.action = PrintButtonAction::Viewer;
    } else if (s.doc.ItemCount() > 0) {
        QueueSettings device = queueSettingsOf(s.printer);
        if (m.rightButton) {
            if (const auto q = env.printers.readSettings(s.printer.deviceName))
                device = *q;
        }
        r.print = Insatu_Main(s, paneView, device, env);
        r.action = PrintButtonAction::Printed;
        if (m.shift)
            openPrintDataViewer(env.printTempName, env.prompter, showViewer);
    }
    paneView.ViewScale = 1.0f;
    paneView.ViewOrigin = QPoint(0, 0);
    return r;
}

} // namespace ramidoku
