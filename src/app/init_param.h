#pragma once
// Set_InitParam: the initial settings put on the main window, at start-up and
// again every time the settings dialog closes.
#include "app/initial_settings.h"
#include "document/document_fwd.h"

#include <QString>
#include <QStringList>

namespace ramidoku {

// The line-count, size and spacing choices of the main window and the unit
// label beside the size.
struct TextChoiceValues {
    QString lineCount;
    QString charSize;
    QString charSpacing;
    QString lineSpacing;
    QString sizeUnit;
    bool operator==(const TextChoiceValues&) const = default;
};

// The main window as Set_InitParam sees it. A step that cannot be carried out
// throws; the steps after it are then not applied.
class InitParamTarget {
public:
    virtual ~InitParamTarget() = default;
    virtual void setFontChoices(const QStringList& fonts) = 0;
    virtual void setWritingDirection(bool vertical) = 0;
    virtual void setFigureStyle(const ShapeStyle& style) = 0;
    virtual void setGridCheck(bool shown) = 0;
    virtual void setTextChoices(const TextChoiceValues& values) = 0;
    // Size panel shown, proportion panel hidden with normal proportions chosen,
    // the colour of new text and the text pane's character size.
    virtual void setTextDefaults(int32_t textColour, int textPaneFontSize) = 0;
    // The colour selected items are drawn in ("選択対象の色").
    virtual void setSelectionColour(int32_t colour) { Q_UNUSED(colour); }
    // The settings of the printer now chosen; `live` is what the program holds.
    virtual PrinterSetup readCurrentPrinter(const PrinterSetup& live) { return live; }
};

TextChoiceValues textChoicesFor(const InitialSettings& s);

// The printer settings with the values every application of the settings
// starts from: scale 100 %, paper size correction on, neither turned nor mirrored.
PrinterSetup printerWithStartValues(PrinterSetup p);

// Applies `s` step by step: fonts, the selection colour, writing direction, figure style and grid (into
// the session's live and initial grid), the document folder, the text choices,
// the text defaults, the printer settings (into the session and its document,
// with the live engraving record) and white paper. On a failing step shows
// "初期設定値が不適当です。初期設定をやり直してください。" and returns false,
// leaving the steps before it applied.
bool Set_InitParam(const InitialSettings& s, const QStringList& fonts, const QString& documentFolder,
                   DocumentSession& session, InitParamTarget& target);

} // namespace ramidoku
