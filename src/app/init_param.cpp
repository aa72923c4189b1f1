/*
 * Turns an InitialSettings record into window calls and session changes in one forward pass.
 * textChoicesFor and printerWithStartValues only build values; Set_InitParam passes them to the
 * target, the session and the session's document. Its own checks and any std::exception from a
 * step end in the same handler, so the caller gets one message and false, with no rollback.
 */
#include "app/init_param.h"

#include "document/document_session.h"
#include "platform/button_captions.h"

#include <QDir>
#include <stdexcept>

namespace ramidoku {
namespace {

constexpr int32_t kWhitePaper = 0xFFFFFF;

// A text pane cannot show characters of no size, nor any a screen could hold.
constexpr int kLargestPaneFont = 400;

} // namespace

TextChoiceValues textChoicesFor(const InitialSettings& s)
{
    TextChoiceValues v;
    v.lineCount = QStringLiteral("自動");
    v.charSize = s.charSizeText();
    v.charSpacing = QString::number(s.defaultCharSpacing);
    v.lineSpacing = QString::number(s.defaultLineSpacing);
    // Only a stored 1 shows the unit; with any other value the label is empty.
    v.sizeUnit = s.sizeInPoints == 1 ? QStringLiteral("pt") : QString();
    return v;
}

PrinterSetup printerWithStartValues(PrinterSetup p)
{
    p.zoom = 100;
    p.paperSizeCorrection = 1;
    p.upsideDown = 0;
    p.mirror = 0;
    return p;
}

bool Set_InitParam(const InitialSettings& s, const QStringList& fonts, const QString& documentFolder,
                   DocumentSession& session, InitParamTarget& target)
{
    try {
        target.setFontChoices(fonts);
        target.setSelectionColour(s.selectionColor);
        target.setWritingDirection(s.defaultVertical != 0);

        target.setFigureStyle(s.defaultShape);
        session.grid = s.defaultGrid;
        session.initialGrid = s.defaultGrid;
        target.setGridCheck(s.defaultGrid.gridShown != 0);

        // mkpath also succeeds for a folder that already exists, so applying the settings again
        // passes this step.
        if (documentFolder.isEmpty() || !QDir().mkpath(documentFolder))
            throw std::runtime_error("document folder");

        target.setTextChoices(textChoicesFor(s));

        // Sizes 1 to 400 pass. With 0 or 401 the text colour, printer and paper steps below are
        // not reached.
        if (s.textPaneFontSize <= 0 || s.textPaneFontSize > kLargestPaneFont)
            throw std::runtime_error("text pane font size");
        target.setTextDefaults(s.defaultCharColor, s.textPaneFontSize);

        // The printer comes first because the document takes its copy from session.printer on the
        // next line; swapped, it would keep the previous one.
        session.printer = printerWithStartValues(target.readCurrentPrinter(session.printer));
        session.doc.Printer = session.printer;
        session.doc.Engrave = session.engrave;

        session.doc.PaperColour = kWhitePaper;
        session.host().setPaperBackground(kWhitePaper);
    } catch (const std::exception&) {
        session.prompter().confirmBox(QStringLiteral("初期設定値が不適当です。初期設定をやり直してください。"),
                                      kCaptionOk, QString());
        return false;
    }
    return true;
}

} // namespace ramidoku
