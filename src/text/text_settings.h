#pragma once
// The main window's text settings as the layout reads them at the moment a block
// is set, and the initial settings that steer line breaking.
#include <QString>

namespace ramidoku {

struct TextSettings {
    QString font = QStringLiteral("ＭＳ 明朝"); // cboFont
    QString sizeText = QStringLiteral("自動"); // cboMojiSize, "自動" or a number as typed
    QString charSpacingText = QStringLiteral("0"); // cboMojiSpace, per cent
    QString lineSpacingText = QStringLiteral("0"); // cboGyouSpace, per cent
    QString lineCountText = QStringLiteral("自動"); // cboGyouSu
    bool vertical = false; // optTate
    bool seitai = true; // optSeitai (正体); false = optTyouhei (長体)
    bool bold = false; // chkFontBold
    bool italic = false; // chkFontItalic
    // 縦中横 in vertical text: runs of half-width digits up to this many set
    // upright in one cell (0: none); {縦中横:…} marks a run of any kind.
    int tateChuYoko = 0; // cboTateChuYoko
    // From the initial settings.
    bool sizeInPoints = false;
    bool kinsokuLineHead = true;
    bool kinsokuLineEnd = true;
    int tabChars = 1;
};

// The number a typed value begins with, 0 when it begins with none (leading
// spaces skipped), as the setting lists read their text.
double leadingNumber(const QString& text);

} // namespace ramidoku
