#pragma once
// The values the program starts with, kept in "InitParam.zei" in the settings
// folder and shipped as "InitRef.zei" in the program folder.
#include "document/carried_records.h"
#include "document/layout_item.h"
#include "platform/prompter.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace ramidoku {

struct PublishProfile {
    QString profileName;
    QString ftpAddress;
    QString ftpFolder;
    QString ftpUser;
    QString ftpPassword;
    QString homePageAddress;
    QString mailAddress;
    int16_t pageWidth = 0;
    int16_t thumbWidth = 0;
    int16_t thumbHeight = 0;
    QString imageFormat;
    int16_t extension = 0;
    QString profileText1;
    QString profileText2;
    bool operator==(const PublishProfile&) const = default;
};

struct InitialSettings {
    int16_t initialPaper = 10;
    DynArray<QString> fontList;
    int16_t fontListCount = 0;
    QString defaultFont;
    int16_t defaultBold = 0;
    int16_t defaultVertical = 0; // -1 vertical writing, 0 horizontal
    int16_t defaultUpright = -1; // -1 normal proportions
    std::array<int16_t, 7> freeWidths{}; // rows 2..5 of the paper table at indices 2..5
    std::array<int16_t, 7> freeHeights{};
    std::array<int16_t, 7> freeSpare{};
    ShapeStyle defaultShape;
    GridSettings defaultGrid;
    RecVariant defaultLineCount;
    RecVariant defaultCharSize; // 0 = "自動", otherwise the size
    int16_t defaultCharSpacing = 0;
    int16_t defaultLineSpacing = 20;
    int32_t selectionColor = 0x0000FF;
    int32_t defaultCharColor = 0;
    int16_t textPaneFontSize = 12;
    PrinterSetup defaultPrinter;
    int16_t sizeInPoints = 0;
    int16_t imeOnSave = 0;
    int16_t settingsWord1 = 0;
    int16_t showToolTips = 1;
    int16_t savePrinterPaperSize = 0;
    int16_t kinsokuLineHead = 1;
    int16_t kinsokuLineEnd = 1;
    int16_t tabChars = 1;
    std::array<PublishProfile, 6> publishProfiles;
    std::array<QString, 11> spareTexts1;
    std::array<QString, 11> spareTexts2;
    std::array<QString, 6> windowTexts;
    QString imageEditorPath;
    QString spareText;
    bool operator==(const InitialSettings&) const = default;

    // The values shipped in "InitRef.zei".
    static InitialSettings shipped();

    // The size choice as text: "自動" for 0, otherwise the number.
    QString charSizeText() const;
};

QByteArray encodeInitialSettings(const InitialSettings& s);
// Reads as many fields as the bytes hold into `out`; throws RecordFormatError
// when the record ends early (the fields read so far stay in `out`).
void decodeInitialSettings(const QByteArray& bytes, InitialSettings& out);

inline const QString kInitParamFile = QStringLiteral("InitParam.zei");
inline const QString kInitRefFile = QStringLiteral("InitRef.zei");

// Reads "InitParam.zei" from the settings folder, first copying the shipped
// "InitRef.zei" from the program folder when it is missing. On failure shows
// "初期設定ファイルがありません。" and returns the record as far as it was read
// (starting from the shipped values).
InitialSettings LoadInitialSettings(const QString& settingsFolder, const QString& programFolder, Prompter& prompter);

// Writes "InitParam.zei"; on failure shows "登録できません。", the path and the
// read-only hint, and returns false. An existing file is replaced only by a
// complete new one.
bool SaveInitialSettings(const InitialSettings& s, const QString& settingsFolder, Prompter& prompter);

} // namespace ramidoku
