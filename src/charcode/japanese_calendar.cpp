/*
 * Asks ICU for a day's Japanese era and for numbers in kanji, and builds date texts from them. The
 * era lookup turns the day into one instant, which the year and both era formats share. ICU
 * handles are opened and closed within each call.
 */
#include "charcode/japanese_calendar.h"

#include <QDateTime>
#include <QTime>

#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/unum.h>

#include <algorithm>

namespace ramidoku {
namespace {

constexpr char kJapaneseCalendar[] = "ja_JP@calendar=japanese";

QString fromIcu(const UChar* buffer, int32_t length, int32_t room)
{
    // ICU returns the length it needed, which can exceed the buffer. A text that fills the buffer
    // exactly has no terminator, so the length is passed along.
    return QString(reinterpret_cast<const QChar*>(buffer), std::clamp(length, 0, room));
}

} // namespace

std::optional<JapaneseEra> japaneseEra(const QDate& date)
{
    if (!date.isValid())
        return std::nullopt;
    // Noon, so no time zone moves the day.
    const double millis = double(QDateTime(date, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
    UErrorCode status = U_ZERO_ERROR;
    UCalendar* cal = ucal_open(u"UTC", -1, kJapaneseCalendar, UCAL_DEFAULT, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    ucal_setMillis(cal, millis, &status);
    JapaneseEra era;
    // The year within the era: 2025 gives 7. ICU calls do nothing once `status` holds a failure,
    // so the check near the end covers this call and the one before.
    era.year = ucal_get(cal, UCAL_YEAR, &status);
    ucal_close(cal);
    // Has its own status, so a missing letter leaves that field empty without discarding the era;
    // a missing name does discard it.
    const auto eraText = [&](const UChar* pattern) {
        UErrorCode st = U_ZERO_ERROR;
        UDateFormat* f = udat_open(UDAT_PATTERN, UDAT_PATTERN, kJapaneseCalendar, u"UTC", -1, pattern, -1, &st);
        if (U_FAILURE(st))
            return QString();
        UChar buffer[64];
        const int32_t length = udat_format(f, millis, buffer, 64, nullptr, &st);
        udat_close(f);
        return U_SUCCESS(st) ? fromIcu(buffer, length, 64) : QString();
    };
    era.name = eraText(u"GGGG");
    era.letter = eraText(u"GGGGG");
    if (U_FAILURE(status) || era.name.isEmpty())
        return std::nullopt;
    return era;
}

QString eraDateText(const QDate& date)
{
    const std::optional<JapaneseEra> era = japaneseEra(date);
    if (!era)
        return QString();
    const QString year = era->year == 1 ? QStringLiteral("元") : QString::number(era->year);
    // Name and year go in together; the later calls then fill %3 and %4, the lowest markers left.
    return QStringLiteral("%1%2年%3月%4日").arg(era->name, year).arg(date.month()).arg(date.day());
}

QString westernDateText(const QDate& date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString kanjiNumeral(qint64 n)
{
    UErrorCode status = U_ZERO_ERROR;
    UNumberFormat* f = unum_open(UNUM_SPELLOUT, nullptr, 0, "ja", nullptr, &status);
    // Without spell-out rules the number falls back to digits: 1203 stays "1203".
    if (U_FAILURE(status))
        return QString::number(n);
    UChar buffer[256];
    const int32_t length = unum_formatInt64(f, n, buffer, 256, nullptr, &status);
    unum_close(f);
    return U_SUCCESS(status) ? fromIcu(buffer, length, 256) : QString::number(n);
}

} // namespace ramidoku
