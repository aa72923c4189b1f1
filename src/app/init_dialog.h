#pragma once
// The settings dialog (`frmInit`) without its widgets: what each control shows
// when the dialog opens, what finishing it stores, and the lists it offers.
#include "app/initial_settings.h"
#include "app/number_steps.h"
#include "app/paper_table.h"
#include "platform/prompter.h"

#include <QString>
#include <QStringList>
#include <array>

namespace ramidoku {

struct InitDialogValues {
    // Controls the user sees.
    int paperRow = 10; // cboPaperSize
    bool vertical = false; // optTate (optYoko otherwise)
    QString textPaneFontSize; // cboBunMojiSize
    QString charSize; // cboMojiSize, "自動" or a size
    bool sizeInPoints = false; // chkMojiSizeAsPoint
    QString charSpacing; // cboMojiSpace
    QString lineSpacing; // cboGyouSpace
    int32_t selectionColour = 0; // lblSelectedMojiColor
    bool kinsokuLineHead = true; // chkKinsoku
    bool kinsokuLineEnd = true; // chkBunmatuKinsoku
    bool gridShown = false; // chkGrid
    QString gridPitch; // cboGridPitch
    int32_t gridColour = 0; // lblGridColor1
    int32_t gridColourMajor = 0; // lblGridColor2
    bool gridSnap = false; // chkGridRound
    bool toolTips = true; // chkToolTip
    ShapeStyle shape; // cmdZukeiSet

    // Controls that are never shown: loaded on opening, stored back unchanged.
    QStringList fontList; // lstFont
    QString defaultFont; // cboDefaultFont
    bool bold = false; // chkDefaultBold
    bool upright = true; // optSeitai (optChoutai otherwise)
    int32_t charColour = 0; // lblDefaultMojiColor
    QString tabChars; // cboTabChars
    bool imeOnSave = false; // chkImeOnSave
    bool savePrinterPaperSize = false; // chkSavePrinterPaperSize
    std::array<QString, 4> windowTexts; // txtWindowText(0..3)
    QString imageEditorPath; // txtImageEditor
};

InitDialogValues initDialogValues(const InitialSettings& s);

// Copies the controls into `s`. A box holding text that is not a number keeps
// the value the field had; "自動" in the size box stores 0.
void storeInitDialogValues(const InitDialogValues& v, InitialSettings& s);

// The usual-font check of "設定終了": with no usual font chosen the first font
// of `fonts` is chosen and the user is asked whether it is right. False when the
// user answers "いいえ" (the dialog stays open).
bool confirmUsualFont(InitDialogValues& v, const QStringList& fonts, Prompter& prompter);

// "設定終了": the usual-font check, then the controls into `held` and the file.
// True when the dialog may close; a file that cannot be written keeps it open.
bool finishInitDialog(InitDialogValues& v, const QStringList& fonts, InitialSettings& held,
                      const QString& settingsFolder, Prompter& prompter);

// The lists the dialog offers.
QStringList textPaneSizeChoices(); // cboBunMojiSize
QStringList charSizeChoices(); // cboMojiSize, "自動" first
QStringList spacingChoices(); // cboMojiSpace, cboGyouSpace
QStringList gridPitchChoices(); // cboGridPitch, and frmGrid's list
QStringList tabCharChoices(); // cboTabChars

// The grid pitch in millimetres beside the pitch list: one decimal, no leading
// zero (".5", "4.2", "12.0").
QString gridPitchMmText(int pitchPx, double mmPerPixel);

// The two lines of the dialog's note.
QStringList initDialogNotes();

// The free-size dialog (`frmSizeSet`), "OK": checks the eight values for rows
// 2..5, then puts them into the table and the initial settings. On a problem its
// message is shown and nothing changes (the dialog stays open).
bool confirmFreeSizes(const std::array<QString, 4>& widths, const std::array<QString, 4>& heights, PaperTable& table,
                      InitialSettings& settings, Prompter& prompter);

} // namespace ramidoku
