#pragma once
// Japanese dates and numerals as ICU gives them: the era of a day (ICU's
// Japanese calendar knows where each era begins: 令和 on 2019-05-01), a day
// written in its era (令和7年1月3日, the first year as 元年) or in the Western
// count (2025年1月3日), and a number in kanji (千二百三).
#include <QDate>
#include <QString>
#include <optional>

namespace ramidoku {

struct JapaneseEra {
    QString name; // 令和
    QString letter; // R
    int year = 0; // 1 for the era's first year
};

// Nothing for a day before the calendar's eras (or when ICU has no data).
std::optional<JapaneseEra> japaneseEra(const QDate& date);

// 令和7年1月3日; 令和元年5月1日 for an era's first year. Empty when the day has no era.
QString eraDateText(const QDate& date);
// 2025年1月3日.
QString westernDateText(const QDate& date);
// 千二百三; 〇 for zero, マイナス before a negative number.
QString kanjiNumeral(qint64 n);

} // namespace ramidoku
