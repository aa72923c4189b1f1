#pragma once
// The captions of the standard answers, the same on every question the program
// asks and on every dialog's buttons.
#include <QString>

namespace ramidoku {

inline const QString kCaptionOk = QStringLiteral("ＯＫ");
// A few messages carry the half-width caption instead; they keep it.
inline const QString kCaptionOkHalfWidth = QStringLiteral("OK");
inline const QString kCaptionCancel = QStringLiteral("中止");
inline const QString kCaptionYes = QStringLiteral("はい");
inline const QString kCaptionNo = QStringLiteral("いいえ");

} // namespace ramidoku
